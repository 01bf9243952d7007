#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "tests/support/ScenarioRun.h"
#include "tests/support/TempFolder.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// `roadwright --headless --scenario` on the shop's and the spinner's scenarios of tests/data/scenarios, each in a
// fresh data folder, read back through its trace.
class ShopSpinnerProgramTest : public ::testing::Test {
protected:
    // Runs the scenario and returns its trace's records; the last one is the end record.
    std::vector<Json> Run(const std::string& scenario) {
        test::ScenarioRun run = test::RunScenario(folder.path(), "scenarios/" + scenario);
        EXPECT_EQ(run.program.exitCode, 0) << run.program.output;
        std::vector<Json> records = std::move(run.records);
        EXPECT_FALSE(records.empty());
        EXPECT_TRUE(!records.empty() && records.back().contains("end"));
        return records;
    }

    // The events raised from the first raise of `from` on, among `names`, in trace order.
    static std::vector<std::string> EventsFrom(const std::vector<Json>& records, const std::string& from,
                                               const std::vector<std::string>& names) {
        std::vector<std::string> seen;
        for (const Json& record : records) {
            if (!record.contains("event")) {
                continue;
            }
            const std::string name = record["event"].get<std::string>();
            if (seen.empty() && name != from) {
                continue;
            }
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                seen.push_back(name);
            }
        }
        return seen;
    }
    // The entry of one vehicle in the stored vehicle list of the end record.
    static Json Entry(const Json& end, const std::string& vehicleId) {
        const std::optional<Json> list = ParseJson(end["store"]["Vehicles"].get<std::string>());
        for (const Json& entry : (*list)["listVehicle"]) {
            if (entry["vehicleId"] == vehicleId) {
                return entry;
            }
        }
        return Json();
    }
    static std::string OnlyOtherBought(const Json& end) {
        const std::optional<Json> list = ParseJson(end["store"]["Vehicles"].get<std::string>());
        std::string won;
        for (const Json& entry : (*list)["listVehicle"]) {
            if (entry["isBought"] == true && entry["vehicleId"] != "13") {
                EXPECT_TRUE(won.empty()) << "one vehicle won";
                won = entry["vehicleId"].get<std::string>();
            }
        }
        return won;
    }
    // A catalogue vehicle's asset, as the game reads it.
    static Json VehicleAsset(const std::string& vehicleId) {
        std::ifstream in(fs::path(ROADWRIGHT_SOURCE_DIR) / "assets/vehicles" / ("Vehicle_" + vehicleId + ".json"));
        return Json::parse(in);
    }
    static bool Logged(const std::vector<Json>& records, const std::string& text, int fromFrame) {
        return std::any_of(records.begin(), records.end(), [&](const Json& record) {
            return record.contains("log") && record["text"] == text && record["frame"].get<int>() >= fromFrame;
        });
    }
    static int FrameOf(const std::vector<Json>& records, const std::string& event) {
        for (const Json& record : records) {
            if (record.contains("event") && record["event"] == event) {
                return record["frame"].get<int>();
            }
        }
        return -1;
    }

    const test::TempFolder folder{"roadwright-shop"};
};

const std::vector<std::string> TakeEvents{"SpinnerPopup.OnSpinnerRewardGranted", "SpinnerPopup.OnRandomVehicleUsed",
                                          "LevelManager.OnLevelPreStart", "LevelManager.OnKeyCountReached"};

// Three saved keys and locked vehicles: the launch's pre-start opens the spinner, the spin ends on a vehicle, Use
// takes it: owned, selected and spawned to drive, the keys 0, and the game on its menu.
TEST_F(ShopSpinnerProgramTest, UseTakesTheWonVehicleAndDrivesIt) {
    const std::vector<Json> records = Run("spinner-use.json");
    ASSERT_FALSE(records.empty());
    EXPECT_FALSE(EventsFrom(records, "LevelManager.OnKeyCountReached", {"LevelManager.OnKeyCountReached"}).empty())
        << "the pre-start at launch opened the spinner";
    EXPECT_EQ(EventsFrom(records, "SpinnerPopup.OnSpinnerRewardGranted", TakeEvents),
              (std::vector<std::string>{"SpinnerPopup.OnSpinnerRewardGranted", "SpinnerPopup.OnRandomVehicleUsed",
                                        "LevelManager.OnLevelPreStart"}));
    const Json& end = records.back()["end"];
    EXPECT_EQ(end["state"], "Menu");
    EXPECT_EQ(end["store"]["Keys"], 0);
    const std::string won = OnlyOtherBought(end);
    ASSERT_FALSE(won.empty());
    EXPECT_EQ(Entry(end, won)["isSelected"], true);
    EXPECT_EQ(Entry(end, "13")["isSelected"], false);
    const Json asset = VehicleAsset(won);
    EXPECT_EQ(end["texts"]["SpinnerPopup.randomVehicleName"], asset["vehicleName"]);
    EXPECT_EQ(end["texts"]["ShopPopup.selectedVehicleName"], asset["vehicleName"]);
    // The vehicle spawned after the press is the won one: its first paint is the one the spawner reports.
    const std::string firstPaint = fs::path(asset["VehicleMaterials"][0]["asset"].get<std::string>()).stem().string();
    EXPECT_TRUE(Logged(records, "--> Renk Eski : " + firstPaint + " (Material)",
                       FrameOf(records, "SpinnerPopup.OnRandomVehicleUsed")));
    EXPECT_TRUE(end["car"].is_object()) << "a car stands on the level";
}

// The same with Ok: the won vehicle is owned, the one the player had is still driven.
TEST_F(ShopSpinnerProgramTest, OkTakesTheWonVehicleAndKeepsTheOneDriven) {
    const std::vector<Json> records = Run("spinner-ok.json");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(EventsFrom(records, "SpinnerPopup.OnSpinnerRewardGranted", TakeEvents),
              (std::vector<std::string>{"SpinnerPopup.OnSpinnerRewardGranted", "LevelManager.OnLevelPreStart"}));
    const Json& end = records.back()["end"];
    EXPECT_EQ(end["state"], "Menu");
    EXPECT_EQ(end["store"]["Keys"], 0);
    const std::string won = OnlyOtherBought(end);
    ASSERT_FALSE(won.empty());
    EXPECT_EQ(Entry(end, won)["isSelected"], false);
    EXPECT_EQ(Entry(end, "13")["isSelected"], true);
    EXPECT_EQ(end["texts"]["ShopPopup.selectedVehicleName"], "Hatchback");
}

// The shop: the second paint refused before it is bought, bought with the last 100 coins, chosen; the close leads
// back to the menu with the car respawned in that paint.
TEST_F(ShopSpinnerProgramTest, APaintBoughtAndChosenInTheShopIsTheCarsAfterTheClose) {
    const std::vector<Json> records = Run("shop-paint.json");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(EventsFrom(records, "MenuPanel.OnShopButtonClicked",
                         {"MenuPanel.OnShopButtonClicked", "ShopPopup.OnRenkSatinAlindi", "ShopPopup.OnVehicleSelected",
                          "ShopPopup.OnShopCloseButtonClicked", "LevelManager.OnLevelPreStart"}),
              (std::vector<std::string>{"MenuPanel.OnShopButtonClicked", "ShopPopup.OnRenkSatinAlindi",
                                        "ShopPopup.OnVehicleSelected", "ShopPopup.OnShopCloseButtonClicked",
                                        "LevelManager.OnLevelPreStart"}));
    const int chosen = FrameOf(records, "ShopPopup.OnVehicleSelected");
    EXPECT_TRUE(Logged(records, "--> Renk ayarlanıyor...: True", chosen));
    EXPECT_TRUE(Logged(records, "Yenisi ayarlandı...", chosen + 1)) << "the respawned car takes the new paint";
    const Json& end = records.back()["end"];
    EXPECT_EQ(end["state"], "Menu");
    EXPECT_EQ(end["panels"], Json::parse(R"(["Menu", "Common"])"));
    EXPECT_EQ(end["store"]["Coin"], 0);
    EXPECT_EQ(end["texts"]["CommonPanel.coinText"], "0");
    EXPECT_EQ(end["texts"]["ShopPopup.uyariYazisi"], "Color not purchased") << "the first choice was refused";
    const Json starter = Entry(end, "13");
    EXPECT_EQ(starter["renkAlindiMi"], true);
    EXPECT_EQ(starter["renkSecildiMi"], true);
}

}  // namespace
}  // namespace rw
