#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefab/Prefab.h"
#include "platform/render/MeshRenderer.h"
#include "progress/Vehicle.h"
#include "progress/VehicleManager.h"
#include "progress/Vehicles.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

// The shipped vehicle catalogue: vehicle "13" and the template the vehicle manager spawns and paints.
class VehicleFilesTest : public ::testing::Test {
protected:
    LogCapture log;
    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/assets"};
};

TEST_F(VehicleFilesTest, VehicleThirteenHasABodyWhereTheCarAndThePaintLookForIt) {
    std::shared_ptr<const Vehicles> catalogue = assets.Load<Vehicles>("vehicles/Vehicles.json");
    ASSERT_NE(catalogue, nullptr);
    const Vehicle* vehicle = catalogue->GetVehicleById("13");
    ASSERT_NE(vehicle, nullptr);
    ASSERT_TRUE(vehicle->vehicleTemplate);
    EXPECT_GT(vehicle->vehicleSpeed, 0.0f);

    const SceneObject& root = vehicle->vehicleTemplate->root();
    const SceneObject* body = root.Child(0) ? root.Child(0)->Child(0) : nullptr;
    ASSERT_NE(body, nullptr) << "the body sits on the first child of the template's first child";
    const auto* collider = body->GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->isTrigger);
    const auto* renderer = body->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->mesh);
    ASSERT_TRUE(renderer->material);
    EXPECT_EQ(VehicleManager::renkSirasiGetir(renderer->material->ToString()), 8) << "painted Cars_Red";
    // The follower holds the car's origin on the road surface; a body reaching below it would start inside the
    // road's solid slab when the car is let go, and be thrown out of it.
    EXPECT_GT(body->transform().localPosition().y - collider->size.y / 2.0f, 0.0f);

    ASSERT_EQ(vehicle->VehicleMaterials.size(), 2u);
    ASSERT_TRUE(vehicle->VehicleMaterials[0] && vehicle->VehicleMaterials[1]);
    EXPECT_EQ(VehicleManager::renkSirasiGetir(vehicle->VehicleMaterials[0]->ToString()), 8);
    EXPECT_EQ(VehicleManager::renkSirasiGetir(vehicle->VehicleMaterials[1]->ToString()), 1) << "Cars_Blue";
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();
}

}  // namespace
}  // namespace rw::test
