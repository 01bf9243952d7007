#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace rw {

class Collider;

// Base of every coloured mechanism on the road. It binds the mechanism to the colour button of its colour while it
// is enabled, holds the flags the car reads when it reaches the mechanism, and raises one class-wide event when any
// mechanism has finished a motion. The kinds derive from it and decide what a press does and when they are passable.
//
// The car is recognised by the tag "Vehicle" on its body collider's object. A mechanism counts the car leaving its
// trigger volumes; it hears those exits through the engine's trigger callbacks, so its volumes sit on its own object
// or below it with a (kinematic) rigid body on the mechanism's object that they belong to.
class Mechanisms : public Component {
public:
    enum class MechanismType : int32_t {
        None = 0,
        MovableBridge = 1,
        SwingBridge = 2,
        Lift = 3,
        Curve90 = 4,
        Trap = 5
    };
    enum class MechanismColor : int32_t { None = 0, Blue = 1, Red = 2, Yellow = 3 };

    // Any mechanism finished a motion; the car decides again whether it may pass.
    static inline Event<> OnMechanismStateChanged{"Mechanisms.OnMechanismStateChanged"};

    // A label kept with the level; nothing reads it.
    MechanismType mechanismType = MechanismType::None;
    // The button that operates the mechanism; None: no button does.
    MechanismColor mechanismColor = MechanismColor::None;
    // The car is committed to this mechanism: set by the car at an entry volume, cleared at the car's second exit.
    bool isVehicleOnMechanism = false;

    // A press of the mechanism's colour. The base only raises OnMechanismStateChanged; a kind starts its motion here
    // and calls the base from the motion's completion, so the event marks a finished motion.
    virtual void MechanismAction();
    // The car may drive over the mechanism (or off it) now. Base: false.
    virtual bool IsPassable() const;
    // The car drives onto the mechanism and waits on its middle until it is passable. Base: false.
    virtual bool IsWaitingOnMiddle() const;
    // The car stops in front of the mechanism while it is not passable. Base: false.
    virtual bool IsWaitingBeforeMechanism() const;

    // Subscribes MechanismAction to the button event of `mechanismColor`; UnbindAction removes it again.
    void BindAction();
    void UnbindAction();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The exit count every kind shares: every second exit of the car ends its stay on the mechanism.
    void CountExit(const Collider& other, int32_t& counter);
    // A press found a part the motion needs missing (`problem` says which): logs one error naming the kind and the
    // object, the first time only, so a broken level template is reported once and not on every press.
    void ReportBrokenPart(std::string_view kind, std::string_view problem);

    // Set once before the first frame by the kinds that wait; never stored with the level.
    bool isWaitingBefore = false;
    bool isWaitingOnMiddle = false;
    // From an accepted press until that motion's completion.
    bool isTweening = false;

private:
    Event<>* ButtonEvent() const;

    bool _reportedBrokenPart = false;
};

}  // namespace rw
