/*
 * Connects a mechanism to its colour's button while it is enabled and keeps the bookkeeping that
 * the kinds share. A press reaches MechanismAction through virtual dispatch, so a kind's override
 * runs first; the base version is called at the end of the motion and tells the listeners. The
 * car's exits come in through CountExit, which releases the mechanism.
 */
#include "mechanisms/Mechanisms.h"

#include <string>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "ui/GamePanel.h"

namespace rw {

RW_REFLECT(Mechanisms) {
    Field("mechanismType", &Mechanisms::mechanismType).Heading("Base Class");
    Field("mechanismColor", &Mechanisms::mechanismColor);
    // Run-time state: a freshly placed level never has the car on it.
    Field("isVehicleOnMechanism", &Mechanisms::isVehicleOnMechanism).NotSaved();
}

namespace {

const EnumRegistration<Mechanisms::MechanismType> g_mechanismTypeNames{
    {Mechanisms::MechanismType::None, "None"},
    {Mechanisms::MechanismType::MovableBridge, "MovableBridge"},
    {Mechanisms::MechanismType::SwingBridge, "SwingBridge"},
    {Mechanisms::MechanismType::Lift, "Lift"},
    {Mechanisms::MechanismType::Curve90, "Curve90"},
    {Mechanisms::MechanismType::Trap, "Trap"},
};
const EnumRegistration<Mechanisms::MechanismColor> g_mechanismColorNames{
    {Mechanisms::MechanismColor::None, "None"},
    {Mechanisms::MechanismColor::Blue, "Blue"},
    {Mechanisms::MechanismColor::Red, "Red"},
    {Mechanisms::MechanismColor::Yellow, "Yellow"},
};

}  // namespace

void Mechanisms::MechanismAction() {
    OnMechanismStateChanged.Raise();
}

bool Mechanisms::IsPassable() const {
    return false;
}

bool Mechanisms::IsWaitingOnMiddle() const {
    return false;
}

bool Mechanisms::IsWaitingBeforeMechanism() const {
    return false;
}

// Binding and unbinding both look the event up from the present mechanismColor, so the colour must
// not change while the mechanism is enabled: the unsubscribe would go to a different button. None
// gives null, and both then do nothing.
Event<>* Mechanisms::ButtonEvent() const {
    switch (mechanismColor) {
        case MechanismColor::Blue:
            return &GamePanel::OnBlueButtonClicked;
        case MechanismColor::Red:
            return &GamePanel::OnRedButtonClicked;
        case MechanismColor::Yellow:
            return &GamePanel::OnYellowButtonClicked;
        case MechanismColor::None:
            break;
    }
    return nullptr;
}

void Mechanisms::BindAction() {
    if (Event<>* button = ButtonEvent()) {
        button->Subscribe<&Mechanisms::MechanismAction>(this);
    }
}

void Mechanisms::UnbindAction() {
    if (Event<>* button = ButtonEvent()) {
        button->Unsubscribe<&Mechanisms::MechanismAction>(this);
    }
}

void Mechanisms::OnEnable() {
    BindAction();
}

void Mechanisms::OnDisable() {
    UnbindAction();
}

void Mechanisms::CountExit(const Collider& other, int32_t& counter) {
    if (!other.gameObject().CompareTag("Vehicle")) {
        return;
    }
    ++counter;
    // The first exit leaves the counter at 1 and the car still committed; the second makes it 2,
    // which clears the flag and restarts the count at 0 for the next visit. Objects without the
    // tag never get this far.
    if (counter == 2) {
        counter = 0;
        isVehicleOnMechanism = false;
    }
}

void Mechanisms::ReportBrokenPart(std::string_view kind, std::string_view problem) {
    // One flag covers every kind of problem, so after the first report a different missing part on
    // the same mechanism stays silent too.
    if (_reportedBrokenPart) {
        return;
    }
    _reportedBrokenPart = true;
    Log::Error(std::string(kind) + " on \"" + gameObject().Path() + "\": " + std::string(problem) +
               "; its presses are ignored.");
}

}  // namespace rw
