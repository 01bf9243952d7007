/*
 * Runs the game's main scene in-process with a fixed time step and measures frames and level loads
 * with a steady clock. Open resets the global clock, random seed and settings store before it
 * loads the scene, so runs start from the same state. Play and TimeLoads then step that scene
 * themselves and time only the part they measure. Because the state is global, opening a second
 * game also changes it for the first.
 */
#include "bench/game/BenchGame.h"

#include <chrono>

#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/MechanismPolicy.h"
#include "flow/GameManager.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/Levels.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SaveLoadSystem.h"

namespace rw::bench {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

BenchGame::BenchGame(const std::filesystem::path& assets) : _world(assets) {}

std::unique_ptr<BenchGame> BenchGame::Open(const std::filesystem::path& assets, int32_t level, std::string& error) {
    Time::Reset();
    Random::Seed(Random::DefaultSeed);
    KeyValueStore::Install(KeyValueStore::OpenInMemory());
    // The level has to be in the store before the scene loads, since the store is where the saved
    // level is kept.
    KeyValueStore::Current().SetInt(SaveLoadSystem::LevelKey, level);
    std::unique_ptr<BenchGame> game(new BenchGame(assets));
    // As a headless autoplayer run has it: shown ads close by themselves.
    game->scene().System<LocalAdNetwork>().Configure(GameBoot::AdSettings(LaunchOptions{}, nullptr, false));
    if (!game->_world.LoadMainScene(error)) {
        return nullptr;
    }
    return game;
}

std::map<int32_t, size_t> BenchGame::PiecesByLevel() {
    std::map<int32_t, size_t> pieces;
    const LevelManager* manager = scene().FindObjectOfType<LevelManager>(true);
    if (manager == nullptr || !manager->levelSO) {
        return pieces;
    }
    const Levels& catalogue = *manager->levelSO;
    // The count includes level 0, so a catalogue of 4 gives levels 1 to 3. A number without a
    // level is left out of the map, and a missing manager or catalogue gives an empty one.
    for (size_t number = 1; number < catalogue.LevelCount(); ++number) {
        if (const Level* level = catalogue.GetLevel(static_cast<int>(number))) {
            pieces[static_cast<int32_t>(number)] = level->gameObject().ChildCount();
        }
    }
    return pieces;
}

// Frames outside play, such as those in the menu, are stepped but not recorded, so only levels
// that were actually played appear in the result.
std::map<int32_t, std::vector<double>> BenchGame::Play(size_t results, int64_t maxFrames) {
    Autoplayer autoplayer(scene(), std::make_unique<MechanismPolicy>());
    std::map<int32_t, std::vector<double>> frames;
    int64_t timed = 0;
    // A stuck level ends the run instead of spinning for ever.
    const int64_t limit = maxFrames * 4 + 100000;
    for (int64_t frame = 0; frame < limit && autoplayer.results().size() < results && timed < maxFrames; ++frame) {
        const GameManager* gameManager = scene().FindObjectOfType<GameManager>();
        // State and level are read before the step, because the step itself may end the level. Its
        // time then belongs to the level that was being played when it began.
        const bool playing = gameManager != nullptr && gameManager->GameState() == GameManager::GameStates::Game;
        const int32_t level = autoplayer.CurrentLevel();
        const Clock::time_point start = Clock::now();
        scene().Step(Time::HeadlessDeltaTime);
        const double seconds = SecondsSince(start);
        if (playing) {
            frames[level].push_back(seconds);
            ++timed;
        }
        // Runs after the time is taken, so the autoplayer's own work stays out of the figure.
        autoplayer.Tick();
    }
    return frames;
}

std::vector<double> BenchGame::TimeLoads(int32_t repeats) {
    std::vector<double> loads;
    for (int32_t repeat = 0; repeat < repeats; ++repeat) {
        const Clock::time_point start = Clock::now();
        // A restart's own load: the level manager is the one listener of this event.
        LevelManager::OnLevelRestart.Raise();
        loads.push_back(SecondsSince(start));
        // Left out of the timing. The frame lets the replaced level go, so that old copies do not
        // pile up and weigh on the next load.
        scene().Step(Time::HeadlessDeltaTime);
    }
    return loads;
}

}  // namespace rw::bench
