#include "platform/render/PngWriter.h"

#include <stb_image_write.h>

#include <system_error>

namespace rw {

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
    if (stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = file.string() + ": the PNG file could not be written";
        return false;
    }
    return true;
}

}  // namespace rw
