// Marks drawn on the faces of a duct box (hatching, zigzags, profile symbols, crosses, rectangles and
// grids), frames of square bars, and openings cut into a face of the model. Marks are lines of a
// dimension-line style: the views show them in the dimension colour.

#include "items/model/Pattern3d.h"

#include "foundation/Trig.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DLine.h"
#include "items/model/Item.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// The dimension-line style of marks, and the style of their standing circles.
constexpr int StyleMark = 8;
constexpr int StyleStandingCircle = 128;
constexpr double AngleTolerance = 0.01;

// Duct faces of copyToDuctFaces.
enum : int { FaceTop = 1, FaceBottom = 2, FacePlusY = 4, FaceMinusY = 8 };

enum : int { GridLines = 1, GridRectangles = 2 };
enum : int { OpeningEllipse = 0, OpeningDiamond = 1 };

// Grids count their marks and bars from a length over a pitch. A pitch far below the length, or a length
// that is no number, must not make a model build endless or exhaust memory (models are built before any
// check has looked at the dimensions), so no call makes more than these many. A bar costs some fifty
// entities and up to a millisecond: a grid of 1,000 frames (100 m of basket at a pitch of 100) is the most
// a call builds.
constexpr double MostMarksPerCall = 20000;
constexpr double MostBarsPerCall = 4000;

// A count as the grids truncate it (toward zero), at most limit; -1 for no number or a count of -1 and less.
int BoundedCount(double count, double limit)
{
    // The negated test also catches a count that is no number, since comparing it with anything
    // gives false.
    if (!(count > -1))
        return -1;
    // The limit comes before the cast, because converting a double beyond int's range is
    // undefined. So 3.9 gives 3, -0.5 gives 0 and infinity gives the limit.
    return int(std::min(count, limit));
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Marks

void Pattern3d::copyToDuctFaces(const Def3D& e, double width, double height, const Point3D& c, int faces,
                                int parallel)
{
    // Each face gets its own clone and e is left as it was. The turn about c comes before the
    // shift, because the shifts below are measured in the unturned axes.
    auto copy = [&](double ax, double dy, double dz) {
        Def3D* clone = e.clone();
        if (!clone)
            return;
        if (ax != 0)
            clone->rotateAbout(c, ax, 0, 0);
        if (dy != 0 || dz != 0)
            clone->translate(0, dy, dz);
        addEntity(clone);
    };
    if (faces & FaceTop)
        copy(0, 0, 0);
    // Either way a mark height / 2 above c lands height / 2 below it. Shifted, it keeps its y;
    // turned by 180, it is mirrored in y, and what stood outside the top stands outside the
    // bottom.
    if (faces & FaceBottom) {
        if (parallel)
            copy(0, 0, -height);
        else
            copy(180, 0, 0);
    }
    // The turn leaves the mark height / 2 from the axis, while the side lies at width / 2. For 400
    // by 200 the shift adds the missing 100.
    if (faces & FacePlusY)
        copy(270, width / 2 - height / 2, 0);
    if (faces & FaceMinusY) {
        // The same turn as for +y, so both sides show the mark alike. For 400 by 200 it stands at
        // +100, and the shift of -300 takes it to -200.
        if (parallel)
            copy(270, -(width + height) / 2, 0);
        else
            copy(90, -(width / 2 - height / 2), 0);
    }
}

void Pattern3d::addFaceMark(const Point3D& from, const Point3D& to, const Point3D& c, int faces, int parallel,
                            double width, double height)
{
    const Def3DLine mark(from, to, AllViews, StyleMark);
    copyToDuctFaces(mark, width, height, c, faces, parallel);
}

void Pattern3d::addHatchMarks(const Point3D& origin, int count, int zigzag, int acrossWidth, double length,
                              double width, double height)
{
    if (count <= 0)
        return;
    const double span = 0.8 * (acrossWidth ? width : height);
    const double pitch = span / count;
    const double stroke = 0.8 * length;
    const int faces = acrossWidth ? FaceTop | FaceBottom : FacePlusY | FaceMinusY;
    // Strokes for the side faces are drawn on the top plane too and turned over by
    // copyToDuctFaces, where y becomes height; hence the span taken from height. With length 1000
    // they run from x 100 to 900.
    Point3D p = origin.plus(length / 2 - stroke / 2, span / 2, height / 2);
    for (int i = 0; i < count; ++i) {
        const Point3D q = p.plus(zigzag && i % 2 == 1 ? -stroke : stroke, -pitch, 0);
        addFaceMark(p, q, origin, faces, 1, width, height);
        // A zigzag goes on from the end of the last stroke; plain hatching returns to the starting
        // x, one pitch further across.
        p = zigzag ? q : q.minusX(stroke);
    }
}

void Pattern3d::addProfileMarks(const Point3D& origin, int mode, int withBottom, double length, double width,
                                double height)
{
    if (mode == 0)
        return;
    const double u = owner ? owner->unitScale() : 1;
    const int faces = withBottom ? FaceBottom | FaceMinusY : FaceMinusY;
    auto mark = [&](const Point3D& a, const Point3D& b) { addFaceMark(a, b, origin, faces, 0, width, height); };
    const Point3D a0 = origin.plus(length / 2, 0, height / 2);
    // The symbol stands off the face: z beyond height / 2 becomes distance outward once the mark
    // is turned. A copy shifted to the bottom would point into the duct, so mark passes parallel
    // as 0.
    const Point3D s = origin.plusZ(height / 2 + 4 * u);
    mark(a0, a0.plusZ(4 * u));
    mark(s, s.plusX(length));
    mark(s, s.plusZ(2 * u));
    // Mode 2 closes the symbol to a rectangle. Other modes except 0 leave it open, with a short
    // stroke past the start.
    if (mode == 2) {
        mark(s.plus(length, 0, 2 * u), s.plusZ(2 * u));
        mark(s.plus(length, 0, 2 * u), s.plusX(length));
    } else {
        mark(s.plus(-2 * u, 0, 2 * u), s.plusZ(2 * u));
    }
}

void Pattern3d::addStandingCircle(const Point3D& c, double radius)
{
    for (double from : {0.0, 180.0}) {
        // The second half ends at 360, passed as 0. If its allocation fails, the first half stays
        // in the model.
        auto* half = new (std::nothrow) Def3DArc(c, radius, from, from + 180 == 360 ? 0 : from + 180, AllViews, 12, 0,
                                                 StyleStandingCircle, SpacingEqualAngles);
        if (!half)
            return;
        half->rotateAbout(c, 0, 90, 0);
        addEntity(half);
    }
}

void Pattern3d::addCrossMarks(const Point3D& origin, double width, double height, double length, int both)
{
    // The smallest dimension sets the size, so the strokes fit the top and the sides alike: 400 by
    // 200 by 1000 gives 160.
    const double m = 0.8 * std::min({width, height, length});
    const Point3D p = origin.plus(length / 2, 0, height / 2);
    if (both)
        addFaceMark(p.plusY(m / 2), p.minusY(m / 2), origin, 15, 1, width, height);
    addFaceMark(p.minusX(m / 2), p.plusX(m / 2), origin, 15, 1, width, height);
}

void Pattern3d::addZigzagMark(const Point3D& origin, int turned, double width, double height, double length)
{
    Pattern3d local(owner);
    // For the sides, width and height change places: the zigzag is drawn on top and bottom of that
    // box, and the turn by 90 below brings both onto the side faces.
    const double a = turned ? height : width;
    const double b = turned ? width : height;
    TurnedGroup group(local, turned);
    const double t = a / 10, s = length / 36;
    // The zigzag narrows along the length: each stroke one step shorter across and along.
    constexpr int steps[8][2] = {{8, 8}, {7, -8}, {6, 7}, {5, -6}, {4, 5}, {3, -4}, {2, 3}, {1, -2}};
    Point3D p = origin.plus(0, -a / 2 + t, b / 2);
    // The steps along add up to 36, so the zigzag ends at the full length. Across, in tenths of a
    // from one edge, its points lie at 1, 9, 1, 8, 2, 7, 3, 6 and 4.
    for (const auto& step : steps) {
        const Point3D q = p.plus(step[0] * s, step[1] * t, 0);
        local.addFaceMark(p, q, origin, FaceTop | FaceBottom, 1, a, b);
        p = q;
    }
    group.turn(origin, 90, 0, 0);
    append(local);
}

void Pattern3d::addRectangleMark(const Point3D& origin, double width, double length, double angle)
{
    Pattern3d local(owner);
    TurnedGroup group(local, angle != 0);
    const Point3D a = origin.plus(-length / 2, -width / 2, 0);
    const Point3D b = a.plus(length, width, 0);
    // FaceTop alone copies the line as it stands, so the width and height of 0 play no part.
    local.addFaceMark(a, a.plusX(length), origin, FaceTop, 0, 0, 0);
    local.addFaceMark(a, a.plusY(width), origin, FaceTop, 0, 0, 0);
    local.addFaceMark(b, b.minusX(length), origin, FaceTop, 0, 0, 0);
    local.addFaceMark(b, b.minusY(width), origin, FaceTop, 0, 0, 0);
    group.turn(origin, 0, 0, angle);
    append(local);
}

void Pattern3d::addGridMarks(const Point3D& origin, double width, double height, double span, double pitchX,
                             double pitchY, double angle, double rectWidth, double rectLength, int mode)
{
    // A pitch of 0 would make the counts endless.
    if (!(pitchX > 0) || !(pitchY > 0))
        return;
    Pattern3d local(owner);
    TurnedGroup group(local, angle != 0);
    if (mode == GridLines) {
        // One line more than whole pitches: a span of 1000 at 300 gives 4 lines, from x 50 to 950,
        // with the remainder halved between the ends.
        const int nx = BoundedCount(span / pitchX + 1, MostMarksPerCall / 2);
        Point3D p = origin.plus((span - (nx - 1) * pitchX) / 2, -width / 2, -height / 2);
        for (int i = 0; i < nx; ++i, p = p.plusX(pitchX))
            local.addFaceMark(p, p.plusY(width), origin, FaceTop, 1, width, height);
        const int ny = BoundedCount(width / pitchY + 1, MostMarksPerCall / 2);
        p = origin.plus(0, -(ny - 1) * pitchY / 2, -height / 2);
        for (int j = 0; j < ny; ++j, p = p.plusY(pitchY))
            local.addFaceMark(p, p.plusX(span), origin, FaceTop, 1, width, height);
    } else if (mode == GridRectangles) {
        // Here nx and ny are the highest index, not the count. A span of 1000 at 300 gives 2, so
        // columns at 200, 500 and 800; -1 gives none.
        const int nx = BoundedCount(span / pitchX - 1, MostMarksPerCall - 1);
        // The limit shares out what the columns leave, so (nx + 1) * (ny + 1) stays within
        // MostMarksPerCall.
        const int ny = BoundedCount(width / pitchY - 1, MostMarksPerCall / (nx + 1.0) - 1);
        const Point3D p0 = origin.plus((span - nx * pitchX) / 2, -ny * pitchY / 2, -height / 2);
        // Neighbours lie crosswise to each other: (0, 0) is turned by 90, (0, 1) by 0 and (1, 0)
        // by 180.
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j <= ny; ++j)
                local.addRectangleMark(p0.plus(i * pitchX, j * pitchY, 0), rectWidth, rectLength,
                                       (i % 2 == 0 ? 0 : 90) + (j % 2 == 1 ? 0 : 90));
    }
    group.turn(origin, 0, 0, angle);
    append(local);
}

// ------------------------------------------------------------------------------------------------
// Bar frames and face openings

void Pattern3d::addBarFrame(const Point3D& origin, double width, double height, double length, double barSize,
                            double pitch1, double pitch2, double ax, double ay, double az, int centred)
{
    if (!(pitch1 > 0) || !(pitch2 > 0))
        return;
    const double m = barSize;
    // A centred frame starts half a length back along az, and the turn at the end is about this
    // start, not about origin.
    const Point3D o = centred ? origin.polarXY(length / 2, az + 180) : origin;
    Pattern3d local(owner);
    TurnedGroup group(local, ax != 0 || ay != 0 || az != 0);
    auto bar = [&](const Point3D& at, double barLength, double barAz, double barAy) {
        local.addSectionPiece(at, m, m, barLength, 0, -1, barAz, barAy, 0, 90, 90, 1);
    };
    const int nx = BoundedCount((length - m) / pitch1 + 1, MostBarsPerCall / 4);
    const double x0 = ((length - m) - (nx - 1) * pitch1) / 2;
    for (int k = 0; k < nx; ++k) {
        const Point3D p = o.plus(x0 + k * pitch1, -width / 2, -height / 2);
        bar(p.plusZ(m / 2), width, 90, 0);
        // Two uprights and the bar below them form a U; no cross bar closes the frame at the top.
        bar(p.plusY(m / 2), height, 0, 270);
        bar(p.plusY(width - m / 2), height, 0, 270);
    }
    const int ny = BoundedCount((width - m) / pitch2 + 1, MostBarsPerCall / 4);
    // Bar axes lie evenly about the middle. Width 400, bars of 10 and a pitch of 100 give 4 bars,
    // at y -150, -50, 50 and 150.
    const double y0 = ((width - m) - (ny - 1) * pitch2) / 2 - width / 2 + m / 2;
    for (int j = 0; j < ny; ++j)
        bar(o.plus(0, y0 + j * pitch2, m / 2 - height / 2), length, 0, 0);
    const double side = width / 2 - m / 2;
    bar(o.plusY(side), length, 0, 0);
    bar(o.minusY(side), length, 0, 0);
    bar(o.plus(0, side, height / 2 - m / 2), length, 0, 0);
    bar(o.plus(0, -side, height / 2 - m / 2), length, 0, 0);
    group.turn(o, ax, ay, az);
    append(local);
}

void Pattern3d::cutFaceOpening(Def3DFace* face, int shape)
{
    if (!face)
        return;
    // Everything is read from the face before it may be deleted.
    Point3D p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = face->corners[i];
    const Point3D centre = face->centre;
    // Only the ellipse uses the normal, so it is brought up to date just for that shape.
    if (shape == OpeningEllipse)
        face->computeNormal();
    const Point3D normal = face->normal;
    const Point3D m01 = MidPoint3D(p[0], p[1]), m12 = MidPoint3D(p[1], p[2]), m23 = MidPoint3D(p[2], p[3]),
                  m30 = MidPoint3D(p[3], p[0]);
    // A face held by this model is taken out of both lists before it is deleted, so neither keeps
    // a dangling pointer, and the caller's pointer is dead afterwards. A face from elsewhere is
    // left alone.
    if (faces.indexOf(face) >= 0) {
        faces.eraseValue(face, false);
        groupFaces.eraseValue(face, false);
        delete face;
    }
    if (shape == OpeningDiamond) {
        const Def3DLine edges[4] = {Def3DLine(m30, m01, AllViews, StyleModelLine),
                                    Def3DLine(m01, m12, AllViews, StyleModelLine),
                                    Def3DLine(m12, m23, AllViews, StyleModelLine),
                                    Def3DLine(m23, m30, AllViews, StyleModelLine)};
        // Edge i joins the midpoints on either side of corner i, so each triangle fills one corner
        // and the diamond stays open.
        for (int i = 0; i < 4; ++i)
            addFaceToApex(edges[i], p[i], 1);
    } else if (shape == OpeningEllipse) {
        const double rx = m01.distanceTo(m23) / 2, ry = m30.distanceTo(m12) / 2;
        const double g = VectorAngle(normal.x, normal.z, false, AngleTolerance) + 180;
        const int segments = owner ? owner->segmentSetting() / 4 : 0;
        // The order matches the corners: quarter i is fanned out to p[i]. Reordering either would
        // stretch the fans across the opening.
        constexpr double quarters[4][2] = {{180, 270}, {90, 180}, {0, 90}, {270, 360}};
        for (int i = 0; i < 4; ++i) {
            Def3DEllipse quarter(centre, rx, ry, quarters[i][0], quarters[i][1], 0, segments, 1, StyleModelLine,
                                 SpacingEqualAngles);
            quarter.rotateAbout(centre, 0, g, 0);
            addFanToPoint(quarter, p[i], 0, 0);
        }
    }
}
