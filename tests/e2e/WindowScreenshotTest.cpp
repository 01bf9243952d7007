#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include <unistd.h>

#include "app/GameWorld.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Texture.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/Picture.h"
#include "tests/support/ProgramRun.h"

namespace rw {
namespace {

using test::Area;
using test::IsBlue;
using test::IsRed;
using test::IsYellow;
using test::Picture;
using test::Rgb;
using test::ShareOf;
using test::StrokeCrossings;

// The window the game opens by default; the layout below is computed for the same screen.
constexpr int32_t WindowWidth = 540;
constexpr int32_t WindowHeight = 960;

// The continue and play buttons, and the showcase's green gem.
bool IsGreen(Rgb c) {
    return HasHue(c, 122.0f, 20.0f);
}
// The restart buttons.
bool IsOrange(Rgb c) {
    return HasHue(c, 36.0f, 10.0f);
}
// The warm yellow of gold, between the colour buttons' yellow and the restart buttons' orange.
bool IsGold(Rgb c) {
    return HasHue(c, 42.0f, 14.0f);
}

// A moment of a scenario of tests/data/window, played in a real window under a virtual display and photographed.
struct Moment {
    const char* name;
    const char* scenario;
    // Seconds of play before the frame is saved. In lift-moments: the menu until 1 s, the car on the lift by 11.0 s
    // and waiting there at 11.35 s, yellow pressed at 11.5 s, the lift moving until 12.0 s, paused from 12.5 s. In
    // shop-moments: the shop from 1 s. In spinner-moments: a spin from the start that ends on an empty cell at
    // 2.2 s, a second one whose prize shows from about 5 s.
    float after;
    // The label whose area must hold text.
    const char* caption;
    // The colour buttons show only while driving.
    bool buttons;
    // The screen's big button and its colour, where it has one.
    const char* mainButton;
    bool (*mainColour)(Rgb);
    // A widget whose area must show a colour (the vehicle in a model view, the spinner's gold pin), or nullptr.
    const char* shows = nullptr;
    bool (*colour)(Rgb) = nullptr;
    double share = 0.0;
};

void PrintTo(const Moment& value, std::ostream* out) {
    *out << value.name;
}

const Moment Moments_[] = {
    {"menu", "lift-moments.json", 0.5f, "Canvas/MenuPanel/Title", false, "Canvas/MenuPanel/TapToPlayButton", IsGreen},
    {"onto-lift", "lift-moments.json", 11.0f, "Canvas/GamePanel/CurrentLevelText", true, nullptr, nullptr},
    {"lift-moving", "lift-moments.json", 11.75f, "Canvas/GamePanel/CurrentLevelText", true, nullptr, nullptr},
    {"pause", "lift-moments.json", 13.0f, "Canvas/PausePanel/Title", false, "Canvas/PausePanel/ContinueButton",
     IsGreen},
    // The starter hatchback, red, turning in the shop's preview.
    {"shop", "shop-moments.json", 2.5f, "Canvas/ShopPopup/Stage/Name", false, nullptr, nullptr,
     "Canvas/ShopPopup/Stage/Preview", IsRed, 0.12},
    // Mid-spin the pin still shows; it goes with the strip when the spin ends.
    {"spinner-spinning", "spinner-moments.json", 1.2f, "Canvas/SpinnerPopup/Spin/Title", false, nullptr, nullptr,
     "Canvas/SpinnerPopup/Spin/Pin", IsGold, 0.15},
    {"spinner-prize", "spinner-moments.json", 6.5f, "Canvas/SpinnerPopup/RewardAfterSpin/Title", false,
     "Canvas/SpinnerPopup/RewardAfterSpin/UseButton", IsGreen},
};

// A result panel, photographed by tests/programs/result_panel_probe after the game was played to it.
struct ResultPicture {
    const char* moment;
    const char* caption;
    const char* mainButton;
    bool (*mainColour)(Rgb);
};

void PrintTo(const ResultPicture& value, std::ostream* out) {
    *out << value.moment;
}

const ResultPicture ResultPictures_[] = {
    {"complete", "Canvas/LevelCompletePanel/Card/LevelText", "Canvas/LevelCompletePanel/ContinueButton", IsGreen},
    {"fail", "Canvas/LevelFailPanel/Card/Title", "Canvas/LevelFailPanel/Card/RestartButton", IsOrange},
    {"all-levels", "Canvas/AllLevelsCompletedPanel/Card/LevelText", "Canvas/AllLevelsCompletedPanel/ContinueButton",
     IsGreen},
};

Area AreaOf(const SceneObject& widget, float inset) {
    return test::AreaOf(widget, inset, WindowHeight);
}

// Runs the game in a window on a virtual display and checks what it shows. The pictures stay in the build folder's
// screenshots/ for a person to look at.
class WindowPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::ResetEngineGlobals();
        Screen::SetSize(WindowWidth, WindowHeight);
        world = std::make_unique<GameWorld>(GameWorld::FindAssetsFolder());
        std::string error;
        ASSERT_TRUE(world->LoadMainScene(error, GameWorld::ScreenSize::Window)) << error;
    }
    static void TearDownTestSuite() {
        world.reset();
        test::ResetEngineGlobals();
    }

    static SceneObject& Widget(const std::string& path) {
        SceneObject* object = world->scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // Where the picture called `name` is kept; an older one is removed first.
    static std::filesystem::path ShotPath(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(ROADWRIGHT_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        const std::filesystem::path shot = folder / (name + ".png");
        std::filesystem::remove(shot);
        return shot;
    }

    // Runs `command` on a virtual display. Under the sanitizers the display's client libraries (D-Bus, the GL
    // driver, unloaded before the leak check runs) leave allocations behind that are not the game's; headless runs
    // keep the leak check.
    static test::ProgramRun RunInWindow(const std::string& command) {
        return test::RunProgram("LSAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1080x1920x24' " + command);
    }

    // A whole frame of the window's size, not blank, with text in the caption's area and, where given, the big
    // button in its colour where the layout puts it.
    static void ExpectScreen(const std::filesystem::path& shot, const char* caption, const char* mainButton,
                             bool (*mainColour)(Rgb)) {
        const Picture picture(shot);
        ASSERT_TRUE(picture.Loaded()) << shot;
        ASSERT_EQ(picture.width(), WindowWidth);
        ASSERT_EQ(picture.height(), WindowHeight);

        // Not blank: a rendered scene under a UI has a wide spread of colours, a cleared screen one or two.
        std::set<int> colours;
        for (int y = 0; y < picture.height(); y += 4) {
            for (int x = 0; x < picture.width(); x += 4) {
                const Rgb c = picture.At(x, y);
                colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
            }
        }
        EXPECT_GT(colours.size(), 60u) << shot;

        const Area captionArea = AreaOf(Widget(caption), 0.05f);
        EXPECT_GT(StrokeCrossings(picture, captionArea), 40) << caption << " in " << shot;
        if (mainButton != nullptr) {
            EXPECT_GT(ShareOf(picture, AreaOf(Widget(mainButton), 0.1f), mainColour), 0.3)
                << mainButton << " in " << shot;
        }
    }

    static void ExpectColourButtons(const std::filesystem::path& shot) {
        const Picture picture(shot);
        ASSERT_TRUE(picture.Loaded()) << shot;
        // Each colour button where the layout puts it, in its own colour and in no other.
        struct ButtonCheck {
            const char* path;
            bool (*own)(Rgb);
        };
        const ButtonCheck buttons[] = {
            {"Canvas/GamePanel/RedButton", IsRed},
            {"Canvas/GamePanel/YellowButton", IsYellow},
            {"Canvas/GamePanel/BlueButton", IsBlue},
        };
        for (const ButtonCheck& button : buttons) {
            const Area area = AreaOf(Widget(button.path), 0.1f);
            EXPECT_GT(ShareOf(picture, area, button.own), 0.3) << button.path << " in " << shot;
            for (const ButtonCheck& other : buttons) {
                if (other.own != button.own) {
                    EXPECT_LT(ShareOf(picture, area, other.own), 0.05) << other.path << " colour on " << button.path;
                }
            }
        }
    }

    static std::unique_ptr<GameWorld> world;
};

std::unique_ptr<GameWorld> WindowPictureTest::world;

class WindowScreenshotTest : public WindowPictureTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(WindowScreenshotTest, ShowsTheSceneTheButtonsAndTheCaption) {
    const Moment& moment = GetParam();
    ASSERT_EQ(test::RunProgram("command -v xvfb-run").exitCode, 0) << "xvfb-run is needed (scripts/deps installs it)";
    const std::filesystem::path shot = ShotPath(moment.name);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("roadwright-window-" + std::to_string(::getpid()) + moment.name);
    std::filesystem::remove_all(data);

    const test::ProgramRun run =
        RunInWindow(std::string(ROADWRIGHT_BINARY_DIR) + "/roadwright --data-dir " + data.string() + " --scenario " +
                    ROADWRIGHT_SOURCE_DIR + "/tests/data/window/" + moment.scenario + " --screenshot " + shot.string() +
                    " --after " + std::to_string(moment.after));
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    ExpectScreen(shot, moment.caption, moment.mainButton, moment.mainColour);
    if (moment.buttons) {
        ExpectColourButtons(shot);
    }
    if (moment.shows != nullptr) {
        const Picture picture(shot);
        EXPECT_GT(ShareOf(picture, AreaOf(Widget(moment.shows), 0.1f), moment.colour), moment.share)
            << moment.shows << " in " << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, WindowScreenshotTest, ::testing::ValuesIn(Moments_), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

class ResultPanelPictureTest : public WindowPictureTest, public ::testing::WithParamInterface<ResultPicture> {};

TEST_P(ResultPanelPictureTest, ShowsThePanelItsCaptionAndItsBigButton) {
    const ResultPicture& picture = GetParam();
    ASSERT_EQ(test::RunProgram("command -v xvfb-run").exitCode, 0) << "xvfb-run is needed (scripts/deps installs it)";
    const std::filesystem::path shot = ShotPath(std::string("result-") + picture.moment);
    const test::ProgramRun run = RunInWindow(std::string(ROADWRIGHT_TEST_PROGRAM_DIR) + "/result_panel_probe " +
                                             shot.string() + " " + picture.moment);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    ExpectScreen(shot, picture.caption, picture.mainButton, picture.mainColour);
}

INSTANTIATE_TEST_SUITE_P(Panels, ResultPanelPictureTest, ::testing::ValuesIn(ResultPictures_), [](const auto& info) {
    std::string name = info.param.moment;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// The showcase of the design aids photographed in a window, checked against its own layout: a scene under the UI,
// the title's text, and the gems, a marker and the kick zone in their colours where the camera shows them. The
// ball is left out: a player's frames in the window take the real time that passed, so where physics has rolled
// it by then varies from run to run.
class ShowcaseWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Time::Reset();
        Screen::SetSize(WindowWidth, WindowHeight);
        world = std::make_unique<GameWorld>(GameWorld::FindAssetsFolder());
        std::string error;
        ASSERT_TRUE(world->LoadScene(GameWorld::ScenePath("Showcase"), error, GameWorld::ScreenSize::Window)) << error;
    }
    static void TearDownTestSuite() {
        world.reset();
        Screen::Reset();
    }

    // A square of `half` pixels each side of where the camera shows the object, in picture rows from the top.
    static Area AroundObject(const std::string& path, int half) {
        const SceneObject* object = world->scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) {
            return {};
        }
        const Vector3 point = Camera::main()->WorldToScreenPoint(object->transform().position(), Screen::Size());
        const int x = static_cast<int>(std::lround(point.x));
        const int y = WindowHeight - static_cast<int>(std::lround(point.y));
        return {x - half, y - half, x + half, y + half};
    }

    static std::unique_ptr<GameWorld> world;
};

std::unique_ptr<GameWorld> ShowcaseWindowTest::world;

bool IsPink(Rgb c) {
    return HasHue(c, 340.0f, 12.0f);
}
bool IsTeal(Rgb c) {
    return HasHue(c, 174.0f, 12.0f);
}

TEST_F(ShowcaseWindowTest, ShowsTheAidsInTheirColours) {
    ASSERT_EQ(test::RunProgram("command -v xvfb-run").exitCode, 0) << "xvfb-run is needed (scripts/deps installs it)";
    const std::filesystem::path folder = std::filesystem::path(ROADWRIGHT_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path shot = folder / "showcase.png";
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("roadwright-showcase-" + std::to_string(::getpid()));
    std::filesystem::remove(shot);
    std::filesystem::remove_all(data);
    const test::ProgramRun run = test::RunProgram(
        std::string("LSAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1080x1920x24' ") + ROADWRIGHT_BINARY_DIR +
        "/roadwright --data-dir " + data.string() + " --scene Showcase --screenshot " + shot.string() + " --after 0.5");
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << shot;
    ASSERT_EQ(picture.width(), WindowWidth);
    ASSERT_EQ(picture.height(), WindowHeight);
    SceneObject* title = world->scene().Find("Canvas/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(StrokeCrossings(picture, AreaOf(*title, 0.05f)), 40) << "the title in " << shot;

    struct Shown {
        const char* path;
        bool (*colour)(Rgb);
        int half;
    };
    const Shown shown[] = {
        {"Gem_Gold/Stone", IsYellow, 8}, {"Gem_Blue/Stone", IsBlue, 8}, {"Gem_Pink/Stone", IsPink, 8},
        {"Gem_Green/Stone", IsGreen, 8}, {"MarkerFirst", IsTeal, 4},    {"KickZone", IsYellow, 10},
    };
    for (const Shown& thing : shown) {
        EXPECT_GT(ShareOf(picture, AroundObject(thing.path, thing.half), thing.colour), 0.5)
            << thing.path << " in " << shot;
    }
}

// The frame-time benchmark's driving run: the autoplayer in the window stops after the frames asked for, level
// unfinished, and sums them up.
TEST(WindowFrameTimeTest, TimedAutoplayStopsAfterItsFramesWithASummary) {
    ASSERT_EQ(test::RunProgram("command -v xvfb-run").exitCode, 0) << "xvfb-run is needed (scripts/deps installs it)";
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("roadwright-timed-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const test::ProgramRun run = test::RunProgram(
        std::string("LSAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1080x1920x24' ") + ROADWRIGHT_BINARY_DIR +
        "/roadwright --data-dir " + data.string() + " --reset-progress --level 3 --autoplay --frames 90");
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Ran 90 frames in a window: mean "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("level 3:"), std::string::npos) << "stopped before the level ended\n" << run.output;
}

}  // namespace
}  // namespace rw
