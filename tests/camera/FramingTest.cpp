#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameWorld.h"
#include "app/MechanismPolicy.h"
#include "flow/LevelManager.h"
#include "flow/Levels.h"
#include "mechanisms/Mechanisms.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Screen.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "ui/GamePanel.h"
#include "vehicle/BorderCollider.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

// Seconds of driving before a mechanism's entry volume during which it must be in view.
constexpr double LeadSeconds = 2.0;

// Where one mechanism's entry point showed in one frame, in screen pixels (origin bottom left).
struct Sighting {
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
};

struct Frame {
    // Game seconds the car drove in this frame; 0 while it stood.
    double driven = 0.0;
    std::vector<Sighting> entries;
};

// One level of the game's own main scene, played by the autoplayer frame by frame, watching the live camera.
class LevelFraming {
public:
    explicit LevelFraming(int32_t level) {
        ResetEngineGlobals();
        KeyValueStore::Current().SetInt("Level", level);
        std::string error;
        loaded = world.LoadMainScene(error);
        EXPECT_TRUE(loaded) << error;
        bot = std::make_unique<Autoplayer>(world.scene(), std::make_unique<MechanismPolicy>());
    }
    ~LevelFraming() {
        bot.reset();
        KeyValueStore::Install(nullptr);
    }

    // The top of the colour buttons' row, in screen pixels.
    float ButtonsTop() {
        const GamePanel* panel = world.scene().FindObjectOfType<GamePanel>(true);
        float top = 0.0f;
        for (const Ref<Button>* button : {&panel->redButton, &panel->yellowButton, &panel->blueButton}) {
            const UiRect rect = RectLayout::Of((*button)->gameObject()).ScreenRect();
            top = std::max(top, rect.y + rect.height);
        }
        return top;
    }

    LogCapture log;
    GameWorld world{GameWorld::FindAssetsFolder()};
    std::unique_ptr<Autoplayer> bot;
    bool loaded = false;
};

// Held by reference: the level copy goes when the level is completed.
std::vector<Ref<BorderCollider>> EntryVolumes(const Level& level) {
    std::vector<Ref<BorderCollider>> entries;
    for (const Mechanisms* mechanism : level.gameObject().GetComponentsInChildren<Mechanisms>()) {
        for (BorderCollider* volume : mechanism->gameObject().GetComponentsInChildren<BorderCollider>(true)) {
            if (volume->isMechanism && volume->GetComponentInParent<Mechanisms>() == mechanism) {
                entries.push_back(volume);
            }
        }
    }
    return entries;
}

int32_t LevelCount() {
    ResetEngineGlobals();
    GameWorld world{GameWorld::FindAssetsFolder()};
    std::string error;
    if (!world.LoadMainScene(error)) {
        ADD_FAILURE() << error;
        return 0;
    }
    const LevelManager* manager = world.scene().FindObjectOfType<LevelManager>();
    const int32_t count = manager && manager->levelSO ? static_cast<int32_t>(manager->levelSO->LevelCount()) : 0;
    KeyValueStore::Install(nullptr);
    return count;
}

// The catalogue: the test level and the 54 of the campaign, each level a case of its own so they run side by side.
constexpr int32_t CatalogueLevels = 55;

TEST(FramingTest, TheCatalogueHoldsTheLevelsFramed) {
    EXPECT_EQ(LevelCount(), CatalogueLevels);
}

class LevelFramingTest : public ::testing::TestWithParam<int32_t> {};

// Framing is part of the puzzle: the mechanism the player must work next is on screen, above the colour buttons,
// for the last two seconds of driving before the car reaches it, on every level of the catalogue.
TEST_P(LevelFramingTest, TheNextMechanismIsInViewAboveTheButtonsBeforeTheCarReachesIt) {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const int32_t level = GetParam();
    LevelFraming play(level);
    ASSERT_TRUE(play.loaded);
    const float buttonsTop = play.ButtonsTop();
    std::vector<Frame> frames;
    std::vector<Ref<BorderCollider>> entries;
    std::vector<bool> reached;
    bool placed = false;
    const VehicleController* car = nullptr;
    Vector3 lastCar;
    // Frames before the car first moved (the menu) are no driving to count back through.
    size_t firstDriven = SIZE_MAX;
    for (int frame = 0; frame < 60 * 90 && play.bot->results().empty(); ++frame) {
        play.world.scene().Step(1.0f / 60.0f);
        play.bot->Tick();
        if (!placed && LevelManager::currentLevel) {
            placed = true;
            entries = EntryVolumes(*LevelManager::currentLevel);
            reached.assign(entries.size(), false);
        }
        car = play.world.scene().FindObjectOfType<VehicleController>();
        const Camera* camera = Camera::main();
        if (car == nullptr || camera == nullptr) {
            continue;
        }
        Frame seen;
        const Vector3 at = car->transform().position();
        seen.driven = frames.empty() || Vector3::Distance(at, lastCar) < 1e-4f ? 0.0 : Time::deltaTime;
        lastCar = at;
        if (seen.driven > 0.0 && firstDriven == SIZE_MAX) {
            firstDriven = frames.size();
        }
        if (std::any_of(entries.begin(), entries.end(), [](const auto& entry) { return !entry; })) {
            break;
        }
        for (const Ref<BorderCollider>& entry : entries) {
            const Vector3 point = camera->WorldToScreenPoint(entry->transform().position(), screen);
            seen.entries.push_back({point.x, point.y, point.z});
        }
        frames.push_back(seen);
        const auto index = std::find(entries.begin(), entries.end(), car->currentCollider.Get());
        if (index == entries.end() || reached[static_cast<size_t>(index - entries.begin())]) {
            continue;
        }
        const size_t which = static_cast<size_t>(index - entries.begin());
        reached[which] = true;
        double driven = 0.0;
        for (size_t back = frames.size(); back-- > firstDriven && driven < LeadSeconds;) {
            driven += frames[back].driven;
            const Sighting& s = frames[back].entries[which];
            const float margin = std::min({s.x, screen.x - s.x, s.y - buttonsTop, screen.y - s.y});
            EXPECT_TRUE(s.depth > 0.0f && margin >= 0.0f)
                << (*index)->gameObject().Path() << " at (" << s.x << ", " << s.y << ", depth " << s.depth << ") "
                << driven << " s of driving before the car reached it; the buttons end at " << buttonsTop;
        }
    }
    ASSERT_FALSE(play.bot->results().empty()) << "the level did not end";
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), static_cast<long>(entries.size()))
        << "the car did not reach every mechanism";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelFramingTest, ::testing::Range(0, CatalogueLevels),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace rw::test
