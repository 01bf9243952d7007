#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/input/KeyInput.h"
#include "platform/math/Vector2.h"
#include "platform/physics/RaycastHit.h"

namespace rw {

class Button;
class Component;
class Scene;

// The pointer and the keys as components read them once a frame, and the one door pointer events come in by.
//
// Feeding: the window's event pump and the scenario runner's taps call PointerDown/Move/Up/Cancel (or Tap), in
// screen pixels with the origin at the bottom left, between frames. Each call goes on to the UI (UiInput), so a
// headless scenario and a player's mouse take exactly the same path. A press that is not over the UI is cast into
// the scene through the main camera (Camera::main(), Physics::Raycast); what it hit is kept for that frame.
//
// Reading, in Update of the frame after the events: GetPointerDown / GetPointerUp (the pointer went down or up
// for this frame), GetPointer (held now), pointerPosition, GetKeyDown, and GetPointerDownHit for tappable scene
// objects: a component that wants taps on its object reads the hit and compares the hit object with its own, so
// the engine needs no per-component callback and every reader sees the same hit.
//
// One per scene: `scene.System<Input>()`.
class Input final : public SceneSystem {
public:
    using ClickObserver = std::function<void(Button&)>;

    explicit Input(Scene& scene) : _scene(scene) {}

    void PointerDown(const Vector2& screenPosition);
    void PointerMove(const Vector2& screenPosition);
    // Returns the button this release clicked; empty when none was.
    Ref<Button> PointerUp(const Vector2& screenPosition);
    // The press ends without a click (the window lost focus, the system took the touch).
    void PointerCancel();
    // Press and release at one point.
    Ref<Button> TapAt(const Vector2& screenPosition);
    // Press and release at the centre of the screen rectangle of the widget's object, as UiInput::Tap does (a
    // hidden, covered or non-interactable widget is not clicked); empty when the object has no RectTransform.
    Ref<Button> Tap(const Component& widget);

    // The pointer went down (or up) for the frame being run.
    bool GetPointerDown() const { return _downFrame == CurrentFrame(); }
    bool GetPointerUp() const { return _upFrame == CurrentFrame(); }
    // Held right now.
    bool GetPointer() const;
    // The last known position: of the press for the frame it went down, else of the latest pointer event.
    Vector2 pointerPosition() const;
    bool GetKeyDown(KeyInput::Key key) const;
    // The collider under the press of this frame when the press missed the UI; false (hit untouched) when there
    // was no such press, it was over the UI, there is no main camera or the ray met nothing.
    bool GetPointerDownHit(RaycastHit& hit) const;

    // Told of every button a pointer release clicks, after its listeners ran (the window's click sound). Returns a
    // token for RemoveClickObserver.
    uint64_t AddClickObserver(ClickObserver observer);
    void RemoveClickObserver(uint64_t token);

private:
    static int64_t CurrentFrame();
    static int64_t NextFrame();
    void CastIntoScene(const Vector2& screenPosition);

    Scene& _scene;
    int64_t _downFrame = -1;
    int64_t _upFrame = -1;
    Vector2 _downPosition{0.0f, 0.0f};
    std::optional<RaycastHit> _downHit;
    std::vector<std::pair<uint64_t, ClickObserver>> _clickObservers;
    uint64_t _nextToken = 1;
};

}  // namespace rw
