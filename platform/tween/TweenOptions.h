#pragma once

#include <cstdint>

namespace rw {

// How a tween with more than one loop plays its later loops.
enum class LoopType : int32_t {
    Restart = 0,  // every loop runs from the start value to the end value again
    Yoyo = 1,     // every other loop plays back the other way, its ease mirrored in time
};

// How a rotation tween reads the Euler angles it is given.
enum class RotateMode : int32_t {
    Fast = 0,          // to those angles, the shortest way round; the end reads back exactly as given
    WorldAxisAdd = 1,  // by those angles about the parent's axes (the world's for Rotate); full turns allowed
    LocalAxisAdd = 2,  // by those angles about the object's own axes; full turns allowed
};

// How the directions of the successive jolts of a shake are drawn.
enum class ShakeRandomness : int32_t {
    Harmonic = 0,  // each jolt swings back against the last, turned off that line by up to `randomness` degrees
    Full = 1,      // each jolt takes a fresh random direction; `randomness` is not used
};

}  // namespace rw
