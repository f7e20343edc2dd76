// The completing edits' rules without a window: cutting a text into fields, the field under the caret, the
// suggestions a beginning matches and their shared beginning, and where the list drops down.

#include "controls/Completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<String> texts(std::initializer_list<const char*> list)
{
    std::vector<String> out;
    for (const char* t : list)
        out.emplace_back(t);
    return out;
}

CompletionField field(int id, std::initializer_list<const char*> candidates)
{
    CompletionField f;
    f.id = id;
    f.candidates = texts(candidates);
    return f;
}

// Tokens as "candidate:start-end" or "'text':start-end", with a trailing "+" when complete.
std::string describe(const std::vector<CompletionToken>& tokens)
{
    std::string out;
    for (const CompletionToken& t : tokens) {
        if (!out.empty())
            out += " ";
        out += t.candidate >= 0 ? std::to_string(t.candidate) : "'" + std::string(t.text.c_str()) + "'";
        out += ":" + std::to_string(t.start) + "-" + std::to_string(t.end) + (t.complete ? "+" : "");
    }
    return out;
}

TEST(CompletionTokens, FreeTextIsCutByTheKindOfItsFirstCharacter)
{
    // No candidates anywhere: every field is free text.
    std::vector<CompletionField> none = {field(1, {})};
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"12x", "'12x':1-4"},
        {"1a2", "'1a2':1-4"},
        {"12.5x", "'12.5':1-4+ 'x':5-6"},
        {"a-b", "'a':1-1+ '-':2-2+ 'b':3-4"},
        {"\"a b\" c", "'\"a b\"':1-5+ 'c':7-8"},
        {"[x (y)] z", "'[x (y)]':1-7+ 'z':9-10"},
        {"\"open", "'\"open':1-6"},
        {"#12 *=/", "'#12':1-3+ '*=/':5-8"},
        {"  word  ", "'word':3-6+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(TokeniseCompletion(c.text, none, true)), c.tokens) << c.text;
}

TEST(CompletionTokens, TheLongestCandidateWinsAndATypedOneIsComplete)
{
    std::vector<CompletionField> fields = {field(1, {"WIDTH", "Width2", "WEIGHT", "widths"}), field(2, {"=", "<>"})};
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"wid", "0:1-3"},              // first among equals, case ignored
        {"width", "0:1-5+"},           // typed in full: complete
        {"width2", "1:1-6+"},          // the longer candidate wins
        {"widths <", "3:1-6+ 1:8-8"},  // the next field's candidates
        {"widthx", "0:1-5+ 'x':6-7"},  // more text follows: complete, the rest is the next field
        {"wx", "'wx':1-3"},            // a character differs: free text
        {"width = 3", "0:1-5+ 0:7-7+"}, // no third definition
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(TokeniseCompletion(c.text, fields, false)), c.tokens) << c.text;
}

TEST(CompletionTokens, RepeatingDefinitionsServeEveryFieldInTurn)
{
    std::vector<CompletionField> fields = {field(1, {"Length", "Gauge"}), field(2, {"and", "or"})};
    EXPECT_EQ(describe(TokeniseCompletion("gauge or len", fields, true)), "1:1-5+ 1:7-8+ 0:10-12");
    EXPECT_EQ(CompletionFieldFor(fields, 2, true), &fields[0]);
    EXPECT_EQ(CompletionFieldFor(fields, 3, true), &fields[1]);
    EXPECT_EQ(CompletionFieldFor(fields, 2, false), nullptr);

    // A provider fills its candidates when its field is reached, knowing the fields before it.
    int calls = 0;
    fields[1].provider = [&](CompletionField& d, const std::vector<CompletionToken>& before, int index) {
        ++calls;
        d.candidates = texts({before.empty() ? "first" : "later"});
        return index;
    };
    EXPECT_EQ(describe(TokeniseCompletion("gauge later", fields, true)), "1:1-5+ 0:7-11+");
    EXPECT_EQ(calls, 1);
}

TEST(CompletionTokens, TheCurrentFieldFollowsTheCaret)
{
    std::vector<CompletionField> fields = {field(1, {"WIDTH"}), field(2, {"=", "<"}), field(3, {})};
    const std::vector<CompletionToken> tokens = TokeniseCompletion("WIDTH  = 12", fields, false);
    ASSERT_EQ(describe(tokens), "0:1-5+ 0:8-8+ '12':10-12");
    const struct {
        int caret;
        int field;
    } cases[] = {
        {0, 0},  // before the first character
        {3, 0},  // inside
        {5, 0},  // right after WIDTH, touching it
        {6, 0},  // between: the field before
        {7, 1},  // before =
        {8, 1},  // right after =
        {9, 2},  // before 12
        {11, 2}, // at the end of the open number
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrentCompletionField(tokens, c.caret), c.field) << "caret " << c.caret;

    // A candidate typed in full and a blank after it: the next field begins.
    const std::vector<CompletionToken> typed = TokeniseCompletion("WIDTH ", fields, false);
    EXPECT_EQ(CurrentCompletionField(typed, 6), 1);
    EXPECT_EQ(CurrentCompletionField(TokeniseCompletion("WIDTH", fields, false), 5), 1)
        << "typed in full: accepting there puts a blank first";
    EXPECT_EQ(CurrentCompletionField(TokeniseCompletion("WID", fields, false), 3), 0);
    EXPECT_EQ(CurrentCompletionField({}, 0), 0);
}

TEST(Suggestions, MatchesAndTheSharedBeginning)
{
    const std::vector<String> all = texts({"Alpha", "alphabet", "Beta"});
    const struct {
        const char* typed;
        std::vector<int> matches;
    } cases[] = {
        {"al", {0, 1}},
        {"ALPHAB", {1}},
        {"", {0, 1, 2}},
        {"x", {}},
        {"alphabets", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuggestionMatches(all, c.typed), c.matches) << c.typed;

    EXPECT_STREQ(SuggestionCommonPrefix(all).c_str(), "");
    EXPECT_STREQ(SuggestionCommonPrefix(texts({"Alpha", "alphabet"})).c_str(), "Alpha");
    EXPECT_STREQ(SuggestionCommonPrefix(texts({"Duct 10", "duct 12"})).c_str(), "Duct 1");
    EXPECT_STREQ(SuggestionCommonPrefix({}).c_str(), "");
}

TEST(Suggestions, EachTextIsKeptOnce)
{
    std::vector<String> list = texts({"Elbow 2"});
    EXPECT_EQ(AddSuggestionTexts(list, texts({"elbow 02", "", "Tee", "TEE", "Elbow 10"})), 2);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[1].c_str(), "Tee");
    EXPECT_STREQ(list[2].c_str(), "Elbow 10");
}

TEST(CompletionPopup, MovesLeftAtTheScreensEdgeAndIsNoWiderThanItsItems)
{
    const IntRect work(0, 0, 800, 600);
    const IntPoint border(1, 1);
    const IntRect free = CompletionPopupRect(IntRect(100, 50, 300, 70), 30, 16, 3, 120, work, border);
    EXPECT_EQ(free.left, 130);
    EXPECT_EQ(free.top, 70);
    EXPECT_EQ(free.right, 130 + 120 + 2 + 20) << "the widest item, the borders and 20";
    EXPECT_EQ(free.bottom, 70 + 2 + 48);
    const IntRect atEdge = CompletionPopupRect(IntRect(650, 50, 790, 70), 30, 16, 3, 120, work, border);
    EXPECT_EQ(atEdge.right, 800);
    EXPECT_EQ(atEdge.width(), free.width()) << "moved, not squeezed or widened";
}

} // namespace
