/*
 * Checks the reflection layer from registration to use. Probe types with many kinds of field are
 * registered with RW_REFLECT, and the tests then walk those fields, write them to JSON and read
 * them back, copy them between components and look types up in the registry. The fixture's Write
 * and Read both take paths from the same detached root, so a reference written by one can be found
 * again by the other. Bad input is judged by the captured log together with the state of the probe
 * afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/internal/EngineAccess.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/Reflect.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace test {

// A plain struct rather than a component, so it is reflected as a Record and lives inside its
// owner's field. Its marker lets the tests see whether references nested in records and lists are
// found, written and remapped.
struct ReflectWaypoint {
    std::string name;
    float position = 0.0f;
    Ref<SceneObject> marker;
};

// Reflected on its own as well as through ReflectProbe, so the tests can tell an inherited field,
// and an object of only the base type, from the derived ones.
class ReflectProbeBase : public Component {
public:
    int32_t baseValue = 1;
};

// One field of every kind reflection handles.
class ReflectProbe : public ReflectProbeBase {
public:
    enum class Mode : int32_t { Idle = 0, Driving = 1, Falling = 2 };
    // Has no EnumRegistration, unlike Mode, so its values go to JSON as plain numbers: C is
    // written as 2.
    enum class Unnamed : int32_t { A = 0, B = 1, C = 2 };

    bool flag = false;
    int32_t count = 0;
    int64_t big = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    Mode mode = Mode::Idle;
    Unnamed unnamed = Unnamed::A;
    Vector2 offset;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Color tint = Color::White();
    std::vector<int32_t> numbers;
    std::vector<bool> switches;
    std::array<float, 3> weights{};
    ReflectWaypoint waypoint;
    std::vector<ReflectWaypoint> waypoints;
    Ref<SceneObject> target;
    Ref<ReflectProbe> partner;
    std::vector<Ref<ReflectProbe>> partners;
    Ref<Transform> anchor;
    // Registered as NotSaved: files and copies leave it out, but DumpState shows it.
    int32_t frames = 0;

    float mass() const { return _mass; }
    // Clamps, so a test can tell the setter ran.
    void SetMass(float value) {
        _mass = value < 0.0f ? 0.0f : value;
        ++massSets;
    }
    // Counts setter calls, so a test can tell one write through SetMass from none or several, even
    // where the mass alone would look right.
    int32_t massSets = 0;

private:
    // Private, so reflection can reach it only through mass() and SetMass(), which is why it is
    // registered as a Property and not as a Field.
    float _mass = 1.0f;
};

// Cannot be instantiated because of the pure virtual method; the registry must still know the
// type, and its CreateComponent must answer null.
class ReflectAbstract : public Component {
public:
    virtual void Act() = 0;
};

class ReflectNeeded : public Component {};

// Names ReflectNeeded as required; the registry test checks that AddRequiredComponents puts one on
// the object.
class ReflectNeedy : public Component {
public:
    using Requires = RequiredComponents<ReflectNeeded>;
};

}  // namespace test

namespace {
// The variable is not read anywhere here: building it is what ties the names to the values. With
// it, Mode::Driving is written as "Driving", and a bad value is answered with these names in this
// order.
const EnumRegistration<test::ReflectProbe::Mode> modeNames{{test::ReflectProbe::Mode::Idle, "Idle"},
                                                           {test::ReflectProbe::Mode::Driving, "Driving"},
                                                           {test::ReflectProbe::Mode::Falling, "Falling"}};
}  // namespace

// The order of the fields shows in the unknown-field message, which the bad-value test compares:
// "expected one of name, position, marker".
RW_REFLECT(test::ReflectWaypoint) {
    Field("name", &test::ReflectWaypoint::name);
    Field("position", &test::ReflectWaypoint::position);
    Field("marker", &test::ReflectWaypoint::marker);
}

RW_REFLECT(test::ReflectProbeBase) {
    Field("baseValue", &test::ReflectProbeBase::baseValue).Heading("Base Class");
}

// The tests rely on the order of these calls: the field walk, the unknown-field message and the
// list from CollectReferences are all compared in it, with baseValue in front. A field added here
// also needs an entry in the expected table of the first test, which compares the two sizes.
RW_REFLECT(test::ReflectProbe) {
    Base<test::ReflectProbeBase>();
    Field("flag", &test::ReflectProbe::flag).Heading("Derived Class").Hint("Enable when testing ads.");
    Field("count", &test::ReflectProbe::count);
    Field("big", &test::ReflectProbe::big);
    Field("speed", &test::ReflectProbe::speed);
    Field("precise", &test::ReflectProbe::precise);
    Field("label", &test::ReflectProbe::label).Hidden();
    Field("mode", &test::ReflectProbe::mode);
    Field("unnamed", &test::ReflectProbe::unnamed);
    Field("offset", &test::ReflectProbe::offset);
    Field("position", &test::ReflectProbe::position);
    Field("rotation", &test::ReflectProbe::rotation);
    Field("tint", &test::ReflectProbe::tint);
    Field("numbers", &test::ReflectProbe::numbers);
    Field("switches", &test::ReflectProbe::switches);
    Field("weights", &test::ReflectProbe::weights);
    Field("waypoint", &test::ReflectProbe::waypoint);
    Field("waypoints", &test::ReflectProbe::waypoints);
    Field("target", &test::ReflectProbe::target);
    Field("partner", &test::ReflectProbe::partner);
    Field("partners", &test::ReflectProbe::partners);
    Field("anchor", &test::ReflectProbe::anchor);
    // Goes through the setter when read or copied, so the clamp applies to those values too: -5 in
    // a file becomes 0.
    Property("mass", &test::ReflectProbe::mass, &test::ReflectProbe::SetMass);
    Field("frames", &test::ReflectProbe::frames).NotSaved();
}

// An empty body still registers the type, which is what lets TypeRegistry::Get find one that has
// no fields.
RW_REFLECT(test::ReflectAbstract) {}
RW_REFLECT(test::ReflectNeeded) {}
RW_REFLECT(test::ReflectNeedy) {}

namespace {

using test::LogCapture;
using test::ReflectProbe;
using Kind = ValueType::Kind;

// Reads references as paths from one root, like a prefab file.
class TreeContext final : public ReadContext {
public:
    // Messages begin with this file name, which the bad-value test expects as "probe.json: ". The
    // root is only borrowed and must outlive the context.
    explicit TreeContext(SceneObject& root) : ReadContext("probe.json"), _root(&root) {}
    SceneObject* ResolveObject(std::string_view path) override { return ObjectPath::Resolve(*_root, path); }

private:
    SceneObject* _root;
};

// A template tree: Root (a probe) with children Car, Partner (a probe) and Base (only the base type).
class ReflectionTest : public ::testing::Test {
protected:
    // Paths are taken from Root, so Root itself is the empty path and its children are just "Car",
    // "Partner" and "Base". The object Base serves references that find a component of the named
    // type, but of one that does not fit the field.
    ReflectionTest() : root(SceneObject::CreateDetached("Root")) {
        probe = root->AddComponent<ReflectProbe>();
        car = root->CreateChild("Car");
        partnerObject = root->CreateChild("Partner");
        partner = partnerObject->AddComponent<ReflectProbe>();
        root->CreateChild("Base")->AddComponent<test::ReflectProbeBase>();
    }

    // Dereferenced without a check, so ReflectProbe must be registered before a test calls this.
    static const TypeInfo& Type() { return *TypeRegistry::Get<ReflectProbe>(); }

    // The context is given the root so that references come out as paths below it, the same paths
    // that Read resolves.
    Json Write(const ReflectProbe& from) {
        WriteContext context(root.get());
        return Reflection::WriteFields(Type(), &from, context);
    }
    // Members missing from the JSON leave their fields as they are; the bad-value test leans on
    // this by passing one member at a time.
    void Read(ReflectProbe& into, const Json& json) {
        TreeContext context(*root);
        Reflection::ReadFields(Type(), &into, json, context);
    }

    // Declared before the tree, so it is built first and destroyed last.
    LogCapture log;
    std::unique_ptr<SceneObject> root;
    ReflectProbe* probe;
    SceneObject* car;
    SceneObject* partnerObject;
    ReflectProbe* partner;
};

TEST_F(ReflectionTest, EachFieldTellsTheEditorItsKindAndMetadata) {
    struct Expected {
        Kind kind;
        std::optional<Kind> element;
    };
    // The second entry is the kind of the elements and is set only for List and Array; an empty
    // one means the field holds a single value and the element check is skipped.
    const std::vector<std::pair<std::string, Expected>> expected = {
        {"baseValue", {Kind::Int32, {}}},
        {"flag", {Kind::Bool, {}}},
        {"count", {Kind::Int32, {}}},
        {"big", {Kind::Int64, {}}},
        {"speed", {Kind::Float, {}}},
        {"precise", {Kind::Double, {}}},
        {"label", {Kind::String, {}}},
        {"mode", {Kind::Enum, {}}},
        {"unnamed", {Kind::Enum, {}}},
        {"offset", {Kind::Vector2, {}}},
        {"position", {Kind::Vector3, {}}},
        {"rotation", {Kind::Quaternion, {}}},
        {"tint", {Kind::Color, {}}},
        {"numbers", {Kind::List, Kind::Int32}},
        {"switches", {Kind::List, Kind::Bool}},
        {"weights", {Kind::Array, Kind::Float}},
        {"waypoint", {Kind::Record, {}}},
        {"waypoints", {Kind::List, Kind::Record}},
        {"target", {Kind::ObjectRef, {}}},
        {"partner", {Kind::ComponentRef, {}}},
        {"partners", {Kind::List, Kind::ComponentRef}},
        {"anchor", {Kind::ComponentRef, {}}},
        {"mass", {Kind::Float, {}}},
        {"frames", {Kind::Int32, {}}},
    };
    std::vector<std::string> order;
    std::map<std::string, const FieldInfo*> fields;
    // The map keeps the addresses of the FieldInfo objects after the walk has ended, so they must
    // outlive the callback.
    Type().ForEachField(static_cast<const void*>(probe), [&](const FieldInfo& field, const void*) {
        order.push_back(field.name());
        fields[field.name()] = &field;
    });
    // Fatal, because the loop below indexes order by the position in expected and would run past
    // its end if a field were missing.
    ASSERT_EQ(order.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [name, kinds] = expected[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(order[i], name) << "base fields first, then in registration order";
        const ValueType& type = fields[name]->type();
        EXPECT_EQ(type.kind, kinds.kind);
        if (kinds.element) {
            // Fatal as well, since the next line reads through the pointer.
            ASSERT_NE(type.element, nullptr);
            EXPECT_EQ(type.element->kind, *kinds.element);
        }
    }
    EXPECT_EQ(fields["weights"]->type().length, 3u);
    // A component reference also carries which component type it accepts; that is what lets a
    // reader turn down a ReflectProbeBase for this field.
    EXPECT_EQ(fields["partner"]->type().type, std::type_index(typeid(ReflectProbe)));
    EXPECT_EQ(fields["baseValue"]->heading(), "Base Class");
    EXPECT_EQ(fields["flag"]->heading(), "Derived Class");
    EXPECT_EQ(fields["flag"]->hint(), "Enable when testing ads.");
    EXPECT_FALSE(fields["label"]->visible());
    EXPECT_TRUE(fields["count"]->visible());
    EXPECT_FALSE(fields["frames"]->saved());
}

TEST_F(ReflectionTest, EveryKindRoundTripsThroughJson) {
    probe->baseValue = -4;
    probe->flag = true;
    // The lowest int32_t, spelled as a subtraction because 2147483648 does not fit an int.
    probe->count = -2147483647 - 1;
    probe->big = 9007199254740993LL;  // past what a double holds exactly
    probe->speed = 0.1f;
    probe->precise = 0.1;
    probe->label = "LEVEL \"7\"";
    probe->mode = ReflectProbe::Mode::Driving;
    probe->unnamed = ReflectProbe::Unnamed::C;
    probe->offset = Vector2(1.5f, -2.0f);
    probe->position = Vector3(1.0f, 2.0f, 3.0f);
    probe->rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    probe->tint = Color(0.25f, 0.5f, 0.75f, 1.0f);
    probe->numbers = {3, 1, 2};
    probe->switches = {true, false, true};
    probe->weights = {0.5f, 0.25f, 0.125f};
    probe->waypoint = {"start", 0.0f, car};
    probe->waypoints = {{"a", 0.25f, car}, {"b", 0.75f, partnerObject}};
    probe->target = car;
    probe->partner = partner;
    // Three cases in one list: another object's component, one on the root itself, whose path is
    // empty, and no reference at all.
    probe->partners = {partner, probe, nullptr};
    probe->anchor = &car->transform();
    probe->SetMass(3.0f);

    const Json json = Write(*probe);
    // The written forms designers read and type.
    EXPECT_EQ(ToCompactText(json["speed"]), "0.1");
    // The value is 2^53 + 1; a detour through double would give 9007199254740992.
    EXPECT_EQ(json["big"], 9007199254740993LL);
    EXPECT_EQ(json["mode"], "Driving");
    EXPECT_EQ(json["unnamed"], 2) << "an enum without names is written as its number";
    // Rotations are written as Euler angles in degrees, not as the four quaternion parts.
    EXPECT_EQ(ToCompactText(json["rotation"]), "[0.0,90.0,0.0]");
    // An object reference needs only a path; a component reference also names the component type,
    // as the next checks show.
    EXPECT_EQ(json["target"], Json::parse(R"({"ref": "Car"})"));
    EXPECT_EQ(json["partner"], Json::parse(R"({"ref": "Partner", "component": "ReflectProbe"})"));
    EXPECT_EQ(json["partners"], Json::parse(R"([{"ref": "Partner", "component": "ReflectProbe"},
                                                {"ref": "", "component": "ReflectProbe"}, null])"));
    EXPECT_EQ(json["anchor"], Json::parse(R"({"ref": "Car", "component": "Transform"})"));
    EXPECT_EQ(json["waypoints"][1], Json::parse(R"({"name": "b", "position": 0.75, "marker": {"ref": "Partner"}})"));
    EXPECT_FALSE(json.contains("frames"));

    // Placed under the same root but read with paths from that root, so its references must land
    // on the original objects and not on anything below Copy.
    ReflectProbe* copy = root->CreateChild("Copy")->AddComponent<ReflectProbe>();
    Read(*copy, json);
    // Reading what Write made must not log a thing.
    EXPECT_TRUE(log.Lines().empty());
    // Comparing the whole JSON covers each saved field at once; the checks below look at the
    // values themselves, where two equal texts could hide a shared mistake.
    EXPECT_EQ(Write(*copy), json);
    EXPECT_EQ(copy->big, probe->big);
    EXPECT_EQ(copy->speed, 0.1f);
    // Only approximately equal, since the value went through angles and back.
    EXPECT_TRUE(Quaternion::Approximately(copy->rotation, probe->rotation));
    EXPECT_EQ(copy->waypoints[1].marker.Get(), partnerObject);
    EXPECT_EQ(copy->partners[1].Get(), probe);
    EXPECT_EQ(copy->anchor.Get(), &car->transform());
    EXPECT_EQ(copy->mass(), 3.0f);
}

// Each case writes one member; the field must keep its value (or, for references, read as empty) and exactly one
// error names the file, the JSON path and what was expected.
TEST_F(ReflectionTest, BadValuesAreReportedWithTheirPath) {
    struct Case {
        std::string member;
        std::string value;
        std::string error;
        // What the field then holds, when it is not its old value.
        std::optional<std::string> after;
    };
    // The error text starts after the file name. A wrong entry inside a list costs only that
    // entry: [1, "x", 3] reads as 1, 0, 3. A fixed array that is given too few entries takes those
    // it gets and keeps the rest, so [1, 2] over three sevens leaves 1, 2, 7.
    const std::vector<Case> cases = {
        {"count", R"("fast")", R"(/count: expected a whole number (32-bit), got "fast")", {}},
        {"count", "3.5", "/count: expected a whole number (32-bit), got 3.5", {}},
        {"count", "4294967296", "/count: expected a whole number (32-bit), got 4294967296", {}},
        {"big", R"("1")", R"(/big: expected a whole number (64-bit), got "1")", {}},
        {"flag", "1", "/flag: expected true or false, got 1", {}},
        {"speed", R"("fast")", R"(/speed: expected a number, got "fast")", {}},
        {"label", "5", "/label: expected a text, got 5", {}},
        {"mode", R"("Flying")", R"(/mode: expected one of Idle, Driving, Falling, got "Flying")", {}},
        {"mode", "7", "/mode: expected one of Idle, Driving, Falling, got 7", {}},
        {"position", "[1, 2]", "/position: expected [x, y, z], got a list of 2", {}},
        {"position", R"([1, "2", 3])", "/position: expected [x, y, z], got a list of 3", {}},
        {"tint", R"("#GG0000")", R"(/tint: expected [r, g, b, a] or "#RRGGBBAA", got "#GG0000")", {}},
        {"numbers", R"({"a": 1})", "/numbers: expected a list [...], got an object", {}},
        {"numbers", R"([1, "x", 3])", R"(/numbers/1: expected a whole number (32-bit), got "x")", "[1, 0, 3]"},
        {"weights", "[1, 2]", "/weights: expected a list of 3 entries, got 2", "[1.0, 2.0, 7.0]"},
        {"waypoint",
         R"({"nam": "x"})",
         "/waypoint/nam: unknown field 'nam' of ReflectWaypoint; expected one of name, position, marker",
         {}},
        {"target", R"("Car")", R"(/target: expected a reference {"ref": "path/of/object"} or null, got "Car")", {}},
        {"target", R"({"ref": "Cra"})", "/target: no object at 'Cra'", "null"},
        {"partner", R"({"ref": "Car", "component": "ReflectProbe"})", "/partner: 'Car' has no ReflectProbe component",
         "null"},
        {"partner", R"({"ref": "Partner", "component": "ReflectProbe", "index": 1})",
         "/partner: 'Partner' has no ReflectProbe component at index 1", "null"},
        {"partner", R"({"ref": "Partner", "component": "Wheel"})", "/partner: unknown component type 'Wheel'", "null"},
        {"partner", R"({"ref": "Base", "component": "ReflectProbeBase"})",
         "/partner: the ReflectProbeBase on 'Base' is not a ReflectProbe", "null"},
        {"partners", R"([{"ref": "Partner"}, {"ref": "Nowhere"}])", "/partners/1: no object at 'Nowhere'",
         R"([{"ref": "Partner", "component": "ReflectProbe"}, null])"},
        {"frames", "3", "/frames: unknown field 'frames' of ReflectProbe; expected one of baseValue, flag,", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member + " = " + c.value);
        // Set again for each case, because an earlier one may have emptied or changed them. The
        // values are not defaults, so a field that was wrongly reset, or a reference that was not
        // emptied, shows up.
        probe->target = car;
        probe->partner = partner;
        probe->numbers = {9};
        probe->weights = {7.0f, 7.0f, 7.0f};
        // Taken after the reset and before the read, so the comparison below sees only what this
        // one read did.
        const Json before = Write(*probe);
        log.Clear();
        Read(*probe, Json{{c.member, Json::parse(c.value)}});
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
        // Only the start is compared, because the message for frames goes on with the remaining
        // field names.
        EXPECT_TRUE(log.Lines()[0].text.starts_with("probe.json: " + c.error)) << log.Lines()[0].text;
        const Json after = Write(*probe);
        // Goes through the members that are saved, so a bad value that spills over into a
        // neighbouring field is caught too.
        for (const auto& [member, value] : before.items()) {
            if (member == c.member && c.after) {
                EXPECT_EQ(after[member], Json::parse(*c.after));
            } else {
                EXPECT_EQ(after[member], value) << member << " changed";
            }
        }
    }
}

TEST_F(ReflectionTest, APropertyIsWrittenThroughItsSetter) {
    Read(*probe, Json{{"mass", -5.0}});
    // The probe is new for this test, so a count of 1 means exactly one call, and 0 where the mass
    // began at 1 means that the clamp ran.
    EXPECT_EQ(probe->massSets, 1);
    EXPECT_EQ(probe->mass(), 0.0f);
    probe->SetMass(2.5f);
    EXPECT_EQ(Write(*probe)["mass"], 2.5);

    ReflectProbe* other = car->AddComponent<ReflectProbe>();
    // Leaves references pointing where they did, since only the mass matters here.
    struct NoRemap final : CopyContext {
        Object* Remap(Object* original) const override { return original; }
    } keep;
    Reflection::CopyFields(Type(), probe, other, keep);
    EXPECT_EQ(other->mass(), 2.5f);
    // The copy must call the setter of the target once, and not write the member behind its back.
    EXPECT_EQ(other->massSets, 1);
}

TEST_F(ReflectionTest, RunTimeStateStaysOutOfFilesAndCopiesButShowsInDumps) {
    Scene scene;
    SceneObject* live = scene.CreateObject("Level");
    SceneObject* liveCar = live->CreateChild("Car");
    ReflectProbe* running = live->AddComponent<ReflectProbe>();
    running->frames = 5;
    running->target = liveCar;

    // Paths here start below live, whereas the dump further down starts at the scene's roots, so
    // the same car is "Car" in one and "Level/Car" in the other.
    WriteContext fromLevel(live);
    EXPECT_FALSE(Reflection::WriteFields(Type(), running, fromLevel).contains("frames"));
    ReflectProbe* copy = liveCar->AddComponent<ReflectProbe>();
    struct NoRemap final : CopyContext {
        Object* Remap(Object* original) const override { return original; }
    } keep;
    Reflection::CopyFields(Type(), running, copy, keep);
    // Still the default: the 5 set on the source must not travel along.
    EXPECT_EQ(copy->frames, 0);
    EXPECT_EQ(copy->target.Get(), liveCar);

    const Json dump = Reflection::DumpState(*running);
    EXPECT_EQ(dump["frames"], 5);
    EXPECT_EQ(dump["target"], Json::parse(R"({"ref": "Level/Car"})")) << "dumps name objects from the scene's roots";
}

// Lists of records and of references are copied element by element, each reference remapped on its own.
TEST_F(ReflectionTest, CopiesRemapEveryReferenceTheyAreToldAbout) {
    SceneObject* stand = root->CreateChild("Stand");
    ReflectProbe* standIn = stand->AddComponent<ReflectProbe>();
    struct Mapping final : CopyContext {
        std::map<Object*, Object*> map;
        Object* Remap(Object* original) const override {
            auto found = map.find(original);
            // Whatever is not in the map stays as it is, so the copy may keep pointing at objects
            // outside the mapped set.
            return found != map.end() ? found->second : original;
        }
    } mapping;
    // Objects and components are mapped separately: car to stand for object references, partner to
    // standIn for component references. partnerObject and probe are left out on purpose, to check
    // that they come through unchanged.
    mapping.map = {{car, stand}, {partner, standIn}};

    probe->waypoints = {{"a", 0.5f, car}, {"b", 1.0f, partnerObject}};
    probe->partners = {partner, probe};
    probe->target = car;
    ReflectProbe* copy = stand->AddComponent<ReflectProbe>();
    Reflection::CopyFields(Type(), probe, copy, mapping);
    EXPECT_EQ(copy->target.Get(), stand);
    ASSERT_EQ(copy->waypoints.size(), 2u);
    EXPECT_EQ(copy->waypoints[0].name, "a");
    EXPECT_EQ(copy->waypoints[0].marker.Get(), stand);
    EXPECT_EQ(copy->waypoints[1].marker.Get(), partnerObject);
    EXPECT_EQ(copy->partners[0].Get(), standIn);
    EXPECT_EQ(copy->partners[1].Get(), probe);

    std::vector<Object*> found;
    Reflection::CollectReferences(Type(), copy, found);
    // Empty references are listed too, as null. The eight entries are one for waypoint, two for
    // waypoints, one each for target and partner, two for partners and one for anchor.
    EXPECT_EQ(found, (std::vector<Object*>{nullptr, stand, partnerObject, stand, nullptr, standIn, probe, nullptr}))
        << "waypoint, waypoints, target, partner, partners, anchor in field order";
}

TEST_F(ReflectionTest, TheRegistryKnowsComponentsByNameAndByWhatTheyReallyAre) {
    const TypeInfo* byName = TypeRegistry::Find("ReflectProbe");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, TypeRegistry::Get<ReflectProbe>()) << "the namespace is not part of the name";
    // Seen through the base class, so the lookup has to go by the object's dynamic type.
    const Component& asComponent = *probe;
    EXPECT_EQ(TypeRegistry::Of(asComponent), byName);

    const TypeInfo* base = TypeRegistry::Get<test::ReflectProbeBase>();
    // A derived object counts as an instance of its base, but the base-only component on "Base" is
    // no ReflectProbe.
    EXPECT_TRUE(base->IsInstance(*probe));
    EXPECT_FALSE(byName->IsInstance(*root->Find("Base")->GetComponent<test::ReflectProbeBase>()));
    EXPECT_TRUE(base->IsBaseOf(*byName));
    EXPECT_FALSE(byName->IsBaseOf(*base));

    std::unique_ptr<Component> made = byName->CreateComponent();
    EXPECT_NE(dynamic_cast<ReflectProbe*>(made.get()), nullptr);
    EXPECT_EQ(TypeRegistry::Get<test::ReflectAbstract>()->CreateComponent(), nullptr);
    // Records share the registry with components, so code that means to create one has to ask
    // isComponent first.
    EXPECT_EQ(TypeRegistry::Get<test::ReflectWaypoint>()->isComponent(), false);

    std::unique_ptr<SceneObject> object = SceneObject::CreateDetached("Needy");
    // The instance comes from the registry and is moved onto the object before its required
    // components are asked for.
    internal::EngineAccess::AddComponentInstance(*object, TypeRegistry::Get<test::ReflectNeedy>()->CreateComponent());
    TypeRegistry::Get<test::ReflectNeedy>()->AddRequiredComponents(*object);
    EXPECT_NE(object->GetComponent<test::ReflectNeeded>(), nullptr);
}

}  // namespace
}  // namespace rw
