#include "nesting/SheetPlacementCheck.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"

#include <algorithm>
#include <memory>

namespace {

// One copy of a layout as it is cut, with its box and, once asked for, its outline shrunk by the hair.
struct CheckedCopy {
    int layout = -1;
    std::unique_ptr<Part> part;
    Extent box;
    std::unique_ptr<Part> shrunk;

    Part& inner(double hair)
    {
        if (!shrunk) {
            shrunk.reset(GrownPartCopy(*part, -hair));
            for (Island* island : shrunk->islands)
                if (island)
                    island->orient();
        }
        return *shrunk;
    }
};

// Only the outlines count: leads, extensions and open cuts lie where the outline lets them.
void KeepOutlines(Part& part)
{
    for (int i = part.islandCount() - 1; i >= 0; --i) {
        Island* island = part.island(i);
        if (!island)
            continue;
        if (!island->isSelectable() || (island->kind != IslandOuter && island->kind != IslandInner)) {
            part.islands.removeAt(i, true);
            continue;
        }
        island->removeJoinedLeadPaths();
        island->removeLeadInPaths();
        island->removeLeadOutPaths();
        island->removeExtensionPaths();
    }
    part.invalidate(false, true, true);
}

bool Within(const Extent& box, const Extent& area)
{
    return box.minX() >= area.minX() && box.minY() >= area.minY() && box.maxX() <= area.maxX() &&
           box.maxY() <= area.maxY();
}

bool Meets(const Extent& a, const Extent& b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

String PartName(NestLayout& layout)
{
    String text;
    const JobPart* part = layout.part();
    if (!part)
        return text;
    if (part->owner)
        text.format("%s - %s", part->owner->fullName().c_str(), part->label().c_str());
    else
        text = part->label();
    return text;
}

} // namespace

std::vector<SheetPlacementFault> FindSheetPlacementFaults(Sheet& sheet)
{
    std::vector<SheetPlacementFault> faults;
    const double hair = 10 * CurrentUnits().geometryTolerance();
    Extent area = sheet.extent(true);
    area.inflate(hair);
    // With the edge options applied parts may reach over the edge: output trims them to the sheet.
    const bool overEdge = sheet.edgeSettings.applied != 0;
    std::vector<CheckedCopy> copies;
    for (int l = 0; l < sheet.layouts.count(); ++l) {
        NestLayout* layout = sheet.layoutAt(l);
        if (!layout || layout->excluded)
            continue;
        bool outside = false;
        for (int k = 0; k < std::max(1, int(layout->copies)); ++k) {
            CheckedCopy copy;
            copy.layout = l;
            copy.part.reset(layout->placedCopy(k));
            if (!copy.part)
                continue;
            KeepOutlines(*copy.part);
            if (copy.part->islandCount() == 0)
                continue;
            copy.part->extents(copy.box, MaskContour);
            outside = outside || (!overEdge && !Within(copy.box, area));
            copies.push_back(std::move(copy));
        }
        if (outside)
            faults.push_back({l, -1});
    }
    // The copies of one layout stand a pitch apart: each pair is tested like any other.
    for (size_t i = 0; i < copies.size(); ++i)
        for (size_t j = i + 1; j < copies.size(); ++j) {
            CheckedCopy& a = copies[i];
            CheckedCopy& b = copies[j];
            if (!Meets(a.box, b.box))
                continue;
            const bool known = std::any_of(faults.begin(), faults.end(), [&](const SheetPlacementFault& f) {
                return f.layout == a.layout && f.other == b.layout;
            });
            if (known)
                continue;
            if (a.inner(hair).overlaps(b.inner(hair), 0, true, true, false, false))
                faults.push_back({a.layout, b.layout});
        }
    return faults;
}

String SheetPlacementFaultLines(Sheet& sheet, const char* sheetName, const std::vector<SheetPlacementFault>& faults)
{
    String lines;
    for (const SheetPlacementFault& fault : faults) {
        NestLayout* layout = sheet.layoutAt(fault.layout);
        NestLayout* other = fault.other >= 0 ? sheet.layoutAt(fault.other) : nullptr;
        if (!layout)
            continue;
        if (other)
            lines.appendFormat("%s: %s %s %s\n", sheetName, PartName(*layout).c_str(),
                               DictionaryText(TextNestCheckOverlaps), PartName(*other).c_str());
        else
            lines.appendFormat("%s: %s %s\n", sheetName, PartName(*layout).c_str(), DictionaryText(TextNestCheckOutside));
    }
    return lines;
}

String SheetPlacementName(const Sheet& sheet, int place)
{
    String text;
    text.format("%s %d (%s)", DictionaryText(TextNestCheckSheet), sheet.sheetNumber >= 0 ? sheet.sheetNumber : place,
                sheet.name().c_str());
    return text;
}
