/*
 * Checks the list of listeners behind a click: their order, their removal by id or by function and
 * object, and what happens when the list changes during a click. The listeners append words to the
 * vector heard, so comparing that vector shows both who was called and in which order. It is
 * cleared between clicks to tell one click from the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/EngineAccess.h"
#include "platform/ui/ClickEvent.h"
#include "tests/support/LogCapture.h"

namespace rw {
namespace {

struct Panel : Component {
    // Points to the fixture's vector and has to be set before the first click, as both methods
    // write through it.
    std::vector<std::string>* heard = nullptr;
    void Continue() { heard->push_back("continue"); }
    void Restart() { heard->push_back("restart"); }
};

class ClickEventTest : public ::testing::Test {
protected:
    ClickEvent onClick;
    std::vector<std::string> heard;

    ClickEvent::ListenerId Say(const std::string& word) {
        // The word is captured by value because the listener outlives this call. The event is a
        // member of the same fixture, so capturing this is enough for the rest.
        return onClick.AddListener([this, word] { heard.push_back(word); });
    }
};

TEST_F(ClickEventTest, ListenersRunInTheOrderTheyWereAdded) {
    Say("a");
    const ClickEvent::ListenerId b = Say("b");
    Say("c");
    onClick.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));

    EXPECT_TRUE(onClick.RemoveListener(b));
    EXPECT_FALSE(onClick.RemoveListener(b)) << "already gone";
    heard.clear();
    onClick.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));

    onClick.RemoveAllListeners();
    heard.clear();
    onClick.Invoke();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ClickEventTest, AMemberListenerIsRemovedByItsFunctionAndObjectAndSkippedOnceTheObjectIsGone) {
    Scene scene;
    Panel* panel = scene.CreateObject("Pause")->AddComponent<Panel>();
    panel->heard = &heard;
    onClick.AddListener<&Panel::Continue>(panel);
    onClick.AddListener<&Panel::Restart>(panel);
    // The same function and object are added a second time. Removing that pair takes away one
    // entry, the later one; had the first gone, "restart" would come before "continue".
    onClick.AddListener<&Panel::Continue>(panel);

    EXPECT_TRUE(onClick.RemoveListener<&Panel::Continue>(panel));
    onClick.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"continue", "restart"})) << "the last equal entry went";

    scene.Destroy(&panel->gameObject());
    // The panel is really gone after this, and its pointer must not be used again. The event still
    // holds an entry for it, which the click has to skip.
    internal::EngineAccess::FlushDestructions(scene);
    heard.clear();
    onClick.Invoke();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ClickEventTest, ChangesDuringAClickTakeEffectFromTheNextClick) {
    // Captured by reference, because the id is known only once the second listener has been added,
    // after the first.
    ClickEvent::ListenerId second = 0;
    onClick.AddListener([&] {
        heard.push_back("first");
        onClick.RemoveListener(second);
        Say("added");
    });
    second = Say("second");

    onClick.Invoke();
    // A click goes through the listeners as they stood when it began: the removed one is still
    // called, and the added one is not yet.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    heard.clear();
    onClick.Invoke();
    // The first listener runs again here and adds another "added", which again has to wait for the
    // next click.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST_F(ClickEventTest, AListenerWithoutAFunctionIsRefused) {
    test::LogCapture log;
    EXPECT_EQ(onClick.AddListener(std::function<void()>()), 0u);
    // The cast gives the null pointer its type. The id 0 stands for a listener that was not added.
    EXPECT_EQ(onClick.AddListener<&Panel::Continue>(static_cast<Panel*>(nullptr)), 0u);
    EXPECT_EQ(onClick.ListenerCount(), 0u);
    EXPECT_EQ(log.Texts(Log::Level::Error),
              (std::vector<std::string>{"ClickEvent: a listener without a function was not added.",
                                        "ClickEvent: a member-function listener on no object was not added."}));
    // A click with no listeners has to pass quietly, so the refused ones can't have left an empty
    // entry behind.
    onClick.Invoke();
}

}  // namespace
}  // namespace rw
