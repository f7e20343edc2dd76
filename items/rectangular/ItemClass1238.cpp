/*
 * Shapes a rectangular offset whose two side walls, A and B, each bend through two arcs over the
 * length L. readDimensions turns the parameters into sizes and signed offsets and builds a new
 * transition component, from which the methods read the walls. Heel radii travel both ways: a
 * typed one goes into the component, and a computed one comes back as the parameter's fallback.
 * Methods that need the walls call readDimensions themselves, and this replaces the component, so
 * references into it do not outlive such a call. The thickness pass changes the parameters last
 * and leaves the component at the old sizes.
 */
#include "items/rectangular/ItemClass1238.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/Trig.h"
#include "geometry/NotchElement.h"
#include "items/components/RectangularRadiusOffset.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Parameter positions, in the constructor's order. Loops run from OffsetWidth1 to OffsetLength and
// to OffsetDepth2, and takeDimensionRecord fills positions 0 to 7 in sequence, so moving an entry
// changes what they cover.
enum : int {
    OffsetWidth1, OffsetDepth1, OffsetWidth2, OffsetDepth2, OffsetLength, OffsetExtension1, OffsetExtension2,
    OffsetAcross, OffsetUpDown, OffsetHeelA, OffsetHeelB
};
// The constructor creates the first four options, upgradeParameters the other three.
enum : int {
    OffsetNotchSize1, OffsetNotchSize2, OffsetNotchAngle1, OffsetNotchAngle2, OffsetWidthMeasure,
    OffsetDepthMeasure, OffsetOnWarning
};

constexpr int OffsetSameDepthPattern = 9, OffsetOnormPattern = 330, OffsetOneHeelPattern = 367;
constexpr int OffsetOnormCode = 121;
// The third choice, 2, has no name here: checkDimensions then accepts crossing arcs without a
// message.
constexpr int OffsetWarnAndAccept = 0, OffsetRefuse = 1;
constexpr int32_t OffsetWarningText = 10857, OffsetWarningCaption = 274;
constexpr int OffsetSizeStyle = 9, OffsetDepthStyle = 18, OffsetLengthStyle = 27, OffsetWidthOffsetStyle = 45;
constexpr int OffsetDepthOffsetStyle = 54, OffsetLineViews = 2;
// A name's place in these two lists is the special index readDimensions switches on: 0 the whole
// difference, 1 none, 2 half of it. The -1 ends the list.
const int32_t OffsetWidthNames[] = {1123, 1124, 837, -1};
const int32_t OffsetDepthNames[] = {1121, 1122, 837, -1};
const int32_t OffsetWidthMeasures[] = {3314, 3315, 3316, 3317, -1};
const int32_t OffsetDepthMeasures[] = {3318, 3319, 3320, 3321, -1};
const int32_t OffsetWarningChoices[] = {274, 4286, 4287, -1};
const int32_t OffsetOnormOrder[] = {1, 0, 3, 2, 2147483647};
// The points of a wall's side, as the component lays them out.
enum : int { SideEnd1, SideCollarEnd, SideMiddle1, SideArc1End, SideArc2Start, SideMiddle2, SideArc2End, SideEnd2 };

} // namespace

ItemClass1238::ItemClass1238(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{208, 400}, {209, 400}, {210, 300}, {211, 200}, {120, 800}, {119, 50}, {77, 50}, {212, 300},
                   {213, 100}, {1058, 200}, {1059, 100}});
    addOption(new RangeOption(OffsetNotchSize1, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(OffsetNotchSize2, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new IntegerOption(OffsetNotchAngle1, 30, 10, 60, 60));
    addOption(new IntegerOption(OffsetNotchAngle2, 30, 10, 90, 61));
    this->patternNumber = patternNumber;
    // One depth serves both ends: D2 is hidden and read as D1, and the up-down offset is held at
    // 0.
    if (patternNumber == OffsetSameDepthPattern) {
        hideParameter(OffsetDepth2);
        setCalculatedParameter(OffsetUpDown, 0);
        setParameterLabel(OffsetDepth1, 1);
    }
}

ItemClass1238::~ItemClass1238() = default;

void ItemClass1238::upgradeParameters()
{
    // With one heel, B is hidden and readDimensions gives it A's radius. In the other patterns
    // either heel may hold the special value that asks for a computed radius.
    if (patternNumber == OffsetOneHeelPattern) {
        hideParameter(OffsetHeelB);
        setParameterLabel(OffsetHeelA, 1385);
    } else {
        setParameterSpecialValue(OffsetHeelA);
        setParameterSpecialValue(OffsetHeelB);
    }
    setOptionSpecialValue(OffsetNotchSize1);
    setOptionSpecialValue(OffsetNotchSize2);
    setParameterLabel(OffsetWidth1, 1346);
    // The same-depth pattern keeps the label its constructor set.
    if (patternNumber != OffsetSameDepthPattern)
        setParameterLabel(OffsetDepth1, 1348);
    setParameterLabel(OffsetWidth2, 1347);
    setParameterLabel(OffsetDepth2, 1349);
    setParameterLabel(OffsetExtension1, 1497);
    setParameterLabel(OffsetExtension2, 1498);
    if (patternNumber != OffsetOneHeelPattern) {
        setParameterLabel(OffsetHeelA, 214);
        setParameterLabel(OffsetHeelB, 215);
    }
    if (Parameter* p = parameter(OffsetAcross))
        p->setSpecialValues(OffsetWidthNames);
    if (Parameter* p = parameter(OffsetUpDown))
        p->setSpecialValues(OffsetDepthNames);
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(OffsetWidthMeasure, 0, 212, OffsetWidthMeasures));
        addOption(new ChoiceOption(OffsetDepthMeasure, 3, 213, OffsetDepthMeasures));
        parameterSetVersion = 2;
    }
    // Stands after the step that adds the option, so a set just raised from version 1 is covered
    // too.
    if (patternNumber == OffsetSameDepthPattern)
        hideOption(OffsetDepthMeasure);
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(OffsetOnWarning, 0, 4293, OffsetWarningChoices));
        parameterSetVersion = CurrentVersion;
    }
}

int ItemClass1238::applyOnormLabels()
{
    if (patternNumber != OffsetOnormPattern)
        return 0;
    // The code is set with onormSetting on or off; the labels and the display order change only
    // when it is on.
    onormCode = OffsetOnormCode;
    if (onormSetting()) {
        const int32_t labels[] = {2226, 2225, 2238, 2237};
        for (int n = 0; n < 4; ++n)
            setParameterLabel(n, labels[n]);
        setParameterDisplayOrder(OffsetOnormOrder);
    }
    return 0;
}

int ItemClass1238::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // Fields 1 to 8 fill positions 0 to 7. The rest are out of step: 11 is the up-down offset, 9
    // and 10 are the heels.
    for (int i = 1; i <= 8; ++i)
        takeRecordDimension(i, i - 1, record);
    takeRecordDimension(11, OffsetUpDown, record);
    takeRecordDimension(9, OffsetHeelA, record);
    takeRecordDimension(10, OffsetHeelB, record);
    // Must follow the heels' own fields, which would otherwise overwrite the mark. A heel with the
    // special value is not a plain number, so readDimensions passes -1 and the component finds the
    // radius.
    if (record.options[0] == 1) {
        for (int n : {int(OffsetHeelA), int(OffsetHeelB)})
            if (isParameterActive(n))
                parameterValue(n) = SpecialValueBase;
    }
    if (patternNumber == OffsetOnormPattern) {
        takeRecordOption(2, OffsetNotchSize1, record);
        takeRecordOption(3, OffsetNotchSize2, record);
        takeRecordOption(4, OffsetNotchAngle1, record);
        takeRecordOption(4, OffsetNotchAngle2, record);
    }
    return 1;
}

void ItemClass1238::readDimensions()
{
    transition.reset();
    ensureCalculated();
    W1 = parameterValue(OffsetWidth1);
    D1 = parameterValue(OffsetDepth1);
    W2 = parameterValue(OffsetWidth2);
    D2 = isParameterActive(OffsetDepth2) ? parameterValue(OffsetDepth2) : D1;
    L = parameterValue(OffsetLength);
    E1 = parameterValue(OffsetExtension1);
    E2 = parameterValue(OffsetExtension2);

    const double v = parameterValue(OffsetAcross);
    switch (parameterSpecialIndex(OffsetAcross)) {
    case 0:
        Ow = W1 - W2;
        break;
    case 1:
        Ow = 0;
        break;
    case 2:
        Ow = (W1 - W2) / 2;
        break;
    default:
        // How a typed v is measured. With W1 400, W2 300 and v 30, choices 0 to 3 give 30, -30, 70
        // and 130.
        switch (int(optionValue(OffsetWidthMeasure))) {
        case 1:
            Ow = -v;
            break;
        case 2:
            Ow = W1 - W2 - v;
            break;
        case 3:
            Ow = v + W1 - W2;
            break;
        default:
            Ow = v;
        }
    }
    setParameterFallback(OffsetAcross, Ow);

    const double u = parameterValue(OffsetUpDown);
    switch (parameterSpecialIndex(OffsetUpDown)) {
    case 0:
        Od = D1 - D2;
        break;
    case 1:
        Od = 0;
        break;
    case 2:
        Od = (D1 - D2) / 2;
        break;
    default:
        // Choices 2 and 3 are the other way round from the width's: here 2 adds and 3 subtracts.
        // With D1 400, D2 200 and u 30, choices 0 to 3 give 30, -30, 230 and 170.
        switch (int(optionValue(OffsetDepthMeasure))) {
        case 1:
            Od = -u;
            break;
        case 2:
            Od = u + D1 - D2;
            break;
        case 3:
            Od = D1 - D2 - u;
            break;
        default:
            Od = u;
        }
    }
    setParameterFallback(OffsetUpDown, Od);
    // The step at the opposite face, so that the two add up to D1 - D2. The component is given
    // this one and not Od: with a difference of 200, an Od of 170 leaves 30.
    OdOpposite = D1 - D2 - Od;

    // -1 asks the component to compute the radius. A hidden heel B repeats A's value, -1 included,
    // and the last constructor argument tells the component that B has no radius of its own.
    const double h9 = isParameterPlain(OffsetHeelA) ? parameterValue(OffsetHeelA) : -1;
    const double h10 = isParameterActive(OffsetHeelB) ? (isParameterPlain(OffsetHeelB) ? parameterValue(OffsetHeelB) : -1)
                                                      : h9;

    const NotchElement first = givenOrPathNotch(optionValue(OffsetNotchSize1), optionValue(OffsetNotchAngle1));
    const NotchElement second = givenOrPathNotch(optionValue(OffsetNotchSize2), optionValue(OffsetNotchAngle2));
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    passer.addObject(&first);
    passer.addObject(&second);
    transition = std::make_unique<RectangularRadiusOffset>(this, W1, D1, W2, D2, L, E1, E2, Ow, OdOpposite, h9, h10,
                                                           &passer, isParameterActive(OffsetHeelB) ? 0 : 1);
    // A computed heel shows the radius the component found.
    setParameterFallback(OffsetHeelA, transition->walls[0].heel);
    setParameterFallback(OffsetHeelB, transition->walls[1].heel);
}

void ItemClass1238::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    transition->develop();
    transition->copyPiecesToOwner();
}

// The component's walls: arcs that do not fit, a straight or a radius below 0, or a wall turned beyond a
// quarter refuse the fitting; arcs of one wall crossing the other are a warning the user may accept.
int ItemClass1238::checkDimensions(int showMessages)
{
    const double u = unitScale();
    // Sizes and L must reach one unit, while the extensions and heels below may be 0. Testing
    // first keeps bad sizes out of the component that readDimensions builds.
    for (int n = OffsetWidth1; n <= OffsetLength; ++n)
        if (!parameterInRange(n, u, NoUpperLimit()))
            return n;
    // A heel typed below 0 would be taken as one to compute (the component's mark for it).
    for (int n : {int(OffsetExtension1), int(OffsetExtension2), int(OffsetHeelA), int(OffsetHeelB)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    RectangularRadiusOffset& t = *transition;
    if (t.wallsRefused())
        return DimensionsRefused;
    // The result points at the heel of the refused wall. The sweep is tested as a negated range so
    // that a value that is not a number is refused too; testing for below 0 or above 90 would let
    // it pass.
    for (int b = 0; b < 2; ++b) {
        const auto& wall = t.walls[b];
        if (wall.radius1 < 0 || wall.radius2 < 0 || !(wall.sweep >= 0 && wall.sweep <= 90))
            return b ? OffsetHeelB : OffsetHeelA;
    }
    // Reached once both walls fit by themselves. Refusing ends the check here; the warning appears
    // only with showMessages set, and the sizes are accepted with or without it.
    if (t.crossing) {
        const int choice = int(optionValue(OffsetOnWarning));
        if (choice == OffsetRefuse)
            return DimensionsRefused;
        if (choice == OffsetWarnAndAccept && showMessages)
            FoundationMessage(DictionaryText(OffsetWarningText), DictionaryText(OffsetWarningCaption),
                              HookOk | HookIconWarning);
    }
    return DimensionsValid;
}

void ItemClass1238::adjustDimensionsForThickness()
{
    // The radii wanted are those of the unchanged sizes, so the component is built before any
    // parameter is touched.
    readDimensions();
    const double t = thicknessAllowance();
    const int heels[] = {OffsetHeelA, OffsetHeelB};
    // A computed heel gets a number here as well; left computed, it would be worked out afresh
    // from the enlarged sizes. A radius of 200 with an allowance of 1 is stored as 199. Hidden
    // heels and radii not above 0 are left alone.
    for (int b = 0; b < 2; ++b)
        if (transition->walls[b].heel > 0 && isParameterActive(heels[b]))
            parameterValue(heels[b]) = transition->walls[b].heel - t;
    for (int n = OffsetWidth1; n <= OffsetDepth2; ++n)
        addDoubleThickness(n);
    // L includes the extensions, so it grows by as much as they do. If both go from 50 to 60, L
    // goes from 800 to 820 and the 700 between them is kept.
    const double grown = addSectionAllowance(OffsetExtension2, 0) + addSectionAllowance(OffsetExtension1, 0);
    parameterValue(OffsetLength) += grown;
}

void ItemClass1238::fillModel(Pattern3d* model)
{
    // Comes before the null test, so the fields and fallbacks are refreshed even without a model.
    readDimensions();
    if (!model)
        return;
    const Point3D O;
    transition->buildModel(O, 90, 1, 2);
    if (secondPass)
        return;
    const RectangularRadiusOffset& t = *transition;
    const std::vector<Point3D> aTop = t.wallSide(0, 0), bTop = t.wallSide(1, 0);
    const std::vector<Point3D> aBottom = t.wallSide(0, 1), bBottom = t.wallSide(1, 1);
    const double B = t.run, sb = t.offsetB;
    const Point3D a1 = aTop[SideCollarEnd], b1 = bTop[SideCollarEnd];
    const Point3D a2 = aTop[SideArc2End], a2Bottom = aBottom[SideArc2End], b2Bottom = bBottom[SideArc2End];
    // C2 is the centre of the section where the second arcs end, found as the middle of a diagonal
    // from wall A's top corner to wall B's bottom one.
    const Point3D end1 = O, C2 = midpoint(a2, b2Bottom);
    // The group is laid out with the run along X. rotateGroup turns it by 90 degrees at the end to
    // match the body, which buildModel was given the same angle for.
    model->beginGroup();
    model->annotateDimension(OffsetWidth1, end1.plus(0, 0, -D1 / 2), OffsetSizeStyle, 0, 0);
    model->annotateDimension(OffsetDepth1, end1.plusY(W1 / 2), OffsetDepthStyle, 0, 0);
    model->annotateDimension(OffsetWidth2, C2.plus(0, 0, -D2 / 2), OffsetSizeStyle, 0, 0);
    model->annotateDimension(OffsetDepth2, C2.plusY(W2 / 2), OffsetDepthStyle, 0, 0);
    model->addLine(end1, end1.plusX(L), OffsetLengthStyle, OffsetLineViews);
    model->annotateDimension(OffsetLength, end1.plusX(L / 2), OffsetLengthStyle, 0, 0);
    model->annotateDimension(OffsetExtension1, a1.minusX(E1 / 2), OffsetSizeStyle, 0, 0);
    model->annotateDimension(OffsetExtension2, a2.plusX(E2 / 2), OffsetSizeStyle, 0, 0);
    const auto offsetLine = [&](int index, Point3D p, Point3D q, int style) {
        model->addLine(p, q, style, OffsetLineViews);
        model->annotateDimension(index, midpoint(p, q), style, 0, 0);
    };
    if (parameter(OffsetAcross) && parameter(OffsetAcross)->isListed(false)) {
        const int m = int(optionValue(OffsetWidthMeasure));
        Point3D p, q;
        // Choices 2 and 3 are measured at wall B, the others at wall A. A positive step is drawn
        // at one end of the run; a negative one is moved by B to the other end, where the section
        // is the one set in.
        if (m == 2 || m == 3) {
            p = b1;
            q = b1.plusY(-sb);
            if (sb < 0) {
                p = p.plusX(B);
                q = q.plusX(B);
            }
        } else {
            p = a2;
            q = a2.plusY(Ow);
            if (Ow < 0) {
                p = p.minusX(B);
                q = q.minusX(B);
            }
        }
        offsetLine(OffsetAcross, p, q, OffsetWidthOffsetStyle);
    }
    if (parameter(OffsetUpDown) && parameter(OffsetUpDown)->isListed(false)) {
        const int m = int(optionValue(OffsetDepthMeasure));
        Point3D p, q;
        // The same scheme in depth: 2 and 3 use the top side and OdOpposite, the others the bottom
        // side and Od. The line is thus as long as the typed number: u 100 under choice 3 makes
        // OdOpposite 100.
        if (m == 2 || m == 3) {
            p = a2;
            q = a2.plus(0, 0, OdOpposite);
            if (OdOpposite < 0) {
                p = p.minusX(B);
                q = q.minusX(B);
            }
        } else {
            p = a2Bottom;
            q = p.plus(0, 0, -Od);
            if (Od < 0) {
                p = p.minusX(B);
                q = q.minusX(B);
            }
        }
        offsetLine(OffsetUpDown, p, q, OffsetDepthOffsetStyle);
    }
    // The heel that carries the given radius.
    model->annotateDimension(OffsetHeelA,
                             Ow >= 0 ? midpoint(aTop[SideArc2Start], a2) : midpoint(a1, aTop[SideArc1End]),
                             OffsetSizeStyle, 0, 0);
    // Wall B goes by its own offset and takes its arcs in the opposite order to wall A: the first
    // arc at 0 or more, the second below 0.
    model->annotateDimension(OffsetHeelB,
                             sb >= 0 ? midpoint(b1, bTop[SideArc1End]) : midpoint(bTop[SideArc2Start], bTop[SideArc2End]),
                             OffsetSizeStyle, 0, 0);
    model->annotateConnector(end1, OffsetLengthStyle, 0, 1, 0);
    model->annotateConnector(C2, OffsetLengthStyle, 0, -1, 0);
    model->annotateSeam(midpoint(bTop[SideArc1End], bTop[SideArc2Start]), OffsetSizeStyle, 0, 0);
    model->endGroup();
    model->rotateGroup(O, 0, 0, 90);
}

void ItemClass1238::declareConnectors()
{
    // Positions 5 and 6 are the two extensions, the straight part behind each connector. With D2
    // hidden the second connector uses D1.
    declareConnector(OffsetWidth1, OffsetDepth1, 1, 5, "", 1);
    declareConnector(OffsetWidth2, isParameterActive(OffsetDepth2) ? OffsetDepth2 : OffsetDepth1, 1, 6, "", 1);
    declareSeam(0, 1, "");
}

// The mean of the two walls' developed lengths plus both extensions: walls of 720 and 760 with
// extensions of 50 give 740 + 100 = 840.
double ItemClass1238::costMeasure()
{
    readDimensions();
    return (transition->walls[0].developedLength() + transition->walls[1].developedLength()) / 2 + E1 + E2;
}

int ItemClass1238::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 1, 2, costMeasure(), 0), -1);
    return 1;
}

int ItemClass1238::adjustableParameterPair(int& first, int& second)
{
    return unlockedInputPair(OffsetAcross, OffsetUpDown, first, second);
}

// Codes 5, 9 and 12 have two candidates, one for each end or wall, and return the larger. Codes 9
// and 12 rebuild the component first; the other listed codes read parameters alone, and an
// unlisted code gives 0.
double ItemClass1238::onormDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(OffsetDepth1);
    case 2:
        return parameterValue(OffsetWidth1);
    case 3:
        return parameterValue(OffsetWidth2);
    case 4:
        return parameterValue(OffsetDepth2);
    case 5:
        return std::max(parameterValue(OffsetExtension1), parameterValue(OffsetExtension2));
    case 9:
        readDimensions();
        return std::max(transition->walls[0].sweep, transition->walls[1].sweep);
    case 12:
        readDimensions();
        return std::max(transition->walls[0].heel, transition->walls[1].heel);
    default:
        return 0;
    }
}

double ItemClass1238::onormDerivedValue()
{
    const auto sd = [&](int n) { return onormDimensionValue(n); };
    const double g = sd(2) >= sd(4) ? sd(2) + sd(1) : sd(4) + sd(3);
    return onormMinimumArea(4 * g * (sd(2) + sd(4) + sd(5)), onormCode);
}

double ItemClass1238::onormValue()
{
    readDimensions();
    // f is the width step at the wall opposite Ow. When end 1 has the larger girth, only negative
    // steps lengthen the run, those where end 2 reaches past end 1; otherwise only positive ones
    // do. W1 400, D1 400, W2 300, D2 200, L 800, Ow 300 and Od 100 give f = -200, x = -200 and y =
    // 0, hence 2 * 800 * (200 + 800) = 1600000 before the minimums.
    const double G1 = W1 + D1, G2 = W2 + D2, f = W1 - W2 - Ow;
    double x = 0, y = 0;
    if (G1 >= G2) {
        x = std::min(0.0, std::min(Ow, f));
        y = std::min(0.0, std::min(OdOpposite, Od));
    } else {
        x = std::max(0.0, std::max(Ow, f));
        y = std::max(0.0, std::max(OdOpposite, Od));
    }
    return onormMinimumFirst(2 * std::max(G1, G2) * onormMinimumSecond(std::fabs(x) + L + std::fabs(y)));
}
