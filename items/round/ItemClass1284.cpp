/*
 * Develops and models a segmented round bend with a flat cut across a range of its joints, working
 * from one ring of points per joint. readDimensions turns the parameters into radii, angles and
 * the index split at which the flat falls in a ring; jointRing places a ring and ring fills it.
 * Development and model both walk the gores in order, joining the ring of one joint to the next,
 * and development then redraws each gore's outline with connector tags. The member segments must
 * be set before the readDimensions call whose split is used, because split is a share of it.
 */
#include "items/round/ItemClass1284.h"

#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointList.h"
#include "items/model/PointRing.h"
#include "items/round/FlatRingFaces.h"

#include <algorithm>
#include <cmath>

namespace {

// The values double as parameter indices and as the codes checkDimensions returns to name the
// dimension that failed.
enum : int { FlatDiameter, FlatRadius, FlatAngle, FlatExtension1, FlatExtension2, FlatDepth, FlatCentre };
enum : int { FlatCount, FlatSeam, FlatFirst, FlatLast };
// The owner's connector references: the joints between gores, then the two ends.
enum : int { FlatJointConnector = 1, FlatEnd1Connector, FlatEnd2Connector };
constexpr double FlatAngleTolerance = 0.01;
const int32_t FlatRadiusNames[] = {1810, 161, -1};

// A null entry becomes the origin instead of being skipped, so point i of one ring still pairs
// with point i of the next.
PointList FlatPointList(const DynPtrArray<Point3D>& ring)
{
    PointList list;
    for (const Point3D* p : ring)
        list.insertAt(p ? *p : Point3D());
    return list;
}

} // namespace

ItemClass1284::ItemClass1284(int32_t patternNumber)
{
    // Pattern number 0 leaves the item without parameters or options of its own.
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(FlatDiameter, 330, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(FlatRadius, 310, 6, UnitKindLength)));
    addParameter(new Parameter(FlatAngle, 90, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(FlatExtension1, 50, 5, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(FlatExtension2, 50, 4, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(FlatDepth, 50, 3236, UnitKindLength)));
    addParameter(new Parameter(FlatCentre, 180, 3237, UnitKindPlain));
    addOption(new IntegerOption(FlatCount, 4, 2, 20, 78));
    addOption(new RangeOption(FlatSeam, 0, 0, 360, 98));
    addOption(new IntegerOption(FlatFirst, 2, 1, 20, 3238));
    addOption(new IntegerOption(FlatLast, 3, 1, 20, 3239));
    this->patternNumber = patternNumber;
}

void ItemClass1284::upgradeParameters()
{
    setParameterSpecialValues(FlatRadius, FlatRadiusNames);
}

void ItemClass1284::readDimensions()
{
    ensureCalculated();
    diameter = sizeWithConnectorParam(parameterValue(FlatDiameter), 0, 0, sameConnectorKind(2, 3, 0));
    // The radius offers "a throat of D" and "a throat of D / 2": they are resolved as the other bends do.
    throat = resolveThroat(diameter);
    angle = parameterValue(FlatAngle);
    extension1 = parameterValue(FlatExtension1);
    extension2 = parameterValue(FlatExtension2);
    depth = parameterValue(FlatDepth);
    // The flat's centre and the seam are both shifted by 90 degrees, so the angle between them
    // stays as entered.
    flatCentre = NormaliseAngle(parameterValue(FlatCentre) - 90);
    gores = int(optionValue(FlatCount));
    // Half the angle the flat spans, from cos = (R - depth) / R. A diameter of 330 and a depth of
    // 50 give 115 / 165, about 45.8 degrees, so a flat centred at 90 runs from about 44.2 to
    // 135.8. A diameter of 0 would divide by zero and gives no flat.
    flatHalf = diameter > 0 ? arccosd(diameter / 2 - depth, diameter / 2, false, FlatAngleTolerance) : 0;
    flatStart = NormaliseAngle(flatCentre - flatHalf);
    flatEnd = NormaliseAngle(flatCentre + flatHalf);
    centreRadius = throat + diameter / 2;
    flatFirst = int(optionValue(FlatFirst));
    flatLast = int(optionValue(FlatLast));
    // The two end gores count as half gores, so n gores share the angle as n - 1 whole ones: 90
    // degrees in 4 gores gives 15, and the gores span 15, 30, 30 and 15.
    halfGore = gores > 1 ? angle / (gores - 1) / 2 : 0;
    seam = NormaliseAngle(optionValue(FlatSeam) - 90);
    // p runs from the seam round to the flat's centre and q from there back to the seam; split is
    // p's share of the segments. With the seam at 270, the centre at 90 and 24 segments, both are
    // 180 and split is 12.
    const double p = NormaliseAngle(flatCentre - seam), q = NormaliseAngle(seam - flatCentre);
    split = segments > 0 && p + q > 0 ? int(p / (p + q) * segments) : 0;
    // The arc before the flat needs at least one segment. The share comes out as 0 when the seam
    // is close before the flat's centre, or while segments is still 0, as it can be when
    // checkDimensions runs first.
    if (split == 0)
        split = 1;
}

// Two arcs are laid end to end: seam to flat, then flat back to seam. Together they hold segments
// + 2 points, and the step between points split and split + 1 is the chord. Without a flat both
// arcs meet at the flat's centre and that step has no length, so round and flat rings have equal
// counts and can be joined point by point.
void ItemClass1284::ring(const Point3D& at, double direction, bool endFace, bool flat, DynPtrArray<Point3D>& out) const
{
    // A joint plane cuts the cylinder at half a gore's angle, which stretches the section in the
    // plane of the bend only: a radius of 165 at 15 degrees becomes about 170.8.
    const double h = endFace ? diameter / 2 : diameter / 2 / cosd(halfGore), v = diameter / 2;
    DynPtrArray<Point3D> first, second;
    ArcPointRing(h, v, direction, at, split, &first, seam, flat ? flatStart : flatCentre, 1, 0, 1);
    ArcPointRing(h, v, direction, at, segments - split, &second, flat ? flatEnd : flatCentre, seam, 1, 0, 1);
    for (Point3D* p : first)
        out.insertAt(p);
    for (Point3D* p : second)
        out.insertAt(p);
}

// Ring b closes gore b and opens gore b + 1. A flat on gores 2 to 3 therefore flattens joints 1, 2
// and 3, and gores 1 and 4 make the change from round to flat. An end face is flat only if the
// range reaches its end gore.
void ItemClass1284::jointRing(int b, DynPtrArray<Point3D>& out) const
{
    const Point3D O, C = O.plusX(centreRadius);
    if (b == 0) {
        ring(O.minusY(extension1), 180, true, flatFirst == 1, out);
    } else if (b == gores) {
        const Point3D Q = C.polarXY(centreRadius, 180 - angle);
        ring(Q.polarXY(extension2, 90 - angle), 180 - angle, true, flatLast == gores, out);
    } else {
        // For 90 degrees in 4 gores, joints 1 to 3 face 165, 135 and 105 degrees. Their centres
        // lie at centreRadius / cos(halfGore), where the axes of neighbouring gores cross.
        const double direction = 180 - (2 * b - 1) * halfGore;
        ring(C.polarXY(centreRadius / cosd(halfGore), direction), direction, false, b + 1 >= flatFirst && b <= flatLast,
             out);
    }
}

void ItemClass1284::developFlatPattern()
{
    // The first read supplies the diameter that the segment count is looked up by; the second
    // recomputes split for that count.
    readDimensions();
    segments = diameterRowValue(diameter);
    readDimensions();
    resetParts(1);
    if (gores < 2)
        return;
    DynPtrArray<Point3D> previous;
    jointRing(0, previous);
    for (int b = 1; b <= gores; ++b) {
        DynPtrArray<Point3D> next;
        jointRing(b, next);
        PointList a = FlatPointList(previous), c = FlatPointList(next);
        developTriangulated(a, c, 0, segments + 1, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, 0);
        tagGoreOutline(b);
        // The old ring is freed and the new one handed over by pointer, so previous is the single
        // list that frees points and next must not.
        previous.deleteAllObjects();
        for (Point3D* p : next)
            previous.insertAt(p);
    }
    previous.deleteAllObjects();
}

// The developed outline is one path: the first rung (side 1), the rail along the gore's first ring, the last
// rung (side 2) and the rail back along its second ring. The sides, which meet when the gore is rolled, take
// the joint connector; the ends the joint connector between gores, or the bend's end connector on the first
// gore's first ring and the last gore's second ring.
void ItemClass1284::tagGoreOutline(int b)
{
    Part* part = parts.at(parts.count() - 1);
    const int last = part ? part->islandCount() - 1 : -1;
    Island* outline = last >= 0 ? part->island(last) : nullptr;
    IslandPath* path = outline && outline->pathCount() == 1 ? outline->path(0) : nullptr;
    const int rail = segments + 1;
    // The outline must have two rungs and two rails of segments + 1 elements, as the indices below
    // assume. Any other shape keeps its outline untagged.
    if (!path || path->count() != 2 * rail + 2)
        return;
    struct Edge {
        int from, to, reference, end;
    };
    const Edge edges[4] = {{0, 1, FlatJointConnector, 1},
                           {1, 1 + rail, b == 1 ? FlatEnd1Connector : FlatJointConnector, b == 1 ? 0 : 1},
                           {1 + rail, 2 + rail, FlatJointConnector, 0},
                           {2 + rail, 2 + 2 * rail, b == gores ? FlatEnd2Connector : FlatJointConnector, 0}};
    // The flat's two corners on each ring (where the chord between rail points split and split + 1 starts and
    // ends) get the section's notch: after those elements on the way out, before them on the way back.
    const int m = segments, k = split;
    // An element without length gets no notch. On a round ring the chord has collapsed, so one
    // notch remains at the flat's centre where a flat ring gets two.
    auto marked = [&](int index) {
        PathElement* element = path->element(index);
        return element && element->length() > 0;
    };
    beginIsland(outline->kind, outline->keepFlag);
    for (const Edge& edge : edges) {
        useEndConnector(edge.reference, edge.end, 1, 0);
        beginConnectorPath(1, 0);
        // With 24 segments and split 12, the chord is element 13 on the way out and element 39 on
        // the way back. Notches follow elements 12 and 13 and precede 39 and 40.
        for (int i = edge.from; i < edge.to; ++i) {
            const bool back = i == 2 * m - k + 3 || i == 2 * m - k + 4, out = i == k || i == k + 1;
            const bool onEnd1 = i >= 1 && i <= m + 1, onEnd2 = i >= m + 3 && i <= 2 * m + 3;
            if (onEnd2 && back && marked(i))
                addSectionSizedElement(0, 0);
            appendElementDirect(path->element(i), 1);
            if (onEnd1 && out && marked(i))
                addSectionSizedElement(0, 0);
        }
        markEndIfEnabled(1, 1, 0);
        finishPath();
    }
    currentIsland->setClosed(true);
    // The old island is removed only now, because the loop above reads its elements.
    part->islands.removeAt(last, true);
    part->appendIsland(currentIsland);
    currentIsland = nullptr;
}

int ItemClass1284::checkDimensions(int)
{
    const double u = unitScale();
    if (!parameterInRange(FlatDiameter, u, NoUpperLimit()))
        return FlatDiameter;
    if (!parameterInRange(FlatRadius, u, NoUpperLimit()))
        return FlatRadius;
    if (!parameterInRange(FlatAngle, 1, 180))
        return FlatAngle;
    if (!parameterInRange(FlatExtension1, 0, NoUpperLimit()))
        return FlatExtension1;
    if (!parameterInRange(FlatExtension2, 0, NoUpperLimit()))
        return FlatExtension2;
    if (!parameterInRange(FlatDepth, 0, parameterValue(FlatDiameter) / 2))
        return FlatDepth;
    if (!parameterInRange(FlatCentre, 0, 360))
        return FlatCentre;
    // Runs after the range checks, so the flat's angles come from a positive diameter parameter
    // and a depth of at most half of it.
    readDimensions();
    // A seam at the flat's very end passes: the ends come out of an arccosine, so they are met within a hair.
    const double hair = 1e-7;
    // A flat that crosses zero has its end below its start: from 314 to 46, a seam at 350 or at 10
    // is inside. With a depth of 0 start and end coincide, and no seam counts as inside.
    const bool inside = flatEnd > flatStart ? (flatStart + hair < seam && seam < flatEnd - hair)
                                            : flatEnd < flatStart && (seam > flatStart + hair || seam < flatEnd - hair);
    return inside ? SeamInFlat : DimensionsValid;
}

void ItemClass1284::fillModel(Pattern3d* model)
{
    // Set before readDimensions so that split matches the model's own segment count, which is
    // chosen differently from the development's.
    segments = segmentSetting();
    readDimensions();
    if (!model || gores < 2)
        return;
    DynPtrArray<Point3D> previous;
    jointRing(0, previous);
    for (int b = 1; b <= gores; ++b) {
        DynPtrArray<Point3D> next;
        jointRing(b, next);
        JoinRingsWithFlatFaces(previous, next, *model, segments + 1);
        previous.deleteAllObjects();
        for (Point3D* p : next)
            previous.insertAt(p);
    }
    previous.deleteAllObjects();
    const Point3D O, C = O.plusX(centreRadius);
    const double joint = centreRadius / cosd(halfGore);
    model->annotateDimension(FlatDiameter, O.minusY(extension1), 27, 0, 0);
    model->annotateDimension(FlatRadius, C.polarXY(throat, 180 - angle / 2), 9, 0, 0);
    model->annotateConnector(C.polarXY(joint, 180 - angle / 2), 9, 0, 0, 0);
    model->annotateConnector(O.minusY(extension1), 9, 0, 1, 0);
    model->annotateConnector(C.polarXY(joint, 180 - angle).polarXY(extension2, 90 - angle), 9, 0, 1, 2);
}

void ItemClass1284::declareConnectors()
{
    declareBendConnectors(true);
}
