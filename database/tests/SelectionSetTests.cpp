// Selection sets built from field catalogues, the job item catalogues, and sort orders.

#include "ReportFieldKit.h"

#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/SelectionSet.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <memory>

using namespace reportkit;

namespace {

using SelectionSetTest = ReportTest;

// The mode-1 example: a group captioned by message 239.
const int WidthCatalogue[] = {239, 3, 120, -1, 1, 39, 100, 0, 1, 107, 80, -1, 1, 129, 50, 0, 1, 6, 100, -1, 0, 0, 0};

// The ids come back in column order, so comparing one vector checks both which fields a set holds
// and where each one stands.
std::vector<int> Ids(const SelectionSet& set)
{
    std::vector<int> ids;
    set.fieldIds(ids);
    return ids;
}

TEST_F(SelectionSetTest, RebuildTakesTheCatalogueDefaults)
{
    SelectionSet set;
    set.setOwner(WidthCatalogue, CatalogueWidths);
    // After the leading 239 the list is read in fours: id, width in hundredths, alignment, on. So
    // 3, 120, -1, 1 becomes field 3 with width 1.2 and alignment -1. Field 6 is switched off by
    // its last number, which leaves four columns of the five entries.
    EXPECT_EQ(set.rebuild(), 4);
    EXPECT_EQ(Ids(set), (std::vector<int>{3, 39, 107, 129}));
    const double widths[] = {1.2, 1.0, 0.8, 0.5};
    const int alignments[] = {-1, 0, -1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(set.columns.at(i)->width, widths[i]);
        EXPECT_EQ(set.columns.at(i)->recordKey(), alignments[i]);
    }

    // Modes 2 and 5 take the filter mode; ids the registry does not know are skipped everywhere.
    const int filters[] = {100, 1, NumberField, 1, 2, 404, 1, 0, TextField, 0, -1, 0};
    set.setOwner(filters, CatalogueFilters5);
    EXPECT_EQ(set.rebuild(), 1);
    EXPECT_EQ(set.columns.at(0)->filterMode, 1);
    EXPECT_DOUBLE_EQ(set.columns.at(0)->width, 10);

    // Each pair is an id and its on switch, and a zero id ends the list. MultiField is off and 404
    // is on but unknown, so two columns remain.
    const int pairs[] = {TextField, 1, 404, 1, NumberField, 1, MultiField, 0, 0};
    set.setOwner(pairs, CataloguePairs);
    EXPECT_EQ(set.rebuild(), 2);
    EXPECT_EQ(Ids(set), (std::vector<int>{TextField, NumberField}));
    // A null catalogue is accepted: the rebuild reports no columns instead of keeping the two from
    // the previous catalogue.
    set.setOwner(nullptr, CataloguePairs);
    EXPECT_EQ(set.rebuild(), 0);
}

TEST_F(SelectionSetTest, AddingFollowsTheModesRuleOnRepeats)
{
    const int pairs[] = {TextField, 1, NumberField, 0, MultiField, 0, 0};
    SelectionSet plain;
    plain.setOwner(pairs, CataloguePairs);
    plain.rebuild();
    EXPECT_FALSE(plain.addField(TextField, -1)) << "mode 0 shows a field once";
    // NumberField is off in the catalogue but can still be added by hand. The second argument is
    // the position: 0 puts the column in front, -1 puts it at the end, as the order checked below
    // shows.
    EXPECT_TRUE(plain.addField(NumberField, 0));
    EXPECT_TRUE(plain.addField(MultiField, -1));
    EXPECT_TRUE(plain.addField(MultiField, -1)) << "a multi-valued field may show each of its values";
    // Index 3 is the second MultiField column. It also starts at value 0 and does not move on to
    // the next value by itself.
    EXPECT_EQ(plain.columns.at(3)->entryIndex(), 0) << "a new multi-valued column shows its first value";
    EXPECT_EQ(Ids(plain), (std::vector<int>{NumberField, TextField, MultiField, MultiField}));
    EXPECT_FALSE(plain.addField(404, -1));

    SelectionSet widths;
    widths.setOwner(WidthCatalogue, CatalogueWidths);
    widths.rebuild();
    EXPECT_TRUE(widths.addField(3, -1)) << "mode 1 adds a second column";
    // The repeated column takes its width from the catalogue entry again, 120 giving 1.2.
    EXPECT_DOUBLE_EQ(widths.columns.at(4)->width, 1.2);
    EXPECT_FALSE(widths.addField(NumberField, -1)) << "not in the catalogue";
    EXPECT_EQ(widths.columns.count(), 5);

    // The second argument is an offset, not a target: 4 - 4 puts the new column first, giving 3,
    // 3, 39, 107, 129. Moving the first column up by one would leave the list, so the next call is
    // refused.
    EXPECT_TRUE(widths.move(4, -4));
    EXPECT_FALSE(widths.move(0, -1));
    // One removal takes away one of the two columns of field 3, and the other stays in front.
    EXPECT_TRUE(widths.removeField(3));
    EXPECT_EQ(Ids(widths), (std::vector<int>{3, 39, 107, 129}));
    EXPECT_FALSE(SelectionSet().addField(TextField, -1)) << "no catalogue";
}

TEST_F(SelectionSetTest, StoredColumnsComeBackWithoutTheCatalogue)
{
    SelectionSet set;
    set.setOwner(WidthCatalogue, CatalogueWidths);
    set.rebuild();
    std::string path = archivetest::ScratchPath("selection.bin");
    {
        // The inner scope ends the writing archive before the same path is opened for reading.
        Archive out(path.c_str(), ArchiveWrite);
        ASSERT_EQ(out.writeObject(&set), 1);
    }
    Archive in(path.c_str(), ArchiveRead);
    std::unique_ptr<SelectionSet> back(in.readObjectAs<SelectionSet>());
    ASSERT_TRUE(back);
    EXPECT_EQ(Ids(*back), (std::vector<int>{3, 39, 107, 129}));
    EXPECT_DOUBLE_EQ(back->columns.at(3)->width, 0.5);
    // Only the columns are restored, each with its own width. The catalogue pointer is not, and
    // the mode falls back to CatalogueNone although the set was written in CatalogueWidths.
    EXPECT_EQ(back->catalogue, nullptr);
    EXPECT_EQ(back->mode, CatalogueNone);
}

TEST(JobItemCatalogueTest, EachKindOfItemHasItsCatalogue)
{
    struct Case {
        const char* kind;
        JobItemFacts item;
        std::vector<int> firstOn;
        size_t onCount;
    };
    auto facts = [](bool parts, bool c32, int classId, bool partItem, bool c16) {
        JobItemFacts f;
        f.hasPartsList = parts;
        f.category32 = c32;
        f.itemClassId = classId;
        f.partItem = partItem;
        f.category16 = c16;
        return f;
    };
    // The rows also fix which fact wins. The first one is a part item of category 32 and class 166
    // too, yet the parts list decides. firstOn holds just the start of the expected list, while
    // onCount covers its whole length.
    const Case cases[] = {
        {"parts list", facts(true, true, 166, true, false), {3, 20, 29}, 8},
        {"category 32, class 166", facts(false, true, 166, false, false), {29, 28, 19, 5}, 7},
        {"category 32, class 837", facts(false, true, 837, false, false), {29, 28, 19, 33}, 6},
        {"category 32, class 838", facts(false, true, 838, false, false), {29, 28, 19, 5, 242}, 7},
        {"category 32, other class", facts(false, true, 0, false, false), {29, 28, 229, 20, 218}, 7},
        {"part item", facts(false, false, 0, true, false), {20, 29, 5, 17}, 7},
        {"category 16", facts(false, false, 0, false, true), {20, 29, 5, 17}, 7},
        {"any other", facts(false, false, 0, false, false), {20, 29, 229, 19}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<CatalogueEntry> entries = ReadCatalogue(SelectionSet::catalogueFor(c.item), CataloguePairs);
        size_t on = 0;
        // Counts the leading run of on entries. The loop after it finds no later on entry, so the
        // run is also the total.
        while (on < entries.size() && entries[on].on)
            ++on;
        EXPECT_EQ(on, c.onCount) << "the on entries come first";
        for (size_t i = on; i < entries.size(); ++i)
            EXPECT_FALSE(entries[i].on);
        for (size_t i = 0; i < c.firstOn.size(); ++i)
            EXPECT_EQ(entries[i].fieldId, c.firstOn[i]);
    }
}

TEST_F(SelectionSetTest, SortingIsStableOverSeveralKeys)
{
    // Key -2: the number descending; key 5: the name ascending in natural order.
    FixtureRecord records[] = {{1, {}, "b", {}}, {3, {}, "x10", {}}, {1, {}, "a", {}}, {3, {}, "x2", {}}, {1, {}, "b", {}}};
    // The records are locals of this test, so the array is created with false and must not delete
    // them.
    DynPtrArray<JobItem> items(false);
    for (FixtureRecord& r : records)
        items.insertAt(reinterpret_cast<JobItem*>(&r));
    SortOrder order;
    // The sign gives the direction and zero ends the list. The first key ranks highest, so the
    // text decides just between records with equal numbers: both 3s come before the three 1s.
    const int keys[] = {-NumberField, TextField, 0};
    order.setKeys(keys);
    EXPECT_TRUE(order.sortItems(items));
    std::vector<FixtureRecord*> sorted;
    for (JobItem* item : items)
        sorted.push_back(reinterpret_cast<FixtureRecord*>(item));
    EXPECT_EQ(sorted, (std::vector<FixtureRecord*>{&records[3], &records[1], &records[2], &records[0], &records[4]}))
        << "x2 before x10, and the two equal b's in their order of arrival";

    order.setKeys(std::vector<int>{404});
    // Copies the pointers in their present order, because sortItems rearranges the array in place.
    std::vector<JobItem*> before(items.begin(), items.end());
    order.sortItems(items);
    EXPECT_EQ(std::vector<JobItem*>(items.begin(), items.end()), before) << "an unknown key compares all equal";
}

}
