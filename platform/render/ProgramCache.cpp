/*
 * Store writes a header (magic, layout, source key, format, driver) followed by the binary, and
 * Find reads the fields back in that same order, giving up at the first mismatch. The two must
 * change together, along with Layout. SourceKey supplies the key that ties a file to its shader
 * text. Failures come back as an empty result or false and are not thrown by the stream and file
 * calls that take an error code.
 */
#include "platform/render/ProgramCache.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace rw {

namespace {

constexpr char Magic[8] = {'R', 'W', 'G', 'L', 'P', 'R', 'O', 'G'};
// Raised whenever the layout of the file changes, so an old file reads as a miss.
constexpr uint32_t Layout = 1;
// No program of the game comes near this; a larger length is a damaged file.
constexpr uint64_t LargestBinary = 64u << 20;

// Copies the value's bytes as they lie in memory, so T must be trivially copyable and the field
// widths are part of the file's layout.
template <typename T>
void Put(std::ostream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <typename T>
bool Get(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

// Takes the running hash and returns it, so several pieces can be chained; the multiplication is
// meant to wrap at 64 bits.
uint64_t Fnv1a(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder, std::string driver)
    : _folder(std::move(folder)), _driver(std::move(driver)) {}

uint64_t ProgramCache::SourceKey(std::initializer_list<std::string_view> sources) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::string_view source : sources) {
        // The length first, so that moving text from one stage to the next changes the key.
        const uint64_t length = source.size();
        // Without it, "ab" + "c" and "a" + "bc" would feed in the same bytes and share a key.
        hash = Fnv1a(hash, &length, sizeof(length));
        hash = Fnv1a(hash, source.data(), source.size());
    }
    return hash;
}

std::filesystem::path ProgramCache::FileFor(std::string_view program) const {
    std::string name;
    for (const char c : program) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    return _folder / (name + ".bin");
}

std::optional<ProgramCache::Binary> ProgramCache::Find(std::string_view program, uint64_t sourceKey) const {
    if (!enabled()) {
        return std::nullopt;
    }
    std::ifstream in(FileFor(program), std::ios::binary);
    char magic[sizeof(Magic)] = {};
    uint32_t layout = 0;
    uint64_t key = 0;
    Binary binary;
    uint32_t driverLength = 0;
    // A file that does not exist fails at the first read, so it needs no check of its own. The
    // driver's length is compared before a string of that length is allocated.
    if (!in.read(magic, sizeof(magic)) || std::memcmp(magic, Magic, sizeof(Magic)) != 0 || !Get(in, layout) ||
        layout != Layout || !Get(in, key) || key != sourceKey || !Get(in, binary.format) || !Get(in, driverLength) ||
        driverLength != _driver.size()) {
        return std::nullopt;
    }
    std::string driver(driverLength, '\0');
    uint64_t length = 0;
    // The length is bounded before the resize below, so a damaged value cannot ask for a huge
    // allocation.
    if (!in.read(driver.data(), driverLength) || driver != _driver || !Get(in, length) || length == 0 ||
        length > LargestBinary) {
        return std::nullopt;
    }
    binary.bytes.resize(length);
    // The file must end exactly where the binary does: both a short read and a leftover byte make
    // it a miss.
    if (!in.read(reinterpret_cast<char*>(binary.bytes.data()), static_cast<std::streamsize>(length)) ||
        in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return binary;
}

bool ProgramCache::Store(std::string_view program, uint64_t sourceKey, const Binary& binary) const {
    if (!enabled() || binary.bytes.empty()) {
        return false;
    }
    std::error_code error;
    // The result is not looked at here: if the folder is missing, the stream fails to open and the
    // flush below reports it.
    std::filesystem::create_directories(_folder, error);
    const std::filesystem::path file = FileFor(program);
    // Written beside and renamed over, so a start that is killed half way never leaves half a file to the next.
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(Magic, sizeof(Magic));
        Put(out, Layout);
        Put(out, sourceKey);
        Put(out, binary.format);
        Put(out, static_cast<uint32_t>(_driver.size()));
        out.write(_driver.data(), static_cast<std::streamsize>(_driver.size()));
        Put(out, static_cast<uint64_t>(binary.bytes.size()));
        out.write(reinterpret_cast<const char*>(binary.bytes.data()),
                  static_cast<std::streamsize>(binary.bytes.size()));
        // Write errors stick to the stream, so this one test covers every write above as well as
        // the buffered bytes. The enclosing block closes the file before the rename.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace rw
