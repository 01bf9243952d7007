/*
 * Runs vehicle spawning inside a small real scene and checks what the player would find there. The
 * fixture wires a shop, a vehicle manager and a save system together; the tests then step frames
 * or raise the static selection events and look at the children of one parent object, their body
 * materials and the captured log. Materials are compared by pointer, so a body's paint shows
 * exactly where it came from. Events and singletons outlive a test, so they are reset on both
 * sides of it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/LevelManager.h"
#include "platform/assets/Material.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefab/Prefab.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SaveLoadSystem.h"
#include "progress/ShopPopup.h"
#include "progress/SpinnerPopup.h"
#include "progress/VehicleManager.h"
#include "tests/support/Catalogues.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "vehicle/VehicleController.h"

namespace rw::test {
namespace {

std::shared_ptr<const Material> MakeMaterial(const std::string& name) {
    auto material = std::make_shared<Material>();
    material->name = name;
    return material;
}

// The starter vehicle "13", painted Cars_Red first and Cars_Blue second, over a fresh store; its template wears
// Cars_Black on its body. The palette holds a material per palette name, so a body can be told from the template.
class VehicleSpawningTest : public ::testing::Test {
protected:
    // Objects that carry references are built detached and adopted only once their fields are
    // filled, so their components enter the scene already wired. The reset comes before the
    // subscription, so the test's own handler is added to a clean start.
    void SetUp() override {
        ResetEngineGlobals();
        LevelManager::OnLevelPreStart.Subscribe<&VehicleSpawningTest::PreStart>(this);

        templateMaterial = MakeMaterial("Cars_Black");
        auto root = SceneObject::CreateDetached("Vehicle_13");
        SceneObject* body = root->CreateChild("Model")->CreateChild("Body");
        body->AddComponent<BoxCollider>();
        body->AddComponent<MeshRenderer>()->material = AssetRef<Material>(templateMaterial);
        std::shared_ptr<Vehicle> vehicle = MakeVehicle({"13"});
        vehicle->vehicleSpeed = 12.0f;
        vehicle->acceleration = 0.5f;
        vehicle->vehicleTemplate = AssetRef<Prefab>(std::make_shared<const Prefab>(std::move(root)));
        vehicle->VehicleMaterials = {AssetRef<Material>(MakeMaterial("Cars_Red")),
                                     AssetRef<Material>(MakeMaterial("Cars_Blue"))};

        // Order matters here: Palette() looks a material up by the index that
        // VehicleManager::renkSirasiGetir gives for its name, so this list has to follow the same
        // order.
        for (const char* name :
             {"Cars_Black", "Cars_Blue", "Cars_BlueDark", "Cars_Brown", "Cars_Gray", "Cars_Green", "Cars_Orange",
              "Cars_Pink", "Cars_Red", "Cars_Turquoise", "Cars_Violet", "Cars_White", "Cars_Yellow"}) {
            // The suffix separates these from the vehicle's own materials: "Cars_Red_Palette" in a
            // log line can only be the shop's, while "Cars_Red" would be the vehicle's.
            palette.emplace_back(MakeMaterial(std::string(name) + "_Palette"));
        }

        scene = std::make_unique<Scene>();
        vehicleParent = scene->CreateObject("VehicleParent");
        auto shopObject = SceneObject::CreateDetached("ShopPopup");
        shopObject->AddComponent<ShopPopup>()->materyaller = palette;
        ShopPopup* shop = scene->Adopt(std::move(shopObject))->GetComponent<ShopPopup>();
        auto managerObject = SceneObject::CreateDetached("VehicleManager");
        auto* manager = managerObject->AddComponent<VehicleManager>();
        manager->vehicleSo = MakeVehicles({vehicle});
        manager->vehicleParent = &vehicleParent->transform();
        manager->shopPopup = shop;
        scene->Adopt(std::move(managerObject));
        scene->CreateObject("SaveLoadSystem")->AddComponent<SaveLoadSystem>();
    }
    void TearDown() override {
        // The event is static and holds a pointer to this fixture, so the handler has to go before
        // the fixture does. The scene is destroyed next, ahead of the reset of the globals.
        LevelManager::OnLevelPreStart.Unsubscribe<&VehicleSpawningTest::PreStart>(this);
        scene.reset();
        ResetEngineGlobals();
    }

    // Counts the cars at the very moment of the event, because a count taken after the frame could
    // not tell whether the car came before or after it.
    void PreStart() {
        ++preStarts;
        carsAtPreStart = static_cast<int>(vehicleParent->GetComponentsInChildren<VehicleController>().size());
    }
    // Finds the body by the "Model/Body" path that SetUp built. The index is not checked, so
    // callers first assert how many children there are.
    const Material* BodyMaterial(size_t vehicle) const {
        SceneObject* body = vehicleParent->Child(vehicle)->Find("Model/Body");
        return body->GetComponent<MeshRenderer>()->material.Get();
    }
    // The index is used unchecked, so the name has to be one of those in the list that SetUp
    // fills.
    const Material* Palette(const char* name) const {
        return palette[static_cast<size_t>(VehicleManager::renkSirasiGetir(name))].Get();
    }
    // Picks the paint messages out of the info log in the order they were written, so a test can
    // compare the whole sequence. rfind with position 0 matches only at the start of the text,
    // which makes it a prefix test.
    std::vector<std::string> PaintLines() const {
        std::vector<std::string> lines;
        for (const std::string& text : log.Texts(Log::Level::Info)) {
            if (text.rfind("--> Renk", 0) == 0 || text == "Yenisi ayarlandı...") {
                lines.push_back(text);
            }
        }
        return lines;
    }

    std::unique_ptr<Scene> scene;
    // Owned by the scene, so it must not be used once TearDown has reset it.
    SceneObject* vehicleParent = nullptr;
    std::shared_ptr<const Material> templateMaterial;
    std::vector<AssetRef<Material>> palette;
    int preStarts = 0;
    // Starts at -1 so that an event that never came differs from one that came with no car
    // present, which gives 0.
    int carsAtPreStart = -1;
    // Lives from the fixture's construction, so it may hold lines from before the step under test;
    // RespawnTest clears it for that reason.
    LogCapture log;
};

// A single frame has to both spawn the car and raise the pre-start. The two values read back are
// the ones SetUp gave the vehicle definition, which shows that they reach the controller.
TEST_F(VehicleSpawningTest, GameStartSpawnsTheCarBeforeTheFirstPreStart) {
    scene->StepFrames(1);
    EXPECT_EQ(preStarts, 1);
    EXPECT_EQ(carsAtPreStart, 1) << "the car must hear the game's first pre-start";
    const auto* car = vehicleParent->Child(0)->GetComponent<VehicleController>();
    EXPECT_FLOAT_EQ(car->defSpeed(), 12.0f);
    EXPECT_FLOAT_EQ(car->defAcceleration(), 0.5f);
}

// Holds the address of a static event, so the cases can be built before any scene exists.
struct RespawnCase {
    const char* name;
    Event<>* selectionChanged;
    bool secondPaint;
};

class RespawnTest : public VehicleSpawningTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(RespawnTest, OneVehicleRemainsAndWearsTheChosenPaint) {
    const RespawnCase& c = GetParam();
    scene->StepFrames(1);
    if (c.secondPaint) {
        // Both calls come before the selection event, so the paint is already chosen when the
        // vehicles are swapped.
        SaveLoadSystem::Instance->RengiSatinAl();
        SaveLoadSystem::Instance->YeniRenkSecildi();
    }
    // Drops what the first spawn and the paint change logged, leaving only the lines caused by the
    // event.
    log.Clear();
    c.selectionChanged->Raise();
    // Child 0 is still the old vehicle and child 1 the new one. This has to be an ASSERT, since
    // the lines below index both.
    ASSERT_EQ(vehicleParent->ChildCount(), 2u) << "the old vehicle goes at the end of the frame";
    // With the first paint the body keeps the template's material; neither Cars_Red nor its
    // palette twin is put on.
    const Material* expected = c.secondPaint ? Palette("Cars_Blue") : templateMaterial.get();
    EXPECT_EQ(BodyMaterial(0), expected) << "the immediate paint lands on the vehicle that is first now";
    EXPECT_EQ(BodyMaterial(1), templateMaterial.get());
    // The old and new colours are logged in both cases. Only the True or False flag and the
    // closing line tell whether the paint was really applied.
    std::vector<std::string> expectedLines = {
        "--> Renk ayarlanıyor : Body (MeshRenderer)",
        std::string("--> Renk ayarlanıyor...: ") + (c.secondPaint ? "True" : "False"),
        "--> Renk Eski : Cars_Red_Palette (Material)", "--> Renk Yeni : Cars_Blue_Palette (Material)"};
    if (c.secondPaint) {
        expectedLines.push_back("Yenisi ayarlandı...");
    }
    EXPECT_EQ(PaintLines(), expectedLines);

    // Ends the frame in which the event was raised: the old vehicle goes, and the new one moves
    // from index 1 to index 0.
    scene->StepFrames(1);
    ASSERT_EQ(vehicleParent->ChildCount(), 1u);
    // At 60 frames a second, 12 frames are 0.2 s. Index 0 now means the new vehicle, which wore
    // the template's material when it was checked above.
    scene->StepFrames(12);
    EXPECT_EQ(BodyMaterial(0), expected) << "0.2 s later the new vehicle is painted too";
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Selections, RespawnTest,
                         ::testing::Values(RespawnCase{"ShopFirstPaint", &ShopPopup::OnVehicleSelected, false},
                                           RespawnCase{"ShopSecondPaint", &ShopPopup::OnVehicleSelected, true},
                                           RespawnCase{"SpinnerSecondPaint", &SpinnerPopup::OnRandomVehicleUsed, true}),
                         [](const ::testing::TestParamInfo<RespawnCase>& info) { return info.param.name; });

// Removal waits for the end of the frame, so the second event arrives while earlier vehicles are
// still children. The newest is remembered by pointer before the step, which proves that the
// survivor is that very object and not just one of the right number.
TEST_F(VehicleSpawningTest, SeveralRespawnsInOneFrameLeaveTheLastVehicle) {
    scene->StepFrames(1);
    ShopPopup::OnVehicleSelected.Raise();
    ShopPopup::OnVehicleSelected.Raise();
    SceneObject* last = vehicleParent->Child(vehicleParent->ChildCount() - 1);
    scene->StepFrames(1);
    ASSERT_EQ(vehicleParent->ChildCount(), 1u);
    EXPECT_EQ(vehicleParent->Child(0), last);
    EXPECT_EQ(LevelManager::OnLevelPreStart.HandlerCount(), 2u) << "the removed cars unsubscribed: one car, the test";
}

// Swaps in a definition without a template after SetUp but before the first frame, so the first
// spawn already meets it.
TEST_F(VehicleSpawningTest, VehicleWithoutTemplateIsReportedAndNothingSpawns) {
    VehicleManager::Instance->vehicleSo = MakeVehicles({{"13"}});
    scene->StepFrames(1);
    EXPECT_EQ(vehicleParent->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "has no vehicleTemplate"));
    EXPECT_EQ(preStarts, 1) << "the game still gets its first pre-start";
}

}  // namespace
}  // namespace rw::test
