/*
 * Times pointer lookups, a button tap and a rectangle query on a large canvas. GameScreen builds
 * the whole object tree in its constructor, before the timed loop, and the benchmarks reach it
 * through the scene and lastButton. None of them steps the scene.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInput.h"

namespace rw {
namespace {

// The game's screen: ten full-screen panels of 30 captioned buttons each (600 graphics plus their labels), nine of
// them hidden the way the panel manager hides panels, the last one shown on top.
class GameScreen {
public:
    GameScreen() {
        // The screen state is static, so it is reset before the canvas is made and does not depend
        // on the benchmark that ran before.
        Screen::Reset();
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int p = 0; p < 10; ++p) {
            SceneObject* panel = canvas->CreateChild("Panel" + std::to_string(p));
            panel->AddComponent<RectTransform>()->StretchToParent();
            CanvasGroup* group = panel->AddComponent<CanvasGroup>();
            for (int b = 0; b < 30; ++b) {
                SceneObject* buttonObject = panel->CreateChild("Button" + std::to_string(b));
                buttonObject->AddComponent<Image>();
                // Only an Image was added, so this relies on the graphic bringing its
                // RectTransform along; the caption below relies on the same for Label.
                RectTransform* rect = buttonObject->GetComponent<RectTransform>();
                // Six columns and five rows. Button 29 is in column 5, row 4, at x = -400 + 800 =
                // 400 and y = -800 + 1280 = 480. With a size of 140, neighbours in a row are 20
                // apart.
                rect->anchoredPosition = {-400.0f + 160.0f * static_cast<float>(b % 6),
                                          -800.0f + 320.0f * static_cast<float>(b / 6)};
                rect->sizeDelta = {140, 140};
                // Overwritten on each pass, so it ends as button 29 of panel 9, the one panel that
                // stays shown.
                lastButton = buttonObject->AddComponent<Button>();
                SceneObject* caption = buttonObject->CreateChild("Caption");
                caption->AddComponent<Label>()->text = "Play";
                caption->GetComponent<RectTransform>()->StretchToParent();
            }
            if (p < 9) {
                group->alpha = 0.0f;
                group->interactable = false;
                group->blocksRaycasts = false;
                panel->transform().SetLocalScale(Vector3::Zero());
            }
        }
    }

    Scene scene;
    // Owned by the scene, so valid only as long as this object lives.
    Button* lastButton = nullptr;
};

void UiRaycastOverAButton(benchmark::State& state) {
    GameScreen screen;
    UiInput& input = screen.scene.System<UiInput>();
    const Vector2 point = screen.lastButton->GetComponent<RectTransform>()->ScreenRect().Center();
    for (auto _ : state) {
        benchmark::DoNotOptimize(input.Raycast(point));
    }
}
BENCHMARK(UiRaycastOverAButton);

// A point between the buttons: every graphic of every panel is looked at.
void UiRaycastOverNothing(benchmark::State& state) {
    GameScreen screen;
    UiInput& input = screen.scene.System<UiInput>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(input.IsPointerOverUi({1075.0f, 5.0f}));
    }
}
BENCHMARK(UiRaycastOverNothing);

void UiTapAButton(benchmark::State& state) {
    GameScreen screen;
    UiInput& input = screen.scene.System<UiInput>();
    int clicks = 0;
    // The listener keeps a reference to the local count, so taps must not outlast this function.
    screen.lastButton->onClick.AddListener([&clicks] { ++clicks; });
    for (auto _ : state) {
        input.Tap(*screen.lastButton);
    }
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(UiTapAButton);

void UiScreenRectOfACaption(benchmark::State& state) {
    GameScreen screen;
    // The caption is the button's only child. It is stretched to its parent, so its rectangle
    // depends on those above it.
    const RectTransform* caption = screen.lastButton->gameObject().Child(0)->GetComponent<RectTransform>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(caption->ScreenRect());
    }
}
BENCHMARK(UiScreenRectOfACaption);

}  // namespace
}  // namespace rw
