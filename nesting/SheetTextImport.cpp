// Nests made by another system, read back from keyed text files: one file a sheet, a header that names the
// sheet, its material and its size, then one block a placed part describing its contours move by move. The
// text is parsed by KeyedSheetText; here the header becomes the sheet and each block a part.

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartOutlineBuilder.h"
#include "nesting/KeyedSheetText.h"
#include "nesting/Sheet.h"
#include "tables/machines/RectangleParts.h"

#include <algorithm>
#include <string>

namespace {

enum : int { KeyedTextBlockMissing = 905, KeyedTextAnnotationAlone = 906, KeyedTextBeyondRange = 9613,
             KeyedTextInformation = 274, KeyedTextUnreadable = 11040 };

// Tells the user at which line the file left the geometry's working range.
void TellBeyondRange(const char* path, size_t line)
{
    String text;
    text.format("%s\n\n", path ? path : "");
    text.appendFormat(DictionaryText(KeyedTextBeyondRange), int(line));
    FoundationMessage(text.c_str(), DictionaryText(KeyedTextInformation), HookOk | HookIconWarning);
}

// The selection the part's box and placing work on (every contour, lead and mark).
constexpr uint32_t KeyedPlaceMask = 751;

// Lead kinds a lead block stands for: a straight one of its length, an arc one of its diameter.
constexpr int KeyedLeadStraight = 1;
constexpr int KeyedLeadArc = 3;

}

int Sheet::readTextFile(const char* path)
{
    delete outline;
    outline = nullptr;
    delete partList;
    partList = nullptr;
    delete occupiedParts;
    occupiedParts = nullptr;
    clearRipPart();
    materialIndex = -1;
    gaugeIndex = -1;
    startOffset = 0;

    std::string text;
    if (!KeyedSheetText::readFile(path, text))
        return 0;
    KeyedSheetText file(text);
    partList = new PartList;
    KeyedSheetHeader header;
    file.readHeader(header);
    if (file.beyondRangeLine() != 0) {
        TellBeyondRange(path, file.beyondRangeLine());
        return 0;
    }
    if (file.unreadableLine() != 0) {
        String text;
        text.format("%s\n\n", path ? path : "");
        text.appendFormat(DictionaryText(KeyedTextUnreadable), int(file.unreadableLine()), file.unreadableText().c_str());
        FoundationMessage(text.c_str(), DictionaryText(KeyedTextInformation), HookOk | HookIconWarning);
        delete partList;
        partList = nullptr;
        return 0;
    }
    outline = MakeRectanglePart(Extent::fromBounds(0, 0, header.length, header.width), IslandOuter, "", 0);
    if (outline)
        outline->name = header.name.c_str();
    int material = -1;
    int gauge = -1;
    if (GetDatabase().resolveMaterial(header.material.c_str(), header.thickness, header.wireGauge, &material, &gauge,
                                      1)) {
        materialIndex = material;
        gaugeIndex = gauge;
    }
    if (!header.started)
        return 0;
    // The count is the file's word: the blocks end with the file whatever it says.
    int result = 1;
    for (int i = 0; i < header.announced; ++i) {
        Part* part = file.findBlockStart() ? readPartBlock(file, path) : nullptr;
        if (file.beyondRangeLine() != 0) {
            // The block's part is left out and so is the rest: nothing past the working range reaches a part.
            delete part;
            TellBeyondRange(path, file.beyondRangeLine());
            result = 0;
            break;
        }
        if (!part) {
            String title;
            title.appendFormat("%s %i", DictionaryText(KeyedTextBlockMissing), i);
            FoundationMessage(path, title.c_str(), HookOk | HookIconInformation);
            result = 0;
            break;
        }
        partList->add(part);
    }
    return result;
}

Part* Sheet::readPartBlock(KeyedSheetText& file, const char* path)
{
    KeyedPartBlock block;
    file.readBlock(block);
    if (!block.ended)
        return nullptr;

    PartOutlineBuilder builder(0);
    builder.beginPart();
    bool leadOpen = false;
    bool leadHeld = false;
    bool leadArc = false;
    double leadLength = 0;
    bool leadsOn = true;
    Point3 current;
    for (const KeyedDirective& d : block.directives) {
        switch (d.kind) {
        case KeyedDirective::Kerf: builder.setCompensation(d.value); break;
        case KeyedDirective::LeadStart:
            leadOpen = true;
            leadHeld = false;
            leadArc = false;
            leadLength = 0;
            break;
        case KeyedDirective::LeadEnd:
            if (leadOpen && leadHeld && leadsOn) {
                if (d.leadIn)
                    builder.setLeadIn(leadArc ? KeyedLeadArc : KeyedLeadStraight, leadLength);
                else
                    builder.setLeadOut(leadArc ? KeyedLeadArc : KeyedLeadStraight, leadLength, 0);
                builder.leadsOn();
                builder.applyFileLeads = 1;
            }
            leadOpen = false;
            break;
        case KeyedDirective::LeadsOff: leadsOn = false; break;
        case KeyedDirective::LeadsOn: leadsOn = true; break;
        case KeyedDirective::ToolOff: builder.closeOutline(1); break;
        case KeyedDirective::ToolOn: builder.setLayerCode(d.value); break;
        case KeyedDirective::Move:
            builder.closeOutline(1);
            // A lead belongs to the contour its block stands in.
            builder.setLeadIn(0, 0);
            builder.setLeadOut(0, 0, 0);
            builder.leadsOff();
            current = Point3(d.v[2], d.v[3]);
            break;
        case KeyedDirective::Line: {
            const Point3 from(d.v[0], d.v[1]);
            const Point3 to(d.v[2], d.v[3]);
            if (leadOpen) {
                leadHeld = true;
                leadLength += from.distanceTo(to);
            } else {
                builder.addLine(from, to, 0);
            }
            current = to;
            break;
        }
        case KeyedDirective::Arc: {
            const Point3 start(d.v[0], d.v[1]);
            const Point3 end(d.v[2], d.v[3]);
            const Point3 centre(d.v[4], d.v[5]);
            if (leadOpen) {
                leadHeld = true;
                leadArc = true;
                leadLength = std::max(leadLength, 2 * centre.distanceTo(start));
            } else {
                builder.addArcByPoints(start, centre, end, d.clockwise ? 1 : 0, 0);
            }
            current = end;
            break;
        }
        case KeyedDirective::Annotate:
            // The annotation names the contour being drawn; before its first element there is none.
            if (builder.island && builder.path && builder.path->count() > 0)
                builder.island->label = d.text.c_str();
            else
                FoundationMessage(path, DictionaryText(KeyedTextAnnotationAlone), HookOk | HookIconInformation);
            break;
        case KeyedDirective::Pierce:
            if (builder.path && builder.path->count() == 0)
                builder.addPoint(current);
            break;
        }
    }
    Part* part = builder.takePart();
    if (part && part->islandCount() == 0) {
        delete part;
        part = nullptr;
    }
    if (!part)
        return nullptr;
    part->name = block.name.c_str();
    part->number = block.item;
    // The reference point is taken with the part turned back to 0 degrees, then it is turned to its place.
    part->angle = block.rotation;
    part->place(Point3(0, 0), 0, PlaceTurnTo, KeyedPlaceMask);
    Extent box;
    part->extents(box, KeyedPlaceMask);
    part->origin = box.minCorner();
    part->place(Point3(0, 0), block.rotation, PlaceTurnTo, KeyedPlaceMask);
    return part;
}
