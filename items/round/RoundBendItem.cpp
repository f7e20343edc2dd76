/*
 * Holds the radius arithmetic, connector set-up and model annotation that gored round bends share.
 * The radius parameter is either a plain length, in the throat or centreline convention, or a
 * special marker of BendSpecial or more. moveRadius converts plain lengths between the
 * conventions, and resolveThroat turns either form into a throat radius.
 */
#include "items/round/RoundBendItem.h"

#include "foundation/Trig.h"
#include "items/components/SegmentedBend.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

constexpr int BendThroatLabel = 6, BendCentreLabel = 116;
constexpr int BendRoundSection = 2;
constexpr double BendSpecial = 1000000;

} // namespace

int RoundBendItem::setValueByKind(int valueKind, double value, int a, int end)
{
    // Only end 1 with a at 0 maps onto the bend's own dimensions; other combinations go to the
    // base class.
    if (a != 0 || end != 1)
        return Item::setValueByKind(valueKind, value, a, end);
    switch (valueKind) {
    case 0:
    case 1:
        return setParameterChecked(BendDiameter, value);
    case 2:
        return setParameterChecked(BendAngle, value);
    case 4:
        return setParameterChecked(BendRadius, value);
    default:
        return Item::setValueByKind(valueKind, value, a, end);
    }
}

int RoundBendItem::connectorKind(int i)
{
    return i == 0 ? 4 : i == 1 ? 3 : Item::connectorKind(i);
}

void RoundBendItem::moveRadius(double delta, int label)
{
    // A marker stands for a throat in proportion to the diameter, so shifting it would destroy its
    // meaning; only the label changes. A plain throat of 100 with a diameter of 200 becomes a
    // centreline radius of 200.
    if (parameterValue(BendRadius) < BendSpecial)
        parameterValue(BendRadius) += delta;
    setParameterLabel(BendRadius, label);
}

void RoundBendItem::radiusToThroat()
{
    moveRadius(-parameterValue(BendDiameter) / 2, BendThroatLabel);
}

void RoundBendItem::radiusToCentre()
{
    moveRadius(parameterValue(BendDiameter) / 2, BendCentreLabel);
}

double RoundBendItem::resolveThroat(double diameter, double nominal)
{
    const bool centre = ownerSetting() != 0;
    // A nominal of 0 counts as given; only a negative one falls back to the working diameter.
    const double base = nominal >= 0 ? nominal : diameter;
    double throat = 0;
    switch (parameterSpecialIndex(BendRadius)) {
    case 0:
        throat = base;
        break;
    case 1:
        throat = base / 2;
        break;
    default:
        throat = centre ? parameterValue(BendRadius) - diameter / 2 : parameterValue(BendRadius);
    }
    // With a diameter of 200 and no nominal, the D / 2 marker gives a throat of 100 and, in the
    // centreline convention, a fallback of 200.
    setParameterFallback(BendRadius, centre ? throat + diameter / 2 : throat);
    return throat;
}

void RoundBendItem::declareBendConnectors(bool seam)
{
    declareConnectorMode3(0, 0, BendRoundSection, -1, "");
    declareConnector(0, 0, BendRoundSection, -1, "", 1);
    declareConnector(0, 0, BendRoundSection, -1, "", 1);
    if (seam)
        declareSeam(0, 0, "");
}

void RoundBendItem::setJointQuantity(int gores)
{
    // Five gores give 8 joint edges and one gore gives 0; the clamp stops a count of 0 from giving
    // -2.
    setConnectorQuantity(1, std::max(0, 2 * gores - 2));
}

void RoundBendItem::buildGoredModel(Pattern3d& model, SegmentedBend& bend, const Point3D* outlet)
{
    const double R = bend.centreRadius, r = bend.throatRadius, A = bend.bendAngle, h = bend.halfMitre;
    const Point3D O, C = O.plusX(R), Q = C.polarXY(R, 180 - A);
    const bool fineReducer = bend.reducesOnKind10Owner();
    bend.buildModel(C, 0, 2, 3);
    // The centreline's corner at a mitre lies farther from C than R: with R = 200 and h = 15 it is
    // about 207.1.
    const double joint = R / cosd(h);
    model.annotateDimension(BendDiameter, O, 27, 0, 0);
    model.annotateDimension(BendRadius, C.polarXY(r / 2, 180 - A / 2), 9, 0, 0);
    model.annotateConnector(C.polarXY(joint, 180 - A / 2), 9, 0, 0, 0);
    model.annotateConnector(O, 9, 0, 1, 0);
    model.annotateConnector(C.polarXY(joint, 180 - A), 9, 0, 1, 2);
    model.annotateSeam(C.polarXY((R + bend.a / 2) / cosd(h), 180 - A / 2), 9, 0, 0);
    if (!fineReducer)
        model.addArcDefault(C, R, 180 - A, 180);
    model.addLine(O, O.minusY(bend.e1), 4, 63);
    // A fine reducer's outlet line starts on its outlet's throat side.
    const Point3D end2 = fineReducer ? C.polarXY(r + bend.c / 2, 180 - A) : outlet ? *outlet : Q;
    // The outlet leaves square to its radius: with A = 90 it runs along +X, away from the end of
    // the arc at (R, R).
    model.addLine(end2, end2.polarXY(bend.e2, 90 - A), 4, 63);
}
