#pragma once

#include <cstdint>

#include "mechanisms/MovingMechanism.h"

namespace rw {

// A platform that carries a piece of road, and the car on it, one floor up or down per press of its colour. The car
// always drives onto a lift, stops on its middle and waits there until the lift stands at `passThroughPosition`.
// The lift moves its own transform; its road (spline, volumes, solid colliders) hangs below it and rides along.
class LiftMechanism : public MovingMechanism {
public:
    enum class LiftMoveDirection : int32_t { None = 0, Down = -1, Up = 1 };
    enum class LiftPosition : int32_t { Down = -1, Mid = 0, Up = 1 };

    LiftMechanism() : MovingMechanism(WaitingMode::OnMiddle) {}

    // Height of one floor step along the lift's local vertical axis, in scene units.
    static constexpr float FloorLevelMul = 10.0f;
    // Seconds one floor step takes.
    static constexpr float MoveDuration = 0.5f;

    // The direction of the next move; reversed at the end of every move.
    LiftMoveDirection moveDirection = LiftMoveDirection::Up;
    // The floor the lift stands at, or is moving to: the starting floor plus every accepted press, unbounded.
    LiftPosition currentPosition = LiftPosition::Mid;
    // The floor at which the car may drive off.
    LiftPosition passThroughPosition = LiftPosition::Up;
    // Come down whatever happens: every press is obeyed, even during a move or with the car aboard at the passing
    // floor, and the car drives off at its next decision whatever the floor.
    bool neOlursaOlsunAsagiIn = false;

    void MechanismAction() override;
    bool IsPassable() const override;

protected:
    // Reverses `moveDirection` before the car hears of the finished move.
    void CompleteMotion() override;
};

}  // namespace rw
