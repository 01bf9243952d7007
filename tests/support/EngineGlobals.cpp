/*
 * Resets the engine's static state one subsystem at a time, so tests sharing a process do not
 * depend on their order.
 */
#include "tests/support/EngineGlobals.h"

#include "flow/LevelManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Reachability.h"
#include "platform/device/Vibration.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Screen.h"

namespace rw::test {

void ResetEngineGlobals() {
    Time::Reset();
    Screen::Reset();
    Random::Seed(Random::DefaultSeed);
    // Replaces the whole store, so a test's saved values must be written after this call, as
    // ServicesFixture::Launch does.
    KeyValueStore::Install(KeyValueStore::OpenInMemory());
    Vibration::ResetCount();
    Vibration::SetEnabled(true);
    AudioOutput::ResetPlayCounts();
    AudioOutput::SetMuted(false);
    Reachability::Reset();
    LevelManager::currentLevel = nullptr;
    LevelManager::collectedCoin = 0;
}

}  // namespace rw::test
