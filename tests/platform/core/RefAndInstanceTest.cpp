/*
 * Checks that a Ref turns empty when its target is really destroyed, not when destruction is asked
 * for, and that a component claiming to be the single instance of its kind ousts a later rival.
 * The scene queues destruction and carries it out in a step, so the tests look at the refs before
 * and after one.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"

namespace rw {
namespace {

class Manager : public Component {
public:
    static inline Ref<Manager> Instance;
    bool claimed = false;

protected:
    // The first claimer gets true and lands in Instance; a second one gets false and its whole
    // object is queued for destruction.
    void Awake() override { claimed = ClaimSingleInstance(*this, Instance); }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    Scene scene;
};

TEST_F(RefTest, ReadsEmptyOnceItsTargetIsDestroyedNotBefore) {
    SceneObject* object = scene.CreateObject("O");
    Ref<SceneObject> toObject(object);
    Ref<Transform> toTransform(&object->transform());
    Ref<SceneObject> copy = toObject;
    scene.Destroy(object);
    EXPECT_TRUE(toObject) << "destruction waits for the end of the frame";
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(toTransform);
    EXPECT_EQ(toObject.Get(), nullptr);
    EXPECT_FALSE(toObject.IsUnset()) << "set once, destroyed since: unlike a Ref never set";
    EXPECT_TRUE(Ref<SceneObject>().IsUnset());
}

TEST_F(RefTest, SecondManagerDestroysItsOwnObjectAndTheFirstSurvivesSceneChanges) {
    Manager* first = scene.CreateObject("First")->AddComponent<Manager>();
    SceneObject* secondObject = scene.CreateObject("Second");
    Manager* second = secondObject->AddComponent<Manager>();
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(second->claimed);
    EXPECT_EQ(Manager::Instance.Get(), first);

    // The test itself does not mark First as persistent, so its survival here comes from the claim
    // made in Awake.
    scene.DestroyNonPersistentRoots();
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_EQ(scene.Find("First"), &first->gameObject());
    EXPECT_EQ(Manager::Instance.Get(), first);

    scene.Destroy(&first->gameObject());
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(Manager::Instance) << "a new scene can have its own manager again";
}

}  // namespace
}  // namespace rw
