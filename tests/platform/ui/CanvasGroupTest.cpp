/*
 * Checks how nested CanvasGroups add up to one effect on a widget below them, and that an Image
 * fades accordingly. A table row holds the settings of an outer and an inner group with the effect
 * they should give. The test builds both groups into a canvas, puts an icon below them and asks
 * EffectOn for the result at the icon.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/ui/UiTestScene.h"

namespace rw {
namespace {

using test::UiTestScene;

// The table fills these in by position and leaves the rest at the defaults, so {1.0f, false} is an
// opaque group that isn't interactable. Changing the order of the fields would change the rows.
struct GroupSettings {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

struct GroupCase {
    const char* what;
    GroupSettings outer;
    GroupSettings inner;
    CanvasGroup::Effect expected;
};

// Alphas multiply, and each of the two flags holds only if both groups allow it. Ignoring the
// parents cuts the outer group out, so 0.8 below 0.5 stays 0.8 and doesn't become 0.4. Alphas are
// clamped one by one first: 1.5 counts as 1 and -0.5 as 0.
const GroupCase GroupCases[] = {
    {"defaults change nothing", {}, {}, {1.0f, true, true}},
    {"alphas multiply", {0.5f}, {0.5f}, {0.25f, true, true}},
    {"an outer lock locks the inner widgets", {1.0f, false}, {}, {1.0f, false, true}},
    {"an inner lock is enough", {}, {1.0f, false}, {1.0f, false, true}},
    {"outer touch-through lets inner touches through", {1.0f, true, false}, {}, {1.0f, true, false}},
    {"ignoring the parents starts afresh", {0.5f, false, false}, {0.8f, true, true, true}, {0.8f, true, true}},
    {"ignoring the parents still applies its own settings", {0.5f}, {0.8f, false, false, true}, {0.8f, false, false}},
    {"a disabled group has no effect", {0.5f}, {0.0f, false, false, false, false}, {0.5f, true, true}},
    {"alpha is read clamped", {1.5f}, {-0.5f}, {0.0f, true, true}},
};

class CanvasGroupFadeTest : public UiTestScene {};

class CanvasGroupTest : public UiTestScene, public ::testing::WithParamInterface<GroupCase> {
protected:
    static void Apply(SceneObject* object, const GroupSettings& settings) {
        CanvasGroup* group = object->AddComponent<CanvasGroup>();
        group->alpha = settings.alpha;
        group->interactable = settings.interactable;
        group->blocksRaycasts = settings.blocksRaycasts;
        group->ignoreParentGroups = settings.ignoreParentGroups;
        group->SetEnabled(settings.enabled);
    }
};

TEST_P(CanvasGroupTest, NestedGroupsCombineOnAWidgetBelowThem) {
    const GroupCase& c = GetParam();
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* outer = canvas->CreateChild("Outer");
    Apply(outer, c.outer);
    SceneObject* inner = outer->CreateChild("Inner");
    Apply(inner, c.inner);
    // The holder has no group of its own, so the search upwards has to go on past it to reach the
    // two groups.
    SceneObject* icon = MakeImage(inner->CreateChild("Holder"), "Icon", {0, 0}, {10, 10});

    const CanvasGroup::Effect effect = CanvasGroup::EffectOn(*icon);
    EXPECT_NEAR(effect.alpha, c.expected.alpha, 1e-6f) << c.what;
    EXPECT_EQ(effect.interactable, c.expected.interactable) << c.what;
    EXPECT_EQ(effect.blocksRaycasts, c.expected.blocksRaycasts) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Nesting, CanvasGroupTest, ::testing::ValuesIn(GroupCases), test::CaseName<GroupCase>);

TEST_F(CanvasGroupFadeTest, AGraphicFadesByItsOwnAlphaTimesItsGroups) {
    SceneObject* panel = MakePanel(MakeCanvas("Canvas"), "Panel");
    // The panel comes with its group already on it. Its 0.5 and the 0.5 in the icon's colour
    // multiply to 0.25.
    panel->GetComponent<CanvasGroup>()->alpha = 0.5f;
    Image* icon = MakeImage(panel, "Icon", {0, 0}, {10, 10})->GetComponent<Image>();
    icon->color = Color::White().WithAlpha(0.5f);
    EXPECT_NEAR(icon->EffectiveAlpha(), 0.25f, 1e-6f);
}

}  // namespace
}  // namespace rw
