/*
 * Locates the regular and bold font files and returns them only as a pair. The one-argument search
 * supplies the usual folders and allows fontconfig; the other does the work, trying the folders
 * for both cuts and then asking fontconfig for whichever is still empty. An empty path means "not
 * found" throughout, and every path accepted was a regular file when checked.
 */
#include "platform/render/FontFinder.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

namespace rw {

namespace {

constexpr const char* Family = "DejaVu Sans";

// The error_code overload keeps a missing or unreadable path from throwing; it just counts as no
// file.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

#ifndef __EMSCRIPTEN__
// fontconfig answers every question with some font; only a real DejaVu Sans of the right weight counts.
std::filesystem::path AskFontconfig(FcConfig* config, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must come before FcFontMatch, which expects a pattern completed by the
    // configuration and the defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    // The match is a pattern of its own, so the request can go now, ahead of the early return.
    FcPatternDestroy(pattern);
    std::filesystem::path found;
    if (match == nullptr) {
        return found;
    }
    // These pointers will refer to memory owned by the match, so they are used only until it is
    // destroyed; the path assigned to `found` is a copy.
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int weight = 0;
    const bool described = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                           FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                           FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch;
    // A demibold face fits neither request: it is too heavy for regular and too light for bold.
    const bool rightWeight = bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_DEMIBOLD;
    if (described && std::string(reinterpret_cast<const char*>(family)) == Family && rightWeight) {
        found = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
    // Also turns down a file that fontconfig still lists but that is gone from disk.
    return IsFile(found) ? found : std::filesystem::path();
}
#endif

// The first folder holding the file wins, and subfolders are not searched. Each cut is looked up
// separately, so the two may come from different folders.
std::filesystem::path InFolders(const std::vector<std::filesystem::path>& folders, const char* file) {
    for (const std::filesystem::path& folder : folders) {
        if (IsFile(folder / file)) {
            return folder / file;
        }
    }
    return {};
}

}  // namespace

const std::vector<std::filesystem::path>& FontFinder::UsualFolders() {
    static const std::vector<std::filesystem::path> folders{"/usr/share/fonts/truetype/dejavu",
                                                            "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                                                            "/usr/share/fonts/truetype", "/usr/local/share/fonts"};
    return folders;
}

std::optional<FontFinder::Fonts> FontFinder::Find(std::string& error) {
    return Find(UsualFolders(), true, error);
}

std::optional<FontFinder::Fonts> FontFinder::Find(const std::vector<std::filesystem::path>& folders, bool askFontconfig,
                                                  std::string& error) {
    Fonts fonts;
#ifdef __EMSCRIPTEN__
    // The page packs the two files into the first usual folder; there is no fontconfig to ask.
    askFontconfig = false;
#endif
    fonts.regular = InFolders(folders, RegularFile);
    fonts.bold = InFolders(folders, BoldFile);
    // fontconfig reads every configuration file and font cache of the system before it answers, a few
    // milliseconds of the window's start, so it is asked only for a cut the usual folders do not have.
    if (askFontconfig && (fonts.regular.empty() || fonts.bold.empty())) {
#ifndef __EMSCRIPTEN__
        // If the configuration cannot be loaded, the missing paths stay empty and the search ends
        // in the error below. One configuration serves both questions and is released after them.
        if (FcConfig* config = FcInitLoadConfigAndFonts()) {
            if (fonts.regular.empty()) {
                fonts.regular = AskFontconfig(config, false);
            }
            if (fonts.bold.empty()) {
                fonts.bold = AskFontconfig(config, true);
            }
            FcConfigDestroy(config);
        }
#endif
    }
    // One cut alone is a failure; `error` is written only in that case and left untouched on
    // success.
    if (!fonts.regular.empty() && !fonts.bold.empty()) {
        return fonts;
    }
    std::string where = askFontconfig ? "through fontconfig and in " : "in ";
    // Folders /a and /b give "in /a, /b", with "through fontconfig and " put in front when it was
    // allowed.
    for (size_t i = 0; i < folders.size(); ++i) {
        where += (i > 0 ? ", " : "") + folders[i].string();
    }
    if (folders.empty()) {
        where += "no folder";
    }
    error = std::string("no UI font found: looked for ") + Family + " (" + RegularFile + ") and " + Family + " Bold (" +
            BoldFile + ") " + where + "; the package fonts-dejavu-core has them";
    return std::nullopt;
}

}  // namespace rw
