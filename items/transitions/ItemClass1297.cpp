/*
 * Joins two ellipses, in parallel planes a length L apart, by a lofted surface and its flat
 * development. readDimensions fills the working fields from whichever parameters are active, and
 * endSection makes either ellipse from them, so it has to run first. Hiding parameters in
 * upgradeParameters is what later separates the oblique pipe from the general transition: for the
 * pipe both ellipses and the offset are derived from one diameter and the cut angle.
 */
#include "items/transitions/ItemClass1297.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

constexpr int ObliquePipePattern = 149;
constexpr int OvalTransitionDiameterLabel = 76;
constexpr int OvalTransitionPlacement = 9, OvalTransitionAcross = 36, OvalTransitionOffsetStyle = 18;
constexpr int OvalTransitionLoft = 3, OvalTransitionLineViews = 2;

} // namespace

ItemClass1297::ItemClass1297(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    static const double defaults[] = {400, 300, 300, 200, 300, 0};
    static const int32_t labels[] = {208, 209, 210, 211, 120, 967};
    // Both tables are indexed by the parameter number, so they must keep the order of the header's
    // enum. CutAngle lies beyond them and comes from upgradeParameters.
    for (int n = Width1; n <= Offset; ++n)
        addParameter(InDatabaseUnits(new Parameter(n, defaults[n], labels[n], UnitKindLength)));
    addOption(new IntegerOption(Seams, 1, 1, 100, 99));
    addOption(new RangeOption(SeamAngle, 0, 0, 360, 98));
}

bool ItemClass1297::isObliquePipe() const
{
    return patternNumber == ObliquePipePattern;
}

void ItemClass1297::upgradeParameters()
{
    if (parameterSetVersion < CurrentVersion) {
        addParameter(new Parameter(CutAngle, 20, 3, UnitKindPlain));
        parameterSetVersion = CurrentVersion;
    }
    // This stands outside the version test, so records already at the current version have their
    // parameters hidden too.
    if (isObliquePipe()) {
        setParameterLabel(Width1, OvalTransitionDiameterLabel);
        for (int n : {int(Depth1), int(Width2), int(Depth2), int(Offset)})
            hideParameter(n);
    } else {
        hideParameter(CutAngle);
    }
}

void ItemClass1297::readDimensions()
{
    ensureCalculated();
    const double a = parameterValue(CutAngle);
    if (isParameterActive(Depth1)) {
        W1 = parameterValue(Width1);
        D1 = parameterValue(Depth1);
        W2 = parameterValue(Width2);
        D2 = parameterValue(Depth2);
    } else {
        // A cut through a round pipe keeps the diameter as one axis and stretches the other by 1 /
        // cos a: a diameter of 400 cut at 60 degrees gives D = 400 and W = 800.
        D1 = D2 = parameterValue(Width1);
        W1 = W2 = parameterValue(Width1) / cosd(a);
    }
    L = parameterValue(Length);
    // The pipe's axis leans by the cut angle, so its offset follows from the length. With L 300
    // and an angle of 45, S is -300 and endSection puts end 2 at y = +300.
    S = isParameterActive(Offset) ? parameterValue(Offset) : -tand(a) * L;
}

CrossSection ItemClass1297::endSection(int end, int n) const
{
    const Point3D centre = end == 1 ? Point3D() : Point3D(L, -S, 0);
    CrossSection section = end == 1 ? CrossSection::constructOvalByFlats(centre, W1 / 2, D1 / 2, 90, n, 0, 0)
                                    : CrossSection::constructOvalByFlats(centre, W2 / 2, D2 / 2, 90, n, 0, 0);
    section.kind = SectionRounded;
    return section;
}

void ItemClass1297::developFlatPattern()
{
    readDimensions();
    const int n = std::max(1, int(optionValue(Seams)));
    // The largest of the four axes sets the fineness for both ends, and rounding up to a multiple
    // of n lets the seams fall on section points.
    const int segments = roundUpToMultiple(n, diameterRowValue(std::max({W1, D1, W2, D2})));
    CrossSection a = endSection(1, segments), b = endSection(2, segments);
    Passer passer;
    passer.addInt2(1);
    // The pipe counts its seam angle backwards from 90: an entry of 30 starts at 60. An entry of
    // 120 gives -30, hence the normalising.
    const double start = isObliquePipe() ? NormaliseAngle(90 - optionValue(SeamAngle)) : optionValue(SeamAngle);
    std::vector<int32_t> splits;
    pointsAtAngles(start, n, splits, segments);
    resetParts(1);
    DevelopedSurface surface(this, &a, &b, splits, &passer, 0, 0);
    // The cut ends keep their true steps: an end laid out in the round's steps (pi D / n) would be shorter
    // than the ellipse it must wrap.
    surface.developPieces(0);
    surface.copyPiecesToOwner();
}

void ItemClass1297::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    CrossSection a = endSection(1, n), b = endSection(2, n);
    model->loftCrossSections(a, b, OvalTransitionLoft, 1, 0, 0, 0);
    const Point3D origin, end(L, -S, 0);
    model->annotateDimension(Width1, origin, isObliquePipe() ? OvalTransitionAcross : OvalTransitionPlacement, 0, 0);
    model->annotateDimension(Depth1, origin, OvalTransitionAcross, 0, 0);
    model->annotateDimension(Width2, end, OvalTransitionPlacement, 0, 0);
    model->annotateDimension(Depth2, end, OvalTransitionAcross, 0, 0);
    // For the pipe the offset is derived, not entered, so it gets no line or dimension.
    if (isParameterActive(Offset)) {
        model->addLine(origin, Point3D(0, -S, 0), OvalTransitionOffsetStyle, OvalTransitionLineViews);
        model->annotateDimension(Offset, Point3D(0, -S / 2, 0), OvalTransitionOffsetStyle, 0, 0);
    }
}

int ItemClass1297::checkDimensions(int)
{
    // The loop ends at Length, so Offset is not tested and may be negative, which moves end 2 to
    // the other side.
    for (int n = Width1; n <= Length; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // W = D / cos a: a cut at right angles to the pipe or beyond it has no ellipse.
    if (isParameterActive(CutAngle)) {
        const double a = parameterValue(CutAngle);
        if (!(a > -90 && a < 90))
            return CutAngle;
    }
    return DimensionsValid;
}

void ItemClass1297::declareConnectors()
{
    declareSeam(0, 0, "");
}
