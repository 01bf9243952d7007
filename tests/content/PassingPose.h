#pragma once

#include "mechanisms/Mechanisms.h"
#include "mechanisms/SwingBridgeMechanism.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace rw::test {

// Puts a mechanism piece in the pose in which its road joins the roads before and after it: pressed until it lets
// the car pass, as a player would before the car gets there, each motion let finish. A swing deck is laid along
// the road as the designer lays it (heading 0): pressed from across it would come to lie the other way round, its
// joints swapped end for end.
inline void LetThrough(Scene& scene, SceneObject& piece) {
    scene.Step(1.0f / 60.0f);
    if (auto* swing = piece.GetComponent<SwingBridgeMechanism>()) {
        swing->isPassThrough = true;
        swing->ApplyDesignerEdit();
    }
    auto* mechanism = piece.GetComponent<Mechanisms>();
    for (int presses = 0; mechanism != nullptr && !mechanism->IsPassable() && presses < 4; ++presses) {
        mechanism->MechanismAction();
        scene.StepFrames(120);
    }
}

// Every mechanism of a placed level, let through one after another.
inline void LetThroughAll(Scene& scene, SceneObject& level) {
    for (Mechanisms* mechanism : level.GetComponentsInChildren<Mechanisms>(true)) {
        LetThrough(scene, mechanism->gameObject());
    }
}

}  // namespace rw::test
