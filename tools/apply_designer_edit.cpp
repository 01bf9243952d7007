// apply_designer_edit [--assets DIR] FILE...
//
// Runs the designer-edit step over each prefab file (a road piece, a level) and writes it back in its canonical
// layout, as the editor would save it after a designer touched every field. DIR is the assets folder the files'
// references are relative to; without it, the nearest folder named "assets" above each file. Exits 0 when every
// file was fine, 1 when any could not be read or written (those are left as they were), 2 on a bad command line.

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/prefab/DesignerEdit.h"

namespace {

constexpr const char* Usage = "usage: apply_designer_edit [--assets DIR] FILE...\n";

std::optional<std::filesystem::path> AssetsFolderAbove(const std::filesystem::path& file) {
    for (std::filesystem::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (folder.filename() == "assets") {
            return folder;
        }
        if (folder == folder.root_path()) {
            break;
        }
    }
    return std::nullopt;
}

// The file's path inside `assets`, as references write it; nullopt when it lies outside.
std::optional<std::string> InsideAssets(const std::filesystem::path& file, const std::filesystem::path& assets) {
    const std::filesystem::path relative = file.lexically_relative(assets);
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return relative.generic_string();
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> assetsOption;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--assets" && i + 1 < argc) {
            assetsOption = std::filesystem::weakly_canonical(argv[++i]);
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (!argument.empty() && argument[0] == '-') {
            std::fprintf(stderr, "apply_designer_edit: unknown option %s\n%s", argument.c_str(), Usage);
            return 2;
        } else {
            files.push_back(std::filesystem::weakly_canonical(argument));
        }
    }
    if (files.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }

    // One database per file: a piece rewritten earlier in the run must not be seen as it was by a later level.
    int failed = 0;
    int written = 0;
    for (const std::filesystem::path& file : files) {
        const std::optional<std::filesystem::path> assets = assetsOption ? assetsOption : AssetsFolderAbove(file);
        const std::optional<std::string> path = assets ? InsideAssets(file, *assets) : std::nullopt;
        if (!path) {
            std::fprintf(stderr, "apply_designer_edit: %s is not inside an assets folder; pass --assets DIR\n",
                         file.string().c_str());
            ++failed;
            continue;
        }
        rw::AssetDatabase database(*assets);
        std::string error;
        switch (rw::DesignerEdit::ApplyToFile(database, *path, &error)) {
            case rw::DesignerEdit::Result::Unchanged:
                break;
            case rw::DesignerEdit::Result::Written:
                ++written;
                break;
            case rw::DesignerEdit::Result::Failed:
                std::fprintf(stderr, "apply_designer_edit: %s\n", error.c_str());
                ++failed;
                break;
        }
    }
    std::printf("apply_designer_edit: %zu file(s), %d rewritten, %d failed\n", files.size(), written, failed);
    return failed == 0 ? 0 : 1;
}
