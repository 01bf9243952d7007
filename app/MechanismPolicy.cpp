#include "app/MechanismPolicy.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "flow/LevelComponent.h"
#include "mechanisms/Curve90Mechanism.h"
#include "mechanisms/LiftMechanism.h"
#include "mechanisms/Mechanisms.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/splines/Spline.h"
#include "vehicle/VehicleController.h"

namespace rw {

namespace {

AutoplayPolicy::Press PressFor(Mechanisms::MechanismColor color) {
    switch (color) {
        case Mechanisms::MechanismColor::Red:
            return AutoplayPolicy::Press::Red;
        case Mechanisms::MechanismColor::Yellow:
            return AutoplayPolicy::Press::Yellow;
        case Mechanisms::MechanismColor::Blue:
            return AutoplayPolicy::Press::Blue;
        case Mechanisms::MechanismColor::None:
            break;
    }
    return AutoplayPolicy::Press::None;
}

// One mechanism on the road that is still to come, or that the car is at or on.
struct Need {
    const Mechanisms* mechanism = nullptr;
    AutoplayPolicy::Press press = AutoplayPolicy::Press::None;
    // It is as the car will need it.
    bool met = true;
    // A press now would not come too early: a lift is moved only with the car standing on it.
    bool timely = true;
    // It would take a press now (given it is not moving).
    bool takesPress = false;
};

// The car's stay on a mechanism: from its entry volume to its second exit, and while it drives the mechanism's road.
bool CarIsOn(const Mechanisms& mechanism, const VehicleController& car, const Mechanisms* underCar) {
    return mechanism.isVehicleOnMechanism || car.currentMechanism() == &mechanism || underCar == &mechanism;
}

// What a press of its colour does to the mechanism, as each kind guards its presses.
bool TakesPress(const MechanismPolicy::RoadMechanism& road) {
    const Mechanisms& mechanism = *road.mechanism;
    const bool on = mechanism.isVehicleOnMechanism;
    if (road.lift != nullptr) {
        return road.lift->neOlursaOlsunAsagiIn || !(on && road.lift->IsPassable());
    }
    if (road.curve != nullptr) {
        return road.curve->pivot && !on;
    }
    // The bridges and the barrier.
    return !(on && mechanism.IsPassable());
}

Need Assess(const MechanismPolicy::RoadMechanism& road, const VehicleController& car, const Mechanisms* underCar) {
    const Mechanisms& mechanism = *road.mechanism;
    Need need;
    need.mechanism = &mechanism;
    need.press = PressFor(mechanism.mechanismColor);
    need.takesPress = TakesPress(road);
    const bool on = CarIsOn(mechanism, car, underCar);
    if (road.lift != nullptr) {
        // The car drives onto a lift where it joins the road before it, and off it at the passing floor.
        const bool standsOnIt = car.arac_zaten_stoptaydi && underCar == &mechanism;
        need.met = on ? mechanism.IsPassable() : !mechanism.IsPassable();
        need.timely = !on || standsOnIt;
        return need;
    }
    if (road.curve != nullptr && on) {
        // Too late either way: the car is on the curve, which no longer turns.
        return need;
    }
    need.met = mechanism.IsPassable();
    return need;
}

// A lift that comes down whatever happens sends the car off at the next finished motion of any mechanism, at
// whatever floor it stands: until it stands at its passing floor, nothing but its own colour may be pressed.
bool HoldsTheCar(const Need& need, const MechanismPolicy::RoadMechanism& road) {
    return road.lift != nullptr && road.lift->neOlursaOlsunAsagiIn && !need.mechanism->IsPassable();
}

}  // namespace

bool MechanismPolicy::Settling(Press press) const {
    return Time::time - _lastPress[static_cast<size_t>(press)] < SettleSeconds;
}

void MechanismPolicy::Road::Restart(const VehicleController& car, const Spline* spline) {
    _mechanisms.clear();
    _walked.clear();
    _last = nullptr;
    if (spline != nullptr) {
        Walk(spline->GetComponentInParent<LevelComponent>());
    }
    if (const Mechanisms* mechanism = car.currentMechanism()) {
        Walk(mechanism->GetComponent<LevelComponent>());
    }
}

bool MechanismPolicy::Road::Walk(const LevelComponent* piece) {
    if (piece == nullptr || !_walked.insert(piece).second) {
        return false;
    }
    _last = piece;
    if (const auto* mechanism = piece->GetComponent<Mechanisms>()) {
        _mechanisms.push_back({mechanism, dynamic_cast<const LiftMechanism*>(mechanism),
                               dynamic_cast<const Curve90Mechanism*>(mechanism)});
    }
    return true;
}

const MechanismPolicy::RoadMechanism* MechanismPolicy::Road::At(size_t index) {
    // Each piece names the road after it.
    while (index >= _mechanisms.size() && _last != nullptr) {
        const Spline* next = _last->GetNextSpline();
        if (!Walk(next != nullptr ? next->GetComponentInParent<LevelComponent>() : nullptr)) {
            _last = nullptr;
        }
    }
    return index < _mechanisms.size() ? &_mechanisms[index] : nullptr;
}

MechanismPolicy::Road& MechanismPolicy::RoadFor(const Scene& scene, const VehicleController& car,
                                                const Spline* carSpline) {
    if (_road.read && _road.carSpline == carSpline && _road.taken == car.currentMechanism() &&
        _road.componentsVersion == scene.componentsVersion()) {
        return _road;
    }
    _road.read = true;
    _road.carSpline = carSpline;
    _road.taken = car.currentMechanism();
    _road.componentsVersion = scene.componentsVersion();
    _road.underCar = carSpline != nullptr ? carSpline->GetComponentInParent<Mechanisms>() : nullptr;
    _road.Restart(car, carSpline);
    return _road;
}

AutoplayPolicy::Press MechanismPolicy::Choose(const Scene& scene) {
    const auto* car = scene.FindObjectOfType<VehicleController>();
    if (car == nullptr) {
        return Press::None;
    }
    const Spline* carSpline = car->follower() != nullptr ? car->follower()->spline.Get() : nullptr;
    Road& road = RoadFor(scene, *car, carSpline);
    // The mechanisms the car has not left behind, in the order it meets them. A colour is out of reach further
    // down the road once it is settling or a mechanism met earlier would take its press; with every colour out
    // of reach the walk stops, so a decision looks no further than it has to.
    std::array<bool, 4> outOfReach{true, Settling(Press::Red), Settling(Press::Yellow), Settling(Press::Blue)};
    for (size_t target = 0;; ++target) {
        const RoadMechanism* mechanism = road.At(target);
        if (mechanism == nullptr) {
            break;
        }
        const Need need = Assess(*mechanism, *car, road.underCar);
        const size_t colour = static_cast<size_t>(need.press);
        if (!need.met && need.timely && need.takesPress && !outOfReach[colour]) {
            _lastPress[colour] = Time::time;
            return need.press;
        }
        outOfReach[colour] = outOfReach[colour] || need.takesPress;
        // Only the first mechanism ahead may be such a lift: those after it wait until the car has left it.
        if ((target == 0 && HoldsTheCar(need, *mechanism)) ||
            std::all_of(outOfReach.begin(), outOfReach.end(), [](bool out) { return out; })) {
            break;
        }
    }
    return Press::None;
}

}  // namespace rw
