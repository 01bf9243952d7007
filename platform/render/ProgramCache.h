#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

// Linked GL programs kept as the driver's own binaries, one file per program in a folder of the game's data, so
// that a start after the first skips the GLSL compiler: on a CPU rasterizer that compiler's first use costs the
// window's start milliseconds and keeps megabytes. A binary is offered back only to the driver that made it and
// only for the sources it was made from; anything else (another driver, changed sources, a damaged file) is a
// miss, and the program is compiled as if there were no cache. Files only: the GL calls are the caller's.
class ProgramCache {
public:
    struct Binary {
        // The driver's name for the binary's format (glGetProgramBinary's).
        uint32_t format = 0;
        std::vector<uint8_t> bytes;
    };

    // No folder: nothing is found and nothing is kept.
    ProgramCache() = default;
    // `driver` names what builds the programs (vendor, renderer and version, say); the folder is made when the
    // first binary is stored.
    ProgramCache(std::filesystem::path folder, std::string driver);

    bool enabled() const { return !_folder.empty(); }

    // The binary kept for `program` if this driver made it from sources with this key.
    std::optional<Binary> Find(std::string_view program, uint64_t sourceKey) const;
    // Keeps `binary` for `program` in place of any older one; false when the file cannot be written (the game
    // goes on without it).
    bool Store(std::string_view program, uint64_t sourceKey, const Binary& binary) const;

    // A key for a program's sources, the same on every run and machine.
    static uint64_t SourceKey(std::initializer_list<std::string_view> sources);
    // The file a program's binary is kept in.
    std::filesystem::path FileFor(std::string_view program) const;

private:
    std::filesystem::path _folder;
    std::string _driver;
};

}  // namespace rw
