#pragma once
// A nest sheet's placed parts as NC output cuts them (every copy, turned and mirrored), written for the
// outside check frame/tests/catalogue_nest_check.py: tab-separated lines, "sheet NAME X0 Y0 X1 Y1 MARGIN GAP",
// then per part "part SHEET LABEL OUTERS HOLES", its outer islands and its holes as WKT multipolygons.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include "nesting/SheetPlacementCheck.h"

#include <string>
#include <vector>

namespace placedoutlines {

// An island's contour as a WKT ring, arcs as chords within the tolerance; empty for fewer than 3 points.
inline std::string WktRing(Island& island, double tolerance)
{
    std::vector<Point3> points = ContourRing(island, tolerance);
    if (points.size() < 3)
        return "";
    if (points.front().distanceTo(points.back()) > 1e-9)
        points.push_back(points.front());
    std::ostringstream out;
    out.precision(10);
    out << "((";
    for (size_t i = 0; i < points.size(); ++i)
        out << (i ? ", " : "") << points[i].x << " " << points[i].y;
    out << "))";
    return out.str();
}

// "ITEM / part N NAME": the job item's name, the part's number and its geometry's name.
inline std::string PartLabel(const NestLayout& layout)
{
    const JobPart* part = const_cast<NestLayout&>(layout).part();
    std::string label = part && part->owner ? part->owner->itemName.c_str() : "?";
    label += " / part " + std::to_string(part ? part->number : 0);
    if (part && part->geometry && !part->geometry->name.isEmpty())
        label += std::string(" ") + part->geometry->name.c_str();
    std::replace(label.begin(), label.end(), '\t', ' ');
    return label;
}

struct PlacedOutline {
    std::string label;
    std::string line;   // the "part" line
    Extent box;         // of every ring, holes too: each is cut where it lies
};

inline std::string SheetLine(Sheet& sheet, const std::string& name, double margin, double gap)
{
    const Extent whole = sheet.extent(false);
    std::ostringstream head;
    head.precision(10);
    head << "sheet\t" << name << "\t" << whole.minX() << "\t" << whole.minY() << "\t" << whole.maxX() << "\t"
         << whole.maxY() << "\t" << margin << "\t" << gap << "\n";
    return head.str();
}

// The sheet's placed parts as NestLayout::buildPart makes them for output, all copies.
inline std::vector<PlacedOutline> PlacedOutlines(Sheet& sheet, const std::string& name, double tolerance)
{
    std::vector<PlacedOutline> placed;
    for (NestLayout* layout : sheet.layouts.layouts) {
        std::unique_ptr<Part> built(layout->buildPart(OutputWithTools | LayoutModeAllCopies, nullptr, nullptr));
        if (!built)
            continue;
        PlacedOutline p;
        p.label = PartLabel(*layout);
        std::string outers, holes;
        for (Island* island : built->islands) {
            if (!island || (island->kind != IslandOuter && island->kind != IslandInner))
                continue;
            const std::string ring = WktRing(*island, tolerance);
            if (ring.empty())
                continue;
            std::string& target = island->kind == IslandOuter ? outers : holes;
            target += (target.empty() ? "" : ", ") + ring;
            Extent own;
            island->extents(own, MaskContour);
            p.box = p.box.united(own);
        }
        if (outers.empty())
            continue;
        p.line = "part\t" + name + "\t" + p.label + "\tMULTIPOLYGON (" + outers + ")\t" +
                 (holes.empty() ? "MULTIPOLYGON EMPTY" : "MULTIPOLYGON (" + holes + ")") + "\n";
        placed.push_back(std::move(p));
    }
    return placed;
}

} // namespace placedoutlines
