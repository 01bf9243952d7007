// contact_sheet OUT_DIR [FIRST LAST]
//
// One picture per level of the campaign at its most interesting moment, and all of them on one sheet
// (OUT_DIR/contact_sheet.png, nine to a row). Each level is played from a fresh store by the autoplayer, without
// drawing, until the car has driven onto the first mechanism it meets and a moment more; only then does the
// renderer join and draw the frame, so the whole campaign takes seconds of drawing, not minutes. Needs a display
// (xvfb-run gives one; scripts/contact_sheet runs it so).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameWorld.h"
#include "app/MechanismPolicy.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"
#include "vehicle/VehicleController.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// Game seconds a level is given to bring the car to its first mechanism.
constexpr int32_t ApproachFrames = 90 * 60;
// After the car has taken the mechanism: on it, or in front of it with the motion under way.
constexpr int32_t MomentFrames = 24;
constexpr int32_t DrawFrames = 12;
constexpr int32_t Columns = 9;
// Each picture is shrunk by this much on the sheet.
constexpr int32_t Shrink = 3;

struct Picture {
    std::vector<uint8_t> rgba;
    int32_t width = 0;
    int32_t height = 0;
};

void Step(rw::GameWorld& world, rw::Autoplayer& bot, rw::Window* window) {
    world.scene().Step(FrameSeconds);
    bot.Tick();
    if (window != nullptr) {
        window->Present();
    }
}

// Plays `level` to its moment and draws it; false (with why in `error`) when it could not.
bool Photograph(rw::Window& window, int32_t level, Picture& picture, std::string& error) {
    rw::KeyValueStore::Install(rw::KeyValueStore::OpenInMemory());
    rw::KeyValueStore::Current().SetInt("Level", level);
    rw::GameWorld world(rw::GameWorld::FindAssetsFolder());
    if (!world.LoadMainScene(error, rw::GameWorld::ScreenSize::Window)) {
        return false;
    }
    rw::Autoplayer bot(world.scene(), std::make_unique<rw::MechanismPolicy>());
    int32_t frame = 0;
    for (; frame < ApproachFrames; ++frame) {
        Step(world, bot, nullptr);
        const auto* car = world.scene().FindObjectOfType<rw::VehicleController>();
        if (car != nullptr && car->currentMechanism() != nullptr) {
            break;
        }
    }
    for (int32_t more = 0; more < MomentFrames; ++more) {
        Step(world, bot, nullptr);
    }
    rw::Renderer& renderer = world.scene().System<rw::Renderer>();
    if (!renderer.Attach(window, error)) {
        return false;
    }
    for (int32_t more = 0; more < DrawFrames; ++more) {
        Step(world, bot, &window);
    }
    world.scene().Step(FrameSeconds);
    if (!renderer.CaptureFrame(picture.rgba, picture.width, picture.height)) {
        error = "the frame could not be read back";
        return false;
    }
    return true;
}

// The picture shrunk by Shrink (the mean of each block) into the sheet at column, row.
void PlaceOnSheet(const Picture& picture, int32_t column, int32_t row, Picture& sheet) {
    const int32_t width = picture.width / Shrink;
    const int32_t height = picture.height / Shrink;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t channel = 0; channel < 4; ++channel) {
                int32_t sum = 0;
                for (int32_t dy = 0; dy < Shrink; ++dy) {
                    for (int32_t dx = 0; dx < Shrink; ++dx) {
                        const size_t at =
                            ((static_cast<size_t>(y * Shrink + dy) * picture.width) + x * Shrink + dx) * 4;
                        sum += picture.rgba[at + channel];
                    }
                }
                const size_t to =
                    ((static_cast<size_t>(row * height + y) * sheet.width) + column * width + x) * 4 + channel;
                sheet.rgba[to] = static_cast<uint8_t>(sum / (Shrink * Shrink));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: contact_sheet OUT_DIR [FIRST LAST]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const int32_t first = argc == 4 ? std::stoi(argv[2]) : 1;
    const int32_t last = argc == 4 ? std::stoi(argv[3]) : 54;
    std::filesystem::create_directories(out);
    rw::Window::Options options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    std::unique_ptr<rw::Window> window = rw::Window::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
        return 1;
    }
    window->SyncScreen();
    Picture sheet;
    int failed = 0;
    for (int32_t level = first; level <= last; ++level) {
        Picture picture;
        if (!Photograph(*window, level, picture, error)) {
            std::fprintf(stderr, "contact_sheet: level %d: %s\n", level, error.c_str());
            ++failed;
            continue;
        }
        char name[32];
        std::snprintf(name, sizeof name, "level_%02d.png", level);
        if (!rw::PngWriter::Write(out / name, picture.rgba, picture.width, picture.height, error)) {
            std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
            ++failed;
        }
        if (sheet.rgba.empty()) {
            const int32_t rows = (last - first) / Columns + 1;
            sheet.width = picture.width / Shrink * std::min(Columns, last - first + 1);
            sheet.height = picture.height / Shrink * rows;
            sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 40);
        }
        const int32_t index = level - first;
        PlaceOnSheet(picture, index % Columns, index / Columns, sheet);
        std::printf("level %d: %s\n", level, (out / name).string().c_str());
        std::fflush(stdout);
    }
    rw::KeyValueStore::Install(nullptr);
    if (!sheet.rgba.empty() &&
        !rw::PngWriter::Write(out / "contact_sheet.png", sheet.rgba, sheet.width, sheet.height, error)) {
        std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
        ++failed;
    }
    return failed == 0 ? 0 : 1;
}
