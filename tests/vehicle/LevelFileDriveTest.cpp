#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mechanisms/LiftMechanism.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/Prefab.h"
#include "tests/vehicle/DriveFixture.h"
#include "ui/GamePanel.h"

namespace rw::test {
namespace {

// The lift road of tests/data/drive, read from its file as a level template is: every component of a road piece
// must load with its fields, its references and its sibling order for the car to get from the start to the finish.
class LevelFileDriveTest : public DriveFixture {
protected:
    AssetDatabase assets{std::string(ROADWRIGHT_SOURCE_DIR) + "/tests/data/drive"};
};

TEST_F(LevelFileDriveTest, LiftRoadFromItsFileIsPlayedToTheFinishWithOnePress) {
    std::shared_ptr<const Prefab> road = assets.Load<Prefab>("LiftRoad.json");
    ASSERT_NE(road, nullptr);
    SceneObject* placed = Instantiate(*road, *scene);
    ASSERT_NE(placed, nullptr);
    AddCar();
    StartPlacedLevel(*placed->GetComponent<Level>());
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty()) << log.Texts(Log::Level::Error).front();

    auto* lift = placed->Find("Lift")->GetComponent<LiftMechanism>();
    const Spline* onLift = placed->Find("Lift/B")->GetComponent<Spline>();
    ASSERT_TRUE(RunUntil([&] { return OnSpline() == onLift && Speed() == 0.0f; }));
    EXPECT_TRUE(lift->isVehicleOnMechanism);
    GamePanel::OnRedButtonClicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 20.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(lift->isVehicleOnMechanism);
}

}  // namespace
}  // namespace rw::test
