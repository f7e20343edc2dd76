/*
 * Turns the result of a list report into printable items and cuts them into pages. ReportPrintout
 * does the whole job in its constructor: it copies the stored filter answers, adds the header and
 * footer bands, runs the query, builds the body and sets the page range. The query leaves rows and
 * a list of markers; Body walks the markers in order, gathers rows in one open text block and
 * hands each finished block to the panel. The bands point at the panel's page number, name and
 * record context and read them when a page is drawn.
 */
#include "layouts/ReportPanel.h"

#include "controls/ProgressBox.h"
#include "database/ColumnSet.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/ReportPrompt.h"
#include "database/TextStyle.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/DrawContext.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "layouts/BarcodeTextEntry.h"
#include "layouts/LabelLayout.h"
#include "layouts/ListReport.h"
#include "layouts/PrintDialog.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/PrinterDC.h"
#include "reports/ReportSettings.h"

#include <windows.h>

#include <algorithm>

namespace {

// The Msg and Caption values are text numbers for ReportText. The two field ids are not: they
// select the fields of a band's layout that LayoutBandItem::draw fills with page number and report
// name.
enum : int {
    MsgPreparing = 491,
    MsgCollecting = 1653,
    MsgItemDropped = 1655,
    MsgLineCut = 1656,
    MsgPaginationAdvice = 1657,
    MsgGrandTotals = 3301,
    MsgSummary = 1661,
    MsgUnanswered = 1640,
    CaptionReport = 290,
    PageNumberFieldId = 12,
    ReportNameFieldId = 11
};

const char* ReportText(int number) { return TheDictionary().text(number); }

PrinterDC* NewReportPrinter(const char* definition) { return new PrinterDC(definition ? definition : ""); }

int ReportLineHeight(DrawContext* dc) { return dc ? dc->textExtent("X").y : 0; }

} // namespace

// --------------------------------------------------------------------------------------------------------
// Page bands

LayoutBandItem::LayoutBandItem(int lines, const LabelLayout& source, RecordContext* context, const int* pageNumber,
                               const String* nameText, int kind)
    : PrintTableRow(kind, 1, RowRepeated, "%i"), pageNumber(pageNumber), nameText(nameText), layout(source.clone()),
      context(context), lines(lines)
{
    layout->prepareFields();
}

LayoutBandItem::~LayoutBandItem() = default;

PrintItem* LayoutBandItem::clone() const
{
    // The constructor clones the layout again, so each copy sets its own rectangle and texts. Page
    // number, name and context stay shared pointers: a copy must not be drawn once their owner is
    // gone.
    return new LayoutBandItem(lines, *layout, context, pageNumber, nameText, kind);
}

int LayoutBandItem::height(DrawContext* measure, DrawContext* output)
{
    return lines * ReportLineHeight(MeasuringContext(measure, output));
}

int LayoutBandItem::draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft)
{
    if (!layout || !topLeft)
        return 0;
    DrawContext* ruler = MeasuringContext(measure, output);
    const IntRect page = PrintablePage(measure, output);
    const int bandHeight = height(measure, output);
    const int x = topLeft->x;
    // A footer is anchored to the bottom of the printable page and ignores the y passed in: with
    // the bottom at 3000 and a band height of 48 it starts at 2952.
    const int y = kind == KindFooter ? page.bottom - bandHeight : topLeft->y;
    // Number and name are set at each draw, because the same item is repeated on every page while
    // the page number behind the pointer changes.
    layout->setFieldCount(PageNumberFieldId, pageNumber);
    layout->setFieldText(ReportNameFieldId, nameText);
    layout->setTargetRect(IntRect(x, y, page.right, y + bandHeight));
    layout->bindFields(context);
    const IntPoint cell = CharacterCell(ruler);
    const Extent charCell(Point3(cell.x, cell.y, 0), Point3(cell.x, cell.y, 0));
    layout->draw(output ? output : ruler, nullptr, &charCell, ruler, 1);
    return 1;
}

// --------------------------------------------------------------------------------------------------------
// The panel

ReportPanel::ReportPanel(Window* parent, const char* printerDefinition, Job* job, const char* reportName,
                         const char* templatePath, int printType)
    : PrintoutPanel(parent, new FillLayoutRule(), WS_CHILD, NewReportPrinter(printerDefinition)), dialog(parent),
      job(job), printer(printerContext()), report(std::make_unique<ListReport>(job)), type(printType),
      name(reportName ? reportName : "")
{
    if (templatePath && *templatePath && FileExists(templatePath))
        report->load(templatePath);
    if (DrawContext* dc = drawContext())
        dc->setBkMode(TRANSPARENT);
}

ReportPanel::~ReportPanel()
{
    report.reset();
}

void ReportPanel::printingFinished()
{
    PrintoutPanel::printingFinished();
    // The dialog is told last, after the base has finished, and nothing touches the panel after
    // that call. A parent that is not a PrintDialog fails the cast and is left alone.
    if (auto* printDialog = dynamic_cast<PrintDialog*>(dialog))
        printDialog->removePrintout(this);
}

// Fills the template's placeholders from filterAnswers, matching them by text. First every prompt
// must find an answer; only then does ApplyPrompts reach the columns, so one unanswered prompt
// means that none is applied.
bool ReportPanel::applyStoredAnswers()
{
    DynPtrArray<ReportPrompt> prompts;
    for (ColumnSet* section : report->sections)
        CollectPrompts(section->columns, prompts);
    const ReportPrompt* unanswered = nullptr;
    for (ReportPrompt* prompt : prompts) {
        const ReportPrompt* stored = nullptr;
        // The search runs to the end of the list, so of two answers with the same text the later
        // one counts.
        if (filterAnswers)
            for (const ReportPrompt* answer : *filterAnswers)
                if (answer && answer->text.equals(prompt->text))
                    stored = answer;
        if (!stored) {
            unanswered = prompt;
            break;
        }
        prompt->value = stored->value;
    }
    if (unanswered) {
        // Nobody is there to answer: the report is dropped, and the run's capture says why.
        String text;
        text.format("%s \"%s\": %s", ReportText(MsgUnanswered), name.c_str(), unanswered->text.c_str());
        MessageAnswer answer;
        ShowMessageBox(answer, dialog, text.c_str(), ReportText(TextWarningTitle), MB_OK | MB_ICONEXCLAMATION);
        // The collected prompts must be deleted on both ways out. unanswered points into them, so
        // the message has to be shown before this line.
        prompts.deleteAllObjects();
        return false;
    }
    for (ColumnSet* section : report->sections)
        ApplyPrompts(section->columns, prompts);
    prompts.deleteAllObjects();
    return true;
}

bool ReportPanel::runQuery(StatusPopup* popup, int first, int count)
{
    if (!report)
        return false;
    ProgressBar* bar = popup ? popup->progressBar() : nullptr;
    // The range is inclusive: first 3 with count 4 ends at 6. A negative count is passed on as -1,
    // the form ReportPrintout uses.
    const int end = count < 0 ? -1 : first + count - 1;
    // For these five kinds an empty result counts as failure; other kinds succeed with zero rows
    // too.
    const bool reportType = type == ReportKindItems || type == ReportKindSheets || type == ReportKindParts ||
                            type == ReportKindMachines || type == ReportKindAttachments;
    if (NobodyAnswers()) {
        // The prompt is a modal window that nobody would close: the stored answers stand in for it.
        if (!applyStoredAnswers()) {
            droppedUnanswered = true;
            return false;
        }
        if (popup)
            popup->setText("%s %s", ReportText(MsgCollecting), name.c_str());
        return !reportType || report->run(type, bar, first, end) > 0;
    }
    // Gives the prompt a place for its answers when no list was set; these are deleted after the
    // run and not kept.
    DynPtrArray<ReportPrompt> scratch;
    if (popup)
        popup->setText("%s %s", ReportText(MsgCollecting), name.c_str());
    const int made = report->promptAndRun(this, type, filterAnswers ? *filterAnswers : scratch, bar, first, end);
    scratch.deleteAllObjects();
    if (made < 0)
        return false;
    return !reportType || made > 0;
}

// --------------------------------------------------------------------------------------------------------
// Body

struct ReportPanel::Body {
    ReportPanel& panel;
    ListReport& report;
    int dataFlags;
    int headingFlags;
    bool coloured;
    Colour headingBack;
    Colour headingText;
    // The table being filled, null between tables. flush hands it to the panel, and openBlock
    // makes the next one when a row needs it.
    std::unique_ptr<PrintTextBlock> block;
    ColumnSet* tableRow = nullptr; // the section's heading row, not owned
    int section = -1;
    // groupOpen holds from a group heading to the end of its section. tableFlushed is set once a
    // group start has closed an earlier table. At the section total the two decide between a
    // totals row, a grand totals block and nothing.
    bool groupOpen = false;
    bool tableFlushed = false;
    int groupRow = -1;
    // Texts of the last data row by block column, as computed and not as printed.
    std::vector<String> previous;

    Body(ReportPanel& panel, ListReport& report)
        : panel(panel), report(report), dataFlags(report.boxedCells() ? 7 : EntryTopBorder),
          headingFlags(report.boxedCells() ? 7 : EntryTopBorder | EntryBottomBorder),
          coloured(report.colouredHeadings()), headingBack(Colour::fromValue(uint32_t(report.firstColour))),
          headingText(Colour::fromValue(uint32_t(report.secondColour)))
    {
    }

    // The columns a block shows: those with a width, or for the grand totals those with both totals.
    std::vector<int> blockColumns(bool grand) const
    {
        // The result maps block columns to report columns: widths 40, 0, 25 give {0, 2}, so block
        // column 1 shows report column 2. Rows must be written with the same grand value the block
        // was made with, or texts land in the wrong columns.
        std::vector<int> shown;
        if (!tableRow)
            return shown;
        for (int i = 0; i < tableRow->columns.count(); ++i) {
            const FilterTerm* column = tableRow->columns.at(i);
            if (column->width == 0)
                continue;
            if (grand && !(column->total && column->grandTotal()))
                continue;
            shown.push_back(i);
        }
        return shown;
    }

    PrintTextBlock* makeBlock(bool grand)
    {
        // The first row of a new table must not be blanked as a repeat of the table before it.
        previous.clear();
        auto* made = new PrintTextBlock(0);
        for (int i : blockColumns(grand)) {
            FilterTerm* column = tableRow->columns.at(i);
            made->addLine(new PrintTextLine(column->width, column->recordKey(), 1, 0));
        }
        return made;
    }

    PrintTextBlock& openBlock()
    {
        if (!block)
            block.reset(makeBlock(false));
        return *block;
    }

    void addHeadingRow(PrintTextBlock& to, bool grand, int flags)
    {
        const Colour* back = coloured ? &headingBack : nullptr;
        const Colour* fore = coloured ? &headingText : nullptr;
        int v = 0;
        for (int i : blockColumns(grand))
            to.setLineText(v++, true, flags, tableRow->columns.at(i)->text.c_str(), back, fore);
    }

    // Column totals, or the group subtotals; in the grand totals block its columns' totals.
    void addTotalsRow(PrintTextBlock& to, bool subtotals, bool grand)
    {
        // This border belongs to the row above, so it is added before the totals are written.
        to.addBordersToLastRow(EntryBottomBorder);
        const Colour* back = coloured ? &headingBack : nullptr;
        const Colour* fore = coloured ? &headingText : nullptr;
        int v = 0;
        for (int i : blockColumns(grand)) {
            FilterTerm* column = tableRow->columns.at(i);
            String text;
            if (column->table() && column->total)
                text = column->formatValue(subtotals ? column->spareSum : column->totalSum, false);
            to.setLineText(v++, false, dataFlags, text.c_str(), back, fore);
        }
    }

    // The text of one column over the rows of a line; sum and counted as the rows give them.
    String cellText(const std::vector<int>& rows, int column, double& sum, int& counted) const
    {
        sum = 0;
        counted = 0;
        const FilterTerm* head = tableRow->columns.at(column);
        ReportField* field = const_cast<FilterTerm*>(head)->table();
        String text;
        // Lists the numbers of merged rows as ranges: 7, 3, 4, 4, 9 sort to 3, 4, 4, 7, 9 and
        // print as "3-4, 7, 9".
        if (rows.size() > 1 && field && field->isRangeListed()) {
            std::vector<int> numbers;
            for (int r : rows)
                numbers.push_back(static_cast<int>(report.rows.at(r)->columns.at(column)->number));
            std::sort(numbers.begin(), numbers.end());
            for (size_t k = 0; k < numbers.size();) {
                size_t last = k;
                // A step of 0 or 1 continues the run, which absorbs duplicates. A run of equal
                // numbers has equal ends and prints as one number.
                while (last + 1 < numbers.size() && numbers[last + 1] <= numbers[last] + 1)
                    ++last;
                if (!text.isEmpty())
                    text.append(", ");
                if (numbers[last] != numbers[k])
                    text.appendFormat("%i-%i", numbers[k], numbers[last]);
                else
                    text.appendFormat("%i", numbers[k]);
                k = last + 1;
            }
            // The sum of a listed column is its number of rows, duplicates included: 5 in the
            // example. counted stays 0, so addDataRow keeps the list text.
            sum = static_cast<double>(rows.size());
            return text;
        }
        for (size_t k = 0; k < rows.size(); ++k) {
            if (k > 0 && head->firstRowOnly())
                break;
            const FilterTerm* cell = report.rows.at(rows[k])->columns.at(column);
            if (k > 0)
                text.append(", ");
            text.appendString(cell->text);
            sum += cell->number;
            ++counted;
        }
        return text;
    }

    // Prints one line that may stand for several report rows. All texts are worked out before any
    // is written, because a change in one column can put a separator above the whole row.
    void addDataRow(const std::vector<int>& rows, bool toSubtotals)
    {
        PrintTextBlock& to = openBlock();
        const std::vector<int> shown = blockColumns(false);
        std::vector<String> texts(shown.size());
        std::vector<bool> repeated(shown.size(), false);
        bool separated = false;
        for (size_t v = 0; v < shown.size(); ++v) {
            FilterTerm* column = tableRow->columns.at(shown[v]);
            double sum = 0;
            int counted = 0;
            texts[v] = cellText(rows, shown[v], sum, counted);
            ReportField* field = column->table();
            // Merged rows of a summable column show their sum in place of the joined texts: 2 and
            // 3.5 give 5.5. A sum of 0 is left blank unless the column keeps zeros.
            if (counted > 1 && field && field->isSummable() && !field->isRangeListed())
                texts[v] = !column->keepZeroSums() && sum == 0 ? String() : column->formatValue(sum, false);
            if (toSubtotals)
                column->spareSum += sum;
            if (v < previous.size() && (column->suppressRepeats() || column->separateOnChange())) {
                if (texts[v].equals(previous[v]))
                    repeated[v] = true;
                else if (column->separateOnChange())
                    separated = true;
            }
        }
        for (size_t v = 0; v < shown.size(); ++v) {
            if (separated)
                to.setLineText(int(v), false, dataFlags | EntryRule, "");
            // Below a separator all values are printed in full again, even those that repeat.
            const bool blank = repeated[v] && tableRow->columns.at(shown[v])->suppressRepeats() && !separated;
            FilterTerm* column = tableRow->columns.at(shown[v]);
            // A column whose format asks for a barcode prints its cells as barcodes.
            if (!blank && column->record() && column->record()->barcode && to.column(int(v)))
                to.column(int(v))->addEntry(std::make_unique<BarcodeTextEntry>(texts[v].c_str(), dataFlags, *column->record()));
            else
                to.setLineText(int(v), false, dataFlags, blank ? "" : texts[v].c_str());
        }
        // The full texts are kept, not the blanks: when a column that suppresses repeats holds A,
        // A, A, the third row still matches and stays blank like the second.
        previous = std::move(texts);
    }

    // Closes the open table and does nothing when there is none. release leaves block null, so the
    // next row opens a new one. An item report gets its summary right behind the table.
    void flush()
    {
        if (!block)
            return;
        if (report.boxedCells())
            block->addBordersToLastRow(EntryBottomBorder);
        panel.addItem(block.release());
        panel.addItem(new PageBreakMark(1));
        if (panel.type == ReportKindItems)
            if (PrintTextBlock* summary = panel.summary(panel.summaryStart)) {
                panel.addTextF("%s:\n", ReportText(MsgSummary));
                panel.addItem(summary);
                panel.addItem(new PageBreakMark(1));
            }
    }

    void addGrandTotals()
    {
        std::unique_ptr<PrintTextBlock> grand(makeBlock(true));
        if (grand->columnCount() == 0)
            return;
        addHeadingRow(*grand, true, dataFlags | EntryBottomBorder);
        addTotalsRow(*grand, false, true);
        if (grand->rowCount() == 0)
            return;
        panel.addTextF("\n%s:\n", ReportText(MsgGrandTotals));
        grand->addBordersToLastRow(EntryBottomBorder);
        panel.addItem(grand.release());
        panel.addText("\n");
        panel.addItem(new PageBreakMark(1));
    }

    void groupHeading(const RowMarker& line)
    {
        if (report.newPagePerGroup())
            panel.addItem(new PageBreakMark(0));
        groupOpen = true;
        String text;
        // A group start marker must have set groupRow by now. Columns Material and Size then give
        // "Material: Steel, Size: 40"; without that row only the captions are printed.
        const ColumnSet* groupSource = groupRow >= 0 ? report.rows.at(groupRow) : nullptr;
        for (int column : line.list) {
            if (column < 0 || column >= tableRow->columns.count())
                continue;
            if (!text.isEmpty())
                text.append(", ");
            text.appendString(tableRow->columns.at(column)->text);
            text.append(": ");
            if (groupSource)
                text.appendString(groupSource->columns.at(column)->text);
        }
        // The text is passed as an argument because column values may contain percent signs.
        panel.addTextF("\n%s\n", text.c_str());
        // Subtotals count from the group heading on, so each column's running sum starts again at
        // 0.
        for (FilterTerm* column : tableRow->columns)
            column->spareSum = 0;
    }

    // Handles one marker. The markers must come in list order, since each acts on the block,
    // section and group state left by the ones before it.
    void line(int index, const RowMarker& marker)
    {
        if (marker.section >= 0 && marker.section != section && marker.section < report.sections.count()) {
            section = marker.section;
            const int row = report.sections.at(section)->firstRow;
            // A section whose first row is out of range gets no heading row, and nearly all its
            // markers are then skipped by the test below.
            tableRow = row >= 0 && row < report.rows.count() ? report.rows.at(row) : nullptr;
        }
        if (!tableRow && marker.kind != MarkerCostGroupEnd)
            return;
        switch (marker.kind) {
        case MarkerGroupHeading:
            groupHeading(marker);
            break;
        case MarkerColumnHeadings:
            addHeadingRow(openBlock(), false, headingFlags);
            break;
        case MarkerDataRow:
            addDataRow(marker.list, true);
            break;
        case MarkerGroupStart:
            // A table still open here belongs to the previous group. It is flushed before
            // summaryStart moves, because flush builds the summary from the old start.
            if (block) {
                flush();
                tableFlushed = true;
            }
            groupRow = marker.list.empty() ? -1 : marker.list.front();
            panel.summaryStart = index + 1;
            block.reset();
            break;
        case MarkerSectionTotal:
            // An ungrouped section gets its totals as a last row. A grouped one gets grand totals
            // only after an earlier table was flushed: of three groups, two are flushed at group
            // starts and the third here, while a single group leaves tableFlushed false and prints
            // none.
            if (!groupOpen)
                addTotalsRow(openBlock(), false, false);
            else if (tableFlushed) {
                flush();
                block.reset();
                addGrandTotals();
            }
            break;
        case MarkerCostGroupEnd:
            panel.addItem(new PageBreakMark(0));
            break;
        case MarkerGroupSubtotal:
            addTotalsRow(openBlock(), true, false);
            break;
        case MarkerSectionEnd:
            groupRow = -1;
            groupOpen = false;
            tableFlushed = false;
            if (block) {
                flush();
                block.reset();
                panel.addText("\n");
            }
            break;
        default:
            break;
        }
    }
};

void ReportPanel::buildBody(StatusPopup* popup, bool paginate)
{
    summaryStart = 0;
    Body body(*this, *report);
    for (size_t i = 0; i < report->markers.size(); ++i)
        body.line(static_cast<int>(i), report->markers[i]);
    // Adds a table that no section end has closed. It must come before finish, which cuts the
    // items into pages.
    body.flush();
    if (paginate)
        finish(popup);
}

void ReportPanel::finish(StatusPopup* popup)
{
    if (popup)
        popup->setText("%s %s", ReportText(MsgPreparing), name.c_str());
    // paginate is told not to report, so that the user gets the single box built below.
    paginate(popup, false);
    const int problems = lastProblems();
    if (problems == 0)
        return;
    String text;
    if (problems & PrintItemDropped)
        text.format("%s \"%s\".\n", ReportText(MsgItemDropped), name.c_str());
    else if (problems & PrintLineCut)
        text.format("%s \"%s\".\n", ReportText(MsgLineCut), name.c_str());
    text.appendFormat("\n%s.", ReportText(MsgPaginationAdvice));
    MessageAnswer answer;
    ShowMessageBox(answer, popup ? static_cast<Window*>(popup) : dialog, text.c_str(), ReportText(CaptionReport),
                   MB_OK | MB_ICONERROR);
}

// --------------------------------------------------------------------------------------------------------
// The printout of a definition

namespace {
const char* TemplatePathOf(const ReportKind* definition)
{
    const auto* report = dynamic_cast<const ReportTemplateKind*>(definition);
    return report ? report->path.c_str() : "";
}
} // namespace

ReportPrintout::ReportPrintout(Window* parent, ReportKind* definition, const char* printerDefinition, Job* job,
                               StatusPopup* popup)
    : ReportPanel(parent, printerDefinition, job, definition ? definition->name.c_str() : "",
                  TemplatePathOf(definition), definition ? definition->typeCode : 0),
      definition(definition)
{
    // The answers are copies: prompting changes them, and the definition changes only in
    // storeAnswers.
    if (const auto* reportKind = dynamic_cast<const ReportTemplateKind*>(definition))
        for (const ReportFilterEntry* entry : reportKind->filters) {
            auto* answer = answers.insertAt(new ReportPrompt(entry->fieldName.c_str()));
            answer->value = entry->condition;
        }
    setFilterAnswers(&answers);
    if (popup)
        popup->setText("%s %s", ReportText(MsgPreparing), name.c_str());
    ListReport& query = *report;
    // A band needs both a height and at least one cell. It keeps addresses of members of this
    // object, so it must not be drawn after the panel is gone.
    if (query.headerLayout.headerHeight > 0 && query.headerLayout.header.cellCount() > 0)
        addItem(new LayoutBandItem(query.headerLayout.headerHeight, query.headerLayout.header, &query.context,
                                   &currentPage, &name, PrintItem::KindHeader));
    if (query.headerLayout.footerHeight > 0 && query.headerLayout.footer.cellCount() > 0)
        addItem(new LayoutBandItem(query.headerLayout.footerHeight, query.headerLayout.footer, &query.context,
                                   &currentPage, &name, PrintItem::KindFooter));
    ProgressBar* bar = popup ? popup->progressBar() : nullptr;
    // Pushes and pops balance on both paths: three of each after a successful query, two after a
    // failed one. An added early exit must keep that balance.
    if (bar) {
        bar->pushStage(2);
        bar->pushStage(1);
    }
    if (runQuery(popup, 0, -1)) {
        if (bar) {
            bar->popStage();
            bar->step();
            bar->pushStage(1);
        }
        // Saved only after a successful query, so cancelled prompts leave the definition's filters
        // as they were.
        storeAnswers();
        // The font must be set before buildBody, because pagination measures the items with it.
        printFont = query.font;
        if (printFont.face.isEmpty())
            printFont.face = TextStyle::defaultFace();
        refreshFont();
        buildBody(popup, true);
        if (bar)
            bar->popStage();
        // A stored last page of 0 or past the end gives the real last page: with 10 pages, 3 stays
        // 3 and 20 becomes 10.
        firstPage = definition ? std::max(definition->firstPage, 1) : 1;
        lastPage = pageCount();
        if (definition && definition->lastPage != 0 && definition->lastPage < pageCount())
            lastPage = definition->lastPage;
        copies = definition ? std::max(definition->copies, 1) : 1;
    } else {
        if (bar)
            bar->popStage();
        firstPage = 0;
        lastPage = 0;
    }
    // The bands bind their fields to this context at each draw, so it is reset to the job once the
    // query is done with it.
    query.context.reset(job);
    if (bar)
        bar->popStage();
    currentPage = firstPage;
}

ReportPrintout::~ReportPrintout()
{
    // The list's prompts are deleted by hand; the definition keeps separate entries made by
    // storeAnswers.
    answers.deleteAllObjects();
}

void ReportPrintout::storeAnswers()
{
    auto* reportKind = dynamic_cast<ReportTemplateKind*>(definition);
    if (!reportKind || NobodyAnswers())
        return;
    reportKind->filters.deleteAllObjects();
    for (const ReportPrompt* answer : answers)
        reportKind->filters.insertAt(new ReportFilterEntry{answer->text, answer->value});
}
