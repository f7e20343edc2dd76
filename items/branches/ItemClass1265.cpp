/*
 * Builds an off-centre cone with a branch on its top line, from stored sizes to flat pieces and a
 * 3D model. readDimensions turns the parameters into two working objects, cone and branch, and the
 * check, the development and the model each call it before they touch either. In the development
 * the branch comes first in effect: its opening outline is moved into the cone's slant coordinates
 * and handed to the cone, so the cone's pieces depend on the branch and not the reverse. Seams and
 * opening are both placed by index on an outline of N segments, and the two places that work out N
 * must agree.
 */
#include "items/branches/ItemClass1265.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/OutlineNotches.h"
#include "geometry/Part.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/ReducerElbowBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t ConePieces1265[] = {1131, 990, 991, 1125, 992, -1};
const int32_t BranchPieces1265[] = {1132, 990, 991, -1};
const int32_t SeamSides1265[] = {1471, 1472, -1};
const int32_t Measures1265[] = {113, 114, 115, -1};
const int32_t Worked1265[] = {837, -1};
constexpr double NotGiven1265 = 2147483647.0;
constexpr int RoundSection1265 = 2;
constexpr int SizeView1265 = 45, LengthView1265 = 9, LineStyle1265 = 63;

} // namespace

ItemClass1265::ItemClass1265(int32_t patternNumber)
{
    // Pattern number 0 leaves the item without parameters and options.
    if (patternNumber == 0)
        return;
    // With these defaults end 2's top stands at 150 + 300 / 2 = 300 against end 1's 250, so the
    // top line climbs 50 over the length of 820.
    const ParameterPlace places[] = {
        {Diameter1, 500, 1702},     {Diameter2, 300, 1701},     {ConeLength, 820, 1089},
        {AxisOffset, 150, 196},     {Extension1, 50, 1715},     {Extension2, 50, 1714},
        {BranchDiameter, 230, 1088}, {BranchLength, 300, 1090}, {BranchAngle, 45, 3, UnitKindPlain},
        {BranchPosition, 277, 1048}, {BendExtension, 50, 1047}, {BranchExtension, 50, 1380}};
    AddParameterPlaces(*this, places);
    // The choice's place in its list is used directly as the number of pieces, 0 to 4 here and 0
    // to 2 for the branch, so the order of the lists matters.
    addOption(new ChoiceOption(ConePieces, 1, 1127, ConePieces1265));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, BranchPieces1265));
    addOption(new ChoiceOption(SeamSide, 0, 98, SeamSides1265));
    addOption(new ChoiceOption(Measure1, 0, 1504, Measures1265));
    addOption(new ChoiceOption(Measure2, 0, 1505, Measures1265));
    addOption(new ChoiceOption(BranchMeasure, 0, 1507, Measures1265));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(BranchValue, 0, 0, 100, 1700));
    addOption(new RangeOption(BranchRange, 0, 0, 150, 2297));
    this->patternNumber = patternNumber;
}

ItemClass1265::~ItemClass1265() = default;

void ItemClass1265::upgradeParameters()
{
    // Special value 0 means that the position is worked out: readDimensions tests for it and then
    // passes NotGiven1265 instead of a number.
    if (Parameter* p = parameter(BranchPosition))
        p->setSpecialValues(Worked1265);
    for (int n : {Extension1, Extension2, BranchExtension})
        setParameterSpecialValue(n);
}

// Quarter points are whole fractions of T, the angles between them go through
// segmentIndexForAngle. With N = 64, T is 72 and the quarters fall on 0, 18, 36 and 54. Both lists
// run in step, entry for entry, so a change to one needs the same change in the other.
ItemClass1265::Seams ItemClass1265::seamsFor(int n, int side, int N)
{
    const int T = N + 8, Q = 3 * T / 4;
    auto at = [N](double a) { return int32_t(segmentIndexForAngle(a, N, 0)); };
    Seams s;
    if (n == 4) {
        s.indexes = {0, T / 4, T / 2, Q};
        s.angles = {0, 90, 180, 270};
    } else if (n == 2) {
        s.indexes = {T / 4, Q};
        s.angles = {90, 270};
    } else if (n == 1 && side != 1) {
        s.indexes = {T / 4};
        s.angles = {90};
    } else if (n == 3 && side != 1) {
        s.indexes = {T / 4, at(210), at(330)};
        s.angles = {90, 210, 330};
    } else if (n == 1) {
        // Side 1 is the layout above turned by half: 90 becomes 270, and for three pieces 90, 210,
        // 330 become 270, 30, 150, listed in rising order. Layouts of two and four pieces come out
        // the same after half a turn, so side is not looked at for them.
        s.indexes = {Q};
        s.angles = {270};
    } else if (n == 3) {
        s.indexes = {at(30), at(150), Q};
        s.angles = {30, 150, 270};
    }
    // A count outside 1 to 4 gives two empty lists.
    return s;
}

void ItemClass1265::readDimensions()
{
    branch.reset();
    cone.reset();
    ensureCalculated();
    D1 = sizeWithConnectorParam(parameterValue(Diameter1), 1, Measure1, 1);
    D2 = sizeWithConnectorParam(parameterValue(Diameter2), 2, Measure2, 2);
    L = parameterValue(ConeLength);
    offset = parameterValue(AxisOffset);
    e1 = parameterOrConnectorValue(Extension1, 1);
    e2 = parameterOrConnectorValue(Extension2, 2);
    const double r1 = D1 / 2, r2 = D2 / 2;
    // End 2's centre the offset above end 1's, not to the side: the cone piece takes the offsets of its
    // top and side lines from a concentric cone's.
    cone = std::make_unique<RoundBranchPiece>(this, D1, D2, L, r1 - r2 - offset, r1 - r2, e1, e2, 0, 1, 90);
    const double d = sizeWithConnectorParam(parameterValue(BranchDiameter), 0, BranchMeasure, 4);
    const double P = parameterSpecialIndex(BranchPosition) == 0 ? NotGiven1265 : parameterValue(BranchPosition);
    branch = std::make_unique<ReducerElbowBranchTap>(this, D1, D2, L, offset, d, parameterValue(BranchLength),
                                                     parameterValue(BranchAngle), P, parameterValue(BendExtension),
                                                     parameterOrConnectorValue(BranchExtension, 4),
                                                     optionValue(BranchRange));
    // The position the branch settled on goes back to the parameter as its fallback, so it can be
    // shown when none was given.
    setParameterFallback(BranchPosition, branch->position);
    const int n = int(optionValue(ConePieces));
    cone->splitIndexes.clear();
    cone->seamAngles.clear();
    if (n <= 0)
        return;
    // N comes from the larger end, exactly as in developFlatPattern. If the two differed, these
    // split indexes would point at other places on the developed outline.
    const Seams s = seamsFor(n, int(optionValue(SeamSide)), diameterRowValue(std::max(D1, D2)));
    cone->splitIndexes = s.indexes;
    cone->seamAngles = s.angles;
}

double ItemClass1265::farFootFromEnd2() const
{
    // The foot's place along the main's axis, carried onto the top line from end 1's rim to end 2's.
    const double rise = offset + D2 / 2 - D1 / 2;
    // Scaling by top / L turns a distance along the axis into one along the top line. With the
    // default sizes the rise is 50 and top about 821.5, so a foot at x = 410, half way, lies about
    // 410.8 from end 2.
    const double top = std::hypot(L, rise);
    const double x = cosd(branch->tilt) * branch->farAlong;
    return L > 0 ? top - x * top / L : 0;
}

int ItemClass1265::checkDimensions(int)
{
    // The result is the number of the first parameter that fails. The comparisons below are
    // written as negations so that a NaN is refused too.
    for (int n : {Diameter1, Diameter2, ConeLength})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    if (!(parameterValue(Diameter1) > parameterValue(Diameter2)))
        return Diameter1;
    if (!(parameterValue(BranchPosition) + parameterValue(BendExtension) >= 0.2 * unitScale()))
        return BranchPosition;
    // From here on the tests need the branch object; those above work on the stored parameters
    // alone.
    readDimensions();
    // The branch's worked-out start on the cone, its far foot inside the cone's length.
    if (!(branch->position >= 0) || !(branch->farAlong <= branch->axisLength) || !branch->developable())
        return BranchPosition;
    // An infinite length would pass the first test, hence the second.
    if (!(branch->lowerLength > 0) || !std::isfinite(branch->lowerLength))
        return BranchLength;
    return DimensionsValid;
}

void ItemClass1265::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const int n = int(optionValue(ConePieces)), b = int(optionValue(BranchPieces));
    const int N = diameterRowValue(std::max(D1, D2));
    // A branch off the cone or without its straight part has no opening to cut: the check reports it.
    const bool standing = branch->developable() && branch->position >= 0 && branch->farAlong <= branch->axisLength &&
                          branch->lowerLength > 0;
    if (n != 0) {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        // Without a standing branch the pointer stays null, and the cone is developed with no
        // opening.
        std::unique_ptr<Island> opening(standing ? branch->openingOutline() : nullptr);
        std::unique_ptr<SurfacePlacedIsland> placed;
        if (opening) {
            opening->setPathValue(-0.5 * optionValue(OpeningValue), false);
            // Unrolled about its own far foot: its run along the slant starts at the far foot (towards end
            // 2) and it lies across the top line; placed on the top line's generator from end 2.
            Extent box;
            // Centres the outline on x = 0 and brings its lowest y to 0. A box from -40 to 60 and
            // 10 to 210 moves by (-10, -10) to -50 to 50 and 0 to 200.
            opening->extents(box, MaskContour);
            opening->move(Point3(-(box.min.x + box.max.x) / 2, -box.min.y));
            // (N + 8) / 4 is the index seamsFor gives to 90 degrees, the top line.
            placed = std::make_unique<SurfacePlacedIsland>(opening.get(), farFootFromEnd2(), (N + 8) / 4);
        }
        // placed was built on the raw pointer of opening, so both owners are kept in scope until
        // the development is done.
        cone->develop(&passer, N, placed.get(), 0);
        // The openings are treated on the cone's own parts, before these are copied to the item.
        for (Part* part : cone->parts)
            if (part)
                DropOrNotchOpenings(*part);
        cone->copyPiecesToOwner();
    }
    if (b != 0 && standing) {
        Passer passer;
        passer.addInt1(3);
        passer.addInt1(4);
        passer.addInt2(2);
        passer.addDouble(optionValue(BranchValue));
        branch->develop(&passer, b == 1 ? 1 : 0);
        branch->copyPiecesToOwner();
    }
}

void ItemClass1265::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D origin;
    cone->buildModel(origin, 0, 1, 2);
    // The branch stands on the cone's radius at its foot above the tilted axis, which has risen there.
    if (branch->developable() && branch->lowerLength > 0)
        branch->buildModel(origin.plusY(sind(branch->tilt) * branch->farAlong), 4, 1);
    // The second pass gets the solids without the labels.
    if (secondPass)
        return;
    const Point3D end2(L, offset, 0);
    model->annotateDimension(Diameter1, origin, SizeView1265, 0, 0);
    model->annotateDimension(Diameter2, end2, SizeView1265, 0, 0);
    model->addLine(origin, origin.plusX(L), LengthView1265, LineStyle1265);
    model->annotateDimension(ConeLength, origin.plusX(L / 2), LengthView1265, 0, 0);
    model->annotateDimension(AxisOffset, Point3D(L, offset / 2, 0), LengthView1265, 0, 0);
    // The connector marks sit at the outer ends of the extensions, at -e1 and L + e2, not on the
    // cone's rims.
    model->annotateConnector(origin.minusX(e1), SizeView1265, 0, 1, 0);
    model->annotateConnector(end2.plusX(e2), SizeView1265, 0, 1, 0);
}

void ItemClass1265::declareConnectors()
{
    // The order of these calls matches the connector numbers used elsewhere: 1 and 2 for the
    // cone's ends, and 4 for the branch, whose diameter is declared twice, third and fourth.
    declareConnector(Diameter1, Diameter1, RoundSection1265, -1, "", 1);
    declareConnector(Diameter2, Diameter2, RoundSection1265, -1, "", 1);
    declareSeam(0, 1, "");
    declareConnectorMode3(BranchDiameter, BranchDiameter, RoundSection1265, -1, "#1");
    declareConnector(BranchDiameter, BranchDiameter, RoundSection1265, -1, "#1", 1);
    declareSeam(2, 2, "#1");
}
