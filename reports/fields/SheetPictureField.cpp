/*
 * Draws the row's nest sheet into a report cell, steered by the options of the cell's own picture
 * element. The element made here is edited on the page added by editProperties, and draw copies
 * its options into the drawing's settings before SheetPicture paints the sheet. The sheet's part
 * list has to be in place while the picture is drawn, so draw acquires one when the sheet has
 * none.
 */
#include "reports/fields/SheetPictureField.h"

#include "nesting/Sheet.h"
#include "nesting/SheetPicture.h"
#include "reports/PictureElements.h"
#include "reports/pages/PicturePages.h"

TextStyle* SheetPictureField::makeElement() const
{
    return new SheetPictureElement();
}

double SheetPictureField::numericValue(int, int, UnitCode, int) const
{
    Sheet* shown = sheet();
    // A row without a sheet gives -1, which keeps it apart from a sheet with no layouts, which
    // gives 0.
    return shown ? shown->layouts.count() : -1;
}

void SheetPictureSettingsOf(const SheetPictureElement& element, SheetPictureSettings& settings)
{
    settings.overlayMode = element.overlay;
    settings.showRemnant = element.remnantShown;
    settings.showTraverses = element.traversesShown;
    settings.showPierces = element.piercesShown;
    settings.conditionalOverlays = element.conditionalOverlays;
    settings.showStitches = element.stitchesShown;
    settings.islandAnnotations = element.filledMarks;
    settings.showArrows = element.arrowsShown;
    // The settings file binds the rips to the stitches' switch.
    settings.ripPart = element.stitchesShown;
    settings.lineWidthIndex = element.penIndex;
    settings.colour = element.textColour;
}

bool SheetPictureField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    // Tested before the sheet is looked up, so design mode needs no row.
    if (placeholder)
        return ReportField::draw(dc, rect, element);
    Sheet* shown = sheet();
    if (!shown)
        return false;
    // Integer division: a cell 210 wide loses 10 on each side and keeps 190, and one narrower than
    // 20 gets no margin.
    const int dx = (rect.right - rect.left) / 20;
    const int dy = (rect.bottom - rect.top) / 20;
    const IntRect inner(rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy);
    SheetPictureSettings settings;
    // A null element or one of another type gives null here, and the picture is then built with
    // null settings instead of the unfilled structure.
    const auto* options = dynamic_cast<const SheetPictureElement*>(element);
    if (options)
        SheetPictureSettingsOf(*options, settings);
    // A report over the sheet's parts holds its list already; a page of sheet pictures does not.
    const bool acquired = shown->partList == nullptr;
    // The same flag guards the release below, so a list the report already held stays in place for
    // its other fields.
    if (acquired)
        shown->acquirePartList(2);
    SheetPicture picture(shown, options ? &settings : nullptr);
    picture.DrawSheet(&dc, inner);
    if (acquired)
        shown->releasePartList();
    return true;
}

int SheetPictureField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    return AddElementPage<SheetPicturePage>(sheet, element) + ReportFieldBase::editProperties(sheet, element, dc, kind);
}
