/*
 * Builds the rows and printing order of a tabular report from column templates, and reads and
 * writes those templates as archives. A run takes the sections one after another: each is
 * prepared, walked over the job's objects, evaluated once or more per object, and closed with a
 * heading row, and only then are its rows turned into markers. Template columns do double duty,
 * holding the values of the object being evaluated and the running sums, while finished rows are
 * copies of the whole section. The shared context tells the columns which object they read, so it
 * must be set before evaluation and reset afterwards. Row positions kept in a section hold only
 * until that section is prepared again.
 */
#include "layouts/ListReport.h"

#include "controls/ProgressBox.h"
#include "database/Database.h"
#include "database/FilterDialog.h"
#include "database/ReportField.h"
#include "database/ReportPrompt.h"
#include "foundation/ArchiveLists.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamReference.h"
#include "tables/machines/Machine.h"
#include "tables/materials/CostTable.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <ranges>

namespace {
enum : int {
    MsgDefaultTitle = 136,
    MsgFileCaption = 240,
    MsgDivideByZero = 4809
};

// A special item is excluded with its category bit and item kind together.
constexpr int32_t SpecialCategory = 32;
constexpr int32_t SpecialItemKind = 7;

void ShowPathBox(const char* path)
{
    FoundationMessage(path, TheDictionary().text(MsgFileCaption), MB_OK | MB_ICONINFORMATION);
}

// Sort order of two rows under one column: numbers exactly, texts in natural order ignoring case.
int CompareColumn(FilterTerm& a, FilterTerm& b)
{
    // The field of the first row decides the comparison for both, since both rows are copies of
    // one section and have the same columns.
    ReportField* field = a.table();
    if (field && field->isNumeric())
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    return a.text.compareNatural(b.text.c_str(), true);
}

// Sort order of two rows of a section under its keys (1-based columns, negative for descending); a key
// naming no column is passed over.
int CompareRows(const ColumnSet& a, const ColumnSet& b, const std::vector<int>& keys)
{
    // Key 3 sorts by column index 2 ascending and key -3 by the same column descending. Key 0
    // gives index -1 and is skipped, as is a key beyond the last column. The first key that tells
    // the rows apart decides.
    for (int key : keys) {
        const int column = std::abs(key) - 1;
        if (column < 0 || column >= a.columns.count())
            continue;
        const int order = CompareColumn(*a.columns.at(column), *b.columns.at(column));
        if (order != 0)
            return key < 0 ? -order : order;
    }
    // Equal under every key, or no keys at all: insertRow then places the new row last among its
    // equals.
    return 0;
}

// What an item carries that an attachment report lists: connectors with offsets given by hand, and seams.
std::vector<Persistent*> Attachments(const JobItem& item)
{
    // The list only borrows the pointers; the item keeps its connectors and seams. Connectors come
    // before seams, and that is the order in which rows arrive.
    std::vector<Persistent*> list;
    for (ConnectorReference* connector : item.connectors)
        if (connector && connector->hasManualOffsets())
            list.push_back(connector);
    for (SeamReference* seam : item.seams)
        if (seam)
            list.push_back(seam);
    return list;
}
}

ListReport::ListReport(Job* owner) : owner(owner), title(TheDictionary().text(MsgDefaultTitle))
{
}

ListReport::~ListReport()
{
    clearOutput();
    sections.deleteAllObjects();
}

void ListReport::clearOutput()
{
    rows.deleteAllObjects();
    markers.clear();
}

void ListReport::clear()
{
    clearOutput();
    sections.deleteAllObjects();
    title = TheDictionary().text(MsgDefaultTitle);
    headerLayout.clear();
}

void ListReport::resetStoredOptions()
{
    // File types 1 and 2 do not hold these options, so io sets them before reading; otherwise a
    // report object used twice would keep the options of the previous template.
    option1 = includeAbsent = includeSpecial = option4 = groupByCost = 0;
    firstColour = 0;
    secondColour = 0xFFFFFF;
}

bool ListReport::firstSectionHasColumns() const
{
    const ColumnSet* first = sections.at(0);
    return first && first->columns.count() > 0;
}

int ListReport::findColumn(int fieldId) const
{
    // A column index alone says nothing about its section, so an answer is given only when there
    // is exactly one section.
    if (sections.count() != 1)
        return -1;
    const ColumnSet* only = sections.at(0);
    for (int i = 0; i < only->columns.count(); ++i)
        if (only->columns.at(i)->fieldId == fieldId)
            return i;
    return -1;
}

// --------------------------------------------------------------------------------------------------------
// Stored form

int ListReport::io(Archive& archive)
{
    // Reading replaces the whole report, so old rows, markers and sections go first; sections read
    // later would otherwise be added to those already there.
    if (archive.isReading()) {
        headerLayout.clear();
        resetStoredOptions();
        clearOutput();
        sections.deleteAllObjects();
        if (archive.fileType() == 1) {
            readType1(archive);
            return archive.endBlock();
        }
        if (archive.fileType() == 2) {
            // One section, its keys kept in the report, and the header alone of the page frame.
            archive.ioString(title);
            archive.ioInt(layoutOption);
            archive.ioObject(&font);
            archive.endFixedPart();
            // The section joins the owning list before it is filled, so a read that fails halfway
            // still leaves it to be deleted with the others.
            auto* section = sections.insertAt(new ColumnSet());
            archive.ioObject(section);
            IoList(archive, section->sortKeys);
            archive.endFixedPart();
            archive.ioObject(&headerLayout.header);
            return archive.endBlock();
        }
    }
    // The same calls serve reading and writing, so their order is the file layout. Moving or
    // adding one changes the format and calls for a new file type with a reading branch for the
    // old one.
    archive.ioString(title);
    archive.ioInt(layoutOption);
    archive.ioObject(&font);
    archive.ioInt(option1);
    archive.ioInt(includeAbsent);
    archive.ioInt(includeSpecial);
    archive.ioInt(firstColour);
    archive.ioInt(secondColour);
    archive.ioInt(option4);
    archive.ioInt(groupByCost);
    archive.endFixedPart();
    IoObjectList(archive, sections);
    archive.endFixedPart();
    // Type 3 matches the current layout up to this point but ends with the header alone; the rest
    // of the page frame stays as cleared above.
    if (archive.isReading() && archive.fileType() == 3)
        archive.ioObject(&headerLayout.header);
    else
        archive.ioObject(&headerLayout);
    return archive.endBlock();
}

void ListReport::readType1(Archive& archive)
{
    archive.ioString(title);
    auto* section = sections.insertAt(new ColumnSet());
    archive.ioObject(section);
    int keys = 0;
    archive.ioCount(keys, 4);
    // The shift moves the number away from zero and keeps its sign: a stored 0 becomes 1, 2
    // becomes 3 and -2 becomes -3, which CompareRows turns back into column index 2, descending.
    for (int i = 0; i < keys; ++i) {
        int key = 0;
        archive.ioInt(key);
        // These files counted columns from 0, with the sign for the direction.
        section->sortKeys.push_back(key >= 0 ? key + 1 : key - 1);
    }
    String layoutName;
    archive.ioString(layoutName);
    archive.ioInt(layoutOption);
    archive.ioObject(&font);
    // The page frame is a separate file named by the template. After a failed read the name may be
    // incomplete, so it is not followed.
    if (!archive.failed() && !layoutName.isEmpty())
        loadNamedLayout(layoutName);
}

void ListReport::loadNamedLayout(const String& name)
{
    // The stored path is tried first, then the bare file name in the report folder. When neither
    // exists the header layout stays empty and loading the template still succeeds.
    String path(name);
    if (!FileExists(path.c_str())) {
        // The file moved with the installation: its name in the report folder.
        ProgramPaths::pathString(path, PathReports, FileNamePart(name.c_str(), false).c_str());
        if (!FileExists(path.c_str()))
            return;
    }
    // A damaged page frame is named to the user and nothing of it is kept: the report prints without one.
    headerLayout.load(path.c_str(), true);
}

int ListReport::load(const char* path)
{
    // The file types accepted besides the current one, ended by -1.
    static const int olderTypes[] = {1, 2, 3, -1};
    // Declared outside the inner block because the file type is needed after the archive is gone.
    // The block destroys the reading archive before save opens the same path for writing.
    int found = 0;
    {
        Archive in(path, ArchiveRead, FileType, ArchiveOpenReadFailed, olderTypes);
        // A file that cannot be opened leaves the report as it was, whereas one that fails while
        // being read has already overwritten it and is therefore cleared below.
        if (in.errorBits() != 0) {
            ShowPathBox(path);
            return 0;
        }
        if (!in.ioObject(this) || in.error() != 0) {
            clear();
            resetStoredOptions();
            return 0;
        }
        found = in.fileType();
    }
    // The result of this save does not matter to the caller: the template is already in memory, so
    // load answers 1 even when the file cannot be rewritten, for instance in a read-only folder.
    if (found < FileType)
        save(path, false);
    return 1;
}

int ListReport::save(const char* path, bool reportErrors)
{
    Archive out(path, ArchiveWrite, FileType, ArchiveOpenWriteFailed);
    if (out.errorBits() != 0) {
        if (reportErrors)
            ShowPathBox(path);
        return 0;
    }
    out.ioObject(this);
    // close runs before the error is read, so a failure that shows up only on closing also makes
    // the save fail.
    return out.close() && out.error() == 0 ? 1 : 0;
}

// --------------------------------------------------------------------------------------------------------
// Prompts

bool ListReport::askPrompts(Window* parent, DynPtrArray<ReportPrompt>& kept)
{
    DynPtrArray<ReportPrompt> prompts;
    for (ColumnSet* section : sections)
        CollectPrompts(section->columns, prompts);
    // Without placeholders no dialog appears, and the answers kept from an earlier run stay
    // available for the next template.
    if (prompts.isEmpty())
        return true;
    TakeKeptValues(prompts, kept);
    if (!RunFilterDialog(parent, title.c_str(), prompts)) {
        // On cancel the new prompts are deleted here and neither the filter texts nor the kept
        // answers are replaced.
        prompts.deleteAllObjects();
        return false;
    }
    for (ColumnSet* section : sections)
        ApplyPrompts(section->columns, prompts);
    // The old answers are deleted and the new prompts handed over; from here on kept holds the
    // pointers, so prompts must not delete them.
    kept.deleteAllObjects();
    kept.appendAll(prompts);
    return true;
}

int ListReport::promptAndRun(Window* parent, int kind, DynPtrArray<ReportPrompt>& kept, ProgressBar* bar, int first,
                             int end)
{
    if (!askPrompts(parent, kept)) {
        // Rows of an earlier run would otherwise still be there to print after the cancel.
        clearOutput();
        return -1;
    }
    return run(kind, bar, first, end);
}

// --------------------------------------------------------------------------------------------------------
// Generation

bool ListReport::takesItem(const JobItem& item) const
{
    if (!includeSpecial && (item.categoryBits & SpecialCategory) && item.itemType == SpecialItemKind)
        return false;
    if (!includeAbsent && owner && item.isAbsentInRevision(owner->currentRevision))
        return false;
    return true;
}

void ListReport::prepareSection(ColumnSet& section)
{
    // Sections are appended one behind the other, so this one starts at the current end. Sums
    // restart at 0 here, which gives each cost group its own totals when the section is run once
    // per group.
    section.firstRow = rows.count();
    section.rowEnd = -1;
    for (FilterTerm* column : section.columns) {
        column->text = "";
        column->number = 0;
        column->totalSum = 0;
        column->spareSum = 0;
        column->filterText.trim();
        column->formula.trim();
        column->dropCondition();
        column->bind(&context);
    }
    context.clear();
    context.reset(owner);
}

int ListReport::evaluateSection(ColumnSet& section, FormulaNotices& notices)
{
    // A section without multi-entry columns is evaluated once. Otherwise the column with the most
    // instances sets the number of passes: counts of 3 and 2 give three. One such column with no
    // instances means no row for this object.
    int entries = 1;
    for (FilterTerm* column : section.columns) {
        ReportField* field = column->table();
        if (!field || !column->isMultiEntry())
            continue;
        int n = field->instanceCount(-1);
        if (n <= 0) {
            entries = 0;
            break;
        }
        entries = std::max(entries, n);
    }
    int kept = 0;
    for (int j = 0; j < entries; ++j) {
        bool keep = true;
        for (FilterTerm* column : section.columns) {
            // A column with an entry index of its own shows that entry on every pass; the others
            // follow the pass number.
            int fixed = column->entryIndex();
            keep = column->evaluate(fixed >= 0 ? fixed : j, &section.columns, true, true, &notices);
            // Counted before the filter result is looked at, so a division by zero in a row that
            // is then dropped is still reported.
            if (column->divideError)
                ++divideErrors;
            if (!keep)
                break;
        }
        if (!keep)
            continue;
        // Sums are added in a second loop, after every column has accepted the row; adding them
        // during evaluation would count rows that a later column rejects.
        for (FilterTerm* column : section.columns)
            column->addToTotal();
        insertRow(section);
        ++kept;
    }
    return kept;
}

void ListReport::insertRow(ColumnSet& section)
{
    // The copy freezes the current values, because the next evaluation overwrites the section's
    // columns. With key 1 and rows 10, 20, 20, 30, a new 20 lands at offset 3, behind both equal
    // rows.
    auto* row = new ColumnSet(section);
    // The section's rows are already in key order: the row goes after every row that does not sort after
    // it, so equal rows keep their order of arrival.
    const auto sectionRows = std::views::iota(section.firstRow, rows.count());
    const auto after = std::ranges::partition_point(
        sectionRows, [&](int r) { return CompareRows(*rows.at(r), *row, section.sortKeys) <= 0; });
    rows.insertAt(row, section.firstRow + int(after - sectionRows.begin()));
    section.rowEnd = rows.count();
}

void ListReport::closeSection(ColumnSet& section)
{
    // Runs once the walk is over. The heading row goes in at firstRow and pushes the data rows
    // down by one; any earlier, insertRow would take it for a sorted data row.
    for (FilterTerm* column : section.columns) {
        column->text = column->displayText();
        column->number = 0;
    }
    rows.insertAt(new ColumnSet(section), section.firstRow);
    section.rowEnd = rows.count();
}

void ListReport::markSection(int index)
{
    ColumnSet& section = *sections.at(index);
    RowMarker groupHeading{MarkerGroupHeading, {}, index};
    RowMarker columnHeadings{MarkerColumnHeadings, {}, index};
    std::vector<int> mergeColumns;
    bool totals = false;
    // Group columns go to the group heading and all the others to the column headings, including
    // merge columns, which also decide the folding below.
    for (int i = 0; i < section.columns.count(); ++i) {
        const FilterTerm* column = section.columns.at(i);
        (column->groupMode == GroupStart ? groupHeading : columnHeadings).list.push_back(i);
        if (column->groupMode == GroupMerge)
            mergeColumns.push_back(i);
        totals = totals || column->total != 0;
    }
    const bool grouped = !groupHeading.list.empty();
    const bool headed = !columnHeadings.list.empty();
    const size_t before = markers.size();
    // Skips the heading row that closeSection put at firstRow.
    const int firstData = section.firstRow + 1;
    const int end = section.rowEnd;
    int groupRows = 0;
    for (int r = firstData; r < end; ++r) {
        ColumnSet* row = rows.at(r);
        ColumnSet* previous = r > firstData ? rows.at(r - 1) : nullptr;
        // Only neighbouring rows are compared, so a group value that comes back after another one
        // opens a new group; sorting by the group columns keeps them together. Without group
        // columns only the first row counts as new, and the column headings appear once.
        bool newGroup = !previous;
        for (int i : groupHeading.list)
            newGroup = newGroup || !row->columns.at(i)->text.equals(previous->columns.at(i)->text);
        // A row that continues the group and matches the previous row in every merge column shares
        // that row's marker instead of getting its own.
        bool folded = !newGroup && !mergeColumns.empty();
        for (int i : mergeColumns)
            folded = folded && row->columns.at(i)->text.equals(previous->columns.at(i)->text);
        // The subtotal of the group just ended must precede the start of the next. Group A with
        // rows 1 and 2 and group B with row 3, with totals, give: start, headings, 1, 2, subtotal,
        // start, headings, 3, subtotal, section total, section end.
        if (newGroup && grouped) {
            if (totals && groupRows > 0)
                markers.push_back({MarkerGroupSubtotal, {}, index});
            markers.push_back({MarkerGroupStart, {r}, index});
            markers.push_back(groupHeading);
            groupRows = 0;
        }
        if (newGroup && headed)
            markers.push_back(columnHeadings);
        if (!folded)
            markers.push_back({MarkerDataRow, {}, index});
        // The last marker is the right one in both cases: a new data row was just added, or the
        // row is folded and nothing was added since the previous data row. Rows 5 and 6 folded
        // give one marker listing 5 and 6.
        markers.back().list.push_back(r);
        ++groupRows;
    }
    // No later row closes the last group, so its subtotal is added here, before the section total.
    if (totals && end > firstData) {
        if (grouped && groupRows > 0)
            markers.push_back({MarkerGroupSubtotal, {}, index});
        markers.push_back({MarkerSectionTotal, {}, index});
    }
    // A section without data rows adds no markers at all, so its heading row does not print.
    if (markers.size() > before)
        markers.push_back({MarkerSectionEnd, {}, index});
}

namespace {
// The cost record an item is grouped under: its record's number, 0 when the record is missing.
int CostGroupOf(const JobItem& item, CostTable* costs)
{
    return costs && item.costIndex > 0 && costs->record(item.costIndex, true) ? item.costIndex : 0;
}
} // namespace

std::vector<int> ListReport::costGroups(int first, int last) const
{
    // The single group -1 makes run go round once and walk take items of any cost record.
    if (!groupByCost)
        return {-1};
    CostTable* costs = CostsOf(GetDatabase());
    std::vector<int> groups;
    // Groups are gathered in order of first appearance; the stable sort below keeps that order for
    // records with equal numbers.
    for (int i = first; i <= last; ++i)
        if (const JobItem* item = owner->itemAt(i)) {
            const int group = CostGroupOf(*item, costs);
            if (std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
        }
    if (groups.size() >= 2 && costs) {
        // The none record orders as its own number.
        std::stable_sort(groups.begin(), groups.end(), [costs](int a, int b) {
            return costs->record(a, false)->number < costs->record(b, false)->number;
        });
    }
    return groups;
}

int ListReport::walk(int kind, ColumnSet& section, ProgressBar* bar, int first, int last, FormulaNotices& notices,
                     int costGroup)
{
    CostTable* costs = costGroup >= 0 ? CostsOf(GetDatabase()) : nullptr;
    int made = 0;
    for (int i = first; i <= last; ++i) {
        // Stepped before any item is skipped, because run sized the stage by the whole range.
        if (bar)
            bar->step();
        JobItem* item = owner->itemAt(i);
        if (!item || !takesItem(*item))
            continue;
        if (costGroup >= 0 && CostGroupOf(*item, costs) != costGroup)
            continue;
        context.setRecord(item);
        if (kind == ReportKindItems) {
            made += evaluateSection(section, notices);
            continue;
        }
        // An item without attachments gives no row. The part is reset after the loop so that the
        // next item does not start with this one's last attachment.
        for (Persistent* attachment : Attachments(*item)) {
            context.setItemPart(attachment);
            made += evaluateSection(section, notices);
        }
        context.setItemPart(nullptr);
    }
    return made;
}

int ListReport::walkSheets(int kind, ColumnSet& section, ProgressBar* bar, int first, int last,
                           FormulaNotices& notices)
{
    const RecordContextHooks& hooks = TheRecordContextHooks();
    int made = 0;
    for (int i = first; i <= last; ++i) {
        if (bar)
            bar->step();
        Sheet* sheet = hooks.sheetAt ? hooks.sheetAt(owner, i) : nullptr;
        if (!sheet)
            continue;
        context.setSheet(sheet);
        if (kind == ReportKindSheets) {
            made += evaluateSection(section, notices);
        } else if (kind == ReportKindParts) {
            // Every placed copy of every part: the layout's entries counted by their quantities.
            const int layouts = hooks.layoutCount ? hooks.layoutCount(sheet) : 0;
            for (int l = 0; l < layouts; ++l) {
                NestLayout* layout = hooks.layoutAt(sheet, l);
                // Copies are numbered from 0 and the loop ends at the first number for which the
                // hook answers no part.
                for (int copy = 0; layout && hooks.partAtCopy && hooks.partAtCopy(layout, copy); ++copy) {
                    context.setLayout(layout, copy);
                    made += evaluateSection(section, notices);
                }
            }
            context.setLayout(nullptr, -1);
        } else if (kind == ReportKindMachines) {
            Database& database = GetDatabase();
            for (int m = 0; m < database.machineCount(); ++m) {
                const Machine* machine = database.machine(m);
                // A machine the context refuses for this sheet is skipped. An accepted one gets an
                // evaluation without a tool first, then one for each tool table the context
                // accepts: two tables give three evaluations.
                if (!context.setMaterial(machine))
                    continue;
                context.setTool(nullptr);
                made += evaluateSection(section, notices);
                for (const ToolTable* tool : machine->toolTables)
                    if (tool && context.setTool(tool))
                        made += evaluateSection(section, notices);
                context.setTool(nullptr);
            }
            context.setMaterial(nullptr);
        }
        // Layout, tool and machine have been reset by now, so the sheet is let go last.
        context.setSheet(nullptr);
    }
    return made;
}

int ListReport::run(int kind, ProgressBar* bar, int first, int end)
{
    // Output is cleared before the checks, so a run without a job or with an unknown kind leaves
    // an empty report rather than the previous one.
    clearOutput();
    divideErrors = 0;
    const bool overSheets = kind == ReportKindSheets || kind == ReportKindParts || kind == ReportKindMachines;
    if (!owner || (!overSheets && kind != ReportKindItems && kind != ReportKindAttachments))
        return 0;
    const RecordContextHooks& hooks = TheRecordContextHooks();
    const int count = overSheets ? (hooks.sheetCount ? hooks.sheetCount(owner) : 0) : owner->itemCount();
    first = std::max(first, 0);
    // The end is inclusive. With 10 objects and first 2, an end of -1 or 50 gives last 9, and an
    // end of 5 gives 5. With no objects last is -1 and the walks do nothing.
    const int last = end < first ? count - 1 : std::min(end, count - 1);
    // One collector serves the whole run, so notices are shown together at the end instead of
    // interrupting the walk.
    FormulaNotices notices;
    int made = 0;
    // Grouped by cost record, the walk, closing and marking run once per group, each group ended by its marker.
    for (int group : overSheets ? std::vector<int>{-1} : costGroups(first, last)) {
        for (ColumnSet* section : sections) {
            prepareSection(*section);
            // The stage gets at least one step even when the range is empty.
            if (bar)
                bar->pushStage(std::max(last - first + 1, 1));
            made += overSheets ? walkSheets(kind, *section, bar, first, last, notices)
                               : walk(kind, *section, bar, first, last, notices, group);
            if (bar)
                bar->popStage();
            closeSection(*section);
        }
        // Marking must finish before the next group starts, since prepareSection then overwrites
        // the row ranges it reads. Later sections only insert behind earlier ones, so the ranges
        // of all sections are still right here.
        for (int s = 0; s < sections.count(); ++s)
            markSection(s);
        if (group >= 0)
            markers.push_back({MarkerCostGroupEnd, {}, -1});
    }
    // Lets go of the last objects visited, so the context does not point at them between runs.
    context.clear();
    notices.show();
    // However many divisions by zero were counted, the user gets one message, and the rows stay.
    if (divideErrors > 0) {
        FoundationMessage(TheDictionary().text(MsgDivideByZero), TheDictionary().text(TextErrorCaption),
                          MB_OK | MB_ICONERROR);
    }
    return made;
}
