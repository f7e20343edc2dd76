#include "reports/fields/DuctPiecePictureField.h"

#include "tables/components/DuctSplit.h"

#include "database/Units.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "reports/PictureElements.h"
#include "reports/fields/DuctPieceField.h"
#include "reports/fields/ItemPartsPictureField.h"
#include "reports/fields/PictureRules.h"
#include "reports/pages/PicturePages.h"
#include "tables/components/ConnectorReference.h"
#include "tables/machines/RectangleParts.h"

DuctPiecePictureField::DuctPiecePictureField(int id, const char* caption, const char* name, int typeFlags)
    : JobField(id, caption, name, typeFlags), view(std::make_unique<ViewTransform>())
{
}

DuctPiecePictureField::DuctPiecePictureField(const DuctPiecePictureField& other)
    : JobField(other), view(std::make_unique<ViewTransform>())
{
}

DuctPiecePictureField::~DuctPiecePictureField() = default;

TextStyle* DuctPiecePictureField::makeElement() const
{
    return new PictureElement();
}

double DuctPiecePictureField::numericValue(int, int, UnitCode, int) const
{
    const auto* piece = static_cast<const DuctPiece*>(ductPiece());
    return contextObject() && piece ? piece->piecesInSection : -1;
}

void DuctPiecePictureField::layout(const IntRect& rect, DrawContext* dc, const TextStyle* element)
{
    view->clearAnnotations();
    piecePart.reset();
    const auto* item = static_cast<const JobItem*>(contextObject());
    const auto* piece = static_cast<const DuctPiece*>(ductPiece());
    if (!item || !piece || !dc)
        return;
    const double rx = dc->pixelsPerMmX(), ry = dc->pixelsPerMmY();
    const double w = rx > 0 ? rect.width() / rx : 0, h = ry > 0 ? rect.height() / ry : 0;
    if (!(h > 0))
        return;
    DuctPieceBlank box;
    if (piece->inSplit) {
        box = DuctBlankInSplit(DuctPieceSectionLength(*item, *piece), w, h, piece->fullWidth != 0);
    } else {
        const ConnectorReference* first = item->connectors.at(0);
        box = DuctBlankOutsideSplit(item->item ? item->item->length() : 0, first ? first->endWidth : 0,
                                    piece->fullWidth != 0);
    }
    piecePart.reset(MakeRectanglePart(Extent::fromBounds(0, 0, box.breadth, box.length), IslandOuter, "", 0));
    const auto* picture = dynamic_cast<const PictureElement*>(element);
    if (picture && picture->annotationsShown)
        view->collectAnnotations(piecePart.get(), item, picture->flags, true);
}

bool DuctPiecePictureField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportField::draw(dc, rect, element);
    const auto* item = static_cast<const JobItem*>(contextObject());
    const auto* piece = static_cast<const DuctPiece*>(ductPiece());
    const auto* picture = dynamic_cast<const PictureElement*>(element);
    if (!item || !piece || !picture)
        return false;
    layout(rect, &dc, element);
    if (!piecePart)
        return false;
    const int lineHeight = dc.textExtent("X").y;
    IntRect room = rect;
    if (picture->sizeShown || picture->numberShown)
        room.top += lineHeight;
    const bool widthShown = picture->derivedShape && piece->inSplit;
    if (widthShown)
        room.bottom -= lineHeight;
    int margin = 5;
    room = PictureFitRoom(dc, room, picture->annotationsShown != 0, picture->flags, margin);
    Extent box;
    piecePart->extents(box, 751);
    // A blank of no size has nothing to fit: only its captions are written.
    if (box.max.x > box.min.x && box.max.y > box.min.y) {
        Pen black(Colour(0, 0, 0), 0, picture->lineWidth());
        dc.pushPen(&black);
        if (view->fitPart(piecePart.get(), &dc, room, margin)) {
            view->drawPart(piecePart.get());
            view->drawAnnotations();
            drawCutLines(dc, *item, *piece, box, picture->annotationsShown != 0);
        }
        dc.popPen();
    }
    const Colour text = picture->textColour, back = picture->backColour;
    if (picture->numberShown && piece->pieceNumber >= 0) {
        String number;
        number.appendFormat("%i", piece->pieceNumber + 1);
        dc.drawWrappedText(rect, number.c_str(), 2, 2, &text, &back);
    }
    if (widthShown)
        dc.drawWrappedText(rect, DisplayNumber(item->blankList ? item->blankList->sectionLength : 0).c_str(), 1, 1,
                           &text, &back);
    if (picture->sizeShown) {
        const ConnectorReference* first = item->connectors.at(0);
        const DuctPieceSection section = DuctPieceSectionOf(*item, *piece);
        const double width = piece->inSplit ? DuctPieceSplitWidth(*item, *piece) : first ? first->endWidth : 0;
        const double height = piece->inSplit ? section.length + section.startAllowance + section.endAllowance
                                             : item->item ? item->item->length() : 0;
        String size;
        size.appendFormat("%s x %s", DisplayNumber(width).c_str(), DisplayNumber(height).c_str());
        dc.drawWrappedText(rect, size.c_str(), 1, 2, &text, &back);
    }
    return true;
}

int DuctPiecePictureField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    return AddElementPage<PiecePicturePage>(sheet, element) + ReportFieldBase::editProperties(sheet, element, dc, kind);
}

// The lines the section's pieces are cut at, across the blank from its bottom edge, each with the length of
// the stretch below it written on it (above; the last below when the picture is annotated).
void DuctPiecePictureField::drawCutLines(DrawContext& dc, const JobItem& item, const DuctPiece& piece,
                                         const Extent& box, bool annotated)
{
    const DuctPieceSection section = DuctPieceSectionOf(item, piece);
    if (section.pieceLengths.empty())
        return;
    constexpr int DottedPen = 2;
    Pen grey(Colour(128, 128, 128), DottedPen, 1);
    dc.pushPen(&grey);
    const std::vector<double> cuts =
        DuctCutLinePositions(section.pieceLengths, section.length, section.startAllowance, section.endAllowance);
    double below = 0;
    for (size_t i = 0; i < cuts.size(); ++i) {
        const double y = box.min.y + cuts[i];
        dc.moveTo(view->worldToScreen(box.min.x, y));
        dc.lineTo(view->worldToScreen(box.max.x, y));
        const bool last = i + 1 == cuts.size();
        view->drawText(Point3((box.min.x + box.max.x) / 2, y), DisplayNumber(cuts[i] - below).c_str(), 0,
                       last && annotated ? 2 : 1);
        below = cuts[i];
    }
    dc.popPen();
}
