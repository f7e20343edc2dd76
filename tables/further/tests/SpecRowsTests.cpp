// The rows of a specification as its list shows them, without a window: where new, edited and pasted rows
// land, which rows a view shows, editing several rows with their differing values, deleting exactly the
// rows chosen, and the cell texts and sort of the record columns.

#include "SpecTableTestKit.h"

#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorListing.h"
#include "tables/components/ConnectorTable.h"
#include "tables/further/SpecPicker.h"
#include "tables/further/SpecRows.h"

#include <string>
#include <vector>

using namespace spectest;

namespace {

// Each test gets two materials, two connectors and an empty "Shop" specification, and adds its own
// rows. The view is made last in SetUp, once the tables it takes from SpecRowTables::current() are
// filled.
class SpecRowsTest : public SpecFolderTest {
protected:
    void SetUp() override
    {
        SpecFolderTest::SetUp();
        materialtest::Fill(materials(), {materialtest::MakeMaterial("Galvanised", {{0.8}, {1.0}, {1.5}}),
                                         materialtest::MakeMaterial("Aluminium", {{1.5}, {2.0}})});
        ConnectorsOf(*db)->add(new RectangularConnector("Flange"));
        ConnectorsOf(*db)->add(new RectangularConnector("Slip"));
        spec = new ParameterSet(0, "Shop");
        spec->mode = 1;   // two sizes
        specs().add(spec);
        shownRows = std::make_unique<SpecRowView>(SpecRowTables::current());
    }
    // Appends at the end without looking for the place by size, so a test decides the starting
    // order itself. Left to its defaults, the row matches a view of shape 2, material 0, measure 0
    // and class 255.
    ParameterList* row(double first, double second = 0, int material = 0, int shape = 2)
    {
        return AddRow(*spec, {{1000, shape}, {3000, material}, {1001, first}, {1003, second}, {1005, 255}});
    }
    // Reads every row of the specification in stored order, whether the view shows it or not, so
    // rows of other materials appear in the expected lists too.
    std::vector<double> firstSizes() const
    {
        std::vector<double> sizes;
        for (const ParameterList* r : spec->lists)
            sizes.push_back(r->valueOf(1001));
        return sizes;
    }
    SpecRowView& view() { return *shownRows; }
    std::unique_ptr<SpecRowView> shownRows;   // over this test's database
    ParameterSet* spec = nullptr;   // owned by the table
};

// An editor that sets what it is given and says OK, counting its calls.
struct FakeEditor {
    std::map<int, double> values;
    bool ok = true;
    int calls = 0;
    size_t lastRows = 0;
    // The returned editor holds a pointer to this object. The object must outlive it, and later
    // changes to values or ok take effect in editors already handed out.
    SpecRowEditor get()
    {
        return [this](const std::vector<ParameterList*>& rows, bool) {
            ++calls;
            lastRows = rows.size();
            // Only a single row is written to, and that happens even when ok is false. A cancelled
            // call has therefore already changed the row it was given, and the caller must drop
            // it.
            if (rows.size() == 1)
                for (const auto& [id, value] : values)
                    rows.front()->value(id) = value;
            return ok;
        };
    }
};

}  // namespace

TEST_F(SpecRowsTest, NewRowsLandBeforeTheFirstRowAtLeastAsLargeAndCancelAddsNothing)
{
    row(300);
    row(600);
    row(1000);
    row(200, 0, 1);   // another material does not count
    view().setView(spec, 2, 0, 0, 255);
    FakeEditor editor;
    editor.values = {{1001, 400}, {3004, 5}};
    ParameterList* made = view().newRow(editor.get());
    ASSERT_NE(made, nullptr);
    // 400 goes in before 600, the first row not smaller. The 200 row is of material 1 and plays no
    // part, though it is stored last. Shape, material and class of the new row come from the view.
    EXPECT_EQ(firstSizes(), (std::vector<double>{300, 400, 600, 1000, 200}));
    EXPECT_EQ(made->valueOf(1000), 2);
    EXPECT_EQ(made->valueOf(3000), 0);
    EXPECT_EQ(made->valueOf(1005), 255);

    // Equal first sizes go by the second size; a larger one than all goes to the end.
    editor.values = {{1001, 600}, {1003, 100}};
    // The new row (600, 100) passes the existing (600, 0), whose second size is smaller, and stops
    // before 1000, which gives index 3.
    view().newRow(editor.get());
    EXPECT_EQ(firstSizes(), (std::vector<double>{300, 400, 600, 600, 1000, 200}));
    EXPECT_EQ(spec->list(3)->valueOf(1003), 100) << "after the 600 row of a smaller second size";
    editor.values = {{1001, 5000}};
    view().newRow(editor.get());
    // The end is that of the whole specification: 5000 lands behind the 200 row of the other
    // material.
    EXPECT_EQ(spec->list(spec->listCount() - 1)->valueOf(1001), 5000);

    editor.ok = false;
    const int before = spec->listCount();
    EXPECT_EQ(view().newRow(editor.get()), nullptr);
    EXPECT_EQ(spec->listCount(), before);

    SpecRowView empty(SpecRowTables::current());
    EXPECT_EQ(empty.newRow(editor.get()), nullptr) << "no specification shown: nothing";
}

TEST_F(SpecRowsTest, EditingAValueKeepsTheRowsPlaceAndEditingItsSizeMovesIt)
{
    row(300);
    ParameterList* middle = row(600);
    row(1000);
    view().setView(spec, 2, 0, 0, 255);
    FakeEditor editor;
    editor.values = {{3004, 12}};
    // The result tells whether the row changed its place. 3004 takes no part in the order, so the
    // row stays at index 1 and the answer is false.
    EXPECT_FALSE(view().editRows({middle}, editor.get())) << "3004 alone: redrawn in place";
    EXPECT_EQ(spec->list(1), middle);
    EXPECT_EQ(middle->valueOf(3004), 12);

    editor.values = {{1001, 2000}};
    EXPECT_TRUE(view().editRows({middle}, editor.get()));
    // From index 1 the row goes behind 1000 when its size becomes 2000, and to the front when it
    // becomes 100.
    EXPECT_EQ(firstSizes(), (std::vector<double>{300, 1000, 2000}));
    editor.values = {{1001, 100}};
    EXPECT_TRUE(view().editRows({middle}, editor.get()));
    EXPECT_EQ(firstSizes(), (std::vector<double>{100, 300, 1000}));
}

TEST_F(SpecRowsTest, SeveralRowsShowDifferingValuesAndKeepTheirOwnWhenUntouched)
{
    ParameterList* a = row(300);
    ParameterList* b = row(600);
    a->value(2000) = 1;
    b->value(2000) = 2;
    a->value(3004) = b->value(3004) = 7;
    // The merged row is a new object that the caller owns; the rows it was made from stay as they
    // are.
    std::unique_ptr<ParameterList> merged(MergeSpecRows({a, b}));
    ASSERT_TRUE(merged);
    // Connectors 1 and 2 disagree, so the merged row carries the marker SpecValueDiffers; 3004 is
    // 7 in both and comes through as 7.
    EXPECT_EQ(merged->valueOf(2000), SpecValueDiffers);
    EXPECT_EQ(merged->valueOf(3004), 7);
    EXPECT_STREQ(ConnectorIndexText(*ConnectorsOf(*db), int(merged->valueOf(2000))).c_str(),
                 TheDictionary().text(2463));

    merged->value(3004) = 9;
    merged->value(1001) = 5000;   // sizes are not edited together
    // Writing back skips values that still hold the marker, and skips sizes altogether: 9 reaches
    // both rows, while the 5000 set above does not replace the 300.
    ApplyMergedSpecRow(*merged, {a, b});
    EXPECT_EQ(a->valueOf(2000), 1);
    EXPECT_EQ(b->valueOf(2000), 2);
    EXPECT_EQ(a->valueOf(3004), 9);
    EXPECT_EQ(b->valueOf(3004), 9);
    EXPECT_EQ(a->valueOf(1001), 300);

    // Once a real value replaces the marker it counts as chosen, so the first row's connector
    // changes from 1 to 2.
    merged->value(2000) = 2;
    ApplyMergedSpecRow(*merged, {a, b});
    EXPECT_EQ(a->valueOf(2000), 2) << "a connector chosen goes into every row";
    EXPECT_EQ(MergeSpecRows({}), nullptr);
}

TEST_F(SpecRowsTest, PastingOneRowOpensTheEditorAndSeveralGoInDirectly)
{
    ParameterList* r1 = row(300);
    ParameterList* r2 = row(600);
    ParameterList* r3 = row(1000);
    row(450, 0, 1);
    view().setView(spec, 2, 0, 0, 255);
    view().copyRows({r1, r2, r3});
    ASSERT_EQ(view().clipboard().count(), 3);

    // The view changes to material 1 between copying and pasting, so the pasted rows must take the
    // view's material and not the one they were copied with.
    view().setView(spec, 2, 1, 0, 255);
    FakeEditor editor;
    auto pasted = view().paste(editor.get());
    EXPECT_EQ(editor.calls, 0) << "three rows: no editor";
    ASSERT_EQ(pasted.size(), 3u);
    for (const ParameterList* p : pasted)
        EXPECT_EQ(p->valueOf(3000), 1) << "the view's material";
    // The material 0 rows keep the first three places. Among those of material 1 the pasted rows
    // sort around the 450: 300 before it, 600 and 1000 after it.
    EXPECT_EQ(firstSizes(), (std::vector<double>{300, 600, 1000, 300, 450, 600, 1000}));

    view().copyRows({r2});
    editor.ok = false;
    EXPECT_TRUE(view().paste(editor.get()).empty());
    EXPECT_EQ(editor.calls, 1) << "one row: the editor, and Cancel inserts nothing";
    EXPECT_EQ(spec->listCount(), 7);
    editor.ok = true;
    // The clipboard outlives the cancelled paste: the same single row is offered again and goes
    // in, taking the count from 7 to 8.
    EXPECT_EQ(view().paste(editor.get()).size(), 1u);
    EXPECT_EQ(spec->listCount(), 8);
}

TEST_F(SpecRowsTest, DeletingRowsTwoAndFiveRemovesExactlyThoseAndCutKeepsThem)
{
    std::vector<ParameterList*> rows;
    for (double size : {100, 200, 300, 400, 500, 600})
        rows.push_back(row(size));
    view().setView(spec, 2, 0, 0, 255);
    String asked;
    auto yes = [&](const String& text) { asked = text; return true; };
    // The rows are given last first and are not neighbours, so the result must not depend on their
    // order or on indices that shift as rows go.
    EXPECT_EQ(view().removeRows({rows[4], rows[1]}, false, yes), 2);
    EXPECT_EQ(firstSizes(), (std::vector<double>{100, 300, 400, 600}));
    // The spaces around the 2 matter: they match the count alone and not a digit inside a size
    // such as 200.
    EXPECT_NE(std::string(asked.c_str()).find(" 2 "), std::string::npos) << asked.c_str();

    EXPECT_EQ(view().removeRows({rows[0]}, false, [](const String&) { return false; }), 0) << "No keeps it";
    EXPECT_EQ(spec->listCount(), 4);

    EXPECT_EQ(view().removeRows({rows[5], rows[2]}, true, yes), 2);
    EXPECT_EQ(firstSizes(), (std::vector<double>{100, 400}));
    ASSERT_EQ(view().clipboard().count(), 2);
    // The cut was asked for as 600, then 300, yet the clipboard holds them in the specification's
    // order.
    EXPECT_EQ(view().clipboard().at(0)->valueOf(1001), 300) << "the cut rows in their order";
    EXPECT_EQ(view().clipboard().at(1)->valueOf(1001), 600);
    EXPECT_NE(std::string(view().removeQuestion({rows[0]}).c_str()).find("<= "), std::string::npos);
}

TEST_F(SpecRowsTest, AViewShowsItsShapeMaterialClassAndMeasureOnly)
{
    row(100);
    row(200, 0, 1);
    row(300, 0, 0, 4);
    ParameterList* classOne = row(400);
    classOne->value(1005) = 1;
    ParameterList* measured = row(500);
    measured->value(1004) = 50;
    view().setView(spec, 2, 0, 0, 255);
    auto shown = view().shownRows();
    // Each of the other rows fails on one condition: 200 on material, 300 on shape, 400 on class
    // and 500 on measure.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->valueOf(1001), 100);
    view().setMeasure(50);
    ASSERT_EQ(view().shownRows().size(), 1u);
    EXPECT_EQ(view().shownRows()[0], measured);

    // The measure tabs' operations touch the rows shown only.
    view().setMeasureOfShown(70);
    EXPECT_EQ(measured->valueOf(1004), 70);
    view().setMeasure(70);
    // The row shown is copied with measure 20 while the original keeps 70. First sizes are equal,
    // so the smaller measure puts the copy directly in front.
    EXPECT_EQ(view().duplicateShown(20), 1);
    EXPECT_EQ(spec->list(spec->lists.indexOf(measured) - 1)->valueOf(1004), 20) << "a smaller measure before";
    // The view is still at measure 70, so the copy with 20 survives. Five rows plus one copy less
    // one deleted leave 5. Below, the old pointer is only compared, never followed.
    EXPECT_EQ(view().deleteShown(), 1);
    EXPECT_EQ(spec->lists.indexOf(measured), -1);
    EXPECT_EQ(spec->listCount(), 5);
}

TEST_F(SpecRowsTest, ColumnsTextsAndTheAncillaryColumnSortsByName)
{
    AncillaryTable& table = ancillaries();
    // The names are added out of alphabetical order, so that sorting by index in place of name
    // would give a different result.
    const int zebra = addAncillary(AncillaryKindItem, "zebra", 1, 1);
    const int apple = addAncillary(AncillaryKindItem, "Apple", 1, 1);
    const int fixing = addAncillary(AncillaryKindFixing, "Bolt", 1, 1);
    const int mango = addAncillary(AncillaryKindItem, "mango", 1, 1);
    (void)table;
    ParameterList* a = row(100);
    ParameterList* b = row(200);
    ParameterList* c = row(300);
    ParameterList* d = row(400);
    a->value(3007) = zebra;
    b->value(3007) = mango;
    c->value(3007) = apple;
    d->value(3007) = fixing;
    a->value(3001) = 1;
    b->value(3001) = 7;   // no such gauge
    view().setView(spec, 2, 0, 0, 255);
    ASSERT_EQ(view().columnCount(), 14);
    EXPECT_EQ(std::string(view().heading(0).c_str()), std::string("<= ") + TheDictionary().text(4177));
    EXPECT_EQ(std::string(view().heading(11).c_str()), TheDictionary().text(1412));
    EXPECT_EQ(std::string(view().heading(12).c_str()), TheDictionary().text(1528)) << "rectangular: splitter";
    // This row(500) call adds a real fifth row to the specification, with no ancillary. It is why
    // five names are expected further down, two of them the none text.
    EXPECT_STREQ(view().cellText(*d, 11).c_str(), view().cellText(*row(500), 11).c_str()) << "a fixing shows as none";
    EXPECT_STREQ(view().cellText(*a, 2).c_str(), materials().gauge(0, 1)->labelWithOrigin(true).c_str());
    // Gauge 7 does not exist in material 0, which has three; the cell marks such a value with an
    // asterisk.
    EXPECT_NE(std::string(view().cellText(*b, 2).c_str()).find('*'), std::string::npos);
    EXPECT_EQ(std::string(view().cellText(*a, 5).c_str()), TheDictionary().text(44)) << "no second connector";

    view().sortBy(11, false);
    std::vector<std::string> names;
    for (const ParameterList* r : view().shownRows())
        names.push_back(view().cellText(*r, 11).c_str());
    ASSERT_EQ(names.size(), 5u);
    const std::string none = TheDictionary().text(38);
    // Rows without an item to show are placed by the none text itself, not gathered at either end.
    // The fixing row and the added 500 row are the two.
    EXPECT_EQ(names, (std::vector<std::string>{"Apple", "mango", none, none, "zebra"}));
    view().sortBy(11, true);
    EXPECT_STREQ(view().cellText(*view().shownRows().front(), 11).c_str(), "zebra");

    view().setView(spec, 4, 0, 0, 255);
    EXPECT_EQ(view().columnCount(), 15) << "round: the end length too";
    EXPECT_TRUE(view().heading(1).isEmpty());
    view().setView(spec, 256, 0, 0, 255);
    EXPECT_EQ(view().columnCount(), 5);
}

// ------------------------------------------------------------------------------------------------
// What the specification picker offers

TEST_F(SpecRowsTest, ThePickerOffersWhatFitsItsFiltersByNameAndProposesFreeNames)
{
    auto* beta = new ParameterSet(0, "beta");
    AddRow(*beta, {{1000, 4}, {3000, 1}, {1005, 255}});
    auto* alpha = new ParameterSet(0, "Alpha");
    AddRow(*alpha, {{1000, 2}, {3000, 1}, {1005, 1}});
    // "Shop" already has index 1 from SetUp and 0 is the none entry. "beta" is added before
    // "Alpha", so index order and name order differ.
    const int b = specs().add(beta), a = specs().add(alpha);
    specs().add(new ParameterSet(3, "other kind"));
    row(300);   // "Shop": rectangular, material 0, every class

    EXPECT_EQ(SpecificationChoices(specs(), 0, {}, nullptr), (std::vector<int>{a, b, 1})) << "by name, any case";
    // One row has to satisfy the filters. Shape 2 drops "beta", and adding material 1 drops
    // "Shop", whose only row is of material 0.
    EXPECT_EQ(SpecificationChoices(specs(), 0, {{1000, 2}}, nullptr), (std::vector<int>{a, 1}));
    EXPECT_EQ(SpecificationChoices(specs(), 0, {{1000, 2}, {3000, 1}}, nullptr), (std::vector<int>{a}));
    // The class 255 row of "Shop" serves class 2 as well, while the class 1 row of "Alpha" does
    // not.
    EXPECT_EQ(SpecificationChoices(specs(), 0, {{1000, 2}, {1005, 2}}, nullptr), (std::vector<int>{1}))
        << "class 1 rows do not serve class 2";
    const std::vector<String> names = {String("beta")};
    // Kind -1 takes every kind, and a list of names narrows the choice to those names. With a null
    // list all four specifications come back, the one of kind 3 included.
    EXPECT_EQ(SpecificationChoices(specs(), -1, {}, &names), (std::vector<int>{b}));
    EXPECT_EQ(SpecificationChoices(specs(), -1, {}, nullptr).size(), 4u);

    EXPECT_TRUE(SpecificationFitsMaterial(specs(), b, 1));
    EXPECT_FALSE(SpecificationFitsMaterial(specs(), b, 0)) << "painted red beside material 0";
    EXPECT_TRUE(SpecificationFitsMaterial(specs(), 0, 0)) << "the none entry always fits";

    const std::string base = TheDictionary().text(136);
    EXPECT_EQ(std::string(ProposeSpecificationName(specs()).c_str()), base) << "the plain name is free";
    specs().add(new ParameterSet(0, (base + "3").c_str()));
    EXPECT_EQ(std::string(ProposeSpecificationName(specs()).c_str()), base) << "whatever numbers exist";
    for (const char* n : {"", "2", "4", "5"})
        specs().add(new ParameterSet(0, (base + n).c_str()));
    // The plain name and the numbers 2 to 5 are now taken, 3 from the step before, so 6 is the
    // next.
    EXPECT_EQ(std::string(ProposeSpecificationName(specs()).c_str()), base + "6");
}

// ------------------------------------------------------------------------------------------------
// The specification dialog's work on the table

TEST_F(SpecRowsTest, MeasureTabsNewSpecificationsAndCopiedRows)
{
    spec->mode = 3;
    for (double m : {50.0, 20.0, 50.0})
        row(300)->value(1004) = m;
    row(400, 0, 1)->value(1004) = 90;
    // Measures 50, 20, 50 come back sorted and each once. The 90 is on a row of material 1 and is
    // left out.
    EXPECT_EQ(SpecMeasureValues(*spec, 2, 0), (std::vector<double>{20, 50}));
    EXPECT_EQ(SpecMeasureValues(*spec, 4, 0), (std::vector<double>{0})) << "no rows: one tab for 0";

    // A two-size copy made one-size (mode 0) loses every second size and measure.
    spec->mode = 1;
    row(500, 250);
    // Every row of the source is copied, those of other materials too. The caller owns the result,
    // which is in no table.
    std::unique_ptr<ParameterSet> oneSize(MakeSpecification(String("Copy"), 0, spec, 2, 0, 255));
    EXPECT_STREQ(oneSize->name.c_str(), "Copy");
    EXPECT_TRUE(oneSize->shortName.isEmpty());
    ASSERT_EQ(oneSize->listCount(), spec->listCount());
    for (const ParameterList* r : oneSize->lists) {
        EXPECT_EQ(r->valueOf(1003), 0);
        EXPECT_EQ(r->valueOf(1004), 0);
    }
    std::unique_ptr<ParameterSet> fresh(MakeSpecification(String("Fresh"), 1, nullptr, 4, 1, 2));
    // Without a source the new specification starts with a single row made from the shape,
    // material and class passed in.
    ASSERT_EQ(fresh->listCount(), 1);
    EXPECT_EQ(fresh->list(0)->valueOf(1000), 4);
    EXPECT_EQ(fresh->list(0)->valueOf(3000), 1);
    EXPECT_EQ(fresh->list(0)->valueOf(1005), 2);

    // Copying rows: the materials offered, then the rows of one of them under another material.
    EXPECT_EQ(SpecRowMaterials(*spec, materials(), 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(SpecRowMaterials(*spec, materials(), 4), (std::vector<int>{}));
    ParameterSet target(0, "Target");
    target.mode = 0;
    // Rows of material 0 are copied under material 1: the three of size 300 and the 500 by 250
    // one. The 400 row is of material 1 already and is not taken, so the result is 4.
    EXPECT_EQ(CopySpecRows(target, *spec, 0, 2, 1), 4);
    for (const ParameterList* r : target.lists) {
        EXPECT_EQ(r->valueOf(3000), 1);
        EXPECT_EQ(r->valueOf(1003), 0) << "one-size target";
    }
    EXPECT_EQ(CopySpecRows(*spec, *spec, 1, 2, 0), 1) << "from itself, each row once";
}
