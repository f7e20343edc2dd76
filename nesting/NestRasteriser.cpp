/*
 * Turns the contours of a part into a raster of integer spans. run walks the islands, maps each
 * element into the scanned frame and gathers one Contour per island, whose pieces then enter the
 * crossing table as starts and ends of material. Pieces lying along a scan line are kept apart in
 * flats. Only when the islands are done does fill pair the crossings of each line, since those of
 * a hole must be sorted in among those of the outline. Starts round down and ends round up, which
 * widens the material on both sides.
 */
#include "nesting/NestRasteriser.h"

#include "foundation/CursorList.h"
#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <algorithm>
#include <cmath>

// With cells of 5, the value 12 gives 2, while 10 lies on an edge and gives 1. Zero gives -1, so
// callers limit the result before using it as an index.
int32_t LowerCell(double value, double cell)
{
    const double q = value / cell;
    const double t = std::trunc(q);
    return int32_t(q == t ? t - 1 : t);
}

// With cells of 5, both 12 and 10 give 3. A value on the far border of the box lands one past the
// last index, which the callers limit.
int32_t UpperCell(double value, double cell)
{
    return int32_t(std::trunc(value / cell) + 1);
}

void CrossingTable::reset(int lineCount)
{
    lines.assign(size_t(std::max(lineCount, 0)), {});
    for (auto& line : lines)
        line.reserve(4);
}

// Two pieces that meet on a scan line and travel on in the same direction both report the shared
// corner; a second copy would upset the depth count in fill. Crossings of separate contours that
// round to the same cell merge too, so starts and ends on a line need not match in number.
bool CrossingTable::add(int line, const ScanCrossing& crossing)
{
    if (line < 0 || line >= lineCount())
        return false;
    auto& list = lines[size_t(line)];
    // Sorted by position; at one position a start comes before an end.
    auto before = [](const ScanCrossing& a, const ScanCrossing& b) {
        return a.position != b.position ? a.position < b.position : (a.start && !b.start);
    };
    // The ordering covers both fields of a crossing, so an equal entry can only stand at the
    // insertion point and one test finds it.
    auto at = std::lower_bound(list.begin(), list.end(), crossing, before);
    if (at != list.end() && *at == crossing)
        return false;
    list.insert(at, crossing);
    return true;
}

// One contour in the frame being scanned (the part's own, or turned by 90 degrees): straight pieces and
// circular ones, and on which side of the travel the material lies.
struct NestRasteriser::Contour {
    struct Straight {
        double x1, y1, x2, y2;
    };
    struct Round {
        double cx, cy, r, from, to;   // counter-clockwise sweep from .. to, degrees
        bool whole, ccw;
    };
    std::vector<Straight> straights;
    std::vector<Round> rounds;
    bool materialLeft = true;
};

NestRasteriser::NestRasteriser(Part* part, double cellSize, int32_t w, int32_t h, bool rows, const int* stop)
    : rowDirection(rows), stopFlag(stop ? stop : &ownStop), cellSize(cellSize), columns(w + 1), rows(h + 1),
      part(part)
{
}

int NestRasteriser::run(NestRaster* output)
{
    if (!part || !output)
        return 0;
    table.reset(rowDirection ? rows : columns);
    flats.clear();
    // The turned frame maps (x, y) to (h - y, x): a counter-clockwise quarter turn that keeps the box's
    // lower corner at the origin, and keeps each contour's sense.
    const double turnedX = (rows - 1) * cellSize;
    auto map = [&](double x, double y) {
        return rowDirection ? Point3(x, y) : Point3(turnedX - y, x);
    };
    // Arc angles must turn with the frame, while a whole circle needs only its centre mapped.
    const double angleShift = rowDirection ? 0.0 : 90.0;
    for (int n = 0; n < part->islandCount() && *stopFlag == 0; ++n) {
        Island* island = part->island(n);
        if (!island || (island->kind != IslandInner && island->kind != IslandOuter))
            continue;
        Contour contour;
        // Clockwise positive: an outline running counter-clockwise, or a hole running clockwise, has its
        // material on the left.
        const double area = island->signedArea();
        contour.materialLeft = island->kind == IslandOuter ? area < 0 : area > 0;
        ElementIterator it(elementMask, island);
        if (!it.isValid())
            continue;
        // A continue inside this loop jumps to its condition, so a null element still advances the
        // iterator.
        do {
            PathElement* element = it.element();
            if (!element)
                continue;
            if (auto* line = dynamic_cast<LineElement*>(element)) {
                const Point3 a = map(line->x1, line->y1);
                const Point3 b = map(line->x2, line->y2);
                contour.straights.push_back({a.x, a.y, b.x, b.y});
            } else if (auto* arc = dynamic_cast<ArcElement*>(element); arc && arc->r > 0) {
                double lo = 0, hi = 0;
                AngleSpan(arc->angleStart, arc->angleEnd, arc->clockwise != 0, lo, hi);
                const Point3 c = map(arc->cx, arc->cy);
                contour.rounds.push_back({c.x, c.y, arc->r, lo + angleShift, hi + angleShift, false, arc->clockwise == 0});
            } else if (auto* circle = dynamic_cast<CircleElement*>(element); circle && circle->r > 0) {
                const Point3 c = map(circle->cx, circle->cy);
                contour.rounds.push_back({c.x, c.y, circle->r, 0, 360, true, circle->clockwise == 0});
            } else {
                // Other elements, and arcs or circles without a positive radius, become a chain of
                // straight pieces that begins at the start point.
                CursorList<Point3> points;
                element->appendPoints(points);
                Point3 previous = map(element->startPoint().x, element->startPoint().y);
                for (int k = 0; k < points.count(); ++k) {
                    const Point3 p = map(points.at(k).x, points.at(k).y);
                    contour.straights.push_back({previous.x, previous.y, p.x, p.y});
                    previous = p;
                }
            }
        } while (!it.advance() && *stopFlag == 0);
        addCrossings(contour);
    }
    // A stopped run leaves the output as it was. The answer is the same 0 as after a full run, so
    // a caller has to look at its own flag.
    if (*stopFlag != 0)
        return 0;
    fill(*output);
    return 0;
}

void NestRasteriser::addCrossings(const Contour& contour)
{
    for (const auto& s : contour.straights)
        addLineCrossings(s.x1, s.y1, s.x2, s.y2, contour.materialLeft);
    for (const auto& r : contour.rounds)
        addCircleCrossings(r.cx, r.cy, r.r, r.from, r.to, r.whole, r.ccw, contour.materialLeft);
}

// With cells of 5, an outline from 10 to 30 gives a start at 1 and an end at 7. The clamp brings
// the outward rounding back into the box: a start at 0 would otherwise stand at -1.
void NestRasteriser::addCrossing(int line, bool start, double x)
{
    const int32_t positions = rowDirection ? columns : rows;
    int32_t position = start ? LowerCell(x, cellSize) : UpperCell(x, cellSize);
    position = std::clamp(position, 0, positions - 1);
    table.add(line, ScanCrossing{start, position});
}

void NestRasteriser::addLineCrossings(double x1, double y1, double x2, double y2, bool materialLeft)
{
    if (y1 == y2) {
        // Between two round corners nothing else crosses this line: without the piece itself the row
        // would hold the corners only.
        const double line = y1 / cellSize;
        if (line == std::trunc(line) && line >= 0 && line < table.lineCount()) {
            const int32_t positions = rowDirection ? columns : rows;
            flats.push_back(FlatPiece{int(line), std::clamp(LowerCell(std::min(x1, x2), cellSize), 0, positions - 1),
                                      std::clamp(UpperCell(std::max(x1, x2), cellSize), 0, positions - 1)});
        }
        return;
    }
    // Travelling up with the material on the left, the material lies before the crossing: an end.
    const bool start = (y2 > y1) != materialLeft;
    const int first = std::max(0, LowerCell(std::min(y1, y2), cellSize));
    const int last = std::min(table.lineCount() - 1, UpperCell(std::max(y1, y2), cellSize));
    for (int i = first; i <= last; ++i) {
        const double y = i * cellSize;
        if (y < std::min(y1, y2) || y > std::max(y1, y2))
            continue;
        // At an endpoint the given x is used instead of an interpolated one, so two pieces sharing
        // a corner reach the same cell and the table can drop the repeat.
        const double x = y == y1 ? x1 : y == y2 ? x2 : x1 + (y - y1) * (x2 - x1) / (y2 - y1);
        addCrossing(i, start, x);
    }
}

// A scan line meets the circle at cx - s and cx + s. With cells of 2, centre 10 and radius 5, a
// solid disc gives a start at 2 and an end at 8 on the line through its centre. A hole gives an
// end at 3 and a start at 7, so holes shrink where solids grow.
void NestRasteriser::addCircleCrossings(double cx, double cy, double r, double from, double to, bool whole,
                                        bool ccw, bool materialLeft)
{
    constexpr double AngleSlack = 1e-9;
    auto inSweep = [&](double angle) {
        if (whole)
            return true;
        // atan2 answers -180 to 180, so the angle is brought into the full turn that begins at
        // from. For a sweep from 350 to 380, an angle of 10 becomes 370 and counts.
        while (angle < from - AngleSlack)
            angle += 360;
        while (angle > from + 360 - AngleSlack)
            angle -= 360;
        return angle <= to + AngleSlack;
    };
    // Left of a counter-clockwise travel lies the inside of the circle.
    const bool materialInside = ccw == materialLeft;
    const int first = std::max(0, LowerCell(cy - r, cellSize));
    const int last = std::min(table.lineCount() - 1, UpperCell(cy + r, cellSize));
    for (int i = first; i <= last; ++i) {
        const double dy = i * cellSize - cy;
        if (std::fabs(dy) > r)
            continue;
        const double s = std::sqrt(std::max(0.0, r * r - dy * dy));
        const double leftAngle = std::atan2(dy, -s) * 180.0 / Pi;
        const double rightAngle = std::atan2(dy, s) * 180.0 / Pi;
        if (inSweep(leftAngle))
            addCrossing(i, materialInside, cx - s);
        if (inSweep(rightAngle))
            addCrossing(i, !materialInside, cx + s);
    }
}

bool NestRasteriser::insideAt(int line, int32_t position) const
{
    // The crossing's own point on the part: in the turned frame (position, line) maps back to
    // (line, h - position).
    const Point3 p = rowDirection ? Point3(position * cellSize, line * cellSize)
                                  : Point3(line * cellSize, (rows - 1 - position) * cellSize);
    return part->containsPoint(p, false);
}

// A span runs from the first start to an end followed by a start or by nothing, so of several ends
// in a row the last one closes it. Ends with no span open are passed over.
void NestRasteriser::fill(NestRaster& output) const
{
    output.clear();
    output.cellSize = cellSize;
    for (int i = 0; i < table.lineCount(); ++i) {
        const auto& line = table.line(i);
        int depth = 0;
        bool open = false;
        int32_t openedAt = 0;
        for (size_t k = 0; k < line.size(); ++k) {
            const ScanCrossing& c = line[k];
            if (c.start) {
                if (!open) {
                    open = true;
                    openedAt = c.position;
                }
                ++depth;
                continue;
            }
            if (!open)
                continue;
            const bool deep = depth > 1;
            --depth;
            const bool lastOfLine = k + 1 == line.size();
            // Since repeats are dropped, depth alone cannot tell whether material ends here, so
            // the part is asked. Take starts at 2 and 4, an end at 5, a start at 7 and an end at
            // 9: if 5 is inside, one span 2 to 9 results, otherwise 2 to 5 and 7 to 9.
            if (deep && !lastOfLine && insideAt(i, c.position))
                continue;
            if (lastOfLine || line[k + 1].start) {
                output.addSpanAt(CellSpan{openedAt, c.position}, i);
                open = false;
                depth = 0;
            }
        }
    }
    // Flat pieces must go in before normalise, because uniteSpanAt leaves area and widest to be
    // brought up to date there.
    for (const FlatPiece& flat : flats)
        output.uniteSpanAt(CellSpan{flat.from, flat.to}, flat.line);
    output.normalise(true);
    // The sides change places in the turned frame: a box of 30 by 20 cells gives a raster 20 wide
    // and 30 high. The sizes state the whole box, even where the spans fill less of it.
    const int32_t width = (rowDirection ? columns : rows) - 1;
    const int32_t height = (rowDirection ? rows : columns) - 1;
    output.fullWidth = output.usedWidth = width;
    output.fullHeight = output.usedHeight = height;
}
