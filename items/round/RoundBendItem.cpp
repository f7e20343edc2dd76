#include "items/round/RoundBendItem.h"

namespace {

constexpr int BendThroatLabel = 6, BendCentreLabel = 116;
constexpr int BendRoundSection = 2;
constexpr double BendSpecial = 1000000;

} // namespace

int RoundBendItem::setValueByKind(int valueKind, double value, int a, int end)
{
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
