#include "tests/support/EngineGlobals.h"

#include "flow/LevelManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Vibration.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Screen.h"

namespace rw::test {

void ResetEngineGlobals() {
    Time::Reset();
    Screen::Reset();
    Random::Seed(Random::DefaultSeed);
    KeyValueStore::Install(KeyValueStore::OpenInMemory());
    Vibration::ResetCount();
    AudioOutput::ResetPlayCounts();
    LevelManager::currentLevel = nullptr;
    LevelManager::collectedCoin = 0;
}

}  // namespace rw::test
