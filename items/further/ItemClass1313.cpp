/*
 * Develops a round branch cut to fit the middle of a 90-degree bend, and models the branch and the
 * bend together. readDimensions sets the sizes and the two flags, and buildSections turns them
 * into an end ring and a saddle ring joined by straight generators. The development unrolls the
 * surface between the rings, cut at the indexes from splitIndexes, while the model lofts the same
 * rings. The model-only pattern takes the same path but also declares the bend's own ends.
 */
#include "items/further/ItemClass1313.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/SegmentedBend.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int BendBranchRoundSection = 2;
constexpr double BendBranchMiddle = 135;
constexpr int32_t BendBranchNote = 3730;
const int32_t BendBranchMeasures[] = {113, 114, 115, -1};
const int32_t BendBranchPieces[] = {990, 991, 1125, 992, -1};
const int32_t BendBranchPositions[] = {1352, 193, -1};

Point3D BendBranchAlong(double angle)
{
    return Point3D().polarXY(1, angle);
}

} // namespace

ItemClass1313::ItemClass1313(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        double value;
        int32_t label;
    } rows[] = {{300, 1087}, {450, 116}, {200, 1088}, {50, 1090}};
    int n = 0;
    // The order of the rows gives the parameters their numbers 0 to 3, by which readDimensions and
    // the check refer to them; 4 and 5 are added in upgradeParameters.
    for (const auto& row : rows)
        addParameter(InDatabaseUnits(new Parameter(n++, row.value, row.label, UnitKindLength)));
    addOption(new ChoiceOption(0, 0, 1506, BendBranchMeasures));
    addOption(new ChoiceOption(1, 0, 1507, BendBranchMeasures));
    addOption(new ChoiceOption(2, 1, 1126, BendBranchPieces));
    addOption(new RangeOption(3, 0, 0, 100, 1700));
    addOption(new RangeOption(4, 0, 0, 360, 1693));
    addOption(new ChoiceOption(5, 0, 1091, BendBranchPositions));
    this->patternNumber = patternNumber;
}

void ItemClass1313::upgradeParameters()
{
    // The version is raised together with the new rows, so a second call does not add them again;
    // the hiding below runs on each call.
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addParameter(InDatabaseUnits(new Parameter(4, 0, 5, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(5, 0, 4, UnitKindLength)));
    }
    if (patternNumber == ModelOnlyPattern) {
        for (int k : {2, 3, 4})
            hideOption(k);
    } else {
        hideParameter(4);
        hideParameter(5);
    }
}

void ItemClass1313::readDimensions()
{
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(0), 0, 0, 1);
    r = D / 2;
    Rb = parameterValue(1);
    d = sizeWithConnectorParam(parameterValue(2), 0, 1, 3);
    p = d / 2;
    Lb = parameterValue(3);
    H = r + Rb;
    heel = int(optionValue(5)) == 0;
    E1 = parameterValue(4);
    E2 = parameterValue(5);
    modelOnly = patternNumber == ModelOnlyPattern;
}

int ItemClass1313::checkDimensions(int)
{
    readDimensions();
    // d may equal D but not exceed it: with p above r, r * r - y * y in buildSections would go
    // negative. Rb must exceed r, or the bend's tube would reach the bend centre.
    if (d > D)
        return 2;
    return Rb > r ? DimensionsValid : 1;
}

void ItemClass1313::buildSections(int n, CrossSection& end, CrossSection& saddle) const
{
    // Both rings start where a = 0 and share the generators; the saddle point is the end point moved back
    // along the branch's axis to the bend's surface.
    CrossSection endRing(n), saddleRing(n);
    const Point3D axis = BendBranchAlong(heel ? BendBranchMiddle : 0), across = BendBranchAlong(45);
    const Point3D C = heel ? Point3D().polarXY(H + Lb, BendBranchMiddle)
                           : Point3D().polarXY(Rb, BendBranchMiddle).plusZ(Lb + r);
    // i runs up to n itself, so the last point repeats the first and closes the ring.
    for (int i = 0; i <= n; ++i) {
        const double a = i * 360.0 / n;
        Point3D e, s;
        if (heel) {
            // At height y the tube reaches L beyond its centre line, so its surface lies Rb + L
            // from the bend centre, and M is the share of that along the branch's axis. With r =
            // 150, Rb = 450, p = 100 and Lb = 50, a = 0 gives L = 150, M = 591.6 and a generator
            // of 650 - 591.6 = 58.4; a = 90 gives L = 111.8, M = 561.8 and 88.2.
            const double x = p * cosd(a), y = p * sind(a);
            const double L = CheckedSqrt(r * r - y * y);
            const double M = CheckedSqrt((Rb + L) * (Rb + L) - x * x);
            e = C.plusPoint(across.scaled(x)).plusPoint(Point3D(0, 0, -y));
            s = e.plusPoint(axis.scaled(M - H - Lb));
        } else {
            const double b = a + 90;
            e = C.plusPoint(BendBranchAlong(NormaliseAngle(b + 315)).scaled(p));
            // E is the point's distance from the bend centre within the bend plane, and r *
            // sind(w) the height of the tube's surface there. With the same sizes a = 90 gives E =
            // 550, a height of 111.8 and a generator of 50 + 150 - 111.8 = 88.2.
            const double E = TriangleSide(b, p, Rb);
            const double w = arccosd(E - Rb, r, false, 0.01);
            s = e.plusPoint(Point3D(0, 0, -(r - r * sind(w) + Lb)));
        }
        endRing.appendLine(e, e, 0, 0);
        saddleRing.appendLine(s, s, 0, 0);
    }
    end = CrossSection(n);
    end.setFromRing(endRing);
    end.kind = SectionRound;
    saddle = CrossSection(n);
    saddle.setFromRing(saddleRing);
    // Both rings shift by the same amount, or the generators would join points that do not face
    // each other. The callers round n up to a multiple of 4, which keeps n / 4 exact.
    end.shiftStart(-(n / 4) - 2);
    saddle.shiftStart(-(n / 4) - 2);
}

std::vector<int32_t> ItemClass1313::splitIndexes(int n)
{
    const int pieces = std::max(1, int(optionValue(2)) + 1);
    // Three pieces with the seam at 300 are cut at 300, 60 and 180 degrees. On a coarse outline
    // two angles can fall on one index, which is then kept once.
    const int step = 360 / pieces;
    const double seam = optionValue(4);
    std::vector<int32_t> split{segmentIndexForAngle(seam, n, 0)};
    for (int k = 1; k < pieces; ++k) {
        const int index = segmentIndexForAngle(NormaliseAngle(seam + k * step), n, 0);
        if (std::find(split.begin(), split.end(), index) == split.end())
            split.push_back(index);
    }
    return split;
}

void ItemClass1313::developFlatPattern()
{
    readDimensions();
    const int n = roundUpToMultiple(4, diameterRowValue(d));
    CrossSection end, saddle;
    buildSections(n, end, saddle);
    resetParts(1);
    Passer passer;
    passer.addInt1(1);
    passer.addInt2(1);
    passer.addDouble(optionValue(3));
    {
        DevelopedSurface surface(this, &end, &saddle, splitIndexes(n), &passer, 0, 0);
        // A cylinder: its generators laid down parallel, the end straight at the true girth.
        surface.parallel = 1;
        surface.girthStepA = d * Pi / n;
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
    drawDamperBladeParts();
}

void ItemClass1313::fillModel(Pattern3d* model)
{
    readDimensions();
    if (!model)
        return;
    const int n = roundUpToMultiple(4, segmentSetting());
    {
        // The bend is given its inner radius, here 450 - 150 = 300, not the centre line's Rb.
        RoundSegmentedBend bend(this, D, D, Rb - r, 90, E1, E2, 0, modelOnly ? 16 : 4);
        bend.buildModel(Point3D(), 0, modelOnly ? 1 : -1, modelOnly ? 2 : -1);
    }
    CrossSection end, saddle;
    buildSections(n, end, saddle);
    model->loftCrossSections(saddle, end, 3, 1, 0, 0, 0);
    if (secondPass)
        return;
    if (!modelOnly)
        model->addLabel(String(DictionaryText(BendBranchNote)), Point3D(-Rb, -unitScale(), 0), 27, 0, 0);
    // This has to stay the same point as C in buildSections, or the connector would sit off the
    // branch's end.
    const Point3D C = heel ? Point3D().polarXY(H + Lb, BendBranchMiddle)
                           : Point3D().polarXY(Rb, BendBranchMiddle).plusZ(Lb + r);
    model->addConnectorSolid(C, heel ? 45 : 90, modelOnly ? 3 : 1, 0, 0, heel ? 0 : 1, 0);
}

void ItemClass1313::declareConnectors()
{
    if (patternNumber == ModelOnlyPattern) {
        // The order counts: the bend's two ends come first, so the branch is connector 3 here and
        // connector 1 in the other patterns, as fillModel numbers it.
        declareConnector(0, 0, BendBranchRoundSection, -1, "", 1);
        declareConnector(0, 0, BendBranchRoundSection, -1, "", 1);
        declareConnector(2, 2, BendBranchRoundSection, -1, "", 1);
        return;
    }
    declareConnectorWithDamper(2, 2, BendBranchRoundSection, -1, "");
    declareSeam(0, 0, "");
}
