/*
 * Works out a symmetrical mitred Y from its stored dimensions, as flat patterns and as a 3D model.
 * readDimensions turns the parameters into working members in the order sizes, legs, extensions,
 * because the mitre offsets need the radius first. buildSections then places the end and mitre
 * sections from those members, so both developFlatPattern and fillModel read the dimensions before
 * calling it. The two share these sections but take their segment counts from different sources.
 * Indexes past the size parameters go through firstIndex() and connector numbers through
 * records(), which lets a subclass rearrange both.
 */
#include "items/round/ItemClass1236.h"

#include "foundation/Trig.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/round/MitredPieces.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t MitredYSizeMeasures[] = {113, 114, 115, -1};
constexpr int MitredYRoundSection = 2;
constexpr int MitredYLoft = 3;
constexpr int MitredYRunSwap = 1;
constexpr int MitredYPlacement = 9;
constexpr int MitredYCentreLineMask = 4, MitredYCentreLineStyle = 63;
constexpr int MitredYMeetingLineMask = 2, MitredYMeetingLineStyle = 9;
constexpr int MitredYSeamKind = 0, MitredYSeamNumber = 4;
// Piece titles: the leg at 90 - A, the leg at 90 + A, the inlet.
constexpr int32_t MitredYRightTitle = 1191, MitredYLeftTitle = 1189, MitredYInletTitle = 1353;

} // namespace

ItemClass1236::ItemClass1236(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The order of these calls fixes the parameter indexes, so it must match the enum that begins
    // with Diameter.
    addParameter(InDatabaseUnits(new Parameter(Diameter, 200, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(InletLength, 50, 1477, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(LegLength, 50, 1478, UnitKindLength)));
    addParameter(new Parameter(LegAngle, 45, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(InletExtension, 50, 5, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(LeftExtension, 50, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(RightExtension, 50, 77, UnitKindLength)));
    this->patternNumber = patternNumber;
}

void ItemClass1236::upgradeParameters()
{
    // Each step runs only for a set older than its number and then raises the version, so a
    // version 1 set gains both options in index order and a version 3 set gains none.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(SizeMeasure, 0, 112, MitredYSizeMeasures));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new RangeOption(OpeningAngle, 0, 0, 360, 98));
        parameterSetVersion = 3;
    }
    // Not tied to a version: the three extensions are marked on every call.
    for (int n : {InletExtension, LeftExtension, RightExtension})
        setParameterSpecialValue(n);
}

int ItemClass1236::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // Position is the dimension index and the entry is the record's field, so L2 (index 2) comes
    // from field 11.
    const int fromRecord[] = {1, 2, 11, 5, 17, 18, 19};
    for (int n = 0; n < 7; ++n)
        takeRecordDimension(fromRecord[n], n, record);
    takeRecordDimensionIntoOption(1, OpeningAngle, record);
    takeRecordOption(1, SizeMeasure, record);
    return 1;
}

int ItemClass1236::category()
{
    return patternNumber > 2000 ? CategoryRoundAlternative : CategoryRound;
}

void ItemClass1236::readSizes()
{
    const int end = sameConnectorKind(3, 4, 5, 0);
    // W must equal D here, since the round piece has one size both across the Y's plane and
    // upright.
    W = D = sizeWithConnectorParam(parameterValue(Diameter), 0, SizeMeasure, end);
    r = rho = W / 2;
    // Without flats, the oval sections that buildSections makes for the mitres are plain ellipses.
    fW = fD = 0;
}

void ItemClass1236::readExtensions()
{
    Ein = parameterOrConnectorValue(InletExtension, 3);
    Eleft = parameterOrConnectorValue(LeftExtension, 4);
    Eright = parameterOrConnectorValue(RightExtension, 5);
}

void ItemClass1236::readLegs()
{
    // Needs r, so readSizes has to run first. With r 100 and A 45, t2 is 100 and t1 about 41.42.
    const int first = firstIndex();
    L1 = parameterValue(first);
    L2 = parameterValue(first + 1);
    A = parameterValue(first + 2);
    t2 = r * tand(90 - A);
    t1 = r * tand(A / 2);
    // Measured to where the axes meet, the lengths hold the mitres' offsets.
    if (ownerSetting() != 0) {
        // After this L1 and L2 mean the same under either setting: the straight sides from the
        // throat and the crotch to the ends. Code that wants the full axis length adds t1 or t2
        // back.
        L2 -= t2;
        L1 -= t1;
    }
}

void ItemClass1236::readDimensions()
{
    ensureCalculated();
    readSizes();
    readLegs();
    readExtensions();
}

// Rewrites the stored parameters themselves, not the working values. For D 200, A 45 and both
// lengths 50, direction 1 gives L1 about 91.42 and L2 150, and direction -1 then restores exactly
// 50. A length edited in between no longer equals the remembered result, so the offset is simply
// added or subtracted.
void ItemClass1236::shiftLegLengths(int direction)
{
    const int first = firstIndex();
    const double half = parameterValue(0) / 2, angle = parameterValue(first + 2);
    const double offsets[2] = {tand(angle / 2) * half, tand(90 - angle) * half};
    for (int k = 0; k < 2; ++k) {
        double& value = parameterValue(first + k);
        LengthShift& last = lengthShifts[k];
        // Switched straight back, the length the user gave returns as it was, not as a sum that rounded.
        const bool undo = last.direction == -direction && value == last.after;
        const double shifted = undo ? last.before : value + direction * offsets[k];
        // value is a reference into the parameter, so the old length must be recorded before the
        // next line overwrites it.
        last = {direction, value, shifted};
        value = shifted;
    }
}

int ItemClass1236::checkDimensions(int)
{
    const int first = firstIndex(), angle = first + 2;
    // Returns the index of the first dimension refused. Stopping at the angle covers the sizes and
    // both lengths, including any extra size parameters a subclass puts before L1.
    for (int n = 0; n < angle; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    // At 0 or 90 degrees the crotch or the joints lie at infinity.
    if (!parameterInRange(angle, 1, 89))
        return angle;
    // Extensions, unlike the lengths above, may be zero; fillModel then leaves the run out.
    for (int n = angle + 1; n <= angle + 3; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // A leg must reach past its joint with the inlet, whose mitre runs r tan(A/2) along the leg's inner
    // side; shorter, the end's square cut crosses the mitre and the leg's inner generators turn negative.
    readDimensions();
    // With r 100, A 80 and a straight side of 50, t2 is about 17.6, so the leg reaches 67.6 and
    // falls short of the 83.9 its mitre needs; L2 is refused. Up to 60 degrees t2 alone is enough
    // for any L2 that is not negative.
    if (t2 + L2 < r * tand(A / 2))
        return first + 1;
    return DimensionsValid;
}

CrossSection ItemClass1236::endSection(const Point3D& at, double angle, int n) const
{
    return CrossSection::constructRound(at, D, angle, n);
}

// All six sections get the same n, so that points can be paired when sections are blended or
// lofted. The mitre sections are centred on the origin, where the axes meet.
void ItemClass1236::buildSections(int n, Sections& out) const
{
    const Point3D O;
    out.inlet = endSection(inletEnd(), 180, n);
    out.left = endSection(leftEnd(), A, n);
    out.right = endSection(rightEnd(), 180 - A, n);
    // A mitre cuts the section obliquely: its half-axis (and flat) in the plan grow by the cut's slant.
    const double crotchSlant = 1 / sind(A), jointSlant = 1 / cosd(A / 2);
    // At A 45 and rho 100 the crotch's long half-axis is about 141.4 and each joint's about 108.2,
    // while the upright half-axis stays 100.
    out.crotch = CrossSection::constructOvalByFlats(O, rho * crotchSlant, rho, 90, n, fW * crotchSlant, fD);
    out.jointRight = CrossSection::constructOvalByFlats(O, rho * jointSlant, rho, 180 - A / 2, n, fW * jointSlant, fD);
    out.jointLeft = CrossSection::constructOvalByFlats(O, rho * jointSlant, rho, A / 2, n, fW * jointSlant, fD);
}

int ItemClass1236::openingIndex(int n)
{
    return segmentIndexForAngle(optionValue(OpeningAngle) + 90, n, 0);
}

double ItemClass1236::segmentWidth(int n) const
{
    // Uses the arc, not the chord, so the n widths add up to the full girth: D 200 in 16 segments
    // gives about 39.27 each.
    return D * Pi / n;
}

int ItemClass1236::patternSegments()
{
    return roundUpToMultiple(1, diameterRowValue(D));
}

void ItemClass1236::developFlatPattern()
{
    readDimensions();
    const int n = patternSegments();
    Sections s;
    buildSections(n, s);
    const int32_t opening = openingIndex(n);
    const Records rec = records();
    resetParts(1);
    // turnHalf changes the section it is called on, and cutLeft below still needs jointLeft as
    // built, hence the clone.
    CrossSection turnedLeft = s.jointLeft.clone();
    turnedLeft.turnHalf();
    CrossSection cutRight = s.crotch.blend(s.jointRight), cutLeft = s.crotch.blend(s.jointLeft);
    CrossSection cutInlet = turnedLeft.blend(s.jointRight);
    // The legs take opposite sides of the crotch joint, and the inlet the other side of its joint from both.
    const std::vector<MitredPiece> pieces = {
        {MitredYRightTitle, &s.right, &cutRight, {rec.right, rec.joint, rec.crotch}, Eright, true, true, 1, 0, opening,
         1},
        {MitredYLeftTitle, &s.left, &cutLeft, {rec.left, rec.joint, rec.crotch}, Eleft, true, true, 0, 0, opening, 0},
        {MitredYInletTitle, &s.inlet, &cutInlet, {rec.inlet, rec.joint}, Ein, true, false, 1, 1, opening, 0},
    };
    // The pieces hold pointers to the local sections, which therefore have to stay alive until
    // this call returns.
    DevelopMitredPieces(*this, pieces, segmentWidth(n), 0);
}

void ItemClass1236::addEndRun(Pattern3d* model, double length, const Point3D& at, double angle, int n, int record)
{
    model->addRoundRun(length, at, D, angle, n, MitredYLoft, MitredYRunSwap, 0, record, 0);
}

void ItemClass1236::annotateSizes(Pattern3d* model, const Point3D& at)
{
    model->annotateDimension(0, at, MitredYPlacement, 0, 0);
}

void ItemClass1236::annotateConnectors(Pattern3d* model)
{
    // The labels follow the connector numbers 1 to 5. The crotch's sits halfway up its mitre and
    // the joint's halfway down the offset t1.
    const Point3D O;
    model->annotateConnector(O.plusY(rho / sind(A) / 2), 36, 0, 0, 0);
    model->annotateConnector(O.plusY(-t1 / 2), 18, 0, 0, 0);
    model->annotateConnector(inletEnd(), 18, 0, 0, 0);
    model->annotateConnector(leftEnd(), MitredYPlacement, 0, 0, 0);
    model->annotateConnector(rightEnd(), MitredYPlacement, 0, 0, 0);
}

void ItemClass1236::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    Sections s;
    buildSections(n, s);
    const Point3D O, Pin = inletEnd(), Pleft = leftEnd(), Pright = rightEnd();
    model->loftCrossSections(s.right, s.crotch.blend(s.jointRight), MitredYLoft, 0, 0, 0, 0);
    model->loftCrossSections(s.left, s.crotch.blend(s.jointLeft), MitredYLoft, 0, 0, 0, 0);
    // Turned in place, so this must come after the left leg's loft, which uses the section
    // unturned.
    s.jointLeft.turnHalf();
    model->loftCrossSections(s.inlet, s.jointLeft.blend(s.jointRight), MitredYLoft, 0, 0, 0, 0);
    const Records rec = records();
    // A run of no length would leave faces of no area.
    if (Ein > 0)
        addEndRun(model, Ein, Pin, 180, n, rec.inlet);
    if (Eright > 0)
        addEndRun(model, Eright, Pright, 360 - A, n, rec.right);
    if (Eleft > 0)
        addEndRun(model, Eleft, Pleft, A, n, rec.left);
    // Everything below is annotation, which the second pass leaves out.
    if (secondPass)
        return;
    const int first = firstIndex();
    annotateSizes(model, Pin);
    if (ownerSetting() != 0) {
        for (const Point3D& end : {Pin, Pright, Pleft})
            model->addLine(O, end, MitredYMeetingLineMask, MitredYMeetingLineStyle);
        // Here the stored lengths run from the axes' meeting point, so each label goes at the
        // middle of a whole axis.
        model->annotateDimension(first, Pin.scaled(0.5), MitredYPlacement, 0, 0);
        model->annotateDimension(first + 1, Pleft.scaled(0.5), MitredYPlacement, 0, 0);
    } else {
        // Otherwise the labels go at the middle of the straight sides: L1 from the inlet's end up
        // to the throat at -t1, and L2 from the crotch point, r / sin A above the origin, along
        // the leg's direction.
        model->annotateDimension(first, Pin.plus(-r, L1 / 2, 0), MitredYPlacement, 0, 0);
        const Point3D crotch = O.plusY(r / sind(A));
        model->annotateDimension(first + 1, crotch.polarXY(L2 / 2, 90 - A), MitredYPlacement, 0, 0);
    }
    model->annotateDimension(first + 3, Pin.plus(r, -Ein / 2, 0), MitredYPlacement, 0, 0);
    model->annotateDimension(first + 4, Pleft.polarXY(Eleft / 2, 90 + A).polarXY(r, A), MitredYPlacement, 0, 0);
    model->annotateDimension(first + 5, Pright.polarXY(Eright / 2, 90 - A).polarXY(r, -A), MitredYPlacement, 0, 0);
    annotateConnectors(model);
    for (const Point3D& end : {Pin, Pleft, Pright})
        model->addLine(end, O, MitredYCentreLineMask, MitredYCentreLineStyle);
}

void ItemClass1236::declareConnectors()
{
    // Declaration order gives the numbers records() returns: the crotch is 1 and the joint 2, then
    // the inlet, left and right ends are 3, 4 and 5. Reordering these calls means changing
    // records() too.
    declareConnectorMode3(0, 0, MitredYRoundSection, -1, "");
    declareConnectorMode3(0, 0, MitredYRoundSection, -1, "");
    for (int k = 0; k < 3; ++k)
        declareConnector(0, 0, MitredYRoundSection, -1, "", 1);
    declareSeam(MitredYSeamKind, MitredYSeamNumber, "");
}

double ItemClass1236::costMeasure()
{
    readDimensions();
    // The total axis length of the three legs without their extensions. With r 100, A 45 and both
    // straight sides 50 it is 2 * 150 + 91.42, about 391.42.
    return 2 * (t2 + L2) + t1 + L1;
}

int ItemClass1236::connectorKind(int end)
{
    // The values are not in rising order: end 1 gives 6 and end 2 gives 5. An end outside 0 to 2
    // gives -1.
    static const int kinds[] = {4, 6, 5};
    return end >= 0 && end < 3 ? kinds[end] : -1;
}
