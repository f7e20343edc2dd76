/*
 * Paints a nest sheet through a world-to-screen transform, as a picture fitted to its outline or
 * as a background with parts. DrawSheet does its work in one call: it fits the view, then paints
 * layer upon layer, later ones covering earlier ones. SheetAreaPainter splits the work: drawArea
 * sets the transform and drawParts reuses it, so drawArea has to run first. Both read the sheet's
 * part list as it stands and do not build it. Pens and brushes are local objects, pushed on the
 * context and popped in reverse order before they go out of scope.
 */
#include "nesting/SheetPicture.h"

#include "framework/DrawContext.h"
#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/Machine.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The islands of the outline extent.
constexpr uint32_t SheetPictureOutlineMask = 2220;
const Colour SheetPictureGrey(128, 128, 128);

// The label of one copy by mode; empty for none.
String SheetPictureLabelText(const Sheet& sheet, NestLayout& layout, int layoutIndex, int copy, int mode)
{
    char text[64];
    // A copy beyond the listed parts falls back to the first one: with two parts listed, copy 1
    // takes the second part's label and copy 2 the first's again.
    JobPart* part = layout.parts.at(copy < layout.parts.count() ? copy : 0);
    JobItem* item = part ? part->owner : nullptr;
    String label;
    switch (mode) {
    case SheetOverlayItemAndPart:
        // An item can only come from a part, so once this test passes the part is known to exist
        // for the number text below.
        if (!item)
            return String();
        label = item->name();
        label.append("/");
        label.appendString(part->numberText());
        break;
    case SheetOverlayLayoutNumber:
        std::snprintf(text, sizeof text, "%i", layoutIndex + 1);
        label = text;
        break;
    // Continues the count from the sheet's number offset: with an offset of 10, layout index 2
    // reads 13 here and 3 in layout number mode.
    case SheetOverlayRunningNumber:
        std::snprintf(text, sizeof text, "%i", sheet.numberOffset() + layoutIndex + 1);
        label = text;
        break;
    case SheetOverlayItemName:
        if (!item)
            return String();
        label = item->name();
        break;
    default:
        return String();
    }
    // The four label modes all come through here, so a mirrored layout with index 2 reads "3-" in
    // layout number mode.
    if (layout.mirrored)
        label.append("-");
    return label;
}

// The first and last points of an island's walk; false for an island without elements.
bool SheetPictureIslandEnds(Island* island, Point3& first, Point3& last)
{
    ElementIterator it(0, island);
    if (!island || !it.isValid() || !it.element())
        return false;
    first = it.element()->startPoint();
    // The same iterator jumps to the end of the walk, so an island of one element gives that
    // element's own start and end.
    it.last();
    if (!it.element())
        return false;
    last = it.element()->endPoint();
    return true;
}

// The database's colour table, or the shop's defaults while it has none or it is not loaded.
const ColourTable& SheetAreaColours()
{
    Database& db = GetDatabase();
    if (db.member(MemberColours) && ColoursOf(db).count() > 0)
        return ColoursOf(db);
    // Static, so the returned reference outlives the call. The defaults are supplied on the first
    // call that needs them and kept for later ones.
    static ColourTable defaults;
    if (defaults.count() == 0)
        defaults.supplyDefaults();
    return defaults;
}

} // namespace

int SheetPictureLineWidth(int index)
{
    static const int widths[] = {1, 2, 4, 6, 10};
    return index >= 0 && index < 5 ? widths[index] : 1;
}

std::vector<SheetPictureLabel> CollectSheetPictureLabels(Sheet& sheet, const SheetPictureSettings& settings)
{
    std::vector<SheetPictureLabel> labels;
    if (settings.overlayMode == SheetOverlayNone)
        return labels;
    // Outside layout mode a layout gets one label however many copies it has; in layout mode each
    // copy gets its own.
    const bool layoutMode = InstalledNestOptions().strips.isLayoutMode();
    for (int i = 0; i < sheet.layouts.count(); ++i) {
        NestLayout* layout = sheet.layouts.layout(i);
        if (!layout)
            continue;
        Point3 at = layout->extent(false).centre();
        const int copies = layoutMode && layout->copies > 1 ? layout->copies : 1;
        for (int c = 0; c < copies; ++c) {
            String text = SheetPictureLabelText(sheet, *layout, i, c, settings.overlayMode);
            if (!text.isEmpty())
                labels.push_back({text, at, i, c});
            // Moves on even when the text was empty, so later copies keep their places: from a
            // centre at y 100 with a pitch of 50, the labels stand at 100, 150 and 200.
            at.y += layout->pitch;
        }
    }
    return labels;
}

SheetPicture::SheetPicture(Sheet* sheet, const SheetPictureSettings* given) : sheet(sheet)
{
    if (given)
        settings = *given;
}

IntRect SheetPicture::DrawSheet(DrawContext* dc, const IntRect& pixelRect)
{
    // Cleared before the early return, so that a call which draws nothing does not leave the
    // previous call's labels and count behind.
    drawnLabels.clear();
    copiesDrawn = 0;
    if (!dc || !sheet || !sheet->outline || !sheet->partList)
        return IntRect();
    // 1. The outline's extent fitted into the rectangle.
    Extent box;
    sheet->outline->extents(box, SheetPictureOutlineMask);
    // The fit has to come before any drawing or conversion, as everything below goes through the
    // transform it sets.
    fit(dc, pixelRect, box);
    const IntRect result = rectToScreen(box, false);
    ViewDrawingScope scope(*this);
    const int width = SheetPictureLineWidth(settings.lineWidthIndex);
    // The base pen stays pushed until the end. Steps that need another pen push it on top and pop
    // it again, which brings this one back for the outline and the parts.
    Pen main(settings.colour, PS_SOLID, width);
    dc->pushPen(&main);
    PartList& parts = *sheet->partList;

    // 3, 4. Pierce and stitch marks.
    for (int p = 0; p < parts.count(); ++p) {
        Part* part = parts.part(p);
        for (int i = 0; part && i < part->islandCount(); ++i) {
            Island* island = part->island(i);
            Point3 first, last;
            // The pierce mark stands at the start of the island's first element. An island without
            // elements gets none.
            if (settings.showPierces && SheetPictureIslandEnds(island, first, last))
                drawMarker(first, 2.0, false);
            if (settings.showStitches && island && island->gaps)
                for (Gap* gap : island->gaps->gaps)
                    if (gap && gap->isPlaced())
                        drawMarker(gap->midPoint(), 1.0, true);
        }
    }
    // 5. The used remnant areas, dotted grey.
    if (settings.showRemnant && sheet->occupiedParts && sheet->occupiedParts->count() > 0) {
        Pen dotted(SheetPictureGrey, PS_DOT, width);
        dc->pushPen(&dotted);
        for (int p = 0; p < sheet->occupiedParts->count(); ++p)
            drawPart(sheet->occupiedParts->part(p));
        dc->popPen();
    }
    // 6. The rip, solid grey.
    if (settings.ripPart && sheet->ripPart()) {
        Pen grey(SheetPictureGrey, PS_SOLID, width);
        dc->pushPen(&grey);
        drawPart(sheet->ripPart());
        dc->popPen();
    }
    // 7. Outline and parts.
    drawPart(sheet->outline);
    // Drawn after the remnant areas and the rip, so that where lines coincide the parts' own
    // colour lies over the grey.
    for (int p = 0; p < parts.count(); ++p)
        drawPart(parts.part(p));
    // 8. Each island's direction, filled in the settings' colour.
    if (settings.islandAnnotations) {
        Pen solid(settings.colour, PS_SOLID, 1);
        Brush filled(settings.colour);
        dc->pushPen(&solid);
        dc->pushBrush(&filled);
        drawPartListArrows(&parts, 4.0, 1.5);
        dc->popBrush();
        dc->popPen();
    }
    // 9. A rip-shear sheet's cuts and their names in red.
    if (sheet->kind == Sheet::KindRipShear) {
        Pen red(Colour(255, 0, 0), PS_SOLID, 1);
        dc->pushPen(&red);
        // Text colour and background mode are not kept on the pen stack, so the old values are
        // saved here and put back by hand after the loop.
        const Colour oldText = dc->setTextColor(Colour(255, 0, 0));
        const int oldMode = dc->setBkMode(TRANSPARENT);
        for (NestAnnotation* annotation : sheet->annotations) {
            if (!annotation)
                continue;
            if (annotation->line)
                annotation->line->draw(*this, nullptr, nullptr);
            if (!annotation->name.isEmpty())
                drawText(annotation->position, annotation->name.c_str(), 0, 0);
        }
        dc->setBkMode(oldMode);
        dc->setTextColor(oldText);
        dc->popPen();
    }
    // 11. The further strips' copies, dashed grey.
    if (sheet->stripCount() > 1) {
        Pen dashed(SheetPictureGrey, PS_DASH, width);
        dc->pushPen(&dashed);
        for (NestLayout* layout : sheet->layouts.layouts) {
            if (!layout || layout->copies < 2)
                continue;
            // Built once per layout, owned here, and then shifted for each copy rather than built
            // anew.
            std::unique_ptr<Part> built(layout->buildPart(OutputCaches, nullptr, nullptr));
            if (!built)
                continue;
            for (int c = 1; c < layout->copies; ++c) {
                // The shifts add up: with a pitch of 50, copy 1 is drawn at 50 and copy 2 at 100.
                // Copy 0 is where the part was built, so the loop starts at 1.
                built->move(Point3(0, layout->pitch, 0));
                drawPart(built.get());
                ++copiesDrawn;
            }
        }
        dc->popPen();
    }
    // 12. Traverses from the nesting corner of the sheet's machine, dotted; the arrow heads point the way
    // the torch travels.
    if (settings.showTraverses && sheet->kind != Sheet::KindRipShear) {
        const Machine* machine = sheet->findMachine();
        const int corner = machine ? machine->startCorner : 0;
        // Corners 2 and 3 take the right edge, 1 and 3 the top one, so on an outline from (0, 0)
        // to (3000, 1500) corner 1 starts at (0, 1500) and corner 2 at (3000, 0). Without a
        // machine the corner is 0, the lower left.
        Point3 current(corner == 2 || corner == 3 ? box.maxX() : box.minX(),
                       corner == 1 || corner == 3 ? box.maxY() : box.minY(), 0);
        Pen dotted(settings.colour, PS_DOT, width);
        Pen solid(settings.colour, PS_SOLID, 1);
        dc->pushPen(&dotted);
        Brush grey(SheetPictureGrey);
        Brush filled(settings.colour);
        // The traverses follow the order of the part list and of the islands within each part. The
        // current point is carried across parts, so one chain runs over the whole sheet.
        for (int p = 0; p < parts.count(); ++p) {
            Part* part = parts.part(p);
            for (int i = 0; part && i < part->islandCount(); ++i) {
                Point3 first, last;
                // An empty island is passed over without touching the current point, so the next
                // traverse starts from the last island that had elements.
                if (!SheetPictureIslandEnds(part->island(i), first, last))
                    continue;
                dc->line(worldToScreen(current), worldToScreen(first));
                // A traverse no longer than the tolerance has no usable direction, so it gets no
                // arrow head.
                if (settings.showArrows && current.distanceTo(first) > UnitTolerance()) {
                    LineElement traverse(current.x, current.y, first.x, first.y);
                    // The head is drawn with a solid pen, since dots would break up its small
                    // outline; popping it restores the dotted pen for the next traverse.
                    dc->pushPen(&solid);
                    dc->pushBrush(&filled);
                    drawArrow(&traverse, traverse.length(), false, 1.5);
                    dc->popBrush();
                    dc->popPen();
                }
                if (settings.islandAnnotations) {
                    dc->pushBrush(&grey);
                    drawMarker(first, 1.0, false);
                    dc->popBrush();
                }
                // The next traverse leaves from where this island's walk ended, not from where it
                // was pierced.
                current = last;
            }
        }
        dc->popPen();
    }
    // 13. Overlay labels, centred; with conditional overlays none wider or taller than its layout.
    if (settings.overlayMode != SheetOverlayNone) {
        const int oldMode = dc->setBkMode(TRANSPARENT);
        const Colour oldText = dc->setTextColor(settings.colour);
        for (const SheetPictureLabel& label : CollectSheetPictureLabels(*sheet, settings)) {
            if (settings.conditionalOverlays) {
                NestLayout* layout = sheet->layouts.layout(label.layout);
                // The layout needs no null test, because labels are collected only from layouts
                // that exist.
                const Extent part = layout->extent(false);
                const IntPoint size = dc->textExtent(label.text.c_str());
                // The text size is converted from pixels before it is compared with the layout's
                // world extent, and fabs drops the sign the conversion may give. Being too large
                // in one direction is enough to leave the label out.
                if (std::fabs(screenToWorldX(size.x)) > part.width() || std::fabs(screenToWorldY(size.y)) > part.height())
                    continue;
            }
            drawText(label.at, label.text.c_str(), 0, 0);
            // Recorded after the size test, so the list holds what was drawn and not everything
            // collected.
            drawnLabels.push_back(label.text);
        }
        dc->setTextColor(oldText);
        dc->setBkMode(oldMode);
    }
    // 14.
    dc->popPen();
    return result;
}

// ------------------------------------------------------------------------------------------------

SheetAreaPainter::SheetAreaPainter(Sheet* sheet, bool showUsed, const Colour* given)
    : sheet(sheet), hasBackground(given != nullptr), showUsedRemnant(showUsed ? 1 : 0)
{
    if (given)
        background = *given;
}

void SheetAreaPainter::setColours(Colour area, Colour outline, Colour used)
{
    areaColour = area;
    outlineColour = outline;
    usedColour = used;
    // One switch for everything: area, outline and used areas take the given colours, and
    // drawParts then makes no tool colour table for the parts either.
    useColourTable = 0;
}

Extent SheetAreaPainter::drawArea(DrawContext* dc, const IntRect& pixelRect, const Extent& worldBox)
{
    fit(dc, pixelRect, worldBox);
    // Worked out before the null test, so that a painter without a sheet still answers the world
    // box of the rectangle.
    const Extent whole = screenRectToWorld(pixelRect, false);
    if (!dc || !sheet)
        return whole;
    ViewDrawingScope scope(*this);
    const ColourTable& colours = SheetAreaColours();
    // Cut to the visible box. With the strip wholly out of view there is no area to fill, and the
    // margins are then not painted either.
    const Extent usable = sheet->stripBox(0).intersection(whole);
    if (usable.isValid() && !usable.isEmpty()) {
        const IntRect area = rectToScreen(usable, false);
        if (hasBackground) {
            Brush margins(background);
            dc->fillOutside(pixelRect, area, &margins);
        }
        Brush fill(useColourTable ? colours.colourByName("NC_SH") : areaColour);
        dc->fillRect(area, &fill);
    }
    if (sheet->outline) {
        Pen pen(useColourTable ? colours.colourByName("TC_CT_O") : outlineColour, PS_SOLID, 1);
        dc->pushPen(&pen);
        drawPart(sheet->outline);
        dc->popPen();
    }
    return whole;
}

void SheetAreaPainter::drawParts(DrawContext* dc, const IntRect* pixelRect)
{
    if (!dc || !sheet)
        return;
    ViewDrawingScope scope(*this);
    Extent clipBox;
    // Stays null without a rectangle, which asks for everything. The box it may point at is
    // declared outside the block so that it lasts through the draw calls.
    const Extent* clip = nullptr;
    if (pixelRect) {
        clipBox = screenRectToWorld(*pixelRect, true);
        clip = &clipBox;
    }
    const ColourTable& colours = SheetAreaColours();
    // Owned here and freed on return; parts get only the bare pointer, which is null once the
    // caller's own colours are set.
    std::unique_ptr<ColourTable> tools(useColourTable ? colours.subTable("TC") : nullptr);
    Pen single(outlineColour, PS_SOLID, 1);
    dc->pushPen(&single);
    // The rip comes first and the used areas last, so parts cover the rip and used areas cover the
    // parts. Neither is given the tool table; each has its own pen pushed instead.
    if (Part* rip = sheet->ripPart()) {
        Pen grey(SheetPictureGrey, PS_SOLID, 1);
        dc->pushPen(&grey);
        rip->draw(this, clip, nullptr, 1, 1, 0, 1025);
        dc->popPen();
    }
    if (sheet->partList)
        for (int p = 0; p < sheet->partList->count(); ++p)
            if (Part* part = sheet->partList->part(p))
                part->draw(this, clip, tools.get(), 1, 1, 0, 1025);
    if (showUsedRemnant && sheet->occupiedParts && sheet->occupiedParts->count() > 0) {
        Pen used(useColourTable ? colours.colourByName("NC_UR") : usedColour, PS_SOLID, 1);
        dc->pushPen(&used);
        for (int p = 0; p < sheet->occupiedParts->count(); ++p)
            if (Part* part = sheet->occupiedParts->part(p))
                part->draw(this, clip, nullptr, 1, 1, 0, 1025);
        dc->popPen();
    }
    dc->popPen();
}
