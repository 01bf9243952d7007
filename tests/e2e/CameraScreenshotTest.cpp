#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameBoot.h"
#include "app/GameWorld.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "camera/RaceStartLight.h"
#include "flow/LevelManager.h"
#include "mechanisms/Mechanisms.h"
#include "platform/camera/Camera.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Reachability.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Picture.h"
#include "tests/support/ProgramRun.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;

// The scenario played again in this process on a headless copy of the game laid out for the window, stopped at
// the frame the picture shows: where things stand in it says where to look in the picture.
class Replica {
public:
    Replica(const fs::path& scenarioFile, int64_t frames) {
        ResetEngineGlobals();
        Screen::SetSize(WindowWidth, WindowHeight);
        std::string error;
        scenario = ScenarioParser::ParseFile(scenarioFile, error);
        EXPECT_TRUE(scenario) << error;
        for (const auto& [key, value] : scenario->store) {
            KeyValueStore::Current().Set(key, value);
        }
        ScenarioRunner::ApplyNetwork(scenario->online);
        EXPECT_TRUE(world.LoadMainScene(error, GameWorld::ScreenSize::Window)) << error;
        ScenarioRunner runner(world.scene(), *scenario);
        int64_t ran = 0;
        runner.SetFrameHook([&] { return ++ran < frames; });
        EXPECT_TRUE(runner.Run().ok);
    }
    ~Replica() { ResetEngineGlobals(); }
    Scene& scene() { return world.scene(); }
    // Where a point shows in the picture, and a square around it of `half` pixels each way.
    static Area Around(const Vector3& world, int half) {
        const Vector3 at = Camera::main()->WorldToScreenPoint(world, Vector2(WindowWidth, WindowHeight));
        const int x = static_cast<int>(at.x);
        const int y = WindowHeight - static_cast<int>(at.y);
        return {x - half, y - half, x + half, y + half};
    }

    LogCapture log;
    std::optional<Scenario> scenario;
    GameWorld world{GameWorld::FindAssetsFolder()};
};

bool IsBright(Rgb c) {
    return c.Luma() > 150;
}

void LampsOneAndTwoLit(const Picture& picture, Replica& replica) {
    const RaceStartLight* lights = replica.scene().FindObjectOfType<RaceStartLight>();
    ASSERT_NE(lights, nullptr);
    SceneObject* board = replica.scene().Find("StartGantry/Board");
    ASSERT_NE(board, nullptr);
    const auto lamp = [&](const char* name) { return Replica::Around(board->Find(name)->transform().position(), 3); };
    EXPECT_GT(ShareOf(picture, lamp("Lamp1"), IsRed), 0.6) << "the first lamp burns red";
    EXPECT_GT(ShareOf(picture, lamp("Lamp2"), IsYellow), 0.6) << "the second lamp burns yellow";
    EXPECT_LT(ShareOf(picture, lamp("Lamp3"), IsBright), 0.1) << "the third lamp is still out";
}

bool (*OwnColour(Mechanisms::MechanismColor color))(Rgb) {
    switch (color) {
        case Mechanisms::MechanismColor::Red:
            return IsRed;
        case Mechanisms::MechanismColor::Yellow:
            return IsYellow;
        default:
            return IsBlue;
    }
}

// With two mechanisms still ahead on the car's road, the next one shows in its colour above the colour buttons.
void TwoMechanismsAhead(const Picture& picture, Replica& replica) {
    const VehicleController* car = replica.scene().FindObjectOfType<VehicleController>();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(LevelManager::currentLevel);
    // A placed level creates its pieces in driving order: those made after the car's road lie ahead (level 6 has no
    // road driven backward that would put them out of order).
    const uint64_t carRoad = car->follower()->spline->creationOrder();
    std::vector<const Mechanisms*> ahead;
    for (const Mechanisms* mechanism : LevelManager::currentLevel->gameObject().GetComponentsInChildren<Mechanisms>()) {
        if (mechanism->creationOrder() > carRoad) {
            ahead.push_back(mechanism);
        }
    }
    ASSERT_EQ(ahead.size(), 2u);
    const Mechanisms& next = *ahead.front();
    const std::string colour = EnumNames::NameOf(next.mechanismColor).value_or("?");
    // Some painted part of it shows in its colour, beside the lane mark down the middle of the road.
    double best = 0.0;
    Area shown;
    for (const MeshRenderer* part : next.gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!part->material || !part->material->name.ends_with(colour)) {
            continue;
        }
        const Area area = Replica::Around(part->transform().position() + part->transform().right(), 5);
        const double share = ShareOf(picture, area, OwnColour(next.mechanismColor));
        if (share > best) {
            best = share;
            shown = area;
        }
    }
    EXPECT_GT(best, 0.5) << next.gameObject().Path();
    EXPECT_LT(shown.bottom, WindowHeight - 220) << "above the buttons";
}

bool IsOrange(Rgb c) {
    return HasHue(c, 36.0f, 14.0f);
}

// The overlay covers the game: its retry button in orange, the colour buttons dimmed under it.
void OverlayCoversTheGame(const Picture& picture, Replica& replica) {
    SceneObject* retry =
        replica.scene().Find("InternetAvailabilityCheck/Overlay/NoInternetConnectionPanel/RetryButton");
    ASSERT_NE(retry, nullptr);
    EXPECT_GT(ShareOf(picture, AreaOf(*retry, 0.15f, WindowHeight), IsOrange), 0.5);
    EXPECT_LT(ShareOf(picture, AreaOf(*replica.scene().Find("Canvas/GamePanel/RedButton"), 0.1f, WindowHeight), IsRed),
              0.05);
}

struct Shot {
    const char* name;
    // Under tests/data/.
    const char* scenario;
    float after;
    // A label whose area must hold text.
    const char* caption;
    void (*check)(const Picture&, Replica&);
};

void PrintTo(const Shot& value, std::ostream* out) {
    *out << value.name;
}

const Shot Shots_[] = {
    {"start_lights", "window/start-lights.json", 1.6f, "Canvas/MenuPanel/Title", LampsOneAndTwoLit},
    {"follow_two_mechanisms", "window/two-mechanisms-ahead.json", 8.5f, "Canvas/GamePanel/CurrentLevelText",
     TwoMechanismsAhead},
    {"offline_overlay", "scenarios/offline-level.json", 7.5f,
     "InternetAvailabilityCheck/Overlay/NoInternetConnectionPanel/Title", OverlayCoversTheGame},
};

// The start lights, the follow camera and the offline overlay photographed in a window on a virtual display; the
// pictures stay in the build folder's screenshots/ for a person to look at.
class CameraScreenshotTest : public ::testing::TestWithParam<Shot> {};

TEST_P(CameraScreenshotTest, ShowsWhatTheMomentIsAbout) {
    const Shot& shot = GetParam();
    ASSERT_EQ(RunProgram("command -v xvfb-run").exitCode, 0) << "xvfb-run is needed (scripts/deps installs it)";
    const fs::path folder = fs::path(ROADWRIGHT_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    const fs::path png = folder / (std::string(shot.name) + ".png");
    const fs::path data = fs::temp_directory_path() / ("roadwright-shot-" + std::to_string(::getpid()) + shot.name);
    const fs::path scenario = fs::path(ROADWRIGHT_SOURCE_DIR) / "tests/data" / shot.scenario;
    fs::remove(png);
    fs::remove_all(data);
    const ProgramRun run =
        RunProgram(std::string("LSAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1080x1920x24' ") +
                   ROADWRIGHT_BINARY_DIR + "/roadwright --data-dir " + data.string() + " --scenario " +
                   scenario.string() + " --screenshot " + png.string() + " --after " + std::to_string(shot.after));
    fs::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const Picture picture(png);
    ASSERT_TRUE(picture.Loaded()) << png;
    ASSERT_EQ(picture.width(), WindowWidth);

    Replica replica(scenario, GameBoot::ScreenshotFrame(shot.after));
    EXPECT_GT(StrokeCrossings(picture, AreaOf(*replica.scene().Find(shot.caption), 0.05f, WindowHeight)), 40)
        << shot.caption;
    shot.check(picture, replica);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraScreenshotTest, ::testing::ValuesIn(Shots_),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test
