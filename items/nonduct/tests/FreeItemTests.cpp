// The free item with run-time dimensions: what each build operation adds and declares, the length with and
// without the unit option (whose chosen entry decides the conversion), the ONorm labels and values, values
// set by kind, the dimension record and the stored record.

#include "items/nonduct/tests/NonDuctTestKit.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "items/model/ConnectionPoint.h"
#include "items/nonduct/ItemClass1263.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The owner member records calls, which lets a test compare the declared connectors and seams with
// owner.calls.
class FreeItemTest : public nonducttest::NonDuctItemTest {
protected:
    // Hides the kit's make, so the tests start from a bare item of pattern 999 that holds only
    // what build adds. The owner is set before build runs, because the build operations declare
    // their ends through it. The ONorm code is set afterwards and nothing is calculated here, so a
    // test that needs the relabelling calls ensureCalculated itself.
    std::unique_ptr<ItemClass1263> make(std::function<void(ItemClass1263&)> build = {}, int onorm = 0)
    {
        auto item = std::make_unique<ItemClass1263>(999);
        item->setOwner(&owner);
        if (build)
            build(*item);
        item->onormCode = onorm;
        return item;
    }
    static std::vector<int32_t> labels(const Item& item)
    {
        std::vector<int32_t> out;
        for (int n = 0; n < item.parameters.count(); ++n)
            out.push_back(item.parameter(n)->label);
        return out;
    }
    // Reads the file that stored wrote under the same name, so stored has to run first.
    std::unique_ptr<Item> readBack(const char* name)
    {
        String file = path(name);
        Archive archive(file.c_str(), ArchiveRead);
        return std::unique_ptr<Item>(archive.readObjectAs<Item>());
    }
};

TEST_F(FreeItemTest, EachBuildOperationAddsItsDimensionsAndDeclaresItsEnds)
{
    const struct {
        const char* name;
        void (ItemClass1263::*build)();
        std::vector<int32_t> labels;
        std::vector<std::string> calls;
        // Rectangular and oval ends pair parameter 0 with parameter 1; a round end has one size
        // and pairs parameter 0 with itself, hence 0. Rows that declare no end never compare it,
        // hence -1.
        int second;   // the second size of both pairs
    } cases[] = {
        {"rectangular size", &ItemClass1263::addRectangularSize, {50, 1}, {}, -1},
        {"round size", &ItemClass1263::addRoundSize, {76}, {}, -1},
        {"length", &ItemClass1263::addLength, {120}, {}, -1},
        {"rectangular end", &ItemClass1263::buildRectangularEnd, {50, 1}, {"addConnector 1  1"}, 1},
        {"rectangular straight", &ItemClass1263::buildRectangularStraight, {50, 1, 120},
         {"addConnector 1  1", "addConnector 1  1", "addSeam 0 1 "}, 1},
        {"oval end", &ItemClass1263::buildOvalEnd, {50, 1}, {"addConnector 3  1"}, 1},
        {"oval straight", &ItemClass1263::buildOvalStraight, {50, 1, 120},
         {"addConnector 3  1", "addConnector 3  1", "addSeam 0 1 "}, 1},
        {"round end", &ItemClass1263::buildRoundEnd, {76}, {"addConnector 2  1"}, 0},
        {"round straight", &ItemClass1263::buildRoundStraight, {76, 120},
         {"addConnector 2  1", "addConnector 2  1", "addSeam 0 1 "}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The owner is shared by all rows, so calls left by the previous row would make the
        // comparison fail.
        owner.calls.clear();
        auto item = make([&](ItemClass1263& i) { (i.*c.build)(); });
        EXPECT_EQ(labels(*item), c.labels);
        EXPECT_EQ(owner.calls, c.calls);
        EXPECT_EQ(item->lastParameter(), int(c.labels.size()) - 1);
        for (int n = 0; n < item->parameters.count(); ++n) {
            const Parameter* p = item->parameter(n);
            EXPECT_EQ(p->orderKey, n);
            EXPECT_EQ(p->value, 0);
            EXPECT_EQ(p->state, ParameterInput);
            EXPECT_EQ(p->unitKind, UnitKindLength);
        }
        // The call log holds one entry for an end and three for a straight, the third being the
        // seam. Three calls therefore mean two pairs, one call one pair, and no calls none.
        const int pairs = int(c.calls.size() >= 2 ? 2 : c.calls.size());
        ASSERT_EQ(int(item->connectorPairs.size()), pairs);
        for (int k = 0; k < pairs; ++k) {
            EXPECT_EQ(item->connectorPairFirst(k), 0);
            EXPECT_EQ(item->connectorPairSecond(k), c.second);
        }
        // A length, where there is one, is the last dimension added: {50, 1, 120} gives index 2,
        // {76, 120} index 1, {120} alone index 0, and {50, 1} gives -1. Both ends answer the same
        // index.
        const int lengthIndex = c.labels.back() == 120 ? int(c.labels.size()) - 1 : -1;
        EXPECT_EQ(item->connectorKind(0), lengthIndex);
        EXPECT_EQ(item->connectorKind(1), lengthIndex);
        EXPECT_EQ(item->redeclaresAttachments(), 0);
    }
}

TEST_F(FreeItemTest, WithoutAnOwnerNothingIsDeclared)
{
    ItemClass1263 item(999);
    item.buildRoundStraight();
    EXPECT_EQ(labels(item), (std::vector<int32_t>{76, 120}));
    EXPECT_TRUE(item.connectorPairs.empty());
    DynPtrArray<ConnectionPoint> points;
    EXPECT_EQ(item.addConnectionPoints(points), 0);
}

// An empty item must answer 0 instead of reaching for a parameter that is not there, even under
// the ONorm code that looks its values up by label.
TEST_F(FreeItemTest, AnItemWithoutDimensionsHasNoLengthNoConnectionAndNoOnormValues)
{
    auto item = make({}, ItemClass1263::OnormFree);
    EXPECT_EQ(item->length(), 0);
    EXPECT_EQ(item->secondLength(), 0);
    DynPtrArray<ConnectionPoint> points;
    EXPECT_EQ(item->addConnectionPoints(points), 0);
    EXPECT_EQ(points.count(), 0);
    for (int code = 0; code <= 10; ++code)
        EXPECT_EQ(item->onormDimensionValue(code), 0) << code;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 0);
}

// The straight has its sizes at 0 and 1, the length at 2 and the angle at 3. Its point carries
// references 1 and 2, with the length as position. An end piece carries reference 1 twice and,
// having no length, stands at position 0.
TEST_F(FreeItemTest, ConnectionPointsCarryTheEndsLengthAndAngle)
{
    auto straight = make([](ItemClass1263& i) {
        i.buildRectangularStraight();
        i.addDimension(ItemClass1263::LabelAngle);
    });
    straight->parameter(2)->value = 1500;
    straight->parameter(3)->value = 30;
    DynPtrArray<ConnectionPoint> points;
    ASSERT_EQ(straight->addConnectionPoints(points), 1);
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points.at(0)->part, 0);
    EXPECT_EQ(points.at(0)->reference, 1);
    EXPECT_EQ(points.at(0)->secondReference, 2);
    EXPECT_EQ(points.at(0)->position, 1500);
    EXPECT_EQ(points.at(0)->angle, 30);

    auto end = make([](ItemClass1263& i) { i.buildRoundEnd(); });
    DynPtrArray<ConnectionPoint> endPoints;
    ASSERT_EQ(end->addConnectionPoints(endPoints), 1);
    EXPECT_EQ(endPoints.at(0)->reference, 1);
    EXPECT_EQ(endPoints.at(0)->secondReference, 1);
    EXPECT_EQ(endPoints.at(0)->position, 0);
}

TEST_F(FreeItemTest, OnormCodesRelabelAndAnswerTheirValues)
{
    // This setting makes ensureCalculated relabel the dimensions, so it must be on before that
    // call.
    takeoff().itemModeA = 1;
    auto straight = make([](ItemClass1263& i) { i.buildRectangularStraight(); }, ItemClass1263::OnormStraight);
    straight->parameter(0)->value = 400;
    straight->parameter(1)->value = 300;
    straight->parameter(2)->value = 1200;
    straight->ensureCalculated();
    EXPECT_EQ(labels(*straight), (std::vector<int32_t>{2226, 2225, 2227}));
    // Display order differs from stored order: parameter 1 (2225) comes first and parameter 0
    // (2226) second, while their indexes and values stay put.
    ASSERT_EQ(straight->rebuildParameterOrder(0), 3);
    EXPECT_EQ(straight->parameterInOrder(0)->label, 2225);
    EXPECT_EQ(straight->parameterInOrder(1)->label, 2226);
    EXPECT_EQ(straight->onormDimensionValue(1), 300);
    EXPECT_EQ(straight->onormDimensionValue(2), 400);
    EXPECT_EQ(straight->onormDimensionValue(9), 1200);
    EXPECT_EQ(straight->onormDimensionValue(4), 0);
    // Renamed, the length is still the length the reports and the run lists read.
    EXPECT_EQ(straight->length(), 1200);
    EXPECT_EQ(straight->connectorKind(0), 2);
    EXPECT_EQ(straight->setValueByKind(3, 1300, 0, 1), 1);
    EXPECT_EQ(straight->parameter(2)->value, 1300);

    // Code 5 answers the sizes but no length; the labels stay without the setting.
    takeoff().itemModeA = 0;
    auto end = make([](ItemClass1263& i) { i.buildRectangularStraight(); }, ItemClass1263::OnormEnd);
    end->parameter(2)->value = 1200;
    end->ensureCalculated();
    EXPECT_EQ(labels(*end), (std::vector<int32_t>{50, 1, 120}));
    EXPECT_EQ(end->onormDimensionValue(9), 0);

    // Code 90 finds its values by label, wherever the dimensions stand.
    auto free = make(
        [](ItemClass1263& i) {
            i.addLength();
            i.addRoundSize();
            i.addRectangularSize();
        },
        ItemClass1263::OnormFree);
    // The values become 10 for the length, 20 for the round size, 30 for label 50 and 40 for label
    // 1, so each code below shows which label it looks up: code 1 answers 40, from label 1.
    for (int n = 0; n < 4; ++n)
        free->parameter(n)->value = 10 * (n + 1);
    EXPECT_EQ(free->onormDimensionValue(1), 40);
    EXPECT_EQ(free->onormDimensionValue(2), 30);
    EXPECT_EQ(free->onormDimensionValue(4), 20);
    EXPECT_EQ(free->onormDimensionValue(9), 10);
    EXPECT_EQ(free->onormDimensionValue(3), 0);
    free->onormCode = 0;
    EXPECT_EQ(free->onormDimensionValue(9), 0);
}

// Runs in both unit systems, since the option's two entries and the factor between them come from
// the current units. With the second entry chosen, 2.5 becomes 2500 in metric (times 1000) and 30
// in imperial (times 12).
TEST_F(FreeItemTest, TheUnitOptionConvertsTheLengthOnlyWhenItsLargeUnitIsChosen)
{
    for (int imperial : {0, 1}) {
        SCOPED_TRACE(imperial ? "imperial" : "metric");
        GetDatabase().setup().unitSystem = imperial;
        // Taken after the setting changes, or the expected names and factor would be those of the
        // other system.
        const Units units = CurrentUnits();
        auto item = make([](ItemClass1263& i) { i.buildRoundStraight(); });
        item->parameter(1)->value = 2.5;
        EXPECT_EQ(item->unitOptionIndex(), -1);
        EXPECT_EQ(item->length(), 2.5) << "no option: the value as it is";

        // The unit option's own text, given as a name, creates the unit option; the names tried at
        // the end of the test are refused with -1.
        const int k = item->addNamedOption(TheDictionary().text(ItemClass1263::LabelUnitOption));
        ASSERT_EQ(k, 0);
        EXPECT_EQ(item->addUnitOption(), 0) << "only one unit option";
        EXPECT_EQ(item->options.count(), 1);
        auto* choice = dynamic_cast<ChoiceOption*>(item->option(k));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->label, 4096);
        EXPECT_EQ(choice->choices, (std::vector<int32_t>{units.unitNameMessage(UnitCode(0)),
                                                         units.unitNameMessage(UnitCode(256))}));
        EXPECT_NE(choice->choices[0], choice->choices[1]);

        EXPECT_EQ(item->length(), 2.5) << "entry 0, the base unit, leaves the value";
        choice->value = 1;
        EXPECT_DOUBLE_EQ(item->length(), units.convert(2.5, UnitCode(256), UnitCode(0)));
        EXPECT_DOUBLE_EQ(item->length(), imperial ? 30 : 2500);
    }
    // The loop ends in the imperial setting, so it is put back for what follows.
    GetDatabase().setup().unitSystem = 0;
    auto item = make();
    EXPECT_EQ(item->addNamedOption("Colour"), -1);
    EXPECT_EQ(item->addNamedOption(""), -1);
    EXPECT_EQ(item->options.count(), 0);
}

// A name is trimmed and compared with the offered labels. A match stores the label number and no
// text. "Flange depth" matches none, so it gets label -1 and keeps its text, and a blank name adds
// nothing and answers -1.
TEST_F(FreeItemTest, NamedDimensionsTakeTheOfferedLabelOrTheirOwnText)
{
    auto item = make();
    const std::string width = TheDictionary().text(50);
    EXPECT_EQ(item->addNamedDimension((" " + width + " ").c_str()), 0);
    EXPECT_EQ(item->addNamedDimension(TheDictionary().text(1413)), 1);
    EXPECT_EQ(item->addNamedDimension("Flange depth"), 2);
    EXPECT_EQ(item->addNamedDimension("  "), -1);
    EXPECT_EQ(labels(*item), (std::vector<int32_t>{50, 1413, -1}));
    EXPECT_EQ(item->parameter(0)->text.length(), 0);
    String name;
    EXPECT_STREQ(item->parameter(2)->displayName(name).c_str(), "Flange depth");
    EXPECT_EQ(item->lastParameter(), 2);
}

// One item serves every row. Its two pairs share parameters 0 and 1, so a size set at end 2
// changes the same parameter as at end 1, while the length answers only at end 1. The answer is 1
// when a value was set, 0 when nothing matched and 2 when the parameter is locked.
TEST_F(FreeItemTest, ValuesSetByKindReachTheNamedParameter)
{
    auto item = make([](ItemClass1263& i) {
        i.buildRectangularStraight();
        i.addDimension(ItemClass1263::LabelAngle);
    });
    const struct {
        const char* name;
        int kind, a, end;
        int answer;
        int changed;   // the parameter that takes 77, -1 none
    } cases[] = {
        {"first size of pair 1", 0, 0, 1, 1, 0},
        {"kind 4 is the first size too", 4, 0, 2, 1, 0},
        {"second size of pair 2", 1, 0, 2, 1, 1},
        {"first angle", 2, 0, 1, 1, 3},
        {"first length", 3, 0, 1, 1, 2},
        {"a not 0", 0, 1, 1, 0, -1},
        {"no third pair", 1, 0, 3, 0, -1},
        {"no second length", 3, 0, 2, 0, -1},
        {"other kind", 5, 0, 1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to 5 before each row, so that a 77 can only come from this row's call.
        for (int n = 0; n < 4; ++n)
            item->parameter(n)->value = 5;
        EXPECT_EQ(item->setValueByKind(c.kind, 77, c.a, c.end), c.answer);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(item->parameter(n)->value, n == c.changed ? 77 : 5) << n;
    }
    item->parameter(1)->locked.value = 1;
    EXPECT_EQ(item->setValueByKind(1, 77, 0, 1), 2);
    EXPECT_EQ(item->parameter(1)->value, 5);
}

// Record entry n belongs to parameter n. The locked parameter still uses up its entry: 500 is not
// passed on to parameter 2, which keeps 1000 because its own entry is the not-given value. The
// fourth entry has no parameter and adds none.
TEST_F(FreeItemTest, TheDimensionRecordFillsEveryUnlockedParameterInOrder)
{
    auto item = make([](ItemClass1263& i) { i.buildRectangularStraight(); });
    item->parameter(1)->locked.value = 1;
    DimensionRecord record;
    record.dimensions[0] = 600;
    record.dimensions[1] = 500;
    record.dimensions[2] = SpecialValueBase;
    record.dimensions[3] = 9;
    item->parameter(2)->value = 1000;
    EXPECT_EQ(item->takeDimensionRecord(record), 1);
    EXPECT_EQ(item->parameter(0)->value, 600);
    EXPECT_EQ(item->parameter(1)->value, 0) << "locked";
    EXPECT_EQ(item->parameter(2)->value, 1000) << "not given";
    EXPECT_EQ(item->parameters.count(), 3);
}

// Option entry 1 and the length 3.25 give 3250 after reading, which shows that the choice was
// stored along with the value. The extra dimension has label -1 at index 3, behind 50, 1 and 120.
TEST_F(FreeItemTest, TheRecordWithAUnitOptionRoundTripsByteForByte)
{
    auto item = make([](ItemClass1263& i) { i.buildOvalStraight(); }, ItemClass1263::OnormFree);
    item->addNamedDimension("Flange depth");
    item->addUnitOption();
    item->option(0)->value = 1;
    item->parameter(2)->value = 3.25;
    const std::vector<uint8_t> first = stored("free.bin", item.get());
    std::unique_ptr<Item> back = readBack("free.bin");
    ASSERT_NE(back, nullptr);
    auto* free = dynamic_cast<ItemClass1263*>(back.get());
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->patternNumber, 999);
    EXPECT_EQ(free->onormCode, ItemClass1263::OnormFree);
    EXPECT_EQ(free->unitOptionIndex(), 0);
    EXPECT_EQ(free->parameterByLabel(-1), 3);
    EXPECT_EQ(free->connectorPairSecond(1), 1);
    EXPECT_DOUBLE_EQ(free->length(), 3250);
    EXPECT_EQ(stored("again.bin", back.get()), first);
}

} // namespace
