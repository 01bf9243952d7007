/*
 * Checks the list of scene objects that enabled model views show, and the field of view a view
 * falls back to when its own is unusable. The list is read from a system of the scene after each
 * group of changes to the views.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/ModelViewRegistry.h"
#include "tests/platform/ui/UiTestScene.h"

namespace rw {
namespace {

class ModelViewTest : public test::UiTestScene {
protected:
    // The scene may have no such system, which reads as an empty list, the same as having no
    // views.
    std::vector<const SceneObject*> Subjects() {
        const ModelViewRegistry* registry = scene.FindSystem<ModelViewRegistry>();
        return registry != nullptr ? registry->Subjects() : std::vector<const SceneObject*>();
    }
};

// The world leaves out what an enabled view shows: each subject once, however many views show it, and none once
// its views are disabled or gone.
TEST_F(ModelViewTest, EnabledViewsNameTheSubjectsTheWorldLeavesOut) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* rig = scene.CreateObject("Rig");
    auto* first = canvas->CreateChild("First")->AddComponent<ModelView>();
    auto* second = canvas->CreateChild("Second")->AddComponent<ModelView>();
    // A view without a subject must add nothing, not even a null entry.
    canvas->CreateChild("NoSubject")->AddComponent<ModelView>();
    first->subject = &rig->transform();
    second->subject = &rig->transform();
    EXPECT_EQ(Subjects(), std::vector<const SceneObject*>{rig});
    first->SetEnabled(false);
    EXPECT_EQ(Subjects(), std::vector<const SceneObject*>{rig});
    second->gameObject().SetActive(false);
    EXPECT_TRUE(Subjects().empty());
    // Switched back on while the second view is still inactive, so the subject is listed again
    // through this view alone until its object is destroyed.
    first->SetEnabled(true);
    scene.Destroy(&first->gameObject());
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(Subjects().empty());
}

TEST_F(ModelViewTest, AFieldOfViewOutOfRangeIsReadAsThirty) {
    auto* view = MakeCanvas("Canvas")->CreateChild("View")->AddComponent<ModelView>();
    // NaN fails every ordered comparison, so a plain below-or-above range test would let it
    // through.
    for (const float bad : {0.0f, -5.0f, 150.0f, std::numeric_limits<float>::quiet_NaN()}) {
        view->fieldOfView = bad;
        EXPECT_EQ(view->UsableFieldOfView(), 30.0f) << bad;
    }
    view->fieldOfView = 45.0f;
    EXPECT_EQ(view->UsableFieldOfView(), 45.0f);
}

}  // namespace
}  // namespace rw
