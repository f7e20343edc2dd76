// Parameters and options through the item's accessors: active and hidden values, special values and
// fallbacks, letters and the dimension list, range and choice options, defaults in inches, dimension
// records and percentage dimensions.

#include "items/model/tests/ItemTestKit.h"

#include "foundation/Dictionary.h"

#include <memory>

using namespace itemtest;

namespace {

// Drives a test item, or a bare Parameter or Option, through its setters and compares what the
// accessors answer with what the fields hold. The two differ on purpose: an inactive parameter or
// option can keep a stored value while the accessor reads 0. Display positions, letters and the
// dimension list come from order keys and states, and the tests call rebuildParameterOrder before
// they read them. The percentage setting lives in takeoff(), outside the item, so a test sets it
// before the call that depends on it.
class ParameterTest : public ItemTest {
protected:
    // gtest builds a new fixture object for each test, so hidden states, locks and order keys set
    // in one test do not reach the next.
    std::unique_ptr<TestItem> item = std::make_unique<TestItem>(210);
};

TEST_F(ParameterTest, AnInactiveParameterReadsZeroAndLosesWrites)
{
    item->setParameterValueAndState(3, 250, ParameterHidden);
    EXPECT_EQ(item->parameterValue(3), 0);
    // The accessor returns a reference. For an inactive parameter it refers to a scratch value, so
    // the 7 lands there and the stored 250 survives.
    item->parameterValue(3) = 7;
    EXPECT_EQ(item->parameter(3)->value, 250);
    EXPECT_EQ(item->parameterValue(3), 0) << "the scratch value reads 0 again";
    EXPECT_EQ(item->parameterSpecialIndex(3), -1);
    // Neither the stored 250 nor the 0 that is read lies between 1000 and 2000: an inactive
    // parameter passes the range check without being compared.
    EXPECT_TRUE(item->parameterInRange(3, 1000, 2000));

    // A missing parameter or option answers the same way, and its setters do nothing.
    EXPECT_EQ(item->parameterValue(17), 0);
    EXPECT_EQ(item->optionValue(-1), 0);
    EXPECT_EQ(item->setParameter(17, 5), 0);
    EXPECT_EQ(item->hideParameter(17), nullptr);
    EXPECT_FALSE(item->isParameterActive(17));

    // A hidden option counts only while it keeps its value.
    item->hideOptionWithValue(0, 9);
    EXPECT_EQ(item->optionValue(0), 0);
    // Same kind, different reading: the 9 was stored all along, and only the keeping form of the
    // setter lets an inactive option answer with it.
    item->setOptionStateKeepingValue(0, OptionKindInactive);
    EXPECT_EQ(item->option(0)->kind, OptionKindInactive);
    EXPECT_EQ(item->optionValue(0), 9);
}

TEST_F(ParameterTest, SpecialValuesShowTheirTextAndStandForTheirFallback)
{
    Parameter* length = item->parameter(1);
    String shown;
    EXPECT_STREQ(length->formatValue(shown, 0).c_str(), TheDictionary().text(553));
    EXPECT_EQ(length->editStyle(), 2);
    EXPECT_EQ(item->parameterSpecialIndex(1), 0);
    EXPECT_FALSE(item->isParameterPlain(1));
    // The parameter holds special value 0, which is SpecialValueBase itself, and its fallback is
    // 300, so callers that need a real length get 300.
    EXPECT_EQ(item->parameterValueOrFallback(1), 300);
    item->rebuildParameterOrder(0);
    // The unit goes in and comes back: it stays 0x100 while a usable value is found and becomes
    // 0xF0000 when only the special value is left.
    UnitCode unit(0x100);
    EXPECT_EQ(item->parameterInDisplayOrder(1, unit), 300);
    EXPECT_EQ(unit.value(), 0x100u);

    // Without a fallback the value stays and the unit is marked unset.
    length->fallback = SpecialValueBase;
    EXPECT_EQ(item->parameterValueOrFallback(1), SpecialValueBase);
    EXPECT_EQ(item->parameterInDisplayOrder(1, unit), SpecialValueBase);
    EXPECT_EQ(unit.value(), 0xF0000u);

    // Special value 1 shows the second text; one past the list shows as a number.
    length->value = SpecialValueBase + 1;
    EXPECT_STREQ(length->formatValue(shown, 0).c_str(), TheDictionary().text(554));
    // The index is the distance from SpecialValueBase. Two texts give indexes 0 and 1, so index 2
    // has no text and the raw 1000002 is printed with one decimal.
    length->value = SpecialValueBase + 2;
    EXPECT_STREQ(length->formatValue(shown, 0).c_str(), "1000002.0");
    EXPECT_EQ(item->parameterInDisplayOrder(9, unit), 0) << "no parameter at that position";

    // A fallback is kept only beside a special value.
    item->setParameterFallback(0, 123);
    EXPECT_EQ(item->parameter(0)->fallback, SpecialValueBase);
    item->setParameterFallback(1, 123);
    EXPECT_EQ(item->parameter(1)->fallback, 123);

    // Cleared special values take a special value down to 0.
    item->clearParameterSpecialValues(1);
    EXPECT_EQ(item->parameter(1)->value, 0);
    EXPECT_EQ(item->parameter(1)->hasSpecialValues, 0);
    item->setParameterSpecialValue(0);
    EXPECT_EQ(item->parameter(0)->specialValues, (std::vector<int32_t>{553}));
}

TEST_F(ParameterTest, SpecialValueAnswersByIndex)
{
    TestOwner owner;
    owner.connectorLengths[{2, 0}] = 75;
    item->setOwner(&owner);
    // With 500 and 100 the offset is 0 for special value 0, 500 - 100 = 400 for 1, half of that,
    // 200, for 2, and the value itself for a plain 80.
    struct Case {
        double value;
        double offset;           // specialValueOffset(1, 500, 100)
        double connectorValue;   // parameterOrConnectorValue(1, 2)
        double fallback;         // stored by parameterOrConnectorValue
    } cases[] = {{SpecialValueBase, 0, 75, 75},
                 {SpecialValueBase + 1, 400, SpecialValueBase + 1, SpecialValueBase + 1},
                 {SpecialValueBase + 2, 200, SpecialValueBase + 2, SpecialValueBase + 2},
                 {80, 80, 80, SpecialValueBase}};
    for (const Case& c : cases) {
        // Writing through the reference leaves the fallback alone, so the last row starts with
        // SpecialValueBase + 2 from the row before and shows that a plain value resets it.
        item->parameterValue(1) = c.value;
        EXPECT_EQ(item->specialValueOffset(1, 500, 100), c.offset) << c.value;
        EXPECT_EQ(item->parameterOrConnectorValue(1, 2), c.connectorValue) << c.value;
        EXPECT_EQ(item->parameter(1)->fallback, c.fallback) << c.value;
    }
    item->setOwner(nullptr);
    item->parameterValue(1) = SpecialValueBase;
    EXPECT_EQ(item->parameterOrConnectorValue(1, 2), 0) << "no owner, no connector";
}

// The letters run A to Z for display positions 0 to 25, then a to z (upper case first, not the lower case
// first that some of the item classes' texts describe).
TEST(ParameterLetter, UpperCaseFirstThenLowerCase)
{
    // The letters repeat every 52 positions: 77 - 52 = 25 gives Z again. Index -1, which a
    // parameter left out of the list carries, gives a question mark.
    struct Case {
        int index;
        char letter;
    } cases[] = {{0, 'A'}, {25, 'Z'}, {26, 'a'}, {51, 'z'}, {52, 'A'}, {77, 'Z'}, {78, 'a'}, {-1, '?'}};
    for (const Case& c : cases) {
        Parameter p;
        p.displayIndex = c.index;
        EXPECT_EQ(p.letter(), c.letter) << c.index;
    }
}

TEST_F(ParameterTest, TheDimensionListFollowsOrderKeysAndStates)
{
    // Order keys: parameter 3 and 0 share key 0; 1 is locked, 2 calculated, 4 hidden, 5 secondary.
    item->addParameter(new Parameter(1, 10));
    // The item already has parameters 0 to 3, so the two added here become 4 and 5, as the keys
    // below expect.
    item->addParameter(new Parameter(2, 20));
    const int32_t keys[] = {0, 1, 2, 0, 1, 2, IndexListEnd};
    item->setParameterOrderKeys(keys);
    item->parameter(1)->locked.value = 1;
    item->markParameterCalculated(2);
    item->hideParameter(4);
    item->setParameterSecondary(5);

    // The argument 0 leaves locked parameters out, and the return value is the length of the list.
    // Equal keys keep index order, so 0 comes before 3, and 5 follows with key 2.
    EXPECT_EQ(item->rebuildParameterOrder(0), 3);
    EXPECT_EQ(item->dimensionList, (std::vector<int32_t>{0, 3, 5}));
    EXPECT_EQ(item->parameter(3)->letter(), 'B');
    EXPECT_EQ(item->parameter(1)->displayIndex, -1);
    EXPECT_EQ(item->parameterInOrder(2), item->parameter(5));
    EXPECT_EQ(item->parameterInOrder(3), nullptr);

    // The argument 1 lets locked parameters in: parameter 1 with key 1 goes between 3 and 5, while
    // the calculated and the hidden one stay out.
    EXPECT_EQ(item->rebuildParameterOrder(1), 4);
    EXPECT_EQ(item->dimensionList, (std::vector<int32_t>{0, 3, 1, 5}));

    // A display order given by indexes; a swap that is already in place does nothing.
    const int32_t order[] = {5, 0, 3, 99, IndexListEnd};
    // Each listed parameter gets its position as its key: 5 gets 0, 0 gets 1 and 3 gets 2. Index
    // 99 has no parameter and is passed over.
    item->setParameterDisplayOrder(order);
    EXPECT_EQ(item->parameter(5)->orderKey, 0);
    EXPECT_EQ(item->parameter(3)->orderKey, 2);
    EXPECT_EQ(item->rebuildParameterOrder(0), 3);
    EXPECT_EQ(item->dimensionList, (std::vector<int32_t>{5, 0, 3}));
    item->swapParameterOrder(0, 3);
    EXPECT_EQ(item->parameter(0)->orderKey, 2);
    EXPECT_EQ(item->parameter(3)->orderKey, 1);
    // The test for "already in place" compares keys with parameter indexes. With key 3 on
    // parameter 0 and key 0 on parameter 3 the swap must leave both alone instead of exchanging
    // them.
    item->parameter(0)->orderKey = 3;
    item->parameter(3)->orderKey = 0;
    item->swapParameterOrder(0, 3);
    EXPECT_EQ(item->parameter(0)->orderKey, 3) << "each already holds the other's index";
}

TEST_F(ParameterTest, SettersByStateAndLock)
{
    EXPECT_EQ(item->setParameter(0, 410), 1);
    item->setParameterSecondary(0);
    EXPECT_EQ(item->setParameter(0, 420), 0) << "only inputs take a value";
    EXPECT_EQ(item->parameterValue(0), 410);
    item->setParameterPrimary(0);
    item->parameter(0)->locked.value = 1;
    // The return codes differ between setters: setParameter answers 1 when it stored the value,
    // this one answers 2 for a locked parameter, and setParameterSecondaryValue answers 1 when
    // refused and 0 when done.
    EXPECT_EQ(item->setParameterChecked(0, 430), 2);
    EXPECT_EQ(item->setParameterSecondaryValue(0, 440), 1);
    EXPECT_EQ(item->parameterValue(0), 410);
    item->parameter(0)->locked.value = 0;
    EXPECT_EQ(item->setParameterSecondaryValue(0, 440), 0);
    EXPECT_EQ(item->parameter(0)->state, ParameterSecondary);
    // A calculated parameter is active, so its value reads normally, but it is not an input.
    EXPECT_EQ(item->setCalculatedParameter(2, 30)->state, ParameterCalculated);
    EXPECT_FALSE(item->isParameterInput(2));
    EXPECT_TRUE(item->isParameterActive(2));

    // Reset to percentage-driven states only for active, unlocked parameters.
    takeoff().percentageDimensions = 1;
    item->resetParameterState(3);
    EXPECT_EQ(item->parameter(3)->state, ParameterCalculated);
    takeoff().percentageDimensions = 0;
    item->resetParameterState(3);
    EXPECT_EQ(item->parameter(3)->state, ParameterInput);
    item->hideParameter(3);
    item->resetParameterState(3);
    EXPECT_EQ(item->parameter(3)->state, ParameterHidden);
}

TEST_F(ParameterTest, RangeOptionsPullTheirValueInside)
{
    struct Case {
        bool maximum;
        double bound;
        double value;
    } cases[] = {{true, 10, 10}, {false, 20, 20}, {true, 15, 12}, {false, 5, 12}};
    for (const Case& c : cases) {
        // Value 12 in the range 0 to 100. A maximum of 10 pulls it down to 10 and a minimum of 20
        // lifts it to 20; bounds of 15 and 5 already enclose it.
        RangeOption option(0, 12, 0, 100, 1);
        if (c.maximum)
            option.setMaximum(c.bound);
        else
            option.setMinimum(c.bound);
        EXPECT_EQ(option.value, c.value) << c.bound;
        EXPECT_TRUE(option.isValid());
    }
    // The constructor does not pull the value inside: 3 stays outside 1 to 2 and is reported as
    // invalid.
    IntegerOption whole(0, 3, 1, 2, 1);
    EXPECT_FALSE(whole.isValid());
    EXPECT_EQ(whole.kind, OptionKindInteger);

    static const int32_t three[] = {1, 2, 3, -1};
    // A choice option's value is a position in the list, not an entry of it: 2 is the last of
    // three, and 3 is invalid although the list contains a 3.
    ChoiceOption choice(0, 2, 1, three);
    EXPECT_TRUE(choice.isValid());
    choice.value = 3;
    EXPECT_FALSE(choice.isValid());
    choice.value = -1;
    EXPECT_FALSE(choice.isValid());
    EXPECT_TRUE(OptionClass251899(0, -5, 171).isValid());
    EXPECT_TRUE(OptionClass13737(0, 1e9, 62).isValid());
}

TEST_F(ParameterTest, OnlySomeOptionKindsTakeSpecialValues)
{
    static const int32_t list[] = {553, -1};
    struct Case {
        const char* name;
        Option* option;
        bool takes;
    } cases[] = {
        {"range", new RangeOption(0, 1, 0, 5, 1), true},
        {"integer", new IntegerOption(0, 1, 0, 5, 1), true},
        {"choice", new ChoiceOption(0, 0, 1, list), false},
        {"kind 4", new OptionClass251899(0, 0, 1), false},
        {"kind 5", new OptionClass13737(0, 0, 1), true},
    };
    for (const Case& c : cases) {
        // Takes over the object the table created with new, so each option is freed at the end of
        // its own round.
        std::unique_ptr<Option> option(c.option);
        option->setSpecialValues(list);
        EXPECT_EQ(option->hasSpecialValues, c.takes ? 1 : 0) << c.name;
    }

    // The item's one-entry form also lifts a negative value to "not given" and opens the range at 0.
    item->optionValue(0) = -3;
    item->setOptionSpecialValue(0);
    auto* range = static_cast<RangeOption*>(item->option(0));
    EXPECT_EQ(range->value, SpecialValueBase);
    EXPECT_EQ(range->minimum, 0);
    EXPECT_EQ(range->specialValues, (std::vector<int32_t>{553}));
    EXPECT_EQ(item->optionSpecialIndex(0), 0);

    // Choices are replaced only on a choice option.
    static const int32_t two[] = {7, 8, -1};
    item->setOptionChoices(1, two);
    EXPECT_EQ(static_cast<ChoiceOption*>(item->option(1))->choices, (std::vector<int32_t>{7, 8}));
    item->setOptionChoices(0, two);
    // An inactive option refuses new choices even though the object is still a ChoiceOption, so 7
    // and 8 remain.
    item->setOptionState(1, OptionKindInactive);
    item->setOptionChoices(1, list);
    EXPECT_EQ(static_cast<ChoiceOption*>(item->option(1))->choices, (std::vector<int32_t>{7, 8}));
}

TEST_F(ParameterTest, ImperialDefaultsConvertLengthsOnly)
{
    // Lengths are divided by 25, not 25.4, which gives round inch defaults: 400 becomes 16 and 250
    // becomes 10. Zero, negative codes and special values stay as they are.
    struct Case {
        double value;
        int unitKind;
        bool special;
        double converted;
    } cases[] = {{400, UnitKindLength, false, 16},   {400, UnitKindPlain, false, 400},
                 {0, UnitKindLengthOrCode, false, 0}, {-2, UnitKindLengthOrCode, false, -2},
                 {250, UnitKindLengthOrCode, false, 10}, {SpecialValueBase, UnitKindLength, true, SpecialValueBase}};
    static const int32_t list[] = {553, -1};
    for (const Case& c : cases) {
        Parameter p(0, c.value, 1, c.unitKind);
        if (c.special)
            p.setSpecialValues(list);
        p.convertDefaultToInches();
        EXPECT_DOUBLE_EQ(p.value, c.converted) << c.value << " kind " << c.unitKind;
    }
}

TEST_F(ParameterTest, NamesComeFromTheOwnTextOrTheLabelAndGroup)
{
    Parameter p(0, 1, 351);
    String name;
    EXPECT_STREQ(p.displayName(name).c_str(), TheDictionary().text(351));
    p.group = 2;
    String expected;
    expected.format("%s #2", TheDictionary().text(351));
    EXPECT_STREQ(p.displayName(name).c_str(), expected.c_str());
    // An own text replaces both the label and the group number, and its trailing blanks are cut.
    p.text = "Throat  ";
    EXPECT_STREQ(p.displayName(name).c_str(), "Throat");
    Option o(0, 0, 351, UnitKindPlain, 3);
    expected.format("%s #3", TheDictionary().text(351));
    EXPECT_STREQ(o.displayName(name).c_str(), expected.c_str());
}

TEST_F(ParameterTest, DimensionRecordsFillInputsAndActiveOptions)
{
    DimensionRecord record;
    record.dimensions[0] = 500;
    record.dimensions[1] = SpecialValueBase;
    record.dimensions[2] = 30;
    record.dimensions[3] = 150;
    record.options[0] = 7;
    record.further[1] = 2;
    item->setParameterSecondary(2);
    item->markParameterCalculated(3);
    // Record numbers count from 1: number 1 reads dimensions[0]. Number 21 leaves the 500 from the
    // first row in place.
    struct Case {
        int recordNumber, parameter;
        double value;
    } cases[] = {{1, 0, 500}, {2, 1, SpecialValueBase}, {3, 2, 45}, {4, 3, 200}, {21, 0, 500}};
    // A value unlike the fixture's own, so that the skipped SpecialValueBase in dimensions[1]
    // shows as an untouched 999.
    item->parameterValue(1) = 999;
    for (const Case& c : cases)
        item->takeRecordDimension(c.recordNumber, c.parameter, record);
    EXPECT_EQ(item->parameterValue(0), 500);
    EXPECT_EQ(item->parameterValue(1), 999) << "1e6 is not given";
    EXPECT_EQ(item->parameterValue(2), 45) << "secondary inputs are the class's own";
    EXPECT_EQ(item->parameterValue(3), 200) << "calculated values are not inputs";

    // Reads the record's options list, not its dimensions: number 1 gives options[0], which is 7,
    // and not the 500.
    item->takeRecordDimensionIntoOption(1, 0, record);
    EXPECT_EQ(item->optionValue(0), 7);
    item->takeRecordOption(2, 1, record);
    EXPECT_EQ(item->optionValue(1), 2);
    item->hideOption(1);
    item->takeRecordOption(2, 1, record);
    EXPECT_EQ(item->option(1)->value, 0);
    record.clear();
    EXPECT_EQ(record.optionValue(1), 0);
    EXPECT_EQ(record.furtherValue(11), SpecialValueBase);
}

TEST_F(ParameterTest, PercentageDimensionsBothWays)
{
    // Parameter 3 as option 0 percent of parameter 0 (400).
    struct Case {
        const char* name;
        int setting;
        bool locked;
        double option;
        int state;
        double value;
        int keepsValue;
    } cases[] = {
        {"setting on, option given", 1, false, 25, ParameterCalculated, 100, 0},
        {"setting on, option not given", 1, false, SpecialValueBase, ParameterInput, 200, 0},
        {"setting off", 0, false, 25, ParameterInput, 200, 1},
        {"locked, setting on", 1, true, 75, ParameterCalculated, 300, 1},
    };
    for (const Case& c : cases) {
        // The call changes the option's kind and the parameter's state, so each row needs an
        // unused item.
        auto fresh = std::make_unique<TestItem>(210);
        takeoff().percentageDimensions = c.setting;
        fresh->parameter(3)->locked.value = c.locked ? 1 : 0;
        fresh->hideOptionWithValue(0, c.option);
        // 25 percent of 400 is 100 and 75 percent is 300. If the option is not given or the
        // setting is off, parameter 3 remains an input with its 200.
        fresh->derivePercentParameter(3, 0, 0);
        EXPECT_EQ(fresh->option(0)->kind, OptionKindNumber) << c.name;
        EXPECT_EQ(fresh->option(0)->keepsValue, c.keepsValue) << c.name;
        EXPECT_EQ(fresh->parameter(3)->state, c.state) << c.name;
        EXPECT_EQ(fresh->parameter(3)->value, c.value) << c.name;
    }

    // Nothing happens while either parameter is inactive.
    item->hideParameter(0);
    item->hideOption(0);
    item->derivePercentParameter(3, 0, 0);
    EXPECT_EQ(item->option(0)->kind, OptionKindInactive);
    EXPECT_EQ(item->parameter(3)->state, ParameterInput);
}

} // namespace
