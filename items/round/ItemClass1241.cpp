/*
 * Turns the sizes, angles and offsets of the two ends into a flat pattern and a 3D model of the
 * body that joins them. Both outputs begin with readDimensions, which settles radii and offsets
 * into members, and then build the same two sections through firstSection and secondSection. The
 * sections and secondCentre read those members, so they reflect the last dimensions read and must
 * not be asked for earlier. Seams are indexes into the section outline and so depend on the
 * segment count in use.
 */
#include "items/round/ItemClass1241.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

// Parameter numbers in the order of the constructor's rows, which count up from 0; moving a value
// here means moving its row too.
enum : int {
    RoundedWidth1, RoundedDepth1, RoundedRadius1, RoundedWidth2, RoundedDepth2, RoundedRadius2, RoundedLength,
    RoundedAngle1, RoundedAngle2, RoundedOffsetWidth, RoundedOffsetDepth, RoundedExtension1, RoundedExtension2
};
enum : int { RoundedPieces };
const int32_t RoundedWidthOffsetNames[] = {1123, 1124, 837, -1};
const int32_t RoundedDepthOffsetNames[] = {1121, 1122, 837, -1};
const int32_t RoundedPieceChoices[] = {990, 991, 992, -1};
constexpr int RoundedRecordPattern = 34;
// The model's runs: loft of both ends, the extensions' connector half way.
constexpr int RoundedLoft = 3;

// The special values of an offset: flush with the first side, none, centred.
double RoundedOffset(int special, double value, double difference)
{
    // With sides of 600 and 400 the difference is 200: case 0 gives 200, case 1 gives 0, case 2
    // gives 100, and another index keeps the entered value.
    switch (special) {
    case 0:
        return difference;
    case 1:
        return 0;
    case 2:
        return difference / 2;
    default:
        return value;
    }
}

} // namespace

ItemClass1241::ItemClass1241(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        double value;
        int32_t label, kind;
    } rows[] = {{600, 1346, UnitKindLength}, {400, 1348, UnitKindLength}, {400, 1696, UnitKindLength},
                {400, 1347, UnitKindLength}, {400, 1349, UnitKindLength}, {400, 1697, UnitKindLength},
                {600, 120, UnitKindLength},  {60, 1699, UnitKindPlain},   {60, 1698, UnitKindPlain},
                {200, 212, UnitKindLength},  {200, 213, UnitKindLength},  {50, 1497, UnitKindLength},
                {50, 1498, UnitKindLength}};
    int n = 0;
    for (const auto& row : rows) {
        Parameter* p = new Parameter(n++, row.value, row.label, row.kind);
        // Only the lengths are converted; the two angles stay plain numbers.
        addParameter(row.kind == UnitKindLength ? InDatabaseUnits(p) : p);
    }
    this->patternNumber = patternNumber;
}

// The special values are set on every call, but the option is added only below version 2, and
// raising the version keeps a later call from adding it twice.
void ItemClass1241::upgradeParameters()
{
    setParameterSpecialValues(RoundedOffsetWidth, RoundedWidthOffsetNames);
    setParameterSpecialValues(RoundedOffsetDepth, RoundedDepthOffsetNames);
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(RoundedPieces, 0, 99, RoundedPieceChoices));
        parameterSetVersion = 2;
    }
}

int ItemClass1241::takeDimensionRecord(const DimensionRecord& record)
{
    // Pairs of record slot and parameter number: slot 6 fills the angle of end 1, slot 7 the depth
    // of end 2. The offsets and extensions have no pair here.
    const int dims[][2] = {{1, 0}, {2, 1}, {3, 2}, {5, 3}, {6, 7}, {7, 4}, {8, 5}, {9, 6}, {17, 8}};
    for (const auto& d : dims)
        takeRecordDimension(d[0], d[1], record);
    if (patternNumber != RoundedRecordPattern && option(RoundedPieces))
        takeRecordDimensionIntoOption(1, RoundedPieces, record);
    ensureCalculated();
    return 1;
}

void ItemClass1241::readDimensions()
{
    ensureCalculated();
    W1 = parameterValue(RoundedWidth1);
    D1 = parameterValue(RoundedDepth1);
    R1 = parameterValue(RoundedRadius1);
    W2 = parameterValue(RoundedWidth2);
    D2 = parameterValue(RoundedDepth2);
    R2 = parameterValue(RoundedRadius2);
    // A corner radius beyond half the smaller side rounds that side whole: a flat oval or a circle.
    R1 = std::min(R1, std::min(W1, D1) / 2);
    // The defaults show the cut: a radius of 400 on 600 x 400 becomes 200, a flat oval, and on 400
    // x 400 also 200, a circle.
    R2 = std::min(R2, std::min(W2, D2) / 2);
    L = parameterValue(RoundedLength);
    a1 = parameterValue(RoundedAngle1);
    a2 = parameterValue(RoundedAngle2);
    o1 = RoundedOffset(parameterSpecialIndex(RoundedOffsetWidth), parameterValue(RoundedOffsetWidth), W1 - W2);
    setParameterFallback(RoundedOffsetWidth, o1);
    o2 = RoundedOffset(parameterSpecialIndex(RoundedOffsetDepth), parameterValue(RoundedOffsetDepth), D1 - D2);
    setParameterFallback(RoundedOffsetDepth, o2);
    E1 = parameterValue(RoundedExtension1);
    E2 = parameterValue(RoundedExtension2);
    // What is left across the width after the offset and end 2, with both widths projected by the
    // sine of their angle. At 90 degrees, 600 - 200 - 400 leaves 0.
    o3 = sind(a1) * W1 - o1 - sind(a2) * W2;
    o4 = D1 - o2 - D2;
    H = L;
}

// Each coordinate goes from end 1's centre to its edge, along the offset, then half of end 2 back
// to a centre. With widths 600 and 400, angles of 90 and o3 = 0, y is 200 - 300 = -100.
Point3D ItemClass1241::secondCentre() const
{
    return Point3D(H, sind(a2) * W2 / 2 - sind(a1) * W1 / 2 + o3, D2 / 2 - D1 / 2 + o2);
}

CrossSection ItemClass1241::firstSection(int n) const
{
    return MakeRoundedCrossSection(Point3D(), W1, D1, R1, 180 - a1, n, 0);
}

CrossSection ItemClass1241::secondSection(int n) const
{
    return MakeRoundedCrossSection(secondCentre(), W2, D2, R2, 180 - a2, n, 0);
}

std::vector<int32_t> ItemClass1241::seamIndexes(int n)
{
    // For n = 16 there are 24 points: two pieces are cut at 0 and 12, four at 0, 6, 12 and 18.
    // Integer division keeps the indexes whole for other counts.
    const int N = n + 8;
    std::vector<int32_t> list{0};
    // The value is the position of the choice, not the number of pieces: 0, 1 and 2 stand for one,
    // two and four. An item without the option gets one piece.
    const int pieces = option(RoundedPieces) ? int(optionValue(RoundedPieces)) : 0;
    if (pieces == 1)
        list.push_back(N / 2);
    else if (pieces == 2)
        list.insert(list.end(), {N / 4, N / 2, 3 * N / 4});
    return list;
}

void ItemClass1241::developFlatPattern()
{
    readDimensions();
    const int n = segments = patternSegmentSetting();
    CrossSection a = firstSection(n), b = secondSection(n);
    const std::vector<int32_t> seams = seamIndexes(n);
    resetParts(1);
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    // The surface is handed the addresses of both sections and the passer; they are declared
    // before it and so outlive it.
    DevelopedSurface surface(this, &a, &b, seams, &passer, 0, 0);
    surface.developPieces(0);
    surface.copyPiecesToOwner();
}

// A width, depth or length below the unit scale, or a negative corner radius, develops a degenerate
// triangulation: each is refused by its index.
int ItemClass1241::checkDimensions(int)
{
    const double u = unitScale();
    for (int i : {RoundedWidth1, RoundedDepth1, RoundedWidth2, RoundedDepth2, RoundedLength})
        if (!parameterInRange(i, u, NoUpperLimit()))
            return i;
    // A radius may be 0, which is a sharp corner, and needs no upper limit because readDimensions
    // cuts it to fit.
    for (int i : {RoundedRadius1, RoundedRadius2})
        if (!parameterInRange(i, 0, NoUpperLimit()))
            return i;
    return DimensionsValid;
}

void ItemClass1241::fillModel(Pattern3d* model)
{
    readDimensions();
    const int n = segments = segmentSetting();
    if (!model)
        return;
    CrossSection a = firstSection(n), b = secondSection(n);
    model->loftCrossSections(a, b, RoundedLoft, 0, 0, 0, 0);
    model->addStraightRun(E1, Point3D(), W1, D1, R1, 180 - a1, n, RoundedLoft, 1, 0, -1, 2, 0);
    // This angle is half a turn from the 180 - a2 of the section, so the extension of end 2 is
    // turned the opposite way to that of end 1.
    model->addStraightRun(E2, secondCentre(), W2, D2, R2, 360 - a2, n, RoundedLoft, 1, 0, -1, 2, 0);
    // Comes last so that the loft and both extensions turn together.
    model->rotateAll(0, 0, 90);
}

void ItemClass1241::declareConnectors()
{
    declareConnector(0, 1, 1, -1, "", 1);
    // End 2 is sized by its own width and depth.
    declareConnector(3, 4, 2, -1, "", 1);
    declareSeam(0, 1, "");
}
