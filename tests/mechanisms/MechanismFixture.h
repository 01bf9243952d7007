#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "mechanisms/Curve90Mechanism.h"
#include "mechanisms/MovableBridgeMechanism.h"
#include "mechanisms/SwingBridgeMechanism.h"
#include "mechanisms/TrapMechanism.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"
#include "ui/GamePanel.h"

namespace rw::test {

// The four kinds whose part turns or scales, built in code the way a level template holds them.
enum class Kind { MovableBridge, SwingBridge, Curve90, Trap };

inline std::ostream& operator<<(std::ostream& out, Kind kind) {
    switch (kind) {
        case Kind::MovableBridge:
            return out << "MovableBridge";
        case Kind::SwingBridge:
            return out << "SwingBridge";
        case Kind::Curve90:
            return out << "Curve90";
        case Kind::Trap:
            return out << "Trap";
    }
    return out;
}

// Red mechanisms in a scene stepped at 1/60 s. Each is made outside the scene with its parts as children (leaves,
// deck, pivot, barrier), posed by its designer edit and adopted, then started by one frame. The fixture counts
// the state events and can press again from inside one, as the car's decision does.
class MechanismFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        Mechanisms::OnMechanismStateChanged.Subscribe<&MechanismFixture::StateChanged>(this);
    }
    void TearDown() override {
        Mechanisms::OnMechanismStateChanged.Unsubscribe<&MechanismFixture::StateChanged>(this);
        ResetEngineGlobals();
    }

    MovableBridgeMechanism& AddBridge(bool isOpen) {
        auto object = SceneObject::CreateDetached("Bridge");
        auto* bridge = object->AddComponent<MovableBridgeMechanism>();
        bridge->rotationPart = {&object->CreateChild("Leaf0")->transform(), &object->CreateChild("Leaf1")->transform()};
        bridge->isOpen = isOpen;
        return Place(std::move(object), *bridge);
    }
    SwingBridgeMechanism& AddSwing(bool isPassThrough) {
        auto object = SceneObject::CreateDetached("Swing");
        auto* swing = object->AddComponent<SwingBridgeMechanism>();
        swing->rotationPart = &object->CreateChild("Deck")->transform();
        swing->isPassThrough = isPassThrough;
        return Place(std::move(object), *swing);
    }
    // A curve whose pivot stands upright at `heading`.
    Curve90Mechanism& AddCurve(float heading, int32_t passThroughAngle) {
        auto object = SceneObject::CreateDetached("Curve");
        auto* curve = object->AddComponent<Curve90Mechanism>();
        curve->pivot = &object->CreateChild("Pivot")->transform();
        curve->pivot->SetLocalEulerAngles(Vector3(0.0f, heading, 0.0f));
        curve->passThroughAngle = passThroughAngle;
        return Place(std::move(object), *curve);
    }
    TrapMechanism& AddTrap(bool isOpen) {
        auto object = SceneObject::CreateDetached("Trap");
        auto* trap = object->AddComponent<TrapMechanism>();
        trap->scalingPart = &object->CreateChild("Barrier")->transform();
        trap->isOpen = isOpen;
        return Place(std::move(object), *trap);
    }
    // One of the kinds, starting passable or not (a curve at heading 0 or 270, passing at 0): one accepted press
    // makes either start the other.
    Mechanisms& Add(Kind kind, bool passable) {
        switch (kind) {
            case Kind::MovableBridge:
                return AddBridge(!passable);
            case Kind::SwingBridge:
                return AddSwing(passable);
            case Kind::Curve90:
                return AddCurve(passable ? 0.0f : 270.0f, 0);
            case Kind::Trap:
                return AddTrap(!passable);
        }
        return AddTrap(!passable);
    }

    static void Press() { GamePanel::OnRedButtonClicked.Raise(); }
    void RunSeconds(float seconds) { scene.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    void StateChanged() {
        ++stateChanges;
        if (pressOnStateChange) {
            pressOnStateChange = false;
            Press();
        }
    }

    Scene scene;
    LogCapture log;
    int stateChanges = 0;
    // Press once more from inside the next state event: a mechanism must be idle again by then.
    bool pressOnStateChange = false;

private:
    template <class T>
    T& Place(std::unique_ptr<SceneObject> object, T& mechanism) {
        mechanism.mechanismColor = Mechanisms::MechanismColor::Red;
        mechanism.ApplyDesignerEdit();
        scene.Adopt(std::move(object));
        scene.StepFrames(1);
        return mechanism;
    }
};

}  // namespace rw::test
