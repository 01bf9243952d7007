/*
 * Checks how tagged text is split into runs of one style each, first by calling the parser on a
 * table of texts, then through a label that supplies its own style as the base. A run's style is
 * the base style changed by the tags open at that point, and malformed or unknown tags come
 * through as plain text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "tests/platform/ui/UiTestScene.h"

namespace rw {
namespace {

constexpr Color Base = Color::White();
constexpr Color Red = Color::Red();

struct ExpectedRun {
    std::string text;
    // Percentages and signed sizes count from the label's 40, not from the enclosing tag: 50%
    // inside 50% is 20, and -10 inside +10 is 30. A closing tag returns to the enclosing size,
    // here 50.
    float fontSize;
    bool bold = false;
    bool italic = false;
    Color color = Base;
};

struct RichTextCase {
    const char* text;
    // Neighbouring text of equal style forms one run, as with the x and y of the nested bold case,
    // and a tag pair around nothing yields no run.
    std::vector<ExpectedRun> runs;
};

// The label's own style in every case: size 40, white, neither bold nor italic.
const RichTextCase RichTextCases[] = {
    {"LEVEL 7", {{"LEVEL 7", 40}}},
    {"", {}},
    // The level ordinal on the result panel.
    {"21<size=60%>st", {{"21", 40}, {"st", 24}}},
    {"<SIZE=60%>st", {{"st", 24}}},
    {"<size=20>a</size>b", {{"a", 20}, {"b", 40}}},
    {"<size=12.5>x", {{"x", 12.5f}}},
    {"<size=+10>a<size=-10>b</size>c", {{"a", 50}, {"b", 30}, {"c", 50}}},
    {"<size=50%><size=50%>x", {{"x", 20}}},
    {"<b>B</b>n", {{"B", 40, true}, {"n", 40}}},
    {"<b><b>x</b>y</b>z", {{"xy", 40, true}, {"z", 40}}},
    {"<i>x</i>", {{"x", 40, false, true}}},
    {"<b></b>", {}},
    {"<color=#FF0000>red</color>white", {{"red", 40, false, false, Red}, {"white", 40}}},
    {"<color=#00FF0080>x", {{"x", 40, false, false, Color(0, 1, 0, 128.0f / 255.0f)}}},
    {"5 < 6 <b>x</b>", {{"5 < 6 ", 40}, {"x", 40, true}}},
    // Malformed tags stay in the text as typed.
    {"<size=abc>x", {{"<size=abc>x", 40}}},
    {"<size=>x", {{"<size=>x", 40}}},
    {"<size=60 %>x", {{"<size=60 %>x", 40}}},
    {"<size= 60%>x", {{"<size= 60%>x", 40}}},
    {"<size=0>x", {{"<size=0>x", 40}}},
    {"<size=-40>x", {{"<size=-40>x", 40}}},
    {"<size=-5%>x", {{"<size=-5%>x", 40}}},
    {"<size=1e2>x", {{"<size=1e2>x", 40}}},
    {"<size=inf>x", {{"<size=inf>x", 40}}},
    {"21<size=60%st", {{"21<size=60%st", 40}}},
    {"<sise=60%>x", {{"<sise=60%>x", 40}}},
    {"</size>x", {{"</size>x", 40}}},
    {"a</b>b", {{"a</b>b", 40}}},
    {"a<>b", {{"a<>b", 40}}},
    {"<color=red>x", {{"<color=red>x", 40}}},
    {"<color=#FF00>x", {{"<color=#FF00>x", 40}}},
    {"<size=60%>a<bogus>b", {{"a<bogus>b", 24}}},
};

// gtest finds this by argument-dependent lookup and prints the source text for a parameter, where
// it would otherwise dump the struct's raw bytes.
void PrintTo(const RichTextCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class RichTextTest : public ::testing::TestWithParam<RichTextCase> {};

TEST_P(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    const RichTextCase& c = GetParam();
    TextStyle base;
    base.fontSize = 40.0f;
    base.color = Base;
    const std::vector<TextRun> runs = RichText::Parse(c.text, base);

    // Must be fatal, because the loop below indexes the expected runs by the actual count.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
        const ExpectedRun& expected = c.runs[i];
        EXPECT_EQ(runs[i].text, expected.text) << c.text << " run " << i;
        EXPECT_NEAR(runs[i].style.fontSize, expected.fontSize, 1e-4f) << c.text << " run " << i;
        EXPECT_EQ(runs[i].style.bold, expected.bold) << c.text << " run " << i;
        EXPECT_EQ(runs[i].style.italic, expected.italic) << c.text << " run " << i;
        EXPECT_TRUE(Color::Approximately(runs[i].style.color, expected.color)) << c.text << " run " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RichTextTest, ::testing::ValuesIn(RichTextCases));

class LabelTest : public test::UiTestScene {
protected:
    Label* label = MakeCanvas("Canvas")->CreateChild("Caption")->AddComponent<Label>();
};

TEST_F(LabelTest, KeepsTheRawTextAndDrawsItInTheLabelsOwnStyle) {
    label->text = "21<size=60%>st";
    label->fontSize = 80.0f;
    label->bold = true;
    label->color = Red;

    // Reading the text back gives the tags as typed; the plain text and the runs are worked out
    // from it separately.
    EXPECT_EQ(label->text, "21<size=60%>st");
    EXPECT_EQ(label->PlainText(), "21st");
    const std::vector<TextRun> runs = label->Runs();
    ASSERT_EQ(runs.size(), 2u);
    // 60% of the label's 80. The size tag changes nothing else, so the label's bold and colour
    // carry over to this run.
    EXPECT_NEAR(runs[1].style.fontSize, 48.0f, 1e-4f);
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[1].style.color, Red);
}

TEST_F(LabelTest, WithRichTextOffTagsAreShownAsTyped) {
    label->text = "<b>21</b>";
    // The whole text must then be a single run in the label's style, with the bold tag neither
    // removed nor applied.
    label->richText = false;
    const std::vector<TextRun> runs = label->Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>21</b>");
    EXPECT_FALSE(runs[0].style.bold);
}

}  // namespace
}  // namespace rw
