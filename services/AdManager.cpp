#include "services/AdManager.h"

#include "platform/core/EnumNames.h"

namespace rw {

namespace {
const EnumRegistration<AdManager::RewardType> g_rewardTypeNames{{AdManager::RewardType::None, "None"},
                                                                {AdManager::RewardType::Bonus3X, "Bonus3X"}};
}  // namespace

}  // namespace rw
