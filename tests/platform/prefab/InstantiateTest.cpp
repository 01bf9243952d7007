/*
 * Checks what a copy made by Instantiate looks like and how it enters a scene. The tests copy a
 * loaded level or a tree built in code, then look at three things: where the copy's references
 * point, in what order its components wake and are numbered, and which state is carried over.
 * Helper functions resolve paths in a tree, gather its references through reflection and find the
 * root a reference belongs to. Lifecycle calls are recorded in a static list, so the fixture
 * clears it before each test, and tests that build probes in code rely on a detached tree adding
 * nothing to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Instantiate.h"
#include "platform/prefab/Prefab.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/Reflect.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/platform/assets/TestFolder.h"
#include "tests/platform/prefab/TrackComponents.h"
#include "tests/support/EngineGlobals.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

// Counts the frames it is updated in: a component on the scene's lists twice is updated twice a frame.
class UpdateCounter : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

}  // namespace

RW_REFLECT(UpdateCounter) {}

namespace {

using test::LifecycleProbe;
using test::LogCapture;
using test::ResetEngineGlobals;
using test::TrackLevel;
using test::TrackLift;
using test::TrackPiece;
using test::TrackSpline;

// Answers null both when the path leads nowhere and when the object there has no T. Tests that go
// straight on to a field of the result rely on the path and component being present in the fixture
// data.
template <class T>
T* At(SceneObject& root, std::string_view path) {
    SceneObject* object = ObjectPath::Resolve(root, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Every object or component the tree's fields refer to (empty references left out).
std::vector<Object*> ReferencesIn(const SceneObject& object) {
    std::vector<Object*> found;
    for (const auto& component : object.Components()) {
        // Components whose type is not registered are passed over, since their fields cannot be
        // listed.
        if (const TypeInfo* type = TypeRegistry::Of(*component)) {
            Reflection::CollectReferences(*type, type->FromComponent(*component), found);
        }
    }
    // The walk goes by child index and does not look at the active flag, so references held by
    // inactive objects count too.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        std::vector<Object*> below = ReferencesIn(*object.Child(i));
        found.insert(found.end(), below.begin(), below.end());
    }
    // Empty references are collected as null; dropping them lets callers follow each remaining
    // pointer and makes the size a count of references that are set.
    std::erase(found, nullptr);
    return found;
}

// The target must not be null and must be a SceneObject or a Component: what fails the first cast
// is treated as a Component without a further check. ReferencesIn meets this by removing nulls.
const SceneObject& RootOf(Object* target) {
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        return object->root();
    }
    return static_cast<Component*>(target)->gameObject().root();
}

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        LifecycleProbe::calls.clear();
    }

    // Members are built in this order and destroyed in reverse, so the log is capturing before the
    // assets and the scene exist and outlives them both.
    LogCapture log;
    AssetDatabase assets{test::TestData("prefab")};
    Scene scene;
};

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointIntoTheCopy) {
    std::shared_ptr<const Prefab> level = assets.Load<Prefab>("levels/Level_01.json");
    ASSERT_NE(level, nullptr);
    SceneObject* parent = scene.CreateObject("LevelParent");
    SceneObject* copy = Instantiate(*level, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->scene(), &scene);

    TrackLevel* data = copy->GetComponent<TrackLevel>();
    EXPECT_EQ(data->levelID, "1");
    // The expected pointers are looked up by path in the copy, so a reference still aimed at the
    // template would differ.
    EXPECT_EQ(data->firstSpline.Get(), At<TrackSpline>(*copy, "Road_01/Spline"));
    EXPECT_EQ(data->pieces[1].Get(), At<TrackPiece>(*copy, "Road_02"));
    EXPECT_EQ(At<TrackPiece>(*copy, "Road_01")->nextSpline.Get(), At<TrackSpline>(*copy, "Road_02/Spline"));
    // This reference is to a Transform, so it is compared with the address of the one owned by the
    // copied Spline object.
    EXPECT_EQ(At<TrackPiece>(*copy, "Road_01")->exit.Get(), &copy->Find("Road_01/Spline")->transform());
    EXPECT_EQ(At<TrackLift>(*copy, "Road_02/Lift")->platform.Get(), copy->Find("Road_02/Lift/Deck"));
    EXPECT_NE(data->firstSpline.Get(), level->RootComponent<TrackLevel>()->firstSpline.Get());
    EXPECT_FALSE(copy->Find("Road_01/Coins")->Child(1)->activeSelf());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(InstantiateTest, TenCopiesEachPointOnlyIntoThemselves) {
    std::shared_ptr<const Prefab> level = assets.Load<Prefab>("levels/Level_01.json");
    ASSERT_NE(level, nullptr);
    // The template's own count is the measure for the copies. Asking for more than 5 keeps the
    // test from passing on a tree that has hardly any references to check.
    const size_t referencesPerCopy = ReferencesIn(level->root()).size();
    ASSERT_GT(referencesPerCopy, 5u);
    std::vector<SceneObject*> copies;
    for (int i = 0; i < 10; ++i) {
        copies.push_back(Instantiate(*level, scene));
    }
    for (SceneObject* copy : copies) {
        const std::vector<Object*> references = ReferencesIn(*copy);
        EXPECT_EQ(references.size(), referencesPerCopy);
        for (Object* target : references) {
            // Each copy is made as a root of the scene, so a target inside it has the copy itself
            // as root. A target in the template or in another copy would have a different one.
            EXPECT_EQ(&RootOf(target), copy);
        }
    }
}

TEST_F(InstantiateTest, ReferencesToOutsideTheCopyAreKept) {
    SceneObject* car = scene.CreateObject("Car");
    SceneObject* spawner = scene.CreateObject("Spawner");
    SceneObject* deck = spawner->CreateChild("Deck");
    TrackLift* lift = spawner->AddComponent<TrackLift>();
    lift->platform = car;
    TrackLevel* level = spawner->AddComponent<TrackLevel>();
    // One list mixes both kinds: the first piece sits on the spawner's child and must be
    // redirected to the copied Deck, the second sits on the car and must stay as it is.
    level->pieces = {deck->AddComponent<TrackPiece>(), car->AddComponent<TrackPiece>()};

    // No scene or parent is passed here; the original is already in a scene, unlike the template
    // in the last test.
    SceneObject* copy = Instantiate(*spawner);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<TrackLift>()->platform.Get(), car);
    const std::vector<Ref<TrackPiece>>& pieces = copy->GetComponent<TrackLevel>()->pieces;
    EXPECT_EQ(pieces[0].Get(), copy->Find("Deck")->GetComponent<TrackPiece>());
    EXPECT_EQ(pieces[1].Get(), car->GetComponent<TrackPiece>());
}

// A: probes a1, a2; children B (b1, with child C: c1), D inactive (d1), E (e1).
TEST_F(InstantiateTest, ADeepTreeEntersTheSceneDepthFirstComponentByComponent) {
    auto a = SceneObject::CreateDetached("A");
    auto probe = [](SceneObject& object, const char* label) { object.AddComponent<LifecycleProbe>()->label = label; };
    probe(*a, "a1");
    probe(*a, "a2");
    SceneObject* b = a->CreateChild("B");
    probe(*b, "b1");
    probe(*b->CreateChild("C"), "c1");
    SceneObject* d = a->CreateChild("D");
    probe(*d, "d1");
    d->SetActive(false);
    probe(*a->CreateChild("E"), "e1");
    // The tree is detached, so adding probes and switching D off must not have woken anything; the
    // calls compared below then come from the copy.
    ASSERT_TRUE(LifecycleProbe::calls.empty());

    SceneObject* copy = Instantiate(*a, scene);
    EXPECT_EQ(LifecycleProbe::calls,
              (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b1.Awake", "b1.OnEnable",
                                        "c1.Awake", "c1.OnEnable", "e1.Awake", "e1.OnEnable"}))
        << "labels are copied before the first Awake; the inactive D waits";
    LifecycleProbe::calls.clear();
    // D was copied inactive, so its Awake is put off until this first activation, and OnEnable
    // follows it directly.
    copy->Find("D")->SetActive(true);
    EXPECT_EQ(LifecycleProbe::calls, (std::vector<std::string>{"d1.Awake", "d1.OnEnable"}));
}

// A copy registers with the scene while it is made; it must come out as Adopt registering the whole tree would
// leave it: every component on the scene's lists once, numbered in the tree's order (an object's components, then
// its children's), after everything made before it.
TEST_F(InstantiateTest, ACopysComponentsJoinTheSceneOnceEachInTheTreesOrder) {
    auto original = SceneObject::CreateDetached("A");
    original->AddComponent<UpdateCounter>();
    SceneObject* b = original->CreateChild("B");
    b->AddComponent<UpdateCounter>();
    b->AddComponent<UpdateCounter>();
    b->CreateChild("C")->AddComponent<UpdateCounter>();
    original->CreateChild("D")->AddComponent<UpdateCounter>();
    // Made after the original and before the copy, so its number lies between theirs and gives the
    // lower bound for the copy's components.
    const SceneObject* before = scene.CreateObject("Before");

    SceneObject* copy = Instantiate(*original, scene);
    ASSERT_NE(copy, nullptr);
    // One frame is enough: a counter listed twice would read 2 and one left off the lists would
    // read 0.
    scene.Step(1.0f / 60.0f);

    std::vector<const Component*> inTreeOrder;
    // A lambda cannot call itself by name, so it is handed to itself as the second argument. It
    // takes an object's components before going down into the children, the order the numbers must
    // follow.
    const auto collect = [&inTreeOrder](const SceneObject& object, const auto& self) -> void {
        for (const auto& component : object.Components()) {
            inTreeOrder.push_back(component.get());
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            self(*object.Child(i), self);
        }
    };
    collect(*copy, collect);
    // A has one counter, B two, C and D one each, which makes 5; with a Transform on each of the 4
    // objects that is 9. The check also shows that the transforms are among the listed components.
    ASSERT_EQ(inTreeOrder.size(), 9U) << "four objects' transforms and five counters";
    uint64_t last = before->transform().creationOrder();
    for (const Component* component : inTreeOrder) {
        // Strictly greater at each step rules out equal numbers as well as a wrong order.
        EXPECT_GT(component->creationOrder(), last) << component->gameObject().name;
        last = component->creationOrder();
        if (const auto* counter = dynamic_cast<const UpdateCounter*>(component)) {
            EXPECT_EQ(counter->updates, 1) << component->gameObject().name;
        }
    }
}

TEST_F(InstantiateTest, ACopyKeepsFlagsTagsAndTheDesignersAngles) {
    auto original = SceneObject::CreateDetached("Bridge");
    SceneObject* deck = original->CreateChild("Deck");
    deck->tag = "Mechanism";
    deck->transform().SetLocalEulerAngles(Vector3(-90.0f, 90.0f, 90.0f));
    deck->transform().SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    LifecycleProbe* quiet = deck->AddComponent<LifecycleProbe>();
    quiet->label = "quiet";
    quiet->SetEnabled(false);
    TrackLift* lift = deck->AddComponent<TrackLift>();
    lift->isTweening = true;
    original->CreateChild("Hidden")->SetActive(false);

    SceneObject* copy = Instantiate(*original, scene);
    SceneObject* copiedDeck = copy->Find("Deck");
    EXPECT_EQ(copiedDeck->tag, "Mechanism");
    // The x angle was set to -90 and reads back as 270, the same angle a full turn higher. The
    // angles are compared exactly, while the rotation is compared with a tolerance.
    EXPECT_EQ(copiedDeck->transform().localEulerAngles(), Vector3(270.0f, 90.0f, 90.0f));
    EXPECT_TRUE(Quaternion::Approximately(copiedDeck->transform().localRotation(), deck->transform().localRotation()));
    EXPECT_EQ(copiedDeck->transform().localScale(), Vector3(2.0f, 1.0f, 1.0f));
    EXPECT_FALSE(copiedDeck->GetComponent<LifecycleProbe>()->enabled());
    // Awake still runs on a disabled component of an active object; OnEnable is what must be
    // missing from the list.
    EXPECT_EQ(LifecycleProbe::calls, (std::vector<std::string>{"quiet.Awake"}))
        << "a disabled component is not enabled";
    EXPECT_FALSE(copiedDeck->GetComponent<TrackLift>()->isTweening) << "run-time state is not copied";
    EXPECT_FALSE(copy->Find("Hidden")->activeSelf());
}

TEST_F(InstantiateTest, CopyingAComponentAnswersTheCopysComponent) {
    std::shared_ptr<const Prefab> level = assets.Load<Prefab>("levels/Level_01.json");
    SceneObject* parent = scene.CreateObject("LevelParent");
    // Passing a component copies the whole object it sits on, children included: the last check
    // finds the spline below the copy's own Road_01.
    TrackLevel* copy = Instantiate(*level->RootComponent<TrackLevel>(), parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject().parent(), parent);
    EXPECT_EQ(copy->firstSpline.Get(), At<TrackSpline>(copy->gameObject(), "Road_01/Spline"));
}

TEST_F(InstantiateTest, WithNoSceneToGoToNothingIsMade) {
    auto original = SceneObject::CreateDetached("Piece");
    auto otherTemplate = SceneObject::CreateDetached("Holder");
    // The parent is itself a detached template, so there is no scene to take from it. The call
    // must answer null, leave the parent without children and log one message.
    EXPECT_EQ(Instantiate(*original, otherTemplate.get()), nullptr);
    EXPECT_EQ(otherTemplate->ChildCount(), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "Instantiate: 'Piece' has no scene to go to (the parent is a template, or no scene exists).");
}

}  // namespace
}  // namespace rw
