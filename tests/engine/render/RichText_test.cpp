/*
 * Checks how marked-up text is split into runs that each carry a colour, a bold flag, a size and
 * perhaps a sprite number. ParseRichText starts from a base style and lets tags change it;
 * PlainText and TextLabel are checked against the same rules. Text that is not a valid tag has to
 * come out unchanged, so nothing a player should read is lost.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/TextLabel.h"

namespace {

using engine::Color;
using engine::TextRun;

// The colour of untagged text when ParseRichText is given no base style; a size of 0 likewise
// means that none was set.
constexpr Color kWhite = Color::White();
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(RichTextTest, ParsesTagsAndShowsAnythingElseAsText) {
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    };
    // Closing a tag brings back the style around it, so nested colours work like a stack. Empty
    // stretches make no run, and a closing tag with nothing open is plain text. In "<<b>>" the
    // first bracket is literal, the tag between is obeyed, and the last bracket comes out bold.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", kWhite, false, 0}}},
        {"<color=#FF0000>red</color> rest", {{"red", kRed, false, 0}, {" rest", kWhite, false, 0}}},
        {"<color=#ff000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}, false, 0}}},
        {"<color=red>left open", {{"left open", kRed, false, 0}}},
        {"lose <#FF0000>ALL</color> progress",
         {{"lose ", kWhite, false, 0}, {"ALL", kRed, false, 0}, {" progress", kWhite, false, 0}}},
        {"<b>bold</b>", {{"bold", kWhite, true, 0}}},
        {"<size=40>big</size>x", {{"big", kWhite, false, 40}, {"x", kWhite, false, 0}}},
        {"<b><color=#0000FF>a</color>b</b>", {{"a", kBlue, true, 0}, {"b", kWhite, true, 0}}},
        {"<color=#FF0000>a<color=#0000FF>b</color>c</color>",
         {{"a", kRed, false, 0}, {"b", kBlue, false, 0}, {"c", kRed, false, 0}}},
        {"<b></b>", {}},
        // Malformed or unknown: shown as they are.
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kWhite, false, 0}}},
        {"<color=#FF00>x", {{"<color=#FF00>x", kWhite, false, 0}}},
        {"<color=#FF0000", {{"<color=#FF0000", kWhite, false, 0}}},
        {"<#FF00>x", {{"<#FF00>x", kWhite, false, 0}}},
        {"a < b > c", {{"a < b > c", kWhite, false, 0}}},
        {"</b></color></size>", {{"</b></color></size>", kWhite, false, 0}}},
        {"<size=0>x<size=1000>y<size=4x>", {{"<size=0>x<size=1000>y<size=4x>", kWhite, false, 0}}},
        {"<i>x</i><>", {{"<i>x</i><>", kWhite, false, 0}}},
        {"<<b>>", {{"<", kWhite, false, 0}, {">", kWhite, true, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ParseRichText(c.text), c.runs) << c.text;
    }
}

// Interface texts draw <sprite=N> inline, in the style around it; world labels show it.
TEST(RichTextTest, SpriteTagsAreInlineSpritesOnlyWhereAsked) {
    // The first flag turns sprite tags on. A sprite becomes a run with empty text and its number
    // as the last field, and takes the style at that spot: bold inside the <b>, not bold after it.
    const engine::RichTextTags sprites{true};
    EXPECT_EQ(
        engine::ParseRichText("<b>12 <sprite=0></b><sprite=12>", kWhite, 30, false, sprites),
        (std::vector<TextRun>{
            {"12 ", kWhite, true, 30}, {"", kWhite, true, 30, 0}, {"", kWhite, false, 30, 12}}));
    // No number, too large a number and an empty one are all refused, and the refused tags join
    // into a single text run.
    EXPECT_EQ(engine::ParseRichText("<sprite=x><sprite=1000><sprite=>", kWhite, 0, false, sprites),
              (std::vector<TextRun>{{"<sprite=x><sprite=1000><sprite=>", kWhite, false, 0}}));
    EXPECT_EQ(engine::ParseRichText("a<sprite=0>"),
              (std::vector<TextRun>{{"a<sprite=0>", kWhite, false, 0}}));
}

TEST(RichTextTest, WithoutStyleTagsTheTextIsOneRunAsItStands) {
    // With both flags off no tag is obeyed, and the text keeps the base colour and size it was
    // given.
    const engine::RichTextTags none{false, false};
    EXPECT_EQ(engine::ParseRichText("<b>Ann</b><sprite=0>", kWhite, 30, false, none),
              (std::vector<TextRun>{{"<b>Ann</b><sprite=0>", kWhite, false, 30}}));
    EXPECT_TRUE(engine::ParseRichText("", kWhite, 30, false, none).empty());
}

TEST(RichTextTest, PlainTextDropsOnlyTheTagsItUnderstands) {
    EXPECT_EQ(engine::PlainText("<color=#FFCC00>+5</color> <b>coins</b>"), "+5 coins");
    // The closing tag stays because no <b> is open for it to close.
    EXPECT_EQ(engine::PlainText("1 < 2 </b>"), "1 < 2 </b>");
}

TEST(RichTextTest, LabelRunsStartFromTheLabelsOwnStyle) {
    engine::Engine engine;
    auto* label = engine.CreateObject("caption")->AddComponent<engine::TextLabel>();
    label->SetText("Level <color=#0000FF>7</color>");
    label->SetColor({0, 1, 0, 0.5f});
    label->SetFontSize(20);
    // A colour tag replaces the label's colour with its alpha: the 7 is fully opaque although the
    // label is at 0.5. The size is not touched by the tag, so it stays 20.
    const std::vector<TextRun> expected = {{"Level ", {0, 1, 0, 0.5f}, false, 20},
                                           {"7", kBlue, false, 20}};
    EXPECT_EQ(label->Runs(), expected);
    EXPECT_EQ(label->PlainText(), "Level 7");
}

}  // namespace
