/*
 * Holds the steps that tees on tapered mains share, from creating and checking dimensions to the
 * model, the flat parts and the reading of dimension records. Dimensions 0 to 4 belong to the main
 * and each branch takes the next seven, a layout the record map relies on too. In development the
 * main is unrolled first, each branch then adds its opening to it, and the main's parts are
 * finished and copied only after the last branch.
 */
#include "items/further/TaperedTees.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/OutlineNotches.h"
#include "geometry/Part.h"
#include "items/components/ConeBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Item.h"
#include "items/model/ItemValues.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr double TaperedTeeAngleTol = 0.01;

// One step of the dimension record's map: record dimension `record` into dimension `dimension`, for the
// patterns listed in `only` (none listed: every pattern) except those in `except`. The steps run in order,
// so a later step overwrites an earlier one.
struct TaperedTeeRecordStep {
    int record, dimension;
    int32_t only[3], except[3];
};

// The closing rows for 92 and 169 must stay last: for pattern 92, dimension 11 is first taken from
// record dimension 19 and then from 8.
const TaperedTeeRecordStep TaperedTeeRecordMap[] = {
    {1, 0, {}, {}},
    {17, 3, {}, {}},
    {18, 4, {}, {}},
    {2, 1, {54}, {}},
    {3, 1, {}, {54}},
    {12, 2, {54}, {}},
    {5, 2, {}, {54}},
    {3, 5, {54}, {}},
    {4, 6, {54}, {}},
    {5, 7, {54}, {}},
    {6, 8, {54}, {}},
    {6, 5, {323}, {}},
    {7, 7, {323}, {}},
    {10, 8, {323}, {}},
    {4, 5, {}, {54, 323}},
    {10, 6, {341}, {}},
    {11, 6, {}, {54, 323, 341}},
    {12, 7, {}, {54, 323}},
    {6, 8, {}, {54, 323}},
    {8, 9, {}, {}},
    {8, 10, {}, {}},
    {19, 11, {}, {}},
    {8, 12, {323}, {}},
    {9, 14, {323}, {}},
    {10, 15, {323}, {}},
    {19, 18, {323}, {}},
    {13, 12, {}, {323}},
    {14, 13, {}, {323}},
    {15, 14, {}, {323}},
    {16, 15, {}, {323}},
    {20, 18, {}, {323}},
    {8, 16, {}, {}},
    {8, 17, {}, {}},
    {4, 5, {92, 169}, {}},
    {11, 6, {92, 169}, {}},
    {12, 7, {92, 169}, {}},
    {6, 8, {92, 169}, {}},
    {8, 9, {92, 169}, {}},
    {8, 10, {92, 169}, {}},
    {8, 11, {92, 169}, {}},
};

bool TaperedTeeListed(const int32_t (&list)[3], int32_t pattern)
{
    return std::find(std::begin(list), std::end(list), pattern) != std::end(list);
}

bool TaperedTeeStepApplies(const TaperedTeeRecordStep& step, int32_t pattern)
{
    // An empty list is recognised by its first slot, so the patterns in only have to be filled in
    // from the front.
    if (step.only[0] != 0 && !TaperedTeeListed(step.only, pattern))
        return false;
    return !TaperedTeeListed(step.except, pattern);
}

} // namespace

void AddTaperedTeeDimensions(Item& item, const TaperedTeePlace (&main)[5], const TaperedTeePlace (&branch)[7],
                             const double* turns, int count)
{
    constexpr int turn = 5;
    auto add = [&item](int n, const TaperedTeePlace& place, double value) {
        auto* p = new Parameter(n, value, place.label, place.unitKind);
        item.addParameter(place.unitKind == UnitKindLength ? InDatabaseUnits(p) : p);
    };
    for (int n = 0; n < 5; ++n)
        add(n, main[n], main[n].value);
    // Branch b starts at dimension 5 + 7b, so the second branch's turn is 5 + 7 + 5 = 17. The turn
    // comes from turns, which must hold count values; the other six start alike on every branch.
    for (int b = 0; b < count; ++b)
        for (int j = 0; j < 7; ++j)
            add(5 + 7 * b + j, branch[j], j == turn ? turns[b] : branch[j].value);
}

int CheckTaperedTeeMain(Item& item)
{
    // The first three dimensions must be at least one unit, while dimension 3 may be 0. The answer
    // is the first one that fails, or -1; branch dimensions are not tested here.
    for (int n : {0, 1, 2})
        if (!item.parameterInRange(n, item.unitScale(), NoUpperLimit()))
            return n;
    if (!item.parameterInRange(3, 0, NoUpperLimit()))
        return 3;
    return -1;
}

void BuildTaperedTeeModel(RoundBranchPiece& main, const std::vector<TaperedTeeBranch>& branches)
{
    const Point3D origin;
    main.buildModel(origin, 0, 1, 2);
    // Branch 0 takes number 3, after the main's 1 and 2, which is the numbering DevelopTaperedTee
    // passes on as well.
    for (const TaperedTeeBranch& branch : branches)
        branch.piece->buildModel(origin, branch.index + 3, branch.index + 1);
}

double TaperedTeeFirstSeam(const TaperedTeeBranch& first, int special, double value)
{
    const ConeBranchTap& piece = *first.piece;
    const double radius = piece.radiusAt(piece.foot + piece.footprint / 2);
    // The radius is taken at the middle of the branch's footprint, as the main tapers. Without a
    // side offset the arc cosine is 90 degrees and the seam falls at the branch's own rotation; an
    // offset of half the radius moves it by -30 degrees.
    const double at = arccosd(first.sideOffset, radius, false, TaperedTeeAngleTol) - 90 + piece.rotation;
    // Special value 0 puts the seam on the branch's side and 1 on the opposite side; otherwise the
    // entered value stands.
    return special == 0 ? at : special == 1 ? at + 180 : value;
}

void DevelopTaperedTee(RoundBranchPiece& main, const std::vector<TaperedTeeBranch>& branches, int segments,
                       int mainPieces, int branchPieces, double openingValue, double branchValue,
                       const std::function<void(ConeBranchTap&)>& split)
{
    // A piece count of 0 leaves the main out, and with it the openings, while the branches can
    // still be made.
    if (mainPieces != 0) {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        main.develop(&passer, segments, nullptr, 0);
    }
    for (const TaperedTeeBranch& branch : branches) {
        ConeBranchTap& piece = *branch.piece;
        if (mainPieces != 0) {
            std::unique_ptr<Island> opening(piece.saddleIsland());
            if (opening) {
                opening->setPathValue(-0.5 * openingValue, false);
                // The saddle comes unrolled with angles round the axis counted from the side, a quarter
                // turn short of the turns' count from the top: the main turns it on by that quarter.
                main.addJoinOutline(*opening, piece.rotation, 0);
            }
        }
        if (branchPieces != 0) {
            Passer passer;
            passer.addInt1(branch.index + 3);
            passer.addInt1(0);
            // Seam 1 is the main's, so branch 0 takes seam 2.
            passer.addInt2(branch.index + 2);
            passer.addDouble(branchValue);
            // The caller's split acts on the piece before it is developed. It must hold a callable
            // whenever branches are made, as calling an empty std::function throws.
            split(piece);
            piece.develop(&passer);
            piece.copyPiecesToOwner();
        }
    }
    // Waits until the loop has added every opening. The parts are regrouped, then notched, then
    // copied, so that the copies carry the notches.
    if (mainPieces != 0) {
        main.regroupParts();
        // An opening on a seam lands on both radial edges of the sector: there it notches them.
        for (Part* part : main.parts)
            if (part)
                DropOrNotchOpenings(*part);
        main.copyPiecesToOwner();
    }
}

void TakeTaperedTeeRecordDimensions(Item& item, const DimensionRecord& record)
{
    for (const TaperedTeeRecordStep& step : TaperedTeeRecordMap)
        if (TaperedTeeStepApplies(step, item.patternNumber))
            item.takeRecordDimension(step.record, step.dimension, record);
}
