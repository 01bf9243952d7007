#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "mechanisms/Mechanisms.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Vibration.h"
#include "platform/json/Json.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/Reflect.h"
#include "platform/splines/ControlPoint.h"
#include "platform/splines/Spline.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "vehicle/BorderCollider.h"
#include "vehicle/VehicleController.h"

namespace rw::test {

// A small level built in code: straight roads along +Z made of two control points, border volumes as children of
// a road's object (the one before the points enters the road at its beginning, the one after at its end), and a
// car whose body collider sits on the first child of its first child, as a vehicle template has it. The fixture
// counts what the level manager and the car announce.
class DriveFixture : public ::testing::Test {
protected:
    // Where on a road its border volumes stand; nullopt: no volume there.
    struct Borders {
        std::optional<Vector3> start;
        std::optional<Vector3> end;
    };

    void SetUp() override {
        ResetEngineGlobals();
        scene = std::make_unique<Scene>();
        levelObject = scene->CreateObject("Level");
        LevelManager::OnLevelFail.Subscribe<&DriveFixture::Failed>(this);
        LevelManager::OnLevelComplete.Subscribe<&DriveFixture::Completed>(this);
        VehicleController::OnKeyCollected.Subscribe<&DriveFixture::KeyCollected>(this);
        VehicleController::OnCoinCollected.Subscribe<&DriveFixture::CoinCollected>(this);
    }
    void TearDown() override {
        LevelManager::OnLevelFail.Unsubscribe<&DriveFixture::Failed>(this);
        LevelManager::OnLevelComplete.Unsubscribe<&DriveFixture::Completed>(this);
        VehicleController::OnKeyCollected.Unsubscribe<&DriveFixture::KeyCollected>(this);
        VehicleController::OnCoinCollected.Unsubscribe<&DriveFixture::CoinCollected>(this);
        scene.reset();
        ResetEngineGlobals();
    }

    Spline& AddRoad(SceneObject* parent, const std::string& name, Vector3 from, Vector3 to, Borders borders = {}) {
        SceneObject* road = scene->CreateObject(name, parent ? parent : levelObject);
        Spline* spline = road->AddComponent<Spline>();
        if (borders.start) {
            AddVolume(*road, name + "_Start", *borders.start)->AddComponent<BorderCollider>();
        }
        AddPoint(*road, from);
        AddPoint(*road, to);
        if (borders.end) {
            AddVolume(*road, name + "_End", *borders.end)->AddComponent<BorderCollider>();
        }
        return *spline;
    }
    // A trigger box across the road, 6 wide, 6 high and 1 long.
    SceneObject* AddVolume(SceneObject& parent, const std::string& name, Vector3 position,
                           std::string_view tag = "Untagged") {
        SceneObject* volume = scene->CreateObject(name, &parent);
        volume->tag = std::string(tag);
        volume->transform().SetPosition(position);
        auto* box = volume->AddComponent<BoxCollider>();
        box->SetSize(Vector3(6.0f, 6.0f, 1.0f));
        box->SetTrigger(true);
        return volume;
    }
    // A mechanism's entry volume below `mechanism`, leading onto `next`.
    BorderCollider& AddEntry(SceneObject& mechanism, Vector3 position, Spline* next, bool isInBorder = true) {
        auto* entry = AddVolume(mechanism, mechanism.name + "_Entry", position)->AddComponent<BorderCollider>();
        entry->isMechanism = true;
        entry->spline = next;
        entry->isInBorder = isInBorder;
        return *entry;
    }

    VehicleController& AddCar() {
        auto car = SceneObject::CreateDetached("Car");
        car->CreateChild("Model")->CreateChild("Body")->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 1.0f, 2.0f));
        controller = scene->Adopt(std::move(car))->AddComponent<VehicleController>();
        return *controller;
    }

    // The level with its first spline; the car gets its pre-start, and with `tap` its start.
    void StartLevel(Spline& first, bool tap = true) {
        auto* level = levelObject->AddComponent<Level>();
        SetFirstSpline(*level, first);
        level->levelID = "1";
        StartPlacedLevel(*level, tap);
    }
    // A level already on the scene (a copy of a level file, say).
    void StartPlacedLevel(Level& level, bool tap = true) {
        scene->StepFrames(1);
        LevelManager::currentLevel = &level;
        LevelManager::LevelPreStart();
        scene->StepFrames(1);
        if (tap) {
            LevelManager::LevelStart();
        }
    }

    void RunSeconds(float seconds) { scene->StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Runs frames until `done` holds; false when it did not within `seconds`.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) {
                return true;
            }
            scene->StepFrames(1);
        }
        return done();
    }

    SplineFollower& Follower() const { return *controller->follower(); }
    float Speed() const { return Follower().speed; }
    float Position() const { return Follower().position; }
    Spline* OnSpline() const { return Follower().spline.Get(); }
    Vector3 CarPosition() const { return controller->transform().position(); }

    std::unique_ptr<Scene> scene;
    SceneObject* levelObject = nullptr;
    VehicleController* controller = nullptr;
    int fails = 0;
    double failTime = -1.0;
    int completions = 0;
    int keys = 0;
    int coins = 0;
    LogCapture log;

private:
    // Level keeps its first spline to itself: the fixture sets it as a level file does.
    class OneObjectContext : public ReadContext {
    public:
        explicit OneObjectContext(SceneObject& target) : ReadContext("DriveFixture"), _target(target) {}
        SceneObject* ResolveObject(std::string_view) override { return &_target; }

    private:
        SceneObject& _target;
    };
    static void SetFirstSpline(Level& level, Spline& spline) {
        OneObjectContext context(spline.gameObject());
        const Json fields = {{"firstSpline", {{"ref", spline.gameObject().name}}}};
        Reflection::ReadFields(*TypeRegistry::Get<Level>(), &level, fields, context);
        ASSERT_EQ(level.GetFirstSpline(), &spline);
    }
    void AddPoint(SceneObject& road, Vector3 position) {
        SceneObject* point = scene->CreateObject(road.name + "_P" + std::to_string(road.ChildCount()), &road);
        point->transform().SetPosition(position);
        point->AddComponent<ControlPoint>();
    }
    void Failed() {
        ++fails;
        failTime = Time::time;
    }
    void Completed() { ++completions; }
    void KeyCollected() { ++keys; }
    void CoinCollected() { ++coins; }
};

}  // namespace rw::test
