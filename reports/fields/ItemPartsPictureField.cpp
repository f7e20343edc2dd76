#include "reports/fields/ItemPartsPictureField.h"

#include "database/Units.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "reports/PictureElements.h"
#include "reports/fields/PictureRules.h"
#include "reports/pages/PicturePages.h"

#include <algorithm>

namespace {
constexpr uint32_t PictureOutputFlags = 259;
constexpr double PictureStartMarkSize = 2.0;
}

IntPoint PictureAnnotationRoom(DrawContext& dc, const DisplayFlags& flags)
{
    const char* widest = "XX";
    if (flags.showSeamNames || flags.showConnectorNames)
        widest = "XXXXXXXX";
    else if (flags.showConnectorOffsets)
        widest = "XXXX.X";
    return dc.textExtent(widest);
}

IntRect PictureFitRoom(DrawContext& dc, const IntRect& rect, bool annotationsShown, const DisplayFlags& flags,
                       int& marginPercent)
{
    marginPercent = 5;
    if (!annotationsShown)
        return rect;
    marginPercent = 0;
    const IntPoint extent = PictureAnnotationRoom(dc, flags);
    const int dx = std::max(0, std::min(extent.x, rect.width() / 2 - 1));
    const int dy = std::max(0, std::min(extent.y, rect.height() / 2 - 1));
    return IntRect(rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy);
}

String PictureSizeCaption(Part& part, uint32_t mask)
{
    Extent box;
    part.extents(box, mask);
    String out;
    out.appendFormat("%s x %s", DisplayNumber(box.max.x - box.min.x).c_str(), DisplayNumber(box.max.y - box.min.y).c_str());
    return out;
}

ItemPartsPictureField::ItemPartsPictureField(int id, const char* caption, const char* name, int typeFlags)
    : JobField(id, caption, name, typeFlags)
{
}

ItemPartsPictureField::ItemPartsPictureField(const ItemPartsPictureField& other) : JobField(other) {}

ItemPartsPictureField::~ItemPartsPictureField() = default;

TextStyle* ItemPartsPictureField::makeElement() const
{
    return new PictureElement();
}

double ItemPartsPictureField::numericValue(int, int, UnitCode, int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    if (!item)
        return 0;
    int count = 0;
    for (const JobPart* part : item->parts)
        if (part && part->geometry)
            count++;
    return count;
}

void ItemPartsPictureField::preparePicture(const PictureElement* element)
{
    shown.clear();
    cells.clear();
    auto* item = static_cast<JobItem*>(contextObject());
    preparedFor = item;
    if (!item || !element)
        return;
    for (JobPart* jobPart : item->parts) {
        if (!jobPart || !jobPart->geometry)
            continue;
        ShownPart entry;
        entry.output.reset(jobPart->makeOutputPart(PictureOutputFlags, material()));
        if (!entry.output)
            continue;
        entry.view = std::make_unique<ViewTransform>();
        entry.jobPart = jobPart;
        if (element->annotationsShown)
            entry.view->collectAnnotations(entry.output.get(), item, element->flags, true);
        if (element->flags.showPartCaption)
            entry.view->setCaption(entry.output.get());
        shown.push_back(std::move(entry));
    }
}

int ItemPartsPictureField::layout(const IntRect& rect, DrawContext* dc, const PictureElement*, bool)
{
    cells.clear();
    laidOutIn = rect;
    if (!dc || (rect.left == rect.right && rect.top == rect.bottom) || shown.empty())
        return 0;
    const double rx = dc->pixelsPerMmX(), ry = dc->pixelsPerMmY();
    if (!(rx > 0) || !(ry > 0))
        return 0;
    const PartsGrid grid = ChoosePartsGrid(rect.width() / rx, rect.height() / ry, shownCount());
    cells = PartsGridCells(rect, grid, shownCount());
    return cells.empty() ? 0 : 1;
}

void ItemPartsPictureField::drawCell(DrawContext& dc, ShownPart& part, const IntRect& cell, const PictureElement& element)
{
    int margin = 5;
    IntRect room = PictureFitRoom(dc, cell, element.annotationsShown != 0, element.flags, margin);
    Pen pen(Colour(0, 0, 0), 0, element.lineWidth());
    dc.pushPen(&pen);
    if (part.view->fitPart(part.output.get(), &dc, room, margin)) {
        if (element.startMarks)
            part.view->drawOuterStartMarkers(part.output.get(), PictureStartMarkSize);
        part.view->drawPart(part.output.get());
        if (element.annotationsShown)
            part.output->drawLabels(*part.view, 0);
        part.view->drawAnnotations();
    }
    dc.popPen();
    const Colour text = element.textColour, back = element.backColour;
    if (element.numberShown)
        dc.drawWrappedText(cell, part.jobPart->numberText().c_str(), 2, 2, &text, &back);
    if (element.sizeShown)
        dc.drawWrappedText(cell, PictureSizeCaption(*part.output).c_str(), 1, 2, &text, &back);
}

bool ItemPartsPictureField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportField::draw(dc, rect, element);
    const auto* picture = dynamic_cast<const PictureElement*>(element);
    if (!contextObject() || !picture)
        return true;
    if (preparedFor != contextObject())
        preparePicture(picture);
    if (!laidOutIn.equals(rect) || cells.size() != shown.size())
        layout(rect, &dc, picture, true);
    if (cells.empty() || cells.size() != shown.size())
        return true;
    for (size_t i = 0; i < shown.size(); i++)
        drawCell(dc, shown[i], cells[i], *picture);
    return true;
}

int ItemPartsPictureField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    return AddElementPage<PartPicturePage>(sheet, element) + ReportFieldBase::editProperties(sheet, element, dc, kind);
}
