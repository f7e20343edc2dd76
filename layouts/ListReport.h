#pragma once
// A tabular report of a job: for every job item, nest sheet, nested part, machine or item attachment it
// computes rows of report columns, section by section, filters them, sorts them by the section's keys
// and marks group headings, subtotals and totals for the printer. The templates are the "*.IRP",
// "*.NRP", "*.PRP", "*.MRP" and "*.ARP" files.

#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "layouts/LabelLayout.h"
#include "layouts/PrintFont.h"

#include <cstdint>
#include <vector>

class Job;
class JobItem;
class Persistent;
class ProgressBar;
class ReportPrompt;
class Window;

// The report kinds that have a run.
enum : int { ReportKindItems = 2, ReportKindSheets = 4, ReportKindParts = 5, ReportKindMachines = 6,
             ReportKindAttachments = 14 };

class ListReport : public Persistent {
public:
    static constexpr int32_t TypeId = 1301983;
    static constexpr int32_t FileType = 4;

    explicit ListReport(Job* owner = nullptr);
    ~ListReport() override;
    ListReport(const ListReport&) = delete;
    ListReport& operator=(const ListReport&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Writes the current layout; reads it and the two older ones (file types 1 and 2).
    int io(Archive& archive) override;

    // An older template is saved again at once in the current layout.
    int load(const char* path);
    int save(const char* path, bool reportErrors);
    // Sections, rows and markers go; the title and the header layout go back to their defaults.
    void clear();
    bool firstSectionHasColumns() const;
    // The first column showing the field in the report's only section; -1 otherwise.
    int findColumn(int fieldId) const;

    // Asks the values of the placeholders of the filter texts and puts them in place. kept holds the
    // answers of the run before and receives these. False when the user cancelled: the texts stay.
    bool askPrompts(Window* parent, DynPtrArray<ReportPrompt>& kept);
    // What the print front end runs: the prompts, then the run of kind. -1 when the prompts were cancelled,
    // and then nothing was run, so no row prints with a raw placeholder.
    int promptAndRun(Window* parent, int kind, DynPtrArray<ReportPrompt>& kept, ProgressBar* bar = nullptr,
                     int first = 0, int end = -1);
    // The run of kind; the counts of data rows. An end below first means up to the last object.
    int run(int kind, ProgressBar* bar, int first, int end);
    int runItems(ProgressBar* bar, int first, int end) { return run(ReportKindItems, bar, first, end); }
    int runAttachments(ProgressBar* bar, int first, int end) { return run(ReportKindAttachments, bar, first, end); }
    // Over the job's sheets (through the record context's hooks, which the nesting fills): a row per sheet,
    // per placed copy of each part, or per machine of a sheet with a row for each tool table its tally
    // used.
    int runSheets(ProgressBar* bar, int first, int end) { return run(ReportKindSheets, bar, first, end); }
    int runParts(ProgressBar* bar, int first, int end) { return run(ReportKindParts, bar, first, end); }
    int runMachines(ProgressBar* bar, int first, int end) { return run(ReportKindMachines, bar, first, end); }

    // How the printout draws the report, from the stored options: cells boxed (option 1), headings in the
    // two colours (option 4: the first colour behind, the second for the text), a new page for each group
    // (the layout option).
    bool boxedCells() const { return option1 != 0; }
    bool colouredHeadings() const { return option4 != 0; }
    bool newPagePerGroup() const { return layoutOption != 0; }

    Job* owner;                          // not owned
    DynPtrArray<ColumnSet> sections;     // owning
    DynPtrArray<ColumnSet> rows;         // owning: per section its heading row, then its data rows
    std::vector<RowMarker> markers;      // the printing order
    String title;
    int32_t layoutOption = 0;
    PrintFont font;
    int32_t option1 = 0;
    int32_t includeAbsent = 0;           // also the items absent in the job's current revision
    int32_t includeSpecial = 0;          // special items (category bit 32, item kind 7)
    int32_t firstColour = 0;
    int32_t secondColour = 0xFFFFFF;
    int32_t option4 = 0;
    int32_t groupByCost = 0;
    HeaderFooterLayout headerLayout;
    RecordContext context;

private:
    void clearOutput();
    void resetStoredOptions();
    void readType1(Archive& archive);
    void loadNamedLayout(const String& name);
    void prepareSection(ColumnSet& section);
    // Evaluates the section for the context's objects and inserts the rows it keeps; answers their count.
    int evaluateSection(ColumnSet& section, FormulaNotices& notices);
    void insertRow(ColumnSet& section);
    void closeSection(ColumnSet& section);
    void markSection(int index);
    bool takesItem(const JobItem& item) const;
    // Walks the section over the objects of kind in [first, last]; with a cost group (0 and up) only the
    // items of that group.
    int walk(int kind, ColumnSet& section, ProgressBar* bar, int first, int last, FormulaNotices& notices,
             int costGroup);
    int walkSheets(int kind, ColumnSet& section, ProgressBar* bar, int first, int last, FormulaNotices& notices);
    // The cost record numbers of the items in [first, last] (0 for a record that is missing), in the records'
    // order; one group of -1 (every item) without grouping by cost record.
    std::vector<int> costGroups(int first, int last) const;

    int divideErrors = 0;
};
