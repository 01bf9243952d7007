/*
 * Checks the order in which a scene calls its components, from creation to destruction, and the
 * lookups and systems built on that. Recorder appends each callback to one shared list; the tests
 * build objects, clear the list, step, switch or destroy something, and compare the list with the
 * exact expected sequence. Objects are either made in the scene, where creation callbacks run at
 * once, or built detached and adopted, where they wait for adoption. Destruction is queued until
 * the end of a frame, so tests step the scene or flush the queue before they look at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/EngineAccess.h"

namespace rw {
namespace {

// One list for all recorders, so the order between different objects can be compared. Tearing down
// a scene writes to it too, which is why SetUp clears it and a test outside the fixture has to do
// so itself.
std::vector<std::string> g_calls;

// Writes every callback it gets as "label.Callback".
class Recorder : public Component {
public:
    std::string label = "?";

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* callback) { g_calls.push_back(label + "." + callback); }
};

// Spawns one recorded object from its first Update: instantiation during play.
class Spawner : public Component {
protected:
    void Update() override {
        if (_spawned) {
            return;
        }
        // Set before the object is made, so later updates return early and the log holds a single
        // spawn.
        _spawned = true;
        g_calls.push_back("spawn");
        SceneObject* spawned = scene()->CreateObject("Spawned");
        spawned->AddComponent<Recorder>()->label = "S";
        g_calls.push_back("spawned");
    }

private:
    bool _spawned = false;
};

// On an object already active in a scene, AddComponent runs Awake and OnEnable before the label is
// set, so those two are logged under "?". On a detached object nothing runs until adoption, and
// the label is there in time.
Recorder* AddRecorder(SceneObject& object, const std::string& label) {
    Recorder* recorder = object.AddComponent<Recorder>();
    recorder->label = label;
    return recorder;
}

class SceneLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        g_calls.clear();
    }

    // Root "A" (recorders A1, A2) with child "B" (B1); root "C" (C1): built outside the scene, then adopted
    // as one loading step, the way a scene file is.
    void BuildTemplateScene() {
        auto a = SceneObject::CreateDetached("A");
        a->CreateChild("B");
        // Recorders on a template never run, so labels can be set before adoption.
        AddRecorder(*a, "A1");
        AddRecorder(*a, "A2");
        AddRecorder(*a->Child(0), "B1");
        auto c = SceneObject::CreateDetached("C");
        AddRecorder(*c, "C1");
        EXPECT_TRUE(g_calls.empty()) << "components of a template must never run";
        // Adoption takes over ownership and leaves the local pointer null, so from here on the
        // tests reach the objects through Find.
        scene.Adopt(std::move(a));
        scene.Adopt(std::move(c));
    }

    // Destroyed after the test body, so objects still in it write their last callbacks to g_calls
    // once the test's checks are done.
    Scene scene;
};

TEST_F(SceneLifecycleTest, LoadingCreatesThenEnablesComponentByComponentDepthFirst) {
    BuildTemplateScene();
    // Each component gets Awake and OnEnable before the next one gets anything. An object's own
    // components come first, then its children, then the next root.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "B1.Awake",
                                                 "B1.OnEnable", "C1.Awake", "C1.OnEnable"}));
}

TEST_F(SceneLifecycleTest, FirstFrameStartsEveryComponentBeforeItsFirstUpdate) {
    BuildTemplateScene();
    g_calls.clear();
    scene.Step(1.0f / 60.0f);
    // A frame makes three passes over the components: all Starts, then all Updates, then all
    // LateUpdates. C1 has therefore started before A1 updates, and an Update may rely on what any
    // Start here has set up.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A1.Start", "A2.Start", "B1.Start", "C1.Start", "A1.Update",
                                                 "A2.Update", "B1.Update", "C1.Update", "A1.LateUpdate",
                                                 "A2.LateUpdate", "B1.LateUpdate", "C1.LateUpdate"}));
    g_calls.clear();
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(g_calls.front(), "A1.Update") << "Start runs once only";
}

TEST_F(SceneLifecycleTest, ObjectMadeDuringPlayIsCreatedAtOnceAndStartsNextFrame) {
    scene.CreateObject("Spawner")->AddComponent<Spawner>();
    scene.Step(1.0f / 60.0f);
    // The label is set after AddComponent returns, so the creation steps still read the default one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spawn", "?.Awake", "?.OnEnable", "spawned"}))
        << "created and enabled inside the call; no frame callback before it has started";
    g_calls.clear();
    scene.Step(1.0f / 60.0f);
    // By the second step the label is set, so the calls show up as S. Start was held back a frame
    // because the object appeared in the middle of the update pass.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"S.Start", "S.Update", "S.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, DestroyWaitsForTheEndOfTheFrameThenDisablesParentFirstAndDestroysChildrenFirst) {
    BuildTemplateScene();
    scene.Step(1.0f / 60.0f);
    SceneObject* a = scene.Find("A");
    Ref<SceneObject> aRef(a);
    // B1 sits on the child, so this Ref shows that destroying the parent takes the whole subtree
    // with it.
    Ref<Recorder> b1(scene.Find("A/B")->GetComponent<Recorder>());
    g_calls.clear();

    scene.Destroy(a);
    EXPECT_EQ(scene.Find("A"), a) << "still there and still found until the end of the frame";
    EXPECT_TRUE(aRef);
    // Carries out the queued destructions without running a frame, so that no Update or LateUpdate
    // mixes with the calls under test.
    internal::EngineAccess::FlushDestructions(scene);

    // Disabling goes down the tree (A1, A2, B1) and destroying comes back up (B1, then A1, A2).
    // Within one object the components keep the order they were added in, both times.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A1.OnDisable", "A2.OnDisable", "B1.OnDisable", "B1.OnDestroy",
                                                 "A1.OnDestroy", "A2.OnDestroy"}));
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(b1);
    EXPECT_EQ(scene.Find("A"), nullptr);
    g_calls.clear();
    scene.Step(1.0f / 60.0f);
    // C1 started in the first step, so no Start appears for it here.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C1.Update", "C1.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, DestroyDuringAFrameTakesEffectAfterLateUpdate) {
    BuildTemplateScene();
    scene.Step(1.0f / 60.0f);
    Ref<SceneObject> c(scene.Find("C"));
    scene.Destroy(c.Get());
    g_calls.clear();
    scene.Step(1.0f / 60.0f);
    ASSERT_FALSE(c);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "C1.Update"), g_calls.end());
    // The step logs four Updates, four LateUpdates, then C1.OnDisable and C1.OnDestroy, ten
    // entries in all; the last three show that destruction follows the whole LateUpdate pass.
    const std::vector<std::string> tail(g_calls.end() - 3, g_calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"C1.LateUpdate", "C1.OnDisable", "C1.OnDestroy"}))
        << "the object runs its whole last frame";
}

TEST_F(SceneLifecycleTest, DestroyingAComponentLeavesItsObject) {
    BuildTemplateScene();
    SceneObject* c = scene.Find("C");
    Ref<Recorder> recorder(c->GetComponent<Recorder>());
    g_calls.clear();
    // Passing a component removes just that component; passing the object, as the tests above do,
    // removes the object and everything under it.
    scene.Destroy(recorder.Get());
    internal::EngineAccess::FlushDestructions(scene);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C1.OnDisable", "C1.OnDestroy"}));
    EXPECT_FALSE(recorder);
    EXPECT_EQ(c->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene.Find("C"), c);
}

TEST_F(SceneLifecycleTest, SceneTeardownDisablesAndDestroysEverything) {
    {
        Scene local;
        AddRecorder(*local.CreateObject("X"), "X1");
        // Drops the creation callbacks. The scene is not stepped, so X1 goes without ever having
        // started and still gets both closing callbacks.
        g_calls.clear();
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"X1.OnDisable", "X1.OnDestroy"}));
}

struct ActivationCase {
    const char* name;
    bool parentActive;
    bool childActive;
    bool childActiveInHierarchy;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SceneLifecycleTest.
class ActivationTest : public SceneLifecycleTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTest, ChildIsActiveOnlyWhenItAndItsParentAre) {
    const ActivationCase& c = GetParam();
    SceneObject* parent = scene.CreateObject("P");
    SceneObject* child = parent->CreateChild("C");
    AddRecorder(*child, "C1");
    parent->SetActive(c.parentActive);
    child->SetActive(c.childActive);
    // In the parentOff case the child's own flag is on, yet it counts as inactive because its
    // parent is off; the component on it follows the object.
    EXPECT_EQ(child->activeInHierarchy(), c.childActiveInHierarchy);
    EXPECT_EQ(child->GetComponent<Recorder>()->isActiveAndEnabled(), c.childActiveInHierarchy);
}

INSTANTIATE_TEST_SUITE_P(Table, ActivationTest,
                         ::testing::Values(ActivationCase{"both", true, true, true},
                                           ActivationCase{"parentOff", false, true, false},
                                           ActivationCase{"childOff", true, false, false},
                                           ActivationCase{"neither", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLifecycleTest, CreationWaitsWhileTheObjectIsInactive) {
    auto tree = SceneObject::CreateDetached("P");
    SceneObject* child = tree->CreateChild("C");
    AddRecorder(*child, "C1");
    // Switched off before adoption, so adopting the tree brings its parent to life but must leave
    // C1 without even an Awake.
    child->SetActive(false);
    SceneObject* parent = scene.Adopt(std::move(tree));
    EXPECT_TRUE(g_calls.empty());

    // The held-back Awake runs inside this call, followed directly by OnEnable; no step is needed.
    parent->Child(0)->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C1.Awake", "C1.OnEnable"}));
}

TEST_F(SceneLifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesItAgain) {
    SceneObject* parent = scene.CreateObject("P");
    AddRecorder(*parent, "P1");
    SceneObject* child = parent->CreateChild("C");
    AddRecorder(*child, "C1");
    // Lets both recorders start first, so the switching below is checked on components that are
    // already running.
    scene.Step(1.0f / 60.0f);
    g_calls.clear();

    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P1.OnDisable", "C1.OnDisable"}));
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(g_calls.size(), 2u) << "inactive objects get no frame callbacks";

    g_calls.clear();
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P1.OnEnable", "C1.OnEnable"})) << "Awake runs only once";
}

TEST_F(SceneLifecycleTest, DisabledComponentIsCreatedButNotEnabledAndStartsWhenEnabled) {
    auto tree = SceneObject::CreateDetached("P");
    Recorder* recorder = AddRecorder(*tree, "P1");
    // A disabled component on an active object differs from one on an inactive object: it still
    // gets Awake, and only OnEnable, Start and the frame callbacks wait.
    recorder->SetEnabled(false);
    scene.Adopt(std::move(tree));
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P1.Awake"}));

    g_calls.clear();
    recorder->SetEnabled(true);
    scene.Step(1.0f / 60.0f);
    // OnEnable comes from SetEnabled itself; Start waits for the next frame and goes before the
    // first Update there.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P1.OnEnable", "P1.Start", "P1.Update", "P1.LateUpdate"}));
}

TEST_F(SceneLifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    SceneObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    SceneObject* mover = scene.CreateObject("Mover");
    AddRecorder(*mover, "M1");
    g_calls.clear();
    // The new parent is inactive, so the move alone disables the mover, although nobody touched
    // its own flag.
    mover->transform().SetParent(&hidden->transform());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"M1.OnDisable"}));
    EXPECT_EQ(scene.Find("Hidden/Mover"), mover);
    // Only Hidden is left as a root; Mover has to leave the root list when it gets a parent.
    EXPECT_EQ(scene.RootCount(), 1u);
}

// Requires names the component types that AddComponent must make sure the object has before it
// adds this one.
struct RequiresRecorder : Component {
    using Requires = RequiredComponents<Recorder>;
};

TEST_F(SceneLifecycleTest, RequiredComponentsAreAddedFirstAndOnlyOnce) {
    SceneObject* object = scene.CreateObject("O");
    object->AddComponent<RequiresRecorder>();
    object->AddComponent<RequiresRecorder>();
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
    // One component the object came with, one Recorder and two RequiresRecorders make four. The
    // second add finds the Recorder already there and makes no other. This stops the test on a
    // wrong count, so that index 1 below exists.
    ASSERT_EQ(object->Components().size(), 4u);
    EXPECT_NE(dynamic_cast<Recorder*>(object->Components()[1].get()), nullptr);
}

TEST_F(SceneLifecycleTest, ComponentLookupsWalkTheHierarchy) {
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* middle = root->CreateChild("Middle");
    SceneObject* leaf = middle->CreateChild("Leaf");
    Recorder* onRoot = AddRecorder(*root, "R");
    Recorder* onLeaf = AddRecorder(*leaf, "L");
    // The search upwards begins at the object itself: the leaf finds its own recorder, while the
    // middle, which has none, finds the one on the root.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), onLeaf);
    EXPECT_EQ(middle->GetComponentInParent<Recorder>(), onRoot);
    EXPECT_EQ(middle->GetComponentInChildren<Recorder>(), onLeaf);
    leaf->SetActive(false);
    // An inactive object is passed over by default; passing true includes it.
    EXPECT_EQ(middle->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(middle->GetComponentInChildren<Recorder>(true), onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(leaf->Path(), "Root/Middle/Leaf");
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), onRoot);
}

TEST_F(SceneLifecycleTest, NonPersistentRootsGoOnASceneChange) {
    SceneObject* manager = scene.CreateObject("Manager");
    // The mark is set on the child on purpose. Only roots are kept or dropped on a scene change,
    // so the mark has to count for the root above it.
    manager->CreateChild("Part")->DontDestroyOnLoad();
    Ref<SceneObject> level(scene.CreateObject("Level"));
    scene.DestroyNonPersistentRoots();
    internal::EngineAccess::FlushDestructions(scene);
    EXPECT_FALSE(level);
    EXPECT_EQ(scene.Find("Manager"), manager) << "marking any object keeps its whole root";
}

// A second kind of component, and one derived from the first, for the lookups by type.
struct Marker : Component {};
struct SpecialRecorder : Recorder {};
// Looked up through a second base, which lies apart from the component's own start.
struct Tagged {
    // A virtual member makes Tagged polymorphic, which dynamic_cast needs to treat it as a type of
    // its own.
    virtual ~Tagged() = default;
    int tag = 0;
};
// The Tagged part comes after the Marker part, so a Tagged pointer to this object holds a
// different address than its Component pointer. A lookup must return the adjusted one.
struct TaggedMarker : Marker, Tagged {};

// The lookups by type follow the scene through components joining and leaving in any mix with the lookups, the
// end-of-frame compactions, addresses a destroyed component leaves for a new one, and a stretch of many leavers
// nobody looks up in between.
TEST_F(SceneLifecycleTest, LookupsByTypeFollowEveryJoinAndLeave) {
    // The test's own model of the scene: a Ref to each component it adds, in creation order. The
    // lookups are compared as whole vectors, so they must return that same order and not just the
    // same set.
    std::vector<Ref<Component>> made;
    // The parameter is there only so that T can be deduced from a typed null pointer; its value is
    // not used. The dynamic_cast also yields null for an empty Ref, so components that are gone
    // are left out.
    const auto expected = [&made]<class T>(T*) {
        std::vector<T*> live;
        for (const Ref<Component>& component : made) {
            if (auto* typed = dynamic_cast<T*>(component.Get())) {
                live.push_back(typed);
            }
        }
        return live;
    };
    // Kind 0 is a Recorder, 1 a Marker, 3 a TaggedMarker and 2 falls to the last branch, a
    // SpecialRecorder. The derived kinds must also turn up in lookups for their bases.
    const auto add = [&](int kind) {
        SceneObject* object = scene.CreateObject("Part");
        Component* component = nullptr;
        if (kind == 0) {
            component = object->AddComponent<Recorder>();
        } else if (kind == 1) {
            component = object->AddComponent<Marker>();
        } else if (kind == 3) {
            component = object->AddComponent<TaggedMarker>();
        } else {
            component = object->AddComponent<SpecialRecorder>();
        }
        made.emplace_back(component);
    };
    // A fixed seed gives the same sequence on each run, so a failure can be repeated from its
    // round number. The first call turns 7 into 1025555898; shifted right by 8 that is 4006077,
    // and next(10) gives 7.
    uint32_t seed = 7;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 400; ++round) {
        // Rolls 0 to 4 add, 5 to 7 destroy, 8 and 9 run a frame. With fewer than four in the model
        // it adds whatever the roll, so the first round's 7 adds too, and next is not asked to
        // divide by a size of zero.
        const uint32_t roll = next(10);
        if (roll < 5 || made.size() < 4) {
            add(static_cast<int>(next(4)));
        } else if (roll < 8) {
            Destroy(&made[next(static_cast<uint32_t>(made.size()))]->gameObject());
            // About half of the destructions stay queued. Until a later flush or step, such a
            // component is still found by the scene and its Ref still reads set, so both sides of
            // the comparison keep it.
            if (next(2) == 0) {
                internal::EngineAccess::FlushDestructions(scene);
            }
        } else {
            scene.Step(1.0f / 60.0f);
        }
        // Destroyed ones drop out of the model once the scene has let them go.
        std::erase_if(made, [](const Ref<Component>& component) { return !component; });
        // Looking only every third round lets several joins and leaves pile up between two
        // lookups.
        if (round % 3 == 0) {
            ASSERT_EQ(scene.FindObjectsOfType<Recorder>(true), expected(static_cast<Recorder*>(nullptr)))
                << "round " << round;
            ASSERT_EQ(scene.FindObjectsOfType<Marker>(true), expected(static_cast<Marker*>(nullptr)))
                << "round " << round;
            ASSERT_EQ(scene.FindObjectsOfType<Tagged>(true), expected(static_cast<Tagged*>(nullptr)))
                << "round " << round;
        }
    }
    for (int i = 0; i < 1500; ++i) {
        add(1);
    }
    // The last round dropped the empty Refs and nothing is flushed inside this loop, so each Ref
    // can be followed.
    for (const Ref<Component>& component : made) {
        Destroy(&component->gameObject());
    }
    internal::EngineAccess::FlushDestructions(scene);
    // The flush has emptied all these Refs, so the model starts again from nothing, as the scene
    // does.
    made.clear();
    add(0);
    add(1);
    add(3);
    // Three components are left: one Recorder, one Marker and one TaggedMarker. Marker must give
    // two, Tagged one, SpecialRecorder none and Recorder one; anything more would be left over
    // from those destroyed.
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), expected(static_cast<Marker*>(nullptr)));
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>(true), expected(static_cast<Tagged*>(nullptr)));
    EXPECT_EQ(scene.FindObjectsOfType<SpecialRecorder>(true), expected(static_cast<SpecialRecorder*>(nullptr)));
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true), expected(static_cast<Recorder*>(nullptr)));
}

// A system that needs another one while it is being made, and again while it goes, as keyboard shortcuts need
// the key input they listen to.
class Listened : public SceneSystem {};

class Listener : public SceneSystem {
public:
    // Asks for the other system while this one is still being made, so the scene has to cope with
    // a System call inside a System call.
    explicit Listener(Scene& scene) : _scene(scene) { _scene.System<Listened>(); }
    // Runs while the scene is being torn down and looks the other system up again. The scene it
    // refers to must still be able to answer at that point.
    ~Listener() override { g_calls.push_back(_scene.FindSystem<Listened>() ? "found" : "gone"); }

private:
    Scene& _scene;
};

TEST(SceneSystemsTest, ASystemStillFindsTheOnesItWasMadeWithWhileItGoes) {
    g_calls.clear();
    {
        Scene scene;
        // Only Listener is asked for; its constructor brings in Listened.
        scene.System<Listener>();
    }
    // The entry is written by Listener's destructor as the block ends, and "found" means that
    // Listened was still registered then.
    EXPECT_EQ(g_calls, std::vector<std::string>{"found"});
}

}  // namespace
}  // namespace rw
