#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rw {

// Finds the UI's font files at run time: DejaVu Sans and DejaVu Sans Bold, looked for in the folders distributions
// put them in first, then asked of fontconfig.
class FontFinder {
public:
    FontFinder() = delete;

    struct Fonts {
        std::filesystem::path regular;
        std::filesystem::path bold;
    };

    static constexpr const char* RegularFile = "DejaVuSans.ttf";
    static constexpr const char* BoldFile = "DejaVuSans-Bold.ttf";

    // The folders tried before fontconfig is asked.
    static const std::vector<std::filesystem::path>& UsualFolders();

    // Empty with a one-line `error` naming what was looked for, and where, when either file is missing.
    static std::optional<Fonts> Find(std::string& error);
    // The same with other folders, and fontconfig only when asked.
    static std::optional<Fonts> Find(const std::vector<std::filesystem::path>& folders, bool askFontconfig,
                                     std::string& error);
};

}  // namespace rw
