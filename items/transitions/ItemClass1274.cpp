/*
 * Turns the entered dimensions of a flat-sided body into one set of working values (straight
 * lengths, half-widths, radii, splits) and hands them to RectBody, whatever the pattern.
 * readDimensions does the conversion; checking, the 3D model and the flat pattern all start from
 * it, so makeBody and the annotations rely on it having run. developFlatPattern goes through
 * fillModel without a model, so the flat drawing rests on the same values as the 3D view.
 */
#include "items/transitions/ItemClass1274.h"

#include "foundation/Trig.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/transitions/RectBody.h"

#include <vector>

namespace independent_halves {

const int32_t HalfEdgeChoices[] = {38, 1352, 1353, 2601, -1};
const int32_t SplitChoices[] = {991, 1125, 992, -1};
// Option 2 + 2: 3 splits the left halves, 4 both.
constexpr int SplitsLeft = 3, SplitsBoth = 4;
// The shortest half-width and depth, in unit scales.
constexpr double ThinnestSize = 0.04;
constexpr double LargestSize = 2147483647.0;
constexpr double SteepestAngle = 80;

// True for the two patterns that give slots another meaning: LeftStraight holds the overall
// length, the two start radii hold the corner radii of the two ends, and FarOpening holds the
// split distance.
bool TakesRadiiAndSplitDistance(int pattern)
{
    return IsOneOf(pattern, 390, 828);
}

} // namespace independent_halves

ItemClass1274::ItemClass1274(int32_t patternNumber)
{
    using namespace independent_halves;
    if (patternNumber == 0)
        return;
    // The rows follow the order of the Dimension enum: the eleventh, started at SpecialValueBase,
    // is FarOpening. A row moved here has to move in the enum too.
    addDimensions({{69, 200}, {50, 200}, {210, 200}, {1, 200}, {1185, 200}, {120, 250}, {3, 0}, {69, 0},
                   {1182, 0}, {215, 0}, {194, SpecialValueBase}, {1459, 0}, {194, SpecialValueBase}, {1459, 0},
                   {2804, SpecialValueBase}, {2805, SpecialValueBase}, {1182, 0}, {215, 0}, {3, 0}, {69, 0},
                   {3, 0}, {3, 0}});
    addOption(new ChoiceOption(LeftEdges, 0, 2806, HalfEdgeChoices));
    addOption(new ChoiceOption(RightEdges, 0, 2807, HalfEdgeChoices));
    addOption(new ChoiceOption(SplitMode, 0, 2356, SplitChoices));
    this->patternNumber = patternNumber;
}

// Fits the common parameter list to the pattern by relabelling slots that change meaning and
// hiding those it has no use for. readDimensions still reads the hidden angles and slopes.
void ItemClass1274::upgradeParameters()
{
    using namespace independent_halves;
    if (patternNumber == 369) {
        setParameterLabel(Width, 50);
        setParameterLabel(LeftHalf, 1124);
        setParameterLabel(RightHalf, 1123);
        hideParameter(RightStraight);
        // Relies on the enum order: a dimension added after RightSlope would stay visible.
        for (int n = LeftStartAngle; n <= RightSlope; ++n)
            hideParameter(n);
    } else if (TakesRadiiAndSplitDistance(patternNumber)) {
        const int labels[][2] = {{LeftHalf, 208}, {RightHalf, 210}, {LeftStartRadius, 1059}, {RightStartRadius, 1058},
                                 {FarOpening, 99}};
        for (const auto& label : labels)
            setParameterLabel(label[0], label[1]);
        // FarOpening lies between the hidden slots and must stay visible, as it carries the split
        // distance; hence this list and a run that starts at FarPosition.
        for (int n : {int(Width), int(RightStraight), int(LeftStartAngle), int(RightStartAngle)})
            hideParameter(n);
        for (int n = FarPosition; n <= RightSlope; ++n)
            hideParameter(n);
    }
}

// Reads the slots in their plain meaning first, then overwrites the members whose slots mean
// something else in patterns 369, 390 and 828. For those three, a split is counted along the
// straight from the inner end of the far radius, and -1 stands for no split.
void ItemClass1274::readDimensions()
{
    using namespace independent_halves;
    ensureCalculated();
    auto v = [&](int n) { return parameterValue(n); };
    wl = v(LeftHalf);
    wr = v(RightHalf);
    Ll = v(LeftStraight);
    Lr = v(RightStraight);
    depth = v(Depth);
    a1l = v(LeftStartAngle);
    r1l = v(LeftStartRadius);
    a1r = v(RightStartAngle);
    r1r = v(RightStartRadius);
    // An opening diameter of 1e6 is not given: no opening (the class keeps no special values to show it by).
    auto radius = [&](int n) { return v(n) < SpecialValueBase ? v(n) / 2 : 0; };
    o1 = radius(FarOpening);
    p1 = v(FarPosition);
    o2 = radius(NearOpening);
    p2 = v(NearPosition);
    sl = v(LeftSplit);
    sr = v(RightSplit);
    a2r = v(RightEndAngle);
    r2r = v(RightEndRadius);
    a2l = v(LeftEndAngle);
    r2l = v(LeftEndRadius);
    slopeLeft = v(LeftSlope);
    slopeRight = v(RightSlope);
    readEdgeFlags(optionValue(LeftEdges), optionValue(RightEdges));
    // Choices 0, 1 and 2 become 2, 3 and 4. Other patterns ignore m and keep the splits read from
    // LeftSplit and RightSplit.
    const int m = int(optionValue(SplitMode)) + 2;

    if (patternNumber == 369) {
        // The width and the overall length, the ends rounded in by the two insets.
        const double W = v(Width), L = v(LeftStraight);
        // Width 200 and a left inset of 60 give halves of 100 and a left radius of 100 - 60 = 40;
        // an overall length of 300 then leaves a left straight of 220.
        wl = wr = W / 2;
        r1l = r2l = W / 2 - v(LeftHalf);
        r1r = r2r = W / 2 - v(RightHalf);
        Ll = L - r1l - r2l;
        Lr = L - r1r - r2r;
        sl = sr = -1;
        // The split falls at half the overall length: 300 / 2 - 40 = 110, the middle of the 220
        // straight.
        if (m >= SplitsLeft)
            sl = L / 2 - r2l;
        if (m == SplitsBoth)
            sr = L / 2 - r2r;
    } else if (TakesRadiiAndSplitDistance(patternNumber)) {
        // The overall length; the split a distance from the far end.
        r1l = r1r = v(RightStartRadius);
        r2l = r2r = v(LeftStartRadius);
        Ll = Lr = v(LeftStraight) - r1l - r2l;
        sl = sr = -1;
        // The distance is entered from the far end, so the end radius comes off: 130 with a radius
        // of 30 gives 100 along the straight.
        if (m >= SplitsLeft)
            sl = v(FarOpening) - r2l;
        if (m == SplitsBoth)
            sr = v(FarOpening) - r2r;
        // FarOpening was also read above as an opening diameter; without this the split distance
        // would leave an opening radius behind.
        o1 = 0;
    }
}

// Answers with the dimension to blame, judging mostly the working values. A bad depth returns at
// once and so outranks the rest; the angles are tested when nothing else has failed.
int ItemClass1274::checkDimensions(int)
{
    using namespace independent_halves;
    readDimensions();
    // Each rule that fails sets the answer; a later one overrides an earlier.
    int answer = DimensionsValid;
    bool lengths = true;
    if (patternNumber == 369) {
        // An inset beyond the half-width would make a negative radius: width 200 and inset 120
        // give 100 - 120 = -20.
        if (parameterValue(LeftHalf) > wl)
            answer = LeftHalf;
        if (parameterValue(RightHalf) > wl)
            answer = RightHalf;
        // A radius above the half-width means a negative inset here. The length test is then
        // skipped, as its answer would replace Width.
        if (r1l > wl || r2l > wl || r1r > wr || r2r > wr) {
            answer = Width;
            lengths = false;
        }
    } else if (TakesRadiiAndSplitDistance(patternNumber)) {
        // Both halves have the same two radii, so this finds the half too narrow for them, the
        // left one first.
        if (r1l > wl || r2l > wl)
            answer = LeftHalf;
        else if (r1r > wr || r2r > wr)
            answer = RightHalf;
    }
    if (lengths && (Ll < 0 || Lr < 0))
        answer = LeftStraight;
    const double thinnest = ThinnestSize * unitScale();
    // Negating the whole range makes a NaN count as outside, since it fails both comparisons.
    auto outside = [&](double x) { return !(x >= thinnest && x <= LargestSize); };
    if (outside(wl) || outside(wr))
        answer = Width;
    if (outside(depth))
        return Depth;
    // Edge and slope angles beyond 80 degrees draw no body (at 90 an edge line would rise forever): refused
    // as the shaped-end body refuses its edge angles.
    if (answer == DimensionsValid)
        for (int n : {LeftStartAngle, RightStartAngle, RightEndAngle, LeftEndAngle, LeftSlope, RightSlope})
            if (!parameterInRange(n, 0, SteepestAngle))
                return n;
    return answer;
}

void ItemClass1274::declareConnectors()
{
    using namespace independent_halves;
    const int size = TakesRadiiAndSplitDistance(patternNumber) ? 1 : 0;
    declareConnector(size, size, 1, -1, "", 1);
    declareSeam(0, 0, "");
    declareSeam(0, 0, "");
}

RectBody* ItemClass1274::makeBody()
{
    // The arguments run start then end for the left half, then the same for the right, while the
    // enum lists the right end before the left. All are doubles, so a swapped pair would still
    // compile.
    return RectBody::fromHalves(Ll, Lr, wl, wr, depth, a1l, r1l, a2l, r2l, a1r, r1r, a2r, r2r, sl, sr, slopeLeft,
                                slopeRight);
}

void ItemClass1274::fillModel(Pattern3d* model)
{
    using namespace independent_halves;
    readDimensions();
    buildBody(model, true);
    // The body is built before this test because developFlatPattern passes null; what a null model
    // skips is the annotations.
    if (!model)
        return;
    const int viewAll = 9, alongLength = 18, centred = 36;
    if (patternNumber == 369) {
        model->annotateDimension(Width, Point3D(0, 0, 0), centred, 0, 0);
        model->annotateDimension(LeftHalf, Point3D(-(wl - r1l) / 2, 0, 0), viewAll, 0, 0);
        model->annotateDimension(RightHalf, Point3D((wr - r1r) / 2, 0, 0), viewAll, 0, 0);
        model->annotateDimension(LeftStraight, Point3D(wr, 0, 0), alongLength, 0, 0);
        model->annotateDimension(Depth, Point3D(0, 0, -depth / 2), centred, 0, 0);
    } else if (TakesRadiiAndSplitDistance(patternNumber)) {
        // H is half the overall length. The radius labels count y down from 0 to -2H: length 300
        // and end radius 30 put the end radius label at -(300 - 15) = -285.
        const double H = (Ll + r1l + r2l) / 2;
        model->annotateDimension(LeftHalf, Point3D(-wl / 2, H, 0), viewAll, 0, 0);
        model->annotateDimension(RightHalf, Point3D(wr / 2, H, 0), viewAll, 0, 0);
        model->annotateDimension(LeftStraight, Point3D(0, 0, 0), alongLength, 0, 0);
        model->annotateDimension(Depth, Point3D(0, 0, -depth / 2), alongLength, 0, 0);
        model->annotateDimension(LeftStartRadius, Point3D(-(wl - r2l / 2), -(2 * H - r2l / 2), 0), viewAll, 0, 0);
        model->annotateDimension(RightStartRadius, Point3D(wr - r1l / 2, -(r1l / 2), 0), viewAll, 0, 0);
        // sl + r2l restores the entered distance, and half of it puts the label midway between the
        // far end and the split. An unsplit left half has sl = -1 and gets no label.
        if (sl > 0 && sl < Ll + r2l)
            model->annotateDimension(FarOpening, Point3D(0, -(2 * H - (sl + r2l) / 2), 0), viewAll, 0, 0);
    }
}

void ItemClass1274::developFlatPattern()
{
    fillModel(nullptr);
    makeTitles();
    drawPanelsAndStrips();
}

// Sets the flags for the two ends of a strip piece. At a split the lower piece takes flagB and the
// upper one flagA; the other ends take the centre edge flag, so a piece that is neither gets that
// flag at both ends.
void ItemClass1274::stripCrossFlags(const RectBodySide& piece, int& f, int& g)
{
    const int e = centreEdgeFlag(!piece.isRight());
    f = piece.isLower() ? flagB(piece) : e;
    g = piece.isUpper() ? flagA(piece) : e;
}

void ItemClass1274::notchLineJoints()
{
    IslandPath* path = currentPath;
    if (!path)
        return;
    std::vector<int> lines;
    for (int i = 0; i < path->count(); ++i)
        if (PathElement* element = path->element(i); element && element->kind == KindLine && element->length() > 0)
            lines.push_back(i);
    const double size = notchSize(0), value = notchValue(0);
    // Works from the last line back, so an insertion doesn't shift the indices still to come:
    // lines at 0, 2 and 5 get a notch inserted at 5, then at 2. With one line or none the loop
    // body doesn't run.
    for (size_t k = lines.size(); k-- > 1;)
        path->elements.insertAt(new NotchElement(size, value, 1, 1), lines[k]);
}
