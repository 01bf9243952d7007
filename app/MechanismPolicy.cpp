#include "app/MechanismPolicy.h"

#include "mechanisms/Mechanisms.h"
#include "platform/core/Scene.h"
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

}  // namespace

AutoplayPolicy::Press MechanismPolicy::Choose(const Scene& scene) {
    const auto* car = scene.FindObjectOfType<VehicleController>();
    if (car == nullptr || !car->arac_zaten_stoptaydi) {
        return Press::None;
    }
    const Mechanisms* mechanism = car->currentMechanism();
    if (mechanism == nullptr || mechanism->IsPassable()) {
        return Press::None;
    }
    return PressFor(mechanism->mechanismColor);
}

}  // namespace rw
