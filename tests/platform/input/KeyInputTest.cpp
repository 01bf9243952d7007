#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/KeyInput.h"
#include "tests/support/EngineGlobals.h"

namespace rw {
namespace {

using Key = KeyInput::Key;

// Scenario files name keys and error messages list the names accepted, so the three must agree for every key.
TEST(KeyInputNamesTest, EveryKeyHasOneNameThatReadsBackAndIsListedAsAccepted) {
    std::string listed;
    for (size_t i = 0; i < KeyInput::KeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        const std::string_view name = KeyInput::Name(key);
        EXPECT_NE(name, "?") << "key " << i << " has no name";
        EXPECT_EQ(KeyInput::FromName(name), key) << name;
        listed += (i == 0 ? "" : ", ") + std::string(name);
    }
    EXPECT_EQ(KeyInput::AcceptedNames(), listed);
}

TEST(KeyInputNamesTest, NamesAreExact) {
    for (const char* name : {"", "space", "SPACE", " Space", "Return", "Esc", "4", "r", "Digit1"}) {
        EXPECT_EQ(KeyInput::FromName(name), std::nullopt) << '"' << name << '"';
    }
}

class KeyInputTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetEngineGlobals(); }
    void TearDown() override { test::ResetEngineGlobals(); }

    Scene scene;
    KeyInput& keys = scene.System<KeyInput>();
    std::vector<std::string> heard;
};

TEST_F(KeyInputTest, ObserversHearEveryPressInTheOrderTheyWereAddedUntilRemoved) {
    keys.AddObserver([this](Key key) { heard.push_back("a" + std::string(KeyInput::Name(key))); });
    const uint64_t b = keys.AddObserver([this](Key key) { heard.push_back("b" + std::string(KeyInput::Name(key))); });
    keys.AddObserver([this](Key key) { heard.push_back("c" + std::string(KeyInput::Name(key))); });
    keys.Press(Key::Escape);
    keys.RemoveObserver(b);
    keys.RemoveObserver(12345);
    keys.Press(Key::Digit2);
    EXPECT_EQ(heard, (std::vector<std::string>{"aEscape", "bEscape", "cEscape", "a2", "c2"}));
    EXPECT_EQ(keys.presses(), (std::vector<Key>{Key::Escape, Key::Digit2}));
}

// A feature may stop listening, or start another listener, from inside a press (a shortcut that closes its own
// screen): the press being told goes on to everyone who was listening when it began, and only them.
TEST_F(KeyInputTest, ObserversAddedOrRemovedDuringAPressChangeOnlyTheNextPress) {
    uint64_t self = 0;
    uint64_t later = 0;
    self = keys.AddObserver([this, &self, &later](Key) {
        heard.push_back("self");
        keys.RemoveObserver(self);
        keys.RemoveObserver(later);
        keys.AddObserver([this](Key) { heard.push_back("new"); });
    });
    later = keys.AddObserver([this](Key) { heard.push_back("later"); });
    keys.Press(Key::Space);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "later"}));
    heard.clear();
    keys.Press(Key::Space);
    EXPECT_EQ(heard, (std::vector<std::string>{"new"}));
}

// Presses come between frames, so a component polling in Update sees each press in exactly one frame: the next.
TEST_F(KeyInputTest, APressIsDownForTheNextFrameOnlyAndForItsKeyOnly) {
    scene.StepFrames(3);
    keys.Press(Key::Tab);
    EXPECT_FALSE(keys.WentDown(Key::Tab)) << "the frame already run is over";
    scene.StepFrames(1);
    EXPECT_TRUE(keys.WentDown(Key::Tab));
    EXPECT_FALSE(keys.WentDown(Key::F));
    scene.StepFrames(1);
    EXPECT_FALSE(keys.WentDown(Key::Tab));

    // Pressed twice before one frame: down once, in that frame.
    keys.Press(Key::F);
    keys.Press(Key::F);
    scene.StepFrames(1);
    EXPECT_TRUE(keys.WentDown(Key::F));
    scene.StepFrames(1);
    EXPECT_FALSE(keys.WentDown(Key::F));
}

}  // namespace
}  // namespace rw
