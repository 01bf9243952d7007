#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rw {

// Writes RGBA8 pixels (top row first) as a PNG file: screenshots.
class PngWriter {
public:
    PngWriter() = delete;

    // False with a one-line error naming the file when the pixels do not match the size or the file cannot be
    // written. The folder is made when missing.
    static bool Write(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int32_t width,
                      int32_t height, std::string& error);
};

}  // namespace rw
