/*
 * Turns the dimensions and options of a branch on a plate into flat parts, a 3D model, connectors
 * and a validity check. The working members and the stub are filled by readDimensions, which
 * checking, developing, modelling and the connection point call before they touch the stub. The
 * pattern number steers the flow: it decides which parameters are shown, whether the angle is
 * entered or computed, and whether a plate is cut. Development sets the stub's split points, lets
 * it develop, adds the folds, takes over its pieces and then draws the plate.
 */
#include "items/rectangular/ItemClass1248.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ProfileSplitter.h"
#include "items/components/AngledRectangularStub.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>

namespace {

// The order is the parameter index used by the constructor, the upgrade steps and the loops over
// ranges such as PlateLength to PlateShift. A new dimension therefore belongs at the end, with its
// own upgrade step.
enum : int {
    BranchWidth,
    BranchDepth,
    BranchLength,
    BranchAngle,
    PlateLength,
    PlateWidth,
    PlateOffset,
    CollarMargin,
    OverallLength,
    SecondWidth,
    PlateShift,
    Extension1,
    Extension2
};
enum : int { BodyPieces = 0, PlateForm = 1, SeamsAtSplits = 2, OpeningClearance = 3 };
// Option 1's choices: no plate, one part, two halves.
enum : int { NoPlate = 0, WholePlate = 1, SplitPlate = 2 };
// Shortest sizes, in unit scales.
constexpr double BranchShortest = 0.2;

} // namespace

ItemClass1248::ItemClass1248(int32_t patternNumber)
{
    // Pattern 0 leaves the object without dimensions or options.
    if (patternNumber == 0)
        return;
    // Dimensions 0 to 6 and options 0 to 2 are created here; upgradeParameters adds the later
    // ones, so both have to agree with the enums.
    addDimensions({{50, 400}, {1, 400}, {120, 400}, {3, 45, UnitKindPlain}, {1481, 800}, {1482, 600}, {967, 0}});
    const int32_t pieces[] = {1132, 990, 991, 992, -1};
    const int32_t plate[] = {1732, 990, 991, -1};
    const int32_t seams[] = {160, 1190, -1};
    addOption(new ChoiceOption(BodyPieces, 1, 1126, pieces));
    addOption(new ChoiceOption(PlateForm, WholePlate, 1731, plate));
    addOption(new ChoiceOption(SeamsAtSplits, 0, 98, seams));
    this->patternNumber = patternNumber;
}

ItemClass1248::~ItemClass1248()
{
    // The header merely forward-declares the stub's class, so the delete stands here, where the
    // full type is known. A null stub is fine.
    delete stub;
}

void ItemClass1248::upgradeParameters()
{
    // The steps run in ascending order and each raises the stored number, so a set at 3 passes
    // through the last three steps and gains dimensions 8 to 12 in index order.
    if (parameterSetVersion < 2) {
        addDimensions({{155, 50}}, CollarMargin);
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new RangeOption(OpeningClearance, 0, -100, 100, 1733));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addDimensions({{120, 50}, {50, 50}}, OverallLength);
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addDimensions({{212, 0}}, PlateShift);
        parameterSetVersion = 5;
    }
    // When CurrentVersion is raised, this step must first get the fixed number 6 in both places;
    // otherwise a set already at 6 would receive the extensions twice.
    if (parameterSetVersion < CurrentVersion) {
        addDimensions({{4, 50}, {5, 50}}, Extension1);
        parameterSetVersion = CurrentVersion;
    }
    setParameterLabel(PlateOffset, 213);
    // In this pattern readDimensions overwrites the angle and the second width, so they are
    // results rather than entries.
    if (patternNumber == OverallLengthPattern) {
        setParameterSecondary(BranchAngle);
        setParameterSecondary(SecondWidth);
    } else {
        hideParameter(OverallLength);
        hideParameter(SecondWidth);
    }
    if (patternNumber == SquarePattern) {
        for (int n = PlateLength; n <= PlateShift; ++n)
            hideParameter(n);
        hideOption(PlateForm);
    } else {
        hideParameter(Extension1);
        hideParameter(Extension2);
    }
    if (patternNumber == CollarPattern || patternNumber == OverallLengthPattern) {
        hideParameter(PlateLength);
        hideParameter(PlateWidth);
        // The collar's plate is built evenly round the opening from the margin, so an offset or
        // shift has no place in it.
        setCalculatedParameter(PlateOffset, 0);
        setCalculatedParameter(PlateShift, 0);
        for (int k : {int(PlateForm), int(SeamsAtSplits), int(OpeningClearance)})
            hideOption(k);
        if (patternNumber == CollarPattern)
            hideOption(BodyPieces);
    }
    if (patternNumber != CollarPattern)
        hideParameter(CollarMargin);
}

int ItemClass1248::takeDimensionRecord(const DimensionRecord& record)
{
    // The position in this array is the dimension index and the value is the record's number for
    // it: record number 5 goes to dimension 2, the branch length.
    const int dimensions[] = {1, 2, 5, 6, 8, 9, 10};
    for (int n = 0; n < int(std::size(dimensions)); ++n)
        takeRecordDimension(dimensions[n], n, record);
    for (int i = 1; i <= 3; ++i)
        takeRecordDimensionIntoOption(i, i - 1, record);
    ensureCalculated();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1248::readDimensions()
{
    delete stub;
    // Cleared at once, so that an early exit before the new stub exists can't lead to a second
    // delete. Pointers to the stub or its parts don't survive this call.
    stub = nullptr;
    ensureCalculated();
    W = parameterValue(BranchWidth);
    D = parameterValue(BranchDepth);
    L = parameterValue(BranchLength);
    if (isParameterActive(OverallLength)) {
        // The rise over L across the width W gives the slant of the base. With W 400, L 400 and an
        // overall length of 700, g is atan(300 / 400) = 36.87 degrees, the second width 400 / 0.8
        // = 500 and A 53.13. An overall length equal to L gives g 0 and a square branch.
        const double g = VectorAngle(parameterValue(OverallLength) - L, W, false, 0.01);
        parameterValue(BranchAngle) = g;
        parameterValue(SecondWidth) = W / cosd(g);
        A = 90 - g;
    } else {
        A = parameterValue(BranchAngle);
    }
    if (isParameterActive(CollarMargin)) {
        // The slanted cut stretches the opening to W / sin(A), and the margin is added at both
        // ends. W 400, A 45 and a margin of 50 give 565.7 + 100 = 665.7.
        plateLength = W / sind(A) + 2 * parameterValue(CollarMargin);
        plateWidth = 2 * parameterValue(CollarMargin) + D;
    } else {
        plateLength = parameterValue(PlateLength);
        plateWidth = parameterValue(PlateWidth);
    }
    plateOffset = parameterValue(PlateOffset);
    plateShift = parameterValue(PlateShift);
    stub = new AngledRectangularStub(this, W, D, L, A, patternNumber == SquarePattern, parameterValue(Extension1),
                                     parameterValue(Extension2));
}

// ------------------------------------------------------------------------------------------------
// Checks

int ItemClass1248::checkDimensions(int)
{
    const double shortest = BranchShortest * unitScale();
    // The result is the index of the first dimension that fails. This loop has to come before
    // readDimensions, which divides by the sine or cosine of the angle: 1 to 179 degrees keeps the
    // sine above 0, and a positive W keeps the cosine above 0. The computed angle is skipped here
    // and tested afterwards.
    for (int n = BranchWidth; n <= PlateWidth; ++n) {
        const bool angle = n == BranchAngle && patternNumber != OverallLengthPattern;
        if (angle ? !parameterInRange(n, 1, 179) : n != BranchAngle && !parameterInRange(n, shortest, NoUpperLimit()))
            return n;
    }
    readDimensions();
    if (patternNumber == OverallLengthPattern) {
        // The angle comes back between 0 and 360: an overall length short of L turns it past 270, below 0.
        if (parameterValue(BranchAngle) > 90)
            return BranchAngle;
        if (!parameterInRange(OverallLength, 0, NoUpperLimit()))
            return OverallLength;
    }
    // A valid L is not enough: with the end square to the branch, the opposite side differs from L
    // by W / tan(A). At W 400 and A 135 it is 400 shorter, so L 400 would leave nothing.
    if (stub->longLength < shortest)
        return BranchLength;
    if (isParameterActive(CollarMargin)) {
        if (parameterValue(CollarMargin) < 0)
            return CollarMargin;
    } else if (patternNumber != SquarePattern && patternNumber != OverallLengthPattern) {
        // Some plate must remain on both sides of the opening. Wp 600 and D 400 leave 100 a side,
        // so an offset of 100 either way is already refused.
        if (plateWidth / 2 - std::fabs(plateOffset) - D / 2 <= 0)
            return PlateOffset;
        if (plateLength - stub->baseWidth <= 0)
            return PlateLength;
        // A shift that moves the opening over the plate's end would leave no plate round it.
        if (plateLength / 2 - std::fabs(plateShift) - stub->baseWidth / 2 <= 0)
            return PlateShift;
    }
    return DimensionsValid;
}

double ItemClass1248::onormValue()
{
    // The lateral area, perimeter times length. One minimum acts on the length before the
    // multiplication, the other on the product, so they can't be swapped.
    return onormMinimumFirst(2 * (parameterValue(BranchWidth) + parameterValue(BranchDepth)) *
                             onormMinimumSecond(parameterValue(BranchLength)));
}

void ItemClass1248::declareConnectors()
{
    if (patternNumber == SquarePattern) {
        // The fourth argument is a dimension index: an extension here, 2 for the branch length
        // below, -1 for none. The connector at the branch end is declared first, in the order
        // fillModel annotates them.
        declareConnector(BranchWidth, BranchDepth, 1, Extension1, "", 1);
        declareConnector(BranchWidth, BranchDepth, 1, Extension2, "", 1);
    } else {
        declareConnector(BranchWidth, BranchDepth, 1, 2, "", 1);
        if (patternNumber == OverallLengthPattern) {
            declareConnector(SecondWidth, BranchDepth, 1, -1, "", 1);
        } else if (patternNumber != CollarPattern) {
            declareConnectorMode2(BranchWidth, BranchDepth, 1, -1, "");
            declareSeam(0, 1, "");
        }
    }
    declareSeam(0, 1, "");
}

int ItemClass1248::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // The mean of the two side lengths is the length along the centre line.
    list.insertAt(new ConnectionPoint(1, 1, 2, (stub->longLength + L) / 2, 0), -1);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Development

std::vector<int32_t> ItemClass1248::SplitIndexes(int segments, int pieces, bool fromZero)
{
    // Index 0 and the quarters lie midway along the walls, the odd eighths on the corners. For 32
    // segments a is 40: four pieces start at 0, 10, 20, 30 or at 5, 15, 25, 35, and two at 0, 20
    // or at 25, 35. The divisions drop remainders, so even spacing needs a multiple of 8.
    const int a = segments + 8;
    std::vector<int32_t> list;
    if (fromZero) {
        list.push_back(0);
        if (pieces > 2)
            list.push_back(a / 4);
        if (pieces > 1)
            list.push_back(a / 2);
        if (pieces > 2)
            list.push_back(3 * a / 4);
    } else {
        if (pieces > 2) {
            list.push_back(a / 8);
            list.push_back(3 * a / 8);
        }
        list.push_back(5 * a / 8);
        if (pieces > 1)
            list.push_back(7 * a / 8);
    }
    return list;
}

void ItemClass1248::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    // The collar form gets its margin from the stub's flanged development and leaves before the
    // separate plate.
    if (patternNumber == CollarPattern) {
        stub->developFlanged(parameterValue(CollarMargin));
        stub->copyPiecesToOwner();
        return;
    }
    int pieces = isOptionActive(BodyPieces) ? int(optionValue(BodyPieces)) : 1;
    // Choice 3 stands for four pieces; choice 0 develops no body, though the plate may still
    // follow.
    if (pieces == 3)
        pieces = 4;
    const bool fromZero = optionValue(SeamsAtSplits) > 0;
    if (pieces != 0) {
        // The split points have to be set before the stub develops, and the folds added before its
        // pieces are handed over.
        stub->splitIndexes = SplitIndexes(patternSegmentSetting(), pieces, fromZero);
        stub->developFlatPattern();
        // The corners each piece is folded along: four corners shared out among the pieces.
        auto fold = [&](int piece, int count) {
            if (Part* part = stub->parts.at(piece))
                for (int i = 0; i < count; ++i)
                    part->addBend(0, -90, 0, 0, 0);
        };
        if (fromZero) {
            for (int piece = 0; piece < pieces; ++piece)
                fold(piece, 4 / pieces);
        } else if (pieces == 2) {
            // Seams at 5/8 and 7/8 cut out a single flat wall as piece 0, so the other piece holds
            // three walls and two folds. One piece has its seam on a corner and keeps three folds;
            // four pieces are flat walls without any.
            fold(1, 2);
        } else if (pieces == 1) {
            fold(0, 3);
        }
        stub->copyPiecesToOwner();
    }
    if (isOptionActive(PlateForm) && int(optionValue(PlateForm)) != NoPlate && plateLength != 0 && plateWidth != 0)
        drawPlate();
}

void ItemClass1248::drawPlate()
{
    // The plate lies across (Wp) along x and along its length (Lp) down from the top edge; the opening D x
    // Lo sits where the branch stands: across by the offset, along by the shift.
    const double Lo = stub->baseWidth;
    resetCurrentPoint();
    drawRectanglePart(plateLength, plateWidth);
    resetCurrentPoint();
    drawRoundedRectangle(Lo, D, 0, 0, 1, 0, 0, 0);
    // Ownership moves from the member to this pointer, which frees the outline on return;
    // addIslandCopy is what gives the plate its opening.
    std::unique_ptr<Island> opening(currentIsland);
    currentIsland = nullptr;
    if (!opening)
        return;
    opening->setPathValue(-optionValue(OpeningClearance) / 2, true);
    // A positive offset moves the opening towards x = 0, a positive shift moves it down. Lp 800,
    // Wp 600, D 400 and Lo 500 without either place it at 100, -150.
    addIslandCopy(opening.get(), plateWidth / 2 - plateOffset - D / 2, -((plateLength - Lo) / 2 + plateShift));
    if (int(optionValue(PlateForm)) != SplitPlate)
        return;
    // The plate is the last part added. It is taken out without being deleted, so that the halves
    // can replace it.
    std::unique_ptr<Part> plate(parts.removeAt(parts.count() - 1, false));
    IslandPath cut("", 0);
    useEndConnector(2, 2, 1, 0);
    cut.setConnectorTag(connectorIndex, 2, 1, 0, 2, false);
    // The cut overshoots both ends by 100, so that it crosses the outline completely.
    cut.append(new LineElement(plateWidth / 2, -plateLength - 100, plateWidth / 2, 100));
    ProfileSplitter splitter;
    if (!splitter.buildFromProfile(*plate, cut, 0, 0) || splitter.build(true, true) <= 0) {
        // If the split fails the whole plate goes back; release stops the pointer from deleting
        // it. After a successful split the pointer does delete the whole plate.
        parts.insertAt(plate.release(), -1);
        return;
    }
    for (Part* half : {splitter.secondGroup(0, true), splitter.firstGroup(0, true)})
        if (half)
            parts.insertAt(half, -1);
}

// ------------------------------------------------------------------------------------------------
// The 3D model

void ItemClass1248::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D o(0, 0, 0);
    const double Lo = stub->baseWidth, Lg = stub->longLength;
    if (plateLength != 0 && plateWidth != 0 && patternNumber != SquarePattern) {
        // The opening stays at the origin and the plate moves round it. The signs must match
        // drawPlate: x0 is its top edge, Lp / 2 + shift from the opening's centre, and z0 its x =
        // 0 edge, Wp / 2 - offset away.
        const double x0 = -(plateLength / 2 + plateShift), x1 = plateLength / 2 - plateShift;
        const double z0 = plateOffset - plateWidth / 2, z1 = plateOffset + plateWidth / 2;
        model->addQuadFace(Point3D(x0, 0, z0), Point3D(x1, 0, z0), Point3D(x1, 0, z1), Point3D(x0, 0, z1), 15, -1, 0,
                           0);
    }
    stub->buildModel(o, 0, 1, 2);
    if (!secondPass) {
        auto polar = [](const Point3D& p, double distance, double angle) {
            return Point3D(p.x + distance * cosd(angle), p.y + distance * sind(angle), p.z);
        };
        const Point3D q = polar(Point3D(Lo / 2, 0, 0), L, A);
        // From q, the end of the L side, the width runs parallel to the base in the square pattern
        // and at right angles to the branch otherwise.
        const double t = patternNumber == SquarePattern ? 180 : A + 90;
        const Point3D heelMid = polar(Point3D(-Lo / 2, 0, 0), Lg / 2, A);
        model->annotateDimension(BranchWidth, polar(q, W / 2, t), 9, 0, 0);
        model->annotateDimension(BranchDepth, q, 18, 0, 0);
        model->annotateDimension(BranchLength, polar(q, L / 2, A + 180), 9, 0, 0);
        model->annotateDimension(OverallLength, heelMid, 9, 0, 0);
        model->annotateDimension(SecondWidth, o, 9, 0, 0);
        model->annotateConnector(polar(q, W / 2, t), 9, 0, 1, 0);
        if (patternNumber != CollarPattern)
            model->annotateConnector(o, 9, 0, 1, 0);
        model->annotateSeam(heelMid, 9, 0, 1);
    }
    // The turn comes last and in one pass only: the second if there is one, else the first.
    // Everything above is placed in unturned coordinates.
    if (patternNumber == OverallLengthPattern && (secondPass || !needsSecondPass())) {
        model->computeExtents();
        model->rotateAll(180, 0, A - 180);
    }
}
