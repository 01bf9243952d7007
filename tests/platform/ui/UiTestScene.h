#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInput.h"
#include "tests/support/EngineGlobals.h"

namespace rw::test {

// A scene on the default 1080 x 1920 screen, where a canvas's units are pixels and its origin sits at screen pixel
// (540, 960). Widgets are placed by centre and size in canvas units.
class UiTestScene : public ::testing::Test {
public:
    // Hides a panel the way the game hides its panels: alpha 0, locked, letting touches through, scaled to nothing.
    static void HidePanel(SceneObject* panel) {
        CanvasGroup* group = panel->GetComponent<CanvasGroup>();
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
        panel->transform().SetLocalScale(Vector3::Zero());
    }

protected:
    void SetUp() override { ResetEngineGlobals(); }
    void TearDown() override { ResetEngineGlobals(); }

    SceneObject* MakeCanvas(const std::string& name, int32_t sortingOrder = 0) {
        SceneObject* object = scene.CreateObject(name);
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return object;
    }

    static RectTransform* Place(SceneObject* object, Vector2 centre, Vector2 size) {
        RectTransform* rect = object->GetComponent<RectTransform>();
        if (rect == nullptr) {
            rect = object->AddComponent<RectTransform>();
        }
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        return rect;
    }

    SceneObject* MakeImage(SceneObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        SceneObject* object = parent->CreateChild(name);
        object->AddComponent<Image>();
        Place(object, centre, size);
        return object;
    }

    Button* MakeButton(SceneObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        SceneObject* object = MakeImage(parent, name, centre, size);
        return object->AddComponent<Button>();
    }

    // A full-screen panel shown or hidden the way the game's panels are: through its group and its scale.
    SceneObject* MakePanel(SceneObject* parent, const std::string& name) {
        SceneObject* object = parent->CreateChild(name);
        object->AddComponent<RectTransform>()->StretchToParent();
        object->AddComponent<CanvasGroup>();
        return object;
    }
    // Canvas units to screen pixels on the default screen.
    static Vector2 ScreenPoint(Vector2 canvasPoint) { return canvasPoint + Vector2(540.0f, 960.0f); }

    UiInput& input() { return scene.System<UiInput>(); }

    Scene scene;
};

// Readable test names for a table of cases, from each case's `what`.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.what;
    for (char& ch : name) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

// Counts the clicks of a button.
struct ClickCounter {
    explicit ClickCounter(Button* button) {
        button->onClick.AddListener([this] { ++clicks; });
    }
    int clicks = 0;
};

}  // namespace rw::test
