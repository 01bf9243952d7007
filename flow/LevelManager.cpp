/*
 * Places the level copy for the saved level number and raises the events that drive an attempt.
 * The static operations only raise events; the enabled manager listens to its own complete,
 * restart and pre-start events and swaps the level in response. A restart raises two of these in a
 * row, so _restarting and _placedByRestart work together to keep the second from loading again.
 * The save store decides which level is placed, while the placed level's own levelID decides
 * whether it was the last.
 */
#include "flow/LevelManager.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefab/Instantiate.h"
#include "platform/reflect/Reflect.h"
#include "progress/SaveLoadSystem.h"
#include "vehicle/VehicleController.h"

namespace rw {

RW_REFLECT(LevelManager) {
    Field("levelSO", &LevelManager::levelSO);
    Field("levelParent", &LevelManager::levelParent);
}

namespace {

// Accepts the text only if all of it is one number that fits: "54" gives 54, while "54a", " 54",
// an empty text and an overflowing number give nothing.
std::optional<int32_t> ReadLevelNumber(const std::string& levelID) {
    int32_t value = 0;
    const char* end = levelID.data() + levelID.size();
    auto [stop, failure] = std::from_chars(levelID.data(), end, value);
    if (failure != std::errc() || stop != end || levelID.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// The pre-start event comes first, so when the spinner is due its event has the last word over the
// menu.
void LevelManager::LevelPreStart() {
    OnLevelPreStart.Raise();
    if (KeyCondition()) {
        OnKeyCountReached.Raise();
    }
}

// Unlike LevelPreStart, a due spinner takes the place of the start: OnLevelStart is not raised and
// the caller has to start again later.
void LevelManager::LevelStart() {
    if (KeyCondition()) {
        OnKeyCountReached.Raise();
        return;
    }
    OnLevelStart.Raise();
}

void LevelManager::LevelComplete() {
    const std::string levelID = currentLevel ? currentLevel->levelID : std::string();
    Log::Info("--> Bulunulan Level : " + levelID);
    const std::optional<int32_t> number = ReadLevelNumber(levelID);
    if (!number) {
        Log::Error("Level ID \"" + levelID + "\" is not a number; the level is not treated as the last one.");
    }
    // Level "53" raises OnLevelComplete, which loads a level; "54" raises OnAllLevelsComplete
    // instead, to which this manager does not subscribe, so the finished copy stays.
    if (number && *number >= LastLevelID) {
        OnAllLevelsComplete.Raise();
        return;
    }
    OnLevelComplete.Raise();
}

void LevelManager::AllLevelsComplete() { OnAllLevelsComplete.Raise(); }

void LevelManager::LevelFail() { OnLevelFail.Raise(); }

void LevelManager::LevelRestart() {
    // The earlier value is put back at the end, so a restart raised from inside another does not
    // clear the outer one's flag.
    const bool outer = _restarting;
    _restarting = true;
    OnLevelRestart.Raise();
    LevelPreStart();
    _restarting = outer;
}

// Without a save store there are no keys to count, so the spinner is never due.
bool LevelManager::KeyCondition() {
    SaveLoadSystem* store = SaveLoadSystem::Instance.Get();
    if (store == nullptr) {
        return false;
    }
    // The keys are asked first; the locked list only when they are enough.
    return store->GetCollectedKeys() >= KeysForSpinner && !store->GetLockedVehicles().empty();
}

void LevelManager::OnEnable() {
    // The first level is placed directly, with no event; later ones come through the subscriptions
    // below.
    PlaceLevel();
    OnLevelComplete.Subscribe<&LevelManager::LoadLevel>(this);
    OnLevelRestart.Subscribe<&LevelManager::LoadLevelForRestart>(this);
    OnLevelPreStart.Subscribe<&LevelManager::LoadLevelForPreStart>(this);
    VehicleController::OnCoinCollected.Subscribe<&LevelManager::OnCoinCollected>(this);
}

void LevelManager::OnDisable() {
    OnLevelComplete.Unsubscribe<&LevelManager::LoadLevel>(this);
    OnLevelRestart.Unsubscribe<&LevelManager::LoadLevelForRestart>(this);
    OnLevelPreStart.Unsubscribe<&LevelManager::LoadLevelForPreStart>(this);
    VehicleController::OnCoinCollected.Unsubscribe<&LevelManager::OnCoinCollected>(this);
}

void LevelManager::LoadLevel() {
    if (Level* old = currentLevel.Get()) {
        Destroy(&old->gameObject());
    }
    PlaceLevel();
    ResetAttempt();
}

void LevelManager::LoadLevelForRestart() {
    // Kept only for comparing addresses; LoadLevel destroys the object behind it.
    const Level* before = currentLevel.Get();
    LoadLevel();
    const bool placed = currentLevel.Get() != before;
    // If nothing new was placed the mark stays empty, and the pre-start that follows tries a full
    // load.
    _placedByRestart = _restarting && placed ? currentLevel : Ref<Level>();
}

void LevelManager::LoadLevelForPreStart() {
    const bool fresh = _restarting && _placedByRestart && _placedByRestart.Get() == currentLevel.Get();
    // Cleared after the test so that the mark counts once: another pre-start during the same
    // restart loads a new copy.
    _placedByRestart = Ref<Level>();
    // The restart's copy is still the level and the listeners between its two events leave the level alone: a
    // second copy would replace it unseen.
    if (fresh) {
        // Run again because listeners since the restart event may have changed the coins or the
        // time scale.
        ResetAttempt();
        return;
    }
    LoadLevel();
}

void LevelManager::ResetAttempt() {
    collectedCoin = 0;
    // Loading also ends a pause.
    Time::timeScale = 1.0f;
}

// Picks the template for the saved level, or level 1 without a save store. If that one is
// unavailable, it falls back to the highest level that loads: with saved level 60 and entries 0 to
// 54, that is 54 if its file loads.
const Level* LevelManager::TemplateForSavedLevel() {
    if (!levelSO || levelSO->LevelCount() == 0) {
        Log::Error("LevelManager: no level catalogue is set, or it is empty; no level can be placed.");
        return nullptr;
    }
    const int32_t saved = SaveLoadSystem::Instance ? SaveLoadSystem::Instance->GetLevel() : 1;
    if (const Level* level = levelSO->GetLevel(saved)) {
        return level;
    }
    int last = 0;
    const Level* fallback = levelSO->LastLoadedLevel(last);
    // Said once per level, not at every attempt of it.
    if (saved != _reportedMissingLevel) {
        _reportedMissingLevel = saved;
        const std::string instead = fallback == nullptr ? std::string("no level of the catalogue could be loaded")
                                                        : "level " + std::to_string(last) + ", the last that loads, " +
                                                              "is loaded instead";
        // Separates a listed level that gave no template, an error, from a number beyond the
        // catalogue, a warning.
        if (levelSO->Lists(saved)) {
            Log::Error("LevelManager: level " + std::to_string(saved) +
                       " of the catalogue could not be loaded (its file's error is above); " + instead + ".");
        } else {
            Log::Warning("LevelManager: the catalogue has no level " + std::to_string(saved) + "; " + instead + ".");
        }
    }
    return fallback;
}

// With no template to place, currentLevel is left as it is.
void LevelManager::PlaceLevel() {
    const Level* level = TemplateForSavedLevel();
    if (level == nullptr) {
        return;
    }
    SceneObject* parent = levelParent ? &levelParent->gameObject() : nullptr;
    currentLevel = Instantiate(*level, parent);
}

}  // namespace rw
