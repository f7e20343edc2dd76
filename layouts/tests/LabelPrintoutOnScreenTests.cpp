// The label printouts on the test printer: which labels a page binds and when, the part label sequence
// with its nest and item labels from small nested jobs, item, nest, oversize, decoiler and air turn
// labels, and what a missing layout or a stock without labels does.

#include "ReportKit.h"

#include "controls/tests/ControlHost.h"
#include "database/FieldElement.h"
#include "database/Setup.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "framework/MessageBox.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"
#include "jobs/tests/JobTestSheet.h"
#include "layouts/LabelLayout.h"
#include "layouts/LabelPrintout.h"
#include "layouts/LayoutReference.h"
#include "layouts/tests/TestPrinter.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"
#include "reports/ReportSettings.h"
#include "reports/fields/LabelPieceFields.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/DuctSplit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace reportkit;

namespace {

// Records what the printout asks of its labels while it paints.
class RecordingLabels : public LabelPrintout {
public:
    // The label count is fixed by the test and the printout's own name stays empty. Job is
    // optional because the page tests need none; the sheet holding test passes one.
    RecordingLabels(Window* parent, LabelKind* kind, int labels, Job* job = nullptr)
        : LabelPrintout(parent, kind, "", job, nullptr), n(labels)
    {
    }
    int labelCount() override { return n; }
    // First and last are zero-based and both belong to the range, so a full first page of four
    // logs "prepare 0-3".
    void prepareRange(int first, int last) override { log.push_back("prepare " + range(first, last)); }
    void releaseRange(int first, int last) override { log.push_back("release " + range(first, last)); }
    // Logs the label and leaves the context as it came, so the log shows which labels a paint
    // bound and in which order. The 1 reports a filled label.
    int fillContext(RecordContext&, int label) override
    {
        log.push_back("label " + std::to_string(label));
        return 1;
    }
    static std::string range(int first, int last) { return std::to_string(first) + "-" + std::to_string(last); }

    int n;
    std::vector<std::string> log;
};

// Gives each test a host window, a two by two label stock and a one-cell part layout on disk, and
// a label kind that points to both. Tests change the kind before they create a printout from it.
class LabelPrintoutOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        // Copied before the nesting classes register, since that registration puts other hooks in
        // place and TearDown needs the earlier ones.
        savedHooks = TheRecordContextHooks();
        nesttest::RegisterNestingTestClasses();
        host = std::make_unique<ControlHost>(IntRect(0, 0, 700, 600));
        folder = archivetest::ScratchPath("labels\\");
        // The result is not checked: the call also fails when the folder is left from an earlier
        // run. A folder that is really missing shows up in the asserted saves below.
        CreateDirectoryA(folder.c_str(), nullptr);
        // Two across and two down on the test printer's page.
        LayoutReference stock(0, nullptr);
        // The pitch leaves a gap of 5 between labels in both directions. The page counts in these
        // tests rest on the four cells this gives, so a change of size or pitch changes their
        // expected values.
        stock.labelSize = Size(80, 120);
        stock.pitch = Size(85, 125);
        ASSERT_EQ(stock.save((folder + "two-by-two.LBL").c_str()), 1);
        LabelLayout layout;
        auto* cell = layout.cells.insertAt(new LayoutCell());
        cell->fieldId = NameField;
        cell->makeElement(nullptr);
        ASSERT_EQ(layout.save((folder + "parts.LZN").c_str()), 1);
        // The printouts get this kind as a raw pointer. It lives in the fixture, so it outlasts
        // the printouts the tests create as locals.
        kind = std::make_unique<LabelKind>(nullptr, ReportTypePartLabels);
        kind->zoneFile = (folder + "parts.LZN").c_str();
        kind->custom = 1;
        kind->customFile = (folder + "two-by-two.LBL").c_str();
    }

    // Paints the page as the window system does.
    static void show(LabelPrintout& printout, int page)
    {
        // The page is set before the window is invalidated. UpdateWindow then paints at once
        // instead of waiting for the message loop, so the log and the cell layouts are up to date
        // when this returns. A hidden window gets no paint, which is why tests call ShowWindow
        // first.
        printout.currentPage = page;
        InvalidateRect(printout.handle(), nullptr, TRUE);
        UpdateWindow(printout.handle());
    }

    void TearDown() override
    {
        // The nesting's hooks go again: other fixtures put their own sheets behind them.
        TheRecordContextHooks() = savedHooks;
        OnScreenReportFixture::TearDown();
    }

    RecordContextHooks savedHooks;
    std::unique_ptr<ControlHost> host;
    std::unique_ptr<LabelKind> kind;
    std::string folder;
};

TEST_F(LabelPrintoutOnScreen, APageBindsItsLabelsOnceAndLetsThemGoBeforeTheNextPage)
{
    // Seven labels on four cells: page 1 takes labels 0 to 3, page 2 takes 4 to 6 and has one cell
    // over.
    RecordingLabels printout(host.get(), kind.get(), 7);
    printout.build(nullptr);
    ShowWindow(printout.handle(), SW_SHOW);
    MoveWindow(printout.handle(), 0, 0, 700, 600, TRUE);
    EXPECT_EQ(printout.labelsPerPage(), 4);
    EXPECT_EQ(printout.lastPage, 2) << "7 labels, 4 a page";
    show(printout, 1);
    show(printout, 1);
    show(printout, 2);
    Screenshot("label-printout-page-2");
    // Going back to a page binds it afresh: its labels were let go when page 2 was painted.
    show(printout, 1);
    EXPECT_EQ(printout.log, (std::vector<std::string>{
                                "prepare 0-3", "label 0", "label 1", "label 2", "label 3",
                                // the same page again binds nothing
                                "release 0-3", "prepare 4-6", "label 4", "label 5", "label 6",
                                "release 4-6", "prepare 0-3", "label 0", "label 1", "label 2", "label 3"}))
        << "page 2 leaves its fourth cell without a label";
}

TEST_F(LabelPrintoutOnScreen, TheDefinitionsLastPageLimitsThePrintout)
{
    // Nine labels at four a page need three pages. A limit of 1 cuts that to 1, a limit of 7 is
    // above it and changes nothing, and 0 means no limit. Without labels there are no pages at
    // all.
    struct Case {
        int labels, lastPage, expected;
    } cases[] = {{9, 1, 1}, {9, 0, 3}, {9, 7, 3}, {0, 0, 0}};
    for (const Case& c : cases) {
        // Set before the printout is created, and again for each case, because the kind is shared
        // by all of them.
        kind->lastPage = c.lastPage;
        RecordingLabels printout(host.get(), kind.get(), c.labels);
        printout.build(nullptr);
        EXPECT_EQ(printout.lastPage, c.expected) << c.labels << " labels, last page " << c.lastPage;
    }
}

TEST_F(LabelPrintoutOnScreen, AMissingLayoutOrAStockWithoutLabelsIsToldAndPrintsEmpty)
{
    String capture;
    // While unattended, messages are written to capture instead of waiting for someone to answer a
    // box. The former state is kept so that the end of the test can put it back.
    const bool was = SetUnattended(true, &capture);
    // No test here saves a layout of this name, so loading it has to fail.
    kind->zoneFile = (folder + "none.LZN").c_str();
    {
        RecordingLabels printout(host.get(), kind.get(), 3);
        printout.build(nullptr);
        EXPECT_EQ(printout.lastPage, 1);
        // The expected wording is taken from the dictionary, so the test does not depend on the
        // text itself. The message also has to name the path of the layout that was looked for.
        EXPECT_NE(std::string(capture.c_str()).find(TheDictionary().text(465)), std::string::npos) << capture.c_str();
        EXPECT_NE(std::string(capture.c_str()).find(printout.zonePath().c_str()), std::string::npos);
    }
    // Emptied so that the second half cannot pass on the message of the first.
    capture.assign("");
    LayoutReference huge(0, nullptr);
    // A label of 400 by 400 does not fit the test printer's page even once, so the stock yields no
    // cells.
    huge.labelSize = Size(400, 400);
    huge.pitch = Size(400, 400);
    ASSERT_EQ(huge.save((folder + "huge.LBL").c_str()), 1);
    kind->zoneFile = (folder + "parts.LZN").c_str();
    kind->customFile = (folder + "huge.LBL").c_str();
    {
        RecordingLabels printout(host.get(), kind.get(), 3);
        printout.build(nullptr);
        EXPECT_EQ(printout.labelsPerPage(), 0);
        // Three labels and no cells still give one page, unlike a printout of zero labels, which
        // has none.
        EXPECT_EQ(printout.lastPage, 1) << "one empty page";
        EXPECT_NE(std::string(capture.c_str()).find(TheDictionary().text(467)), std::string::npos) << capture.c_str();
        ShowWindow(printout.handle(), SW_SHOW);
        show(printout, 1);
        // Painting that page prepares no range and fills no label.
        EXPECT_TRUE(printout.log.empty());
    }
    // Capture is a local String, so the message code must drop its pointer before the test
    // returns.
    SetUnattended(was, nullptr);
}

TEST_F(LabelPrintoutOnScreen, LabelsTakenAlongDrawWithTheirOwnLayoutInTheirCells)
{
    // One cell for the part and decoiler layouts, two for the item labels', three for the nest labels'.
    auto layoutOf = [&](const char* name, int cellCount) {
        // The layouts differ in nothing but their number of cells, which is how the test later
        // tells which one a label cell uses.
        LabelLayout layout;
        for (int c = 0; c < cellCount; ++c) {
            auto* cell = layout.cells.insertAt(new LayoutCell());
            cell->fieldId = NameField;
            cell->makeElement(nullptr);
        }
        EXPECT_EQ(layout.save((folder + name).c_str()), 1);
    };
    layoutOf("labels.DZN", 1);
    layoutOf("labels.IZN", 2);
    layoutOf("labels.SZN", 3);
    auto kindOf = [&](int type) {
        auto made = std::make_unique<LabelKind>(nullptr, type);
        // There is no labels.LZN on disk. Each kind finds its own layout under the same base name:
        // DZN for decoiler, IZN for item and SZN for nest labels.
        made->zoneFile = (folder + "labels.LZN").c_str();
        made->custom = 1;
        made->customFile = (folder + "two-by-two.LBL").c_str();
        return made;
    };
    const auto decoiler = kindOf(ReportTypeDecoilerLabels);
    const auto items = kindOf(ReportTypeItemLabels);
    const auto nests = kindOf(ReportTypeNestLabels);
    Job job;
    // Item type 2 with two full sections of two pieces gives four piece labels. With the item
    // label before them that makes five, one more than a page holds, so a second page is painted.
    auto* straight = new JobItem();
    straight->quantity = 1;
    straight->itemType = 2;
    straight->blankList = new DuctSplit;
    straight->blankList->fullSections = 2;
    for (int p = 0; p < 2; ++p)
        straight->blankList->addPiece(400, {}, p + 1);
    job.items.insertAt(straight);
    auto* part = new JobPart(straight, nesttest::SquarePart(50), 0, 0, 3, 3, 0);
    straight->parts.insertAt(part);
    auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, "S"), nullptr, nullptr);
    job.sheets.insertAt(sheet);
    ASSERT_GT(sheet->layouts.addLayout(part, Point3(10, 10), 0, false, 1, 0, 0), 0);
    // The count is set on the entry itself, so one layout stands for three instances and gives
    // three part labels.
    sheet->layouts.layout(0)->parts.entries.at(0)->count = 3;

    // The cells' layouts by their cell counts, page by page.
    auto cellsOf = [&](LabelPrintout& printout) {
        // Build comes first, then the window is shown, and each page is painted before its cells
        // are read, as the cell layouts follow the page painted last. A cell without a layout is
        // written as "-".
        printout.build(nullptr);
        ShowWindow(printout.handle(), SW_SHOW);
        MoveWindow(printout.handle(), 0, 0, 700, 600, TRUE);
        std::string out;
        for (int page = 1; page <= printout.lastPage; ++page) {
            show(printout, page);
            for (int c = 0; c < printout.labelsPerPage(); ++c)
                out += printout.cellLayout(c) ? std::to_string(printout.cellLayout(c)->cells.count()) : "-";
            out += " ";
        }
        return out;
    };
    {
        // item, 1/2 (1), 2/2 (1), 1/2 (2), 2/2 (2)
        DecoilerLabelPrintout printout(host.get(), decoiler.get(), items.get(), "", &job, nullptr);
        // Page 1 has the item label and three pieces. Page 2 has just the fourth piece in its
        // first cell, which changes from the item layout to the decoiler layout; the other three
        // cells have no label and keep what page 1 gave them.
        EXPECT_EQ(cellsOf(printout), "2111 1111 ") << "the second page keeps the decoiler layouts in every cell";
    }
    {
        // nest, item, A, A, A
        kind->zoneFile = (folder + "parts.LZN").c_str();
        PartLabelPrintout printout(host.get(), kind.get(), nests.get(), items.get(), "", &job, nullptr);
        // Five labels again. On page 2 the third A replaces the nest layout in the first cell,
        // while the second cell has no label and still holds the item layout from page 1, hence
        // the 2 in "1211".
        EXPECT_EQ(cellsOf(printout), "3211 1211 ");
    }
    // The sheets go first because their layouts point to parts that belong to the job's items.
    job.sheets.deleteAllObjects();
}

TEST_F(LabelPrintoutOnScreen, ThePrintoutHoldsExactlyTheSheetsOfItsRangeAndLetsThemGoAtTheEnd)
{
    Job job;
    // Borrowed pointers for reading the use counts; the job owns the sheets.
    std::vector<jobtest::TestSheet*> sheets;
    for (int i = 0; i < 6; ++i)
        sheets.push_back(static_cast<jobtest::TestSheet*>(job.sheets.insertAt(new jobtest::TestSheet())));
    auto uses = [&] {
        std::string out;
        for (const jobtest::TestSheet* sheet : sheets)
            out += std::to_string(sheet->listUses);
        return out;
    };
    // First and last are zero-based sheet indexes, both included. A last of -1 means the first
    // sheet alone, and -1 for both lets go of all. From 1-3 to 2-4, sheet 1 is released, sheet 4
    // is taken, and sheets 2 and 3 stay at one use instead of going up to two.
    struct Step {
        int first, last;
        const char* held;
    } steps[] = {
        {1, 3, "011100"}, {2, 4, "001110"}, {0, 1, "110000"}, {4, 5, "000011"}, {3, -1, "000100"},
        {0, 5, "111111"}, {-1, -1, "000000"}, {2, 2, "001000"},
    };
    {
        // Scoped so that its destructor runs before the last check. It is never built, as holding
        // sheets needs no window.
        RecordingLabels printout(host.get(), kind.get(), 1, &job);
        for (const Step& step : steps) {
            printout.acquireSheets(step.first, step.last);
            EXPECT_EQ(uses(), step.held) << step.first << " to " << step.last;
        }
    }
    EXPECT_EQ(uses(), "000000") << "the printout let go of its sheets when it ended";
    job.sheets.deleteAllObjects();
}

// ---- the sequences of small nested jobs

class LabelSequences : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        savedHooks = TheRecordContextHooks();
        nesttest::RegisterNestingTestClasses();
        // A database of the test's own keeps changes to the set-up's label switches away from
        // other fixtures.
        SetCurrentDatabase(&database);
    }
    void TearDown() override
    {
        TheRecordContextHooks() = savedHooks;
        // Sheets are deleted while the parts their layouts refer to still exist. The current
        // database is then switched back before this fixture's own one is destroyed.
        job.sheets.deleteAllObjects();
        SetCurrentDatabase(&db);
        ReportFixture::TearDown();
    }
    JobItem* addItem(const char* name, int quantity)
    {
        auto* item = new JobItem();
        item->itemName = name;
        item->quantity = quantity;
        job.items.insertAt(item);
        return item;
    }
    JobPart* addPart(JobItem* item, int perItem)
    {
        auto* part = new JobPart(item, nesttest::SquarePart(50), 0, 0, perItem, perItem, 0);
        // The count is read before the insertion, so the numbers start at 1.
        part->number = item->parts.count() + 1;
        item->parts.insertAt(part);
        return part;
    }
    Sheet* addSheet()
    {
        auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, "S"), nullptr, nullptr);
        job.sheets.insertAt(sheet);
        return sheet;
    }
    // A layout of count instances of the part.
    static void place(Sheet* sheet, JobPart* part, int count)
    {
        // ASSERT_GT returns from the function on failure, which gtest allows only in functions
        // returning void; that is why nothing is handed back here.
        ASSERT_GT(sheet->layouts.addLayout(part, Point3(10, 10), 0, false, 1, 0, 0), 0);
        // The new layout is the last one on the sheet. Its single entry gets the wanted count.
        sheet->layouts.layout(sheet->layouts.count() - 1)->parts.entries.at(0)->count = count;
    }
    // "nest 0", "item 1", "A" (the part's item name and number) for each entry.
    std::string names(const std::vector<PartLabelEntry>& sequence) const
    {
        // Walks back from each part entry to the part it stands for, so a wrong layout or instance
        // number shows as a wrong name in the text.
        std::string out;
        for (const PartLabelEntry& e : sequence) {
            if (!out.empty())
                out += ", ";
            if (e.isPart()) {
                const Sheet* sheet = dynamic_cast<const Sheet*>(job.sheets.at(e.sheet));
                // The running layout number goes on from sheet to sheet, so the layouts of earlier
                // sheets are taken off to get the index on this sheet. With two layouts on sheet 0
                // and none on sheet 1, running layout 2 is layout 0 of sheet 2.
                int before = 0;
                for (int s = 0; s < e.sheet; ++s)
                    before += dynamic_cast<const Sheet*>(job.sheets.at(s))->layouts.count();
                const NestLayout* layout = sheet->layoutAt(e.runningLayout - before);
                // The instance counts through all part entries of the layout. Each entry that does
                // not contain it takes its count off, and what is left is looked up in the next
                // one.
                int instance = e.instance;
                for (const NestPartEntry* entry : layout->parts.entries) {
                    if (instance < entry->count) {
                        // A part the test forgot to name makes at() throw, so it cannot slip
                        // through as an empty name.
                        out += partNames.at(entry->part);
                        break;
                    }
                    instance -= entry->count;
                }
            } else if (e.isItem()) {
                out += "item " + std::to_string(e.item);
            } else {
                out += "nest " + std::to_string(e.sheet);
            }
        }
        return out;
    }

    RecordContextHooks savedHooks;
    Database database;
    Job job;
    std::map<const JobPart*, std::string> partNames;
};

TEST_F(LabelSequences, PartLabelsComeSheetBySheetWithTheirNestLabelsBefore)
{
    JobItem* item = addItem("Duct", 1);
    JobPart* a = addPart(item, 3);
    JobPart* b = addPart(item, 1);
    JobPart* fill = addPart(item, 1);
    // Unlimited marks the fill part, whose labels skipFillPartLabels leaves out.
    fill->unlimited = 1;
    partNames = {{a, "A"}, {b, "B"}, {fill, "F"}};
    Sheet* first = addSheet();
    place(first, a, 2);
    place(first, b, 1);
    addSheet(); // no parts: no nest label
    Sheet* third = addSheet();
    place(third, a, 1);
    place(third, fill, 2);

    // With fill labels skipped, sheet 2 keeps its nest label because an A remains on it.
    struct Case {
        bool nest;
        int skipFill;
        const char* expected;
    } cases[] = {
        {false, 0, "A, A, B, A, F, F"},
        {true, 0, "nest 0, A, A, B, nest 2, A, F, F"},
        {true, 1, "nest 0, A, A, B, nest 2, A"},
    };
    for (const Case& c : cases) {
        LabelSwitches switches;
        switches.skipFillPartLabels = c.skipFill;
        EXPECT_EQ(names(PartLabelSequence(job, c.nest, false, switches)), c.expected)
            << "nest labels " << c.nest << ", skip fill " << c.skipFill;
    }
    const std::vector<PartLabelEntry> plain = PartLabelSequence(job, false, false, LabelSwitches());
    // The fourth label is the A on sheet 2: sheet 2, running layout 2, no item (-1), instance 0.
    EXPECT_EQ(plain.at(3), (PartLabelEntry{2, 2, -1, 0})) << "the running layout counts the layouts of earlier sheets";
    EXPECT_EQ(NestLabelSequence(job), (std::vector<int>{0, 2}));
}

// The label switches are the set-up's: with its nest switch on, part label printing takes one nest label
// before each sheet's part labels.
TEST_F(LabelSequences, LabelSwitchesStored)
{
    JobItem* item = addItem("Duct", 1);
    JobPart* a = addPart(item, 3);
    partNames = {{a, "A"}};
    place(addSheet(), a, 2);
    place(addSheet(), a, 1);
    LabelSwitches& stored = database.setup().switches.labels;
    stored.nestLabelsWithParts = 1;
    const LabelSwitches& read = TheLabelSwitches();
    // The switches are read by reference from the current database, not from a copy, so the change
    // made through stored is already in read.
    EXPECT_EQ(&read, &stored);
    EXPECT_EQ(names(PartLabelSequence(job, read.nestLabelsWithParts != 0, false, read)), "nest 0, A, A, nest 1, A");
    stored = LabelSwitches();
}

TEST_F(LabelSequences, AnItemLabelOpensEverySetOfTheItemsParts)
{
    JobItem* item = addItem("Elbow", 1);
    // One set is two A and one B. The orders below decide when a set counts as used up and the
    // next item label is due.
    JobPart* a = addPart(item, 2);
    JobPart* b = addPart(item, 1);
    JobItem* loose = addItem("Loose", 1);
    JobPart* c = addPart(loose, 1);
    partNames = {{a, "A"}, {b, "B"}, {c, "C"}};
    // In the second case each B opens a set, and the two open sets cover four A, so the three A
    // need no further label. In the third case A alone counts: the two B pass without a label, the
    // first A opens a set of two and the third A opens the next.
    struct Case {
        std::vector<JobPart*> order;
        int perJobItem;
        const char* expected;
    } cases[] = {
        {{a, b, a, a, b, a}, 0, "item 0, A, B, A, item 0, A, B, A"},
        {{b, b, a, a, a, c}, 0, "item 0, B, item 0, B, A, A, A, item 1, C"},
        // Only the first part counts a set down.
        {{b, b, a, a, a, c}, 1, "B, B, item 0, A, A, item 0, A, item 1, C"},
    };
    for (const Case& t : cases) {
        job.sheets.deleteAllObjects();
        Sheet* sheet = addSheet();
        // Each part gets a layout of its own with one instance, so the order on the sheet is the
        // order of the labels.
        for (JobPart* part : t.order)
            place(sheet, part, 1);
        LabelSwitches switches;
        switches.itemLabelPerJobItem = t.perJobItem;
        EXPECT_EQ(names(PartLabelSequence(job, false, true, switches)), t.expected) << "per job item " << t.perJobItem;
    }
}

TEST_F(LabelSequences, ItemLabelsRepeatEachItemByItsQuantity)
{
    addItem("A", 3);
    addItem("None", 0);
    addItem("B", 1);
    // Removed in the current revision: no labels.
    JobItem* gone = addItem("Gone", 2);
    gone->revisionHistory = new RevisionHistory;
    gone->revisionHistory->add(new RevisionEntry(0, RevisionRemoved, -2));
    // The entries are indexes into the job's items, so B stays 2 although the item before it, with
    // quantity 0, has no label.
    EXPECT_EQ(ItemLabelSequence(job), (std::vector<int>{0, 0, 0, 2}));
}

TEST_F(LabelSequences, ASplitPartGivesOneOversizeLabelPerPieceOfItsGroup)
{
    // Item 0: quantity 2, its part of 2 split once into two sections. Item 1: two references under one
    // split root, the outer one split again; its parts of quantity 1 and 3 make one group, counted by the
    // first. Item 2 is not split; item 3 is split but removed in the current revision.
    JobItem* ducts = addItem("Wide duct", 2);
    auto* root = ducts->partRefs.insertAt(new PartRef());
    root->extras.insertAt(new Persistent());
    // Two parts share the root and form one group of two sections. Item quantity 2 times 2 parts
    // per item gives the four labels expected below.
    for (int section = 0; section < 2; ++section)
        addPart(ducts, 2)->partRef = root;

    JobItem* plenum = addItem("Plenum", 1);
    auto* outer = plenum->partRefs.insertAt(new PartRef());
    outer->extras.insertAt(new Persistent());
    auto* inner = plenum->partRefs.insertAt(new PartRef());
    // The parent link joins both references into one group with outer as its root. Its split lines
    // are the one of outer and the two of inner, three in all.
    inner->parent = outer;
    inner->extras.insertAt(new Persistent());
    inner->extras.insertAt(new Persistent());
    // This part is added first, so its quantity of 1 sets the number of labels. The 3 of the next
    // part adds a section but no labels.
    addPart(plenum, 1)->partRef = inner;
    addPart(plenum, 3)->partRef = outer;

    addPart(addItem("Plain", 4), 1);
    JobItem* gone = addItem("Gone", 1);
    auto* goneRoot = gone->partRefs.insertAt(new PartRef());
    goneRoot->extras.insertAt(new Persistent());
    addPart(gone, 1)->partRef = goneRoot;
    gone->revisionHistory = new RevisionHistory;
    gone->revisionHistory->add(new RevisionEntry(0, RevisionRemoved, -1));

    EXPECT_TRUE(JobHasSplitParts(job));
    const auto groups = OversizeLabelSequence(job);
    std::string seen;
    for (const auto& group : groups)
        seen += std::string(group->item->itemName.c_str()) + " " + std::to_string(group->sections.size()) + "/" +
                std::to_string(group->splitLines.size()) + (group->root == outer || group->root == root ? "; " : " (another root); ");
    EXPECT_EQ(seen, "Wide duct 2/1; Wide duct 2/1; Wide duct 2/1; Wide duct 2/1; Plenum 2/3; ")
        << "item, sections and split lines of each label";
    // Both labels belong to the same item and read the same, so only their addresses can show that
    // they are separate objects.
    EXPECT_NE(groups.at(0).get(), groups.at(1).get()) << "each label its own copy";
}

} // namespace

namespace {

// A decoiler item: production method, sections and pieces around the girth.
JobItem* AddDecoilerItem(Job& job, const char* name, int quantity, int method, int full, double remainder, int pieces)
{
    // Method 2 makes a straight in these tests, 3 a fitting. Pieces are numbered from 1, and a
    // count of 0 leaves the list empty.
    auto* item = new JobItem();
    item->itemName = name;
    item->quantity = quantity;
    item->itemType = method;
    item->blankList = new DuctSplit;
    item->blankList->fullSections = full;
    item->blankList->remainder = remainder;
    for (int p = 0; p < pieces; ++p)
        item->blankList->addPiece(400, {}, p + 1);
    job.items.insertAt(item);
    return item;
}

// "item", or the piece's text, of each entry, with the item's name.
std::string DecoilerLabels(const Job& job, const std::vector<DecoilerLabelEntry>& entries)
{
    // Items are looked up by the index in the entry, which refers to the job's order even when the
    // labels are sorted otherwise.
    std::string out;
    for (const DecoilerLabelEntry& e : entries)
        out += std::string(out.empty() ? "" : ", ") + job.itemAt(e.item)->itemName.c_str() + " " +
               (e.hasPiece ? e.piece.text().c_str() : "item");
    return out;
}

TEST_F(LabelSequences, DecoilerLabelsCountThePiecesOfEverySection)
{
    // A remainder above 0 adds one section to the full ones: 2 and 150 give three sections of
    // three pieces, nine labels. The section number in brackets appears only when there are
    // several, so a remainder alone, as in the last case, shows none.
    struct Case {
        int full;
        double remainder;
        const char* expected;
    } cases[] = {
        {2, 150, "S 1/3 (1), S 2/3 (1), S 3/3 (1), S 1/3 (2), S 2/3 (2), S 3/3 (2), S 1/3 (3), S 2/3 (3), S 3/3 (3)"},
        {2, 0, "S 1/3 (1), S 2/3 (1), S 3/3 (1), S 1/3 (2), S 2/3 (2), S 3/3 (2)"},
        {1, 0, "S 1/3, S 2/3, S 3/3"},
        {0, 200, "S 1/3, S 2/3, S 3/3"},
    };
    for (const Case& c : cases) {
        job.items.deleteAllObjects();
        AddDecoilerItem(job, "S", 1, 2, c.full, c.remainder, 3);
        EXPECT_EQ(DecoilerLabels(job, DecoilerLabelSequence(job, false)), c.expected)
            << c.full << " full sections, remainder " << c.remainder;
    }
    // The job still holds the item of the last case, a single remainder section.
    const std::vector<DecoilerLabelEntry> last = DecoilerLabelSequence(job, false);
    EXPECT_EQ(last.at(2).piece, (DecoilerPiece{2, 3, 0, 1, 0, 1, 2})) << "the remainder section is not full";
    job.items.deleteAllObjects();
    AddDecoilerItem(job, "S", 1, 2, 2, 150, 3);
    const std::vector<DecoilerLabelEntry> full = DecoilerLabelSequence(job, false);
    // Piece and section count from zero here: entry 4 is piece 1 of 3 in section 1 of 3, and its
    // running number is 1 * 3 + 1 = 4. The text adds one to both and reads "2/3 (2)".
    EXPECT_EQ(full.at(4).piece, (DecoilerPiece{1, 3, 1, 3, 1, 1, 4}));
    // Entry 8 is the last piece of the third section, which is the remainder of 150.
    EXPECT_EQ(full.at(8).piece.fullSection, 0);
}

TEST_F(LabelSequences, DecoilerLabelsTakeStraightsFirstAndAnItemLabelBeforeEachUnit)
{
    // Ordered by the item field of the test registry (the item's name), straights before the others.
    AddDecoilerItem(job, "Zed", 2, 2, 1, 0, 2);
    AddDecoilerItem(job, "Fitting", 1, 3, 0, 0, 0);
    AddDecoilerItem(job, "Alpha", 1, 2, 1, 0, 1);
    AddDecoilerItem(job, "Cut elsewhere", 1, 2, 1, 0, 1)->excludedFromCutting = 1;
    JobItem* gone = AddDecoilerItem(job, "Gone", 1, 2, 1, 0, 1);
    gone->revisionHistory = new RevisionHistory;
    gone->revisionHistory->add(new RevisionEntry(0, RevisionRemoved, -1));
    addItem("Not on the line", 3);

    EXPECT_EQ(DecoilerLabels(job, DecoilerLabelSequence(job, false)), "Alpha 1/1, Zed 1/2, Zed 2/2, Zed 1/2, Zed 2/2, Fitting 1/1");
    EXPECT_EQ(DecoilerLabels(job, DecoilerLabelSequence(job, true)),
              "Alpha item, Alpha 1/1, Zed item, Zed 1/2, Zed 2/2, Zed item, Zed 1/2, Zed 2/2, Fitting item, Fitting 1/1");
    // Entry 9 is the Fitting's label after its item label. It has no pieces of its own, and the
    // default piece reads as "1/1".
    EXPECT_EQ(DecoilerLabelSequence(job, true).at(9).piece, DecoilerPiece()) << "the others get the default piece";
}

// Index 1 is the one record that exists. The name is written in either case, so the return value
// alone decides.
bool TestAirturnRecord(int index, String& name)
{
    name = "Vanes";
    return index == 1;
}

TEST_F(LabelSequences, AirturnLabelsListTheSetsOfEveryUnitThatHaveARecordAndASize)
{
    const AttachmentTableHooks saved = TheAttachmentTableHooks();
    // Just this hook is replaced; the others stay as they were, and the whole set is put back at
    // the end.
    TheAttachmentTableHooks().airturnRecordName = TestAirturnRecord;
    JobItem* elbow = addItem("Elbow", 2);
    auto set = [](JobItem* item, int record, double size) {
        auto* airturn = item->airturns.insertAt(new AirturnReference(record));
        airturn->valueA = size;
    };
    set(elbow, 1, 300);
    set(elbow, 0, 300); // no record
    set(elbow, 1, 0);   // switched off: no size
    set(elbow, 1, 250);
    JobItem* gone = addItem("Gone", 1);
    set(gone, 1, 300);
    gone->revisionHistory = new RevisionHistory;
    gone->revisionHistory->add(new RevisionEntry(0, RevisionRemoved, -1));
    // Each entry holds the item and the position of the set in the item's list, so the skipped
    // sets leave a gap from 0 to 3. With quantity 2 the whole list repeats, unit by unit, instead
    // of each set coming twice in a row.
    EXPECT_EQ(AirturnLabelSequence(job), (std::vector<AirturnLabelEntry>{{0, 0}, {0, 3}, {0, 0}, {0, 3}}));
    TheAttachmentTableHooks() = saved;
}

// The decoiler layout's piece field, read from its file as the printout reads it, shows each label's piece:
// nothing on an item label, the section after the piece when the item has several.
TEST_F(LabelPrintoutOnScreen, DecoilerLabelsShowTheirPieceInOrder)
{
    // Registered before any layout uses its id, both for the layout that is saved and for the one
    // loaded from the file.
    GetTableRegistry().add(new DecoilerPieceField(DecoilerPieceFieldId, "Piece", "Decoiler piece", 0));
    {
        LabelLayout layout;
        auto* cell = layout.cells.insertAt(new LayoutCell());
        cell->fieldId = DecoilerPieceFieldId;
        cell->makeElement(nullptr);
        ASSERT_EQ(layout.save((folder + "pieces.DZN").c_str()), 1);
    }
    // A fresh layout, so that what is checked comes from the file and not from the cell built
    // above. Its fields are prepared before the first bind and released at the end.
    LabelLayout layout;
    ASSERT_EQ(layout.load((folder + "pieces.DZN").c_str()), 1);
    ASSERT_EQ(layout.prepareFields(), 1);
    auto kindOf = [&](int type, const char* zone) {
        auto made = std::make_unique<LabelKind>(nullptr, type);
        made->zoneFile = (folder + zone).c_str();
        made->custom = 1;
        made->customFile = (folder + "two-by-two.LBL").c_str();
        return made;
    };
    const auto decoiler = kindOf(ReportTypeDecoilerLabels, "pieces.DZN");
    const auto items = kindOf(ReportTypeItemLabels, "parts.LZN");
    Job job;
    // Three sections of three pieces, then one section of two. With an item label before each item
    // that is 10 plus 3, thirteen labels.
    AddDecoilerItem(job, "A straight", 1, 2, 2, 150, 3);
    AddDecoilerItem(job, "B straight", 1, 2, 1, 0, 2);
    DecoilerLabelPrintout printout(host.get(), decoiler.get(), items.get(), "", &job, nullptr);
    printout.build(nullptr);
    std::string shown;
    // The labels are asked for directly instead of by painting, so the order is checked across all
    // pages.
    for (int k = 0; k < printout.labelCount(); ++k) {
        // A new context for each label keeps a piece from carrying over to an item label, which
        // has to show nothing.
        RecordContext context(&job);
        EXPECT_EQ(printout.fillContext(context, k), 1) << k;
        layout.bindFields(&context);
        const String text = layout.boundField(0)->valueFor(static_cast<const FieldElement*>(layout.cells.at(0)->element));
        shown += std::string(k ? ", " : "") + (text.isEmpty() ? "-" : text.c_str());
    }
    EXPECT_EQ(shown, "-, 1/3 (1), 2/3 (1), 3/3 (1), 1/3 (2), 2/3 (2), 3/3 (2), 1/3 (3), 2/3 (3), 3/3 (3), -, 1/2, 2/2");
    layout.releaseFields();
}

} // namespace
