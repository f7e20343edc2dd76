#include "items/branches/ItemClass1318.h"

#include "items/branches/DevelopedRails.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/ItemInternal.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointRing.h"
#include "items/model/RoundDevelopment.h"

#include <cmath>

namespace {

const int32_t SeamPlaces1318[] = {1191, 1709, 1189, 1710, -1};
const int32_t Allowances1318[] = {113, 114, 115, -1};
const int32_t NoYes1318[] = {65, 66, -1};
const int32_t PieceChoices1318[] = {990, 991, 992, -1};
constexpr int RoundSection1318 = 2;
constexpr int SeamReference1318 = 1;
// 3D placements as the catalogue gives them.
constexpr int EveryView1318 = 63, AxisView1318 = 27, AxisStyle1318 = 2, BelowView1318 = 54, BesideView1318 = 45;

} // namespace

ItemClass1318::ItemClass1318(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const ParameterPlace lengths[] = {{DuctDiameter, 400, 1088}, {PipeDiameter, 300, 1087}, {DuctLength, 600, 1090},
                   {FirstFlat, 25, 213},      {SecondFlat, 50, 212},     {Extension, 0, 1047}};
    AddParameterPlaces(*this, lengths);
    addOption(new ChoiceOption(SeamPlace, 0, 98, SeamPlaces1318));
    addOption(new ChoiceOption(PipeAllowance, 0, 1506, Allowances1318));
    addOption(new ChoiceOption(DuctAllowance, 0, 1507, Allowances1318));
    addOption(new RangeOption(FirstEdgeValue, 0, 0, 100, 2306));
    addOption(new RangeOption(SecondEdgeValue, 0, 0, 100, 2307));
    addOption(new ChoiceOption(AlternateTags, 0, 2822, NoYes1318));
    addOption(new ChoiceOption(Pieces, 0, 1126, PieceChoices1318));
    this->patternNumber = patternNumber;
}

double ItemClass1318::length()
{
    return parameterValue(DuctLength);
}

void ItemClass1318::readDimensions()
{
    ensureCalculated();
    Db = sizeWithConnectorParam(parameterValue(DuctDiameter), 0, DuctAllowance, 0);
    Dm = sizeWithConnectorParam(parameterValue(PipeDiameter), 0, PipeAllowance, 0);
    R = Db / 2;
    r = Dm / 2;
    L = parameterValue(DuctLength);
    h3 = parameterValue(FirstFlat);
    h4 = parameterValue(SecondFlat);
    extension = parameterValue(Extension);
    S = 2 * patternSegmentSetting();
    // Sizes the angles cannot be worked out for leave them 0; the check refuses them.
    const bool sized = R > 0 && r > 0 && r <= R && h3 >= 0 && h3 <= 2 * R && h4 >= 0 && h4 <= 2 * R;
    A = sized ? ChordAngle(R, Dm) : 0;
    s3 = sized ? SegmentAngle(R, h3) : 0;
    s4 = sized ? SegmentAngle(R, h4) : 0;
    e = sized ? SegmentAngle(R, R - r) : 0;
    g = (e - s3) / 2;
    c = (360 - A - 2 * g - s3 - s4 - e) / 2;
    N1 = sectorCount(A);
    N2 = sectorCount(g);
    N3 = sectorCount(c);
    N4 = sectorCount(s4);
    N5 = sectorCount(e);
}

int ItemClass1318::sectorCount(double x) const
{
    int n = int(S * x / 360);
    if (n % 2 != 0)
        n += n > 0 ? 1 : -1;
    return n;
}

int ItemClass1318::checkDimensions(int)
{
    readDimensions();
    if (!(parameterValue(DuctDiameter) > 0) || !(R > 0))
        return DuctDiameter;
    if (!(h3 >= 0 && h3 <= 2 * R))
        return FirstFlat;
    if (!(h4 >= 0 && h4 <= 2 * R))
        return SecondFlat;
    // The pipe must fit under the duct, and be wide enough for the saddle to have segments.
    if (!(r > 0) || r > R || N1 < 2)
        return PipeDiameter;
    if (!(L > 0))
        return DuctLength;
    // A first flat too high leaves its neighbours negative, a second one wider than the pipe.
    if (g < 0)
        return FirstFlat;
    if (c < 0)
        return SecondFlat;
    return DimensionsValid;
}

std::vector<Point3D> ItemClass1318::outlineRing(const Point3D& B, int saddle)
{
    std::vector<Point3D> ring;
    auto put = [&](Point3D p) {
        if (!saddle)
            p.y = B.y;
        ring.push_back(p);
    };
    auto depth = [&](double theta) { return SaddleDepth(R, r, 90, 0, theta); };
    // 1: over the pipe on the +x side, from the saddle's middle, in whole-degree steps.
    const int t1 = N1 > 0 ? 180 / N1 : 0;
    for (int k = 0; k <= N1 / 2 - 1; ++k) {
        const double phi = k * t1;
        put(B.plusX(R).polarYZ(r, phi + 90).minusX(depth(phi)));
    }
    // 2-4: down the wall, the first flat's middle, and up again.
    const double t2 = N2 > 0 ? g / N2 : 0;
    for (int k = 0; k <= N2; ++k)
        ring.push_back(B.polarXZ(R, A / 2 + k * t2));
    quarter[1] = int(ring.size());
    ring.push_back(B.minusZ(R - h3));
    for (int k = 0; k <= N2; ++k)
        ring.push_back(B.polarXZ(R, A / 2 + g + s3 + k * t2));
    // 5: over the pipe on the -x side up to the second flat.
    double a = A / 2 + 2 * g + s3;
    const double ch = ChordOfSegment(R, h4);
    const double hh = ch > 0 ? ChordAngle(r, ch) / 2 : 0;
    const double t3 = N3 > 0 ? (90 - hh) / N3 : 0;
    for (int k = 1; k <= N3 - 1; ++k) {
        const double phi = k * t3;
        put(B.minusX(R).polarYZ(r, 180 - phi).plusX(depth(phi + 90)));
    }
    a += c;
    // 6: the second flat, on the pipe at the saddle end, straight at the plain one.
    flatStart = int(ring.size());
    if (N4 > 0) {
        if (saddle) {
            // Standing across y at x = -(R - h4): from where the wall leaves the pipe to where it meets it.
            DynPtrArray<Point3D> arc;
            ArcPointRing(r, r, 270, B.minusX(R - h4), N4, &arc, 270 - hh, 270 + hh, 1, 0, 1);
            for (const Point3D* p : arc)
                ring.push_back(*p);
        } else {
            for (int k = 0; k <= N4; ++k)
                ring.push_back(B.polarXZ(R, a).plusZ(k * ch / N4));
        }
        a += s4;
    }
    flatEnd = int(ring.size()) - 1;
    quarter[2] = N4 > 0 ? flatStart + N4 / 2 : flatStart;
    // 7: over the pipe on the -x side, down from the second flat.
    for (int k = N4 > 0 ? N3 - 1 : N3; k >= 0; --k) {
        const double phi = k * t3;
        put(B.minusX(R).polarYZ(r, phi).plusX(depth(270 - phi)));
    }
    a += c;
    // 8: up the wall; 9: back over the pipe to the saddle's middle.
    quarter[3] = int(ring.size()) + N5 / 2;
    if (N5 > 0)
        for (int k = 0; k <= N5; ++k)
            ring.push_back(B.polarXZ(R, a + k * e / N5));
    for (int k = N1 / 2 - 1; k >= 0; --k) {
        const double phi = k * t1;
        put(B.plusX(R).polarYZ(r, 90 - phi).minusX(depth(360 - phi)));
    }
    quarter[0] = 0;
    ringLast = int(ring.size()) - 1;
    return ring;
}

std::vector<ItemClass1318::Piece> ItemClass1318::pieces()
{
    const int option = int(optionValue(Pieces));
    const int count = option >= 2 ? 4 : option + 1;
    const int seams = int(optionValue(SeamPlace));
    const bool alternate = count % 2 == 0 && optionValue(AlternateTags) == 1;
    // Quarter points 1, 4, 3, 2 for the seam places 0 to 3.
    const int startQuarter[] = {0, 3, 2, 1};
    std::vector<Piece> list;
    if (count == 1) {
        const int q = quarter[startQuarter[seams & 3]];
        list.push_back({q, q, 1, 0});
    } else if (count == 2) {
        const int q = (seams == 0 || seams == 2) ? 0 : 3;
        const int first = quarter[q], second = quarter[(q + 2) % 4];
        list.push_back({first, second, alternate ? 0 : 1, 0});
        list.push_back({second, first, 1, alternate ? 1 : 0});
    } else {
        // With alternate tags every second piece carries both of its seams' tags, the others none.
        for (int k = 0; k < 4; ++k) {
            const bool tagged = !alternate || k % 2 == 1;
            list.push_back({quarter[k], quarter[(k + 1) % 4], tagged ? 1 : 0, alternate && tagged ? 1 : 0});
        }
    }
    return list;
}

bool ItemClass1318::notchedAt(int index) const
{
    return (h3 > 0 && index == quarter[1]) || (h4 > 0 && N4 > 0 && (index == flatStart || index == flatEnd));
}

void ItemClass1318::drawSeam(double dx, double dy, int tagged)
{
    if (tagged) {
        useSeam(SeamReference1318, 0, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
    } else {
        beginPath(LeftSide, CutLayer);
    }
    lineBy(dx, dy, 1, 0);
    finishPath();
}

void ItemClass1318::developPiece(const std::vector<Point3D>& plain, const std::vector<Point3D>& saddle,
                                 const Piece& piece)
{
    const int M = ringLast;
    int m = (piece.to - piece.from + M) % M;
    if (m == 0)
        m = M;
    auto index = [&](int k) { return (piece.from + k) % M; };
    PointList a, b;
    for (int k = 0; k <= m; ++k) {
        a.insertAt(plain[size_t(index(k))]);
        b.insertAt(saddle[size_t(index(k))]);
    }
    // The triangulated development gives the flat rails; the piece is drawn with its own paths.
    const DevelopedRails rails = DevelopRails(*this, a, b);
    if (rails.empty())
        return;
    const std::vector<Point3>& fa = rails.fa, &fb = rails.fb;

    auto lineTo = [&](const Point3& p) {
        double x = 0, y = 0;
        penPosition(x, y);
        lineBy(p.x - x, p.y - y, 0, 0);
    };
    beginPart();
    beginIsland(IslandOuter, 1);
    setPenPosition(fb[0].x, fb[0].y);
    drawSeam(fa[0].x - fb[0].x, fa[0].y - fb[0].y, piece.startTag);
    // The plain end: the duct's end connector.
    useEndConnector(1, 0, 1, 0);
    beginConnectorPath(LeftSide, CutLayer);
    for (int k = 1; k <= m; ++k) {
        lineTo(fa[size_t(k)]);
        if (k < m && notchedAt(index(k)))
            addSectionSizedElement(0, 0);
    }
    finishPath();
    drawSeam(fb[size_t(m)].x - fa[size_t(m)].x, fb[size_t(m)].y - fa[size_t(m)].y, piece.farTag);
    // The saddle end, back quarter by quarter: each quarter's run in two paths, the first with the path
    // value of option 3, the second with that of option 4, each ended by a mark.
    std::vector<int> cuts;   // piece-local indexes where a path ends, from m down to 0
    for (int k = m; k > 0; --k)
        for (int q = 0; q < 4; ++q)
            if (k < m && index(k) == quarter[q])
                cuts.push_back(k);
    cuts.push_back(0);
    int top = m;
    for (int end : cuts) {
        const int middle = (top + end + 1) / 2;
        for (int half = 0; half < 2; ++half) {
            const int from = half == 0 ? top : middle, to = half == 0 ? middle : end;
            if (from == to)
                continue;
            beginPath(LeftSide, CutLayer);
            const double value = optionValue(half == 0 ? FirstEdgeValue : SecondEdgeValue);
            if (value != 0)
                setPathExtraAllowance(value);
            for (int k = from - 1; k >= to; --k) {
                lineTo(fb[size_t(k)]);
                if (k > 0 && notchedAt(index(k)))
                    addSectionSizedElement(0, 0);
            }
            addMarkElement(0);
            finishPath();
        }
        top = end;
    }
    finishIsland(1, 0);
    finishPart(0, 0);
}

void ItemClass1318::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing: no angle of theirs may reach a part.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const std::vector<Point3D> plain = outlineRing(Point3D(0, 0, 0), 0);
    const std::vector<Point3D> saddle = outlineRing(Point3D(0, L, 0), 1);
    if (plain.size() != saddle.size() || ringLast < 2)
        return;
    for (const Piece& piece : pieces())
        developPiece(plain, saddle, piece);
}

void ItemClass1318::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const std::vector<Point3D> plain = outlineRing(Point3D(0, 0, 0), 0);
    const std::vector<Point3D> saddle = outlineRing(Point3D(0, L, 0), 1);
    if (plain.size() != saddle.size())
        return;
    DynPtrArray<Point3D> ringA, ringB;
    for (size_t k = 0; k < plain.size(); ++k) {
        ringA.insertAt(new Point3D(plain[k]));
        ringB.insertAt(new Point3D(saddle[k]));
    }
    JoinRingsWithSeamEdges(&ringA, &ringB, model, -1, 15, -1, 0, 0);
    const Point3D pipeStart = Point3D(0, L, 0).minusX(Db);
    model->addRoundConeDefault(pipeStart, Dm, 2 * Db, 0, 0);
    if (secondPass)
        return;
    model->annotateDimension(DuctDiameter, Point3D(0, 0, 0), EveryView1318, 0, 0);
    model->annotateDimension(PipeDiameter, pipeStart, EveryView1318, 0, 0);
    model->addLine(Point3D(0, 0, 0), Point3D(0, L, 0), AxisView1318, AxisStyle1318);
    model->annotateDimension(DuctLength, Point3D(0, L / 2, 0), AxisView1318, 0, 0);
    model->annotateDimension(FirstFlat, Point3D(0, L / 2, -(R - h3 / 2)), BelowView1318, 0, 0);
    model->annotateDimension(SecondFlat, Point3D(-(R - h4 / 2), L / 2, 0), BesideView1318, 0, 0);
}

void ItemClass1318::declareConnectors()
{
    declareConnector(DuctDiameter, DuctDiameter, RoundSection1318, -1, "", 1);
    declareSeam(0, 0, "");
}
