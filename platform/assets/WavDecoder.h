#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rw {

class AudioClip;

// Reads RIFF WAVE data: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or in the extensible format.
// What a file declares is bounded: at most MaxChannels channels, a rate from MinFrequency to MaxFrequency, and
// MaxSamples samples in all (ten minutes of stereo at 48 kHz).
class WavDecoder {
public:
    static constexpr uint16_t MaxChannels = 8;
    static constexpr uint32_t MinFrequency = 1000;
    static constexpr uint32_t MaxFrequency = 384000;
    static constexpr size_t MaxSamples = 48000 * 2 * 600;

    // Fills the clip's frequency, channels and samples; false with `why` (naming the limit when one was passed) for
    // anything else.
    static bool Decode(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string* why);
};

}  // namespace rw
