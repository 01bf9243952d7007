/*
 * Turns the bytes of a WAVE file into float samples in an AudioClip. Decode walks the chunks once,
 * noting the format fields and where the sample data lies, and judges them only after the walk, so
 * the two chunks may come in either order. Sample then converts one value at a time by the
 * accepted format. The clip is first written after the last check, so a refused file leaves it as
 * it was.
 */
#include "platform/assets/WavDecoder.h"

#include <cstring>
#include <string>

#include "platform/assets/AudioClip.h"

namespace rw {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

// WAVE numbers are little-endian; building them byte by byte works on any host and at any
// alignment.
uint16_t U16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}
uint32_t U32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
           (static_cast<uint32_t>(at[3]) << 24);
}

struct Format {
    uint16_t code = 0;
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t bits = 0;
};

// Returns false so that a caller can set the reason and leave in one statement; `why` may be null.
bool Fail(std::string* why, const std::string& reason) {
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

// Expects a format that Decode has accepted. Integers are divided by half their range, so the
// lowest value gives exactly -1 and the highest falls just short of 1.
float Sample(const uint8_t* at, const Format& format) {
    switch (format.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
            return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(U16(at))) / 32768.0f;
        case 24: {
            int32_t value = at[0] | (at[1] << 8) | (at[2] << 16);
            // Bit 23 is the sign of a 24-bit sample and has to be carried into the upper byte:
            // 0xFFFFFF is 16777215, less 16777216 is -1.
            if ((value & 0x800000) != 0) {
                value -= 0x1000000;
            }
            return static_cast<float>(value) / 8388608.0f;
        }
        default:
            break;
    }
    // Both 32-bit kinds arrive here, and only the code tells them apart. Floats are passed on as
    // stored, even beyond -1..1.
    if (format.code == FormatFloat) {
        const uint32_t raw = U32(at);
        float value = 0.0f;
        std::memcpy(&value, &raw, sizeof(value));
        return value;
    }
    return static_cast<float>(static_cast<int32_t>(U32(at))) / 2147483648.0f;
}

}  // namespace

bool WavDecoder::Decode(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string* why) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Fail(why, "no RIFF WAVE header");
    }
    Format format;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = U32(chunk + 4);
        const size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the chunk's body, so a shorter one would be
            // read past its end.
            if (size < 16 || size > available) {
                return Fail(why, "the format chunk is cut short");
            }
            format.code = U16(chunk + 8);
            format.channels = U16(chunk + 10);
            format.frequency = U32(chunk + 12);
            format.bits = U16(chunk + 22);
            if (format.code == FormatExtensible && size >= 40) {
                // The real format is the first two bytes of the sub-format GUID.
                format.code = U16(chunk + 8 + 24);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // Some writers leave the size of a streamed file unset; take what is there.
            dataSize = size <= available ? size : available;
        }
        // Chunks are padded to an even size.
        at += 8 + size + (size & 1);
    }
    // A file without a format chunk also ends here, as the fields keep their zeros.
    if (format.channels == 0 || format.frequency == 0) {
        return Fail(why, "no usable format chunk");
    }
    const bool integer =
        format.code == FormatPcm && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.code == FormatFloat && format.bits == 32;
    if (!integer && !floating) {
        return Fail(why, "only PCM of 8, 16, 24 or 32 bits and 32-bit float are read");
    }
    if (data == nullptr) {
        return Fail(why, "no data chunk");
    }
    if (format.channels > MaxChannels) {
        return Fail(why, std::to_string(format.channels) + " channels, more than the " + std::to_string(MaxChannels) +
                             " a sound may have");
    }
    if (format.frequency < MinFrequency || format.frequency > MaxFrequency) {
        return Fail(why, "a rate of " + std::to_string(format.frequency) + " Hz, outside the " +
                             std::to_string(MinFrequency) + " to " + std::to_string(MaxFrequency) +
                             " Hz a sound may have");
    }
    const size_t sampleBytes = format.bits / 8;
    const size_t frameBytes = sampleBytes * format.channels;
    // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, make 2 frames and the last
    // 2 bytes are dropped.
    const size_t frames = dataSize / frameBytes;
    // Counted over all channels, and checked before the resize so that a file cannot ask for more
    // room than the limit.
    if (frames * format.channels > MaxSamples) {
        return Fail(why, std::to_string(frames * format.channels) + " samples, more than the " +
                             std::to_string(MaxSamples) + " a sound may have");
    }
    clip.frequency = static_cast<int32_t>(format.frequency);
    clip.channels = format.channels;
    clip.samples.resize(frames * format.channels);
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] = Sample(data + i * sampleBytes, format);
    }
    return true;
}

}  // namespace rw
