/*
 * Lays out a round tee whose tapered main carries up to two branches, and produces its flat
 * pieces, model and connectors. Parameters come as five for the main followed by a block of seven
 * per branch, and blockStart is the key to those blocks throughout. readDimensions rebuilds the
 * main and the branch list from them, and checking, flattening and modelling all start by way of
 * it before the shared tapered tee functions do the common work. A branch's position can be stated
 * at its near foot or at its centre line: radiusToCentre and radiusToThroat rewrite the stored
 * values, while readDimensions converts only a working copy.
 */
#include "items/further/ItemClass1268.h"

#include "foundation/Trig.h"
#include "items/components/ConeBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/model/SectionVectors.h"

#include <algorithm>
#include <cmath>

namespace {

// Passed as the position when the parameter holds a special value, leaving the branch component to
// choose its own foot.
constexpr double TwoBranchTeeAutomatic = 2147483647.0;
constexpr double TwoBranchTeeAngleTol = 0.01;
constexpr int TwoBranchTeeRoundSection = 2;
constexpr int TwoBranchTeeSizePlacement = 45, TwoBranchTeeLengthPlacement = 9, TwoBranchTeeEndPlacement = 27;
constexpr int TwoBranchTeeLineViews = 9, TwoBranchTeeLineStyle = 63, TwoBranchTeeAxisViews = 4;

const int32_t TwoBranchTeeAutomaticNames[] = {837, -1};
const int32_t TwoBranchTeeSeamNames[] = {1471, 1472, -1};
// Places 0 to 2 are the only piece counts on offer, which is why upgradeParameters cuts larger
// stored values down to 2.
const int32_t TwoBranchTeeMainChoices[] = {1131, 990, 991, -1};
const int32_t TwoBranchTeeBranchChoices[] = {1132, 990, 991, -1};
const int32_t TwoBranchTeeBranchSeams[] = {1694, 1695, -1};
const int32_t TwoBranchTeeMeasures[] = {113, 114, 115, -1};

} // namespace

ItemClass1268::ItemClass1268(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The order of the rows must match the main's dimension enum, and that of the next table the
    // offsets within a branch block. Five main rows put the branch blocks at 5 and 12.
    static const TaperedTeePlace mainPlaces[] = {{300, 1087, UnitKindLength}, {200, 1087, UnitKindLength},
                                                 {600, 1089, UnitKindLength}, {50, 1715, UnitKindLength},
                                                 {50, 1714, UnitKindLength}};
    static const TaperedTeePlace branchPlaces[] = {{200, 1088, UnitKindLength}, {200, 1090, UnitKindLength},
                                                   {45, 3, UnitKindPlain},      {168, 1048, UnitKindLength},
                                                   {0, 967, UnitKindLength},    {90, 1091, UnitKindPlain},
                                                   {50, 1380, UnitKindLength}};
    // One turn per branch about the main's axis, half a turn apart.
    static const double turns[] = {90, 270};
    AddTaperedTeeDimensions(*this, mainPlaces, branchPlaces, turns, 2);
    addOption(new ChoiceOption(MainPieces, 1, 1127, TwoBranchTeeMainChoices));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, TwoBranchTeeBranchChoices));
    addOption(new RangeOption(MainSeamAngle, 270, 0, 360, 98));
    addOption(new ChoiceOption(BranchSeam, 0, 98, TwoBranchTeeBranchSeams));
    addOption(new ChoiceOption(Measure1, 0, 1504, TwoBranchTeeMeasures));
    addOption(new ChoiceOption(Measure2, 0, 1505, TwoBranchTeeMeasures));
    addOption(new ChoiceOption(BranchMeasure1, 0, 1507, TwoBranchTeeMeasures));
    addOption(new ChoiceOption(BranchMeasure2, 0, 1507, TwoBranchTeeMeasures));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(BranchValue, 0, 0, 100, 1700));
    this->patternNumber = patternNumber;
}

ItemClass1268::~ItemClass1268() = default;

void ItemClass1268::upgradeParameters()
{
    for (int branch = 0; branch < 2; ++branch) {
        Parameter* p = parameter(blockStart(branch) + BranchPosition);
        if (!p)
            continue;
        // Pattern 908 has no automatic position, so a number has to be entered there; the other
        // patterns offer the automatic choice.
        if (patternNumber == FromSidePattern)
            p->clearSpecialValues();
        else
            p->setSpecialValues(TwoBranchTeeAutomaticNames);
    }
    if (Option* seam = option(MainSeamAngle))
        seam->setSpecialValues(TwoBranchTeeSeamNames);
    // The second block still exists in this pattern and is merely hidden, so parameter numbers
    // stay the same across patterns. The first branch is fixed without side offset at a turn of
    // 90.
    if (patternNumber == OneBranchPattern) {
        setCalculatedParameter(blockStart(0) + BranchSideOffset, 0);
        setCalculatedParameter(blockStart(0) + BranchTurn, 90);
        for (int j = 0; j < BranchBlock; ++j)
            hideParameter(blockStart(1) + j);
        hideOption(BranchMeasure2);
    }
    setOptionChoices(MainPieces, TwoBranchTeeMainChoices);
    setOptionChoices(BranchPieces, TwoBranchTeeBranchChoices);
    // An item may hold a count beyond the shortened lists: 4 becomes 2, while 0, 1 and 2 are kept.
    for (int k : {int(MainPieces), int(BranchPieces)})
        if (option(k) && optionValue(k) > 2)
            optionValue(k) = 2;
    for (int n : {int(Extension1), int(Extension2), blockStart(0) + BranchExtension, blockStart(1) + BranchExtension})
        setParameterSpecialValue(n);
}

// At a = 30 the result is 60, or 150 in pattern 908. A branch square to the main therefore has a =
// 0 ordinarily and a = 90 in that pattern.
double ItemClass1268::axisAngle(double a) const
{
    return (patternNumber == FromSidePattern ? 180 : 90) - a;
}

bool ItemClass1268::conventionTerms(int k, double& shift, double& scale)
{
    // The main's side slope from the dimensions as entered, and the branch's tangent; a branch along the
    // main has no position to convert.
    const double c = VectorAngle(parameterValue(MainDiameter1) / 2 - parameterValue(MainDiameter2) / 2,
                                 parameterValue(MainLength), false, TwoBranchTeeAngleTol);
    double b = parameterValue(k + BranchAngle);
    if (patternNumber == FromSidePattern)
        b -= 90;
    // At a right angle the tangent has no finite value.
    if (std::fabs(cosd(b)) < 1e-9)
        return false;
    scale = tand(c) * tand(b) + 1;
    // radiusToThroat divides by scale, so a value near zero counts as not convertible.
    if (std::fabs(scale) < 1e-9)
        return false;
    double e = parameterValue(k + BranchHeight);
    // In this pattern the height is entered from the main's side; adding the first-end radius
    // refers it to the axis, as for the others.
    if (patternNumber == FromSidePattern)
        e += parameterValue(MainDiameter1) / 2;
    shift = parameterValue(k) / 2 + (e - parameterValue(MainDiameter1) / 2) * tand(b);
    return true;
}

// Rewrites the stored positions in place, so a second call would shift them again. In the example
// at conventionTerms a foot at 168 becomes 150 + 1.0833 * 168 = 332. Inactive, ungiven or
// unconvertible positions stay as they are.
void ItemClass1268::radiusToCentre()
{
    for (int branch = 0; branch < 2; ++branch) {
        const int k = blockStart(branch);
        const int n = k + BranchPosition;
        double shift = 0, scale = 1;
        if (!isParameterActive(n) || !isGiven(parameterValue(n)) || !conventionTerms(k, shift, scale))
            continue;
        parameterValue(n) = shift + scale * parameterValue(n);
    }
}

// The exact inverse of radiusToCentre as long as the other dimensions are unchanged in between:
// 332 goes back to (332 - 150) / 1.0833 = 168.
void ItemClass1268::radiusToThroat()
{
    for (int branch = 0; branch < 2; ++branch) {
        const int k = blockStart(branch);
        const int n = k + BranchPosition;
        double shift = 0, scale = 1;
        if (!isParameterActive(n) || !isGiven(parameterValue(n)) || !conventionTerms(k, shift, scale))
            continue;
        parameterValue(n) = (parameterValue(n) - shift) / scale;
    }
}

void ItemClass1268::readDimensions()
{
    main.reset();
    branches.clear();
    ensureCalculated();
    D1 = sizeWithConnectorParam(parameterValue(MainDiameter1), 1, Measure1, 1);
    D2 = sizeWithConnectorParam(parameterValue(MainDiameter2), 2, Measure2, 2);
    L = parameterValue(MainLength);
    E1 = parameterOrConnectorValue(Extension1, 1);
    E2 = parameterOrConnectorValue(Extension2, 2);
    const double r1 = D1 / 2, r2 = D2 / 2;
    main = std::make_unique<RoundBranchPiece>(this, D1, D2, L, 0, 0, E1, E2, 1, 0, 90);
    const bool fromSide = patternNumber == FromSidePattern;
    // Pattern 908 always states its position at the centre line; for the others the owner's
    // setting decides.
    const bool toCentre = ownerSetting() != 0 || fromSide;
    for (int i = 0; i < 2; ++i) {
        const int k = blockStart(i);
        // Inactive branches and those without a positive diameter are left out, so the list can
        // hold none, one or two. Its places are not branch numbers: use the stored index to get
        // back to the parameter block.
        if (!isParameterActive(k))
            continue;
        const double d = sizeWithConnectorParam(parameterValue(k), 0, BranchMeasure1 + i, i + 3);
        if (!(d > 0))
            continue;
        double e = parameterValue(k + BranchHeight);
        // From here e is measured from the main's axis in every pattern.
        if (fromSide)
            e += r1;
        const double a = parameterValue(k + BranchAngle);
        double m = parameterValue(k + BranchPosition);
        // This test comes first so that an automatic position is not run through the conversion as
        // if it were a length.
        if (parameterSpecialIndex(k + BranchPosition) >= 0) {
            m = TwoBranchTeeAutomatic;
        } else if (toCentre) {
            const double b = fromSide ? a - 90 : a;
            const double c = VectorAngle(r1 - r2, L, false, TwoBranchTeeAngleTol);
            const double scale = tand(b) * tand(c) + 1;
            // The same step as radiusToThroat, but with the working diameters and without touching
            // the parameter. If either divisor is close to zero, m stays as entered.
            if (std::fabs(cosd(b)) > 1e-9 && std::fabs(scale) > 1e-9)
                m = (m - tand(b) * (e - r1) - d / 2) / scale;
        }
        TaperedTeeBranch branch;
        branch.index = i;
        branch.angle = a;
        branch.sideOffset = parameterValue(k + BranchSideOffset);
        branch.piece = std::make_unique<ConeOffsetBranch>(this, D1, D2, L, d, e, axisAngle(a), m,
                                                          parameterOrConnectorValue(k + BranchExtension, i + 3),
                                                          parameterValue(k + BranchTurn), 0, 0);
        branch.piece->sideOffset = branch.sideOffset;
        // Stores the foot actually used as the fallback, which gives an automatic position a real
        // number.
        setParameterFallback(k + BranchPosition, branch.piece->foot);
        branches.push_back(std::move(branch));
    }
    // The seam below is derived from the first branch in the list, so an empty list has to leave
    // before front() is called.
    if (branches.empty() || int(optionValue(MainPieces)) == 0)
        return;
    const double seam = TaperedTeeFirstSeam(branches.front(), optionSpecialIndex(MainSeamAngle), optionValue(MainSeamAngle));
    main->setSeamAngles(seam, int(optionValue(MainPieces)) == 2 ? 2 : 1);
}

int ItemClass1268::checkDimensions(int)
{
    // CheckTaperedTeeMain receives only the item, so these parameter numbers are pinned at compile
    // time.
    static_assert(MainDiameter1 == 0 && MainDiameter2 == 1 && MainLength == 2 && Extension1 == 3);
    // A result of 0 or more is the number of a faulty dimension; a negative one lets the checks go
    // on.
    if (const int n = CheckTaperedTeeMain(*this); n >= 0)
        return n;
    // With equal ends there is no taper.
    if (parameterValue(MainDiameter1) == parameterValue(MainDiameter2))
        return MainDiameter1;
    readDimensions();
    for (const TaperedTeeBranch& branch : branches) {
        const int k = blockStart(branch.index);
        // A branch along the main, or one turned back into it, meets it nowhere: its angle to the main's
        // axis must lie strictly between 0 and 180 (the footprint and the length divide by its sine).
        const double b = axisAngle(branch.angle);
        if (!(b > 0 && b < 180) || !(branch.piece->footprint > 0))
            return k + BranchAngle;
        // An offset branch must stand wholly on the main's side, its saddle meeting the cone all round.
        if (!branch.piece->sideOffsetFits(L))
            return k + BranchSideOffset;
        // The whole footprint must lie within the main: the near foot beyond the first end and the
        // far foot short of the second.
        const ConeBranchTap& piece = *branch.piece;
        if (!(piece.foot > 0) || !(piece.F < L))
            return k + BranchPosition;
        // The far edge is the component's length; the near one runs on over the footprint.
        const double nearLength = piece.length + piece.footprint * (cosd(b) - piece.tanSlope * sind(b));
        // Both edges must have some length. At b = 90 with a footprint of 200 and a tanSlope of
        // 0.08, the near edge is 16 shorter than the far one, so the far edge alone would not
        // prove enough height.
        if (!(piece.length > 0) || !(nearLength > 0))
            return k + BranchHeight;
    }
    return DimensionsValid;
}

void ItemClass1268::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const int m = int(optionValue(MainPieces)), b = int(optionValue(BranchPieces));
    const int seam = int(optionValue(BranchSeam));
    DevelopTaperedTee(*main, branches, diameterRowValue(std::max(D1, D2)), m, b, optionValue(OpeningValue),
                      optionValue(BranchValue), [this, b, seam](ConeBranchTap& piece) {
                          // The count comes from this branch's own diameter, as the two branches
                          // may differ in size. For 120 the half mark is (120 + 8) / 2 = 64.
                          const int A = diameterRowValue(piece.d);
                          piece.splitIndexes.clear();
                          // Two pieces need both seams, 0 and the half mark, whatever the seam
                          // option says. Otherwise the option picks one: 1 gives index 0 and 0
                          // gives the half mark.
                          if (b == 2 || seam == 1)
                              piece.splitIndexes.push_back(0);
                          if (b == 2 || seam == 0)
                              piece.splitIndexes.push_back((A + 8) / 2);
                      });
}

void ItemClass1268::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    BuildTaperedTeeModel(*main, branches);
    const Point3D origin;
    const Point3D end = origin.plusX(L);
    model->annotateDimension(MainDiameter1, origin, TwoBranchTeeSizePlacement, 0, 0);
    model->annotateDimension(MainDiameter2, end, TwoBranchTeeSizePlacement, 0, 0);
    model->annotateConnector(origin.minusX(E1), TwoBranchTeeSizePlacement, 0, 0, 0);
    model->annotateConnector(end.plusX(E2), TwoBranchTeeSizePlacement, 0, 0, 0);
    model->addLine(origin, end, TwoBranchTeeLineViews, TwoBranchTeeLineStyle);
    model->annotateDimension(MainLength, origin.plusX(L / 2), TwoBranchTeeLengthPlacement, 0, 0);
    if (branches.empty())
        return;
    // Only the first branch in the list is labelled; the centre lines further down are drawn for
    // each branch.
    const ConeBranchTap& piece = *branches.front().piece;
    if (patternNumber != FromSidePattern)
        model->annotateDimension(blockStart(0) + BranchPosition, origin.plusX(piece.foot / 2),
                                 TwoBranchTeeLengthPlacement, 0, 0);
    const Point3D direction = Across(piece.b);
    const Point3D foot = origin.plus(piece.F, piece.radiusAt(piece.F), 0);
    // The branch's centre line is measured from the far foot, as piece.length belongs to the far
    // edge.
    const Point3D tip = Along(foot, direction, piece.length);
    model->annotateDimension(blockStart(0) + BranchDiameter, tip, TwoBranchTeeEndPlacement, 0, 0);
    model->annotateConnector(Along(tip, direction, piece.extension), TwoBranchTeeEndPlacement, 0, 0, 0);
    model->annotateDimension(blockStart(0) + BranchHeight, Along(foot, direction, piece.length / 2),
                             TwoBranchTeeLengthPlacement, 0, 0);
    if (patternNumber == FromSidePattern)
        return;
    // Each branch's centre line, turned round the main's axis with its branch.
    for (const TaperedTeeBranch& branch : branches) {
        const ConeBranchTap& p = *branch.piece;
        const Point3D start = origin.plus(p.F, p.radiusAt(p.F), 0);
        // The line is first drawn standing upright, which corresponds to a turn of 90. Its own
        // group confines the rotation to this one line: a branch at 270 is turned by 180.
        model->beginGroup();
        model->addLine(start, Along(start, Across(p.b), p.length), TwoBranchTeeAxisViews, TwoBranchTeeLineStyle);
        model->endGroup();
        if (p.rotation != 90)
            model->rotateGroup(origin, p.rotation - 90, 0, 0);
    }
}

int ItemClass1268::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // Has to run before the special cases below, which overwrite some of the dimensions it takes
    // over.
    TakeTaperedTeeRecordDimensions(*this, record);
    takeRecordDimensionIntoOption(1, MainPieces, record);
    takeRecordDimensionIntoOption(2, BranchPieces, record);
    auto givenNonZero = [&record](int i) { return isGiven(record.optionValue(i)) && record.optionValue(i) != 0; };
    // For these three patterns a non-zero record option 3 puts the first branch's end at height 0,
    // replacing the height just taken.
    if ((patternNumber == 52 || patternNumber == 53 || patternNumber == 54) && givenNonZero(3))
        parameterValue(blockStart(0) + BranchHeight) = 0;
    if (patternNumber == 54 && givenNonZero(4))
        parameterValue(blockStart(1) + BranchPosition) = 0;
    takeRecordOption(1, BranchMeasure1, record);
    takeRecordOption(2, BranchMeasure2, record);
    // Record option 3 feeds both the openings' value and the branches' value.
    takeRecordOption(3, OpeningValue, record);
    takeRecordOption(3, BranchValue, record);
    takeRecordOption(8, MainSeamAngle, record);
    takeRecordOption(9, BranchSeam, record);
    takeRecordOption(10, Measure1, record);
    // The source of the second end's measure depends on the pattern: record option 6 for 52 and 7
    // for 54. In other patterns it keeps its present value.
    if (patternNumber == 52)
        takeRecordOption(6, Measure2, record);
    if (patternNumber == 54)
        takeRecordOption(7, Measure2, record);
    return 1;
}

void ItemClass1268::declareConnectors()
{
    declareConnector(0, 0, TwoBranchTeeRoundSection, -1, "", 1);
    declareConnector(1, 1, TwoBranchTeeRoundSection, -1, "", 1);
    declareSeam(0, 1, "");
    // The block start doubles as the number of the branch's diameter, since that is the first
    // entry of its block: 5 here and 12 for the second branch.
    declareConnector(blockStart(0), blockStart(0), TwoBranchTeeRoundSection, -1, "#1", 1);
    declareSeam(2, 2, "#1");
    // The second branch's block is hidden in this pattern, so it must not get a connector or seam
    // either.
    if (patternNumber == OneBranchPattern)
        return;
    declareConnector(blockStart(1), blockStart(1), TwoBranchTeeRoundSection, -1, "#2", 1);
    declareSeam(3, 3, "#2");
}
