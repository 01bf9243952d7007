/*
 * Checks which handlers a raised event calls and in what order, how subscribing, unsubscribing and
 * destruction change its list, and what a trace observer is told. Handlers append to g_heard, so
 * one comparison covers both the calls and their order. A Listener subscribes Heard to OnTick when
 * enabled and removes it when disabled, so making one already adds an entry. The events, the
 * observer and g_heard outlive a test, so the fixture clears them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/EngineAccess.h"

namespace rw {
namespace {

std::vector<std::string> g_heard;

enum class Reward : int32_t { None = 0, Bonus3X = 1 };
// Gives the trace a name for each value; the handler below writes the number instead.
const EnumRegistration<Reward> g_rewardNames{{Reward::None, "None"}, {Reward::Bonus3X, "Bonus3X"}};

struct Board {
    static inline Event<> OnTick{"Board.OnTick"};
    static inline Event<Reward> OnReward{"Board.OnReward"};
};

class Listener : public Component {
public:
    std::string label;

    void Heard() { g_heard.push_back(label); }
    void HeardReward(Reward reward) { g_heard.push_back(label + ":" + std::to_string(static_cast<int>(reward))); }
    // Called from a raise, this adds to the very list being run. It logs its own mark first, so
    // the call can be told from one to Heard.
    void SubscribeLate() {
        g_heard.push_back(label + "+late");
        Board::OnTick.Subscribe<&Listener::Heard>(this);
    }

protected:
    void OnEnable() override { Board::OnTick.Subscribe<&Listener::Heard>(this); }
    void OnDisable() override { Board::OnTick.Unsubscribe<&Listener::Heard>(this); }
};

void FreeHandler() {
    g_heard.push_back("free");
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { g_heard.clear(); }
    void TearDown() override {
        Board::OnTick.Clear();
        Board::OnReward.Clear();
        // Observers hold references to locals of the test body, which are gone by now, so none may
        // stay set.
        EventTrace::ClearObserver();
    }

    // The label is set while the object is still detached, before Adopt brings it into the scene.
    // On return the listener has subscribed Heard once.
    Listener* MakeListener(const std::string& label) {
        auto tree = SceneObject::CreateDetached(label);
        tree->AddComponent<Listener>()->label = label;
        return scene.Adopt(std::move(tree))->GetComponent<Listener>();
    }

    Scene scene;
};

TEST_F(EventTest, RaisingWithoutHandlersDoesNothing) {
    Board::OnTick.Raise();
    EXPECT_EQ(Board::OnTick.HandlerCount(), 0u);
}

TEST_F(EventTest, DoubleSubscriptionRunsTwiceAndUnsubscribeRemovesTheLastEqualEntry) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Board::OnTick.Subscribe<&Listener::Heard>(a);  // list: a b a
    Board::OnTick.Raise();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a", "b", "a"}));

    g_heard.clear();
    // Removing the first a instead would leave b a, and b would be heard first.
    Board::OnTick.Unsubscribe<&Listener::Heard>(a);  // the last a goes: a b
    Board::OnTick.Subscribe<&FreeHandler>();
    Board::OnTick.Raise();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a", "b", "free"}));
    (void)b;
}

TEST_F(EventTest, HandlersOfTheSameObjectWithDifferentFunctionsAreDifferent) {
    Listener* a = MakeListener("a");
    Board::OnTick.Subscribe<&Listener::SubscribeLate>(a);
    // An entry is matched by object and function together, so a's other handler stays.
    Board::OnTick.Unsubscribe<&Listener::Heard>(a);
    EXPECT_EQ(Board::OnTick.HandlerCount(), 1u) << "only Heard was removed; SubscribeLate stays";
}

TEST_F(EventTest, HandlerSubscribedDuringARaiseRunsFromTheNextRaise) {
    Listener* a = MakeListener("a");
    // Removes the Heard entry made on enabling, so the one heard later can only come from
    // SubscribeLate. Being disabled doesn't keep a subscribed handler from being called.
    a->SetEnabled(false);
    Board::OnTick.Subscribe<&Listener::SubscribeLate>(a);
    Board::OnTick.Raise();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a+late"}));
    g_heard.clear();
    // Left in, it would log again in the second raise and add another Heard.
    Board::OnTick.Unsubscribe<&Listener::SubscribeLate>(a);
    Board::OnTick.Raise();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a"}));
}

TEST_F(EventTest, DisableThenEnableLeavesOneSubscription) {
    Listener* a = MakeListener("a");
    // Disabling goes once through the component and once through its object; if either skipped
    // OnDisable, a second entry would build up.
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    EXPECT_EQ(Board::OnTick.HandlerCount(), 1u);
}

TEST_F(EventTest, HandlerOfADestroyedObjectIsDroppedNeverCalledCountedOrTraced) {
    Listener* a = MakeListener("a");
    // Taken while the listener lives, because the raw pointer must not be used once the object is
    // destroyed.
    Ref<Listener> gone(a);
    // Subscribed again outside OnEnable, so destruction's OnDisable leaves one entry behind.
    Board::OnTick.Subscribe<&Listener::Heard>(a);
    scene.Destroy(&a->gameObject());
    internal::EngineAccess::FlushDestructions(scene);
    EXPECT_EQ(Board::OnTick.HandlerCount(), 0u);
    Board::OnTick.Unsubscribe<&Listener::Heard>(gone);  // its target is gone: nothing to match, nothing to break

    std::vector<std::string> traced;
    EventTrace::SetObserver(
        [&traced](std::string_view name, const std::optional<std::string>&) { traced.emplace_back(name); });
    Board::OnTick.Raise();
    EXPECT_TRUE(g_heard.empty());
    EXPECT_TRUE(traced.empty()) << "a raise nobody hears is not a raise";
}

TEST_F(EventTest, ALongListKeepsItsOrderAndItsRulesAsHandlersComeGoAndDie) {
    // Past the length at which subscribing sweeps the list, entries are marked and swept later: the order, the
    // last-equal rule and the dead-handler rule must hold throughout.
    std::vector<Listener*> listeners;
    for (int i = 0; i < 40; ++i) {
        listeners.push_back(MakeListener(std::to_string(i)));  // each subscribes once, in order
    }
    Board::OnTick.Subscribe<&Listener::Heard>(listeners[3]);  // 3 again, at the end
    for (int i = 0; i < 40; i += 2) {
        listeners[i]->SetEnabled(false);  // the evens leave; 3's last entry stays with it
    }
    Board::OnTick.Unsubscribe<&Listener::Heard>(listeners[3]);  // the later 3 goes, the first stays
    for (int i = 1; i < 10; i += 4) {
        // 1, 5 and 9 subscribe twice and die: their OnDisable takes one entry, the other is left dead.
        Board::OnTick.Subscribe<&Listener::Heard>(listeners[i]);
        scene.Destroy(&listeners[i]->gameObject());
    }
    internal::EngineAccess::FlushDestructions(scene);
    for (int i = 0; i < 30; ++i) {
        Board::OnTick.Subscribe<&FreeHandler>();  // enough to sweep more than once
    }
    // Enabling appends a new entry, so 0 doesn't get its old place at the front back.
    listeners[0]->SetEnabled(true);  // 0 comes back, after all of them

    std::vector<std::string> expected;
    // Without the evens and the dead 1, 5 and 9, the list runs 3, 7, 11, 13 and on to 39, which is
    // 17 entries. With 30 free handlers and the returned 0 it holds 48.
    for (int i = 3; i < 40; i += 2) {
        if (i != 5 && i != 9) {
            expected.push_back(std::to_string(i));
        }
    }
    expected.insert(expected.end(), 30, "free");
    expected.push_back("0");
    Board::OnTick.Raise();
    EXPECT_EQ(g_heard, expected);
    EXPECT_EQ(Board::OnTick.HandlerCount(), expected.size());

    for (int i = 0; i < 30; ++i) {
        Board::OnTick.Unsubscribe<&FreeHandler>();
    }
    Board::OnTick.Unsubscribe<&FreeHandler>();  // none left: nothing else goes
    g_heard.clear();
    // The 30 free entries sit just before the final 0: end - 31 is the first of them, and end - 1
    // is the 0, which stays.
    expected.erase(expected.end() - 31, expected.end() - 1);
    Board::OnTick.Raise();
    EXPECT_EQ(g_heard, expected);
}

TEST_F(EventTest, TraceSeesEveryRaiseWithItsNamedArgument) {
    std::vector<std::pair<std::string, std::optional<std::string>>> seen;
    EventTrace::SetObserver([&seen](std::string_view name, const std::optional<std::string>& arg) {
        seen.emplace_back(std::string(name), arg);
    });
    Board::OnTick.Raise();
    EXPECT_TRUE(seen.empty()) << "an event without handlers is not raised, so not traced";
    Listener* a = MakeListener("a");
    Board::OnReward.Subscribe<&Listener::HeardReward>(a);
    // Making the listener subscribed it to OnTick, so this raise now has a handler and is traced.
    Board::OnTick.Raise();
    Board::OnReward.Raise(Reward::Bonus3X);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "Board.OnTick");
    // OnTick carries no argument, so the observer gets an empty optional.
    EXPECT_FALSE(seen[0].second);
    EXPECT_EQ(seen[1].first, "Board.OnReward");
    EXPECT_EQ(seen[1].second, std::optional<std::string>("Bonus3X"));
}

TEST_F(EventTest, ArgumentsReachMemberHandlers) {
    Listener* a = MakeListener("a");
    Board::OnReward.Subscribe<&Listener::HeardReward>(a);
    Board::OnReward.Raise(Reward::Bonus3X);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a:1"}));
}

}  // namespace
}  // namespace rw
