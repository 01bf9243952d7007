/*
 * Exercises changes made to the object tree while the scene is walking or destroying it, mostly
 * from inside component callbacks. Components append to the shared list g_calls, and the tests
 * count entries there to show that nothing was skipped or called twice. Destruction is deferred:
 * Destroy marks an object, and the end of a frame or an explicit flush carries it out. Further
 * tests cover a component limited to one instance, the choice of the active scene, and the use of
 * an empty reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/EngineAccess.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

// Global, so it outlives each test; the fixture's SetUp empties it.
std::vector<std::string> g_calls;

size_t CountOf(const std::string& call) {
    return static_cast<size_t>(std::count(g_calls.begin(), g_calls.end(), call));
}

// Records its callbacks as "label.Callback" and runs the action given for one of them: the callbacks that
// change the tree while the scene walks it.
class Actor : public Component {
public:
    std::string label = "?";
    // Callback name without the label, such as "OnDisable"; it is compared with the name passed to
    // Note.
    std::string actOn;
    std::function<void(Actor&)> action;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& callback) {
        // Recorded before the action runs, so entries caused by the action come after this one.
        g_calls.push_back(label + "." + callback);
        if (callback == actOn && action) {
            // Moved out and cleared before the call, so the action runs once even if it makes the
            // same callback fire again. A moved-from std::function is left in an unspecified
            // state, hence the explicit null.
            auto once = std::move(action);
            action = nullptr;
            once(*this);
        }
    }
};

// In a live scene AddComponent runs Awake and OnEnable before it returns, so those two are
// recorded under the label "?". In a detached tree they wait until the scene adopts it, and by
// then the label is set.
Actor* AddActor(SceneObject& object, const std::string& label) {
    Actor* actor = object.AddComponent<Actor>();
    actor->label = label;
    return actor;
}

class TreeMutationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        g_calls.clear();
    }
    void Flush() { internal::EngineAccess::FlushDestructions(scene); }

    // Declared before the scene, so it is destroyed after it.
    test::LogCapture log;
    Scene scene;
};

// Parent "P" with children "A", "B", "C"; A changes the tree from one of its callbacks.
struct WalkCase {
    // Also used as the suffix of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    const char* callback;   // where A acts
    bool moveToRoot;        // otherwise A makes itself the first sibling
    bool deactivateParent;  // the walk is a deactivation, not the creation
};

class WalkTest : public TreeMutationTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, EverySiblingIsWalkedOnceAndTheMoveTakesEffectWhenTheWalkEnds) {
    const WalkCase& c = GetParam();
    // Built detached, so that components, labels and the action are in place before the first
    // callback runs.
    auto tree = SceneObject::CreateDetached("P");
    Actor* mover = AddActor(*tree->CreateChild("A"), "A");
    AddActor(*tree->CreateChild("B"), "B");
    AddActor(*tree->CreateChild("C"), "C");
    // A separate step because the creation cases must be armed before Adopt, whose walk calls
    // Awake and OnEnable, and the deactivation case after it.
    auto arm = [mover, &c] {
        mover->actOn = c.callback;
        mover->action = [moveToRoot = c.moveToRoot](Actor& self) {
            if (moveToRoot) {
                self.transform().SetParent(nullptr);
            } else {
                self.transform().SetAsFirstSibling();
            }
        };
    };
    if (!c.deactivateParent) {
        arm();
    }
    // Adopt takes ownership and walks the tree, so in the creation cases A acts during this call.
    SceneObject* parent = scene.Adopt(std::move(tree));
    if (c.deactivateParent) {
        arm();
        g_calls.clear();
        parent->SetActive(false);
    }

    // If A left the child list in the middle of the walk, B would slide into its place and a walk
    // by index would step over it. Putting the move off until the end avoids that.
    for (const char* label : {"B", "C"}) {
        EXPECT_EQ(CountOf(std::string(label) + "." + c.callback), 1u) << label << " was skipped or walked twice";
    }
    if (c.moveToRoot) {
        EXPECT_EQ(scene.Find("A"), &mover->gameObject()) << "moved as soon as the walk ended";
        EXPECT_EQ(parent->ChildCount(), 2u);
    } else {
        EXPECT_EQ(parent->Child(0), &mover->gameObject());
    }
    EXPECT_TRUE(log.Contains(Log::Level::Info, "once the scene has finished walking its tree"));

    // Left out for the deactivation case, where B and C are inactive. In the others ten frames
    // must give ten updates each, so the move neither drops a component from the updates nor
    // enters it twice.
    if (!c.deactivateParent) {
        g_calls.clear();
        scene.StepFrames(10);
        for (const char* label : {"A", "B", "C"}) {
            EXPECT_EQ(CountOf(std::string(label) + ".Update"), 10u) << label;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WalkTest,
                         ::testing::Values(WalkCase{"MovedToRootInAwake", "Awake", true, false},
                                           WalkCase{"MovedToRootInOnEnable", "OnEnable", true, false},
                                           WalkCase{"MadeFirstInOnEnable", "OnEnable", false, false},
                                           WalkCase{"MovedToRootInOnDisable", "OnDisable", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeMutationTest, AnObjectCannotMoveOutOfATreeBeingDestroyed) {
    SceneObject* parent = scene.CreateObject("P");
    SceneObject* kept = parent->CreateChild("K");
    // A Ref reads as empty once its target is destroyed, so it can still be tested after the
    // flush, when a raw pointer would dangle.
    Ref<Actor> keptActor(AddActor(*kept, "K"));
    Actor* owner = AddActor(*parent, "P");
    owner->actOn = "OnDisable";
    // Runs from P's OnDisable, when the destruction is already under way, so K may no longer
    // leave. Before that point it may, as the next test shows.
    owner->action = [kept](Actor&) { kept->transform().SetParent(nullptr); };
    g_calls.clear();

    scene.Destroy(parent);
    Flush();

    EXPECT_TRUE(log.Contains(Log::Level::Error, "'K' is being destroyed and stays where it is"));
    EXPECT_FALSE(keptActor) << "it went with its tree instead of being stuck half-destroyed";
    // Had the move been carried out, K would now be a root.
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(CountOf("K.OnDisable"), 1u);
    EXPECT_EQ(CountOf("K.OnDestroy"), 1u);
}

TEST_F(TreeMutationTest, AnObjectMovedOutBeforeTheEndOfTheFrameSurvivesItsParent) {
    SceneObject* parent = scene.CreateObject("P");
    Ref<Actor> keptActor(AddActor(*parent->CreateChild("K"), "K"));
    // This only marks P; K is free to leave until the destruction is carried out at the end of the
    // frame.
    scene.Destroy(parent);
    keptActor->transform().SetParent(nullptr);
    scene.Step(1.0f / 60.0f);
    // Stops the test if K is gone, since the next lines reach through the reference.
    ASSERT_TRUE(keptActor);
    EXPECT_TRUE(keptActor->isActiveAndEnabled());
    EXPECT_EQ(scene.Find("K"), &keptActor->gameObject());
}

// Subscribes in OnEnable and unsubscribes in OnDisable. The event is static and outlives the
// scene, so an OnEnable without its OnDisable would leave a handler pointing at a destroyed
// component.
class Subscriber : public Component {
public:
    static inline Event<> OnPing{"Subscriber.OnPing"};
    void Heard() { g_calls.push_back("heard"); }

protected:
    void Awake() override { g_calls.push_back("late.Awake"); }
    void OnEnable() override { OnPing.Subscribe<&Subscriber::Heard>(this); }
    void OnDisable() override { OnPing.Unsubscribe<&Subscriber::Heard>(this); }
};

TEST_F(TreeMutationTest, AChildMadeUnderADyingParentGoesWithItUncreated) {
    SceneObject* parent = scene.CreateObject("P");
    Actor* owner = AddActor(*parent, "P");
    owner->actOn = "OnDisable";
    // Adding a component normally runs Awake and OnEnable at once; under a dying parent both must
    // be held back.
    owner->action = [](Actor& self) { self.gameObject().CreateChild("Late")->AddComponent<Subscriber>(); };

    scene.Destroy(parent);
    Flush();

    EXPECT_EQ(CountOf("late.Awake"), 0u);
    EXPECT_EQ(Subscriber::OnPing.HandlerCount(), 0u) << "nothing it could have subscribed is left behind";
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "'Late' was made under 'P', which is being destroyed"));
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(TreeMutationTest, FlushingFromAFrameCallbackIsRefusedAndNoUpdateIsSkippedOrRepeated) {
    SceneObject* first = scene.CreateObject("First");
    AddActor(*first, "1");
    Actor* flusher = AddActor(*scene.CreateObject("Second"), "2");
    AddActor(*scene.CreateObject("Third"), "3");
    AddActor(*scene.CreateObject("Fourth"), "4");
    // A plain frame passes before the flusher is armed, so all four are already being updated when
    // it acts.
    scene.Step(1.0f / 60.0f);
    flusher->actOn = "Update";
    // Taking First out of the update list in the middle of the frame would shift the entries
    // behind it, and one of them could miss its turn.
    flusher->action = [first](Actor& self) {
        self.scene()->Destroy(first);
        internal::EngineAccess::FlushDestructions(*self.scene());
    };
    g_calls.clear();

    scene.Step(1.0f / 60.0f);

    EXPECT_TRUE(log.Contains(Log::Level::Error, "FlushDestructions: refused"));
    for (const char* update : {"1.Update", "2.Update", "3.Update", "4.Update"}) {
        EXPECT_EQ(CountOf(update), 1u) << update;
    }
    EXPECT_EQ(scene.Find("First"), nullptr) << "destroyed at the end of the frame all the same";
}

// Awake claims Instance, and a copy that finds it taken is switched off and destroyed at the end
// of the frame. The counter and the event are static, so their contents carry over between tests
// unless cleared.
class Manager : public Component {
public:
    static inline Ref<Manager> Instance;
    static inline Event<> OnPay{"Manager.OnPay"};
    static inline int paid = 0;
    void Pay() { ++paid; }

protected:
    void Awake() override { ClaimSingleInstance(*this, Instance); }
    void OnEnable() override { OnPay.Subscribe<&Manager::Pay>(this); }
    void OnDisable() override { OnPay.Unsubscribe<&Manager::Pay>(this); }
};

TEST_F(TreeMutationTest, ALosingSingleInstanceIsDisabledAtOnce) {
    Manager::paid = 0;
    scene.CreateObject("First")->AddComponent<Manager>();
    SceneObject* second = scene.CreateObject("Second");
    Manager* loser = second->AddComponent<Manager>();

    // With a handler from each copy the count would be 2.
    Manager::OnPay.Raise();

    EXPECT_EQ(Manager::paid, 1) << "the copy waiting for its destruction must not pay too";
    EXPECT_FALSE(loser->isActiveAndEnabled());
    // The whole object is switched off, not just the component.
    EXPECT_FALSE(second->activeInHierarchy());
    // The loser pointer is good up to here; the end of this frame destroys its object.
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(scene.Find("Second"), nullptr);
    // First is still subscribed here and the event outlives the scene, so it is emptied for later
    // tests.
    Manager::OnPay.Clear();
}

TEST(ActiveSceneTest, TheNewestLiveSceneIsActiveWhateverOrderTheyGoIn) {
    auto oldest = std::make_unique<Scene>();
    auto middle = std::make_unique<Scene>();
    auto newest = std::make_unique<Scene>();
    EXPECT_EQ(Scene::Active(), newest.get());
    // Removing a scene that is not the newest must leave the active one alone. When the newest
    // goes next, the role passes over the gap to the oldest.
    middle.reset();
    EXPECT_EQ(Scene::Active(), newest.get());
    newest.reset();
    EXPECT_EQ(Scene::Active(), oldest.get()) << "an older scene is still alive";
    oldest.reset();
    EXPECT_EQ(Scene::Active(), nullptr);
}

#if !defined(NDEBUG) || defined(RW_DEBUG_CHECKS)
// Compiled where NDEBUG is absent or RW_DEBUG_CHECKS is set. The two messages tell apart a
// reference never given a target and one whose target is gone.
TEST(RefDeathTest, ReachingThroughAnEmptyRefStopsWithAMessage) {
    Ref<SceneObject> never;
    // EXPECT_DEATH runs the statement in a child process and matches the text against its error
    // output, so the test itself goes on.
    EXPECT_DEATH((void)never->name, "never set");
    Scene scene;
    Ref<SceneObject> gone(scene.CreateObject("Gone"));
    scene.Destroy(gone.Get());
    // Without the flush the object would merely be marked, and the reference would still reach it.
    internal::EngineAccess::FlushDestructions(scene);
    EXPECT_DEATH((void)gone->name, "its target was destroyed");
}
#endif

}  // namespace
}  // namespace rw
