/*
 * Builds a straight length of steel section as a 3D model from a ring of section points at z = 0,
 * its copy at z = L, the faces between them, the end faces and two connector marks. readDimensions
 * copies the parameters into working values that holeRow, sectionOutline and endQuads read, so it
 * must run first; checkDimensions and fillModel both call it. Point order in the outline is a
 * shared rule, because endQuads and the box's skipped sides address points by index. Sides stay
 * loose flat pieces until the holes are cut. A round bar or tube gets its surface from buildRound
 * instead.
 */
#include "items/further/ItemClass1355.h"

#include "foundation/Trig.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DFace.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t MemberShapesFirst[] = {1810, 161, 3, 34, -1};
// The first four entries repeat MemberShapesFirst in the same order, because the option's value is
// cast straight to the shape enum in readDimensions. A new shape belongs at the end; inserted
// earlier, it would change what a stored 3 (the box) means.
const int32_t MemberShapes[] = {1810, 161, 3, 34, 142, 4738, -1};
const int32_t MemberOrientations[] = {2592, 2593, -1};
const int32_t MemberRoundKinds[] = {66, 65, -1};
const int32_t MemberCentred[] = {837, -1};
constexpr int32_t WebLabelFirst = 10, WebLabel = 4739, RoundLabel = 76, HeightLabel = 1;
// Marks a parameter as not given. It is compared with ==, so only this exact value counts, and it
// must be replaced before any arithmetic or it would pass for a real distance.
constexpr double MemberNotGiven = 1e6;
constexpr int MemberSideEdges = 15;
// A face lies in a plane across x when its corners' x differ by less than this.
constexpr double MemberPlaneTolerance = 1e-7;

// A flat, convex piece of a side face, in a plane of constant x, while the holes are cut into it.
using Piece = std::vector<Point3D>;

double Coordinate(const Point3D& p, bool alongZ)
{
    return alongZ ? p.z : p.y;
}

// The part of the piece on one side of the line where the y (or z) coordinate equals value.
Piece ClipPiece(const Piece& piece, bool alongZ, double value, bool below)
{
    // Walks the edges once: a corner on the wanted side is kept, and an edge that changes side
    // adds its crossing point. With da = -100 and db = 300, t = -100 / -400 = 0.25, a quarter of
    // the way from a to b. A convex piece stays convex, which PieceHolds and the fan in AddPiece
    // rely on.
    Piece out;
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        const Point3D& a = piece[i];
        const Point3D& b = piece[(i + 1) % n];
        const double da = Coordinate(a, alongZ) - value, db = Coordinate(b, alongZ) - value;
        // A corner exactly on the line counts as inside for both directions, so the two halves of
        // a cut share their border points.
        const bool ina = below ? da <= 0 : da >= 0, inb = below ? db <= 0 : db >= 0;
        if (ina)
            out.push_back(a);
        if (ina != inb && da != db) {
            const double t = da / (da - db);
            out.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
        }
    }
    // A sliver along the line has no area.
    return out.size() >= 3 ? out : Piece{};
}

// The piece holds the point (y, z) of its plane: it lies on the same side of every edge.
bool PieceHolds(const Piece& piece, double y, double z)
{
    int sign = 0;
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        const Point3D& a = piece[i];
        const Point3D& b = piece[(i + 1) % n];
        const double cross = (b.y - a.y) * (z - a.z) - (b.z - a.z) * (y - a.y);
        // A point on an edge's line has no side there and is passed over, so a hole that touches
        // the piece's border is still held. The first clear edge sets the expected sign, so either
        // winding of the piece works.
        if (std::fabs(cross) < 1e-9)
            continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

// The hole cutting works in y and z alone and takes x from the first corner, so it suits only
// pieces that pass here. The flanges' top and bottom faces fail, and so does a side whose corners
// a turned end has moved apart in x.
bool AcrossX(const Piece& piece)
{
    for (const Point3D& p : piece)
        if (std::fabs(p.x - piece[0].x) > MemberPlaneTolerance)
            return false;
    return piece.size() >= 3;
}

void AddPiece(Pattern3d& model, const Piece& piece)
{
    if (piece.size() == 4) {
        model.addQuadFace(piece[0], piece[1], piece[2], piece[3], MemberSideEdges, -1, 0, 0);
        return;
    }
    // A convex piece fanned from its first corner; only its own outline is drawn.
    for (size_t i = 1; i + 1 < piece.size(); ++i) {
        // Bit 2 draws the edge from corner i to i + 1, bit 1 the edge leaving the first corner and
        // bit 4 the edge returning to it, so the fan's inner spokes stay undrawn. Five corners
        // give three triangles with masks 3, 2 and 6.
        int mask = 2;
        if (i == 1)
            mask |= 1;
        if (i + 2 == piece.size())
            mask |= 4;
        model.addTriangle(piece[0], piece[i], piece[i + 1], mask, -1);
    }
}

} // namespace

ItemClass1355::ItemClass1355(int32_t patternNumber)
{
    // Pattern number 0 adds no parameters or options. Otherwise only the oldest set is registered
    // here, and upgradeParameters adds the later ones.
    if (patternNumber == 0)
        return;
    addLength(Height, 600, HeightLabel);
    addLength(Width, 300, 50);
    addLength(Length, 3000, 197);
    addLength(Flange, 30, 155);
    addLength(SecondThickness, 30, 155);
    addLength(Fifth, 0, 69);
    addLength(Sixth, 0, 69);
    addLength(Web, 15, WebLabelFirst);
    addAngle(FrontAcross, 0, 3);
    addAngle(BackAcross, 0, 3);
    addOption(new ChoiceOption(Shape, 0, 16, MemberShapesFirst));
    this->patternNumber = patternNumber;
}

void ItemClass1355::upgradeParameters()
{
    // Each step tests the version afresh, so an item at version 1 passes through all four steps in
    // one call. The steps add parameters at the enum's next indexes, so their order must stay as
    // it is.
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addOption(new ChoiceOption(Turned, 0, 1091, MemberOrientations));
        addAngle(FrontAlong, 0, 3);
        addAngle(BackAlong, 0, 3);
    }
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        setOptionChoices(Shape, MemberShapes);
        setParameterLabel(Web, WebLabel);
        addLength(LipDepth, 0, 199);
        addLength(LipWidth, 0, 199);
    }
    if (parameterSetVersion < 4) {
        parameterSetVersion = 4;
        addOption(new ChoiceOption(Tube, 0, 4240, MemberRoundKinds));
    }
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addLength(FirstHole, 500, 1458);
        addLength(HoleDepth, 200, 1459);
        addLength(HoleAcross, 100, 1386);
        addLength(HoleAlong, 200, 3856);
        addLength(HolePitch, 400, 1389);
        addParameter(new Parameter(HoleCount, 0, 202, UnitKindPlain));
    }
    // This part stands outside the version steps, so the special values are also set for an item
    // that is already current.
    if (Parameter* depth = parameter(HoleDepth))
        depth->setSpecialValues(MemberCentred);
    for (int n : {HolePitch, HoleCount, SecondThickness, Sixth, Web, LipWidth})
        setParameterSpecialValue(n);
}

void ItemClass1355::declareConnectors()
{
    // The round section's ends are round, sized by the diameter alone.
    const bool round = int(optionValue(Shape)) == RoundBar;
    for (int end = 0; end < 2; ++end)
        declareConnector(Height, round ? Height : Width, round ? 2 : 1, -1, "", 1);
}

void ItemClass1355::readDimensions()
{
    ensureCalculated();
    height = parameterValue(Height);
    width = parameterValue(Width);
    memberLength = parameterValue(Length);
    flangeThickness = parameterValue(Flange);
    // Puts another value in place of one not given and records the substitute as the parameter's
    // fallback. zeroToo treats 0 the same way; the lip width needs that because it is added as 0,
    // so with T = 30 the lips become 30 wide. A value used as a substitute must be read before the
    // call that needs it.
    auto fallback = [this](int n, double otherwise, bool zeroToo) {
        double v = parameterValue(n);
        if (v == MemberNotGiven || (zeroToo && v == 0)) {
            v = otherwise;
            setParameterFallback(n, v);
        }
        return v;
    };
    secondThickness = fallback(SecondThickness, flangeThickness, false);
    fifth = parameterValue(Fifth);
    sixth = fallback(Sixth, fifth, false);
    lipDepth = parameterValue(LipDepth);
    lipWidth = fallback(LipWidth, flangeThickness, true);
    webThickness = fallback(Web, flangeThickness, false);
    // Relies on the four angles being consecutive in the enum: front across, back across, front
    // along, back along. fillModel picks them by these positions.
    for (int i = 0; i < 4; ++i)
        endAngles[i] = parameterValue(FrontAcross + i);
    sectionShape = int(optionValue(Shape));
    const double W = width, t = webThickness, T = flangeThickness, H = height;
    switch (sectionShape) {
    case ISection:
    case Tee:
        // The web stands in the middle, from x = a to W - a. A width of 300 and a web of 15 give a
        // = 142.5, so the web runs from 142.5 to 157.5.
        flangeOffset = (W - t) / 2;
        break;
    case Box:
        flangeOffset = W - 2 * T;
        break;
    default:
        flangeOffset = W - t;
        break;
    }
    clearHeight = sectionShape == Tee ? H - T : H - 2 * T;
    if (sectionShape == RoundBar) {
        // The round shape has one size, so the width follows the diameter and fillModel's test for
        // a size cannot fail on a width that does not apply. Both branches set the label, since
        // the shape may have changed since the last call.
        width = height;
        setParameterFallback(Width, width);
        setParameterLabel(Height, RoundLabel);
    } else {
        setParameterLabel(Height, HeightLabel);
    }
    firstHole = parameterValue(FirstHole);
    holeDepth = parameterValue(HoleDepth);
    holeAcross = parameterValue(HoleAcross);
    holeAlong = parameterValue(HoleAlong);
    holePitch = parameterValue(HolePitch);
    holeCountValue = parameterValue(HoleCount);
    // fillModel adds the points anew after this call, so clearing here keeps repeated builds from
    // piling them up. A check on its own also leaves the list empty until the next build.
    points.clear();
}

void ItemClass1355::holeRow(int& count, double& pitch) const
{
    // The span leaves the same distance free at both ends. With L = 3000 and the first hole at 500
    // it is 2000: a pitch of 400 gives 2000 / 400 + 1 = 6 holes, and a count of 5 without pitch
    // gives 2000 / 4 = 500 between them.
    const double span = memberLength - 2 * firstHole;
    pitch = holePitch;
    count = 0;
    if (holeCountValue == MemberNotGiven) {
        if (!(pitch > 0) || pitch == MemberNotGiven)
            return;
        const double n = span / pitch + 1;
        // The limit is applied while n is still a double, since a tiny pitch can make it larger
        // than an int can hold. A first position past the member's middle makes the span negative
        // and the count 0.
        count = n > 0 ? int(std::min(n, double(MostHoles))) : 0;
    } else {
        const double n = std::trunc(holeCountValue);
        count = n > 0 ? int(std::min(n, double(MostHoles))) : 0;
        if (pitch == MemberNotGiven) {
            // A single hole needs no pitch; more than one spread over the span.
            pitch = count > 1 ? span / (count - 1) : 0;
            if (count > 1 && !(pitch > 0))
                count = 0;
        }
    }
    if (count > 1 && !(pitch > 0))
        count = 0;
}

int ItemClass1355::checkDimensions(int)
{
    readDimensions();
    // The answer is the index of the parameter to correct, or DimensionsValid. With neither pitch
    // nor count the row cannot be worked out, and the count is named.
    if (holePitch == MemberNotGiven && holeCountValue == MemberNotGiven)
        return HoleCount;
    int count = 0;
    double pitch = 0;
    holeRow(count, pitch);
    const bool wanted = holeCountValue == MemberNotGiven ? holePitch != MemberNotGiven : holeCountValue >= 1;
    // Holes closer than their own length would run into each other.
    if (wanted && holePitch != MemberNotGiven && holePitch < holeAlong)
        return HolePitch;
    // Only a pitch derived from the count can still be too small here, so the count is named: 12
    // holes over a span of 2000 stand 2000 / 11 = 181.8 apart, too close for holes 200 long.
    if (wanted && count > 1 && pitch < holeAlong)
        return HoleCount;
    if (holeCountValue != MemberNotGiven && holeCountValue >= 1) {
        // The row's outer edges lie half a hole beyond the first and last centres. Five holes from
        // 500 at a pitch of 400, each 200 long, have their last centre at 2100 and end at 2200.
        const double last = firstHole + (count - 1) * pitch;
        if (holeCountValue > MostHoles || firstHole - holeAlong / 2 < 0 || last + holeAlong / 2 > memberLength)
            return HoleCount;
    }
    return DimensionsValid;
}

std::vector<Point3D> ItemClass1355::sectionOutline() const
{
    // P and R matter only to the I-section and the channel, where a P of 0 or less picks the plain
    // outline. endQuads makes the same test on the lip depth; if the two disagreed, its indexes
    // would join the wrong points.
    const double W = width, H = height, T = flangeThickness, t = webThickness, a = flangeOffset;
    const double P = lipDepth, R = lipWidth;
    std::vector<std::pair<double, double>> xy;
    switch (sectionShape) {
    case ISection:
        if (P <= 0)
            xy = {{0, 0},       {W, 0},      {W, -T},     {W - a, -T}, {W - a, -(H - T)}, {W, -(H - T)},
                  {W, -H},      {0, -H},     {0, -(H - T)}, {a, -(H - T)}, {a, -T},       {0, -T}};
        else
            xy = {{0, 0},           {W, 0},           {W, -P},          {W - R, -P},      {W - R, -P + T},
                  {W - T, -P + T},  {W - T, -T},      {W - a, -T},      {W - a, -(H - T)}, {W - T, -(H - T)},
                  {W - T, -H + P - T}, {W - R, -H + P - T}, {W - R, -H + P}, {W, -H + P},    {W, -H},
                  {0, -H},          {0, -H + P},      {R, -H + P},      {R, -H + P - T},  {T, -H + P - T},
                  {T, -(H - T)},    {a, -(H - T)},    {a, -T},          {T, -T},          {T, -P + T},
                  {R, -P + T},      {R, -P},          {0, -P},          {0, 0}};
        break;
    case Channel:
        if (P <= 0)
            xy = {{0, 0}, {W, 0}, {W, -T}, {t, -T}, {t, -(H - T)}, {W, -(H - T)}, {W, -H}, {0, -H}};
        else
            xy = {{0, 0},          {W, 0},           {W, -P},          {W - R, -P},      {W - R, -P + T},
                  {W - T, -P + T}, {W - T, -T},      {t, -T},          {t, -(H - T)},    {W - T, -(H - T)},
                  {W - T, -H + P - T}, {W - R, -H + P - T}, {W - R, -H + P}, {W, -H + P}, {W, -H},
                  {0, -H}};
        break;
    case Angle:
        xy = {{0, 0}, {W, 0}, {W, -T}, {t, -T}, {t, -H}, {0, -H}};
        break;
    case Box:
        // One ring holds both rectangles, the outer as points 0 to 4 and the inner as 5 to 9, each
        // closed by repeating its first corner.
        xy = {{0, 0}, {W, 0}, {W, -H}, {0, -H}, {0, 0}, {T, -T}, {W - T, -T}, {W - T, -(H - T)}, {T, -(H - T)}, {T, -T}};
        break;
    case Tee:
        xy = {{0, 0}, {W, 0}, {W, -T}, {W - a, -T}, {W - a, -H}, {a, -H}, {a, -T}, {0, -T}};
        break;
    default:
        xy = {{0, 0}};
        break;
    }
    std::vector<Point3D> ring;
    for (const auto& [x, y] : xy)
        ring.emplace_back(x, y, 0);
    ring.emplace_back(0, 0, 0);
    return ring;
}

std::vector<std::array<int, 4>> ItemClass1355::endQuads() const
{
    // These sections are not convex, so each end face is split into quads. In the plain I-section
    // {0, 1, 2, 11} is the top flange, {8, 5, 6, 7} the bottom one and {3, 4, 9, 10} the web
    // between them.
    switch (sectionShape) {
    case ISection:
        if (lipDepth <= 0)
            return {{0, 1, 2, 11}, {8, 5, 6, 7}, {3, 4, 9, 10}};
        return {{0, 1, 6, 23},    {1, 2, 5, 6},     {2, 3, 4, 5},     {7, 8, 21, 22},
                {14, 15, 20, 9},  {10, 11, 12, 13}, {14, 13, 10, 9},  {15, 16, 19, 20},
                {16, 17, 18, 19}, {23, 24, 27, 0},  {24, 25, 26, 27}};
    case Channel:
        if (lipDepth <= 0)
            return {{0, 1, 2, 3}, {0, 3, 4, 7}, {4, 5, 6, 7}};
        return {{0, 1, 6, 7}, {1, 2, 5, 6}, {2, 3, 4, 5}, {0, 7, 8, 15}, {8, 9, 14, 15}, {9, 10, 13, 14}, {10, 11, 12, 13}};
    case Angle:
        return {{0, 1, 2, 3}, {3, 4, 5, 0}};
    case Box:
        return {{0, 1, 6, 5}, {1, 2, 7, 6}, {2, 3, 8, 7}, {3, 0, 5, 8}};
    case Tee:
        return {{0, 1, 2, 7}, {3, 4, 5, 6}};
    default:
        return {};
    }
}

void ItemClass1355::buildRound(Pattern3d& model)
{
    const double D = height, T = flangeThickness, L = memberLength;
    const int n = segmentSetting();
    const bool tube = optionValue(Tube) != 0;
    // A wall as thick as the radius leaves no bore: the tube is then a bar.
    const bool bored = tube && D - 2 * T > 0;
    // The circle takes up x from 0 to D, as the other sections take up 0 to W, but it is centred
    // on y = 0 instead of hanging below it.
    const Point3D front(D / 2, 0, 0);
    for (double z : {0.0, L}) {
        const Point3D centre = front.plusZ(z);
        const Def3DArc outer(centre, D / 2, 0, 360, AllViews, n, 1, 1, SpacingEqualAngles);
        if (bored) {
            const Def3DArc inner(centre, D / 2 - T, 0, 360, AllViews, n, 1, 1, SpacingEqualAngles);
            model.joinRings(outer, inner, 10, 0, 0, 0, 0, 0);
        } else {
            model.addFanToPoint(outer, centre, 0, 0);
        }
    }
    model.addRoundConeDefault(front, D, L, 0, 270);
    if (bored)
        model.addRoundConeDefault(front, D - 2 * T, L, 0, 270);
}

void ItemClass1355::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const double L = memberLength;
    const bool round = sectionShape == RoundBar;
    std::vector<Point3D> front = sectionOutline(), back;
    for (const Point3D& p : front)
        back.push_back(p.plusZ(L));
    if (!round) {
        // Each end turns about the middle of its own section, so the centre line keeps the length
        // L. The across angle comes before the along angle, and swapping them would change an end
        // that has both.
        const Point3D C1(width / 2, -height / 2, 0), C2 = C1.plusZ(L);
        for (size_t i = 0; i < front.size(); ++i) {
            if (endAngles[0] != 0)
                front[i].rotateAboutUnskewed(C1, 0, endAngles[0], 0, 1);
            if (endAngles[1] != 0)
                back[i].rotateAboutUnskewed(C2, 0, endAngles[1], 0, 1);
            if (endAngles[2] != 0)
                front[i].rotateAboutUnskewed(C1, endAngles[2], 0, 0, 2);
            if (endAngles[3] != 0)
                back[i].rotateAboutUnskewed(C2, endAngles[3], 0, 0, 2);
        }
    }
    // A section or member of no size has no surface.
    const bool sized = height > 0 && width > 0 && L > 0 && flangeThickness > 0;
    if (sized && round) {
        buildRound(*model);
    } else if (sized) {
        // The sides as pieces, so that the holes can be cut into them; the ring's jump from the box's
        // outer to its inner outline, and the closing copy of the origin, make no side.
        std::vector<Piece> pieces;
        for (size_t i = 0; i + 1 < front.size(); ++i) {
            if (sectionShape == Box && (i == 4 || i == 9))
                continue;
            if (front[i].isNear(front[i + 1], 1e-9) && back[i].isNear(back[i + 1], 1e-9))
                continue;
            // The corners go round the side without crossing, as ClipPiece and PieceHolds need.
            pieces.push_back({front[i], front[i + 1], back[i + 1], back[i]});
        }
        int count = 0;
        double pitch = 0;
        holeRow(count, pitch);
        const double d = holeDepth == MemberNotGiven ? height / 2 : holeDepth;
        const double s = holeAcross, u = holeAlong;
        for (int k = 0; k < count && s > 0 && u > 0; ++k) {
            const double zk = firstHole + k * pitch;
            // Depth counts downwards and y upwards, hence the minus: d = 200 and s = 100 give y
            // from -250 to -150, and a hole at 500 with u = 200 runs from z = 400 to 600.
            const double z1 = zk - u / 2, z2 = zk + u / 2, y1 = -d - s / 2, y2 = -d + s / 2;
            std::vector<Piece> next;
            for (Piece& piece : pieces) {
                // Only a piece across the line's path that holds the whole hole is cut.
                const bool holds = AcrossX(piece) && PieceHolds(piece, y1, z1) && PieceHolds(piece, y1, z2) &&
                                   PieceHolds(piece, y2, z1) && PieceHolds(piece, y2, z2);
                if (!holds) {
                    next.push_back(std::move(piece));
                    continue;
                }
                const double x = piece[0].x;
                // Four parts remain around the hole: all before z1, all after z2, and from the
                // strip between them what lies below y1 and above y2. The next hole is looked for
                // among these parts, so one from 800 to 1000 is found in the part after 600. A
                // hole that overlaps an earlier one fits no part and is not cut.
                const Piece strip = ClipPiece(ClipPiece(piece, true, z1, false), true, z2, true);
                for (const Piece& p : {ClipPiece(piece, true, z1, true), ClipPiece(piece, true, z2, false),
                                       ClipPiece(strip, false, y1, true), ClipPiece(strip, false, y2, false)})
                    if (!p.empty())
                        next.push_back(p);
                // Even holes elliptical, odd ones drawn as their rectangle's edges.
                Def3DFace hole(Point3D(x, y1, z1), Point3D(x, y2, z1), Point3D(x, y2, z2), Point3D(x, y1, z2), 0, -1,
                               0, 1, 0);
                model->addHoleOpening(&hole, k % 2);
            }
            pieces = std::move(next);
        }
        for (const Piece& piece : pieces)
            AddPiece(*model, piece);
        for (const std::vector<Point3D>* ring : {&front, &back})
            for (const auto& q : endQuads()) {
                const auto& r = *ring;
                if (std::max({q[0], q[1], q[2], q[3]}) < int(r.size()))
                    model->addQuadFace(r[q[0]], r[q[1]], r[q[2]], r[q[3]], 0, -1, 0, 0);
            }
    }

    // The marks and points from here on are made even when the member has no surface.
    const Point3D mark = round ? Point3D(height / 2, 0, 0) : Point3D(width / 2, -height / 2, 0);
    for (int end = 1; end <= 2; ++end) {
        const Point3D at = end == 1 ? mark : mark.plusZ(L);
        model->beginGroup();
        model->addConnectorSolid(at, 0, end, 0, 0, 0, 0);
        model->endGroup();
        model->rotateGroup(at, end == 1 ? -90 : 90, 0, 0);
    }
    const bool turned = optionValue(Turned) == 1;
    // Turning comes last so that surface, holes and marks move together. The stored points get the
    // same two turns in the same order below, or they would no longer lie on the model.
    if (turned) {
        model->computeExtents();
        model->rotateAll(0, -90, 0);
        model->rotateAll(-90, 0, 0);
    }
    for (size_t i = 0; i < front.size(); ++i)
        for (Point3D p : {front[i], back[i]}) {
            if (turned) {
                p.rotateAbout(Point3D(0, 0, 0), 0, -90, 0);
                p.rotateAbout(Point3D(0, 0, 0), -90, 0, 0);
            }
            points.insertAt(p);
        }
}
