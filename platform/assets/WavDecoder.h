#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rw {

class AudioClip;

// Reads RIFF WAVE data: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or in the extensible format.
class WavDecoder {
public:
    // Fills the clip's frequency, channels and samples; false with `why` for anything else.
    static bool Decode(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string* why);
};

}  // namespace rw
