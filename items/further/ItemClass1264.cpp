/*
 * Turns numbered parameters and options into a round reducing tee: its flat pieces, its model and
 * its connectors. readDimensions is the hub: it derives the working sizes and builds a fresh main
 * and branch, and the checking, flattening and modelling methods call it before they touch either.
 * For the flat pattern the branch supplies the outline of its opening, openingOnSurface turns that
 * outline to suit the main, and the main is developed with it in place. Seams and opening are
 * given as outline indexes, so both must be worked out from the same segment count.
 */
#include "items/further/ItemClass1264.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/OutlineNotches.h"
#include "geometry/Part.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/ReducerBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/SectionVectors.h"

#include <algorithm>
#include <cmath>

namespace {

// A marker, not a length: the branch receives it in place of a position when the parameter stands
// at its first special value.
constexpr double ReducingTeeCentred = 2147483647.0;
constexpr int ReducingTeeRoundSection = 2;
constexpr int ReducingTeeSizePlacement = 45, ReducingTeeLengthPlacement = 9;
constexpr int ReducingTeeLineViews = 9, ReducingTeeLineStyle = 63;
// The seam layout that puts the main's seams under the branch's sides rather than on the generator
// opposite the branch.
constexpr int ReducingTeeSeamsAside = 1;

const int32_t ReducingTeeCentredNames[] = {837, -1};
// An entry's place in the list is the value the code tests, so these five run from 0 to 4 and
// match the cases in mainSplits; the closing -1 is not a choice.
const int32_t ReducingTeeMainChoices[] = {1131, 990, 991, 1125, 992, -1};
const int32_t ReducingTeeBranchChoices[] = {1132, 990, 991, 1125, 992, -1};
const int32_t ReducingTeeSeamLayouts[] = {1471, 1472, -1};
const int32_t ReducingTeeMeasures[] = {113, 114, 115, -1};

} // namespace

ItemClass1264::ItemClass1264(int32_t patternNumber)
{
    // Pattern 0 gets no parameters or options here, so upgradeParameters has to cope with a
    // missing position parameter.
    if (patternNumber == 0)
        return;
    struct Place {
        double value;
        int32_t label;
        int32_t unitKind;
    };
    // Row n belongs to parameter n, so the rows must keep the order of the dimension enum. A
    // dimension added there needs its row at the same index, or the loop below picks wrong
    // defaults or reads past the table.
    static const Place places[] = {{400, 1087, UnitKindLength}, {250, 1087, UnitKindLength},
                                   {700, 1089, UnitKindLength}, {100, 196, UnitKindLength},
                                   {50, 119, UnitKindLength},   {50, 77, UnitKindLength},
                                   {200, 1088, UnitKindLength}, {100, 1090, UnitKindLength},
                                   {45, 3, UnitKindPlain},      {250, 1048, UnitKindLength},
                                   {50, 1047, UnitKindLength}};
    for (int n = 0; n <= BranchExtension; ++n) {
        auto* p = new Parameter(n, places[n].value, places[n].label, places[n].unitKind);
        // Only lengths are converted; the branch angle of 45 is a plain number and goes in as it
        // stands.
        addParameter(places[n].unitKind == UnitKindLength ? InDatabaseUnits(p) : p);
    }
    addOption(new ChoiceOption(MainPieces, 1, 1127, ReducingTeeMainChoices));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, ReducingTeeBranchChoices));
    addOption(new ChoiceOption(SeamLayout, 0, 98, ReducingTeeSeamLayouts));
    addOption(new ChoiceOption(Measure1, 0, 1504, ReducingTeeMeasures));
    addOption(new ChoiceOption(Measure2, 0, 1505, ReducingTeeMeasures));
    addOption(new ChoiceOption(BranchMeasure, 0, 1507, ReducingTeeMeasures));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(BranchValue, 0, 0, 100, 1700));
    addOption(new RangeOption(CutBackAngle, 0, 0, 150, 2297));
    this->patternNumber = patternNumber;
}

ItemClass1264::~ItemClass1264() = default;

void ItemClass1264::upgradeParameters()
{
    if (Parameter* p = parameter(BranchPosition))
        p->setSpecialValues(ReducingTeeCentredNames);
    for (int n : {int(Extension1), int(Extension2), int(BranchExtension)})
        setParameterSpecialValue(n);
}

void ItemClass1264::readDimensions()
{
    // Any pointer to main or branch kept from an earlier call is dangling from here on.
    main.reset();
    branch.reset();
    ensureCalculated();
    D1 = sizeWithConnectorParam(parameterValue(MainDiameter1), 1, Measure1, 1);
    D2 = sizeWithConnectorParam(parameterValue(MainDiameter2), 2, Measure2, 2);
    L = parameterValue(MainLength);
    E1 = parameterOrConnectorValue(Extension1, 1);
    E2 = parameterOrConnectorValue(Extension2, 2);
    K = parameterValue(MainOffset);
    const double r1 = D1 / 2, r2 = D2 / 2;
    main = std::make_unique<RoundBranchPiece>(this, D1, D2, L, K, r1 - r2, E1, E2, 0, 1, 90);
    const double d = sizeWithConnectorParam(parameterValue(BranchDiameter), 0, BranchMeasure, 3);
    const double p = parameterSpecialIndex(BranchPosition) == 0 ? ReducingTeeCentred : parameterValue(BranchPosition);
    branch = std::make_unique<ReducerBranchTap>(this, D1, D2, L, K, d, parameterValue(BranchLength),
                                                parameterValue(BranchAngle), p,
                                                parameterOrConnectorValue(BranchExtension, 3), optionValue(CutBackAngle));
    // Hands the position the branch settled on back to the parameter, so that a centred branch has
    // an actual number behind it.
    setParameterFallback(BranchPosition, branch->position);
}

// Returns the index of the first dimension found at fault, or DimensionsValid. Plain tests on the
// entered values come first; the later ones need figures that only the built branch holds.
int ItemClass1264::checkDimensions(int)
{
    for (int n : {int(MainDiameter1), int(MainDiameter2), int(MainLength)})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    // Equal diameters fail as well, since the first must be strictly the larger.
    if (!(parameterValue(MainDiameter1) > parameterValue(MainDiameter2)))
        return MainDiameter1;
    // A branch of no size leaves an empty saddle; one wider than the main under it a saddle that crosses
    // itself.
    if (!(parameterValue(BranchDiameter) > unitScale()))
        return BranchDiameter;
    readDimensions();
    // A branch along the main, or one lying in its side, has no foot on it.
    const double a = parameterValue(BranchAngle);
    if (!(a > 0 && a < 180) || !branch->developable())
        return BranchAngle;
    // The limit is twice the smaller of q1 and q2: with 180 and 140, a width of 290 is refused
    // because it exceeds 280.
    if (branch->width > 2 * std::min(branch->q1, branch->q2))
        return BranchDiameter;
    // developFlatPattern places the opening by this value, so a negative one is refused here.
    if (branch->rest < 0)
        return BranchPosition;
    return DimensionsValid;
}

// Indexes run round an outline of n + 8 positions: for n = 120 the quarter, half and three-quarter
// marks are 32, 64 and 96. The quarter mark is the branch's generator, the same index at which
// developFlatPattern places the opening.
std::vector<int32_t> ItemClass1264::mainSplits(int n)
{
    const int m = int(optionValue(MainPieces));
    const int g = (n + 8) / 4, half = (n + 8) / 2, threeQuarters = (3 * n + 24) / 4;
    const bool aside = int(optionValue(SeamLayout)) == ReducingTeeSeamsAside;
    switch (m) {
    // Four and two pieces take the same seams under either layout.
    case 4:
        return {0, g, half, threeQuarters};
    case 2:
        return {g, threeQuarters};
    case 3:
        // Seams at 30 and 150 degrees stay 60 degrees clear of the branch's generator on both
        // sides; the other layout starts on that generator and steps by 120.
        if (aside)
            return {segmentIndexForAngle(30, n, 0), segmentIndexForAngle(150, n, 0), threeQuarters};
        return {g, segmentIndexForAngle(210, n, 0), segmentIndexForAngle(330, n, 0)};
    case 1:
        return {aside ? threeQuarters : g};
    default:
        return {};
    }
}

Island* ItemClass1264::openingOnSurface()
{
    if (!branch || !branch->developable())
        return nullptr;
    Island* island = branch->openingOutline();
    if (!island)
        return nullptr;
    // Close to zero the sine that yields the slant height vanishes, so such a main is handled as a
    // cylinder further down.
    const double half = branch->coneHalfAngle();
    if (std::fabs(half) >= 1e-6) {
        // On a cone the opening comes unrolled onto the fan, the apex at the origin. It is symmetric about
        // the generator through the branch's feet: turned about the apex until that generator points up,
        // the far foot, the foot nearest the apex, stands its slant height up it.
        for (int pass = 0; pass < 4; ++pass) {
            // The box stays parallel to the axes, so its middle shifts against the outline as the
            // outline turns. One turn can leave a remainder, which the next pass reduces from a
            // fresh box.
            Extent box;
            island->extents(box, MaskContour);
            const double cx = (box.min.x + box.max.x) / 2, cy = (box.min.y + box.max.y) / 2;
            island->rotate(Point3(), 90 - VectorAngle(cy, cx, false, 0));
        }
        // Radius over sine is the distance from the apex: 100 at 30 degrees gives 200. The move
        // brings the far foot to the origin, so it must come before the half turn below, which
        // pivots there.
        island->move(Point3(0, -branch->q2 / sind(std::fabs(half))));
        // A main that widens under the branch has its apex behind the near foot.
        if (half < 0)
            island->rotate(Point3(), 180);
        return island;
    }
    // On a cylinder the far foot is the origin already: the side the near foot lies on is turned to +y.
    Extent box;
    island->extents(box, MaskContour);
    // Listed as +y, -x, -y, +x, so the index counts quarter turns from +y and the rotation undoes
    // them: an opening reaching furthest along -x has side 1 and turns by -90. On a tie the
    // earlier entry wins.
    const double reach[] = {box.max.y, -box.min.x, -box.min.y, box.max.x};
    const int side = int(std::max_element(reach, reach + 4) - reach);
    if (side != 0)
        island->rotate(Point3(), -90.0 * side);
    return island;
}

void ItemClass1264::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const int m = int(optionValue(MainPieces)), b = int(optionValue(BranchPieces));
    const int n = diameterRowValue(std::max(D1, D2));
    if (m != 0) {
        main->splitIndexes = mainSplits(n);
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        // Declared before placed, which is given only the bare pointer, so the outline is
        // destroyed after its user.
        std::unique_ptr<Island> opening(openingOnSurface());
        std::unique_ptr<SurfacePlacedIsland> placed;
        if (opening) {
            // Half the option with its sign reversed: 10 sets -5.
            opening->setPathValue(-0.5 * optionValue(OpeningValue), false);
            placed = std::make_unique<SurfacePlacedIsland>(opening.get(), branch->rest, (n + 8) / 4);
        }
        // Without an opening placed is empty, and the main is developed with a null one.
        main->develop(&passer, n, placed.get(), 0);
        // With the seam on the branch's generator the opening lands on both side edges of the piece.
        for (Part* part : main->parts)
            if (part)
                DropOrNotchOpenings(*part);
        // Comes after the openings are dropped or notched, so the owner receives the finished
        // pieces.
        main->copyPiecesToOwner();
    }
    // Does not depend on the main's pieces: with none of those chosen the branch is still
    // developed.
    if (b != 0 && branch->developable()) {
        Passer passer;
        passer.addInt1(3);
        passer.addInt1(0);
        passer.addInt2(2);
        passer.addDouble(optionValue(BranchValue));
        branch->setSplitAngles(0, b);
        branch->developStub(&passer);
        branch->copyPiecesToOwner();
    }
}

void ItemClass1264::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D origin;
    main->buildModel(origin, 0, 1, 2);
    branch->buildModel(origin, 3, 1);
    // The second end's centre is shifted by s1 and s2, so the axis line and the length label
    // follow the slant of an offset main.
    const Point3D end = origin.plus(L, main->s1, main->s2);
    model->annotateDimension(MainDiameter1, origin, ReducingTeeSizePlacement, 0, 0);
    model->annotateDimension(MainDiameter2, end, ReducingTeeSizePlacement, 0, 0);
    model->addLine(origin, end, ReducingTeeLineViews, ReducingTeeLineStyle);
    model->annotateDimension(MainLength, origin.plus(L / 2, main->s1 / 2, 0), ReducingTeeLengthPlacement, 0, 0);
    model->annotateDimension(MainOffset, end.plusY(D2 / 2), ReducingTeeLengthPlacement, 0, 0);
    model->annotateConnector(origin.minusX(E1), ReducingTeeLengthPlacement, 0, 0, 0);
    model->annotateConnector(end.plusX(E2), ReducingTeeLengthPlacement, 0, 0, 0);
    if (!branch->developable())
        return;
    // farAlong lies on a slanting line and the cosine brings it to x: 300 at a tilt of 10 degrees
    // is about 295.4.
    const Point3D foot = origin.plus(cosd(branch->tilt) * branch->farAlong, branch->q2, 0);
    const Point3D direction = Across(branch->angle);
    model->annotateDimension(BranchLength, Along(foot, direction, branch->branchLength / 2),
                             ReducingTeeLengthPlacement, 0, 0);
    const Point3D tip = Along(foot, direction, branch->branchLength);
    model->annotateDimension(BranchDiameter, tip, ReducingTeeSizePlacement, 0, 0);
    model->annotateConnector(Along(tip, direction, branch->extension), ReducingTeeLengthPlacement, 0, 0, 0);
}

void ItemClass1264::declareConnectors()
{
    // Follows the order first end, second end, branch, the same order in which readDimensions
    // numbers them 1 to 3 when it asks for connector values.
    declareConnector(0, 0, ReducingTeeRoundSection, -1, "", 1);
    declareConnector(1, 1, ReducingTeeRoundSection, -1, "", 1);
    declareSeam(0, 1, "");
    declareConnector(6, 6, ReducingTeeRoundSection, -1, "#1", 1);
    declareSeam(2, 2, "#1");
}
