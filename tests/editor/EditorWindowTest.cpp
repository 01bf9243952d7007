#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/Picture.h"
#include "tests/support/ProgramRun.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

constexpr int Width = 1600;
constexpr int Height = 1000;

struct Shot {
    const char* name;
    const char* arguments;
};

void PrintTo(const Shot& value, std::ostream* out) {
    *out << value.name;
}

// The editor photographed in a window on a virtual display: a level open with its hierarchy, palettes and view,
// and a mechanism selected with its inspector. The pictures stay in the build folder's screenshots/.
class EditorWindowTest : public ::testing::TestWithParam<Shot> {};

double Share(const Picture& picture, int left, int top, int right, int bottom, bool (*matches)(Rgb)) {
    int hits = 0;
    int total = 0;
    for (int y = top; y < bottom; y += 4) {
        for (int x = left; x < right; x += 4) {
            hits += matches(picture.At(x, y)) ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(hits) / total : 0.0;
}

bool IsPanel(Rgb c) {
    return c.Luma() < 60;
}
bool IsLit(Rgb c) {
    return c.Luma() > 90;
}
bool IsMechanismRed(Rgb c) {
    return c.r > c.g + 50 && c.r > c.b + 50;
}

TEST_P(EditorWindowTest, ShowsTheLevelAndItsPanels) {
    ASSERT_EQ(RunProgram("command -v xvfb-run").exitCode, 0) << "xvfb-run is needed (scripts/deps installs it)";
    const fs::path editor = fs::path(ROADWRIGHT_BINARY_DIR) / "roadwright-editor";
    ASSERT_TRUE(fs::exists(editor)) << "roadwright-editor was not built: Dear ImGui (libimgui-dev) is missing; "
                                       "scripts/deps installs it";
    const fs::path folder = fs::path(ROADWRIGHT_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    const fs::path shot = folder / (std::string("editor-") + GetParam().name + ".png");
    fs::remove(shot);
    const ProgramRun run =
        RunProgram("LSAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1600x1000x24' " + editor.string() + " " +
                   GetParam().arguments + " --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << shot;
    ASSERT_EQ(picture.width(), Width);
    ASSERT_EQ(picture.height(), Height);
    // The hierarchy on the left and the inspector on the right are dark panels; the view between them is lit.
    EXPECT_GT(Share(picture, 20, 60, 280, 500, IsPanel), 0.6);
    EXPECT_GT(Share(picture, Width - 420, 60, Width - 20, 900, IsPanel), 0.5);
    EXPECT_GT(Share(picture, 320, 40, Width - 460, 900, IsLit), 0.5);
    // The level's red bridge is in the view.
    EXPECT_GT(Share(picture, 320, 40, Width - 460, 900, IsMechanismRed), 0.0005);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EditorWindowTest,
                         ::testing::Values(Shot{"level", "levels/Level_01.json"},
                                           Shot{"mechanism", "levels/Level_01.json --select Bridge_01"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test
