// The item base: the base answers of its virtual operations, calculation, the build passes with their
// material thickness, validation with its messages, titles, corners and the ONorm minimums.

#include "items/model/tests/ItemTestKit.h"

#include "foundation/Dictionary.h"

#include <cmath>
#include <memory>

using namespace itemtest;

namespace {

// The patterns sit on both edges of two number ranges. From 800 to 899 the base code is 200 lower
// (850 gives 650, 899 gives 699), from 2000 to 2099 the kind is 10, and the neighbours 799, 900,
// 1999 and 2100 keep their own number and kind 1.
TEST(ItemBase, BaseAnswersByPatternNumberAndCategory)
{
    // Plain tests have no fixture to set things up, so those that make an Item call Prepare first.
    // The corner test asks static functions and goes without it.
    Prepare();
    struct PatternCase {
        int pattern;
        int baseCode;
        int kind;
    } patterns[] = {{850, 650, 1}, {899, 699, 1}, {800, 600, 1}, {900, 900, 1}, {799, 799, 1},
                    {2000, 2000, 10}, {2099, 2099, 10}, {2100, 2100, 1}, {1999, 1999, 1}};
    for (const PatternCase& c : patterns) {
        Item item;
        item.patternNumber = c.pattern;
        EXPECT_EQ(item.baseCode(), c.baseCode) << c.pattern;
        EXPECT_EQ(item.kind(), c.kind) << c.pattern;
    }

    // Duct ends and round sections are asked of the exact category, not of its bits.
    struct CategoryCase {
        int category;
        int hasDuctEnds;
        // 0xC is 4 and 8 together: either alone is round or oval, the pair is not. A bit test in
        // isRoundOrOval would wrongly let 0xC through.
        int isRoundOrOval;
    } categories[] = {{0x10, 0, 0}, {0x12, 1, 0}, {0x80, 0, 0}, {4, 1, 1}, {8, 1, 1}, {0xC, 1, 0}, {CategoryAll, 1, 0}};
    for (const CategoryCase& c : categories) {
        TestItem item;
        item.categoryAnswer = c.category;
        EXPECT_EQ(item.hasDuctEnds(), c.hasDuctEnds) << c.category;
        EXPECT_EQ(item.isRoundOrOval(), c.isRoundOrOval) << c.category;
        // The table has no columns for these two answers because the base ties them to the ones
        // above: lines in flat views go with duct ends, refined model faces with round or oval
        // sections.
        EXPECT_EQ(item.drawsLinesInFlatViews(), c.hasDuctEnds) << c.category;
        EXPECT_EQ(item.refinesModelFaces(), c.isRoundOrOval) << c.category;
    }
    EXPECT_EQ(Item().category(), 414);
}

// Two lengths given at once cancel each other: 100 and 50 answer 0, not a sum or the larger. The
// flag drops to 0 just when the second length is the one used; with both or neither it stays 1.
TEST(ItemBase, EffectiveLengthTakesTheOneLengthGiven)
{
    Prepare();
    struct Case {
        double length, second, answer;
        int isFirst;
    } cases[] = {{100, 50, 0, 1}, {100, 0, 100, 1}, {0, 50, 50, 0}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        TestItem item;
        item.lengthAnswer = c.length;
        item.secondLengthAnswer = c.second;
        // Neither 0 nor 1, so a call that leaves the flag unwritten fails the comparison.
        int isFirst = -7;
        EXPECT_EQ(item.effectiveLength(isFirst), c.answer) << c.length << " " << c.second;
        EXPECT_EQ(isFirst, c.isFirst) << c.length << " " << c.second;
    }
}

TEST(ItemBase, ConnectorPairsAndKindsAnswerMinusOnePastTheEnd)
{
    Prepare();
    Item item;
    item.connectorPairs = {{4, 5}};
    item.connectorKinds = {2};
    EXPECT_EQ(item.connectorPairFirst(0), 4);
    EXPECT_EQ(item.connectorPairSecond(0), 5);
    EXPECT_EQ(item.connectorKind(0), 2);
    // Both lists hold one entry, so these are the indices directly before and directly after it.
    for (int i : {-1, 1}) {
        EXPECT_EQ(item.connectorPairFirst(i), -1) << i;
        EXPECT_EQ(item.connectorPairSecond(i), -1) << i;
        EXPECT_EQ(item.connectorKind(i), -1) << i;
    }
}

TEST(ItemBase, CornersAndSideNames)
{
    // Corners run round modulo 4: from corner 3 the next is 0, and the opposite is two steps on.
    // The side messages do not follow the corner order (1112, 1115, 1113, 1114), so they cannot be
    // computed as a first number plus the corner.
    struct Case {
        int i, next, previous, opposite, side;
    } cases[] = {{0, 1, 3, 2, 1112}, {1, 2, 0, 3, 1115}, {2, 3, 1, 0, 1113}, {3, 0, 2, 1, 1114}};
    for (const Case& c : cases) {
        EXPECT_EQ(Item::nextCorner(c.i), c.next) << c.i;
        EXPECT_EQ(Item::previousCorner(c.i), c.previous) << c.i;
        EXPECT_EQ(Item::oppositeCorner(c.i), c.opposite) << c.i;
        EXPECT_EQ(Item::sideNameMessage(c.i), c.side) << c.i;
    }
    // An index past the last corner answers 0 instead of wrapping round to corner 0.
    EXPECT_EQ(Item::sideNameMessage(4), 0);
}

// A 210 item joined to a test owner, fresh for each test. Tests steer it through the owner's
// fields, the takeoff settings and the answers stored in the item, then read back what the two
// recorded.
class ItemBaseTest : public ItemTest {
protected:
    std::unique_ptr<TestItem> item = std::make_unique<TestItem>(210);
    TestOwner owner;

    void SetUp() override
    {
        ItemTest::SetUp();
        item->setOwner(&owner);
    }
};

// The first call does the work and answers 1; the second finds the item calculated and answers 0.
// The direct readDimensions afterwards adds no calculation either, so the counter still stands at
// 1.
TEST_F(ItemBaseTest, CalculatesOnceAndAnswersTheLastStep)
{
    EXPECT_EQ(item->ensureCalculated(), 1);
    EXPECT_EQ(item->calculated, 1);
    EXPECT_EQ(item->ensureCalculated(), 0);
    item->readDimensions();
    EXPECT_EQ(item->calculations, 1);
}

// Slots 30 and 31 are named draw flags, but their answers are end numbers (the end whose connector mark the
// 3D view draws, and the other one): the names stay, the base answers 1 and 0.
TEST_F(ItemBaseTest, TheEffectiveDrawFlagIsTheAlternateEndWhenAsked)
{
    EXPECT_EQ(item->primaryDrawFlag(), 1);
    EXPECT_EQ(item->alternateDrawFlag(), 0);
    EXPECT_EQ(item->effectiveDrawFlag(), 1);
    owner.drawingMode = 1;
    EXPECT_EQ(item->effectiveDrawFlag(), 0);
    // Each switch is put back before the next is tried, so the drawing mode and the option choice
    // are shown to select the alternate end independently.
    owner.drawingMode = 0;
    takeoff().optionChoice = 1;
    EXPECT_EQ(item->effectiveDrawFlag(), 0);
    takeoff().optionChoice = 0;
    // Without an owner there is no drawing mode to ask, and the answer falls back to the primary
    // end.
    item->setOwner(nullptr);
    EXPECT_EQ(item->effectiveDrawFlag(), 1);
    EXPECT_EQ(item->ownerSetting(), 0);
}

// --- passes

struct PassSetting {
    const char* name;
    // The item's own veto: with 0 a build stays at one pass, even when thickness mode and a double
    // wall both ask for two.
    int wantsPass;
    int thicknessMode;
    // 2 puts the liner outside and adds its thickness, 1 puts it inside and subtracts it, 0 adds
    // nothing.
    int linerSide;
    bool doubleWalled;
    // The wall side of the first and of the second pass. In the two-pass rows equal sides adjust
    // the first pass, differing sides the second.
    int sides[2];
    int passes;
    int adjustedPass;       // 0: none
    // The width starts at 400 and changes by twice the allowance, once for each side: 400 + 2 x 25
    // = 450 with the liner outside, 400 - 2 x 25 = 350 inside, and 400 + 2 x 1.25 = 402.5 for the
    // double wall. With no liner side the pass still counts as adjusted, but the width remains
    // 400.
    double adjustedWidth;   // parameter 0 seen by developFlatPattern in the adjusted pass
};

// Liner material 2 is 25 thick; the second material of a double wall (material 1, gauge 1) is 1.25.
const PassSetting PassSettings[] = {
    {"thickness mode off, single wall", 1, 0, 2, false, {0, 0}, 1, 0, 0},
    {"class wants no second pass", 0, 1, 2, true, {0, 0}, 1, 0, 0},
    {"thickness mode, liner outside, equal sides", 1, 1, 2, false, {0, 0}, 2, 1, 450},
    {"thickness mode, liner inside, sides differ", 1, 1, 1, false, {0, 1}, 2, 2, 350},
    {"thickness mode, no liner side: the liner thickness still asks", 1, 1, 0, false, {0, 0}, 2, 1, 400},
    {"double wall, equal sides", 1, 0, 0, true, {0, 0}, 2, 1, 402.5},
    {"double wall, second pass inside", 1, 0, 0, true, {0, 1}, 2, 2, 397.5},
};

// One item goes through all the settings in turn, so a flag or an adjusted width left behind by
// one build would show up in the next.
TEST_F(ItemBaseTest, BuildsRunOneOrTwoPassesAndAdjustOnlyOne)
{
    for (const PassSetting& s : PassSettings) {
        SCOPED_TRACE(s.name);
        item->wantsPass = s.wantsPass;
        takeoff().thicknessMode = s.thicknessMode;
        owner.linerChoice = s.linerSide;
        owner.doubleWalled = s.doubleWalled;
        owner.sides[0] = s.sides[0];
        owner.sides[1] = s.sides[1];
        item->seen.clear();
        // The address is kept as well as the value, because an adjusted pass sets the item's
        // parameters aside. Comparing pointers afterwards proves that the original object came
        // back and not an equal copy.
        Parameter* own = item->parameter(0);

        EXPECT_EQ(item->buildParts(0, nullptr), 1);
        // Stops the test on a wrong count, since the loop below indexes the record by pass number.
        ASSERT_EQ(int(item->seen.size()), s.passes);
        for (int pass = 1; pass <= s.passes; ++pass) {
            const PassSeen& seen = item->seen[size_t(pass - 1)];
            EXPECT_EQ(seen.secondPass, pass == 2 ? 1 : 0) << pass;
            EXPECT_EQ(seen.adjustedPass, pass == s.adjustedPass ? 1 : 0) << pass;
            EXPECT_EQ(seen.width, pass == s.adjustedPass ? s.adjustedWidth : 400.0) << pass;
        }
        // The item's own parameters are back, unchanged, and the flags are down.
        EXPECT_EQ(item->parameter(0), own);
        EXPECT_EQ(item->parameterValue(0), 400);
        EXPECT_EQ(item->savedParameters.count(), 0);
        EXPECT_EQ(item->secondPass, 0);
        EXPECT_EQ(item->adjustedPass, 0);
        // The first pass's parts stand in front of the second's.
        ASSERT_EQ(item->parts.count(), s.passes);
        for (int pass = 1; pass <= s.passes; ++pass)
            EXPECT_STREQ(item->parts.at(pass - 1)->name.c_str(), item->seen[size_t(pass - 1)].title.c_str());
    }
}

TEST_F(ItemBaseTest, PartsOfTwoPassesAreTitledByTheirPass)
{
    takeoff().thicknessMode = 1;
    owner.linerChoice = 2;
    item->buildParts(0, nullptr);
    ASSERT_EQ(item->parts.count(), 2);
    String first, second;
    // The expected titles come from the same dictionary numbers as the parts' names, so the test
    // does not depend on the wording of the dictionary.
    first.format("%s (%s)", DictionaryText(351), DictionaryText(4869));
    second.format("%s (%s)", DictionaryText(351), DictionaryText(4870));
    EXPECT_STREQ(item->parts.at(0)->name.c_str(), first.c_str());
    EXPECT_STREQ(item->parts.at(1)->name.c_str(), second.c_str());

    // A one-pass build names its parts plainly.
    takeoff().thicknessMode = 0;
    // A new build replaces the parts of the last one, so index 0 is the new part and no longer the
    // first of the pair.
    item->buildParts(0, nullptr);
    EXPECT_STREQ(item->parts.at(0)->name.c_str(), DictionaryText(351));
}

// The whole call sequence is compared, so order matters. Without recalculation the three position
// and attachment calls run twice; with it the specification is applied first and they run once. A
// second pass adds just a position update with argument 1, and connector strips make the
// specification be applied again at the end.
TEST_F(ItemBaseTest, TheOwnerIsPreparedAroundEveryPass)
{
    struct Case {
        const char* name;
        int recalculate;
        int thicknessMode;
        int stripsAfterBuild;
        std::vector<std::string> calls;
    } cases[] = {
        {"one pass", 0, 0, 0,
         {"clearConnectorStrips", "updateConnectorPositions 0", "refreshAttachmentPositions",
          "refreshParameterAttachment", "updateConnectorPositions 0", "refreshAttachmentPositions",
          "refreshParameterAttachment"}},
        {"recalculated, two passes", 1, 1, 0,
         {"clearConnectorStrips", "applySpecification 1", "updateConnectorPositions 0", "refreshAttachmentPositions",
          "refreshParameterAttachment", "updateConnectorPositions 1"}},
        {"with connector strips", 1, 0, 1,
         {"clearConnectorStrips", "applySpecification 1", "updateConnectorPositions 0", "refreshAttachmentPositions",
          "refreshParameterAttachment", "applySpecification 1"}},
    };
    for (const Case& c : cases) {
        takeoff().thicknessMode = c.thicknessMode;
        owner.linerChoice = 2;
        owner.stripsAfterBuild = c.stripsAfterBuild;
        // The owner goes on appending to this list, so the calls of the previous case have to go
        // first.
        owner.calls.clear();
        item->buildParts(c.recalculate, nullptr);
        EXPECT_EQ(owner.calls, c.calls) << c.name;
    }
}

TEST_F(ItemBaseTest, ABuildValidatesOnlyWhenTheClassAsks)
{
    // 2 would fail a validation. As long as validates is down, the build does not ask for it and
    // still answers 1 without a message.
    item->checkAnswer = 2;
    messages.shown().clear();
    EXPECT_EQ(item->buildParts(0, nullptr), 1);
    EXPECT_EQ(messages.count(), 0u);
    item->validates = 1;
    EXPECT_EQ(item->buildParts(0, nullptr), 0);
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_EQ(item->parts.count(), 1) << "an invalid item keeps the parts it built";
}

TEST_F(ItemBaseTest, BuildsMirrorTheirPartsWhenTheSettingsAsk)
{
    takeoff().buildOption = 1;
    item->buildParts(0, nullptr);
    ASSERT_EQ(item->parts.count(), 1);
    EXPECT_EQ(item->parts.at(0)->mirrored, 1);
}

// --- thickness

TEST_F(ItemBaseTest, ThicknessAllowanceBySettingAndOwner)
{
    // The sign carries the side: outside is positive, inside negative. In thickness mode the
    // liner's 25 counts; with the mode off, a double wall's second pass takes the 1.25 of its
    // second material, and the liner side set in those rows has no effect.
    struct Case {
        const char* name;
        int thicknessMode;
        int linerSide;
        bool doubleWalled;
        int secondPass;
        int secondSide;
        bool withOwner;
        double allowance;
    } cases[] = {
        {"liner outside", 1, 2, false, 0, 0, true, 25},
        {"liner inside", 1, 1, false, 0, 0, true, -25},
        {"no liner side", 1, 0, true, 0, 0, true, 0},
        {"double wall, outside pass", 0, 2, true, 1, 0, true, 1.25},
        {"double wall, inside pass", 0, 2, true, 1, 1, true, -1.25},
        {"single wall, mode off", 0, 2, false, 0, 0, true, 0},
        {"no owner", 1, 2, false, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        takeoff().thicknessMode = c.thicknessMode;
        owner.linerChoice = c.linerSide;
        owner.doubleWalled = c.doubleWalled;
        owner.sides[1] = c.secondSide;
        // The pass flag is set by hand here, so the allowance can be asked for without running a
        // build.
        item->secondPass = c.secondPass;
        item->setOwner(c.withOwner ? &owner : nullptr);
        EXPECT_EQ(item->thicknessAllowance(), c.allowance) << c.name;
    }
    item->setOwner(&owner);
    EXPECT_EQ(item->materialThickness(), 0.8);
    EXPECT_EQ(item->linerThickness(), 25);
    owner.material = {7, 7};
    EXPECT_EQ(item->materialThickness(), 0) << "a pair the table does not hold";
}

TEST_F(ItemBaseTest, ThicknessIsAddedAlongTheTangentOfTheAngle)
{
    takeoff().thicknessMode = 1;
    owner.linerChoice = 2;
    owner.liner = {1, 1};   // 1.25 thick
    item->addThicknessAtAngle(0, 45, 1);
    // tan 45 = 1: exactly the allowance, where a cosine would give 0.884.
    EXPECT_NEAR(item->parameterValue(0), 401.25, 1e-12);
    // The last argument gives the direction: 1 adds the amount, 0 takes the same amount off again,
    // which brings the width back to 400.
    item->addThicknessAtAngle(0, 45, 0);
    EXPECT_NEAR(item->parameterValue(0), 400, 1e-12);

    // A special value is replaced by its fallback plus the allowance; a hidden parameter stays hidden.
    item->addThicknessAtAngle(1, 0, 1);
    // The tangent of 0 is 0, so nothing is added at this angle and 300 is the fallback alone.
    EXPECT_EQ(item->parameterValue(1), 300);
    item->hideParameter(3);
    item->addThicknessAtAngle(3, 45, 1);
    EXPECT_EQ(item->parameter(3)->value, 0);

    item->addDoubleThickness(2);
    EXPECT_EQ(item->parameterValue(2), 47.5);
    // Takes off the single allowance of 1.25: 47.5 - 1.25 = 46.25.
    item->addThickness(2, 0);
    EXPECT_EQ(item->parameterValue(2), 46.25);
}

TEST_F(ItemBaseTest, SectionAllowancesFollowTheSectionKind)
{
    takeoff().allowanceRect = 1;
    takeoff().allowanceRound = 2;
    takeoff().allowanceOval = 3;
    // A kind passed in must match exactly: 2, 4 and 8 pick the rectangular, round and oval
    // allowance, while 5 picks none although it contains 4. Kind 0 falls back to the item's
    // category, where 0xC, holding both 4 and 8, takes the round one. With thickness mode off the
    // answer is 0.
    struct Case {
        int mode, kind, category;
        double answer;
    } cases[] = {{1, 2, CategoryAll, 1}, {1, 4, CategoryAll, 2}, {1, 8, CategoryAll, 3}, {1, 0, 0xC, 2},
                 {1, 0, CategorySheetMetal, 0}, {1, 5, CategoryAll, 0}, {0, 2, CategoryAll, 0}};
    for (const Case& c : cases) {
        takeoff().thicknessMode = c.mode;
        item->categoryAnswer = c.category;
        // The allowance is added to the parameter in place, so it restarts from 200 for each case;
        // otherwise the sums would pile up.
        item->parameterValue(3) = 200;
        EXPECT_EQ(item->addSectionAllowance(3, c.kind), c.answer) << c.kind << " " << c.category;
        EXPECT_EQ(item->parameterValue(3), 200 + c.answer) << c.kind << " " << c.category;
    }
}

// --- validation

TEST_F(ItemBaseTest, ValidationShowsTheMessageOfTheCheck)
{
    // Messages name a parameter by its letter, counted from A at index 0, so a check answer of 3
    // is reported as D. The order is rebuilt before such a message is expected.
    item->rebuildParameterOrder(0);
    String letterMessage;
    letterMessage.format("%s D %s", DictionaryText(351), DictionaryText(360));
    struct Case {
        // Either the index of the bad parameter or one of the Dimensions answers. A negative
        // number with no meaning of its own, such as -9, gets the general refusal 361.
        int check;
        // A failed calculation refuses the item with 361 even though the class's own check finds
        // the dimensions valid.
        bool failCalculation;
        int valid;
        const char* text;   // null: no box
    } cases[] = {
        {DimensionsValid, false, 1, nullptr},
        {DimensionsValid, true, 0, DictionaryText(361)},
        {3, false, 0, letterMessage.c_str()},
        {DimensionsDoNotFit, false, 0, DictionaryText(2324)},
        {DimensionsRefused, false, 0, DictionaryText(361)},
        {-9, false, 0, DictionaryText(361)},
        {DimensionsInvalidSilently, false, 0, nullptr},
    };
    for (const Case& c : cases) {
        item->checkAnswer = c.check;
        item->failCalculation = c.failCalculation;
        messages.shown().clear();
        EXPECT_EQ(item->validate(0, 1), c.valid) << c.check;
        ASSERT_EQ(messages.count(), c.text ? 1u : 0u) << c.check;
        if (c.text) {
            EXPECT_EQ(messages[0].text, c.text);
            EXPECT_EQ(messages[0].type, unsigned(HookOk | HookIconWarning));
        }
        EXPECT_EQ(TakeMathError(), 0) << "the maths-error flag is down after a validation";
    }

    // The caption names the job item; without a box nothing shows.
    item->checkAnswer = DimensionsRefused;
    messages.shown().clear();
    item->validate(0, 1);
    String caption;
    caption.format(" %s:-Bend 1  %s:-Supply run", DictionaryText(239), DictionaryText(500));
    EXPECT_EQ(messages[0].caption, caption.c_str());
    messages.shown().clear();
    // The second argument decides whether a box is shown. With 0 the item is refused just the
    // same, but silently.
    EXPECT_EQ(item->validate(0, 0), 0);
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ItemBaseTest, DimensionsThatAreNoNumbersAreRefusedBeforeTheClassChecks)
{
    String letterB;
    letterB.format("%s B %s", DictionaryText(351), DictionaryText(360));
    struct Case {
        const char* what;
        int parameter;   // -1: the option
        bool fallback;
        double value;
        const char* text;
    } cases[] = {
        {"a parameter that is NaN", 1, false, std::nan(""), letterB.c_str()},
        {"an infinite parameter", 1, false, HUGE_VAL, letterB.c_str()},
        {"a parameter below every number", 1, false, -HUGE_VAL, letterB.c_str()},
        {"an infinite fallback", 1, true, HUGE_VAL, letterB.c_str()},
        {"an option that is NaN", -1, false, std::nan(""), DictionaryText(361)},
    };
    for (const Case& c : cases) {
        // The bad number stays in the item it is written to, so each case takes a new one.
        auto fresh = std::make_unique<TestItem>(210);
        fresh->rebuildParameterOrder(0);
        // The class would answer "do not fit": the refusal comes before it is asked.
        fresh->checkAnswer = DimensionsDoNotFit;
        if (c.parameter < 0)
            fresh->option(0)->value = c.value;
        else if (c.fallback)
            fresh->parameter(c.parameter)->fallback = c.value;
        else
            fresh->parameter(c.parameter)->value = c.value;
        messages.shown().clear();
        int message = 0;
        EXPECT_EQ(fresh->validate(0, 1, &message), 0) << c.what;
        // The number handed back names just the first text, 351 for a parameter, while the box
        // joins 351, the letter and 360. A bad option has no letter and gives the general 361.
        EXPECT_EQ(message, c.parameter < 0 ? 361 : 351) << c.what;
        ASSERT_EQ(messages.count(), 1u) << c.what;
        EXPECT_EQ(messages[0].text, c.text) << c.what;
    }
    item->checkAnswer = DimensionsDoNotFit;
    int message = 0;
    // The message number is filled in even though no box is asked for.
    EXPECT_EQ(item->validate(0, 0, &message), 0);
    EXPECT_EQ(message, 2324) << "finite values go on to the class's own check";
}

TEST_F(ItemBaseTest, ValidationChecksEveryPassAndStopsAtTheFirstBadOne)
{
    takeoff().thicknessMode = 1;
    owner.linerChoice = 2;
    // Notes which pass each check runs in and can fail the second one alone. Thickness mode with
    // the liner outside gives this item two passes, so a valid item is checked with the flag at 0
    // and then at 1.
    struct CountingItem : TestItem {
        using TestItem::TestItem;
        int checkDimensions(int) override
        {
            passes.push_back(secondPass);
            return secondPass ? badInSecondPass : DimensionsValid;
        }
        std::vector<int> passes;
        int badInSecondPass = DimensionsValid;
    } counting(210);
    counting.setOwner(&owner);
    EXPECT_EQ(counting.validate(0, 0), 1);
    EXPECT_EQ(counting.passes, (std::vector<int>{0, 1}));
    counting.badInSecondPass = DimensionsRefused;
    EXPECT_EQ(counting.validate(0, 0), 0);
    // The pass flag is down again even though validation ended on a failure inside the second
    // pass.
    EXPECT_EQ(counting.secondPass, 0);
}

// --- ONorm

TEST_F(ItemBaseTest, OnormMinimumsByCode)
{
    // The factors are scaled by a million, as from square metres to square millimetres: 0.25 gives
    // a minimum of 250000 and 0.5 gives 500000.
    takeoff().areaFactorA = 0.5;
    takeoff().areaFactorB = 0.25;
    takeoff().minimumValueA = 100;
    takeoff().minimumValueB = 200;
    struct Case {
        double x;
        int code;
        int minimumAreaMode;
        double answer;
    } cases[] = {{1000, 40, 0, 250000}, {1000, 51, 1, 250000}, {1000, 21, 0, 500000}, {1000, 80, 0, 500000},
                 {1000, 99, 0, 1000},   {1000, 99, 1, 500000}, {0, 40, 1, 0},         {1000, 0, 1, 1000},
                 {900000, 60, 0, 900000}};
    for (const Case& c : cases) {
        takeoff().minimumAreaMode = c.minimumAreaMode;
        EXPECT_EQ(item->onormMinimumArea(c.x, c.code), c.answer) << c.x << " " << c.code << " " << c.minimumAreaMode;
    }
    // A value below its minimum is raised to it (50 to 100); one above is kept (250 against 200).
    EXPECT_EQ(item->onormMinimumFirst(50), 100);
    EXPECT_EQ(item->onormMinimumSecond(250), 250);
    takeoff().itemModeA = 1;
    EXPECT_EQ(item->onormSetting(), 1);
}

// The model's build (its second argument is keepModelOpen: set, the model is not completed) lands with the
// 3D model; the base keeps the slot that fills the model and the model it owns.
TEST_F(ItemBaseTest, TheModelSlotDoesNothingInTheBase)
{
    // A plain Item and not the fixture's TestItem, so that it is the base's own slot that runs.
    Item bare;
    bare.fillModel(nullptr);
    EXPECT_EQ(bare.model, nullptr);
}

} // namespace
