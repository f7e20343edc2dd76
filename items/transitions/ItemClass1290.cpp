#include "items/transitions/ItemClass1290.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"

#include <cmath>

namespace {

constexpr double EndsNotGiven = 1e6;
constexpr int EndsPatternTwoLegs = 37, EndsPatternOneLeg = 835, EndsPatternRecord = 185;
const int32_t EndsThroatChoices[] = {69, 70, 35, -1};
const int32_t EndsHeelDevelopmentChoices[] = {2183, 2451, -1};
const int32_t EndsDepthOffsetNames[] = {1121, 1122, 837, -1};
const int32_t EndsSameAsNames[] = {3973, -1};
const int32_t EndsDisplayOrder[] = {0, 1, 2, 18, 3, 19, 4, 20, 21, 16, 17, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                    2147483647};

} // namespace

ItemClass1290::ItemClass1290(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{2, 700}, {1329, 300}, {0, 400}, {210, 400}, {208, 400}, {197, 800}, {1185, 400},
                   {1184, 400}, {215, 200}, {214, 100}, {1182, 90, UnitKindPlain}, {1183, 90, UnitKindPlain},
                   {216, 100}, {217, 100}, {77, 50}, {119, 50}, {1705, 0}, {1706, 0}, {1330, 400}, {211, 400},
                   {209, 400}, {967, 0}});
    addShapeOptions(EndsThroatChoices);
    this->patternNumber = patternNumber;
}

void ItemClass1290::upgradeParameters()
{
    const bool twoLegs = patternNumber == EndsPatternTwoLegs, oneLeg = patternNumber == EndsPatternOneLeg;
    if (twoLegs) {
        hideParameter(MiddleDepth);
        hideParameter(MiddleOffset);
    } else {
        if (!isParameterActive(MiddleDepth)) {
            setParameterPrimary(MiddleDepth);
            Item::setParameter(MiddleDepth, EndsNotGiven);
        }
        setParameterPrimary(MiddleOffset);
        setParameterLabel(MiddleOffset, 3572);
    }
    if (twoLegs || oneLeg)
        hideParameter(Offset2);
    if (twoLegs) {
        hideParameter(MiddleWidth);
        hideParameter(Offset1);
        hideOption(Heel1);
        hideOption(Heel2);
    }
    if (oneLeg) {
        for (int n : {int(Width2), int(Radius2), int(Angle2), int(Straight2), int(Extension2), int(EndOffset2),
                      int(Depth2)})
            hideParameter(n);
        hideOption(Throat2);
        hideOption(Heel2);
    }
    if (twoLegs)
        setParameterSpecialValue(Length);
    setParameterSpecialValue(Offset1);
    setParameterSpecialValue(Offset2);
    setOptionSpecialValue(CheekNotchSize);
    setOptionSpecialValue(StripNotchSize);
    addCrotchOptions();
    if (parameterSetVersion < 4) {
        parameterSetVersion = 4;
        addOption(new ChoiceOption(HeelDevelopment1, 0, 1149, EndsHeelDevelopmentChoices));
    }
    restoreAngle1();
    setParameterDisplayOrder(EndsDisplayOrder);
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addDimensions({{3573, 0}}, Sideways);
        addOption(new ChoiceOption(HeelDevelopment2, int(optionValue(HeelDevelopment1)), 4112,
                                   EndsHeelDevelopmentChoices));
        addDimensions({{4, 0}}, MiddleExtension);
    }
    if (twoLegs) {
        hideParameter(Sideways);
        hideParameter(MiddleExtension);
    }
    if (oneLeg)
        hideOption(HeelDevelopment2);
    setOptionLabel(HeelDevelopment1, 4111);
    for (int n : {int(MiddleOffset), int(EndOffset1), int(EndOffset2)})
        parameter(n)->setSpecialValues(EndsDepthOffsetNames);
    for (int n : {int(Straight2), int(MiddleDepth)})
        parameter(n)->setSpecialValues(EndsSameAsNames);
}

int ItemClass1290::takeDimensionRecord(const DimensionRecord& record)
{
    static const int dimensions[][2] = {{1, 0},  {2, 1},  {3, 19},  {4, 20},  {6, 13},  {7, 15},
                                        {10, 3}, {11, 14}, {12, 8}, {9, 9},   {13, 12}, {15, 4},
                                        {14, 10}, {16, 11}, {18, 16}, {19, 17}};
    for (const auto& pair : dimensions)
        takeRecordDimension(pair[0], pair[1], record);
    takeRecordOptions(record, patternNumber == EndsPatternRecord, patternNumber == EndsPatternOneLeg);
    ensureCalculated();
    return 1;
}

void ItemClass1290::readFurtherDimensions()
{
    if (parameterValue(Straight2) >= EndsNotGiven)
        s2 = s1;
    setParameterFallback(Straight2, s2);
    const bool middleGiven = isParameterActive(MiddleDepth) && parameterValue(MiddleDepth) < EndsNotGiven;
    Dm = middleGiven ? parameterValue(MiddleDepth) : D;
    setParameterFallback(MiddleDepth, Dm);
    d1 = parameterValue(Depth1);
    d2 = parameterValue(Depth2);
    f1 = specialValueOffset(EndOffset1, D, d1);
    f2 = specialValueOffset(EndOffset2, D, d2);
    fm = specialValueOffset(MiddleOffset, D, Dm);
    setParameterFallback(EndOffset1, f1);
    setParameterFallback(EndOffset2, f2);
    setParameterFallback(MiddleOffset, fm);
    p = parameterValue(Sideways);
    x = parameterValue(MiddleExtension);
    g1 = D - d1 - f1;
    g2 = D - d2 - f2;
    gm = D - Dm - fm;
    // The tangent throat: the radius from the tangent length.
    tangent1 = optionValue(Throat1) == 2;
    tangent2 = isOptionActive(Throat2) && optionValue(Throat2) == 2;
    setParameterLabel(Radius1, tangent1 ? 1694 : 215);
    setParameterLabel(Radius2, tangent2 ? 1694 : 214);
    if (tangent1)
        r1 /= tand(a1 / 2);
    if (tangent2)
        r2 /= tand(a2 / 2);
}

double ItemClass1290::shownOffset(int leg) const
{
    if (leg == 1)
        return has1 && !offset1Given && !straight1 ? o1 + s1 : o1;
    return has2 && !offset2Given && !straight2 ? o2 + s2 : o2;
}

int ItemClass1290::undevelopedForm() const
{
    const double t = 1e-9 * (W + D);
    auto differs = [t](double a, double b) { return std::abs(a - b) > t; };
    if (hasMid && differs(Dm, D))
        return MiddleDepth;
    if (has1 && differs(d1, D))
        return Depth1;
    if (has2 && differs(d2, D))
        return Depth2;
    if (has1 && differs(f1, 0))
        return EndOffset1;
    if (has2 && differs(f2, 0))
        return EndOffset2;
    if (hasMid && differs(fm, 0))
        return MiddleOffset;
    if (hasMid && differs(p, 0))
        return Sideways;
    if (has1 && tangent1)
        return Radius1;
    if (has2 && tangent2)
        return Radius2;
    return -1;
}

int ItemClass1290::checkDimensions(int showMessages)
{
    const int answer = ItemClass1227::checkDimensions(showMessages);
    // A leg angle not above its heel angle names that angle.
    if (answer == DimensionsRefused && legAngleBelowHeel())
        return legAngleBelowHeel() == 1 ? Angle1 : Angle2;
    if (answer != DimensionsValid)
        return answer;
    if ((has2 && W / 2 < Wm / 2 - p) || (has1 && W / 2 < Wm / 2 + p))
        return Sideways;
    if (has1 && has2 && hasMid && (fm != 0 || gm != 0) && s2 != s1)
        return Straight2;
    // Refused rather than drawn flat: these ends need cheeks developed from their true distances.
    const int undeveloped = undevelopedForm();
    return undeveloped >= 0 ? undeveloped : DimensionsValid;
}

void ItemClass1290::adjustDimensionsForThickness()
{
    ItemClass1227::adjustDimensionsForThickness();
    for (int n : {int(MiddleDepth), int(Depth1), int(Depth2)})
        if (isParameterActive(n) && parameterValue(n) < EndsNotGiven)
            addDoubleThickness(n);
}

void ItemClass1290::declareConnectors()
{
    declareEnds(Depth1, Depth2, isParameterActive(MiddleDepth) ? int(MiddleDepth) : int(Depth),
                patternNumber == EndsPatternTwoLegs);
}

int ItemClass1290::connectorKind(int end)
{
    if (isParameterActive(Length) && parameterValue(Length) < EndsNotGiven)
        return Length;
    return Item::connectorKind(end);
}

int ItemClass1290::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    return Item::addConnectionPoints(list);
}

int ItemClass1290::setParameter(int n, double value)
{
    return Item::setParameter(n, value);
}
