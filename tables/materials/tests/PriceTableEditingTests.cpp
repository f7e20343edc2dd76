// The supplier and time table pages' rules without their windows: axis units and their keys, multiply and
// add, the result unit of a time record, its layers, and the records the new-record dialog makes.

#include "MaterialTestKit.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/materials/PriceTableEditing.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/TimeTable.h"

#include <memory>

namespace {

constexpr uint32_t EditMillimetres = 0x00000;
constexpr uint32_t EditMetres = 0x00100;

// The tests call the editing functions directly, without a window: one function tells whether the
// page has to ask, another carries out the change with the answer passed in. The records are local
// objects, and the database is needed only for the units that conversions go through.
class PriceTableEditingTest : public materialtest::MaterialFolderTest {
protected:
    Units units() const { return db->setup().units(); }
};

// Keys 100 and 200 across, one row key 5, cells 1 .. per layer.
void KeyEditTable(ValueTable& t)
{
    t.resize(2, 1, false);
    t.columnKey(0) = 100;
    t.columnKey(1) = 200;
    t.rowKey(0) = 5;
    t.cell(0, 0) = 1;
    // The second cell carries a mark instead of a price, so a test can see whether arithmetic
    // leaves it alone.
    t.cell(1, 0) = NotAvailablePrice;
}

TEST_F(PriceTableEditingTest, AxisUnitConvertsEveryLayerOnYesAndKeepsTheNumbersOnNo)
{
    // Both answers start from a fresh item, since the change alters the unit and possibly the
    // keys.
    for (bool yes : {true, false}) {
        SupplierItem item;
        item.columnUnit = UnitCode(EditMillimetres);
        KeyEditTable(item.table(0));
        // The layer is added after the keys are set and has the same keys, so a conversion that
        // reached only the first layer would show.
        item.addLayer("Galv", 0, 0);
        ASSERT_TRUE(SupplierAxisChangeAsks(item, AxisColumns, UnitCode(EditMetres)));
        EXPECT_FALSE(SupplierAxisChangeAsks(item, AxisColumns, UnitCode(EditMillimetres))) << "same unit";
        // With yes, 100 mm becomes 0.1 m and the axis keeps its real sizes. With no, the number
        // 100 stays and now counts as metres.
        ChangeSupplierAxisUnit(item, AxisColumns, UnitCode(EditMetres), yes, units());
        EXPECT_TRUE(item.columnUnit.equals(UnitCode(EditMetres))) << "the unit stays either way";
        for (int layer = 0; layer < 2; ++layer) {
            EXPECT_DOUBLE_EQ(item.table(layer).columnKey(0), yes ? 0.1 : 100);
            EXPECT_DOUBLE_EQ(item.table(layer).columnKey(1), yes ? 0.2 : 200);
            EXPECT_EQ(item.table(layer).rowKey(0), 5) << "the other axis is left";
        }
    }

    // An axis whose keys are all 0 asks nothing.
    SupplierItem zeros;
    zeros.table(0).resize(3, 1, false);
    EXPECT_FALSE(SupplierAxisChangeAsks(zeros, AxisColumns, UnitCode(EditMetres)));

    // A time record keeps its layers inside one table, unlike the supplier item with a table per
    // layer, so its axis has functions of its own.
    TimeRecord record;
    record.rowUnit = UnitCode(EditMillimetres);
    record.values.resize(1, 2, false);
    record.values.rowKey(0) = 100;
    record.values.rowKey(1) = 200;
    ASSERT_TRUE(TimeAxisChangeAsks(record, AxisRows, UnitCode(EditMetres)));
    ChangeTimeAxisUnit(record, AxisRows, UnitCode(EditMetres), true, units());
    EXPECT_DOUBLE_EQ(record.values.rowKey(1), 0.2);
}

TEST_F(PriceTableEditingTest, MultiplyAndAddAskOnlyWhenTheyChangeSomethingAndSpareTheMarks)
{
    struct Case {
        bool multiply;
        double value;
        int layers;
        AdjustAsk ask;
    } cases[] = {
        {true, 1.0, 3, AdjustAsk::Nothing},      {false, 0.0, 3, AdjustAsk::Nothing},
        {true, 1.1, 1, AdjustAsk::ShownLayer},   {false, -2, 1, AdjustAsk::ShownLayer},
        {true, 1.1, 2, AdjustAsk::WhichLayers},  {false, 5, 4, AdjustAsk::WhichLayers},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustQuestion(c.multiply, c.value, c.layers), c.ask) << c.value << " with " << c.layers;

    SupplierItem item;
    KeyEditTable(item.table(0));
    // With true the resize keeps the cells; the 1 in the first cell is needed for the result
    // below.
    item.table(0).resize(3, 1, true);
    item.table(0).cell(2, 0) = NoMeasure;
    // The first cell goes 1 * 2 = 2, then 2 + 0.5 = 2.5. The marks are special numbers in ordinary
    // cells, so without an exception the arithmetic would turn them into prices.
    AdjustValues(item.table(0), true, 2, 0);
    AdjustValues(item.table(0), false, 0.5, 0);
    EXPECT_EQ(item.table(0).cell(0, 0), 2.5);
    EXPECT_EQ(item.table(0).cell(1, 0), NotAvailablePrice);
    EXPECT_EQ(item.table(0).cell(2, 0), NoMeasure);
}

TEST_F(PriceTableEditingTest, ResultUnitConvertsTimesAndLeavesRatesOfTheSameTime)
{
    // A new record's result unit reads as minutes, so each case starts with 90 minutes in a single
    // cell.
    auto ninety = [] {
        TimeRecord r;
        r.values.resize(1, 1, false);
        r.values.cell(0, 0) = 90;
        return r;
    };
    // These are entry numbers of the result unit choice, the same ones that TimeResultEntryOf
    // returns, not unit codes.
    const int minutes = 1, hours = 2, kgPerMinute = 4, kgPerHour = 5;

    TimeRecord yes = ninety();
    EXPECT_EQ(TimeResultEntryOf(yes), minutes);
    ASSERT_TRUE(ResultUnitChangeAsks(yes, hours));
    ChangeResultUnit(yes, hours, true, units());
    // 90 minutes / 60 = 1.5 hours.
    EXPECT_DOUBLE_EQ(yes.values.cell(0, 0), 1.5);
    EXPECT_EQ(TimeResultEntryOf(yes), hours);

    TimeRecord no = ninety();
    ChangeResultUnit(no, hours, false, units());
    EXPECT_EQ(no.values.cell(0, 0), 90) << "No keeps the number, now read as hours";
    EXPECT_TRUE(no.resultUnit.equals(UnitCode(0x20200)));

    TimeRecord rate = ninety();
    EXPECT_FALSE(ResultUnitChangeAsks(rate, kgPerMinute)) << "minutes and kg per minute are the same time";
    // Even with yes nothing is converted, because the time part stays the minute; only the meaning
    // of the number changes from a time to a rate.
    ChangeResultUnit(rate, kgPerMinute, true, units());
    EXPECT_EQ(rate.values.cell(0, 0), 90);
    EXPECT_TRUE(rate.isRateRecord());
    EXPECT_EQ(TimeResultEntryOf(rate), kgPerMinute);
    // Rates convert the other way round from times: going from minutes to hours divides a time by
    // 60 but multiplies a rate by 60.
    EXPECT_DOUBLE_EQ(ResultUnitFactor(rate, kgPerHour, units()), 60) << "a rate per minute is 60 per hour";

    TimeRecord empty;
    EXPECT_FALSE(ResultUnitChangeAsks(empty, hours)) << "no cells";
}

TEST_F(PriceTableEditingTest, TimeLayersKeepTheirRatesAndCodesInStep)
{
    TimeRecord record;
    record.values.resize(1, 1, false);
    record.values.cell(0, 0) = 7;
    EXPECT_EQ(AddTimeLayer(record, 0, true), 1);
    EXPECT_EQ(AddTimeLayer(record, 0, false), 2);
    EXPECT_EQ(record.values.cell(0, 0, 1), 7);
    EXPECT_EQ(record.values.cell(0, 0, 2), 0) << "No gives a zero layer";
    // Rates and codes are in different orders, so a removal that shifted only one of the two
    // arrays would be noticed.
    const int rates[] = {1, 2, 3};
    const int codes[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        record.layerRates[i] = rates[i];
        record.appliesTo[i] = codes[i];
    }
    // Layer 1 takes its rate 2 and its code 1 with it, and the entries behind move down. The
    // result is the layer to show next, here the one that moved into index 1.
    EXPECT_EQ(RemoveTimeLayer(record, 1), 1);
    EXPECT_EQ(record.values.layerCount(), 2);
    EXPECT_EQ(record.layerRates[0], 1);
    EXPECT_EQ(record.layerRates[1], 3);
    EXPECT_EQ(record.appliesTo[0], 3);
    EXPECT_EQ(record.appliesTo[1], 2);
    EXPECT_EQ(RemoveTimeLayer(record, 1), 0) << "the last layer removed shows the one before";
    EXPECT_EQ(RemoveTimeLayer(record, 0), -1) << "the only layer stays";

    // Only one layer is left, so this writes a leftover rate behind the last layer. The next layer
    // added must not take it over.
    record.layerRates[1] = 9;
    for (int expected : {1, 2, 3})
        EXPECT_EQ(AddTimeLayer(record, 0, false), expected);
    EXPECT_EQ(record.layerRates[1], 0) << "a new layer's rate is 0";
    EXPECT_EQ(AddTimeLayer(record, 0, false), -1) << "four layers at most";
}

TEST_F(PriceTableEditingTest, NewRecordDialogResultsMakeTheRecords)
{
    NewRecordChoice none;
    EXPECT_FALSE(NewRecordChoice::offersCurrent(false));
    EXPECT_FALSE(NewRecordChoice::offersSupplierItem(0));
    // Settling has to override this: a blank record has nothing to keep, so it is cleared and
    // sized 1 x 1 whatever was ticked.
    none.clear = false;
    none.settle(false);
    EXPECT_TRUE(none.clear);
    EXPECT_TRUE(none.resize);
    EXPECT_EQ(none.columns, 1);
    EXPECT_EQ(none.rows, 1);

    SupplierItem source;
    source.code = "Elbow";
    KeyEditTable(source.table(0));
    NewRecordChoice copy;
    copy.mode = NewRecordChoice::CopyCurrent;
    copy.clear = false;
    copy.resize = true;
    copy.columns = 3;
    copy.rows = 2;
    copy.settle(true);
    std::unique_ptr<SupplierItem> made(MakeNewSupplierItem(copy, &source));
    // The copy's code is a dictionary text put before the source's code, so the two can be told
    // apart in the list.
    String expected;
    expected.format("%s %s", DictionaryText(1136), "Elbow");
    EXPECT_STREQ(made->code.c_str(), expected.c_str());
    EXPECT_EQ(made->table(0).columnCount(), 3);
    EXPECT_EQ(made->table(0).rowCount(), 2);
    EXPECT_EQ(made->table(0).cell(0, 0), 1) << "kept without the clear option";
    EXPECT_EQ(made->table(0).columnKey(1), 200);

    // The settled blank choice needs no source, so null is passed.
    std::unique_ptr<SupplierItem> blank(MakeNewSupplierItem(none, nullptr));
    EXPECT_STREQ(blank->code.c_str(), DictionaryText(136));
    EXPECT_EQ(blank->table(0).columnCount(), 1);

    NewRecordChoice fromItem;
    fromItem.mode = NewRecordChoice::CopySupplierItem;
    // There is no current time record, so the table comes from the supplier item, with its 2
    // columns. This choice is not settled, which leaves the clear option at its default: the cell
    // 1 becomes 0.
    std::unique_ptr<TimeRecord> time(MakeNewTimeRecord(fromItem, nullptr, &source, UnitCode(0x20100)));
    EXPECT_EQ(time->values.columnCount(), 2);
    EXPECT_EQ(time->values.cell(0, 0), 0) << "the clear option is on by default";
    EXPECT_EQ(time->values.columnKey(0), 100) << "keys stay";
}

}  // namespace
