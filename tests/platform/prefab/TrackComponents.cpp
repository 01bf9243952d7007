/*
 * Registers the test components with reflection, so that the prefab tests can read, write and copy
 * their fields by name.
 */
#include "tests/platform/prefab/TrackComponents.h"

#include "platform/core/EnumNames.h"
#include "platform/reflect/Reflect.h"

namespace rw {

// The one definition of the static list that probes append to; it lasts for the whole run, so
// fixtures clear it.
std::vector<std::string> test::LifecycleProbe::calls;

namespace {
// These names are how a colour appears in JSON, such as "Red" in an override.
const EnumRegistration<test::TrackMechanism::MechanismColor> mechanismColorNames{
    {test::TrackMechanism::MechanismColor::None, "None"},
    {test::TrackMechanism::MechanismColor::Blue, "Blue"},
    {test::TrackMechanism::MechanismColor::Red, "Red"},
    {test::TrackMechanism::MechanismColor::Yellow, "Yellow"}};
}  // namespace

RW_REFLECT(test::TrackSpline) {
    Field("length", &test::TrackSpline::length);
    Field("points", &test::TrackSpline::points);
}

RW_REFLECT(test::TrackPiece) {
    Field("spline", &test::TrackPiece::spline);
    Field("nextSpline", &test::TrackPiece::nextSpline);
    Field("exit", &test::TrackPiece::exit);
    Field("In", &test::TrackPiece::In);
    Field("Out", &test::TrackPiece::Out);
}

RW_REFLECT(test::TrackMechanism) {
    Field("mechanismColor", &test::TrackMechanism::mechanismColor).Heading("Base Class");
    // Still a known field, but kept out of files; the Instantiate tests also expect a copy to
    // start with it false.
    Field("isTweening", &test::TrackMechanism::isTweening).NotSaved();
}

RW_REFLECT(test::TrackLift) {
    // Brings in the base fields, so an override can name mechanismColor on a TrackLift.
    Base<test::TrackMechanism>();
    Field("height", &test::TrackLift::height).Heading("Derived Class");
    Field("platform", &test::TrackLift::platform);
    Field("paint", &test::TrackLift::paint);
}

RW_REFLECT(test::TrackLevel) {
    Field("levelID", &test::TrackLevel::levelID);
    Field("firstSpline", &test::TrackLevel::firstSpline);
    Field("pieces", &test::TrackLevel::pieces);
}

RW_REFLECT(test::LifecycleProbe) {
    Field("label", &test::LifecycleProbe::label);
}

}  // namespace rw
