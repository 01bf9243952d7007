/*
 * Pins down the text of trace records. The fixture hands a TraceWriter a callback that appends
 * each line to a vector; the tests then raise events, log, change the store, record ads or step
 * the main scene, and compare what arrived. Most of these sources are globals rather than calls on
 * the writer, so the fixture builds the writer last and destroys it first. The final test needs no
 * scene and checks the formatter alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TraceFormat.h"
#include "app/TraceWriter.h"
#include "flow/GameManager.h"
#include "platform/ads/AdActivity.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "tests/app/MainSceneFixture.h"

namespace rw::test {
namespace {

// The name given here is the text expected in a record's "event" field.
Event<> g_plainEvent{"TraceProbe.OnPlain"};
Event<int32_t> g_countEvent{"TraceProbe.OnCount"};
void Ignore() {}
void IgnoreCount(int32_t) {}

class TraceWriterTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        g_plainEvent.Subscribe<&Ignore>();
        g_countEvent.Subscribe<&IgnoreCount>();
        writer = std::make_unique<TraceWriter>([this](const std::string& line) { lines.push_back(line); },
                                               KeyValueStore::Current());
    }
    void TearDown() override {
        writer.reset();
        // The probe events are globals that outlive the fixture, so their handlers are removed
        // here rather than carried into the next test.
        g_plainEvent.Clear();
        g_countEvent.Clear();
        MainSceneFixture::TearDown();
    }

    // Declared before the writer, whose callback appends here: members are destroyed in reverse
    // order, so the vector outlives the writer.
    std::vector<std::string> lines;
    std::unique_ptr<TraceWriter> writer;
};

// The exact text of each kind of record, spaces included: traces are compared line by line.
TEST_F(TraceWriterTest, WritesEachRecordKindExactly) {
    // Set by hand and followed by no scene step, so all eight records carry frame 61.
    Time::frameCount = 61;
    g_plainEvent.Raise();
    g_countEvent.Raise(3);
    Log::Warning("Target vehicle not assigned!");
    KeyValueStore::Current().SetInt("Coin", 150);
    // Widened to double, 0.1f is about 0.10000000149; the record must still read 0.1.
    KeyValueStore::Current().SetFloat("Volume", 0.1f);
    KeyValueStore::Current().DeleteKey("Coin");
    writer->Analytics("LevelStart_001");
    AdActivity::Record(AdActivity::Kind::Rewarded, AdActivity::What::Impression);
    // Comparing the whole vector also checks the order and that no extra line was written.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"frame": 61, "event": "TraceProbe.OnPlain"})",
                         R"({"frame": 61, "event": "TraceProbe.OnCount", "arg": "3"})",
                         R"({"frame": 61, "log": "warning", "text": "Target vehicle not assigned!"})",
                         R"({"frame": 61, "store": "Coin", "value": 150})",
                         R"({"frame": 61, "store": "Volume", "value": 0.1})",
                         R"({"frame": 61, "store": "Coin", "value": null})",
                         R"({"frame": 61, "analytics": "LevelStart_001"})",
                         R"({"frame": 61, "ad": "rewarded", "what": "impression"})",
                     }));
}

TEST_F(TraceWriterTest, AStateChangeIsTracedAsItsEventAndAsTheStateName) {
    scene().Step(1.0f / 60.0f);
    // Drops whatever the first frame traced, leaving only the two lines of the state change.
    lines.clear();
    scene().FindObjectOfType<GameManager>()->SetGameState(GameManager::GameStates::Pause);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"frame": 1, "event": "GameManager.OnGameStateChanged", "arg": "Pause"})",
                         R"({"frame": 1, "state": "Pause"})",
                     }));
}

TEST_F(TraceWriterTest, StopsRecordingOnceGone) {
    writer.reset();
    g_plainEvent.Raise();
    Log::Info("after the trace");
    KeyValueStore::Current().SetInt("Coin", 1);
    AdActivity::Record(AdActivity::Kind::Banner, AdActivity::What::Load);
    // Nothing cleared the vector, so this also shows that constructing and destroying the writer
    // wrote no line.
    EXPECT_TRUE(lines.empty());
}

// The main scene's adapter asks for its four ads before the first frame; the network answers half a second later.
TEST_F(TraceWriterTest, TheAdNetworkOfTheMainSceneIsTracedAsAdRecords) {
    // The requests fall in frame 1 and the answers 30 frames later, in frame 31; one step fewer
    // would lose the last five records.
    scene().StepFrames(31);
    std::vector<std::string> ads;
    for (const std::string& line : lines) {
        // Matches the quoted key with its colon and space, so a change in the formatter's spacing
        // would leave this list empty.
        if (line.find(R"("ad": )") != std::string::npos) {
            ads.push_back(line);
        }
    }
    EXPECT_EQ(ads, (std::vector<std::string>{
                       R"({"frame": 1, "ad": "banner", "what": "load"})",
                       R"({"frame": 1, "ad": "rewarded", "what": "load"})",
                       R"({"frame": 1, "ad": "interstitial", "what": "load"})",
                       R"({"frame": 1, "ad": "rewarded-interstitial", "what": "load"})",
                       R"({"frame": 31, "ad": "banner", "what": "loaded"})",
                       R"({"frame": 31, "ad": "banner", "what": "impression"})",
                       R"({"frame": 31, "ad": "rewarded", "what": "loaded"})",
                       R"({"frame": 31, "ad": "interstitial", "what": "loaded"})",
                       R"({"frame": 31, "ad": "rewarded-interstitial", "what": "loaded"})",
                   }));
}

// The end record sums up the real scene: the menu showing, the settings, and the text of every label a live
// component's field refers to, single references and list entries alike.
TEST_F(TraceWriterTest, TheEndRecordSumsUpTheScene) {
    // The expected head lists the whole store, so any key left from loading the scene would break
    // it.
    KeyValueStore::Current().DeleteAll();
    KeyValueStore::Current().SetInt("Level", 2);
    KeyValueStore::Current().SetString("Name", "a");
    auto* probe = scene().CreateObject("Probe")->AddComponent<AppProbe>();
    probe->title = AddLabel("Title", "LEVEL 2");
    // The empty middle entry still takes up index 1, so the third label is reported as cells[2].
    probe->cells = {AddLabel("Cell0", "x"), Ref<Label>(), AddLabel("Cell2", "<size=50>z</size>")};
    scene().StepFrames(30);
    lines.clear();
    // Changed only after the 30 frames have run, and restored before the assertions because a
    // failing ASSERT returns from the test at once.
    Time::timeScale = 0.5f;
    writer->End(scene());
    Time::timeScale = 1.0f;
    ASSERT_EQ(lines.size(), 1u);
    // The panels' own labels change as the game grows; the probe's must be there, and its empty entry not.
    const std::string head =
        R"({"end": {"frame": 30, "timeScale": 0.5, "state": "Menu", "panels": ["Menu", "Common"], )"
        R"("store": {"Level": 2, "Name": "a"}, )";
    EXPECT_EQ(lines[0].substr(0, head.size()), head);
    // Past the fixed head the record is parsed and looked up by key, so other labels may come and
    // go.
    const std::optional<Json> record = ParseJson(lines[0]);
    ASSERT_TRUE(record);
    const Json& texts = (*record)["end"]["texts"];
    EXPECT_EQ(texts["AppProbe.title"], "LEVEL 2");
    EXPECT_EQ(texts["AppProbe.cells[0]"], "x");
    EXPECT_FALSE(texts.contains("AppProbe.cells[1]"));
    EXPECT_EQ(texts["AppProbe.cells[2]"], "<size=50>z</size>");
}

TEST(TraceFormatTest, WholeFloatsKeepTheirPointAndFractionsStayShort) {
    // 8.0f must not shrink to 8, and 0.42f must not show its widened value, about 0.41999998.
    EXPECT_EQ(TraceFormat::Line(Json{{"a", TraceFormat::Number(8.0f)}, {"b", TraceFormat::Number(0.42f)}}),
              R"({"a": 8.0, "b": 0.42})");
    EXPECT_EQ(TraceFormat::Line(Json::object()), "{}");
    EXPECT_EQ(TraceFormat::Line(Json::array()), "[]");
}

}  // namespace
}  // namespace rw::test
