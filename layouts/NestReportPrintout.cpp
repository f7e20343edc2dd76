#include "layouts/NestReportPrintout.h"

#include "controls/ProgressBox.h"
#include "database/RecordContext.h"
#include "database/TextStyle.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "layouts/ListReport.h"
#include "layouts/PrinterDC.h"
#include "nesting/SheetPicture.h"
#include "nesting/Sheet.h"
#include "reports/PictureElements.h"
#include "reports/ReportSettings.h"
#include "reports/fields/SheetPictureField.h"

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

// The sheet drawn with the picture options into rect, its labels in the options' font at the text size
// (width, height in device units). Answers whether anything was drawn.
bool DrawNestPicture(DrawContext* dc, DrawContext* measure, Sheet* sheet, const SheetPictureElement* options,
                     const IntRect& rect, double textWidth, double textHeight)
{
    SheetPictureSettings settings;
    if (options)
        SheetPictureSettingsOf(*options, settings);
    const double size[2] = {textWidth, textHeight};
    const ScopedFont font(dc, options ? options->makeFont(size, measure ? measure : dc) : nullptr);
    SheetPicture picture(sheet, options ? &settings : nullptr);
    const IntRect drawn = picture.DrawSheet(dc, rect);
    return drawn.right > drawn.left && drawn.bottom > drawn.top;
}

// The printer's vertical pixels per millimetre over its horizontal ones.
double NestTextAspect(DrawContext* printer)
{
    return printer && printer->dpiX() > 0 ? double(printer->dpiY()) / printer->dpiX() : 1.0;
}

} // namespace

int NestsPerPage(int setting)
{
    return std::clamp(setting, 1, int(NestMostPerPage));
}

int NestPictureHeight(double pageHeightMm, double bandsMm, int percent)
{
    const double left = std::max(pageHeightMm - std::abs(bandsMm), 0.0);
    return int(int(left * std::clamp(percent, 0, 100)) * 0.01);
}

SheetPictureItem::SheetPictureItem(int millimetres, Sheet* sheet, const SheetPictureElement* options)
    : VerticalGapItem(millimetres), sheet(sheet), options(options)
{
    kind = KindSheetPicture;
}

int SheetPictureItem::draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft)
{
    drawn = IntRect();
    DrawContext* dc = output ? output : measure;
    if (!dc || !topLeft || !sheet || sheet->partListUses == 0 || !sheet->partList)
        return 0;
    const PreviewPen pen(dc, dynamic_cast<PrinterDC*>(measure));
    const IntRect page = PrintablePage(measure, output);
    IntRect r(topLeft->x, topLeft->y, topLeft->x + (page.right - page.left), topLeft->y + height(measure, output));
    const double textWidth = (page.right - page.left) / 60.0;
    const double textHeight = 2 * textWidth * NestTextAspect(MeasuringContext(measure, output));
    const int dx = (r.right - r.left) / 20, dy = (r.bottom - r.top) / 20;
    r = IntRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
    if (DrawNestPicture(dc, measure, sheet, options, r, textWidth, textHeight))
        drawn = r;
    return 1;
}

NestReportPrintout::NestReportPrintout(Window* parent, NestPrintoutKind* definition, const char* printerDefinition,
                                       Job* job, StatusPopup* popup)
    : ReportPanel(parent, printerDefinition, job, definition ? definition->name.c_str() : "", "", ReportTypeParts),
      definition(definition), context(std::make_unique<RecordContext>(job)), hold(job, NestReportPartListMode)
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
        ShowMessageBox(answer, parent, text.c_str(), d.text(TextInformationTitle), MB_OK | MB_ICONINFORMATION);
        frame.clear();
        frame.headerHeight = 0;
        frame.footerHeight = 0;
    }

    // The listing form: one nest a page and a listing part report whose template loads.
    if (const auto* listingKind = dynamic_cast<const ReportTemplateKind*>(definition ? definition->listingReport() : nullptr);
        perPage == 1 && listingKind && !listingKind->path.isEmpty() && FileExists(listingKind->path.c_str()))
        listing = report->load(listingKind->path.c_str()) != 0;
    if (listing) {
        buildListing(popup);
        const int pages = pageCount();
        firstPage = definition ? std::max(definition->firstPage, 1) : 1;
        lastPage = definition && definition->lastPage != 0 && definition->lastPage < pages ? definition->lastPage : pages;
        copies = definition ? std::max(definition->copies, 1) : 1;
        currentPage = firstPage;
        context->reset(job);
        return;
    }
    report->clear();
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

void NestReportPrintout::buildListing(StatusPopup* popup)
{
    ProgressBar* bar = popup ? popup->progressBar() : nullptr;
    if (popup) {
        popup->setText("%s %s", TheDictionary().text(NestTextPreparing), name.c_str());
        popup->setProgress(1, 0);
    }
    if (bar)
        bar->pushStage(2);
    printFont = report->font;
    if (printFont.face.isEmpty())
        printFont.face = TextStyle::defaultFace();
    refreshFont();
    if (frame.headerHeight > 0 && frame.header.cellCount() > 0)
        addItem(new LayoutBandItem(frame.headerHeight, frame.header, context.get(), &currentPage, &name,
                                   PrintItem::KindHeader));
    if (frame.footerHeight > 0 && frame.footer.cellCount() > 0)
        addItem(new LayoutBandItem(frame.footerHeight, frame.footer, context.get(), &currentPage, &name,
                                   PrintItem::KindFooter));
    int height = 0;
    if (printer) {
        const PrinterPageArea area = PrinterPageArea::of(*printer);
        const double lineMm = CharacterCell(printer.get()).y / area.perMmY;
        height = NestPictureHeight(area.bottom - area.top, (frame.headerHeight + frame.footerHeight) * lineMm,
                                   definition ? definition->nestHeight : 50);
    }
    if (bar)
        bar->pushStage(std::max(int(sheetList.size()), 1));
    for (int s : sheetList) {
        if (bar)
            bar->pushStage(1);
        const bool rows = runQuery(popup, s, 1);
        if (bar) {
            bar->popStage();
            bar->step();
        }
        addItem(new SheetPictureItem(height, NestReportSheet(*job, s), definition ? definition->picture.get() : nullptr));
        if (rows)
            buildBody(popup, false);
        addItem(new PageBreakMark(0));
        if (bar)
            bar->step();
    }
    if (bar) {
        bar->popStage();
        bar->pushStage(1);
    }
    finish(popup);
    if (bar) {
        bar->popStage();
        bar->popStage();
    }
}

SheetPictureItem* NestReportPrintout::pagePicture(int page) const
{
    for (int p = std::min(page, pageCount()); p >= 1; --p) {
        const Page& span = this->page(p - 1);
        for (int i = span.first; i <= span.last && i < itemCount(); ++i)
            if (item(i)->kind == PrintItem::KindSheetPicture)
                return static_cast<SheetPictureItem*>(item(i));
    }
    return nullptr;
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
    if (listing) {
        const SheetPictureItem* picture = pagePicture(page);
        int index = -1;
        for (int s = 0; picture && s < job->sheets.count(); ++s)
            if (job->sheets.at(s) == picture->sheet)
                index = s;
        context->reset(job);
        if (index >= 0)
            context->setSheet(picture->sheet);
        if (hold.range() != std::make_pair(index, index))
            hold.move(index, index);
        return;
    }
    const size_t first = size_t(std::max(page - 1, 0)) * size_t(perPage);
    if (first >= sheetList.size()) {
        hold.move(-1, -1);
        return;
    }
    const size_t last = std::min(first + size_t(perPage), sheetList.size()) - 1;
    if (hold.range() != std::make_pair(sheetList[first], sheetList[last]))
        hold.move(sheetList[first], sheetList[last]);
}

int NestReportPrintout::paint(WindowMessage& m)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 0;
    preparePage(currentPage);
    if (listing)
        return ReportPanel::paint(m);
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
        if (sheet && sheet->partListUses > 0 && sheet->partList &&
            DrawNestPicture(dc, printer.get(), sheet, definition ? definition->picture.get() : nullptr, cell,
                            textWidth, textHeight))
            pictures.push_back(cell);
    }
    context->reset(job);
    return 1;
}

int NestReportPrintout::eraseBackground(WindowMessage& m)
{
    if (listing)
        return ReportPanel::eraseBackground(m);
    return EraseToWhiteCells(*this, m, grid, perPage);
}

void NestReportPrintout::printingFinished()
{
    ReportPanel::printingFinished();
}
