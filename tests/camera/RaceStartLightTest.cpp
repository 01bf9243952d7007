#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "camera/RaceStartLight.h"
#include "flow/LevelManager.h"
#include "platform/assets/Material.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace rw::test {
namespace {

int g_yellowLights = 0;
void CountYellow() {
    ++g_yellowLights;
}

// A gantry of lamps made in code, with one more renderer that shows the first lamp's material. Frames are 1/60 s;
// frame 1 is the component's first, when its sequence starts.
class RaceStartLightTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        g_yellowLights = 0;
        RaceStartLight::OnYellowLight.Subscribe<&CountYellow>();
    }
    void TearDown() override { RaceStartLight::OnYellowLight.Unsubscribe<&CountYellow>(); }

    // `lit` lamps start with their emission on, as a designer may leave a material.
    void Build(size_t lamps, size_t startLit = 0) {
        SceneObject* gantry = scene.CreateObject("Gantry");
        lights = gantry->AddComponent<RaceStartLight>();
        for (size_t i = 0; i < lamps; ++i) {
            auto material = std::make_shared<Material>();
            material->name = "Lamp" + std::to_string(i);
            if (i >= lamps - startLit) {
                material->EnableKeyword(Material::EmissionKeyword);
            }
            lights->lights.emplace_back(std::shared_ptr<const Material>(material));
        }
        shade = scene.CreateObject("Shade", gantry)->AddComponent<MeshRenderer>();
        shade->material = lights->lights[0];
    }
    bool Lit(size_t lamp) const { return lights->lights[lamp]->IsKeywordEnabled(Material::EmissionKeyword); }
    // Runs frames up to and including `frame`, noting the first frame each lamp is seen lit and the first frame,
    // after lamp 2 lit, in which every lamp is out.
    void RunTo(int64_t frame) {
        while (Time::frameCount < frame) {
            scene.Step(1.0f / 60.0f);
            for (size_t lamp = 0; lamp < 3; ++lamp) {
                if (Lit(lamp) && firstLit[lamp] < 0) {
                    firstLit[lamp] = Time::frameCount;
                }
            }
            bool anyLit = false;
            for (size_t lamp = 0; lamp < lights->lights.size(); ++lamp) {
                anyLit = anyLit || Lit(lamp);
            }
            if (firstLit[2] >= 0 && !anyLit && allOut < 0) {
                allOut = Time::frameCount;
            }
        }
    }

    Scene scene;
    RaceStartLight* lights = nullptr;
    MeshRenderer* shade = nullptr;
    int64_t firstLit[3] = {-1, -1, -1};
    int64_t allOut = -1;
};

struct PressCase {
    const char* name;
    // Play is pressed between this frame and the next; 0 never.
    int64_t pressAfter;
    // The frame lamp 2 lights in (-1 never) and the frame all lamps are out.
    int64_t thirdLamp;
    int64_t out;
};

void PrintTo(const PressCase& value, std::ostream* out) {
    *out << value.name;
}

class RaceStartLightPressTest : public RaceStartLightTest, public ::testing::WithParamInterface<PressCase> {};

// Lamp 0 at once, lamp 1 (with the yellow-light event) 0.7 s later, then the run waits for play until 1.4 s at the
// earliest; lamp 2 burns 1.4 s beside the others before all go out.
TEST_P(RaceStartLightPressTest, LightsInSequenceAndWaitsForPlay) {
    Build(3);
    const PressCase& wanted = GetParam();
    if (wanted.pressAfter > 0) {
        RunTo(wanted.pressAfter);
        LevelManager::LevelStart();
    }
    RunTo(600);
    EXPECT_EQ(firstLit[0], 1);
    EXPECT_EQ(firstLit[1], 43);
    EXPECT_EQ(g_yellowLights, 1);
    EXPECT_EQ(firstLit[2], wanted.thirdLamp);
    EXPECT_EQ(allOut, wanted.out);
    EXPECT_FALSE(lights->isPlayPressed) << "the run took the press";
    if (wanted.thirdLamp < 0) {
        EXPECT_TRUE(Lit(0) && Lit(1)) << "the first two lamps stay lit while the run waits";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RaceStartLightPressTest,
                         ::testing::Values(PressCase{"beforeTheSecondLamp", 30, 85, 85 + 84},
                                           PressCase{"longAfter", 300, 301, 301 + 84}, PressCase{"never", 0, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lamps past the third are never lit, but they are put out with the others; the scene's renderers show the lamps'
// own copies, so they light with them.
TEST_F(RaceStartLightTest, FiveLampsLightThreeAndPutOutAll) {
    Build(5, 2);
    ASSERT_TRUE(lights->lights[3]->IsKeywordEnabled(Material::EmissionKeyword));
    LevelManager::LevelStart();
    RunTo(2);
    EXPECT_EQ(shade->material.Get(), lights->lights[0].Get());
    EXPECT_TRUE(shade->material->IsKeywordEnabled(Material::EmissionKeyword));
    RunTo(600);
    EXPECT_EQ(allOut, 85 + 84);
    for (size_t lamp = 0; lamp < 5; ++lamp) {
        EXPECT_FALSE(Lit(lamp)) << "lamp " << lamp;
    }
}

// A second run switches the same lamps: the first run to reach its wait takes the press, and when it puts every
// lamp out the second run's lamps go out too; the second run then waits for a press of its own.
TEST_F(RaceStartLightTest, TwoRunsShareTheLampsAndEachTakesItsOwnPress) {
    Build(3);
    RunTo(60);
    lights->StartLights(true);
    RunTo(100);
    LevelManager::LevelStart();
    RunTo(190);
    EXPECT_EQ(g_yellowLights, 2);
    EXPECT_EQ(firstLit[2], 101);
    EXPECT_EQ(allOut, 101 + 84);
    RunTo(200);
    EXPECT_FALSE(Lit(0) || Lit(1) || Lit(2)) << "the second run waits with its lamps put out by the first";
    LevelManager::LevelStart();
    RunTo(201);
    EXPECT_TRUE(Lit(2));
    RunTo(201 + 83);
    EXPECT_TRUE(Lit(2));
    RunTo(201 + 84);
    EXPECT_FALSE(Lit(2));
}

}  // namespace
}  // namespace rw::test
