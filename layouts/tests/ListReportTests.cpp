// List reports: the order of rows under the sort keys, the printing markers of merged rows, groups and
// totals, the stored template in its current and its oldest layout, and the walk over a job's items.

#include "ReportKit.h"

#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "jobs/Job.h"
#include "database/FieldElement.h"
#include "layouts/DefaultReports.h"
#include "layouts/LabelLayout.h"
#include "layouts/ListReport.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/LayoutElements.h"
#include "reports/fields/BitmapField.h"
#include "reports/fields/ItemViewField.h"
#include "reports/fields/PartGroupPictureField.h"
#include "reports/fields/PartPictureField.h"
#include "reports/fields/SheetPictureField.h"
#include "tables/materials/CostTable.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace reportkit;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace {

struct ItemSpec {
    const char* name;
    int number;
    const char* group;
};

class ListReportTest : public ReportFixture {
protected:
    Job job;
    ListReport report{&job};
    std::string path = archivetest::ScratchPath("report.irp");

    void addItems(std::initializer_list<ItemSpec> items)
    {
        for (const ItemSpec& spec : items)
            addItem(spec.name, spec.number, spec.group);
    }
    JobItem* addItem(const char* name, int number, const char* group)
    {
        auto* item = new JobItem();
        item->itemName = name;
        item->patternNumber = number;
        item->itemNumber = group;
        job.addItem(item, false, false);
        return item;
    }
    // A section of columns (field id, group mode, total flag) with sort keys.
    ColumnSet* addSection(std::initializer_list<std::array<int, 3>> columns, std::vector<int> keys = {})
    {
        auto* section = report.sections.insertAt(new ColumnSet());
        for (const auto& c : columns)
            section->columns.insertAt(new FilterTerm(c[0], 10, 1, c[1], c[2]));
        section->sortKeys = std::move(keys);
        return section;
    }
    // The text of column `column` in every data row of section s.
    std::vector<std::string> dataTexts(int s, int column)
    {
        std::vector<std::string> texts;
        const ColumnSet* section = report.sections.at(s);
        for (int r = section->firstRow + 1; r < section->rowEnd; ++r)
            texts.push_back(report.rows.at(r)->columns.at(column)->text.c_str());
        return texts;
    }
    std::vector<int> markerKinds() const
    {
        std::vector<int> kinds;
        for (const RowMarker& marker : report.markers)
            kinds.push_back(marker.kind);
        return kinds;
    }
};

TEST_F(ListReportTest, SortKeysOrderTheRowsAndEqualRowsKeepTheirArrivalOrder)
{
    struct Case {
        std::vector<int> keys;
        std::vector<std::string> names; // in the order the rows come out
    };
    // Items: name, number, group.
    addItems({{"a", 3, "X10"}, {"b", 5, "x2"}, {"c", 1, "X10"}, {"d", 3, "x2"}, {"e", 3, "X10"}});
    const Case cases[] = {
        {{-2}, {"b", "a", "d", "e", "c"}},           // descending numbers 5, 3, 3, 3, 1; the threes as they came
        {{3}, {"b", "d", "a", "c", "e"}},            // "x2" before "X10": natural order, case ignored
        {{3, -2}, {"b", "d", "a", "e", "c"}},        // the second key orders within equal first keys
        {{0, 9}, {"a", "b", "c", "d", "e"}},         // keys naming no column are passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys " << c.keys.size() << " first " << c.keys[0]);
        report.sections.deleteAllObjects();
        addSection({{NameField, GroupPlain, 0}, {NumberField, GroupPlain, 0}, {GroupField, GroupPlain, 0}}, c.keys);
        EXPECT_EQ(report.runItems(nullptr, 0, -1), 5);
        EXPECT_EQ(dataTexts(0, 0), c.names);
        EXPECT_STREQ(report.rows.at(0)->columns.at(0)->text.c_str(), "Name") << "the heading row comes first";
    }
}

TEST_F(ListReportTest, TenThousandRowsComeOutAsAStableSortOnTheSameKeys)
{
    std::vector<int> numbers, groups;
    unsigned seed = 12345;
    for (int i = 0; i < 10000; ++i) {
        seed = seed * 1103515245u + 12345u;
        numbers.push_back(int(seed >> 16) % 50);
        groups.push_back(int(seed >> 8) % 7);
        String group;
        group.format("G%i", groups.back() * 3);
        String name;
        name.format("%i", i);
        addItem(name.c_str(), numbers.back(), group.c_str());
    }
    addSection({{NameField, GroupPlain, 0}, {NumberField, GroupPlain, 0}, {GroupField, GroupPlain, 0}}, {3, -2});
    ASSERT_EQ(report.runItems(nullptr, 0, -1), 10000);

    std::vector<int> order(10000);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (groups[size_t(a)] != groups[size_t(b)])
            return groups[size_t(a)] < groups[size_t(b)]; // "G3" < "G12" in natural order as 3 < 12
        return numbers[size_t(a)] > numbers[size_t(b)];
    });
    std::vector<std::string> expected;
    for (int i : order)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(dataTexts(0, 0), expected);
}

TEST_F(ListReportTest, MarkersTellThePrinterAboutGroupsMergedRowsAndTotals)
{
    // Three rows with the same merge text print as one row.
    addItems({{"a", 1, "A"}, {"b", 2, "A"}, {"c", 3, "A"}});
    addSection({{GroupField, GroupMerge, 0}, {NameField, GroupPlain, 0}});
    report.runItems(nullptr, 0, -1);
    EXPECT_EQ(markerKinds(), (std::vector<int>{MarkerColumnHeadings, MarkerDataRow, MarkerSectionEnd}));
    EXPECT_EQ(report.markers[1].list, (std::vector<int>{1, 2, 3}));

    // Two groups with totals: 4, 1, 2, 3 ..., 8 per group, then the section's total and its end.
    report.sections.deleteAllObjects();
    job.addItem(new JobItem(), false, false);
    job.itemAt(3)->itemNumber = "B";
    job.itemAt(3)->patternNumber = 4;
    addSection({{GroupField, GroupStart, 0}, {NumberField, GroupPlain, 1}, {NameField, GroupPlain, 0}});
    report.runItems(nullptr, 0, -1);
    EXPECT_EQ(markerKinds(), (std::vector<int>{4, 1, 2, 3, 3, 3, 8, 4, 1, 2, 3, 8, 5, 9}));
    EXPECT_EQ(report.markers[0].list, (std::vector<int>{1}));
    EXPECT_EQ(report.markers[1].list, (std::vector<int>{0}));
    EXPECT_EQ(report.markers[2].list, (std::vector<int>{1, 2}));
    EXPECT_EQ(report.markers[7].list, (std::vector<int>{4}));
    EXPECT_DOUBLE_EQ(report.sections.at(0)->columns.at(1)->totalSum, 10);

    // A section whose rows are all rejected keeps its heading row and adds no marker; the next section's
    // markers follow the first's.
    report.sections.at(0)->columns.at(1)->filterText = "#2 > 100";
    addSection({{NameField, GroupPlain, 0}});
    EXPECT_EQ(report.runItems(nullptr, 0, -1), 4);
    EXPECT_EQ(report.sections.at(0)->rowEnd - report.sections.at(0)->firstRow, 1);
    EXPECT_EQ(markerKinds(), (std::vector<int>{2, 3, 3, 3, 3, 9}));
    EXPECT_EQ(report.markers[0].section, 1);
}

TEST_F(ListReportTest, TheWalkVisitsTheJobItemsOfItsRangeInOrder)
{
    addItems({{"a", 1, ""}, {"b", 2, ""}, {"c", 3, ""}, {"d", 4, ""}});
    JobItem* special = job.itemAt(2);
    special->categoryBits = 32;
    special->itemType = 7;
    addSection({{NameField, GroupPlain, 0}});
    EXPECT_EQ(report.runItems(nullptr, 0, -1), 3);
    EXPECT_EQ(dataTexts(0, 0), (std::vector<std::string>{"a", "b", "d"})) << "special items are left out";
    report.includeSpecial = 1;
    EXPECT_EQ(report.runItems(nullptr, 1, 2), 2);
    EXPECT_EQ(dataTexts(0, 0), (std::vector<std::string>{"b", "c"}));

    ListReport ownerless;
    ownerless.sections.insertAt(new ColumnSet());
    EXPECT_EQ(ownerless.runItems(nullptr, 0, -1), 0);
    EXPECT_EQ(report.run(ReportKindSheets, nullptr, 0, -1), 0) << "sheets come with the nesting";
}

// Grouped by cost record: one walk per record in the records' order (not their numbers), a missing record
// counting as none, each group ended by its marker.
TEST_F(ListReportTest, GroupingByCostRecordWalksTheGroupsInTheRecordsOrder)
{
    RegisterCostTable();
    CostTable* costs = CostsOf(db);
    ASSERT_NE(costs, nullptr);
    const int first = costs->addNew();
    const int second = costs->addNew();
    costs->record(first, true)->number = 20;
    costs->record(second, true)->number = 10;
    addItems({{"a", 1, ""}, {"b", 2, ""}, {"c", 3, ""}, {"d", 4, ""}, {"e", 5, ""}});
    job.itemAt(0)->costIndex = first;
    job.itemAt(1)->costIndex = second;
    job.itemAt(2)->costIndex = first;
    job.itemAt(3)->costIndex = 0;
    job.itemAt(4)->costIndex = 9;   // no such record
    addSection({{NameField, GroupPlain, 0}});
    report.groupByCost = 1;
    EXPECT_EQ(report.runItems(nullptr, 0, -1), 5);
    std::vector<std::string> names;
    for (const ColumnSet* row : report.rows)
        names.push_back(row->columns.at(0)->text.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "d", "e", "Name", "b", "Name", "a", "c"}));
    std::vector<int> kinds = markerKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), int(MarkerCostGroupEnd)), 3);
    EXPECT_EQ(kinds.back(), int(MarkerCostGroupEnd));

    report.groupByCost = 0;
    EXPECT_EQ(report.runItems(nullptr, 0, -1), 5);
    EXPECT_EQ(dataTexts(0, 0), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    kinds = markerKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), int(MarkerCostGroupEnd)), 0);
}

TEST_F(ListReportTest, WidthsAreNormalisedToAHundredInHundredths)
{
    ColumnSet* section = addSection({{NameField, 0, 0}, {NumberField, 0, 0}, {GroupField, 0, 0}});
    for (FilterTerm* column : section->columns)
        column->width = 30;
    EXPECT_DOUBLE_EQ(section->normaliseWidths(), 100);
    EXPECT_DOUBLE_EQ(section->columns.at(0)->width, 33.34);
    EXPECT_DOUBLE_EQ(section->columns.at(1)->width, 33.33);
    EXPECT_DOUBLE_EQ(section->columns.at(2)->width, 33.33);
    for (FilterTerm* column : section->columns)
        column->width = 0;
    EXPECT_DOUBLE_EQ(section->normaliseWidths(), 0);
}

// The stored column, as its own writer puts it (its bytes are checked against its layout elsewhere).
Bytes ColumnBlock(FilterTerm& column)
{
    std::string scratch = archivetest::ScratchPath("column.bin");
    {
        Archive out(scratch.c_str(), ArchiveWrite);
        out.writeObject(&column);
    }
    std::vector<uint8_t> bytes = archivetest::ReadFileBytes(scratch);
    Bytes block;
    block.raw(bytes.data() + 8, bytes.size() - 8); // after the block and double tags
    return block;
}

Bytes EmptyLayout()
{
    return Block(LabelLayout::TypeId, {Bytes().i32(0).i32(0).i32(0)});
}

Bytes PrintFontBlock()
{
    return Block(PrintFont::TypeId, {Bytes().str("Courier New").i32(12).f64(1.0)});
}

TEST_F(ListReportTest, ATemplateReadsAndWritesByteIdentical)
{
    ColumnSet* section = addSection({{NameField, GroupPlain, 0}, {NumberField, GroupPlain, 1}}, {2, -1});
    section->name = "Ducts";
    report.title = "Cut list";
    report.groupByCost = 1;
    report.headerLayout.headerHeight = 3;
    Bytes columns = Bytes().i32(2);
    columns.add(ColumnBlock(*section->columns.at(0))).add(ColumnBlock(*section->columns.at(1)));
    Bytes golden = Header(4).add(Block(ListReport::TypeId,
        {Bytes().str("Cut list").i32(0).add(PrintFontBlock()).i32(0).i32(0).i32(0).i32(0).u32(0xFFFFFF).i32(0).i32(1),
         Bytes().i32(1).add(Block(ColumnSet::TypeId, {columns, Bytes().i32(2).i32(2).i32(-1).str("Ducts")})),
         Block(HeaderFooterLayout::TypeId, {Bytes().add(EmptyLayout()).i32(3), Bytes().add(EmptyLayout()).i32(0)})}));

    ASSERT_EQ(report.save(path.c_str(), true), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);
    ListReport back;
    ASSERT_EQ(back.load(path.c_str()), 1);
    EXPECT_STREQ(back.title.c_str(), "Cut list");
    ASSERT_EQ(back.sections.count(), 1);
    EXPECT_EQ(back.sections.at(0)->sortKeys, (std::vector<int>{2, -1}));
    EXPECT_EQ(back.headerLayout.headerHeight, 3);
    ASSERT_EQ(back.save(path.c_str(), true), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), golden.v);
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ListReportTest, AnOldestTemplateTurnsItsKeysOneBasedAndIsSavedAnewInTheCurrentLayout)
{
    FilterTerm column(NameField);
    Bytes old = Header(1).add(Block(ListReport::TypeId,
        {Bytes().str("Old list").add(Block(ColumnSet::TypeId, {Bytes().i32(1).add(ColumnBlock(column))}))
             .i32(2).i32(0).i32(-1).str("").i32(3).add(PrintFontBlock())}));
    archivetest::WriteFileBytes(path, old);

    ListReport back;
    ASSERT_EQ(back.load(path.c_str()), 1);
    EXPECT_STREQ(back.title.c_str(), "Old list");
    EXPECT_EQ(back.layoutOption, 3);
    ASSERT_EQ(back.sections.count(), 1);
    EXPECT_EQ(back.sections.at(0)->columns.count(), 1);
    EXPECT_EQ(back.sections.at(0)->sortKeys, (std::vector<int>{1, -2}));
    std::vector<uint8_t> saved = archivetest::ReadFileBytes(path);
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ(saved[0], 4) << "saved again as file type 4";

    ListReport again;
    ASSERT_EQ(again.load(path.c_str()), 1);
    EXPECT_EQ(again.sections.at(0)->sortKeys, (std::vector<int>{1, -2}));

    // A file that is no template leaves the defaults and tells the user which file it was.
    archivetest::WriteFileBytes(path, Bytes().i32(77).i32(1));
    ListReport refused;
    EXPECT_EQ(refused.load(path.c_str()), 0);
    EXPECT_EQ(refused.sections.count(), 0);
    EXPECT_GE(messages.count(), 1u);
}

// The oldest templates name their page frame's file: one that reads gives the report its header, a damaged
// one is named to the user and nothing of it is kept.
TEST_F(ListReportTest, AnOldestTemplatesPageFrameIsTakenWholeOrNamedAndLeftOut)
{
    const std::string framePath = archivetest::ScratchPath("named.CZN");
    HeaderFooterLayout frame;
    auto* cell = frame.header.cells.insertAt(new LayoutCell());
    cell->fieldId = NameField;
    cell->makeElement(nullptr);
    frame.headerHeight = 5;
    ASSERT_EQ(frame.save(framePath.c_str()), 1);
    const std::vector<uint8_t> whole = archivetest::ReadFileBytes(framePath);
    FilterTerm column(NameField);
    const Bytes old = Header(1).add(Block(ListReport::TypeId,
        {Bytes().str("Old list").add(Block(ColumnSet::TypeId, {Bytes().i32(1).add(ColumnBlock(column))}))
             .i32(0).str(framePath.c_str()).i32(3).add(PrintFontBlock())}));

    archivetest::WriteFileBytes(path, old);
    ListReport named;
    ASSERT_EQ(named.load(path.c_str()), 1);
    EXPECT_EQ(named.headerLayout.header.cellCount(), 1);
    EXPECT_EQ(named.headerLayout.headerHeight, 5);
    EXPECT_EQ(messages.count(), 0u);

    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(whole.size() / 2));
    archivetest::WriteFileBytes(framePath, Bytes{cut});
    archivetest::WriteFileBytes(path, old);
    ListReport damaged;
    ASSERT_EQ(damaged.load(path.c_str()), 1) << "the report itself reads";
    EXPECT_EQ(damaged.headerLayout.header.cellCount(), 0);
    EXPECT_EQ(damaged.headerLayout.headerHeight, 8) << "the page frame's own default";
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find(framePath), std::string::npos) << messages[0].text;
    EXPECT_EQ(archivetest::ReadFileBytes(framePath), cut);
}

// A field whose cells keep an element of one option kind.
template <class Element> class OptionKindField : public ReportField {
public:
    using ReportField::ReportField;
    OptionKindField* clone() const override { return new OptionKindField(*this); }
    TextStyle* makeElement() const override { return new Element(); }
};

// A template with one element of each kind in its header: written, read back through the list report and
// written again byte-identical, each cell keeping its element's class and settings.
TEST_F(ListReportTest, ATemplateWithOneElementOfEachKindReadsAndWritesByteIdentical)
{
    TableRegistry& registry = GetTableRegistry();
    registry.add(new PartPictureField(10, "Part", "Part", 3));
    registry.add(new PartGroupPictureField(110, "Group", "Group", 3));
    registry.add(new ItemViewField(149, "View", "View", 3));
    registry.add(new SheetPictureField(153, "Sheet", "Sheet", 3));
    registry.add(new BitmapField(323, "Logo", "Logo", 3));
    registry.add(new OptionKindField<OptionFieldElement>(901, "Options", "Options", 17));
    registry.add(new OptionKindField<OptionFieldElement5>(28, "Parameters", "Parameters", 17));
    registry.add(new OptionKindField<OptionFieldElement6>(151, "Options", "Options", 17));
    registry.add(new OptionKindField<OptionFieldElement7>(16, "Connectors", "Connectors", 17));
    registry.add(new OptionKindField<OptionFieldElement8>(7, "Seams", "Seams", 17));
    registry.add(new OptionKindField<OptionFieldElement10>(173, "Pieces", "Pieces", 17));

    auto* picture = new PictureElement();
    picture->penIndex = 2;
    auto* drawing = new PartDrawingElement();
    drawing->startMarks = 0;
    auto* view = new View3DElement();
    view->settings->xRotation = 20;
    auto* sheet = new SheetPictureElement();
    sheet->overlay = 4;
    auto* bitmap = new BitmapElement();
    bitmap->path = "Shop.BMP";
    auto* code = new CompositeCodeElement();
    code->separator = "/";
    code->parts.insertAt(new CompositeFieldPart(22, 4));
    auto* summary = new SummaryTextElement();
    summary->sections[2].label = "SPL";
    auto* options = new OptionFieldElement();
    options->fillDown = 1;
    auto* parameters = new OptionFieldElement5();
    parameters->options[1] = 1;
    auto* optionTable = new OptionFieldElement6();
    optionTable->options[0] = 0;
    auto* connectors = new OptionFieldElement7();
    connectors->options[3] = 1;
    auto* seams = new OptionFieldElement8();
    seams->headerInverted = 0;
    auto* pieces = new OptionFieldElement10();
    pieces->options[1] = 0;
    const std::pair<int, TextStyle*> cells[] = {
        {NameField, new FieldElement()}, {10, picture}, {110, drawing}, {149, view}, {153, sheet}, {323, bitmap},
        {CodeField, code}, {SummaryField, summary}, {901, options}, {28, parameters}, {151, optionTable},
        {16, connectors}, {7, seams}, {173, pieces}};
    for (const auto& [field, element] : cells) {
        auto* cell = report.headerLayout.header.cells.insertAt(new LayoutCell());
        cell->fieldId = field;
        cell->element = element;
    }

    ASSERT_EQ(report.save(path.c_str(), true), 1);
    const std::vector<uint8_t> written = archivetest::ReadFileBytes(path);
    ListReport back;
    ASSERT_EQ(back.load(path.c_str()), 1);
    const auto& read = back.headerLayout.header.cells;
    ASSERT_EQ(read.count(), static_cast<int>(std::size(cells)));
    for (int i = 0; i < read.count(); ++i) {
        SCOPED_TRACE(cells[i].first);
        ASSERT_NE(read.at(i)->element, nullptr);
        EXPECT_EQ(read.at(i)->element->typeId(), cells[i].second->typeId());
        EXPECT_EQ(read.at(i)->element->kind, cells[i].second->kind);
    }
    auto element = [&](int i) { return read.at(i)->element; };
    EXPECT_EQ(static_cast<PictureElement*>(element(1))->penIndex, 2);
    EXPECT_EQ(static_cast<PartDrawingElement*>(element(2))->startMarks, 0);
    EXPECT_DOUBLE_EQ(static_cast<View3DElement*>(element(3))->settings->xRotation, 20);
    EXPECT_EQ(static_cast<SheetPictureElement*>(element(4))->overlay, 4);
    EXPECT_STREQ(static_cast<BitmapElement*>(element(5))->path.c_str(), "Shop.BMP");
    auto* readCode = static_cast<CompositeCodeElement*>(element(6));
    ASSERT_EQ(readCode->parts.count(), 1);
    EXPECT_EQ(readCode->parts.at(0)->width, 4);
    EXPECT_STREQ(readCode->separator.c_str(), "/");
    EXPECT_STREQ(static_cast<SummaryTextElement*>(element(7))->sections[2].label.c_str(), "SPL");
    EXPECT_EQ(static_cast<OptionFieldElement*>(element(8))->fillDown, 1);
    EXPECT_EQ(static_cast<OptionFieldElement5*>(element(9))->options[1], 1);
    EXPECT_EQ(static_cast<OptionFieldElement6*>(element(10))->options[0], 0);
    EXPECT_EQ(static_cast<OptionFieldElement7*>(element(11))->options[3], 1);
    EXPECT_EQ(static_cast<OptionFieldElement8*>(element(12))->headerInverted, 0);
    EXPECT_EQ(static_cast<OptionFieldElement10*>(element(13))->options[1], 0);
    ASSERT_EQ(back.save(path.c_str(), true), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path), written);
    EXPECT_EQ(messages.count(), 0u);
}

}

// The new installation's item list keeps the elements of its page header and foot: the foot's word
// ("^665", the dictionary's "Page") before the page number, each shown without its field's caption. Without
// the report fields the cells would have no elements, and every page would print the fields' own captions
// (a lone ":" for the word): the list is then refused rather than written so.
TEST_F(ListReportTest, TheDefaultItemListKeepsTheWordsOfItsPageFoot)
{
    EXPECT_FALSE(SaveDefaultItemReport(path.c_str())) << "the fixture's registry has none of the page's fields";
    RegisterReportFields(FieldGroupAll);
    ASSERT_TRUE(SaveDefaultItemReport(path.c_str()));
    ListReport back;
    ASSERT_EQ(back.load(path.c_str()), 1);
    struct Cell {
        int field;
        const char* caption;
    };
    const std::vector<Cell> foot = {{109, "^665"}, {12, ""}};
    ASSERT_EQ(back.headerLayout.footer.cells.count(), int(foot.size()));
    for (size_t i = 0; i < foot.size(); ++i) {
        const LayoutCell* cell = back.headerLayout.footer.cells.at(int(i));
        EXPECT_EQ(cell->fieldId, foot[i].field);
        const auto* element = dynamic_cast<const FieldElement*>(cell->element);
        ASSERT_NE(element, nullptr) << foot[i].field;
        EXPECT_STREQ(element->caption.c_str(), foot[i].caption);
        EXPECT_EQ(element->extraFlag, 0) << foot[i].field << " shows no caption of its field";
    }
    ASSERT_EQ(back.headerLayout.header.cells.count(), 1);
    EXPECT_NE(back.headerLayout.header.cells.at(0)->element, nullptr);
}

// The new installation's label layouts: for each label kind its text rows top down, each with its caption,
// and the number the shop scans as bars across the rest of the label; read back from the file as written.
// The rows are a partition the editor can work on: every inner guide marked on both its cells, so a merge in
// the layout editor takes two rows into one. A type that is no label kind gets no layout.
TEST_F(ListReportTest, EachLabelKindShipsALayoutOfItsFieldsOverItsNumberAsBars)
{
    RegisterReportFields(FieldGroupAll);
    struct Kind {
        int type;
        std::vector<int> fields; // top down; the last is the barcode
    };
    const std::vector<Kind> kinds = {
        {3, {20, 3, 21, 94, 20}},  {7, {20, 3, 111, 115, 20}}, {8, {20, 3, 28, 5, 20}},
        {10, {45, 50, 55, 65, 45}}, {11, {20, 3, 5030, 5, 20}}, {12, {20, 3, 119, 5, 20}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        LabelLayout made;
        ASSERT_TRUE(BuildDefaultLabelLayout(kind.type, made));
        ASSERT_EQ(made.save(path.c_str()), 1);
        LabelLayout back;
        ASSERT_EQ(back.load(path.c_str(), true), 1);
        ASSERT_EQ(back.cellCount(), int(kind.fields.size()));
        back.setTargetRect(IntRect(0, 0, 500, 300));
        std::vector<const LayoutCell*> rows(back.cells.begin(), back.cells.end());
        std::sort(rows.begin(), rows.end(),
                  [&](const LayoutCell* a, const LayoutCell* b) { return back.cellRect(a).top < back.cellRect(b).top; });
        int top = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            const bool bars = r + 1 == rows.size();
            const IntRect rect = back.cellRect(rows[r]);
            EXPECT_EQ(rect.top, top) << r << ": the rows leave no gap";
            EXPECT_EQ(rect.left, 0);
            EXPECT_EQ(rect.right, 500);
            top = rect.bottom;
            EXPECT_EQ(rows[r]->fieldId, kind.fields[r]) << r;
            ASSERT_NE(rows[r]->element, nullptr) << r;
            EXPECT_EQ(rows[r]->element->barcode, bars ? 1 : 0) << r;
            EXPECT_EQ(rows[r]->element->extraFlag, bars ? 0 : 1) << r << ": a text row names its field";
            EXPECT_EQ(rows[r]->marks[EdgeTop], r > 0 ? 1 : 0) << r;
            EXPECT_EQ(rows[r]->marks[EdgeBottom], bars ? 0 : 1) << r;
        }
        EXPECT_EQ(top, 300);
        EXPECT_GE(back.cellRect(rows.back()).height(), 300 / 3) << "the bars have room to be scanned";
        EXPECT_GT(rows.back()->element->size.y, rows.front()->element->size.y) << "the bars stand out";
        EXPECT_EQ(back.mergeCell(const_cast<LayoutCell*>(rows[0]), nullptr), 1);
        EXPECT_EQ(back.cellCount(), int(kind.fields.size()) - 1);
    }
    for (int other : {1, 2, 4, 9}) {
        LabelLayout none;
        EXPECT_FALSE(BuildDefaultLabelLayout(other, none)) << other;
        EXPECT_EQ(none.cellCount(), 0);
    }
}
