#pragma once

namespace rw::test {

// Puts every process-wide value a test can leave behind back as a fresh run has it: the clock at frame 0, the
// portrait 1080 x 1920 screen, the default random seed, a fresh in-memory settings store, no vibrations or sound
// plays counted, sound and vibration switched on, the network reachable, no current level and no coins picked up.
// Fixtures call it in SetUp (and in TearDown when they change one of these on purpose), so no test sees what the
// one before it left.
void ResetEngineGlobals();

}  // namespace rw::test
