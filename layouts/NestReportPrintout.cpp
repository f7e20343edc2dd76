#include "layouts/NestReportPrintout.h"

#include "controls/ProgressBox.h"
#include "database/RecordContext.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "layouts/PrinterDC.h"
#include "nesting/SheetPicture.h"
#include "nesting/Sheet.h"
#include "reports/ReportSettings.h"

#include <windows.h>

#include <algorithm>

namespace {

enum : int {
    NestTextPreparing = 491,
    NestTextFrameMissing = 465,
    NestPageNumberField = 12,
    NestMostPerPage = 16,
    // The sheets' part lists as the report draws them.
    NestReportPartListMode = 5
};

constexpr double NestCellSpacing = 2.0; // mm, both ways

Sheet* NestReportSheet(const Job& job, int index)
{
    return dynamic_cast<Sheet*>(job.sheets.at(index));
}

} // namespace

int NestsPerPage(int setting)
{
    return std::clamp(setting, 1, int(NestMostPerPage));
}

NestReportPrintout::NestReportPrintout(Window* parent, NestPrintoutKind* definition, const char* printerDefinition,
                                       Job* job, StatusPopup* popup)
    : PagePanel(parent, new FillLayoutRule(), WS_CHILD, 0, new PrinterDC(printerDefinition ? printerDefinition : "")),
      owner(parent), job(job), definition(definition), printer(printerContext()),
      context(std::make_unique<RecordContext>(job)), hold(job, NestReportPartListMode)
{
    Dictionary& d = TheDictionary();
    if (popup) {
        popup->setText("%s %s", d.text(NestTextPreparing), definition ? definition->name.c_str() : "");
        popup->setProgress(1, 0);
    }
    perPage = NestsPerPage(definition ? definition->perPage : 1);
    if (job)
        for (int s = 0; s < job->sheets.count(); ++s)
            if (const Sheet* sheet = NestReportSheet(*job, s); sheet && sheet->layouts.count() > 0)
                sheetList.push_back(s);

    String framePath(definition && !definition->zoneFile.isEmpty() ? definition->zoneFile.c_str() : "DEFAULT.CZN");
    if (FileExists(framePath.c_str()) && frame.load(framePath.c_str(), false)) {
        frameLoaded = true;
        frame.header.prepareFields();
        frame.footer.prepareFields();
    } else {
        if (handle())
            ShowWindow(handle(), SW_HIDE);
        String text(framePath);
        text.appendString("\n\n");
        text.appendString(d.text(NestTextFrameMissing));
        MessageAnswer answer;
        ShowMessageBox(answer, parent, text.c_str(), d.text(NestTextFrameMissing), MB_OK | MB_ICONINFORMATION);
        frame.clear();
        frame.headerHeight = 0;
        frame.footerHeight = 0;
    }

    if (printer) {
        const PrinterPageArea area = PrinterPageArea::of(*printer);
        grid.layoutGrid(Extent(Point3(area.left, area.top, 0), Point3(area.right, area.bottom, 0)),
                        Point3(NestCellSpacing, NestCellSpacing, 0), perPage);
        grid.fitToPage(area, this);
    }
    const int pages = std::max(1, int((sheetList.size() + size_t(perPage) - 1) / size_t(perPage)));
    firstPage = definition ? std::max(definition->firstPage, 1) : 1;
    lastPage = definition && definition->lastPage != 0 && definition->lastPage <= pages ? definition->lastPage : pages;
    copies = definition ? std::max(definition->copies, 1) : 1;
    currentPage = firstPage;
    context->reset(job);
    if (DrawContext* dc = drawContext())
        dc->setBkMode(TRANSPARENT);
}

NestReportPrintout::~NestReportPrintout()
{
    hold.move(-1, -1);
    frame.header.releaseFields();
    frame.footer.releaseFields();
    printer.reset();
}

void NestReportPrintout::preparePage(int page)
{
    const size_t first = size_t(std::max(page - 1, 0)) * size_t(perPage);
    if (first >= sheetList.size()) {
        hold.move(-1, -1);
        return;
    }
    const size_t last = std::min(first + size_t(perPage), sheetList.size()) - 1;
    if (hold.range() != std::make_pair(sheetList[first], sheetList[last]))
        hold.move(sheetList[first], sheetList[last]);
}

int NestReportPrintout::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 0;
    preparePage(currentPage);
    pictures.clear();
    const PreviewPen pen(dc, printer.get());
    const IntRect clip = pageRect();
    pageShown = currentPage;
    const double perMmRatio = grid.resolution.x > 0 ? grid.resolution.y / grid.resolution.x : 1.0;
    for (int i = 0; i < perPage; ++i) {
        const size_t entry = size_t(std::max(currentPage - 1, 0)) * size_t(perPage) + size_t(i);
        if (entry >= sheetList.size())
            break;
        const Extent r = grid.labelRect(i);
        IntRect cell = rectToDevice(r.minX(), r.minY(), r.maxX(), r.maxY());
        const double textWidth = (cell.right - cell.left) / 60.0;
        const double textHeight = 2 * textWidth * perMmRatio;
        const Extent textSize(Point3(textWidth, textHeight, 0), Point3(textWidth, textHeight, 0));
        Sheet* sheet = NestReportSheet(*job, sheetList[entry]);
        context->reset(job);
        context->setSheet(sheet);
        auto band = [&](LabelLayout& layout, int lines, bool top) {
            if (lines <= 0)
                return;
            const int height = int(lines * textHeight);
            const IntRect rect = top ? IntRect(cell.left, cell.top, cell.right, cell.top + height)
                                     : IntRect(cell.left, cell.bottom - height, cell.right, cell.bottom);
            layout.setFieldCount(NestPageNumberField, &pageShown);
            layout.setTargetRect(rect);
            layout.bindFields(context.get());
            layout.draw(dc, &clip, &textSize, printer.get(), 1);
            if (top)
                cell.top += height;
            else
                cell.bottom -= height;
        };
        band(frame.header, frame.headerHeight, true);
        band(frame.footer, frame.footerHeight, false);
        // A sheet whose part list could not be held draws nothing; the rest of the page still prints.
        if (sheet && sheet->partList) {
            SheetPicture picture(sheet, nullptr);
            if (const IntRect drawn = picture.DrawSheet(dc, cell); drawn.right > drawn.left && drawn.bottom > drawn.top)
                pictures.push_back(cell);
        }
    }
    context->reset(job);
    return 1;
}

int NestReportPrintout::eraseBackground(WindowMessage& m)
{
    return EraseToWhiteCells(*this, m, grid, perPage);
}

void NestReportPrintout::printingFinished()
{
    PagePanel::printingFinished();
    LeavePrintDialog(owner, this);
}
