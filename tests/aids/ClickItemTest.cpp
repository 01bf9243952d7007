/*
 * Tests of tapping items in the scene: a tap on a tagged item hides it, spawns a burst and plays a
 * sound, and after a delay in game time the item returns and the burst goes. The fixture builds
 * the scene and runs one step; a test then sends taps through Input as screen points and reads the
 * outcome from the scene roots, the log and the play counts of AudioOutput. The last test needs
 * only the plain fixture and checks that a list of star objects is switched on by the first step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "aids/ClickItem.h"
#include "aids/starFxController.h"
#include "platform/audio/AudioOutput.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/aids/AidsFixture.h"

namespace rw::test {
namespace {

// 441 samples at 44100 Hz make a hundredth of a second of silence. The name matters more than the
// sound, since plays are counted by it.
AssetRef<AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->frequency = 44100;
    clip->channels = 1;
    clip->samples.assign(441, 0.0f);
    return AssetRef<AudioClip>(std::shared_ptr<const AudioClip>(clip));
}

// An empty object is enough for a burst, because the tests know it by its name alone.
AssetRef<Prefab> Effect(const std::string& name) {
    return AssetRef<Prefab>(std::shared_ptr<const Prefab>(std::make_shared<Prefab>(SceneObject::CreateDetached(name))));
}

// Four items in a row before a camera at (0, 0, -10) looking along +Z, each a ball whose middle sits one unit above
// its object, a box tagged otherwise, three burst effects, two sounds, and a button in the top left corner.
class ClickItemTest : public AidsFixture {
protected:
    void SetUp() override {
        AidsFixture::SetUp();
        auto* eye = Object("Camera", Vector3(0.0f, 0.0f, -10.0f))->AddComponent<Camera>();
        for (int i = 0; i < 4; ++i) {
            // The items stand at x = -3, -1, 1 and 3. With balls of radius 0.6 that leaves a gap
            // of 0.8 between neighbours, so a tap on one cannot hit the next.
            SceneObject* item = Object("Item" + std::to_string(i), Vector3(-3.0f + 2.0f * i, -1.0f, 0.0f));
            item->tag = "Item";
            auto* ball = item->AddComponent<SphereCollider>();
            ball->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
            ball->SetRadius(0.6f);
            items.push_back(item);
        }
        // It has a collider like the items, so a tap does strike something and only the tag tells
        // it apart.
        SceneObject* box = Object("Crate", Vector3(0.0f, -4.0f, 0.0f));
        box->tag = "Untagged";
        box->AddComponent<SphereCollider>();

        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* button = canvas->CreateChild("Button");
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        // Measured from the middle of the screen at (540, 960), this puts the button at (140,
        // 1760), the point the button test taps.
        button->GetComponent<RectTransform>()->anchoredPosition = Vector2(-400.0f, 800.0f);

        clicker = Object("Clicker", Vector3::Zero())->AddComponent<ClickItem>();
        clicker->camera = eye;
        clicker->CollectedEffect = {Effect("Burst0"), Effect("Burst1"), Effect("Burst2")};
        clicker->ItemSounds = {Clip("PopLow"), Clip("PopHigh")};
        Steps(1);
    }

    // A press and release at the screen point where `world` shows, then one frame.
    void TapAt(const Vector3& world) {
        const Vector3 point = clicker->camera->WorldToScreenPoint(world, Screen::Size());
        scene.System<Input>().TapAt(Vector2(point.x, point.y));
        scene.Step(1.0f / 60.0f);
    }
    // Aims at the middle of the ball. The object's own position is one unit lower, outside the 0.6
    // radius, and a tap there would miss.
    void TapItem(int index) { TapAt(items[static_cast<size_t>(index)]->transform().position() + Vector3::Up()); }

    // The bursts on the scene, oldest first.
    std::vector<SceneObject*> Bursts() const {
        // Looks among the scene roots only, so a burst placed under a parent would not be found.
        // One that is waiting to be destroyed counts as gone.
        std::vector<SceneObject*> bursts;
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            if (scene.Root(i)->name.starts_with("Burst") && !scene.Root(i)->destroyPending()) {
                bursts.push_back(scene.Root(i));
            }
        }
        return bursts;
    }

    std::vector<SceneObject*> items;
    ClickItem* clicker = nullptr;
};

// The bursts go round in turn, each where the tapped item's ball was, with one sound per tap.
TEST_F(ClickItemTest, ThreeEffectsServeFourTapsInTurn) {
    struct Expected {
        const char* burst;
        int32_t nextEffect;
    };
    // With three effects the index wraps from 2 to 0 after the third tap, so the fourth tap spawns
    // Burst0 again.
    const Expected turns[] = {{"Burst0", 1}, {"Burst1", 2}, {"Burst2", 0}, {"Burst0", 1}};
    for (int tap = 0; tap < 4; ++tap) {
        TapItem(tap);
        EXPECT_FALSE(items[static_cast<size_t>(tap)]->activeSelf()) << "tap " << tap;
        const std::vector<SceneObject*> bursts = Bursts();
        // The taps are one frame of 1/60 s apart, far less than a burst's life, so the earlier
        // ones are all still there.
        ASSERT_EQ(bursts.size(), static_cast<size_t>(tap + 1));
        EXPECT_EQ(bursts.back()->name, turns[tap].burst) << "tap " << tap;
        ExpectNear(bursts.back()->transform().position(),
                   items[static_cast<size_t>(tap)]->transform().position() + Vector3::Up(), 1e-5f, "burst");
        EXPECT_EQ(clicker->EffectCount, turns[tap].nextEffect) << "tap " << tap;
    }
    // Which of the two sounds a tap plays is left open; only their sum is fixed.
    EXPECT_EQ(AudioOutput::PlayCount("PopLow") + AudioOutput::PlayCount("PopHigh"), 4);
    // The logged text is the tag, not the object's name, which would be Item0 to Item3.
    EXPECT_EQ(log.Texts(Log::Level::Info), std::vector<std::string>(4, "Item"));
}

struct MissCase {
    const char* name;
    Vector3 world;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name, not its
// raw bytes, when a test fails.
void PrintTo(const MissCase& value, std::ostream* out) {
    *out << value.name;
}

const MissCase Misses[] = {
    {"anotherTag", {0.0f, -4.0f, 0.0f}},
    {"emptySpace", {0.0f, 4.0f, 0.0f}},
};

class ClickItemMissTest : public ClickItemTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(ClickItemMissTest, ATapOnAnythingButAnItemDoesNothing) {
    TapAt(GetParam().world);
    // A miss must not use up a turn, so the next effect is still the first.
    EXPECT_EQ(clicker->EffectCount, 0);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(AudioOutput::TotalPlayCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ClickItemMissTest, ::testing::ValuesIn(Misses),
                         [](const auto& info) { return std::string(info.param.name); });

// A tap on the UI belongs to the UI, even with an item behind the button.
TEST_F(ClickItemTest, ATapOnAButtonLeavesTheItemBehindItAlone) {
    SceneObject* behind = items[0];
    const Vector2 buttonCentre(140.0f, 1760.0f);
    const Ray ray = clicker->camera->ScreenPointToRay(buttonCentre, Screen::Size());
    // Puts the item's ball on the ray through the button, 10 units along it. The object goes one
    // unit lower because its ball sits one above it, so without the button the tap would hit.
    behind->transform().SetPosition(ray.GetPoint(10.0f) - Vector3::Up());
    scene.System<Input>().TapAt(buttonCentre);
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(behind->activeSelf());
    EXPECT_TRUE(Bursts().empty());
}

// The item comes back and its burst goes after 0.9 s of game time, however long the game stands still meanwhile.
TEST_F(ClickItemTest, AStoppedGameKeepsTheItemHiddenUntilItsTimeHasRun) {
    struct Phase {
        const char* name;
        float timeScale;
        int frames;
        bool itemShown;
        size_t bursts;
    };
    // At 1/60 s a frame, 30 frames give 0.5 s, the 300 stopped ones add nothing, 21 more make 0.85
    // s and the last 6 make 0.95 s, so the checks fall on both sides of 0.9 s.
    const Phase phases[] = {
        {"half a second on", 1.0f, 30, false, 1},
        {"five seconds stopped", 0.0f, 300, false, 1},
        {"0.35 s on: 0.85 s in all", 1.0f, 21, false, 1},
        {"0.1 s more", 1.0f, 6, true, 0},
    };
    TapItem(0);
    for (const Phase& phase : phases) {
        Time::timeScale = phase.timeScale;
        scene.StepFrames(phase.frames);
        EXPECT_EQ(items[0]->activeSelf(), phase.itemShown) << phase.name;
        EXPECT_EQ(Bursts().size(), phase.bursts) << phase.name;
    }
}

// Every sound can be picked, the last one too.
TEST_F(ClickItemTest, EverySoundGetsItsTurn) {
    std::set<std::string> heard;
    for (int round = 0; round < 12; ++round) {
        TapItem(round % 4);
        // The clip stays set on the clicker's AudioSource after the tap, so its name tells which
        // sound was picked.
        heard.insert(clicker->GetComponent<AudioSource>()->clip->name);
        // A full second is longer than an item stays hidden, so each is back before its index
        // comes round again.
        scene.StepFrames(60);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"PopLow", "PopHigh"}));
    EXPECT_EQ(AudioOutput::TotalPlayCount(), 12);
}

TEST_F(AidsFixture, StarsLightUpBeforeTheFirstFrame) {
    SceneObject* first = Object("StarA", Vector3::Zero());
    SceneObject* second = Object("StarB", Vector3::Zero());
    first->SetActive(false);
    second->SetActive(false);
    auto* stars = Object("Stars", Vector3::Zero())->AddComponent<starFxController>();
    // The empty entry stands in the middle on purpose: it has to be skipped without losing the
    // star after it.
    stars->starFX = {second, nullptr, first};
    EXPECT_FALSE(first->activeSelf());
    Steps(1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
}

}  // namespace
}  // namespace rw::test
