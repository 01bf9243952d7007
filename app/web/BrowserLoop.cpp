#include "app/web/BrowserLoop.h"

#include <emscripten.h>

#include <optional>

#include "app/GameBoot.h"
#include "app/TapTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/web/BrowserStorage.h"

namespace rw {

namespace {

EM_JS(void, TellPageRunEnded, (int exitCode), {
    if (Module.roadwrightRunEnded) {
        Module.roadwrightRunEnded(exitCode);
    }
});

EM_JS(void, TellPageFrame, (double workMilliseconds), {
    if (Module.roadwrightFrame) {
        Module.roadwrightFrame(workMilliseconds);
    }
});

EM_JS(void, TellPageClick, (const char* button), {
    if (Module.roadwrightClick) {
        Module.roadwrightClick(UTF8ToString(button));
    }
});

// The boot lives as long as the run; the page outlives both.
GameBoot* g_boot = nullptr;

void EndRun(int exitCode) {
    delete g_boot;
    g_boot = nullptr;
    // Whatever the run's end wrote (the store's last commit) reaches IndexedDB too.
    BrowserStorage::Persist();
    TellPageRunEnded(exitCode);
}

void Frame() {
    const double start = emscripten_get_now();
    const bool goesOn = g_boot->Frame();
    TellPageFrame(emscripten_get_now() - start);
    if (goesOn) {
        return;
    }
    emscripten_cancel_main_loop();
    EndRun(g_boot->Finish());
}

}  // namespace

std::string BrowserLoop::WidgetRect(std::string_view target) {
    Scene* scene = g_boot != nullptr ? g_boot->scene() : nullptr;
    const std::optional<TapTarget> parsed = TapTarget::Parse(target);
    if (scene == nullptr || !parsed) {
        return {};
    }
    std::string why;
    Object* widget = parsed->Resolve(*scene, why);
    const RectTransform* rect = nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(widget)) {
        rect = object->GetComponent<RectTransform>();
    } else if (auto* component = dynamic_cast<Component*>(widget)) {
        rect = component->gameObject().GetComponent<RectTransform>();
    }
    if (rect == nullptr) {
        return {};
    }
    // The UI counts from the bottom left; the page from the top left.
    const UiRect screen = rect->ScreenRect();
    Json answer = Json::object();
    answer["x"] = screen.x;
    answer["y"] = static_cast<float>(Screen::height()) - screen.y - screen.height;
    answer["width"] = screen.width;
    answer["height"] = screen.height;
    answer["active"] = rect->gameObject().activeInHierarchy();
    answer["screenWidth"] = Screen::width();
    answer["screenHeight"] = Screen::height();
    return ToCompactText(answer);
}

void BrowserLoop::Start(LaunchOptions options) {
    g_boot = new GameBoot(std::move(options));
    if (const std::optional<int> ended = g_boot->Start()) {
        EndRun(*ended);
        return;
    }
    // The page hears every button the player's touches click, by the button's object name.
    if (Scene* scene = g_boot->scene()) {
        scene->System<Input>().AddClickObserver(
            [](Button& button) { TellPageClick(button.gameObject().name.c_str()); });
    }
    // What the start itself wrote (a scenario's store entries), then every write from here on.
    BrowserStorage::Persist();
    BrowserStorage::PersistEveryWrite();
    // Zero frames per second: each frame comes with the browser's animation frame.
    emscripten_set_main_loop(&Frame, 0, 0);
}

}  // namespace rw

// The page asks where a widget is ("MenuPanel.tapToPlayButton", "@RetryButton"), as a scenario's tap names it: JSON
// with its rectangle in canvas pixels from the top left, or an empty text when there is no such widget.
extern "C" EMSCRIPTEN_KEEPALIVE const char* roadwright_widget_rect(const char* target) {
    static std::string answer;
    answer = rw::BrowserLoop::WidgetRect(target);
    return answer.c_str();
}
