#pragma once
// The printout of a report template: the list report runs over the job, and its output lines become
// group headings, column text blocks with totals and grand totals, page breaks, a page header and footer
// drawn by the template's page frame, and after each table of an item report a small summary.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "layouts/PrintTable.h"
#include "layouts/PrintoutPanel.h"

#include <memory>
#include <vector>

class ColumnSet;
class FilterTerm;
class Job;
class LabelLayout;
class ListReport;
class PrintTextBlock;
class RecordContext;
class ReportKind;
class ReportPrompt;
class StatusPopup;

// A page header (kind 6) or footer (kind 7) drawn by a label layout, repeated on every page.
class LayoutBandItem : public PrintTableRow {
public:
    // The layout is cloned and its fields prepared; context, page number and name stay the caller's.
    LayoutBandItem(int lines, const LabelLayout& layout, RecordContext* context, const int* pageNumber,
                   const String* nameText, int kind);
    ~LayoutBandItem() override;

    PrintItem* clone() const override;
    int draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft) override;
    int height(DrawContext* measure, DrawContext* output) override;

    const int* pageNumber;       // not owned
    const String* nameText;      // not owned
    std::unique_ptr<LabelLayout> layout;
    RecordContext* context;      // not owned
    int lines;
};

class ReportPanel : public PrintoutPanel {
public:
    // printerDefinition: the printer definition file of the report (empty: the default printer). The
    // template is loaded when the file exists.
    ReportPanel(Window* parent, const char* printerDefinition, Job* job, const char* reportName,
                const char* templatePath, int printType);
    ~ReportPanel() override;

    // The answers the prompts start from and receive (not owned; null: none kept).
    void setFilterAnswers(DynPtrArray<ReportPrompt>* answers) { filterAnswers = answers; }
    // The prompts, then the run of the print type. False when the prompts were cancelled, when a
    // placeholder has no stored answer in an unattended run, or when the run found no rows.
    bool runQuery(StatusPopup* popup, int first, int count);
    void buildBody(StatusPopup* popup, bool paginate);
    // Paginates and tells the user, in one box, what did not fit.
    void finish(StatusPopup* popup);
    // The summary of the item report's table whose lines start at start; null when there is none.
    PrintTextBlock* summary(int start);

    void printingFinished() override;

    ListReport& query() { return *report; }
    int printType() const { return type; }
    const String& reportName() const { return name; }
    // Set when an unattended run dropped the report for a placeholder without a stored answer.
    bool droppedUnanswered = false;

protected:
    Window* dialog;                      // not owned: the print dialog or another parent
    Job* job;                            // not owned
    std::unique_ptr<PrinterDC> printer;
    std::unique_ptr<ListReport> report;
    int type;
    int summaryStart = 0;
    DynPtrArray<ReportPrompt>* filterAnswers = nullptr; // not owned
    String name;

private:
    struct Body;
    // The stored answers alone, without a dialog; false when one of the template's placeholders has none.
    bool applyStoredAnswers();
};

// The printout of print types 2, 4, 5, 6 and 14: built at once from the definition.
class ReportPrintout : public ReportPanel {
public:
    ReportPrintout(Window* parent, ReportKind* definition, const char* printerDefinition, Job* job,
                   StatusPopup* popup);
    ~ReportPrintout() override;

    ReportKind* definition; // not owned

private:
    DynPtrArray<ReportPrompt> answers; // owning: the definition's stored answers, and what the user gave
    void storeAnswers();
};
