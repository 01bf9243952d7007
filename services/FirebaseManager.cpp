/*
 * Turns level start, completion and failure into analytics events. Each handler gives only a
 * prefix; Send adds the level number, read at that moment, and logs the result.
 */
#include "services/FirebaseManager.h"

#include "flow/LevelManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/SingleInstance.h"
#include "platform/reflect/Reflect.h"
#include "progress/SaveLoadSystem.h"

namespace rw {

RW_REFLECT(FirebaseManager) {}

void FirebaseManager::Awake() {
    ClaimSingleInstance(*this, Instance);
}

// Each subscription has its counterpart in OnDisable, so a disabled manager reports nothing.
void FirebaseManager::OnEnable() {
    LevelManager::OnLevelComplete.Subscribe<&FirebaseManager::EventLevelComplete>(this);
    LevelManager::OnLevelFail.Subscribe<&FirebaseManager::EventLevelFail>(this);
    LevelManager::OnLevelStart.Subscribe<&FirebaseManager::EventLevelStart>(this);
}

void FirebaseManager::OnDisable() {
    LevelManager::OnLevelComplete.Unsubscribe<&FirebaseManager::EventLevelComplete>(this);
    LevelManager::OnLevelFail.Unsubscribe<&FirebaseManager::EventLevelFail>(this);
    LevelManager::OnLevelStart.Unsubscribe<&FirebaseManager::EventLevelStart>(this);
}

void FirebaseManager::EventLevelStart() {
    Send("LevelStart_");
}

void FirebaseManager::EventLevelComplete() {
    Send("LevelComplete_");
}

void FirebaseManager::EventLevelFail() {
    Send("LevelFail_");
}

std::string FirebaseManager::GetLevelString() const {
    // Without a live save system the level counts as 1, so an event still gets a well-formed name.
    const int32_t level = SaveLoadSystem::Instance ? SaveLoadSystem::Instance->GetLevel() : 1;
    const std::string number = std::to_string(level);
    // Level 7 gives "007" and level 42 gives "042". From 100 on the number stands as it is, so
    // 1000 has four digits.
    if (level <= 9) {
        return "00" + number;
    }
    if (level <= 99) {
        return "0" + number;
    }
    return number;
}

void FirebaseManager::Send(const char* prefix) const {
    Analytics::LogEvent(prefix + GetLevelString());
}

}  // namespace rw
