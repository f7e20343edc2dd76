/*
 * Expands a job into a flat list of worksheet entries and paints them page by page through clones
 * of the template's layout, one clone for each position on a page. The constructor does the
 * preparation in a fixed order: template, printer, entries, cells, then the page count. Painting
 * finds a page's entries by arithmetic from currentPage and binds records to the cells only when
 * the page has changed. The cell, the context and the shown entry of a position share one index.
 */
#include "layouts/WorksheetPrintout.h"

#include "controls/ProgressBox.h"
#include "database/FieldCondition.h"
#include "database/RecordContext.h"
#include "foundation/Dictionary.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "layouts/LabelLayout.h"
#include "layouts/LabelPrintout.h"
#include "layouts/PrintDialog.h"
#include "layouts/PrinterDC.h"
#include "reports/ReportSettings.h"

#include <windows.h>

#include <algorithm>

namespace {

enum : int { WorksheetTextPreparing = 491, WorksheetNameField = 11, WorksheetPageField = 12 };

std::unique_ptr<ReportTemplate> LoadWorksheetTemplate(const char* path)
{
    auto loaded = std::make_unique<ReportTemplate>();
    // One that does not load stays empty: its pages draw nothing.
    if (path && *path)
        loaded->load(path);
    loaded->layout.prepareFields();
    return loaded;
}

// Only a print dialog can supply settings. With any other owner, or a dialog without settings, the
// template chooses its printer from default ones.
PrinterDC* WorksheetPrinter(Window* owner, ReportTemplate& sheet)
{
    auto* dialog = dynamic_cast<PrintDialog*>(owner);
    const ReportSettings* setup = dialog ? dialog->reportSettings() : nullptr;
    if (setup)
        return sheet.createPrinter(*setup);
    const ReportSettings none;
    return sheet.createPrinter(none);
}

} // namespace

std::vector<WorksheetEntry> WorksheetSequence(Job& job, const ReportTemplate& layout)
{
    FieldCondition condition;
    condition.parse(layout.condition.c_str());
    std::vector<int> items;
    RecordContext context(&job);
    for (int i = 0; i < job.itemCount(); ++i) {
        JobItem* item = job.itemAt(i);
        if (!item || item->isAbsentInRevision(job.currentRevision))
            continue;
        context.reset(&job);
        context.setRecord(item);
        if (condition.matchesRecord(context))
            items.push_back(i);
    }
    // What is sorted is the list of job indexes, so each entry can still be looked up with
    // job.itemAt.
    SortItemsByFields(job, items, std::vector<int>(layout.sortFields.begin(), layout.sortFields.end()));
    std::vector<WorksheetEntry> entries;
    for (int i : items) {
        const JobItem* item = job.itemAt(i);
        // An item of quantity 3 with two parts gives six entries under a part worksheet that
        // copies by quantity, with parts 0, 1, 0, 1, 0, 1. A quantity of 0 gives none, and neither
        // does an item without parts under a part worksheet.
        const int copies = layout.copiesByQuantity ? item->quantity : 1;
        for (int c = 0; c < copies; ++c) {
            if (layout.kind == ReportTypePartWorksheet) {
                for (int p = 0; p < item->parts.count(); ++p)
                    entries.push_back({i, p});
            } else {
                entries.push_back({i, -1});
            }
        }
    }
    return entries;
}

WorksheetPrintout::WorksheetPrintout(Window* parent, ReportKind* definition, const char* templatePath, Job* job,
                                     StatusPopup* popup)
    : WorksheetPrintout(parent, definition, LoadWorksheetTemplate(templatePath), job, popup)
{
}

// The base class is initialised before the members, so the printer is made from *loaded before the
// move into sheet empties that pointer. The printer member then owns what printerContext()
// returns.
WorksheetPrintout::WorksheetPrintout(Window* parent, ReportKind* definition, std::unique_ptr<ReportTemplate> loaded,
                                     Job* job, StatusPopup* popup)
    : PagePanel(parent, new FillLayoutRule(), WS_CHILD, 0, WorksheetPrinter(parent, *loaded)), owner(parent),
      definition(definition), job(job), sheet(std::move(loaded)), printer(printerContext())
{
    if (popup) {
        popup->setText("%s %s", TheDictionary().text(WorksheetTextPreparing), definition ? definition->name.c_str() : "");
        popup->setProgress(1, 0);
    }
    firstPage = definition ? std::max(definition->firstPage, 1) : 1;
    copies = definition ? std::max(definition->copies, 1) : 1;
    if (!printer) {
        // No printer: no positions and no pages, so nothing is printed.
        firstPage = 1;
        lastPage = 0;
        return;
    }
    const Extent area = sheet->printableArea(*printer);
    const IntRect device = rectToDevice(area.minX(), area.minY(), area.maxX(), area.maxY());
    const bool stock = sheet->labelStockUsed != 0;
    // The text unit is a fraction of the printable width, a 70th on label stock and an 80th
    // otherwise, and its height is three or two times that, corrected by the stock's resolution
    // ratio. An area 4800 wide without stock gives 60 by 120. The test for a positive x resolution
    // keeps the division from zero.
    const double unitWidth = (device.right - device.left) / (stock ? 70.0 : 80.0);
    const double aspect = sheet->labelStock.resolution.x > 0 && stock
                              ? sheet->labelStock.resolution.y / sheet->labelStock.resolution.x
                              : 1.0;
    const double unitHeight = aspect * unitWidth * (stock ? 3 : 2);
    textUnit = Extent(Point3(unitWidth, unitHeight, 0), Point3(unitWidth, unitHeight, 0));
    // Fills entries, which the page count below is worked out from.
    countLabels();
    double left = 0, top = 0, right = 0, bottom = 0;
    printer->margins(&left, &top, &right, &bottom);
    printable = Extent(Point3(left, top, 0), Point3(right, bottom, 0));
    perPage = stock ? std::max(sheet->labelStock.labelsPerPage(), 0) : 1;
    for (int k = 0; k < perPage; ++k) {
        // Each position has its own clone and context, so that different records can stand on one
        // page. The page field gets the address of pageNumber, which paint sets before it draws.
        cells.emplace_back(sheet->layout.clone());
        cells.back()->prepareFields();
        cells.back()->setFieldCount(WorksheetPageField, &pageNumber);
        if (definition)
            cells.back()->setFieldText(WorksheetNameField, &definition->name);
        contexts.push_back(std::make_unique<RecordContext>(job));
    }
    const int last = definition ? definition->lastPage : 0;
    // Rounds up: 17 entries at 8 a page give 16 / 8 + 1 = 3 pages, and 16 entries give 15 / 8 + 1
    // = 2. The empty list needs its own case, since the formula would give it one page.
    const int pages = entries.empty() || perPage == 0 ? 0 : (int(entries.size()) - 1) / perPage + 1;
    // The definition's last page counts only when it is set and within the pages there are; 0 or a
    // larger number means all of them.
    lastPage = last != 0 && last <= pages ? last : pages;
    currentPage = firstPage;
    if (DrawContext* dc = drawContext())
        dc->setBkMode(TRANSPARENT);
}

WorksheetPrintout::~WorksheetPrintout()
{
    // The cells must let go of their fields while the contexts bound to them still exist. Left to
    // the members' reverse order of destruction, the contexts would go first.
    for (auto& cell : cells)
        cell->releaseFields();
    cells.clear();
    contexts.clear();
    printer.reset();
}

int WorksheetPrintout::countLabels()
{
    entries = job ? WorksheetSequence(*job, *sheet) : std::vector<WorksheetEntry>();
    return int(entries.size());
}

Extent WorksheetPrintout::positionRect(int cell)
{
    return sheet->labelStockUsed ? sheet->labelStock.labelRect(cell) : printable;
}

int WorksheetPrintout::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc || perPage <= 0 || currentPage < 1)
        return 0;
    const PreviewPen pen(dc, printer.get());
    const IntRect clip = pageRect();
    pageNumber = currentPage;
    // Page 3 of 17 entries at 8 a page starts at entry 16 and ends at min(24, 17) - 1 = 16, so it
    // holds one worksheet.
    const int first = (currentPage - 1) * perPage;
    const int last = std::min(first + perPage, int(entries.size())) - 1;
    const bool changed = currentPage != lastPainted;
    if (changed) {
        shown.assign(size_t(perPage), -1);
        // Every position is emptied before the new page is bound, so that those behind the end of
        // a short last page do not stay bound to the page before.
        if (lastPainted >= 1)
            for (size_t k = 0; k < cells.size(); ++k) {
                contexts[k]->clear();
                cells[k]->bindFields(contexts[k].get());
            }
    }
    for (int label = first; label <= last; ++label) {
        const size_t k = size_t(label - first);
        const Extent r = positionRect(int(k));
        cells[k]->setTargetRect(rectToDevice(r.minX(), r.minY(), r.maxX(), r.maxY()));
        // A repaint of the same page skips the lookup and binding and only places and draws the
        // cells again.
        if (changed) {
            const WorksheetEntry& entry = entries[size_t(label)];
            JobItem* item = job->itemAt(entry.item);
            contexts[k]->reset(job);
            contexts[k]->setRecord(item);
            if (entry.part >= 0 && item)
                contexts[k]->setItemPart(item->parts.at(entry.part));
            cells[k]->bindFields(contexts[k].get());
            shown[k] = label;
        }
        cells[k]->draw(dc, &clip, &textUnit, printer.get(), changed ? 1 : 0);
    }
    lastPainted = currentPage;
    return 1;
}

int WorksheetPrintout::eraseBackground(WindowMessage& m)
{
    if (!sheet->labelStockUsed)
        return PagePanel::eraseBackground(m);
    // With label stock the background is erased by label positions; a plain sheet leaves it to the
    // base class.
    return EraseToWhiteCells(*this, m, sheet->labelStock, perPage);
}

void WorksheetPrintout::printingFinished()
{
    PagePanel::printingFinished();
    LeavePrintDialog(owner, this);
}
