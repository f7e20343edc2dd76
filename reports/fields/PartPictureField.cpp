/*
 * Draws a part from two prepared copies: output in black and reference, a dotted grey outline
 * under it when it covers more. preparePicture() builds both through makeParts(), may turn them a
 * quarter, and gathers annotations. draw() calls it when pictureSource() has changed or no output
 * exists, then fits, draws and adds the texts. A derived field can supply another source and other
 * copies by overriding pictureSource() and makeParts(), as OversizePictureField does.
 */
#include "reports/fields/PartPictureField.h"

#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/EditorShape.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/NestLayout.h"
#include "nesting/NestPartList.h"
#include "reports/PictureElements.h"
#include "reports/fields/ItemPartsPictureField.h"
#include "reports/fields/PictureRules.h"
#include "reports/pages/PicturePages.h"

#include <windows.h>

namespace {
enum : int { MsgPartPictureMirrored = 4722 };
constexpr uint32_t PartPictureTurnMask = 0x2C00;
constexpr uint32_t PartPictureSizeMask = 12015;
constexpr double PartPictureMarkSize = 2.0;

// Area of the box around the part under the given mask, not of the part itself; draw() uses it to
// compare the two copies.
double PartPictureArea(Part& part, uint32_t mask)
{
    Extent box;
    part.extents(box, mask);
    return (box.max.x - box.min.x) * (box.max.y - box.min.y);
}
}

// Looks for one TextLabel among the part's shapes; preparePicture() passes the result to the
// turning rule.
bool PartCarriesLabel(const Part& part)
{
    for (const PartRecord* record : part.shapes)
        if (dynamic_cast<const TextLabel*>(record))
            return true;
    return false;
}

PartPictureField::PartPictureField(int id, const char* caption, const char* name, int typeFlags)
    : JobField(id, caption, name, typeFlags), view(std::make_unique<ViewTransform>())
{
}

PartPictureField::PartPictureField(const PartPictureField& other)
    : JobField(other), view(std::make_unique<ViewTransform>())
{
}

PartPictureField::~PartPictureField() = default;

TextStyle* PartPictureField::makeElement() const
{
    return new PictureElement();
}

JobPart* PartPictureField::jobPart() const
{
    const auto* entry = reinterpret_cast<const NestPartEntry*>(part());
    return entry && contextObject() ? entry->part : nullptr;
}

double PartPictureField::numericValue(int, int, UnitCode, int) const
{
    // -1 means no number: draw() prints the number when it is 0 or more.
    if (!sheet())
        return -1;
    return layoutIndex() + 1;
}

const Part* PartPictureField::pictureSource() const
{
    const JobPart* source = jobPart();
    return source ? source->geometry : nullptr;
}

void PartPictureField::makeParts(const PictureElement& element)
{
    // Not tested for null: preparePicture() calls this after pictureSource() gave a part, which in
    // this class requires a job part.
    JobPart* source = jobPart();
    output.reset(source->makeOutputPart(element.fineOutput ? 259 : 387, material()));
    reference.reset(source->makeOutputPart(258, material()));
}

void PartPictureField::preparePicture(const PictureElement* element)
{
    output.reset();
    reference.reset();
    view->clearAnnotations();
    turnedOnSide = false;
    const Part* source = pictureSource();
    preparedFor = source;
    if (!element || !source || !contextObject())
        return;
    makeParts(*element);
    // Without an output draw() returns false, and it prepares again on the next call.
    if (!output)
        return;
    if (reference) {
        Extent box;
        reference->extents(box, PartPictureTurnMask);
        if (PictureTurnsPart(box.max.x - box.min.x, box.max.y - box.min.y, PartCarriesLabel(*source))) {
            // Both copies turn about the centre of the reference; separate centres would shift
            // them against each other where their extents differ.
            const Point3 centre = box.centre();
            reference->rotate(centre, 90, false);
            output->rotate(centre, 90, false);
            turnedOnSide = true;
        }
    }
    const auto* item = static_cast<const JobItem*>(contextObject());
    // Collected after the turn, so that they are taken from the output as it will be drawn.
    if (element->annotationsShown)
        view->collectAnnotations(output.get(), item, element->flags, true);
    if (element->annotationsShown && element->flags.showPartCaption)
        view->setCaption(output.get());
}

bool PartPictureField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportField::draw(dc, rect, element);
    const auto* picture = dynamic_cast<const PictureElement*>(element);
    if (!picture || !pictureSource())
        return false;
    if (preparedFor != pictureSource() || !output)
        preparePicture(picture);
    if (!output)
        return false;
    int margin = 5;
    IntRect room = PictureFitRoom(dc, rect, picture->annotationsShown != 0, picture->flags, margin);
    const uint32_t mask = picture->fineOutput ? 2799 : 751;
    // The picture is fitted on the copy with the larger box. A 100 by 50 output covers 5000 and a
    // 100 by 60 reference 6000, so the reference is fitted and drawn; at equal areas the output is
    // fitted and the grey outline is left out.
    const bool onReference = reference && PartPictureArea(*output, mask) < PartPictureArea(*reference, mask);
    const int width = picture->lineWidth();
    if (reference) {
        Pen grey(Colour(128, 128, 128), PS_DOT, width);
        dc.pushPen(&grey);
        if (view->fitPart(onReference ? reference.get() : output.get(), &dc, room, margin)) {
            if (picture->startMarks)
                view->drawOuterStartMarkers(reference.get(), PartPictureMarkSize);
            if (onReference)
                view->drawPart(reference.get());
            // The element labels an older part file put on the edges, of the part the picture fits on.
            if (picture->annotationsShown)
                (onReference ? reference : output)->drawLabels(*view, 0);
            view->drawAnnotations();
        }
        dc.popPen();
    } else {
        view->fitPart(output.get(), &dc, room, margin);
    }
    Pen black(Colour(0, 0, 0), PS_SOLID, width);
    dc.pushPen(&black);
    if (picture->startMarks)
        view->drawOuterStartMarkers(output.get(), PartPictureMarkSize);
    view->drawPart(output.get());
    // With a reference, labels and annotations belong to the grey pass above; without one they are
    // drawn here in black.
    if (!reference) {
        if (picture->annotationsShown)
            output->drawLabels(*view, 0);
        view->drawAnnotations();
    }
    dc.popPen();

    const Colour text = picture->textColour, back = picture->backColour;
    const NestLayout* layout = layoutOf();
    if (layout && layout->mirrored) {
        dc.drawWrappedText(rect, TheDictionary().text(MsgPartPictureMirrored), 1, 1, &text, &back);
    }
    // Called virtually, so the constant -1 of OversizePictureField keeps the number off its
    // picture.
    const int number = int(numericValue(-1, 0, UnitCode(UnitCodeUnset), 0));
    if (picture->numberShown && number >= 0) {
        String caption;
        caption.appendFormat("%i", number);
        dc.drawWrappedText(rect, caption.c_str(), 2, 2, &text, &back);
    }
    // The caption is made from the output as prepared, thus after any quarter turn.
    if (picture->sizeShown)
        dc.drawWrappedText(rect, PictureSizeCaption(*output, PartPictureSizeMask).c_str(), 1, 2, &text, &back);
    return true;
}

int PartPictureField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    return AddElementPage<PartPicturePage>(sheet, element) + ReportFieldBase::editProperties(sheet, element, dc, kind);
}
