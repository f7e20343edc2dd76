/*
 * Draws a part group from copies it keeps between calls. preparePicture() clones the whole part,
 * makes output parts of the members and gathers annotations in the view. draw() repeats that when
 * the group, its source part or its member list differs from what was recorded, then fits the view
 * to the whole part and draws the members in that same view.
 */
#include "reports/fields/PartGroupPictureField.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"
#include "jobs/JobPart.h"
#include "jobs/PartGroup.h"
#include "reports/PictureElements.h"
#include "reports/fields/ItemPartsPictureField.h"
#include "reports/pages/PicturePages.h"

#include <windows.h>

PartGroupPictureField::PartGroupPictureField(int id, const char* caption, const char* name, int typeFlags)
    : JobField(id, caption, name, typeFlags), view(std::make_unique<ViewTransform>())
{
}

// The copy gets its own view and leaves the prepared parts and keys at their empty defaults, so
// its first draw prepares afresh.
PartGroupPictureField::PartGroupPictureField(const PartGroupPictureField& other)
    : JobField(other), view(std::make_unique<ViewTransform>())
{
}

// Defined here because the header forward-declares Part and ViewTransform, and unique_ptr needs
// the complete types to delete them.
PartGroupPictureField::~PartGroupPictureField() = default;

TextStyle* PartGroupPictureField::makeElement() const
{
    return new PartDrawingElement();
}

double PartGroupPictureField::numericValue(int, int, UnitCode, int) const
{
    const PartGroup* group = partGroup();
    // -1 tells a missing group apart from a group with no members, which gives 0.
    return group ? double(group->members.size()) : -1;
}

void PartGroupPictureField::preparePicture(const PartDrawingElement* element)
{
    view->clearAnnotations();
    groupPart.reset();
    members.clear();
    const PartGroup* group = partGroup();
    // The keys are recorded before the early return, so they describe this row even when nothing
    // can be built; groupPart then stays null and draw() returns false.
    preparedFor = group;
    preparedSource = group ? group->sourcePart : nullptr;
    preparedMembers = group ? group->members : std::vector<const JobPart*>();
    if (!group || !group->sourcePart || !element)
        return;
    groupPart.reset(group->sourcePart->clone());
    for (const JobPart* member : group->members) {
        Part* output = member ? const_cast<JobPart*>(member)->makeOutputPart(259, material()) : nullptr;
        if (output)
            members.emplace_back(output);
    }
    if (element->annotationsShown) {
        view->collectAnnotations(groupPart.get(), group->item, element->flags, true);
        for (auto& member : members)
            view->collectSeamDrawingAnnotations(member.get(), group->item, element->flags);
    }
    if (element->flags.showPartCaption)
        view->setCaption(groupPart.get());
}

bool PartGroupPictureField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportField::draw(dc, rect, element);
    const auto* drawing = dynamic_cast<const PartDrawingElement*>(element);
    const PartGroup* group = partGroup();
    if (!group || !drawing)
        return false;
    if (preparedFor != group || preparedSource != group->sourcePart || preparedMembers != group->members || !groupPart)
        preparePicture(drawing);
    if (!groupPart)
        return false;
    int margin = 5;
    IntRect room = PictureFitRoom(dc, rect, drawing->annotationsShown != 0, drawing->flags, margin);
    const int width = drawing->lineWidth();
    Pen black(Colour(0, 0, 0), PS_SOLID, width);
    dc.pushPen(&black);
    // The members are not fitted themselves: the one fit on the whole part gives them its scale
    // and place.
    if (!view->fitPart(groupPart.get(), &dc, room, margin)) {
        dc.popPen();
        return false;
    }
    if (drawing->startMarks)
        view->drawOuterStartMarkers(groupPart.get(), 2.0);
    // Grey goes on top of the black pen already pushed. Popping it brings black back for the
    // members, and the last pop matches the first push.
    Pen grey(Colour(128, 128, 128), PS_DOT, width);
    dc.pushPen(&grey);
    view->drawPart(groupPart.get());
    if (drawing->annotationsShown)
        groupPart->drawLabels(*view, 0);
    view->drawAnnotations();
    dc.popPen();
    for (size_t i = 0; i < members.size(); i++) {
        view->drawPart(members[i].get());
        Extent box;
        members[i]->extents(box, 751);
        const JobPart* source = i < group->members.size() ? group->members[i] : nullptr;
        if (source)
            view->drawText(box.centre(), source->numberText().c_str(), 0, 0);
    }
    dc.popPen();
    return true;
}

int PartGroupPictureField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    return AddElementPage<GroupPicturePage>(sheet, element) + ReportFieldBase::editProperties(sheet, element, dc, kind);
}
