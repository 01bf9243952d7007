/*
 * Checks how long the memory behind scene objects lives. Objects made while a scope is open share
 * an arena, and that arena goes once the scope has closed and the last object from it is gone. The
 * fixture notes the number of live arenas before a test, and the tests compare against it as they
 * open scopes, drop trees and destroy objects. Copying a tree into a scene is covered too, where
 * destruction takes effect in a scene step.
 */
#include <gtest/gtest.h>

#include "platform/core/ObjectArena.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefab/Instantiate.h"
#include "platform/reflect/Reflect.h"

namespace rw::test {

class ArenaMarker : public Component {
public:
    int value = 0;
};

}  // namespace rw::test

namespace rw {

RW_REFLECT(test::ArenaMarker) {
    Field("value", &test::ArenaMarker::value);
}

namespace {

using test::ArenaMarker;

class ObjectArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // The live count is shared by the whole program, so a test measures from here and not from
        // zero.
        _before = ObjectArena::LiveCount();
    }
    // The subtraction is unsigned: with fewer arenas alive than at the start it would wrap to a
    // huge number and fail the comparison.
    size_t ExtraArenas() const { return ObjectArena::LiveCount() - _before; }

private:
    size_t _before = 0;
};

TEST_F(ObjectArenaTest, KeepsItsMemoryUntilTheScopeAndEveryObjectFromItAreGone) {
    // Declared outside the block so that the objects outlive the scope they were made in.
    std::unique_ptr<SceneObject> tree;
    {
        const ObjectArena::Scope scope;
        tree = SceneObject::CreateDetached("Root");
        tree->CreateChild("Child")->AddComponent<ArenaMarker>()->value = 7;
        EXPECT_EQ(ExtraArenas(), 1u);
    }
    EXPECT_EQ(ExtraArenas(), 1u) << "the tree still lives in it";
    EXPECT_EQ(tree->Child(0)->GetComponent<ArenaMarker>()->value, 7);
    tree.reset();
    EXPECT_EQ(ExtraArenas(), 0u);
}

TEST_F(ObjectArenaTest, AScopeNothingWasMadeInLeavesNothingBehind) {
    { const ObjectArena::Scope scope; }
    EXPECT_EQ(ExtraArenas(), 0u);
    std::unique_ptr<SceneObject> outside = SceneObject::CreateDetached("Heap");
    EXPECT_EQ(ExtraArenas(), 0u) << "without a scope objects come from the heap";
}

TEST_F(ObjectArenaTest, AnInnerScopeJoinsTheOuterArenaOrOpensItsOwn) {
    struct Case {
        ObjectArena::Nesting nesting;
        size_t arenas;
    };
    // With Join both trees share one arena, so the count runs 1, 1, 0 as the scopes close, outer
    // goes and inner goes. With Separate it runs 2, 1, 0, because dropping outer frees an arena of
    // its own.
    for (const Case& c : {Case{ObjectArena::Nesting::Join, 1}, Case{ObjectArena::Nesting::Separate, 2}}) {
        std::unique_ptr<SceneObject> outer;
        std::unique_ptr<SceneObject> inner;
        {
            const ObjectArena::Scope outerScope;
            outer = SceneObject::CreateDetached("Outer");
            {
                const ObjectArena::Scope innerScope(0, c.nesting);
                inner = SceneObject::CreateDetached("Inner");
            }
            // Back in the outer scope: what is made now goes with the outer tree.
            outer->CreateChild("Later");
        }
        EXPECT_EQ(ExtraArenas(), c.arenas) << static_cast<int>(c.nesting);
        outer.reset();
        EXPECT_EQ(ExtraArenas(), 1u) << "the inner tree keeps its memory, shared or not";
        inner.reset();
        EXPECT_EQ(ExtraArenas(), 0u) << static_cast<int>(c.nesting);
    }
}

TEST_F(ObjectArenaTest, APlacedCopyGivesItsMemoryBackWhenItIsDestroyedAndItsRefsReadEmpty) {
    std::unique_ptr<SceneObject> original = SceneObject::CreateDetached("Level");
    original->CreateChild("Coin")->AddComponent<ArenaMarker>()->value = 3;
    original->CreateChild("Road");
    Scene scene;

    // No scope is open here and the original came from the heap, so the one extra arena is the
    // copy's.
    SceneObject* copy = Instantiate(*original, scene);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ExtraArenas(), 1u);
    Ref<ArenaMarker> coin(copy->Child(0)->GetComponent<ArenaMarker>());
    Ref<SceneObject> road(copy->Child(1));

    // A coin picked up goes at once; its place in the arena waits for the rest of the level.
    scene.Destroy(&coin->gameObject());
    scene.Step(Time::HeadlessDeltaTime);
    EXPECT_FALSE(coin);
    EXPECT_EQ(ExtraArenas(), 1u);
    EXPECT_EQ(road->name, "Road");

    scene.Destroy(copy);
    scene.Step(Time::HeadlessDeltaTime);
    EXPECT_EQ(ExtraArenas(), 0u);
    EXPECT_FALSE(road) << "a Ref outlives the arena its target was in, and reads empty";
    EXPECT_EQ(original->Child(0)->GetComponent<ArenaMarker>()->value, 3);
}

}  // namespace
}  // namespace rw
