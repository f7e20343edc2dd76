/*
 * Builds a round main, a collar and a segmented bend from the item's parameters and lets these
 * three helpers do the developing and modelling. readDimensions discards and rebuilds all three,
 * so checking, developing and modelling each call it before touching them. The upright pattern
 * takes the bend's radius as entered, while the leaning one derives it from the branch height;
 * that choice runs through the sizes, the bend's frame and the model. Developing the main comes
 * first and can be skipped, but the bend is still developed against the collar.
 */
#include "items/round/ItemClass1285.h"

#include "foundation/CursorList.h"
#include "foundation/Trig.h"
#include "items/components/RunWrap.h"
#include "items/components/SegmentedBend.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

namespace {

const int32_t BranchBendMeasures[] = {113, 114, 115, -1};
const int32_t BranchBendSeamCounts[] = {1131, 990, 991, 1125, 992, -1};
const int32_t BranchBendNoYes[] = {65, 66, -1};
const int32_t BranchBendJoints[] = {171, 2406, 38, -1};
// Not given: the branch stands at the middle of the main.
const int32_t BranchBendMiddle[] = {837, MessageListEnd};
constexpr int BranchBendRoundSection = 2;
// The number of options the constructor adds. upgradeParameters appends CollarValue at index 18
// only when exactly this many exist, so a second call adds nothing.
constexpr int BranchBendCollarOptions = 18;
// Connector records as declared: the main's two ends, the gores' joints, the branch end.
constexpr int BranchBendMainA = 1, BranchBendMainB = 2, BranchBendJoint = 3, BranchBendEnd = 4;

} // namespace

ItemClass1285::ItemClass1285(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // Rows stand in the order of the parameter enum, because the loop uses the row number as the
    // parameter index.
    const struct {
        int label;
        double value;
    } dims[] = {{1087, 400}, {1089, 700}, {119, 50}, {77, 50}, {76, 400}, {116, 400},
                {3, 90},     {1048, 300}, {197, 400}, {3118, 0}, {4, 50}};
    for (int n = 0; n < 11; ++n) {
        // The two angles are left out of the conversion to database units, which is for lengths.
        const bool angle = n == BendAngle || n == Turn;
        Parameter* p = new Parameter(n, dims[n].value, dims[n].label, angle ? UnitKindPlain : UnitKindLength);
        addParameter(angle ? p : InDatabaseUnits(p));
    }
    addOption(new ChoiceOption(MainMeasure, 0, 1506, BranchBendMeasures));
    addOption(new RangeOption(MainSeamAngle, 180, 0, 360, 1692));
    addOption(new ChoiceOption(MainSeams, 1, 1127, BranchBendSeamCounts));
    addOption(new RangeOption(SecondSeam, 0, 0, 360, 1128));
    addOption(new RangeOption(ThirdSeam, 0, 0, 360, 1129));
    addOption(new RangeOption(FourthSeam, 0, 0, 360, 1130));
    addOption(new ChoiceOption(BranchMeasure, 0, 1507, BranchBendMeasures));
    addOption(new RangeOption(BranchSeamAngle, 0, 0, 360, 1693));
    addOption(new IntegerOption(BranchPieces, 1, 1, 6, 99));
    addOption(new IntegerOption(Gores, 4, 2, 20, 78));
    addOption(new ChoiceOption(OneByOne, 1, 100, BranchBendNoYes));
    addOption(new IntegerOption(GroupFirst, 0, 0, 20, 2304));
    addOption(new IntegerOption(GroupLast, 0, 0, 20, 2305));
    addOption(new ChoiceOption(JointKind, 0, 2407, BranchBendJoints));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new IntegerOption(BendValue15, 0, 0, 90, 108));
    Option* grouped = new RangeOption(BendValue16, 0, 0, 100, 109);
    grouped->group = 1;
    addOption(grouped);
    addOption(new IntegerOption(BendValue17, 4, 1, 99, 110));
    this->patternNumber = patternNumber;
}

// Defined here because the header only forward declares the helpers, and unique_ptr needs their
// complete types to destroy them.
ItemClass1285::~ItemClass1285() = default;

void ItemClass1285::upgradeParameters()
{
    // The leaning pattern has no free turn, and its bend radius follows from the branch height, so
    // neither is left for the user to enter.
    if (leaning()) {
        setCalculatedParameter(Turn, 0);
        hideParameter(BendRadius);
        hideOptionWithValue(OneByOne, 0);
    }
    if (Parameter* p = parameter(Position))
        p->setSpecialValues(BranchBendMiddle);
    if (options.count() == BranchBendCollarOptions)
        addOption(new RangeOption(CollarValue, 0, 0, 100, 1700));
    for (int n : {MainAllowance1, MainAllowance2, BranchExtension})
        setParameterSpecialValue(n);
}

void ItemClass1285::readDimensions()
{
    // developFlatPattern gives the bend a raw pointer to the collar, so the bend is dropped before
    // the collar.
    bend.reset();
    collar.reset();
    main.reset();
    ensureCalculated();
    Dm = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainMeasure, sameConnectorKind(1, 2, 0));
    Lm = parameterValue(MainLength);
    A1 = parameterOrConnectorValue(MainAllowance1, 1);
    A2 = parameterOrConnectorValue(MainAllowance2, 2);
    Db = sizeWithConnectorParam(parameterValue(BranchDiameter), 0, BranchMeasure, BranchBendEnd);
    Rb = parameterValue(BendRadius);
    a = parameterValue(BendAngle);
    Eb = parameterOrConnectorValue(BranchExtension, BranchBendEnd);
    H0 = parameterValue(BranchHeight);
    // A position that is not given becomes the middle of the main, 350 on a length of 700, and is
    // also stored as the parameter's fallback.
    X = isGiven(parameterValue(Position)) ? parameterValue(Position) : Lm / 2;
    setParameterFallback(Position, X);
    // r is the bend's inner radius, G the start of the collar along the main and H the collar's
    // height above the main's top line. With Rb, Db, Dm and H0 all 400 and X 300, they are 200,
    // 100 and 200.
    r = Rb - Db / 2;
    G = X - Db / 2;
    H = H0 - Dm / 2;
    if (leaning()) {
        // Chosen so that the bend's outer side, of radius r + Db, touches the main's top line
        // where the bend starts: (r + Db) * cos a = H0. For H0 400, Db 200 and an angle of 60, r
        // is 600 and 800 * 0.5 gives 400. The collar then needs no height.
        r = H0 / cosd(a) - Db;
        H = 0;
        // The first two terms give the point where the outer side meets the main's top line;
        // taking off the slanted width of the branch, Db / sin a, leads back to the collar's near
        // side.
        G = sind(a) * (Db + r) + (X - Db / 2 - r) - Db / sind(a);
    }
    const int n = int(optionValue(Gores));
    // The leaning branch already rises at a and ends upright, so its bend turns only the remaining
    // 90 - a.
    bend = std::make_unique<RoundSegmentedBend>(this, Db, Db, r, leaning() ? 90 - a : a, 0, Eb, 0, n);
    main = std::make_unique<RoundRunWrap>(this, Dm, Lm, A1, A2, nullptr);
    collar = RoundStraightBranchTap(this, Dm, Db, H, leaning() ? a : 90, G, 0, 90, 0, 0, 0);
    // Seams at the same angle are one seam.
    CursorList<double> seams;
    const int seamCount = int(optionValue(MainSeams));
    // With a count of 0 the list stays empty. A count of 3 with angles 180, 0 and 180 leaves two
    // seams, 180 and 0, and the main seam angle stays first.
    if (seamCount != 0) {
        seams.addUnique(optionValue(MainSeamAngle));
        for (int k = 0; k < seamCount - 1 && k < 3; ++k)
            seams.addUnique(optionValue(SecondSeam + k));
    }
    seamAngles.clear();
    for (int i = 0; i < seams.count(); ++i)
        seamAngles.push_back(seams.at(i));
    main->cutAngles = seamAngles;
}

int ItemClass1285::checkDimensions(int)
{
    // An angle of 0 or 90 puts the leaning branch at infinity (H0 / cos 90, Db / sin 0).
    if (leaning() && !(parameterValue(BendAngle) > 0 && parameterValue(BendAngle) < 90))
        return BendAngle;
    // The leaning angle is tested before this call because readDimensions divides by its sine and
    // cosine.
    readDimensions();
    // Besides a collar that does not fit, this refuses a bend with almost no throat: a radius of
    // 200 with a branch diameter of 400 gives r = 0.
    if (!collar->fitsOnMain(*main) || 0.2 * unitScale() > r)
        return DimensionsRefused;
    return DimensionsValid;
}

void ItemClass1285::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    // Choosing no seams leaves out the main's flat parts only; readDimensions has built the collar
    // anyway, and the bend is linked to it below.
    if (optionValue(MainSeams) != 0) {
        Passer passer;
        passer.addInt1(BranchBendMainA);
        passer.addInt1(BranchBendMainB);
        passer.addInt2(1);
        main->develop(&passer, 0);
        // The opening is cut into the main once it is developed and before it is divided along the
        // girth; copying comes last, so that the owner receives the finished pieces.
        collar->cutOpening(*main, optionValue(OpeningValue));
        main->cutAlongGirth();
        main->copyPiecesToOwner();
    }
    Passer passer;
    passer.addInt1(BranchBendJoint);
    passer.addInt1(0);
    passer.addInt1(BranchBendEnd);
    passer.addInt2(1);
    // Linked before develop, so that the first gore can be run down to the collar's saddle.
    bend->linkBranchTap(collar.get());
    // The bend turned on the collar is the collar turned the other way under the bend; the main's origin in
    // the bend's frame (the bend's centre the origin). Pattern 899's bend turns the other way from its
    // collar: it stands half round on it, as the model builds it.
    const Point3D mainOrigin = leaning()
                                   ? Point3D(sind(a) * (r + Db) - (Db / sind(a) + G), -(cosd(a) * Db / 2) - Dm / 2, 0)
                                   : Point3D(-(r + Db + G), -(H + Dm / 2), 0);
    // In the upright case mainOrigin is the negated bend centre of fillModel. With r 200, Db 400,
    // G 100, H 200 and Dm 400 it is (-700, -400), matching a centre at X + R = 700 and H0 = 400.
    bend->setCollar(leaning() ? 180 : -parameterValue(Turn), optionValue(CollarValue), mainOrigin);
    bend->setGoreValues(optionValue(BendValue15), optionValue(BendValue16), optionValue(BendValue17));
    const int joint = int(optionValue(JointKind));
    // A first or last gore of 0 means not set: the first then becomes 1 and the last is passed as
    // -1.
    const int first = int(optionValue(GroupFirst)), last = int(optionValue(GroupLast));
    bend->develop(&passer, int(optionValue(BranchPieces)), int(optionValue(OneByOne)), optionValue(BranchSeamAngle),
                  joint == 1 ? 2 : joint == 2 ? 3 : 0, first > 0 ? first : 1, last > 0 ? last : -1);
    bend->copyPiecesToOwner();
}

void ItemClass1285::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D O;
    main->buildModel(O, BranchBendMainA, BranchBendMainB);
    collar->buildModel(O, 0, 0);
    const double R = bend->centreRadius, Ab = bend->bendAngle;
    Point3D B(X, H0, 0), Q, Mb;
    if (!leaning()) {
        // The upright bend starts at B, on the branch's axis at height H0, and its centre lies one
        // centreline radius along the main from there.
        const Point3D C = B.plusX(R);
        Q = C.polarXY(R, 180 - Ab);
        Mb = C.polarXY(R, 180 - Ab / 2);
        bend->buildModel(C, 0, 0, BranchBendEnd);
        // The bend turned about the branch's axis where it leaves the collar.
        if (parameterValue(Turn) != 0)
            model->rotateGroup(B, 0, parameterValue(Turn), 0);
    } else {
        // Starts at the collar's far side on the main's top line and goes half a diameter square
        // to the collar's axis, which gives the middle of the section where the bend begins.
        B = Point3D(G + Db / sind(a), Dm / 2, 0).polarXY(H, a).polarXY(Db / 2, a + 90);
        // The bend ends upright above X. Going back R from here reaches the same centre as C
        // below, and Mb uses that to find the middle of the bend.
        Q = Point3D(X, H0 + Dm / 2, 0);
        Mb = Q.minusX(R).polarXY(R, 360 - Ab / 2);
        // The bend leaves the collar along its axis (a from the main) and turns the other way, upright over
        // the main: built turning clockwise about C, mirrored through C and turned to the collar's axis.
        const Point3D C = B.polarXY(R, a + 90);
        bend->buildModel(C, 0, 0, BranchBendEnd);
        model->rotateGroup(C, 0, 180, a - 90);
    }
    // A second pass stops here, with the solid built but without dimensions or connector marks.
    if (secondPass)
        return;
    model->annotateDimension(MainDiameter, O, 45, 0, 0);
    model->annotateDimension(BranchDiameter, Q, 45, 0, 0);
    model->addLine(O, Point3D(X, 0, 0), 2, 9);
    model->annotateDimension(Position, Point3D(X / 2, 0, 0), 9, 0, 0);
    // H0 is measured from the main's top line in the leaning pattern and from its axis in the
    // upright one, so the dimension line starts at a different height in each.
    const Point3D foot = leaning() ? Point3D(X, Dm / 2, 0) : Point3D(X, 0, 0);
    const Point3D top = leaning() ? Point3D(X, Dm / 2 + H0, 0) : B;
    model->addLine(foot, top, 2, 9);
    model->annotateDimension(BranchHeight, foot.scaled(0.5).plusPoint(top.scaled(0.5)), 9, 0, 0);
    model->annotateConnector(O, 45, 0, 1, 0);
    model->annotateConnector(Point3D(Lm, 0, 0), 45, 0, 1, 0);
    model->annotateConnector(Mb, 27, 0, 1, 0);
    model->annotateConnector(Q, 27, 0, 1, 0);
}

void ItemClass1285::declareConnectors()
{
    // The order of these calls must match the BranchBend record constants, since sizes, allowances
    // and development refer to connectors by those numbers.
    declareConnector(0, 0, BranchBendRoundSection, -1, "", 1);
    declareConnector(0, 0, BranchBendRoundSection, -1, "", 1);
    declareConnectorMode3(4, 4, BranchBendRoundSection, -1, "");
    declareConnector(4, 4, BranchBendRoundSection, -1, "", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 3, "");
}
