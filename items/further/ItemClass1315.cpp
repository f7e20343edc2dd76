/*
 * Develops and models an offset transition between two rounded sections, with a mitred joint near
 * either end, near both or near none. readDimensions resolves the sizes, the offsets and each
 * joint's half angle; buildSections places the two ends and the mitre cuts from them. The
 * development and the model then join neighbouring sections, in one surface without joints, two
 * with one joint and three with both. A half angle that cannot be found is remembered in a flag,
 * which the check turns into a refusal.
 */
#include "items/further/ItemClass1315.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/further/OvalFittings.h"
#include "items/model/Option.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MitredOffsetOvalSection = 3;
constexpr int MitredOffsetLoft = 3, MitredOffsetRunKind = 3;
constexpr int MitredOffsetAcross = 9, MitredOffsetAlong = 27, MitredOffsetDeep = 36, MitredOffsetWidthView = 45,
              MitredOffsetDepthView = 54;
constexpr int MitredOffsetJointConnector = 3;
constexpr double MitredOffsetSignTolerance = 0.01;
const int32_t MitredOffsetSameAsWidth[] = {142, -1};
const int32_t MitredOffsetLayouts[] = {2346, 2347, 160, -1};
// These codes stand in the order of the choices above, so the option's value indexes both lists; a
// new layout has to go into both.
const int32_t MitredOffsetLayoutCodes[] = {1001, 1002, 1000};
const int32_t MitredOffsetPieces[] = {990, 991, 992, -1};
const int32_t MitredOffsetJointChoices[] = {38, 2601, 1811, 1812, -1};
const int32_t MitredOffsetWidthReferences[] = {3314, 3315, 3316, 3317, -1};
const int32_t MitredOffsetDepthReferences[] = {3318, 3319, 3320, 3321, -1};

const ParameterPlace MitredOffsetPlaces[] = {
    {ItemClass1315::Width1, 600, 1346},     {ItemClass1315::Depth1, 400, 1348},
    {ItemClass1315::Width2, 400, 1347},     {ItemClass1315::Depth2, 400, 1349},
    {ItemClass1315::Length, 800, 120},      {ItemClass1315::OffsetWidth, 400, 212},
    {ItemClass1315::OffsetDepth, 0, 213},   {ItemClass1315::Straight1, 50, 1497},
    {ItemClass1315::Straight2, 50, 1498},   {ItemClass1315::Extension1, 50, 3740},
    {ItemClass1315::Extension2, 50, 3741},
};

// Differences within the tolerance count as zero: 0.005 gives 0, 0.02 gives 1 and -5 gives -1.
int MitredOffsetSign(double x)
{
    return x > MitredOffsetSignTolerance ? 1 : x < -MitredOffsetSignTolerance ? -1 : 0;
}

// The rounded section w x h and its cut by a mitre plane tilted by t about the vertical: the horizontal
// radius and flat stretched by 1 / cos t.
CrossSection MitredOffsetEnd(const Point3D& at, double w, double h, int n)
{
    return MakeRoundedCrossSection(at, w, h, std::min(w, h) / 2, 90, n, 0);
}

// For w = 600, h = 400 and t = 20, r is 200 and both the horizontal radius and the flat become 200
// / 0.940 = 212.8, a full width of 638.5 = 600 / cos 20. The vertical sizes stay as they are, and
// t = 0 gives back the plain section. t has to stay below 90, where the cosine reaches zero.
CrossSection MitredOffsetCut(const Point3D& at, double w, double h, double t, double rotation, int n)
{
    const double r = std::min(w, h) / 2, c = cosd(t);
    return CrossSection::constructOvalByFlats(at, r / c, r, rotation, n, (w - 2 * r) / c, h - 2 * r);
}

} // namespace

ItemClass1315::ItemClass1315(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    AddParameterPlaces(*this, MitredOffsetPlaces);
    addOption(new ChoiceOption(SeamLayout, 0, 98, MitredOffsetLayouts));
    addOption(new ChoiceOption(Pieces, 0, 99, MitredOffsetPieces));
    addOption(new ChoiceOption(Measure1, 0, 3742, OvalEndMeasures));
    addOption(new ChoiceOption(Measure2, 0, 3743, OvalEndMeasures));
    addOption(new ChoiceOption(Joints, 0, 70, MitredOffsetJointChoices));
}

// The special values are set on each call, while the two reference options are added only to a set
// of an older version, so that they are not added twice.
void ItemClass1315::upgradeParameters()
{
    setParameterSpecialValues(Depth1, MitredOffsetSameAsWidth);
    setParameterSpecialValues(Depth2, MitredOffsetSameAsWidth);
    setParameterSpecialValues(OffsetWidth, OvalOffsetWidthNames);
    setParameterSpecialValues(OffsetDepth, OvalOffsetDepthNames);
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addOption(new ChoiceOption(OffsetWidthFrom, 0, 212, MitredOffsetWidthReferences));
        addOption(new ChoiceOption(OffsetDepthFrom, 0, 213, MitredOffsetDepthReferences));
    }
}

// The straight distance over the length and both offsets, 894.4 for 800, 400 and 0. It reads the
// parameters themselves and so does not depend on an earlier readDimensions.
double ItemClass1315::costMeasure()
{
    const double a = parameterValue(Length), b = parameterValue(OffsetWidth), c = parameterValue(OffsetDepth);
    return std::sqrt(a * a + b * b + c * c);
}

void ItemClass1315::readDimensions()
{
    failed = false;
    ensureCalculated();
    W1 = parameterValue(Width1);
    // A depth given by its special value takes the width, which makes that end round. This is
    // settled before the connector sizes are applied to the pair.
    D1 = isParameterPlain(Depth1) ? parameterValue(Depth1) : W1;
    setParameterFallback(Depth1, D1);
    sizesWithConnector(W1, D1, 0, Measure1, 1);
    W2 = parameterValue(Width2);
    D2 = isParameterPlain(Depth2) ? parameterValue(Depth2) : W2;
    setParameterFallback(Depth2, D2);
    sizesWithConnector(W2, D2, 0, Measure2, 2);
    L = parameterValue(Length);
    // The offsets are worked out from the differences of the two ends, so both ends must have
    // their final sizes by now.
    O1 = OvalChosenOffset(*this, OffsetWidth, OffsetWidthFrom, W1 - W2, false);
    O2 = OvalChosenOffset(*this, OffsetDepth, OffsetDepthFrom, D1 - D2, true);
    X7 = parameterValue(Straight1);
    X8 = parameterValue(Straight2);
    X9 = parameterValue(Extension1);
    X10 = parameterValue(Extension2);
    // C1 and C2 are the steps on the opposite sides. Widths of 600 and 400 with O1 = 400 give C1 =
    // -200: one side steps in by 400 and the other out by 200.
    C1 = W1 - W2 - O1;
    C2 = D1 - D2 - O2;
    const int joints = int(optionValue(Joints));
    J1 = joints == BothJoints || joints == JointAtEnd1;
    J2 = joints == BothJoints || joints == JointAtEnd2;
    Ls = L - (J1 ? X7 : 0) - (J2 ? X8 : 0);
    // The sign of s1 tells which way the body leans. With widths of 600 and 400, O1 = 400 gives s1
    // = 400 and s2 = -200, and the mirrored O1 = -200, whose C1 is 400, gives s1 = -400 and s2 =
    // 200.
    s1 = O1;
    s2 = C1;
    if (O1 < 0) {
        s1 = -C1;
        s2 = -O1;
    }
    // An end without a joint keeps zeros here. After a failure at end 1 the second half angle is
    // not tried, since the dimensions are refused anyway.
    e1 = t1 = e2 = t2 = 0;
    if (J1 && !tangentHalfAngle(W1, std::fabs(s1), Ls, e1, t1))
        failed = true;
    if (J2 && !failed && !tangentHalfAngle(W2, std::fabs(s2), Ls, e2, t2))
        failed = true;
}

int ItemClass1315::checkDimensions(int)
{
    const double shortest = 0.2 * unitScale();
    // The loop relies on the parameter numbers from Width1 to Length being consecutive.
    for (int n = Width1; n <= Length; ++n)
        if (!parameterInRange(n, shortest, NoUpperLimit()))
            return n;
    if (!parameterInRange(Straight1, 0, NoUpperLimit()))
        return Straight1;
    readDimensions();
    if (failed)
        return DimensionsRefused;
    // The straights must leave some length for the sloping body: L = 80 with two straights of 50
    // leaves -20, and the length is reported.
    if (Ls <= 0)
        return Length;
    if (!J1 && !J2)
        return DimensionsValid;
    const int a = MitredOffsetSign(O1), b = MitredOffsetSign(C1);
    if (a == 0 || b == 0)
        return OffsetWidth;
    // With a joint both sides must lean the same way, which shows as opposite signs: O1 = 400 and
    // C1 = -200 pass. Equal signs mean that the body narrows or widens on both sides, so no single
    // tilt of the mitre suits it. Without joints this is not asked.
    return a != b ? int(DimensionsValid) : int(OffsetWidth);
}

ItemClass1315::Sections ItemClass1315::buildSections(int n) const
{
    Sections s;
    // O1 is measured between the edges on the +y side, O2 between those on the -z side. With
    // widths of 600 and 400 and O1 = 400, y moves by 300 - 400 - 200 = -300.
    s.P2 = s.P1.plus(L, W1 / 2 - O1 - W2 / 2, D1 / 2 - C2 - D2 / 2);
    s.S1 = MitredOffsetEnd(s.P1, W1, D1, n);
    s.S2 = MitredOffsetEnd(s.P2, W2, D2, n);
    // S3 and S4 are filled only when their joint exists, so a caller has to look at J1 and J2
    // before using them.
    if (J1) {
        s.P3 = s.P1.plusX(X7 + e1 / 2);
        s.S3 = MitredOffsetCut(s.P3, W1, D1, t1, 90 - MitredOffsetSign(s1) * t1, n);
    }
    if (J2) {
        s.P4 = s.P2.minusX(X8 + e2 / 2);
        // Where the check has passed with a joint, s2 has the sign opposite to s1, so the plus
        // here tilts this cut the same way as the minus does at end 1.
        s.S4 = MitredOffsetCut(s.P4, W2, D2, t2, 90 + MitredOffsetSign(s2) * t2, n);
    }
    return s;
}

int ItemClass1315::pieceCount()
{
    const int k = int(optionValue(Pieces)) + 1;
    // The choices 0, 1 and 2 mean 1, 2 and 4 pieces; three pieces are not offered, and values
    // outside the list are clamped.
    return k == 3 ? 4 : std::clamp(k, 1, 4);
}

void ItemClass1315::developFlatPattern()
{
    readDimensions();
    // The smaller size of an end is the diameter of its corner arcs, and the larger of the two
    // sets the segments for both ends: 400 for 600 x 400 and 400 x 400.
    const int n = diameterRowValue(std::max(std::min(W1, D1), std::min(W2, D2)));
    const int choice = int(optionValue(SeamLayout));
    const int layout = choice >= 0 && choice <= 2 ? MitredOffsetLayoutCodes[choice] : MitredOffsetLayoutCodes[0];
    resetParts(1);
    // The first end that is not round says whether the layout turns.
    const bool turned = W1 != D1 ? W1 < D1 : W2 < D2;
    std::vector<int32_t> splits;
    seamPositionPoints(layout, pieceCount(), splits, n, turned, 0);
    // At least one cut is needed to lay the outline open, so it starts at index 0 if the layout
    // gives none.
    if (splits.empty())
        splits.push_back(0);
    // The true length of one arc segment at each end, for example 400 * Pi / 40 = 31.4.
    const double aA = Pi * std::min(W1, D1) / n, aB = Pi * std::min(W2, D2) / n;
    const bool joint = J1 || J2;
    // Each surface between two of the sections, numbered 1 to 4; the sections are built afresh for each
    // (a development shifts their starts).
    struct Surface {
        int a, b;
        int connectorA, connectorB;
        double stepA, stepB, allowanceA;
        bool straightA;
    };
    // Side A is the real end in each surface but the middle one, which runs from mitre to mitre.
    // With only J1 the list is 1-3 and 2-3, with only J2 1-4 and 2-4, with both 1-3, 3-4 and 2-4.
    // Only a piece between an end and its own joint is straight and takes the end's extension as
    // its allowance.
    std::vector<Surface> surfaces;
    if (J1)
        surfaces.push_back({1, 3, 1, MitredOffsetJointConnector, aA, 0, X9, true});
    else if (J2)
        surfaces.push_back({1, 4, 1, MitredOffsetJointConnector, aA, 0, 0, false});
    else
        surfaces.push_back({1, 2, 1, 2, aA, aB, 0, false});
    if (J1 && J2)
        surfaces.push_back({3, 4, MitredOffsetJointConnector, MitredOffsetJointConnector, 0, 0, 0, false});
    if (J2)
        surfaces.push_back({2, 4, 2, MitredOffsetJointConnector, aB, 0, X10, true});
    else if (J1)
        surfaces.push_back({2, 3, 2, MitredOffsetJointConnector, aB, 0, 0, false});
    for (const Surface& s : surfaces) {
        Passer passer;
        passer.addInt1(s.connectorA);
        passer.addInt1(s.connectorB);
        passer.addInt2(1);
        passer.addDouble(0);
        passer.addDouble(0);
        passer.addDouble(s.allowanceA);
        Sections sections = buildSections(n);
        // The empty first place lets the numbers 1 to 4 index directly. The pointers lead into
        // sections, which is declared before the surface and so outlives it.
        CrossSection* byNumber[] = {nullptr, &sections.S1, &sections.S2, &sections.S3, &sections.S4};
        DevelopedSurface surface(this, byNumber[s.a], byNumber[s.b], splits, &passer, 0, 0);
        // A mitre has a step of 0 in the list, and the surface then keeps its own value there
        // instead of a round end's girth.
        if (s.stepA > 0)
            surface.girthStepA = s.stepA;
        if (s.stepB > 0)
            surface.girthStepB = s.stepB;
        // A straight end stretched out to its true girth.
        surface.parallel = s.straightA ? 1 : 0;
        if (joint)
            surface.connectorValueA = surface.connectorValueB = 1;
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
}

void ItemClass1315::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    Sections s = buildSections(n);
    CrossSection &S1 = s.S1, &S2 = s.S2, &S3 = s.S3, &S4 = s.S4;
    const Point3D P1 = s.P1, P2 = s.P2;
    // Split faces: the body between a mitre and the other end is no prism, its quads would not be plane.
    if (J1 && J2) {
        model->loftCrossSections(S1, S3, MitredOffsetLoft, 1, 0, 0, 0);
        model->loftCrossSections(S3, S4, MitredOffsetLoft, 1, 0, 0, 0);
        model->loftCrossSections(S4, S2, MitredOffsetLoft, 1, 0, 0, 0);
    } else if (J1 || J2) {
        // With one joint its cut parts the duct into a straight piece and a sloping one, whichever
        // end it belongs to.
        CrossSection& cut = J1 ? S3 : S4;
        model->loftCrossSections(S1, cut, MitredOffsetLoft, 1, 0, 0, 0);
        model->loftCrossSections(cut, S2, MitredOffsetLoft, 1, 0, 0, 0);
    } else {
        model->loftCrossSections(S1, S2, MitredOffsetLoft, 1, 0, 0, 0);
    }
    model->addStraightRun(X9, P1, W1, D1, std::min(W1, D1) / 2, 90, n, MitredOffsetRunKind, 0, 0.0, 0, 0, 0);
    model->addStraightRun(X10, P2, W2, D2, std::min(W2, D2) / 2, 270, n, MitredOffsetRunKind, 0, 0.0, 0, 0, 0);
    model->annotateDimension(Width1, P1, MitredOffsetAcross, 0, 0);
    model->annotateDimension(Depth1, P1, MitredOffsetDeep, 0, 0);
    model->annotateDimension(Width2, P2, MitredOffsetAcross, 0, 0);
    model->annotateDimension(Depth2, P2, MitredOffsetDeep, 0, 0);
    // The line runs level with end 2 back to the plane of end 1, so the length reads along x and
    // not along the slope.
    model->addLine(P2.minusX(L), P2, MitredOffsetAcross, 2);
    model->annotateDimension(Length, P2.minusX(L / 2), MitredOffsetAcross, 0, 0);
    DrawOvalOffsetLines(*model, *this, {L, W1, D1, W2, D2, O1, O2, P2.y, P2.z, int(optionValue(OffsetWidthFrom)),
                                        int(optionValue(OffsetDepthFrom)), OffsetWidth, OffsetDepth,
                                        MitredOffsetWidthView, MitredOffsetAlong, MitredOffsetDepthView});
    if (J1)
        model->annotateDimension(Straight1, P1.plus(X7 / 2, W1 / 2, 0), MitredOffsetAcross, 0, 0);
    if (J2)
        model->annotateDimension(Straight2, P2.plus(-X8 / 2, W2 / 2, 0), MitredOffsetAcross, 0, 0);
    model->annotateConnector(P1, MitredOffsetAcross, 0, 1, 0);
    model->annotateConnector(P2, MitredOffsetAcross, 0, -1, 0);
    if (J1)
        model->annotateConnector(P1.plusX(e1 / 2), MitredOffsetAcross, 0, 1, 0);
    else if (J2)
        model->annotateConnector(P2.minusX(e2 / 2), MitredOffsetAcross, 0, -1, 0);
}

void ItemClass1315::declareConnectors()
{
    declareConnector(Width1, Depth1, MitredOffsetOvalSection, -1, "", 1);
    declareConnector(Width2, Depth2, MitredOffsetOvalSection, -1, "", 1);
    // The third connector is the joint, with the sizes of end 1. It has to stay third, because the
    // development refers to the ends as 1 and 2 and to a mitre as 3.
    declareConnector(Width1, Depth1, MitredOffsetOvalSection, -1, "", 1);
    declareSeam(1, 2, "");
}
