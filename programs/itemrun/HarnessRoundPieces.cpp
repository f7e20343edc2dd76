/*
 * Drives ten round and oval components as one fitting, with option 0 choosing which. Small factory
 * functions turn the shared parameters and options into a component, and checkDimensions,
 * developFlatPattern and fillModel all call them, so the three work from the same sizes. The same
 * parameter can mean different things to different pieces: the radius of a bend is the branch
 * length of a tap. Development fills a Passer in the order the piece expects, develops, copies the
 * pieces to this item and, for taps and stubs, adds a plate showing the opening.
 */
#include "programs/itemrun/HarnessRoundPieces.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "geometry/Island.h"
#include "items/components/AngledBranchStub.h"
#include "items/components/ConeBranchTap.h"
#include "items/components/FlatWallRoundTap.h"
#include "items/components/OvalTransitionBody.h"
#include "items/components/ReducerBranchModel.h"
#include "items/components/ReducerElbowBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/components/StraightBranchTap.h"
#include "items/components/SegmentedBend.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

enum : int {
    PieceD1, PieceD2, PieceLength, PieceOutletWidth, PieceOutletDepth, PieceRadius, PieceAngle, PieceExtension1,
    PieceExtension2, PieceSegments, PieceRise, PieceCollar1, PieceCollar2
};
enum : int { PieceChoice, PieceForm, PieceCount, PieceSeam, PieceRings, PieceStrips, PieceMarkMode, PieceLoft };
// PieceKinds stays last, as the option's upper bound is taken from it.
enum : int {
    ConePiece, RoundBend, OvalBend, FlatWallTap, OvalBody, ReducerTap, ReducerElbowTap, ConeBranch, AngledStub,
    ReducerModel, PieceKinds
};
// The forms of the branches on a cone.
enum : int { ConeBranchStraight, ConeBranchOffset, ConeBranchShoe, ConeBranchCentred, ConeBranchForms };
constexpr double PieceNotGiven = 2147483647.0;
constexpr int PieceEndA = 1, PieceEndB = 2, PieceSeamNumber = 1;
constexpr int PieceRoundSection = 2;
constexpr int PieceSeamCodeBase = 1000;

struct PieceDefault {
    int index;
    double value;
    // True for values converted to inches; the angle and the segment count are not lengths and
    // keep their defaults.
    bool length;
};
const PieceDefault PieceDefaults[] = {
    {PieceD1, 400, true},       {PieceD2, 200, true},         {PieceLength, 300, true},
    {PieceOutletWidth, 400, true}, {PieceOutletDepth, 200, true}, {PieceRadius, 150, true},
    {PieceAngle, 90, false},    {PieceExtension1, 50, true},  {PieceExtension2, 50, true},
    {PieceSegments, 5, false},  {PieceRise, 0, true},         {PieceCollar1, 30, true},
    {PieceCollar2, 30, true},
};

} // namespace

HarnessRoundPieces::HarnessRoundPieces(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    for (const PieceDefault& d : PieceDefaults)
        addParameter(new Parameter(d.index, d.value));
    addOption(new RangeOption(PieceChoice, ConePiece, 0, PieceKinds - 1));
    // The range is that of the branches on a cone, which have four forms. The other pieces read
    // the same option in their own way, often only as zero or not.
    addOption(new RangeOption(PieceForm, 0, 0, ConeBranchForms - 1));
    addOption(new RangeOption(PieceCount, 1, 1, 8));
    addOption(new RangeOption(PieceSeam, 0, 0, 360));
    addOption(new RangeOption(PieceRings, 1, 1, 8));
    addOption(new RangeOption(PieceStrips, 0, 0, 1));
    addOption(new RangeOption(PieceMarkMode, 2, 0, 3));
    addOption(new RangeOption(PieceLoft, 1, 0, 3));
    if (GetDatabase().setup().unitSystem != 0)
        for (const PieceDefault& d : PieceDefaults)
            if (d.length)
                parameter(d.index)->convertDefaultToInches();
    this->patternNumber = patternNumber;
}

void HarnessRoundPieces::declareConnectors()
{
    // Both ends are declared alike for every piece, with A sized by the first two parameters and B
    // by the outlet's. A piece that uses one end still has both.
    declareConnector(PieceD1, PieceD2, PieceRoundSection, -1, "End A", 1);
    declareConnector(PieceOutletWidth, PieceOutletDepth, PieceRoundSection, -1, "End B", 1);
    declareSeam(0, PieceSeamNumber, "Seam");
}

namespace {

// Also serves as the cone under the reducer taps and cone branches in the model, so a change here
// alters those pictures too.
std::unique_ptr<RoundBranchPiece> MakeConePiece(Item* item)
{
    auto piece = std::make_unique<RoundBranchPiece>(
        item, item->parameterValue(PieceD1), item->parameterValue(PieceD2), item->parameterValue(PieceLength), 0, 0,
        item->parameterValue(PieceCollar1), item->parameterValue(PieceCollar2), 1, 0, 90);
    // The seam angles and the ring count must be set before develop or cutIntoRings is called.
    piece->setSeamAngles(item->optionValue(PieceSeam), int(item->optionValue(PieceCount)));
    piece->ringCount = int(item->optionValue(PieceRings));
    return piece;
}

// The round bend takes one diameter for each end, D1 and the outlet width. The oval bend takes
// width and depth for both ends and also reads the form option.
std::unique_ptr<SegmentedBend> MakeBend(Item* item)
{
    const double r = item->parameterValue(PieceRadius), A = item->parameterValue(PieceAngle);
    const double e1 = item->parameterValue(PieceExtension1), e2 = item->parameterValue(PieceExtension2);
    const double t = item->parameterValue(PieceRise);
    const int n = int(item->parameterValue(PieceSegments));
    std::unique_ptr<SegmentedBend> bend;
    if (int(item->optionValue(PieceChoice)) == RoundBend)
        bend = std::make_unique<RoundSegmentedBend>(item, item->parameterValue(PieceD1),
                                                    item->parameterValue(PieceOutletWidth), r, A, e1, e2, t, n);
    else
        bend = std::make_unique<OvalSegmentedBend>(item, item->parameterValue(PieceD1), item->parameterValue(PieceD2),
                                                   item->parameterValue(PieceOutletWidth),
                                                   item->parameterValue(PieceOutletDepth), r, A, e1, e2, t, n,
                                                   int(item->optionValue(PieceForm)));
    bend->setLoftStyle(int(item->optionValue(PieceLoft)));
    return bend;
}

// The round bend's form 1: its inlet on a main twice its diameter, as the branch of a tap four unit scales
// long (the bend keeps the tap: it must outlive the development).
std::unique_ptr<StraightBranchTap> MakeBendTap(Item* item)
{
    // Null for all but the round bend's form 1. With D1 = 400 that form's main is 800 across.
    if (int(item->optionValue(PieceChoice)) != RoundBend || item->optionValue(PieceForm) != 1)
        return nullptr;
    const double d = item->parameterValue(PieceD1);
    return RoundStraightBranchTap(item, 2 * d, d, 4 * item->unitScale(), 90, 0, 0, 90, 0, 0, 0);
}

std::unique_ptr<FlatWallRoundTap> MakeFlatWallTap(Item* item)
{
    return std::make_unique<FlatWallRoundTap>(item, item->parameterValue(PieceD1), 0, item->parameterValue(PieceLength),
                                              item->parameterValue(PieceAngle), item->parameterValue(PieceExtension1),
                                              0, int(item->optionValue(PieceForm)), 0, 0, 0, 0, PieceEndA, -1, 1, 0);
}

std::unique_ptr<OvalTransitionBody> MakeOvalBody(Item* item)
{
    return std::make_unique<OvalTransitionBody>(
        item, item->parameterValue(PieceD1), item->parameterValue(PieceD2), item->parameterValue(PieceOutletWidth),
        item->parameterValue(PieceOutletDepth), item->parameterValue(PieceLength), 0, 0,
        item->parameterValue(PieceCollar1), item->parameterValue(PieceCollar2), item->parameterValue(PieceExtension1),
        item->parameterValue(PieceExtension2), 1, 0, 0);
}

// The branches on a cone share the cone's sizes (A, B, C); the branch is E across, F long at G, its foot
// or position K (0: not given), its extension H, the elbow's top length I; D is the offset branch's height.
double PieceBranchFoot(Item* item)
{
    const double k = item->parameterValue(PieceRise);
    // Exactly 0 stands for "not given", so a foot at 0 itself cannot be asked for.
    return k == 0 ? PieceNotGiven : k;
}

// Returns the elbow tap through its base type. Callers that need the elbow's own methods test the
// same option and then cast.
std::unique_ptr<ReducerBranchTap> MakeReducerTap(Item* item)
{
    const double D1 = item->parameterValue(PieceD1), D2 = item->parameterValue(PieceD2);
    const double L = item->parameterValue(PieceLength), d = item->parameterValue(PieceOutletDepth);
    const double l = item->parameterValue(PieceRadius), a = item->parameterValue(PieceAngle);
    const double e = item->parameterValue(PieceExtension1);
    if (int(item->optionValue(PieceChoice)) == ReducerElbowTap)
        return std::make_unique<ReducerElbowBranchTap>(item, D1, D2, L, 0, d, l, a, PieceBranchFoot(item),
                                                       item->parameterValue(PieceExtension2), e, 0);
    return std::make_unique<ReducerBranchTap>(item, D1, D2, L, 0, d, l, a, PieceBranchFoot(item), e, 0);
}

std::unique_ptr<ConeBranchTap> MakeConeBranch(Item* item)
{
    const double D1 = item->parameterValue(PieceD1), D2 = item->parameterValue(PieceD2);
    const double L = item->parameterValue(PieceLength), d = item->parameterValue(PieceOutletDepth);
    const double l = item->parameterValue(PieceRadius), b = item->parameterValue(PieceAngle);
    const double e = item->parameterValue(PieceExtension1), foot = PieceBranchFoot(item);
    // The offset branch takes the outlet width where the others take the branch length. The
    // default case covers forms 0 and 3, which differ only in the last flag: true for 3, the
    // centred branch.
    switch (int(item->optionValue(PieceForm))) {
    case ConeBranchOffset:
        return std::make_unique<ConeOffsetBranch>(item, D1, D2, L, d, item->parameterValue(PieceOutletWidth), b, foot,
                                                  e, 90, 0, 0);
    case ConeBranchShoe:
        return std::make_unique<ConeShoeBranch>(item, D1, D2, L, d, l, b, foot, item->optionValue(PieceSeam), e, 90,
                                                0, 0);
    default:
        return std::make_unique<ConeStraightBranch>(item, D1, D2, L, d, l, b, foot, e, 90, 0, 0,
                                                    int(item->optionValue(PieceForm)) == ConeBranchCentred);
    }
}

// The seam option is turned by 90 degrees and brought back below 360: 0 gives 90, 270 gives 0 and
// 300 gives 30.
std::unique_ptr<AngledBranchStub> MakeAngledStub(Item* item)
{
    const double k = item->parameterValue(PieceRise);
    return std::make_unique<AngledBranchStub>(item, item->parameterValue(PieceD1), item->parameterValue(PieceOutletDepth),
                                              item->parameterValue(PieceRadius), item->parameterValue(PieceAngle), k,
                                              0, std::fmod(90 + item->optionValue(PieceSeam), 360),
                                              item->parameterValue(PieceExtension1), 0, 0, 0);
}

// The branch standing square on the cone, the cone centred on its axis (its two end offsets the radii's
// difference): E across, F high above the cone's axis, K across the axis, extension H.
std::unique_ptr<ReducerBranchModel> MakeReducerModel(Item* item)
{
    const double D1 = item->parameterValue(PieceD1), D2 = item->parameterValue(PieceD2);
    // With D1 = 400 and D2 = 200 both offsets are 100.
    const double o = (D1 - D2) / 2;
    return std::make_unique<ReducerBranchModel>(item, item->parameterValue(PieceOutletDepth),
                                                item->parameterValue(PieceRadius), item->parameterValue(PieceRise), D1,
                                                D2, item->parameterValue(PieceLength), o, o,
                                                item->parameterValue(PieceExtension1));
}

// The main's blank an opening is cut in: a plate round it, a margin of the unit scale beyond its box.
void DrawPieceOpeningPlate(Item* item, Island* opening)
{
    // A piece without an opening gets no plate.
    if (!opening)
        return;
    Extent box;
    opening->extents(box, MaskContour);
    const double m = item->unitScale();
    item->beginPart();
    item->beginIsland(IslandOuter, 1);
    // Starts at the top left corner and runs clockwise back to it. A box from 0 to 100 with a
    // margin of 25 starts at x = -25 and is 150 wide.
    item->setPenPosition(box.min.x - m, box.max.y + m);
    item->beginPath(LeftSide, CutLayer);
    const double w = box.max.x - box.min.x + 2 * m, h = box.max.y - box.min.y + 2 * m;
    item->lineBy(w, 0);
    item->lineBy(0, -h);
    item->lineBy(-w, 0);
    item->lineBy(0, h);
    item->finishPath();
    item->finishIsland(1, 0);
    // The plate was laid out in the opening's own coordinates, so the copy needs no shift. The
    // caller keeps ownership of the opening.
    item->addIslandCopy(opening, 0, 0);
    item->finishPart(0, 0);
}

// The branches' passer: the branch end (and the elbow's upper end) and the seam.
void FillPieceBranchPasser(Passer& passer)
{
    passer.addInt1(PieceEndB);
    passer.addInt1(PieceEndB);
    passer.addInt2(PieceSeamNumber);
}

} // namespace

int HarnessRoundPieces::checkDimensions(int)
{
    // Written as a negated comparison so that a value that is not a number is refused as well.
    for (int n : {PieceD1, PieceLength})
        if (!(parameterValue(n) > 0))
            return n;
    switch (int(optionValue(PieceChoice))) {
    case ConePiece:
        // The casts give both arms of the conditional the type int, since the parameter numbers
        // and the result codes come from different enums. The component exists only for the length
        // of this test.
        return MakeConePiece(this)->seamFits(PieceSeamNumber) ? int(DimensionsValid) : int(DimensionsDoNotFit);
    case RoundBend:
    case OvalBend:
        // A bend is two segments at least.
        return parameterValue(PieceSegments) >= 2 && parameterValue(PieceAngle) > 0 ? int(DimensionsValid) : int(PieceSegments);
    case FlatWallTap:
        return MakeFlatWallTap(this)->developable() ? int(DimensionsValid) : int(PieceAngle);
    case ReducerTap:
        return MakeReducerTap(this)->developable() ? int(DimensionsValid) : int(PieceAngle);
    case ReducerElbowTap: {
        std::unique_ptr<ReducerBranchTap> tap = MakeReducerTap(this);
        // The cast holds because MakeReducerTap builds the elbow type for exactly this choice.
        return static_cast<ReducerElbowBranchTap&>(*tap).elbowDevelopable() ? int(DimensionsValid) : int(PieceAngle);
    }
    case ConeBranch:
        return MakeConeBranch(this)->isValid(parameterValue(PieceLength)) ? int(DimensionsValid)
                                                                          : int(DimensionsDoNotFit);
    case AngledStub:
        return MakeAngledStub(this)->elbowDevelopable() ? int(DimensionsValid) : int(PieceAngle);
    case ReducerModel: {
        // The branch fits along the cone and its end stands clear of it.
        const double d = parameterValue(PieceOutletDepth);
        if (!(d > 0) || !(d < parameterValue(PieceLength)))
            return PieceOutletDepth;
        // The larger end decides: D1 = 400 and D2 = 200 give R = 200, so a branch height of 200 is
        // refused and 201 passes.
        const double R = std::max(parameterValue(PieceD1), parameterValue(PieceD2)) / 2;
        return parameterValue(PieceRadius) > R ? int(DimensionsValid) : int(PieceRadius);
    }
    // The oval body has only the two sizes tested at the top.
    default:
        return DimensionsValid;
    }
}

void HarnessRoundPieces::developFlatPattern()
{
    resetParts(1);
    // One empty passer serves whichever case runs. Each piece counts its entries in its own order,
    // so a case's additions cannot be reordered or shared without checking the piece.
    Passer passer;
    switch (int(optionValue(PieceChoice))) {
    case ConePiece:
    // The reducer model develops only its cone; its branch appears in the model and has no flat
    // pattern here.
    case ReducerModel: {
        passer.addInt1(PieceEndA);
        passer.addInt1(PieceEndB);
        passer.addInt2(PieceSeamNumber);
        passer.addInt2(PieceSeamNumber);
        std::unique_ptr<RoundBranchPiece> piece = MakeConePiece(this);
        piece->develop(&passer, 0, nullptr, int(optionValue(PieceMarkMode)));
        // The two ways of dividing the pieces exclude each other: form 0 cuts the cone into rings,
        // any other form regroups its parts. Either has to come after develop and before the copy.
        if (optionValue(PieceForm) != 0)
            piece->regroupParts();
        else
            piece->cutIntoRings();
        piece->copyPiecesToOwner();
        break;
    }
    case RoundBend:
    case OvalBend: {
        // The leading 0 holds the first place, so that the two ends come second and third.
        passer.addInt1(0);
        passer.addInt1(PieceEndA);
        passer.addInt1(PieceEndB);
        passer.addInt2(PieceSeamNumber);
        std::unique_ptr<SegmentedBend> bend = MakeBend(this);
        std::unique_ptr<StraightBranchTap> tap = MakeBendTap(this);
        // The link must be made before develop. For bends without a main the pointer is null.
        bend->linkBranchTap(tap.get());
        // The strips option is passed inverted: its default 0 gives true.
        bend->develop(&passer, int(optionValue(PieceCount)), optionValue(PieceStrips) == 0, optionValue(PieceSeam),
                      int(optionValue(PieceMarkMode)));
        bend->copyPiecesToOwner();
        break;
    }
    case FlatWallTap: {
        passer.addInt1(PieceEndA);
        passer.addInt2(PieceSeamNumber);
        std::unique_ptr<FlatWallRoundTap> tap = MakeFlatWallTap(this);
        tap->develop(&passer);
        tap->copyPiecesToOwner();
        // The wall the tap stands on: a plate round the opening, a branch diameter beyond it each way.
        std::unique_ptr<Island> opening(tap->openingOutline());
        if (opening) {
            // Room for the opening and one diameter on each side: a diameter of 400 gives a plate
            // 1200 high. The width starts from the footprint instead, which can differ from the
            // diameter.
            const double w = tap->footprint + 2 * tap->diameter, h = 3 * tap->diameter;
            beginPart();
            beginIsland(IslandOuter, 1);
            // The plate is centred on the origin and the opening is copied in unshifted, so the
            // opening's own origin falls in the middle of the plate.
            setPenPosition(-w / 2, h / 2);
            beginPath(LeftSide, CutLayer);
            lineBy(w, 0);
            lineBy(0, -h);
            lineBy(-w, 0);
            lineBy(0, h);
            finishPath();
            finishIsland(1, 0);
            addIslandCopy(opening.get(), 0, 0);
            finishPart(0, 0);
        }
        break;
    }
    case OvalBody: {
        passer.addInt1(PieceEndA);
        passer.addInt1(PieceEndB);
        passer.addInt2(PieceSeamNumber);
        std::unique_ptr<OvalTransitionBody> body = MakeOvalBody(this);
        // The seam option becomes a seam code here, not an angle: 0 gives 1000 and 2 gives 1002.
        body->develop(&passer, int(optionValue(PieceCount)), PieceSeamCodeBase + int(optionValue(PieceSeam)), nullptr);
        body->copyPiecesToOwner();
        break;
    }
    case ReducerTap:
    case ReducerElbowTap: {
        FillPieceBranchPasser(passer);
        std::unique_ptr<ReducerBranchTap> tap = MakeReducerTap(this);
        // The form option is read only for the elbow; the plain tap develops its stub without it.
        if (int(optionValue(PieceChoice)) == ReducerElbowTap)
            static_cast<ReducerElbowBranchTap&>(*tap).develop(&passer, int(optionValue(PieceForm)));
        else
            tap->developStub(&passer);
        tap->copyPiecesToOwner();
        // The outline comes back as an object to be freed here. The plate is drawn after the tap's
        // pieces are copied, as a further part of this item.
        std::unique_ptr<Island> opening(tap->openingOutline());
        DrawPieceOpeningPlate(this, opening.get());
        break;
    }
    case ConeBranch: {
        FillPieceBranchPasser(passer);
        std::unique_ptr<ConeBranchTap> tap = MakeConeBranch(this);
        tap->develop(&passer);
        tap->copyPiecesToOwner();
        // Here the opening is the tap's saddle island; it is owned and drawn like the other taps'
        // outlines.
        std::unique_ptr<Island> opening(tap->saddleIsland());
        DrawPieceOpeningPlate(this, opening.get());
        break;
    }
    case AngledStub: {
        FillPieceBranchPasser(passer);
        std::unique_ptr<AngledBranchStub> stub = MakeAngledStub(this);
        stub->develop(&passer, int(optionValue(PieceForm)));
        stub->copyPiecesToOwner();
        std::unique_ptr<Island> opening(stub->openingOutline());
        DrawPieceOpeningPlate(this, opening.get());
        break;
    }
    default:
        break;
    }
}

// The pointer is only tested: the components receive this item as owner, not the model. Each one
// is a temporary that lives until its buildModel call has returned.
void HarnessRoundPieces::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    const Point3D origin(0, 0, 0);
    switch (int(optionValue(PieceChoice))) {
    case ConePiece:
        MakeConePiece(this)->buildModel(origin, 0, PieceEndA, PieceEndB);
        break;
    case RoundBend:
    case OvalBend:
        // The bend is modelled without linking a tap, so the round bend's form 1 does not show its
        // main.
        MakeBend(this)->buildModel(origin, 0, PieceEndA, PieceEndB);
        break;
    case FlatWallTap:
        MakeFlatWallTap(this)->buildModel(origin, 0, PieceEndA, 0);
        break;
    case OvalBody:
        // The two ends come straight after the origin here, where the cone and the bends take
        // another number first.
        MakeOvalBody(this)->buildModel(origin, PieceEndA, PieceEndB, 0);
        break;
    case ReducerTap:
    case ReducerElbowTap:
        // The cone is drawn under the branch from the same parameters and origin, so the two line
        // up. It gets 0 for its far end, because end B belongs to the branch.
        MakeConePiece(this)->buildModel(origin, 0, PieceEndA, 0);
        MakeReducerTap(this)->buildModel(origin, PieceEndB, 0);
        break;
    case ConeBranch:
        MakeConePiece(this)->buildModel(origin, 0, PieceEndA, 0);
        MakeConeBranch(this)->buildModel(origin, PieceEndB, 0);
        break;
    case AngledStub:
        // The stub is drawn alone, without the main it stands on.
        MakeAngledStub(this)->buildModel(origin, PieceEndB, 0);
        break;
    case ReducerModel:
        MakeConePiece(this)->buildModel(origin, 0, PieceEndA, 0);
        // Uses the centred cone offsets worked out in MakeReducerModel, while the cone itself
        // comes from MakeConePiece; both read D1, D2 and the length.
        MakeReducerModel(this)->buildModel(origin, PieceEndB);
        break;
    default:
        break;
    }
}
