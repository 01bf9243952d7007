#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "flow/LevelManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw::test {

// A component the main scene does not have: its fields name a button and labels, so taps by field and the trace's
// label texts can be shown on the real scene whatever the panels hold today.
class AppProbe : public Component {
public:
    Ref<Button> playButton;
    Ref<Label> title;
    std::vector<Ref<Label>> cells;
};

// The game's own main scene, loaded as the program loads it, on an in-memory store.
class MainSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        std::string error;
        ASSERT_TRUE(world.LoadMainScene(error)) << error;
    }
    void TearDown() override { ResetEngineGlobals(); }

    Scene& scene() { return world.scene(); }

    // A 200 x 200 button that counts its clicks, each one placed apart from the others.
    Button* AddButton(const std::string& name) {
        SceneObject* canvas = scene().Find("Canvas");
        SceneObject* object = scene().CreateObject(name, canvas);
        auto* rect = object->AddComponent<RectTransform>();
        rect->sizeDelta = {200.0f, 200.0f};
        rect->anchoredPosition = {0.0f, -600.0f + 250.0f * static_cast<float>(buttons++)};
        object->AddComponent<Image>();
        Button* button = object->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        return button;
    }
    Label* AddLabel(const std::string& name, const std::string& text) {
        SceneObject* object = scene().CreateObject(name, scene().Find("Canvas"));
        Label* label = object->AddComponent<Label>();
        label->text = text;
        return label;
    }

    LogCapture log;
    GameWorld world{GameWorld::FindAssetsFolder()};
    int clicks = 0;
    int buttons = 0;
};

}  // namespace rw::test
