/*
 * Turns level events, trigger volumes and mechanism changes into the car's speed and its next
 * spline. Volume entries record _nextSpline, _isInBorder and _mechanism; when the follower reaches
 * the end of its spline, that record either carries the car onto the next spline or, if empty,
 * lets it fall and fails the level. Move and Stop set the speed, and both first kill the ramp in
 * _sequence. Awake must have filled the follower and body references before any handler runs, and
 * LevelPreStart resets the car before LevelStart sets it moving.
 */
#include "vehicle/VehicleController.h"

#include <functional>

#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "mechanisms/LiftMechanism.h"
#include "mechanisms/Mechanisms.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/device/Vibration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tweens.h"
#include "progress/VehicleManager.h"
#include "ui/GamePanel.h"
#include "ui/PausePanel.h"
#include "vehicle/BorderCollider.h"

namespace rw {

// This is all state of the running game, which Awake, the level events and the volumes fill in
// again, so none of it is marked for saving.
RW_REFLECT(VehicleController) {
    Field("currentCollider", &VehicleController::currentCollider).NotSaved();
    Field("arac_zaten_stoptaydi", &VehicleController::arac_zaten_stoptaydi).NotSaved();
    Field("gameIsRestarting", &VehicleController::gameIsRestarting).NotSaved();
    Field("_defSpeed", &VehicleController::_defSpeed).NotSaved();
    Field("_defAcceleration", &VehicleController::_defAcceleration).NotSaved();
    Field("_moveMultiplier", &VehicleController::_moveMultiplier).NotSaved();
    Field("_mechanism", &VehicleController::_mechanism).NotSaved();
    Field("_nextSpline", &VehicleController::_nextSpline).NotSaved();
    Field("_isInBorder", &VehicleController::_isInBorder).NotSaved();
}

namespace {

// Compares by address, and an object without a parent counts as first. EnterBorder uses the answer
// to tell which end of a spline the car comes in at.
bool IsFirstChild(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    return parent == nullptr || parent->Child(0) == &object;
}

}  // namespace

void VehicleController::Awake() {
    if (auto* body = gameObject().GetComponentInChildren<BoxCollider>(true)) {
        body->gameObject().tag = "Vehicle";
    } else {
        Log::Error("VehicleController on \"" + gameObject().name +
                   "\": the vehicle has no box collider; the mechanisms will not see it leave.");
    }
    _splineController = GetComponent<SplineFollower>();
    _rigidbody = GetComponent<RigidBody>();

    const Vehicle* selected = VehicleManager::Instance ? VehicleManager::Instance->GetSelectedVehicle() : nullptr;
    if (selected != nullptr) {
        _defSpeed = selected->vehicleSpeed;
        _defAcceleration = selected->acceleration;
    } else {
        Log::Warning("VehicleController: no selected vehicle; the car drives at 8 units/s with 1 s ramps.");
    }

    // Gravity has no effect while the body is kinematic. It is set here so that the car falls as
    // soon as DeactivateVehicleControl makes the body dynamic.
    _rigidbody->SetUseGravity(true);
    _rigidbody->SetKinematic(true);
    _rigidbody->SetInterpolation(RigidBody::Interpolation::Interpolate);
    _rigidbody->SetCollisionDetection(RigidBody::CollisionDetection::ContinuousDynamic);

    _splineController->OnEndReached.Subscribe<&VehicleController::EndReached>(this);
    // Sits at the middle of the spline and works both ways, because ChangeSpline may send the car
    // from 1 to 0. It has no handler of this class until EnterMechanism subscribes one.
    _splineController->AddTrigger(WaitingTriggerName, 0.5f, PositionTrigger::Directions::Both);
}

void VehicleController::OnEnable() {
    LevelManager::OnLevelPreStart.Subscribe<&VehicleController::LevelPreStart>(this);
    LevelManager::OnLevelStart.Subscribe<&VehicleController::LevelStart>(this);
    Mechanisms::OnMechanismStateChanged.Subscribe<&VehicleController::OnMechanismStateChanged>(this);
    GamePanel::OnPauseClicked.Subscribe<&VehicleController::PauseGame>(this);
    PausePanel::OnRestartClicked.Subscribe<&VehicleController::RestartGame>(this);
    PausePanel::OnContinueClicked.Subscribe<&VehicleController::ContinueGame>(this);
}

// Must mirror OnEnable line by line: these events are static and outlive the car, so a handler
// left behind would be called on a disabled or destroyed component.
void VehicleController::OnDisable() {
    LevelManager::OnLevelPreStart.Unsubscribe<&VehicleController::LevelPreStart>(this);
    LevelManager::OnLevelStart.Unsubscribe<&VehicleController::LevelStart>(this);
    Mechanisms::OnMechanismStateChanged.Unsubscribe<&VehicleController::OnMechanismStateChanged>(this);
    GamePanel::OnPauseClicked.Unsubscribe<&VehicleController::PauseGame>(this);
    PausePanel::OnRestartClicked.Unsubscribe<&VehicleController::RestartGame>(this);
    PausePanel::OnContinueClicked.Unsubscribe<&VehicleController::ContinueGame>(this);
}

PositionTrigger* VehicleController::WaitingTrigger() const {
    if (!_splineController || _splineController->triggers.empty()) {
        return nullptr;
    }
    return _splineController->triggers.front().get();
}

void VehicleController::LevelPreStart() {
    // A restart within the second after a fall must not fail the new attempt.
    StopRoutine(_failRoutine);
    _failRoutine = 0;
    arac_zaten_stoptaydi = false;
    Spline* first = LevelManager::currentLevel ? LevelManager::currentLevel->GetFirstSpline() : nullptr;
    if (first == nullptr) {
        Log::Error("VehicleController: the current level has no first spline; the car stays where it is.");
    }
    _splineController->SetSpline(first, 0.0f, Spline::Direction::Forward);
    if (PositionTrigger* waiting = WaitingTrigger()) {
        // Drops an OnCPReached left over from an attempt that ended before the middle; otherwise
        // the car would stop halfway along the first spline.
        waiting->OnPassed.Clear();
    }
    _mechanism = nullptr;
    // Undoes a fall or a restart, both of which leave the follower off and the body dynamic. The
    // pose is applied only after that.
    ActivateVehicleControl();
    if (first != nullptr) {
        _splineController->ApplyPose();
    }
}

void VehicleController::LevelStart() {
    // Cleared here and not at the pre-start, so border volumes touched while the car is being put
    // back at the start are still ignored.
    gameIsRestarting = false;
    Move();
}

void VehicleController::Move() {
    arac_zaten_stoptaydi = false;
    // An older ramp left running would keep writing the speed: after the next stop, or towards a mechanism's
    // speed the car has already left behind.
    _sequence.Kill();
    if (const Mechanisms* mechanism = _mechanism.Get()) {
        // With a cruising speed of 8 the target on a mechanism is 8 * 0.63 = 5.04. Once the
        // mechanism's flag is false, the next Move aims at the full 8 again.
        _moveMultiplier = mechanism->isVehicleOnMechanism ? MechanismSpeedFactor : 1.0f;
    } else {
        _moveMultiplier = 1.0f;
        // Exact on purpose: only a car already at cruising speed skips the ramp.
        if (std::equal_to<float>()(_splineController->speed, _defSpeed)) {
            return;
        }
    }
    Scene* running = scene();
    if (running == nullptr) {
        return;
    }
    // With the default values the ramp starts after 0.05 s and runs for 1 s, so the target speed
    // is reached about 1.05 s after the call.
    const Tween ramp =
        Tweens::To(*_splineController, &SplineFollower::speed, _defSpeed * _moveMultiplier, _defAcceleration)
            .SetDelay(RampDelay);
    _sequence = Tweens::Sequence(*running).Append(ramp).SetLink(*this);
}

// Takes effect at once, with no ramp down. It leaves arac_zaten_stoptaydi alone, so a caller that
// stops the car for a mechanism has to set that flag itself.
void VehicleController::Stop() {
    _sequence.Kill();
    _splineController->speed = 0.0f;
}

// Stop discards the running ramp, so ContinueGame has to begin a new one with Move instead of
// resuming the old.
void VehicleController::PauseGame() {
    Stop();
    Time::timeScale = 0.0f;
}

void VehicleController::ContinueGame() {
    // Restored before the flag is tested, because the mechanisms must run again even when the car
    // itself stays put.
    Time::timeScale = 1.0f;
    // Standing at a mechanism the car stays put: it drives on when the mechanism lets it, not when play goes on.
    if (arac_zaten_stoptaydi) {
        return;
    }
    Move();
}

void VehicleController::RestartGame() {
    gameIsRestarting = true;
    // From here the car is left to physics until LevelPreStart takes control back.
    DeactivateVehicleControl();
}

void VehicleController::ActivateVehicleControl() {
    Stop();
    _splineController->SetEnabled(true);
    _rigidbody->SetKinematic(true);
}

void VehicleController::DeactivateVehicleControl() {
    Stop();
    _splineController->SetEnabled(false);
    _rigidbody->SetKinematic(false);
}

void VehicleController::OnMechanismStateChanged() {
    // The event does not say which mechanism changed, so it also arrives for others. A car without
    // a current mechanism ignores it; otherwise DecideToMove asks only its own.
    if (_mechanism) {
        DecideToMove();
    }
}

void VehicleController::DecideToMove() {
    Mechanisms* mechanism = _mechanism.Get();
    if (mechanism == nullptr) {
        return;
    }
    if (const auto* lift = dynamic_cast<const LiftMechanism*>(mechanism); lift && lift->neOlursaOlsunAsagiIn) {
        Move();
    }
    const bool waitsOnMiddle = mechanism->IsWaitingOnMiddle();
    const bool passable = mechanism->IsPassable();
    // The speed is left as it is: a car still rolling goes on to the middle, where OnCPReached
    // stops it, and one already standing there keeps standing.
    if (waitsOnMiddle && !passable) {
        return;
    }
    // The car stops only if all three conditions hold. An impassable mechanism that waits neither
    // on the middle nor in front falls through to Move.
    if (!waitsOnMiddle && !passable && mechanism->IsWaitingBeforeMechanism()) {
        Stop();
        arac_zaten_stoptaydi = true;
        return;
    }
    if (!gameIsRestarting) {
        Move();
    }
}

void VehicleController::OnCPReached(const SplineMoveEventArgs&) {
    Stop();
    arac_zaten_stoptaydi = true;
    if (PositionTrigger* waiting = WaitingTrigger()) {
        // Makes the stop a one-time event. If the handler stayed, the car would also halt at the
        // middle of the next spline it drives.
        waiting->OnPassed.Clear();
    }
}

void VehicleController::EndReached(const SplineMoveEventArgs&) {
    OnSplineFinish();
}

void VehicleController::OnSplineFinish() {
    if (_nextSpline) {
        ChangeSpline();
        return;
    }
    // Has to come before AddForce, since a kinematic body ignores forces.
    DeactivateVehicleControl();
    _rigidbody->AddForce(Vector3(0.0f, 0.0f, 1.0f), RigidBody::ForceMode::Force);
    LevelFail();
}

// True means the car enters at the spline's beginning and drives 0 to 1; false means it enters at
// the far end and drives 1 to 0. The speed is not set here, so a running ramp carries on across
// the change.
void VehicleController::ChangeSpline() {
    if (_isInBorder) {
        _splineController->SetSpline(_nextSpline.Get(), 0.0f, Spline::Direction::Forward);
    } else {
        _splineController->SetSpline(_nextSpline.Get(), 1.0f, Spline::Direction::Backward);
    }
}

void VehicleController::LevelFail() {
    // Restarts the countdown, so two falls in quick succession report one failure, not two.
    StopRoutine(_failRoutine);
    _failRoutine = StartRoutine(FailAfterFall());
}

Routine VehicleController::FailAfterFall() {
    co_await WaitForSeconds{FailDelay};
    LevelManager::LevelFail();
}

void VehicleController::OnTriggerEnter(Collider& other) {
    SceneObject& volume = other.gameObject();
    if (volume.CompareTag("BorderCollider")) {
        EnterBorder(volume);
    } else if (volume.CompareTag("Mechanism")) {
        EnterMechanism(volume);
    } else if (volume.CompareTag("Key") || volume.CompareTag("Coin")) {
        PickUp(volume);
    } else if (volume.CompareTag("Finish")) {
        Finish();
    }
}

void VehicleController::EnterBorder(SceneObject& volume) {
    if (gameIsRestarting) {
        return;
    }
    // Reaching a border volume ends the car's business with the mechanism, even if the volume
    // belongs to its own spline. The Move below therefore uses factor 1.
    _mechanism = nullptr;
    Spline* spline = volume.GetComponentInParent<Spline>();
    // A volume of the spline already being driven offers no road ahead. Clearing _nextSpline means
    // the last volume entered before the end decides: if it was the car's own, the car falls.
    if (spline == _splineController->spline.Get()) {
        _nextSpline = nullptr;
        return;
    }
    _nextSpline = spline;
    _isInBorder = IsFirstChild(volume);
    Move();
}

void VehicleController::EnterMechanism(SceneObject& volume) {
    BorderCollider* entry = volume.GetComponent<BorderCollider>();
    if (entry == nullptr) {
        Log::Error("VehicleController: the volume \"" + volume.Path() +
                   "\" is tagged Mechanism but has no BorderCollider; the car passes it.");
        return;
    }
    currentCollider = entry;
    _nextSpline = entry->spline;
    // Returns before _mechanism is touched, so the car keeps the mechanism it had, and its speed
    // as well.
    if (_nextSpline.Get() == _splineController->spline.Get()) {
        _nextSpline = nullptr;
        return;
    }
    _isInBorder = entry->isInBorder;
    _mechanism = volume.GetComponentInParent<Mechanisms>();
    Mechanisms* mechanism = _mechanism.Get();
    // _nextSpline and _isInBorder are already set at this point, so the car can still change to
    // the entry's spline without a mechanism.
    if (mechanism == nullptr) {
        Log::Error("VehicleController: the entry volume \"" + volume.Path() +
                   "\" has no mechanism on it or above it; the car drives on.");
        return;
    }
    // Set before DecideToMove, because Move reads this flag to choose the slower speed.
    mechanism->isVehicleOnMechanism = true;
    // No decision is made yet: the car keeps its present speed and is stopped by the trigger at
    // 0.5. Subscribing only here lets it pass the middle of ordinary splines.
    if (mechanism->IsWaitingOnMiddle()) {
        if (PositionTrigger* waiting = WaitingTrigger()) {
            waiting->OnPassed.Subscribe<&VehicleController::OnCPReached>(this);
        }
        return;
    }
    DecideToMove();
}

// Child 0 is hidden and child 1 is shown in its place; a volume lacking either still counts as
// collected.
void VehicleController::PickUp(SceneObject& volume) {
    if (SceneObject* shown = volume.Child(0)) {
        shown->SetActive(false);
    }
    if (SceneObject* taken = volume.Child(1)) {
        taken->SetActive(true);
    }
    if (volume.CompareTag("Key")) {
        OnKeyCollected.Raise();
        Vibration::Vibrate();
        // Without this return a key would also raise the coin event.
        return;
    }
    OnCoinCollected.Raise();
}

void VehicleController::Finish() {
    StandAtStart();
    // Standing still, the car neither drives the finished level again nor follows a spline of a removed copy.
    Stop();
    LevelManager::LevelComplete();
    // Below the last level the completion has just put the next level's copy in place of the finished one. Left on
    // the removed copy's spline, the car would take the new copy's start volume for a road ahead and drive off
    // towards it while the result panel shows; on the new copy's own first spline that volume is its own road.
    StandAtStart();
}

void VehicleController::StandAtStart() {
    Spline* first = LevelManager::currentLevel ? LevelManager::currentLevel->GetFirstSpline() : nullptr;
    // Written directly instead of through SetSpline, which would need a direction. Without a
    // current level the follower is left with no spline.
    _splineController->spline = first;
    _splineController->position = 0.0f;
    // Posed at the start now, not at the next step: a car left standing in the finish would meet the next copy's
    // finish volume at once.
    _splineController->ApplyPose();
}

}  // namespace rw
