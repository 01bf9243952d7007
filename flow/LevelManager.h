#pragma once

#include <cstdint>

#include "flow/Level.h"
#include "flow/Levels.h"
#include "platform/assets/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace rw {

// Owns the level on the scene and raises the level events. Its operations are class-wide: panels, the car and the
// save store call them without a reference to it. Every attempt runs on a fresh copy of the level template.
class LevelManager : public Component {
public:
    static inline Event<> OnLevelPreStart{"LevelManager.OnLevelPreStart"};
    static inline Event<> OnLevelStart{"LevelManager.OnLevelStart"};
    static inline Event<> OnLevelComplete{"LevelManager.OnLevelComplete"};
    static inline Event<> OnAllLevelsComplete{"LevelManager.OnAllLevelsComplete"};
    static inline Event<> OnLevelFail{"LevelManager.OnLevelFail"};
    static inline Event<> OnLevelRestart{"LevelManager.OnLevelRestart"};
    static inline Event<> OnKeyCountReached{"LevelManager.OnKeyCountReached"};

    // The level copy on the scene; empty before the manager is first enabled.
    static inline Ref<Level> currentLevel;
    static inline int32_t baseCoinPerLevel = 50;
    // Coins picked up in the running level; 0 after every load.
    static inline int32_t collectedCoin = 0;

    // The level number from which a finished level counts as the last.
    static constexpr int32_t LastLevelID = 54;
    static constexpr int32_t KeysForSpinner = 3;

    AssetRef<Levels> levelSO;
    Ref<Transform> levelParent;

    static void LevelPreStart();
    static void LevelStart();
    static void LevelComplete();
    static void AllLevelsComplete();
    static void LevelFail();
    static void LevelRestart();
    static int32_t GetCoinOnComplete() { return baseCoinPerLevel + collectedCoin; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadLevel();
    // A restart places its fresh copy once: its own event places it, and the pre-start that follows keeps it.
    void LoadLevelForRestart();
    void LoadLevelForPreStart();
    // Ends a load: the coins picked up start again and a pause is over.
    static void ResetAttempt();
    void OnCoinCollected() { ++collectedCoin; }
    void PlaceLevel();
    const Level* TemplateForSavedLevel();
    // At least three keys saved and a vehicle still locked: the spinner is due.
    static bool KeyCondition();

    // The saved level last found missing, so the warning is not repeated at every attempt.
    int32_t _reportedMissingLevel = -1;
    // The copy placed by the restart under way, while no one has replaced it.
    Ref<Level> _placedByRestart;
    // True between a restart's two events.
    static inline bool _restarting = false;
};

}  // namespace rw
