/*
 * Checks that paths tell the objects of a tree apart and lead back to them. The fixture builds one
 * small detached level with repeated names; the tests turn its objects into paths with Relative
 * and Absolute, and feed paths to Resolve. The last test does the same for the roots of a Scene,
 * where an index tells roots apart too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ObjectPath.h"

namespace rw {
namespace {

// Levels are full of siblings that share a name ("Coin", "Coin", "Coin"): each must still have a path of its own.
class ObjectPathTest : public ::testing::Test {
protected:
    // Gives Level with Road, three Coins and Lamp[x] below it, and Spark under the third Coin.
    ObjectPathTest() : root(SceneObject::CreateDetached("Level")) {
        road = root->CreateChild("Road");
        for (int i = 0; i < 3; ++i) {
            coins.push_back(root->CreateChild("Coin"));
        }
        spark = coins[2]->CreateChild("Spark");
        oddName = root->CreateChild("Lamp[x]");
    }

    // Owns the whole tree; the plain pointers below are valid only while it lives.
    std::unique_ptr<SceneObject> root;
    SceneObject* road;
    std::vector<SceneObject*> coins;
    SceneObject* spark;
    SceneObject* oddName;
};

TEST_F(ObjectPathTest, SharedNamesAreToldApartByTheirPlace) {
    EXPECT_EQ(ObjectPath::Relative(*coins[0], *root), "Coin");
    EXPECT_EQ(ObjectPath::Relative(*coins[1], *root), "Coin[1]");
    EXPECT_EQ(ObjectPath::Relative(*spark, *root), "Coin[2]/Spark");
    EXPECT_EQ(ObjectPath::Relative(*root, *root), "");
    EXPECT_EQ(ObjectPath::Absolute(*spark), "Level/Coin[2]/Spark");
}

TEST_F(ObjectPathTest, EveryObjectResolvesFromItsOwnPath) {
    // A std::function, since the lambda must name itself to go down into the children.
    std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        const std::string path = *ObjectPath::Relative(object, *root);
        EXPECT_EQ(ObjectPath::Resolve(*root, path), &object) << path;
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            visit(*object.Child(i));
        }
    };
    visit(*root);
}

TEST_F(ObjectPathTest, PathsThatLeadNowhereResolveToNothing) {
    // In turn: one past the last Coin, a missing child, Spark under the wrong Coin, a name in the
    // wrong case, and an empty step at the end and at the start.
    for (const char* path : {"Coin[3]", "Road/Spline", "Coin[1]/Spark", "road", "Coin/", "/Coin"}) {
        EXPECT_EQ(ObjectPath::Resolve(*root, path), nullptr) << path;
    }
    EXPECT_EQ(ObjectPath::Resolve(*root, "Coin[0]"), coins[0]) << "an explicit first index is accepted";
    EXPECT_EQ(ObjectPath::Resolve(*root, "Lamp[x]"), oddName) << "a bracket without a number is part of the name";
    auto other = SceneObject::CreateDetached("Elsewhere");
    EXPECT_EQ(ObjectPath::Relative(*other, *root), std::nullopt);
    EXPECT_EQ(ObjectPath::Relative(*root, *road), std::nullopt) << "an ancestor is not below its descendant";
}

TEST(ObjectPathSceneTest, SceneRootsThatShareANameAreToldApart) {
    Scene scene;
    scene.CreateObject("Camera");
    SceneObject* second = scene.CreateObject("Camera");
    SceneObject* rig = second->CreateChild("Rig");
    EXPECT_EQ(ObjectPath::Absolute(*rig), "Camera[1]/Rig");
    EXPECT_EQ(ObjectPath::ResolveInScene(scene, "Camera[1]/Rig"), rig);
    // No index means the first of that name.
    EXPECT_EQ(ObjectPath::ResolveInScene(scene, "Camera"), scene.Root(0));
    EXPECT_EQ(ObjectPath::ResolveInScene(scene, "Camera[2]"), nullptr);
}

}  // namespace
}  // namespace rw
