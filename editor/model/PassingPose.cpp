#include "editor/model/PassingPose.h"

#include <cmath>

#include "flow/LevelComponent.h"
#include "mechanisms/LiftMechanism.h"
#include "mechanisms/Mechanisms.h"
#include "mechanisms/SwingBridgeMechanism.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Instantiate.h"
#include "platform/splines/Spline.h"

namespace rw {

namespace {

// Long enough for any motion of a mechanism to finish.
constexpr int MotionFrames = 120;
constexpr int MostPresses = 4;

void LetThrough(Scene& scene, SceneObject& piece) {
    scene.Step(Time::HeadlessDeltaTime);
    if (auto* swing = piece.GetComponent<SwingBridgeMechanism>()) {
        // Pressed from across, the deck would come to lie the other way round, its joints swapped end for end.
        swing->isPassThrough = true;
        swing->ApplyDesignerEdit();
    }
    auto* mechanism = piece.GetComponent<Mechanisms>();
    for (int presses = 0; mechanism != nullptr && !mechanism->IsPassable() && presses < MostPresses; ++presses) {
        mechanism->MechanismAction();
        scene.StepFrames(MotionFrames);
    }
}

bool Read(const SceneObject& piece, bool exit, Joint& joint) {
    if (piece.GetComponent<LevelComponent>() == nullptr) {
        return false;
    }
    Scene scratch;
    SceneObject* copy = Instantiate(piece, scratch);
    if (copy == nullptr) {
        return false;
    }
    copy->transform().SetPositionAndRotation(piece.transform().position(), piece.transform().rotation());
    copy->transform().SetLocalScale(piece.transform().lossyScale());
    // A lift takes the car on at the floor it waits at.
    if (exit || copy->GetComponent<LiftMechanism>() == nullptr) {
        LetThrough(scratch, *copy);
    }
    auto* joints = copy->GetComponent<LevelComponent>();
    const Spline* spline = joints->GetSpline();
    if (spline == nullptr) {
        return false;
    }
    joint.point = exit ? joints->GetOutVertex() : joints->GetInVertex();
    joint.heading = PassingPose::HeadingOf(spline->EvaluateTangent(exit ? 1.0f : 0.0f));
    return true;
}

}  // namespace

float PassingPose::HeadingOf(const Vector3& direction) {
    constexpr float Degrees = 57.29577951308232f;
    float heading = std::atan2(direction.x, direction.z) * Degrees;
    // Whole thousandths, so a quarter turn reads 90 and not 89.99999.
    heading = std::round(heading * 1000.0f) / 1000.0f;
    return heading < 0.0f ? heading + 360.0f : (heading >= 360.0f ? heading - 360.0f : heading);
}

bool PassingPose::Entry(const SceneObject& piece, Joint& joint) {
    return Read(piece, false, joint);
}

bool PassingPose::Exit(const SceneObject& piece, Joint& joint) {
    return Read(piece, true, joint);
}

}  // namespace rw
