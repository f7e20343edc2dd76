/*
 * Marks the rail of a bend's turning vanes on the owner's current part and adds the vanes to its
 * model as short lines. MakeAirturnPiece fills the table record that drawPieces and buildModel
 * depend on, so a piece constructed directly has no table data yet. Both methods take the rail's
 * direction from dx and dy after mirroring, and both put the first vane half the double thickness
 * plus one pitch along it.
 */
#include "items/components/AirturnPiece.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/ItemOwner.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

enum : int { AirturnLineStyle = 9, AirturnViewMask = 16 };

// Mark codes share the field with real hole sizes, so only an exact match counts as a mark.
bool IsHoleCode(double size)
{
    return size == double(HoleCodeMarkLine) || size == double(HoleCodeMarkCut);
}

// A size that draws something: not 0 and not the no-hole code.
bool DrawsHoles(double size)
{
    return size != 0 && size != double(HoleCodeNothing);
}

// Holes of a pair stand apart across the rail: for a round hole when they do not overlap, for a mark
// whenever a spread is given.
bool DrawsPairs(double spread, double size)
{
    return IsHoleCode(size) ? spread != 0 : spread >= size;
}

} // namespace

// The owner must exist already, since its material thickness is read here; the record is left for
// MakeAirturnPiece to fill.
AirturnPiece::AirturnPiece(Item* owner, double dx, double dy, int set)
    : PatternComponent(owner), dx(dx), dy(dy), set(set), doubleThickness(2 * owner->materialThickness())
{
}

int AirturnPiece::railStations(double railLength, double pitch, double& rest)
{
    rest = 0;
    // A pitch of 0 or less (an edited record) would step for ever.
    if (!(pitch > 0))
        return 0;
    // A longer rail gets an odd number of stations, one of them at its middle: length 500 at pitch
    // 100 gives 5 stations and a rest of 100. A short one gets two, and the rest can be negative:
    // length 80 gives -20.
    const int stations = 2 * pitch >= railLength ? 2 : int(railLength / 2 / pitch) * 2 + 1;
    rest = railLength - (stations - 1) * pitch;
    return stations;
}

void AirturnPiece::drawPieces(int mirrorX, int mirrorY)
{
    Item& o = *owningItem;
    const double x = mirrorX ? -dx : dx, y = mirrorY ? -dy : dy;
    const double a = VectorAngle(y, x, true, 0.01);
    double startX = 0, startY = 0;
    o.penPosition(startX, startY);
    auto hole = [&](double size) { o.drawSizedHole(size); };
    // The three moves of a pair cancel out, so the pen is back on the rail's centre line for the
    // next step whether or not holes were drawn.
    auto pairOrHole = [&](bool pairs, double spread, bool draw, double size) {
        if (pairs) {
            o.moveByPolar(spread / 2, a - 90);
            if (draw)
                hole(size);
            o.moveByPolar(spread, a + 90);
            if (draw)
                hole(size);
            o.moveByPolar(spread / 2, a - 90);
        } else if (draw) {
            hole(size);
        }
    };

    const double d = record.railHoleSize, c = record.vaneHoleSize;
    // Rail holes take precedence; the vane holes are used only when the rail hole size draws
    // nothing.
    if (DrawsHoles(d)) {
        double rest = 0;
        const int stations = railStations(record.railLength, record.railHolePitch, rest);
        // Half the rest lies beyond each end station, so this asks for at least one hole diameter
        // between an end hole's centre and the end.
        const bool endHoles = rest >= 2 * d;
        const bool pairs = DrawsPairs(record.holeSpread, d);
        for (int i = 0; i < stations; ++i) {
            // The pen moves even where an end hole is left out, because the later stations are
            // counted from there.
            o.moveByPolar(i == 0 ? doubleThickness / 2 - record.endDistance + rest / 2 : record.railHolePitch, a);
            const bool end = i == 0 || i == stations - 1;
            pairOrHole(pairs, record.holeSpread, endHoles || !end, d);
        }
    } else if (DrawsHoles(c)) {
        const bool pairs = DrawsPairs(record.holeSpread, c);
        o.moveByPolar(doubleThickness / 2, a);
        o.moveByPolar(record.vanePitch, a);
        for (int i = 0; i < record.vaneCount; ++i) {
            pairOrHole(pairs, record.holeSpread, true, c);
            o.moveByPolar(record.vanePitch, a);
        }
    }
    // The holes have moved the pen along the rail, and the centre line must begin at the corner
    // where they started.
    o.setPenPosition(startX, startY);

    o.beginIsland(IslandOpen, 1);
    o.beginUnnamedPath();
    o.lineBy(x, y);
    o.finishPath();
    o.finishIsland(0, 0);
    // The caller gets the pen back where it was before the call.
    o.setPenPosition(startX, startY);
}

void AirturnPiece::buildModel(Pattern3d& target, const Point3D& origin, int mirrorX, int mirrorY, double depth)
{
    const double x = mirrorX ? -dx : dx, y = mirrorY ? -dy : dy;
    const double a = VectorAngle(y, x, true, 0.01);
    // The direction of a vane's two arms follows the mirror flags alone, not the signs of dx and
    // dy.
    const double sx = mirrorX ? -1 : 1, sy = mirrorY ? -1 : 1;
    const double step = 2 * unitScale();
    const double along = doubleThickness / 2 + record.vanePitch;
    Point3D p(origin.x + along * cosd(a), origin.y + along * sind(a), origin.z);
    for (int i = 0; i < record.vaneCount; ++i) {
        // Each vane is two short arms meeting at p, drawn once at the top and again lower by
        // depth, with no upright lines between.
        const Point3D low(p.x, p.y, p.z - depth);
        const Point3D across(p.x, p.y - sy * step, p.z), acrossLow(p.x, p.y - sy * step, p.z - depth);
        const Point3D back(p.x - sx * step, p.y, p.z), backLow(p.x - sx * step, p.y, p.z - depth);
        target.addLine(p, across, AirturnViewMask, AirturnLineStyle);
        target.addLine(low, acrossLow, AirturnViewMask, AirturnLineStyle);
        target.addLine(p, back, AirturnViewMask, AirturnLineStyle);
        target.addLine(low, backLow, AirturnViewMask, AirturnLineStyle);
        p.x += record.vanePitch * cosd(a);
        p.y += record.vanePitch * sind(a);
    }
}

void MakeAirturnPiece(Item& owner, std::unique_ptr<AirturnPiece>& slot, double dx, double dy, double size,
                      double value, int n)
{
    // Emptying the slot first means that every early return below leaves no piece behind from
    // earlier sizes.
    slot.reset();
    ItemOwner* job = owner.owner;
    // An owner without a job item counts as index 0 and returns before job is used.
    const int index = job ? job->airturnRecordIndex(n) : 0;
    if (index <= 0)
        return;
    // The sizes are stored in the set even if the table or the minimum size then refuses the
    // piece.
    job->setAirturnSizes(n, dx, dy, size, value);
    // The piece is made before the lookup because the table needs its double thickness and writes
    // into its record.
    auto piece = std::make_unique<AirturnPiece>(&owner, dx, dy, n);
    // The record sizes the rail for the two legs, the bend's angle and the size across the vanes.
    if (!AirturnRecord(index, dx, dy, size, value, piece->doubleThickness, piece->record))
        return;
    // The minimum size is a length: it is compared with the size across the vanes, not with the angle.
    if (piece->record.minimumSize > value)
        return;
    // Only a piece that passed every check reaches the slot; a value equal to the minimum size
    // passes.
    slot = std::move(piece);
}
