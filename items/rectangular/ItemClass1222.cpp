/*
 * Works out a shoe that widens by a radiused or straight heel below a straight part, and leaves
 * its flat pieces and model to a RectangularShoeTap. readDimensions loads the working values and
 * replaces the owned shoe, so the checks, the thickness pass, development and the model call it
 * first, and a pointer to the former shoe is dead afterwards. Its path depends on what
 * upgradeParameters has hidden: BaseWidthPattern works back from the base width, other patterns
 * forward from the straight part and heel. applyHeelState keeps the heel's input state in step
 * with its form.
 */
#include "items/rectangular/ItemClass1222.h"

#include "foundation/Trig.h"
#include "geometry/NotchElement.h"
#include "items/components/RectangularShoeTap.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>

namespace {

enum : int { ShoeWidth, ShoeDepth, ShoeHeight, ShoeStraight, ShoeHeel, ShoeBaseWidth };
// Options 3 to 7, 11 and 12 have no names here. The constructor adds them, takeDimensionRecord can
// still fill them from a record, and upgradeParameters hides them.
enum : int {
    ShoeHeelForm = 0,
    ShoeRetiredHeel = 1,
    ShoeOnePiece = 2,
    ShoeNotchSize1 = 8,
    ShoeNotchSize2 = 9,
    ShoeNotchAngle = 10,
    ShoeThirdNotch = 13,
    ShoeThirdNotchSize = 14,
    ShoeThirdNotchAngle = 15
};
// Option 0's choices: radiused, straight.
enum : int { ShoeRadiusedHeel = 0, ShoeStraightHeel = 1 };
constexpr int ShoeOnormCode = 17;
// The third notch's special size: the connector's own notch.
constexpr double ShoeConnectorNotch = -2;

} // namespace

ItemClass1222::ItemClass1222(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{0, 600}, {1, 400}, {197, 800}, {4, 100}, {5, 100}});
    const int32_t heelForms[] = {69, 70, -1};
    const int32_t retired[] = {45, 42, -1};
    const int32_t onePiece[] = {65, 66, -1};
    addOption(new ChoiceOption(ShoeHeelForm, ShoeStraightHeel, 71, heelForms));
    addOption(new ChoiceOption(ShoeRetiredHeel, 0, 5, retired));
    addOption(new ChoiceOption(ShoeOnePiece, 1, 970, onePiece));
    addOption(new IntegerOption(3, 0, 0, 20, 985));
    addOption(new RangeOption(4, -1, -2, 100, 971, UnitKindLengthOrCode));
    addOption(new RangeOption(5, 30, 10, 90, 1042));
    addOption(new RangeOption(6, -1, -2, 100, 1043, UnitKindLengthOrCode));
    addOption(new RangeOption(7, 30, 10, 90, 1044));
    addOption(new RangeOption(ShoeNotchSize1, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(ShoeNotchSize2, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new RangeOption(ShoeNotchAngle, 30, 10, 90, 106));
    addOption(new IntegerOption(11, 20, 0, 40, 1045));
    addOption(new IntegerOption(12, 20, 0, 60, 1046));
    this->patternNumber = patternNumber;
}

ItemClass1222::~ItemClass1222()
{
    // The item owns the tap that readDimensions creates, and this frees the last one.
    delete shoe;
}

void ItemClass1222::upgradeParameters()
{
    // A heel stored as "computed" in the retired option reads as a heel not given. The option's own value
    // is read: hidden, it keeps the 1 of later runs without counting as kept.
    if (option(ShoeRetiredHeel) && option(ShoeRetiredHeel)->value == 0 && parameter(ShoeHeel))
        parameterValue(ShoeHeel) = SpecialValueBase;
    // Has to follow the test above. Once the option holds 1, a later run no longer takes it for a
    // computed heel and leaves a heel entered since then alone.
    hideOptionWithValue(ShoeRetiredHeel, 1);
    setParameterPrimary(ShoeHeel);
    setParameterSpecialValue(ShoeHeel);
    for (int k : {4, int(ShoeNotchSize1), int(ShoeNotchSize2)})
        setOptionSpecialValue(k);
    for (int k : {3, 4, 5, 6, 7, 11, 12})
        hideOption(k);
    if (parameterSetVersion < 2) {
        // The constructor makes dimensions 0 to 4, and the base width joins them as number 5.
        // Version steps stay in ascending order so that an old item passes through the ones it
        // lacks.
        addDimensions({{2, 600}}, ShoeBaseWidth);
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < CurrentVersion) {
        const int32_t third[] = {1754, 3860, -1};
        addOption(new ChoiceOption(ShoeThirdNotch, 0, 3859, third));
        addOption(new RangeOption(ShoeThirdNotchSize, SpecialValueBase, 0, 2147483647, 105, UnitKindLengthOrCode));
        addOption(new RangeOption(ShoeThirdNotchAngle, 30, 0, 90, 106));
        parameterSetVersion = CurrentVersion;
    }
    setOptionSpecialValue(ShoeThirdNotchSize);
    // The two ways of describing the shoe exclude each other. readDimensions tells them apart by
    // whether ShoeStraight is active, so this hiding also chooses its branch.
    if (patternNumber == BaseWidthPattern) {
        hideParameter(ShoeStraight);
        hideParameter(ShoeHeel);
    } else {
        hideParameter(ShoeBaseWidth);
    }
    // Lowers the constructor's minimum of 10, and does so outside the version steps so that items
    // already up to date get it too.
    if (Option* angle = option(ShoeNotchAngle))
        angle->setMinimum(0);
}

int ItemClass1222::applyOnormLabels()
{
    if (patternNumber != BaseWidthPattern)
        return 0;
    // Set even when the ONorm labels are switched off, because onormDerivedValue passes the code
    // on to onormMinimumArea.
    onormCode = ShoeOnormCode;
    if (onormSetting()) {
        const int32_t labels[][2] = {{ShoeWidth, 2238}, {ShoeDepth, 2225}, {ShoeHeight, 2227}, {ShoeBaseWidth, 2226}};
        for (const auto& label : labels)
            setParameterLabel(label[0], label[1]);
        const int32_t keys[] = {2, 0, 3, 4, 5, 1, 2147483647};
        setParameterOrderKeys(keys);
    }
    return 0;
}

int ItemClass1222::takeDimensionRecord(const DimensionRecord& record)
{
    if (patternNumber == BaseWidthPattern) {
        const int pairs[][2] = {{4, ShoeWidth}, {1, ShoeDepth}, {12, ShoeHeight}, {2, ShoeHeel}};
        for (const auto& pair : pairs)
            takeRecordDimension(pair[0], pair[1], record);
    } else {
        const int pairs[][2] = {{1, ShoeWidth}, {2, ShoeDepth}, {5, ShoeHeight}, {6, ShoeStraight}, {10, ShoeHeel}};
        for (const auto& pair : pairs)
            takeRecordDimension(pair[0], pair[1], record);
        // Fields 1 to 3 go to options 0 to 2 and fields 1 to 10 to options 3 to 12, through two
        // different calls, so the same field numbers serve both loops.
        for (int i = 1; i <= 3; ++i)
            takeRecordDimensionIntoOption(i, i - 1, record);
        for (int i = 1; i <= 10; ++i)
            takeRecordOption(i, i + 2, record);
    }
    ensureCalculated();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1222::applyHeelState()
{
    if (!isParameterActive(ShoeHeel))
        return;
    // A straight heel may be entered by the user, while a radiused one is a result. Called both
    // when options change and from readDimensions, so the state fits the form in either case.
    if (int(optionValue(ShoeHeelForm)) == ShoeStraightHeel)
        setParameterPrimary(ShoeHeel);
    else
        setParameterSecondary(ShoeHeel);
}

int ItemClass1222::applyOptionStates()
{
    ensureCalculated();
    applyHeelState();
    return 1;
}

void ItemClass1222::readDimensions()
{
    // The tap is built from the current values, so a new reading discards it. Clearing the pointer
    // keeps it from dangling while the parameters are calculated.
    delete shoe;
    shoe = nullptr;
    ensureCalculated();
    W = parameterValue(ShoeWidth);
    D = parameterValue(ShoeDepth);
    L = parameterValue(ShoeHeight);
    straightHeel = int(optionValue(ShoeHeelForm)) == ShoeStraightHeel;
    heelGiven = 0;
    if (isParameterActive(ShoeStraight)) {
        c = parameterValue(ShoeStraight);
        applyHeelState();
        heelGiven = straightHeel && isGiven(parameterValue(ShoeHeel));
        // Without a given heel, the heel runs out as far as it is high. With W = 200, L = 500 and
        // c = 100, b is 400 and the base width 600.
        b = heelGiven ? parameterValue(ShoeHeel) : L - c;
        // A radiused heel's radius is always the height below the straight part.
        if (!straightHeel)
            parameterValue(ShoeHeel) = b;
        baseWidth = b + W;
    } else {
        baseWidth = parameterValue(ShoeBaseWidth);
        // Takes the heel to be as high as it is wide, so the base width fixes the straight part. L
        // = 500, W = 200 and a base width of 350 give c = 350 and b = 150.
        c = L - (baseWidth - W);
        b = L - c;
    }
    setParameterFallback(ShoeHeel, b);

    // A notch size that is not given becomes -1, the same value the two size options start with.
    auto notchSize = [&](int k) { return isGiven(optionValue(k)) ? optionValue(k) : -1.0; };
    NotchElement first(notchSize(ShoeNotchSize1), optionValue(ShoeNotchAngle), 1, 1);
    NotchElement second(notchSize(ShoeNotchSize2), optionValue(ShoeNotchAngle), 1, 1);
    std::unique_ptr<NotchElement> third;
    if (isOptionActive(ShoeThirdNotch) && optionValue(ShoeThirdNotch) == 1) {
        const double size = optionValue(ShoeThirdNotchSize);
        // A size from SpecialValueBase upwards is a special value rather than a length, and is
        // swapped for the connector's own notch. The angle is passed on as it stands.
        third = std::make_unique<NotchElement>(size >= SpecialValueBase ? ShoeConnectorNotch : size,
                                               optionValue(ShoeThirdNotchAngle), 1, 1);
    }
    Passer passer;
    // Order matters in this list: the first two notches come before the third, which is added just
    // when its option is on, so the tap receives two or three objects.
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    passer.addObject(&first);
    passer.addObject(&second);
    if (third)
        passer.addObject(third.get());
    shoe = new RectangularShoeTap(this, W, D, L, c, b, straightHeel, optionValue(ShoeOnePiece) == 1, &passer,
                                  heelGiven);
}

// ------------------------------------------------------------------------------------------------
// Checks and the thickness pass

int ItemClass1222::checkDimensions(int)
{
    for (int n : {ShoeWidth, ShoeDepth, ShoeHeight})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {ShoeStraight, ShoeHeel})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    // A straight part taller than the shoe, or a base narrower than the outlet or wider than the height
    // allows, leaves the heel or the straight part a negative height: the cheek would cross itself.
    if (c < 0 || L - c < 0)
        return patternNumber == BaseWidthPattern ? int(ShoeBaseWidth) : int(ShoeStraight);
    if (b < 0)
        return patternNumber == BaseWidthPattern ? int(ShoeBaseWidth) : int(ShoeHeel);
    return DimensionsValid;
}

void ItemClass1222::adjustDimensionsForThickness()
{
    // Needed first, because the angle below uses the radius of the tap it builds.
    readDimensions();
    const double t = thicknessAllowance();
    // The heel's angle in degrees from its height and radius. At 45 with t = 1 the heel grows by 1
    // / sin(45) - 1 = 0.414 and the straight part shrinks by tan(22.5), also 0.414. At 90 neither
    // changes.
    const double a = VectorAngle(L - c, shoe->radius, false, 0.01);
    if (isParameterActive(ShoeHeel))
        parameterValue(ShoeHeel) = shoe->radius + t / sind(a) - t;
    if (isParameterActive(ShoeStraight))
        parameterValue(ShoeStraight) -= t * tand((90 - a) / 2);
    addDoubleThickness(ShoeWidth);
    addDoubleThickness(ShoeDepth);
    // The height grows by the allowance added to the straight part, so it comes after that part
    // has been corrected for the angle.
    parameterValue(ShoeHeight) += addSectionAllowance(ShoeStraight, 0);
}

double ItemClass1222::onormDimensionValue(int code)
{
    switch (code) {
    case 1:
    case 3:
        return parameterValue(ShoeDepth);
    case 2:
        return parameterValue(ShoeBaseWidth);
    case 4:
        return parameterValue(ShoeWidth);
    case 9:
        return parameterValue(ShoeHeight);
    default:
        return 0;
    }
}

double ItemClass1222::onormDerivedValue()
{
    // Perimeter at the base times the slant height. A base width of 500, width 200, depth 100 and
    // height 400 give 2 * 600 * hypot(400, 300) = 600000 before the minimum is applied.
    auto a = [&](int n) { return onormDimensionValue(n); };
    return onormMinimumArea(2 * (a(2) + a(1)) * std::hypot(a(9), a(2) - a(4)), onormCode);
}

double ItemClass1222::onormValue()
{
    readDimensions();
    // Uses the base width from readDimensions, so it also holds for patterns where that width is
    // derived from the heel and not entered.
    return onormMinimumFirst(2 * (baseWidth + D) * onormMinimumSecond(L));
}

void ItemClass1222::declareConnectors()
{
    declareConnector(ShoeWidth, ShoeDepth, 1, 3, "", 1);
    declareConnectorMode2(ShoeWidth, ShoeDepth, 1, -1, "");
    declareSeam(0, 1, "");
}

int ItemClass1222::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(1, 1, 2, length(), 0), -1);
    return 1;
}

int ItemClass1222::setValueByKind(int valueKind, double value, int a, int end)
{
    if (a != 0 || end != 1)
        return Item::setValueByKind(valueKind, value, a, end);
    switch (valueKind) {
    case 0:
        return setParameterChecked(ShoeWidth, value);
    case 1:
        return setParameterChecked(ShoeDepth, value);
    case 3:
        return setParameterChecked(ShoeHeight, value);
    default:
        return Item::setValueByKind(valueKind, value, a, end);
    }
}

// ------------------------------------------------------------------------------------------------
// Development and the 3D model

void ItemClass1222::developFlatPattern()
{
    // Builds a new tap, which then develops its own pieces. Copying them to this item has to come
    // last, after resetParts has emptied the list and the tap has filled its own.
    readDimensions();
    resetParts(1);
    shoe->developFlatPattern();
    shoe->copyPiecesToOwner();
}

void ItemClass1222::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D o(0, 0, 0);
    shoe->buildModel(o, 0, 1, 2);
    // The second pass contributes the body alone; labels and connector marks come from the first.
    if (secondPass)
        return;
    model->annotateDimension(ShoeWidth, Point3D(0, L, D / 2), 45, 0, 0);
    model->annotateDimension(ShoeDepth, Point3D(W / 2, 0, 0), 18, 0, 0);
    model->annotateDimension(ShoeHeight, Point3D(W / 2, L / 2, D / 2), 9, 0, 0);
    model->annotateDimension(ShoeStraight, Point3D(-W / 2, L - c / 2, D / 2), 9, 0, 0);
    // The straight part takes up the top c of the height, so the heel starts at L - c on the left
    // side and runs out from there by b.
    const Point3D heelTop(-W / 2, L - c, 0);
    if (isParameterActive(ShoeHeel)) {
        model->annotateDimension(ShoeHeel, Point3D(heelTop.x - b / 2, heelTop.y, heelTop.z), 9, 0, 0);
        model->addLine(heelTop, Point3D(heelTop.x - b, heelTop.y, heelTop.z), 2, 9);
    }
    model->annotateConnector(Point3D(-W / 2, L, 0), 18, 0, 0, 0);
    model->annotateDimension(ShoeHeel, Point3D(0, 0, D / 2), 9, 0, 0);
    model->annotateConnector(Point3D(0, 0, D / 2), 9, 0, 1, 0);
    // Since the base width is b + W on both paths of readDimensions, this x comes to -W / 2, below
    // the start of the heel and halfway up its height.
    model->annotateSeam(Point3D((b - baseWidth) / 2, (L - c) / 2, 0), 9, 0, 0);
}
