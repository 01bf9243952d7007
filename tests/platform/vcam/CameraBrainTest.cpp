#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "tests/platform/math/MathPrinters.h"

namespace rw::test {
namespace {

// Virtual cameras without targets, each standing where its object stands, and the brain on a camera.
class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        brain = scene.CreateObject("Main Camera")->AddComponent<CameraBrain>();
    }
    VirtualCamera* Add(const std::string& name, int32_t priority, const Vector3& at, float fieldOfView = 60.0f) {
        SceneObject* object = scene.CreateObject(name);
        object->transform().SetPosition(at);
        VirtualCamera* camera = object->AddComponent<VirtualCamera>();
        camera->priority = priority;
        camera->fieldOfView = fieldOfView;
        return camera;
    }
    Vector3 Eye() const { return brain->transform().position(); }

    Scene scene;
    CameraBrain* brain = nullptr;
};

struct LiveCase {
    const char* name;
    std::vector<int32_t> priorities;
    // Deactivated after all were made, and (for `reactivated`) made active again.
    int deactivated;
    bool reactivated;
    // -1: none is live.
    int live;
};

void PrintTo(const LiveCase& value, std::ostream* out) {
    *out << value.name;
}

class CameraBrainLiveTest : public CameraBrainTest, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(CameraBrainLiveTest, TheLiveCameraIsTheActiveOneOfHighestPriorityAndAmongEqualsTheLatest) {
    std::vector<VirtualCamera*> cameras;
    for (size_t i = 0; i < GetParam().priorities.size(); ++i) {
        cameras.push_back(Add("Cam" + std::to_string(i), GetParam().priorities[i], Vector3(0.0f, 0.0f, float(i))));
    }
    if (GetParam().deactivated >= 0) {
        cameras[static_cast<size_t>(GetParam().deactivated)]->gameObject().SetActive(false);
        if (GetParam().reactivated) {
            cameras[static_cast<size_t>(GetParam().deactivated)]->gameObject().SetActive(true);
        }
    }
    brain->ManualUpdate(1.0f / 60.0f);
    VirtualCamera* expected = GetParam().live >= 0 ? cameras[static_cast<size_t>(GetParam().live)] : nullptr;
    EXPECT_EQ(brain->liveCamera(), expected);
    EXPECT_FALSE(brain->isBlending()) << "the first view is cut to, not blended";
}

INSTANTIATE_TEST_SUITE_P(Table, CameraBrainLiveTest,
                         ::testing::Values(LiveCase{"highest", {10, 20, 5}, -1, false, 1},
                                           LiveCase{"equalsTakeTheLatest", {10, 10}, -1, false, 1},
                                           LiveCase{"inactiveIsNotLive", {10, 20}, 1, false, 0},
                                           LiveCase{"enabledAgainIsTheLatest", {10, 10}, 0, true, 0},
                                           LiveCase{"noneActive", {10}, 0, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A newly live camera is reached over the blend time along the ease, lens included; the frame after, the camera
// simply is where the live one is.
TEST_F(CameraBrainTest, BlendsToANewlyLiveCameraOverTheBlendTime) {
    brain->blendSeconds = 1.0f;
    brain->blendEase = Ease::Linear;
    Add("Wide", 10, Vector3(0.0f, 0.0f, 0.0f), 40.0f);
    brain->ManualUpdate(0.25f);
    EXPECT_EQ(Eye(), Vector3(0.0f, 0.0f, 0.0f));
    Add("Close", 20, Vector3(8.0f, 0.0f, 0.0f), 60.0f);
    brain->ManualUpdate(0.25f);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_NEAR(Eye().x, 2.0f, 1e-4f);
    EXPECT_NEAR(brain->GetComponent<Camera>()->fieldOfView, 45.0f, 1e-3f);
    brain->ManualUpdate(0.5f);
    EXPECT_NEAR(Eye().x, 6.0f, 1e-4f);
    brain->ManualUpdate(0.25f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(Eye(), Vector3(8.0f, 0.0f, 0.0f));
    EXPECT_EQ(brain->GetComponent<Camera>()->fieldOfView, 60.0f);

    // Back again halfway through: from where the view stands, not from the camera it left.
    brain->blendEase = Ease::InOutCubic;
    scene.Find("Close")->SetActive(false);
    brain->ManualUpdate(0.5f);
    EXPECT_NEAR(Eye().x, 4.0f, 1e-4f) << "the ease is halfway at half the time";
    scene.Find("Close")->SetActive(true);
    brain->ManualUpdate(0.0f);
    EXPECT_NEAR(Eye().x, 4.0f, 1e-4f);
    brain->ManualUpdate(1.0f);
    EXPECT_EQ(Eye(), Vector3(8.0f, 0.0f, 0.0f));
}

// A blend ends at once when the live camera's target is put somewhere new: the level was placed again.
TEST_F(CameraBrainTest, ATargetPutSomewhereNewEndsTheBlendWithACut) {
    SceneObject* car = scene.CreateObject("Car");
    Add("Wide", 10, Vector3(0.0f, 0.0f, 0.0f));
    brain->ManualUpdate(0.1f);
    VirtualCamera* follow = Add("Follow", 20, Vector3::Zero());
    follow->follow = &car->transform();
    brain->ManualUpdate(0.1f);
    ASSERT_TRUE(brain->isBlending());
    car->transform().SetPosition(Vector3(200.0f, 0.0f, 0.0f));
    brain->ManualUpdate(0.1f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(Eye(), follow->State().position);
}

}  // namespace
}  // namespace rw::test
