#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"
#include "platform/splines/PositionTrigger.h"
#include "platform/splines/Spline.h"
#include "platform/splines/SplineFollower.h"
#include "platform/splines/SplineMoveEventArgs.h"
#include "platform/tween/TweenSequence.h"

namespace rw {

template <class T>
struct Reflector;
class BorderCollider;
class Collider;
class Mechanisms;

// Drives the player's car along the level's splines. The player never steers: the follower moves the kinematic
// body, and this component decides how fast it goes (speed ramps), which spline comes next (the volumes the car
// passes), what happens at a mechanism, the pickups, the finish and the fall off the end of the road.
//
// Adding it to a vehicle adds a rigid body and a follower when the vehicle has none, tags the first box collider at
// or below the vehicle "Vehicle" (the mechanisms know the car by it), takes the cruising speed and the ramp time of
// the selected vehicle, and puts one position trigger, "Waiting", first in the follower's list. It subscribes to the
// level and panel events while enabled, so a freshly spawned car hears the next pre-start.
class VehicleController : public Component {
public:
    using Requires = RequiredComponents<RigidBody, SplineFollower>;

    // The car picked up a coin.
    static inline Event<> OnCoinCollected{"VehicleController.OnCoinCollected"};
    // The car picked up a key.
    static inline Event<> OnKeyCollected{"VehicleController.OnKeyCollected"};

    // Factor on the cruising speed while the car is on a mechanism.
    static constexpr float MechanismSpeedFactor = 0.63f;
    // Every ramp starts this many seconds after it is asked for.
    static constexpr float RampDelay = 0.05f;
    // Game seconds between running off the road and the level failing.
    static constexpr float FailDelay = 1.0f;
    static constexpr float DefaultSpeed = 8.0f;
    static constexpr float DefaultAcceleration = 1.0f;
    static constexpr const char* WaitingTriggerName = "Waiting";

    // The mechanism entry volume taken last.
    Ref<BorderCollider> currentCollider;
    // The car stands at a mechanism (in front of it, or on the middle of a lift): continuing after a pause leaves
    // it standing. Cleared when the car drives on and at every pre-start.
    bool arac_zaten_stoptaydi = false;
    // From a restart on the pause panel until the next level start: border volumes are ignored and a decision at a
    // mechanism does not start the car.
    bool gameIsRestarting = false;

    // Ramps the speed to the cruising speed (times the mechanism factor while on a mechanism) over the ramp time,
    // starting RampDelay seconds from now. Without a current mechanism and already at cruising speed it does
    // nothing. A new ramp ends the one before it.
    void Move();
    // The "Waiting" trigger's handler: stops the car on the middle of a mechanism's track.
    void OnCPReached(const SplineMoveEventArgs& args);
    // The follower reached the end it drives to: the next spline, or the fall.
    void OnSplineFinish();

    // What the car has decided so far (tests, traces, the autoplayer).
    float defSpeed() const { return _defSpeed; }
    float defAcceleration() const { return _defAcceleration; }
    float moveMultiplier() const { return _moveMultiplier; }
    Spline* nextSpline() const { return _nextSpline.Get(); }
    bool isInBorder() const { return _isInBorder; }
    Mechanisms* currentMechanism() const { return _mechanism.Get(); }
    SplineFollower* follower() const { return _splineController.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    friend struct Reflector<VehicleController>;

    void LevelPreStart();
    void LevelStart();
    void Stop();
    void PauseGame();
    void ContinueGame();
    void RestartGame();
    void ActivateVehicleControl();
    void DeactivateVehicleControl();
    void OnMechanismStateChanged();
    void DecideToMove();
    void ChangeSpline();
    void LevelFail();
    Routine FailAfterFall();

    void EndReached(const SplineMoveEventArgs& args);
    void EnterBorder(SceneObject& volume);
    void EnterMechanism(SceneObject& volume);
    void PickUp(SceneObject& volume);
    void Finish();
    // On the current level copy's first spline at its beginning, posed there at once; direction and speed stay.
    void StandAtStart();
    // The follower's first trigger, which set-up made "Waiting"; nullptr if someone emptied the list.
    PositionTrigger* WaitingTrigger() const;

    Ref<SplineFollower> _splineController;
    Ref<RigidBody> _rigidbody;
    float _defSpeed = DefaultSpeed;
    float _defAcceleration = DefaultAcceleration;
    float _moveMultiplier = 1.0f;
    Ref<Mechanisms> _mechanism;
    Ref<Spline> _nextSpline;
    bool _isInBorder = false;
    TweenSequence _sequence;
    RoutineId _failRoutine = 0;
};

}  // namespace rw
