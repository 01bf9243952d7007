// Bytes as a sound file may hold them: decoded within the limits, or refused with a reason.

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/assets/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    rw::AudioClip clip;
    std::string why;
    if (!rw::WavDecoder::Decode(bytes, clip, &why)) {
        if (why.empty()) {
            std::abort();
        }
        return 0;
    }
    if (clip.channels < 1 || clip.channels > rw::WavDecoder::MaxChannels ||
        clip.samples.size() > rw::WavDecoder::MaxSamples || clip.samples.size() % clip.channels != 0) {
        std::abort();
    }
    return 0;
}
