/*
 * Builds, checks, unrolls and models a cone with rings of equal openings in its wall.
 * readDimensions turns the stored parameters and options into main and rings, and checkDimensions,
 * developFlatPattern and fillModel run it again before they use either. rings holds just the rings
 * that got an outline, so a ring's place there can differ from its group number, and its
 * parameters are looked up through ring.group. Positions run from the outlet end, while the cone's
 * radii and the model's x run from the inlet, hence the many L minus position terms.
 */
#include "items/branches/ItemClass1316.h"

#include "items/branches/AddedGroups.h"
#include "items/branches/ConeOpenings.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/ConeBranchTap.h"
#include "items/components/PatternComponent.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// The order follows the type enum, as the option's value is compared with TypeBranchMouth,
// TypeCircle and TypeRectangle; in the two lists below the second entry is the one that sets
// alongAxis or toNearEdge. The -1 ends a list.
const int32_t TypeChoices1316[] = {2608, 142, 34, -1};
const int32_t AxisChoices1316[] = {3853, 2593, -1};
const int32_t EdgeChoices1316[] = {3854, 3855, -1};
constexpr int MessageCaption1316 = 2797, MessagePrompt1316 = 1730;
constexpr int RoundSection1316 = 2;
constexpr int LengthView1316 = 9, LineStyle1316 = 63;
constexpr double StubLength1316 = 2;   // unit scales

} // namespace

ItemClass1316::ItemClass1316(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The main's own entries go in first: AlongAxis and ToNearEdge are numbered on from
    // ReducingMain::OptionCount.
    ReducingMain::addDimensions(*this);
    addOption(new ChoiceOption(AlongAxis, 0, 1458, AxisChoices1316));
    addOption(new ChoiceOption(ToNearEdge, 0, 1458, EdgeChoices1316));
    classInts.assign(1, 0);
    this->patternNumber = patternNumber;
}

ItemClass1316::~ItemClass1316() = default;

int ItemClass1316::groupCount() const
{
    return AddedGroupCount(*this, FirstGroup, GroupStride, FirstTypeOption, 1);
}

void ItemClass1316::upgradeParameters()
{
    ReducingMain::upgrade(*this);
}

void ItemClass1316::prepareParameters()
{
    resetParameterState(ReducingMain::Diameter2);
}

int ItemClass1316::valueFor(String& text)
{
    return AddGroupCommandLabel(text);
}

void ItemClass1316::optionDialog()
{
    AddGroupThroughChooser(*this, MessageCaption1316, MessagePrompt1316, TypeChoices1316,
                           [this](int type) { addOpeningGroup(type); });
}

void ItemClass1316::addOpeningGroup(int type)
{
    ensureCalculated();
    // The present count is the new ring's index: the first ring takes parameters 5 to 9 and option
    // 7, the second 10 to 14 and option 8.
    const int j = groupCount();
    const int n = groupStart(j);
    addParameter(InDatabaseUnits(new Parameter(n + OpeningSize, 100, 194, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(n + OpeningSecondSide, 100, 3856, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(n + RingPosition, 500, 1048, UnitKindLength)));
    // A count, in both unit systems.
    addParameter(new Parameter(n + OpeningCount, 1, 202, UnitKindPlain));
    addParameter(new Parameter(n + FirstAngle, 90, 1388, UnitKindPlain));
    addOption(new ChoiceOption(FirstTypeOption + j, type, 1730, TypeChoices1316));
    // Raised last, so the count does not cover a ring whose parameters and type are still to be
    // added.
    SetAddedGroupCount(*this, j + 1);
}

void ItemClass1316::declareConnectors()
{
    declareConnector(ReducingMain::Diameter1, ReducingMain::Diameter1, RoundSection1316, -1, "", 1);
    declareConnector(ReducingMain::Diameter2, ReducingMain::Diameter2, RoundSection1316, -1, "", 1);
    declareSeam(0, 1, "");
}

// The count is cut to a whole number before the step is taken, so 3.7 gives three openings 120
// degrees apart. Angles are not brought back below 360: four openings from 90 give 90, 180, 270
// and 360.
std::vector<double> ItemClass1316::openingAngles(int j)
{
    std::vector<double> angles;
    const int n = groupStart(j);
    const double count = parameterValue(n + OpeningCount);
    // A count below one cuts nothing (and divides nothing by it); one beyond a ring's most is refused.
    if (!(count >= 1) || !(count <= MostOpenings))
        return angles;
    const int c = int(count);
    const double step = 360.0 / c;
    double a = parameterValue(n + FirstAngle);
    for (int i = 0; i < c; ++i, a += step)
        angles.push_back(a);
    return angles;
}

double ItemClass1316::axialCentre(int j)
{
    const int n = groupStart(j);
    const double cphi = cosd(main.phi);
    double c = parameterValue(n + RingPosition);
    if (!alongAxis)
        c *= cphi;
    if (toNearEdge)
        c += cphi * parameterValue(n + OpeningSize) / 2;
    return c;
}

void ItemClass1316::readDimensions()
{
    rings.clear();
    main.cone.reset();
    ensureCalculated();
    main.read(*this);
    alongAxis = optionValue(AlongAxis) == 1;
    toNearEdge = optionValue(ToNearEdge) == 1;
    const double cphi = cosd(main.phi);
    PatternComponent scratch(this);
    for (int j = 0; j < groupCount(); ++j) {
        const int n = groupStart(j);
        const double g = parameterValue(n + OpeningSize);
        const int type = int(optionValue(FirstTypeOption + j));
        // Labels and the second side's visibility are set before the size test below, so a ring
        // still without a size shows the right fields for its type.
        if (type == TypeRectangle) {
            setParameterPrimary(n + OpeningSecondSide);
            setParameterLabel(n + OpeningSize, 1386);
        } else if (type == TypeBranchMouth || type == TypeCircle) {
            hideParameter(n + OpeningSecondSide);
            setParameterLabel(n + OpeningSize, type == TypeBranchMouth ? 1088 : 194);
        }
        // A ring without a positive size is left out, not refused: checkDimensions goes through
        // rings and does not meet it.
        if (!(g > 0))
            continue;
        Ring ring;
        ring.group = j;
        ring.type = type;
        if (type == TypeBranchMouth) {
            // p becomes the axial position of the edge nearest the outlet. With phi 0, L 600, a
            // centre at 200 and size 100, p is 150 and the foot passed on is 600 - 150 - 100 = 350
            // from the inlet.
            double p = parameterValue(n + RingPosition);
            if (!alongAxis)
                p *= cphi;
            if (!toNearEdge)
                p -= cphi * g / 2;
            // The mouth of a branch square to the wall, its near foot (L - p) - cos phi g from the inlet.
            ConeStraightBranch mouth(this, main.D1, main.D2, main.L, g, unitScale(), 90 - main.phi,
                                     (main.L - p) - cphi * g, 0, 0, 0, 0, 0);
            ring.outline.reset(mouth.saddleIsland());
        } else if (type == TypeCircle) {
            ring.outline.reset(LooseRoundOpening(scratch, g, 90));
        } else if (type == TypeRectangle) {
            const double h = parameterValue(n + OpeningSecondSide);
            if (!(h > 0))
                continue;
            // Centred on the pen: the first side along the cone's wall, the second round it.
            scratch.drawRoundedRectangle(h, g, 0, 0, 1, 1, 0, 0);
            ring.outline.reset(scratch.takeLooseIsland());
        }
        if (ring.outline)
            rings.push_back(std::move(ring));
    }
}

int ItemClass1316::checkDimensions(int)
{
    // A result of 0 or more is the number of a refused parameter; the rings are looked at after
    // the main itself has passed.
    if (const int n = ReducingMain::check(*this); n >= 0)
        return n;
    readDimensions();
    const double cphi = cosd(main.phi), L = main.L;
    for (const Ring& ring : rings) {
        const int n = groupStart(ring.group);
        if (openingAngles(ring.group).empty())
            return n + OpeningCount;
        double c = parameterValue(n + RingPosition);
        if (!alongAxis)
            c *= cphi;
        const double d = cphi * parameterValue(n + OpeningSize);
        // e is the axial distance from the outlet to the openings' far edge, which has to stay
        // short of the inlet end at L.
        const double e = toNearEdge ? c + d : c + d / 2;
        if (!(c > 0) || !(L > e))
            return n + RingPosition;
        const bool rectangle = ring.type == TypeRectangle;
        const double size = rectangle ? parameterValue(n + OpeningSecondSide) : d;
        // h is measured from the inlet: to the centre for a round opening, to the edge nearest the
        // outlet for a rectangle. With phi 0, L 600, a centre at 200 and size 100, e is 250 and h
        // is 400 or 450.
        const double h = d / 2 + (L - e) + (rectangle ? d / 2 : 0);
        if (main.cone->radiusAt(h) < size / 2)
            return rectangle ? n + OpeningSecondSide : n + OpeningSize;
    }
    return DimensionsValid;
}

void ItemClass1316::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    // With no main pieces there is no wall to cut, so the damper blade parts are all that is
    // drawn.
    if (main.pieces == 0) {
        drawDamperBladeParts();
        return;
    }
    main.develop(*this);
    const double cphi = cosd(main.phi);
    for (Ring& ring : rings) {
        const int n = groupStart(ring.group);
        const std::vector<double> angles = openingAngles(ring.group);
        if (angles.empty())
            continue;
        const bool drawn = ring.type != TypeBranchMouth;
        if (drawn) {
            // The flat pattern needs the distance along the wall, so here an axial position is
            // divided by cos phi, the reverse of axialCentre: 100 at phi 60 becomes 200. Half the
            // size is then added unscaled, as it already lies along the wall.
            double l = parameterValue(n + RingPosition);
            if (alongAxis)
                l = cphi > 0 ? l / cphi : 0;
            if (toNearEdge)
                l += parameterValue(n + OpeningSize) / 2;
            // Circles and rectangles were drawn about the origin and are moved out to their radius
            // on the unrolled cone; a branch mouth got its place when it was made. The move
            // changes the stored outline, so it is done once, before the loop over the angles.
            ring.outline->move(Point3(-l - main.cone->innerRadius, 0));
        }
        for (double a : angles)
            main.cone->addJoinOutline(*ring.outline, a, drawn ? 1 : 0);
    }
    // The rings are cut between develop and finish, while the cone's pattern is still open to more
    // outlines.
    main.finish();
    drawDamperBladeParts();
}

void ItemClass1316::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    main.buildModel(*model);
    const double us = unitScale(), L = main.L, phi = main.phi;
    bool first = true;
    for (const Ring& ring : rings) {
        const int n = groupStart(ring.group);
        const double G = axialCentre(ring.group);
        // The foot lies on the top of the cone, at the 90 degree place; each stub is built there
        // and then turned to its own angle.
        const Point3D foot(L - G, main.cone->radiusAt(L - G), 0);
        const double size = parameterValue(n + OpeningSize);
        for (double a : openingAngles(ring.group)) {
            model->beginGroup();
            // Square to the wall: the run's direction (angle + 90) leans phi towards the outlet.
            if (ring.type == TypeRectangle)
                model->addRectangularRun(StubLength1316 * us, foot, parameterValue(n + OpeningSecondSide), size, -phi,
                                         0, 0, 0, 0, 0);
            else
                model->addRoundRun(StubLength1316 * us, foot, size, -phi, segmentSetting(), 0, 0, 0, 0, 0);
            model->endGroup();
            // From the top (90) round as the cone's seam lines are drawn: 0 across on +z.
            model->rotateGroup(Point3D(), 90 - a, 0, 0);
        }
        // Only the first ring in the list gets a position line, and none is drawn on a second
        // pass.
        if (first && !secondPass) {
            first = false;
            const double along = parameterValue(n + RingPosition);
            Point3D from = foot;
            // The line starts where the position is measured to: for a near edge, half the size
            // down the wall from the centre towards the outlet. Along the axis or along the wall,
            // it then ends at x = L.
            if (toNearEdge)
                from = foot.plus(cosd(phi) * size / 2, -sind(phi) * size / 2, 0);
            const Point3D to = alongAxis ? from.plusX(along) : from.plus(along * cosd(phi), -along * sind(phi), 0);
            model->addLine(from, to, LengthView1316, LineStyle1316);
            model->annotateDimension(n + RingPosition, MidPoint3D(from, to), LengthView1316, 0, 0);
        }
    }
}
