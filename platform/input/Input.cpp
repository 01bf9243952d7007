/*
 * Turns pointer events into answers that hold for one frame. A press or release is stamped with
 * the number of the frame about to run, and the queries compare that stamp with the frame being
 * run, so nothing has to clear it afterwards. Events go to UiInput first; a press that is not over
 * the UI is also cast into the scene, and its hit is kept beside the stamp.
 */
#include "platform/input/Input.h"

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInput.h"

namespace rw {

int64_t Input::CurrentFrame() {
    return Time::frameCount;
}

int64_t Input::NextFrame() {
    // Events arrive between frames, so they belong to the frame about to run.
    return Time::frameCount + 1;
}

void Input::PointerDown(const Vector2& screenPosition) {
    UiInput& ui = _scene.System<UiInput>();
    ui.PointerDown(screenPosition);
    _downFrame = NextFrame();
    _downPosition = screenPosition;
    // Dropped before the new cast, so a press over the UI or into empty space cannot report the
    // hit of an earlier press.
    _downHit.reset();
    if (!ui.IsPointerOverUi(screenPosition)) {
        CastIntoScene(screenPosition);
    }
}

void Input::CastIntoScene(const Vector2& screenPosition) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    RaycastHit hit;
    if (Physics::Raycast(camera->ScreenPointToRay(screenPosition, Screen::Size()), hit)) {
        _downHit = hit;
    }
}

void Input::PointerMove(const Vector2& screenPosition) {
    _scene.System<UiInput>().PointerMove(screenPosition);
}

Ref<Button> Input::PointerUp(const Vector2& screenPosition) {
    _upFrame = NextFrame();
    Ref<Button> clicked = _scene.System<UiInput>().PointerUp(screenPosition);
    if (Button* button = clicked.Get()) {
        // A snapshot: an observer may remove itself.
        const auto observers = _clickObservers;
        // Changes to the observer list count from the next click: an observer removed by an
        // earlier one in this loop is still called now.
        for (const auto& [token, observer] : observers) {
            observer(*button);
        }
    }
    return clicked;
}

// Leaves both frame stamps alone, so a cancelled press does not show up as GetPointerUp.
void Input::PointerCancel() {
    _scene.System<UiInput>().PointerCancel();
}

Ref<Button> Input::TapAt(const Vector2& screenPosition) {
    PointerDown(screenPosition);
    return PointerUp(screenPosition);
}

Ref<Button> Input::Tap(const Component& widget) {
    const RectTransform* rectTransform = widget.gameObject().GetComponent<RectTransform>();
    if (rectTransform == nullptr) {
        return {};
    }
    return TapAt(rectTransform->ScreenRect().Center());
}

bool Input::GetPointer() const {
    const UiInput* ui = _scene.FindSystem<UiInput>();
    return ui != nullptr && ui->isPointerDown();
}

Vector2 Input::pointerPosition() const {
    // A press at (10, 10) followed by a move before the frame runs still reads (10, 10) in that
    // frame, the point the scene cast used.
    if (GetPointerDown()) {
        return _downPosition;
    }
    const UiInput* ui = _scene.FindSystem<UiInput>();
    return ui != nullptr ? ui->pointerPosition() : _downPosition;
}

bool Input::GetKeyDown(KeyInput::Key key) const {
    const KeyInput* keys = _scene.FindSystem<KeyInput>();
    return keys != nullptr && keys->WentDown(key);
}

bool Input::GetPointerDownHit(RaycastHit& hit) const {
    // _downHit outlives its frame, so the frame check has to come with it.
    if (!GetPointerDown() || !_downHit) {
        return false;
    }
    hit = *_downHit;
    return true;
}

uint64_t Input::AddClickObserver(ClickObserver observer) {
    const uint64_t token = _nextToken++;
    _clickObservers.emplace_back(token, std::move(observer));
    return token;
}

void Input::RemoveClickObserver(uint64_t token) {
    std::erase_if(_clickObservers, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace rw
