#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "camera/VehicleTracking.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/KeyInput.h"
#include "tests/platform/math/MathPrinters.h"
#include "tests/support/LogCapture.h"

namespace rw::test {
namespace {

using Key = KeyInput::Key;

// A target at the origin heading +Z (its right is +X), and the tracking camera away from it. Frames are 1/60 s;
// keys pressed between frames belong to the next one.
class VehicleTrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        target = scene.CreateObject("Car");
        tracking = scene.CreateObject("SideCamera")->AddComponent<VehicleTracking>();
        tracking->transform().SetPosition(Vector3(0.0f, 3.0f, -20.0f));
        tracking->target = &target->transform();
    }
    void Frame(std::vector<Key> keys = {}) {
        for (const Key key : keys) {
            scene.System<KeyInput>().Press(key);
        }
        scene.Step(1.0f / 60.0f);
    }
    Vector3 Position() const { return tracking->transform().position(); }

    LogCapture log;
    Scene scene;
    SceneObject* target = nullptr;
    VehicleTracking* tracking = nullptr;
};

struct KeysCase {
    const char* name;
    // One frame per entry, with the keys pressed for it.
    std::vector<std::vector<Key>> frames;
    int32_t side;
    bool frontView;
    // Where the camera stands after the last frame, with smoothSpeed 1.
    Vector3 position;
};

void PrintTo(const KeysCase& value, std::ostream* out) {
    *out << value.name;
}

class VehicleTrackingKeysTest : public VehicleTrackingTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(VehicleTrackingKeysTest, TabFlipsTheSideAndFTogglesTheViewFromBehind) {
    tracking->smoothSpeed = 1.0f;
    for (const std::vector<Key>& keys : GetParam().frames) {
        Frame(keys);
    }
    EXPECT_EQ(tracking->currentSide, GetParam().side);
    EXPECT_EQ(tracking->isFrontView, GetParam().frontView);
    EXPECT_TRUE(Vector3::Approximately(Position(), GetParam().position, 1e-4f)) << ::testing::PrintToString(Position());
}

INSTANTIATE_TEST_SUITE_P(
    Table, VehicleTrackingKeysTest,
    ::testing::Values(KeysCase{"noKey", {{}}, 1, false, {5.0f, 0.0f, 0.0f}},
                      KeysCase{"tabOnce", {{Key::Tab}}, -1, false, {-5.0f, 0.0f, 0.0f}},
                      KeysCase{"tabTwice", {{Key::Tab}, {Key::Tab}}, 1, false, {5.0f, 0.0f, 0.0f}},
                      KeysCase{"fFromTheLeft", {{Key::Tab}, {Key::F}}, 1, true, {0.0f, 0.0f, -10.0f}},
                      KeysCase{"fTwiceFromTheLeft", {{Key::Tab}, {Key::F}, {Key::F}}, 1, false, {5.0f, 0.0f, 0.0f}},
                      // Both in one frame: the side flips, then F turns the view on behind.
                      KeysCase{"tabAndFTogether", {{Key::Tab, Key::F}}, 1, true, {0.0f, 0.0f, -10.0f}},
                      KeysCase{"tabLeavesTheViewFromBehind", {{Key::F}, {Key::Tab}}, -1, false, {-5.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SmoothCase {
    const char* name;
    float smoothSpeed;
    // The share of the way covered in one frame.
    float share;
};

void PrintTo(const SmoothCase& value, std::ostream* out) {
    *out << value.name;
}

class VehicleTrackingSmoothTest : public VehicleTrackingTest, public ::testing::WithParamInterface<SmoothCase> {};

// A fixed fraction of the way each frame, clamped to 0..1; it always ends the frame looking at the target.
TEST_P(VehicleTrackingSmoothTest, CoversItsShareOfTheWayAndLooksAtTheTarget) {
    tracking->smoothSpeed = GetParam().smoothSpeed;
    const Vector3 start = Position();
    const Vector3 desired(5.0f, 0.0f, 0.0f);
    Frame();
    const Vector3 expected = start + (desired - start) * GetParam().share;
    EXPECT_TRUE(Vector3::Approximately(Position(), expected, 1e-4f)) << ::testing::PrintToString(Position());
    const Vector3 toTarget = (target->transform().position() - Position()).Normalized();
    EXPECT_TRUE(Vector3::Approximately(tracking->transform().forward(), toTarget, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Table, VehicleTrackingSmoothTest,
                         ::testing::Values(SmoothCase{"one", 1.0f, 1.0f}, SmoothCase{"zero", 0.0f, 0.0f},
                                           SmoothCase{"negative", -0.5f, 0.0f}, SmoothCase{"aboveOne", 3.0f, 1.0f},
                                           SmoothCase{"default", 0.125f, 0.125f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleTrackingTest, WithoutATargetItWarnsEveryFrameAndStaysPut) {
    tracking->target = nullptr;
    const Vector3 start = Position();
    Frame();
    Frame({Key::Tab});
    Frame();
    EXPECT_EQ(log.Texts(Log::Level::Warning), std::vector<std::string>(3, VehicleTracking::NoTargetWarning));
    EXPECT_EQ(Position(), start);
    EXPECT_EQ(tracking->currentSide, 1) << "keys are not read without a target";
}

}  // namespace
}  // namespace rw::test
