/*
 * Checks ShapeOverlap::Touching, which says whether two posed shapes touch, against two
 * references: answers worked out by hand for placed pairs, and Bullet's own contact algorithms.
 * Cases are written as Collider::Shape values, turned into Bullet shapes by
 * ColliderRecord::BuildShape and put to both sides with the same poses. BulletContact wraps the
 * steps needed to ask Bullet about a single pair without a world. The table aims at borderline
 * placements, while the sweep at the end compares the two on thousands of random pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/ShapeOverlap.h"

namespace rw::test {
namespace {

using bullet::ColliderRecord;
using bullet::ShapeOverlap;

constexpr float Pi = 3.14159265f;

// Takes full edge lengths and stores halves, so Box(1, 1, 1) reaches 0.5 from its centre. The sums
// in the case table build on that.
Collider::Shape Box(float x, float y, float z) {
    Collider::Shape shape;
    shape.kind = Collider::Shape::Kind::Box;
    shape.halfExtents = Vector3(x, y, z) * 0.5f;
    return shape;
}

Collider::Shape Sphere(float radius) {
    Collider::Shape shape;
    shape.kind = Collider::Shape::Kind::Sphere;
    shape.radius = radius;
    return shape;
}

btTransform Pose(float x, float y, float z, const btQuaternion& rotation = btQuaternion::getIdentity()) {
    return btTransform(rotation, btVector3(x, y, z));
}

btQuaternion Turn(float x, float y, float z, float degrees) {
    return btQuaternion(btVector3(x, y, z).normalized(), degrees * Pi / 180.0f);
}

// The answer of Bullet's own contact algorithms, fresh for one pair: a contact point at distance <= 0.
class BulletContact {
public:
    // Builds throwaway collision objects for the pair, lets the dispatcher pick the algorithm for
    // their shape types, runs it once and reads the contacts. Nothing is kept between calls, so an
    // earlier pair cannot leave contacts behind.
    bool Touching(const btCollisionShape& shapeA, const btTransform& poseA, const btCollisionShape& shapeB,
                  const btTransform& poseB) {
        btCollisionObject a;
        btCollisionObject b;
        a.setCollisionShape(const_cast<btCollisionShape*>(&shapeA));
        b.setCollisionShape(const_cast<btCollisionShape*>(&shapeB));
        a.setWorldTransform(poseA);
        b.setWorldTransform(poseB);
        // No parent wrapper, and -1 for part and index: neither shape is a child of a compound or
        // a triangle of a mesh.
        btCollisionObjectWrapper wrapA(nullptr, &shapeA, &a, poseA, -1, -1);
        btCollisionObjectWrapper wrapB(nullptr, &shapeB, &b, poseB, -1, -1);
        // No manifold is passed in, so the algorithm makes its own, which is why the contacts are
        // collected from it further down.
        btCollisionAlgorithm* algorithm =
            _dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        btManifoldResult result(&wrapA, &wrapB);
        algorithm->processCollision(&wrapA, &wrapB, _info, &result);
        btManifoldArray manifolds;
        algorithm->getAllContactManifolds(manifolds);
        bool touching = false;
        for (int m = 0; m < manifolds.size(); ++m) {
            for (int p = 0; p < manifolds[m]->getNumContacts(); ++p) {
                // Bullet also keeps points for shapes that are close but still apart, with a
                // positive distance, so a contact point alone does not mean touching.
                touching = touching || manifolds[m]->getContactPoint(p).getDistance() <= 0.0f;
            }
        }
        // The dispatcher built the algorithm in memory of its own, so it is destroyed by hand and
        // the memory handed back, in that order; `delete` would be wrong. The contacts must be
        // read before this, as the manifolds go with the algorithm.
        algorithm->~btCollisionAlgorithm();
        _dispatcher.freeCollisionAlgorithm(algorithm);
        return touching;
    }

private:
    // Declared before the dispatcher, which holds a pointer to it: members are built in this order
    // and destroyed in reverse.
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDispatcherInfo _info;
};

struct OverlapCase {
    std::string name;
    Collider::Shape shapeA;
    btTransform poseA;
    Collider::Shape shapeB;
    btTransform poseB;
    bool touching;
};

void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<OverlapCase>& info) {
    return info.param.name;
}

class ShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {
protected:
    BulletContact bullet;
};

TEST_P(ShapeOverlapTest, AnswersAsTheShapesLieAndAsBulletDoes) {
    const OverlapCase& c = GetParam();
    ColliderRecord::ShapeStorage storageA;
    ColliderRecord::ShapeStorage storageB;
    const btCollisionShape& shapeA = ColliderRecord::BuildShape(c.shapeA, storageA);
    const btCollisionShape& shapeB = ColliderRecord::BuildShape(c.shapeB, storageB);
    EXPECT_EQ(ShapeOverlap::Touching(shapeA, c.poseA, shapeB, c.poseB), c.touching);
    // The order of the sides can choose another path, such as sphere against box or box against
    // sphere, but must not change the answer.
    EXPECT_EQ(ShapeOverlap::Touching(shapeB, c.poseB, shapeA, c.poseA), c.touching) << "with the sides swapped";
    EXPECT_EQ(bullet.Touching(shapeA, c.poseA, shapeB, c.poseB), c.touching) << "Bullet disagrees";
}

// Most pairs straddle a limit. A box turned by 45 degrees reaches 0.707, so with 0.5 from the
// other the limit is 1.207: 1.17 touches, 1.25 does not. For the crossed edges the telling axis is
// (1, 1, 1): the centres lie 1.443 apart along it against a reach of 1.394, and at 0.95 of that
// offset, 1.371, they touch. The thin volume's limit is 0.01 + 0.5 = 0.51. Exact contact counts as
// touching, as with spheres at 0.5 + 0.25 = 0.75. SphereOffTurnedEdge would touch a sharp edge (1
// - 0.707 = 0.293, under 0.3); rounding keeps it apart.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"BoxesOverlapping", Box(1, 1, 1), Pose(0, 0, 0), Box(1, 1, 1), Pose(0.9f, 0, 0), true},
        OverlapCase{"BoxesApart", Box(1, 1, 1), Pose(0, 0, 0), Box(1, 1, 1), Pose(1.05f, 0, 0), false},
        OverlapCase{"BoxesFaceToFace", Box(1, 1, 1), Pose(0, 0, 0), Box(1, 1, 1), Pose(0, 1, 0), true},
        OverlapCase{"BoxesBesideACorner", Box(1, 1, 1), Pose(0, 0, 0), Box(1, 1, 1), Pose(1.02f, 1.02f, 0), false},
        OverlapCase{"TurnedCornerReaching", Box(1, 1, 1), Pose(0, 0, 0), Box(1, 1, 1),
                    Pose(1.17f, 0, 0, Turn(0, 1, 0, 45)), true},
        OverlapCase{"TurnedCornerShort", Box(1, 1, 1), Pose(0, 0, 0), Box(1, 1, 1),
                    Pose(1.25f, 0, 0, Turn(0, 1, 0, 45)), false},
        OverlapCase{"LongBoxTurnedAcross", Box(4, 1, 1), Pose(0, 0, 0, Turn(0, 1, 0, 90)), Box(1, 1, 1),
                    Pose(0, 0, 2.4f), true},
        // Every face axis sees overlap; only an axis across two edges tells these apart.
        OverlapCase{"EdgesCrossedApart", Box(1, 1, 1), Pose(0, 0, 0, Turn(0, 0, 1, 45)), Box(1, 1, 1),
                    Pose(0.925f, 0.4f, 1.175f, Turn(1, 0, 0, 45)), false},
        OverlapCase{"EdgesCrossedTouching", Box(1, 1, 1), Pose(0, 0, 0, Turn(0, 0, 1, 45)), Box(1, 1, 1),
                    Pose(0.87875f, 0.38f, 1.11625f, Turn(1, 0, 0, 45)), true},
        OverlapCase{"ThinVolumeCrossed", Box(4, 4, 0.02f), Pose(0, 0, 0), Box(1, 1, 1), Pose(0, 0, 0.505f), true},
        OverlapCase{"ThinVolumeJustMissed", Box(4, 4, 0.02f), Pose(0, 0, 0), Box(1, 1, 1), Pose(0, 0, 0.515f), false},
        OverlapCase{"SphereInsideBox", Sphere(0.2f), Pose(0.1f, 0, 0), Box(2, 2, 2), Pose(0, 0, 0), true},
        OverlapCase{"SphereOnBoxFace", Sphere(0.5f), Pose(0.99f, 0, 0), Box(1, 1, 1), Pose(0, 0, 0), true},
        OverlapCase{"SphereOffBoxFace", Sphere(0.5f), Pose(1.01f, 0, 0), Box(1, 1, 1), Pose(0, 0, 0), false},
        // A sharp corner would reach this sphere; the margin rounds it off.
        OverlapCase{"SphereOffRoundedCorner", Sphere(0.5f),
                    Pose(0.5f + 0.49f / 1.7320508f, 0.5f + 0.49f / 1.7320508f, 0.5f + 0.49f / 1.7320508f), Box(1, 1, 1),
                    Pose(0, 0, 0), false},
        OverlapCase{"SphereOnRoundedCorner", Sphere(0.5f),
                    Pose(0.5f + 0.45f / 1.7320508f, 0.5f + 0.45f / 1.7320508f, 0.5f + 0.45f / 1.7320508f), Box(1, 1, 1),
                    Pose(0, 0, 0), true},
        OverlapCase{"SphereOnTurnedEdge", Sphere(0.3f), Pose(0.98f, 0, 0), Box(1, 1, 1),
                    Pose(0, 0, 0, Turn(0, 1, 0, 45)), true},
        OverlapCase{"SphereOffTurnedEdge", Sphere(0.3f), Pose(1.0f, 0, 0), Box(1, 1, 1),
                    Pose(0, 0, 0, Turn(0, 1, 0, 45)), false},
        OverlapCase{"SpheresOverlapping", Sphere(0.5f), Pose(0, 0, 0), Sphere(0.5f), Pose(0.6f, 0.7f, 0), true},
        OverlapCase{"SpheresApart", Sphere(0.5f), Pose(0, 0, 0), Sphere(0.5f), Pose(0, 0, 1.01f), false},
        OverlapCase{"SpheresKissing", Sphere(0.5f), Pose(0, 0, 0), Sphere(0.25f), Pose(0, 0.75f, 0), true}),
    CaseName);

// Many random pairs, none placed on purpose: whatever Bullet finds touching, so do we, and nothing more.
TEST(ShapeOverlapSweep, AgreesWithBulletOnRandomPairs) {
    BulletContact bullet;
    // A fixed seed repeats the same pairs from run to run. Another standard library or compiler
    // may draw others, as the distributions and the order of arguments are not fixed by the
    // language.
    std::mt19937 random(20261225);
    std::uniform_real_distribution<float> size(0.05f, 3.0f);
    std::uniform_real_distribution<float> place(-2.5f, 2.5f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * Pi);
    const auto pose = [&] {
        btVector3 axis(unit(random), unit(random), unit(random));
        // An axis this short cannot be normalised reliably, so the y axis stands in.
        if (axis.length2() < 1e-4f) {
            axis = btVector3(0, 1, 0);
        }
        return btTransform(btQuaternion(axis.normalized(), angle(random)),
                           btVector3(place(random), place(random), place(random)));
    };
    const auto shape = [&](bool sphere) {
        return sphere ? Sphere(0.5f * size(random)) : Box(size(random), size(random), size(random));
    };
    int touching = 0;
    int mismatches = 0;
    constexpr int Pairs = 3000;
    for (int i = 0; i < Pairs; ++i) {
        ColliderRecord::ShapeStorage storageA;
        ColliderRecord::ShapeStorage storageB;
        // i % 3 picks the kinds: 0 is box and box, 1 box and sphere, 2 sphere and sphere, so each
        // mix gets 1000 of the 3000 pairs. A sphere as first side against a box does not occur
        // here; the swapped check in the table covers that.
        const btCollisionShape& shapeA = ColliderRecord::BuildShape(shape(i % 3 == 2), storageA);
        const btCollisionShape& shapeB = ColliderRecord::BuildShape(shape(i % 3 != 0), storageB);
        const btTransform poseA = pose();
        const btTransform poseB = pose();
        const bool expected = bullet.Touching(shapeA, poseA, shapeB, poseB);
        touching += expected ? 1 : 0;
        if (ShapeOverlap::Touching(shapeA, poseA, shapeB, poseB) != expected) {
            ++mismatches;
            // Records the failure and goes on, so one run lists each pair that disagrees.
            ADD_FAILURE() << "pair " << i << ": Bullet says " << (expected ? "touching" : "apart");
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The sweep means something only if both answers are common.
    EXPECT_GT(touching, Pairs / 10);
    EXPECT_LT(touching, Pairs * 9 / 10);
}

}  // namespace
}  // namespace rw::test
