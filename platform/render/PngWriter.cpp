#include "platform/render/PngWriter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <system_error>

namespace rw {

namespace {

bool Opaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> WithoutAlpha(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> rgb(rgba.size() / 4 * 3);
    for (size_t in = 0, out = 0; in < rgba.size(); in += 4, out += 3) {
        std::copy_n(rgba.begin() + static_cast<ptrdiff_t>(in), 3, rgb.begin() + static_cast<ptrdiff_t>(out));
    }
    return rgb;
}

}  // namespace

bool PngWriter::Write(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int32_t width,
                      int32_t height, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        error = file.string() + ": " + std::to_string(rgba.size()) + " bytes are not a " + std::to_string(width) +
                " x " + std::to_string(height) + " RGBA image; nothing was written";
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // The lightest compression: a screenshot is written on the frame it shows, and at the default level encoding a
    // portrait frame took longer than starting the game. The pixels are the same; the file is a little larger.
    stbi_write_png_compression_level = 1;
    // An opaque picture (every screenshot) goes without its alpha and unfiltered: a rendered frame is flat
    // colour under a fine dither, which compresses best as it is, and trying every row filter on it took half of
    // the encoding.
    const bool opaque = Opaque(rgba);
    const std::vector<uint8_t> rgb = opaque ? WithoutAlpha(rgba) : std::vector<uint8_t>();
    stbi_write_force_png_filter = opaque ? 0 : -1;
    const int written = opaque ? stbi_write_png(file.string().c_str(), width, height, 3, rgb.data(), width * 3)
                               : stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4);
    stbi_write_force_png_filter = -1;
    if (written == 0) {
        error = file.string() + ": the PNG file could not be written";
        return false;
    }
    return true;
}

}  // namespace rw
