/*
 * Builds a round branch that sweeps into a round main through a segmented bend. The pattern number
 * splits the behaviour: MainRunPattern also builds the main run itself and, when asked for, a
 * second copy of the sweep, while the other patterns show the main only as a plain round body.
 * readDimensions must run before workOutBend, since the bend is derived from branchReach;
 * checkDimensions and fillModel both keep that order and apply matching limits to the bend.
 * Connector numbers follow the order in declareConnectors, and the reading and building code
 * relies on them.
 */
#include "items/further/ItemClass1339.h"

#include "foundation/Trig.h"
#include "items/components/RunWrap.h"
#include "items/components/SegmentedBend.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t SweepSides[] = {4052, 4053, -1};
constexpr int32_t SweepSideLabel = 16, SecondTurnLabel = 1091;
constexpr int SweptLineStyle = 4;
constexpr int32_t NoMainBit = 1;

} // namespace

ItemClass1339::ItemClass1339(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(MainDiameter, 600, 1087);
    addLength(BranchDiameter, 100, 1088);
    addLength(BranchLength, 300, 1090);
    addOption(new ChoiceOption(Side, 0, SweepSideLabel, SweepSides));
    this->patternNumber = patternNumber;
}

// Each step runs once for sets older than its version, and a set from the first version passes
// through them all in turn. The parameters are added for every pattern and only then hidden, so an
// index means the same in all patterns.
void ItemClass1339::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addLength(MainLength, 1000, 1089);
        addLength(BranchPlace, 100, 1048);
        addLength(StartExtension, 0, 1380);
        addLength(EndExtension, 0, 1380);
        addAngle(BranchAngle, 90, 3);
    }
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        addLength(BranchExtension, 0, 1380);
    }
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addOption(new RangeOption(SecondTurn, 0, 0, 360, SecondTurnLabel));
        for (int first : {int(SecondBranch), int(ThirdBranch)}) {
            // A diameter of 0 means no such branch: fillModel skips it until a size is entered.
            addLength(first + FurtherDiameter, 0, 1088);
            addLength(first + FurtherLength, 300, 1090);
            addLength(first + FurtherPlace, 300, 4446);
            addLength(first + FurtherExtension, 0, 1380);
            addAngle(first + FurtherTurn, 0, 1091);
        }
    }
    if (patternNumber != MainRunPattern) {
        for (int n : {int(MainLength), int(BranchPlace), int(StartExtension), int(EndExtension), int(BranchAngle)})
            hideParameter(n);
        for (int n = SecondBranch; n <= int(ThirdBranch) + int(FurtherTurn); ++n)
            hideParameter(n);
        hideOption(SecondTurn);
    }
    // turned() takes an inactive Side as turned; the value is set to 1 to agree with it.
    if (!isOptionActive(Side)) {
        setOptionState(Side, 2);
        optionValue(Side) = 1;
    }
    for (int n : {int(StartExtension), int(EndExtension), int(BranchExtension),
                  int(SecondBranch) + int(FurtherExtension), int(ThirdBranch) + int(FurtherExtension)})
        setParameterSpecialValue(n);
}

// The order gives the connector numbers used elsewhere: 1 the branch, 2 and 3 the main's ends, 4
// and 5 the further branches. SecondBranch and ThirdBranch serve directly as diameter indexes,
// which relies on FurtherDiameter being offset 0.
void ItemClass1339::declareConnectors()
{
    declareConnector(BranchDiameter, BranchDiameter, 2, -1, "", 1);
    if (patternNumber == MainRunPattern) {
        declareConnector(MainDiameter, MainDiameter, 2, -1, "", 1);
        declareConnector(MainDiameter, MainDiameter, 2, -1, "", 1);
        declareConnector(SecondBranch, SecondBranch, 2, -1, "", 1);
        declareConnector(ThirdBranch, ThirdBranch, 2, -1, "", 1);
    } else {
        declareConnector(MainDiameter, MainDiameter, 0, -1, "", 1);
    }
}

void ItemClass1339::readDimensions()
{
    ensureCalculated();
    mainDiameter = sizeWithConnectorAt(parameterValue(MainDiameter), 2);
    branchDiameter = sizeWithConnectorAt(parameterValue(BranchDiameter), 1);
    secondDiameter = sizeWithConnectorAt(parameterValue(SecondBranch), 4);
    thirdDiameter = sizeWithConnectorAt(parameterValue(ThirdBranch), 5);
    branchReach = parameterValue(BranchLength);
    R0 = mainDiameter / 2;
    R1 = branchDiameter / 2;
    branchExtension = parameterOrConnectorValue(BranchExtension, 1);
    // branchReach is measured from the main's axis. In these patterns BranchLength starts at the
    // main's surface, so R0, which must be set by now, is added: main 600 and length 300 give 600.
    if (patternNumber != MainRunPattern)
        branchReach = R0 + parameterValue(BranchLength);
}

bool ItemClass1339::turned()
{
    return !(isOptionActive(Side) && optionValue(Side) != 1);
}

void ItemClass1339::workOutBend(double& angle, double& radius, Point3D& end)
{
    angle = isParameterActive(BranchAngle) ? parameterValue(BranchAngle) : 90;
    // Makes both tangents of the bend branchReach long, so they meet at (-branchReach, 0) on the
    // main's axis whatever the angle. Reach 300 at 90 degrees gives radius 300 and end (-300,
    // 300); at 60 degrees the radius is about 520 and the end about (-450, 260).
    radius = branchReach / tand(angle / 2);
    end = Point3D(0, radius, 0).polarXY(radius, 270 - angle);
}

// The answer is the index of the first parameter that fails, or DimensionsValid.
int ItemClass1339::checkDimensions(int)
{
    readDimensions();
    for (int n : {MainDiameter, BranchDiameter})
        if (!(parameterValue(n) > 0))
            return n;
    double A = 0, c = 0;
    Point3D P;
    workOutBend(A, c, P);
    // Tested before the radius, which means nothing at 0 degrees, where the tangent it is divided
    // by vanishes. Once the angle holds, a tight bend is blamed on BranchLength: reach 40 at 90
    // degrees gives radius 40, less than the R1 of 50 of a 100 branch.
    if (!(A > 0 && A < 180))
        return BranchAngle;
    // The bend's throat must stay outside its axis.
    if (!(branchReach > 0) || c - R1 < 0)
        return BranchLength;
    return DimensionsValid;
}

void ItemClass1339::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    double A = 0, c = 0;
    Point3D P;
    workOutBend(A, c, P);
    // A bend of no angle, a straight one, or one whose throat folds through its axis has no surface; the
    // check reports it.
    const bool bendable = A > 0 && A < 180 && c - R1 >= 0 && branchDiameter > 0 && mainDiameter > 0;
    // The main and the further branches are left out too, not just the bend.
    if (!bendable)
        return;
    const double b = branchReach, e = branchExtension;
    const bool mainRun = patternNumber == MainRunPattern;
    const bool turn = turned();
    const Point3D O(0, 0, 0);
    // The x at which the main starts; the collars and the main run are both placed from it, so
    // they keep their places relative to each other.
    const double mainStart = b - parameterValue(BranchPlace);

    // The unturned item is the turned one's mirror image: the main, its collars and their marks are built as
    // for the turned item, each collar turned the other way about the main, and then turned with the branch.
    const auto mirrorSince = [&](int firstEntity, int firstFace) {
        if (turn)
            return;
        // Turns only what was added after the given counts, so they must be taken just before
        // building, or earlier parts would turn as well.
        for (int i = firstEntity; i < model->entities.count(); ++i)
            model->entities.at(i)->rotateAbout(O, 0, 180, 0);
        for (int i = firstFace; i < model->faces.count(); ++i)
            model->faces.at(i)->rotateAbout(O, 0, 180, 0);
    };
    // The half turn reverses the sense of a turn about the main: 30 is built as -30 and ends up at
    // 30.
    const double turnSign = turn ? 1 : -1;
    int firstEntity = model->entities.count(), firstFace = model->faces.count();

    // The further branches on their collars.
    const struct {
        int first;
        double diameter;
        int connector;
    } further[] = {{SecondBranch, secondDiameter, 4}, {ThirdBranch, thirdDiameter, 5}};
    for (const auto& f : further) {
        if (!(f.diameter > 0))
            continue;
        // FurtherLength counts from the main's axis, so R0 comes off; FurtherPlace counts to the
        // branch's middle, so half its diameter comes off. Place 300 with diameter 100 passes 250.
        auto collar = RoundStraightBranchTap(this, mainDiameter, f.diameter, parameterValue(f.first + FurtherLength) - R0,
                                             90, parameterValue(f.first + FurtherPlace) - f.diameter / 2, 0,
                                             turnSign * parameterValue(f.first + FurtherTurn),
                                             parameterOrConnectorValue(f.first + FurtherExtension, f.connector), 0, 0);
        collar->buildModel(Point3D(mainStart, 0, 0), f.connector, f.connector);
    }
    mirrorSince(firstEntity, firstFace);

    const double secondTurn = optionValue(SecondTurn);
    // A second turn of 0 means no second branch, so a copy can't land on top of the first.
    const int copies = mainRun && secondTurn > 0 ? 2 : 1;
    for (int k = 0; k < copies; ++k) {
        // The bend about its centre (0, c): from the origin (at 270 about it) to P (at 270 - A).
        RoundSegmentedBend bend(this, branchDiameter, branchDiameter, c - R1, A, 0, 0, 0, BendSegments);
        bend.buildModel(Point3D(0, c, 0), 90, 0, 0);
        // The bend's own group is still the model's: it turns as a piece.
        model->rotateGroup(O, k == 1 ? secondTurn : 0, turn ? 180 : 0, 0);
        // The extension and the lines go into a group of their own, which must get the same turns
        // as the bend or it would come away from the bend's end.
        model->beginGroup();
        model->addRoundRun(e, P, branchDiameter, 90 - A, segmentSetting(), 3, 0, 0, 0, 0);
        if (mainRun) {
            // The branch's axis carried on from P to (-b, 0): for b = 300 and A = 90 from (-300,
            // 300) to (-300, 0).
            model->addLine(P, P.polarXY(b, 360 - A), AllViews, SweptLineStyle);
        } else {
            // At 90 degrees P is (-b, b), so going down by b reaches the main's axis.
            model->addConnectorSolid(P.minusY(b), 180, 2, 0, 0, 0, 0);
            model->addArc(Point3D(0, c, 0), c, 270 - A, 270, AllViews, segmentSetting(), SweptLineStyle);
        }
        model->endGroup();
        model->rotateGroup(O, k == 1 ? secondTurn : 0, turn ? 180 : 0, 0);
    }

    if (mainRun) {
        // Counted afresh: the bends have had their turn through rotateGroup and must not be turned
        // again here.
        firstEntity = model->entities.count();
        firstFace = model->faces.count();
        RoundRunWrap main(this, mainDiameter, parameterValue(MainLength), parameterOrConnectorValue(StartExtension, 2),
                          parameterOrConnectorValue(EndExtension, 3), nullptr);
        main.buildModel(Point3D(mainStart, 0, 0), 2, 3);
        mirrorSince(firstEntity, firstFace);
    } else if (!(model->connectorsWanted() && (stateBits & NoMainBit) == 0)) {
        // Reached when connectors are not wanted or NoMainBit is set. The body starts a quarter or
        // three quarters of its length before the origin, to follow the side of the branch: c =
        // 600 and R1 = 50 give a length of 1300 from x = -325 when turned, or -975 when not.
        const double k = turn ? 0.5 : 1.5;
        model->addRoundConeDefault(Point3D(-k * (c + R1), 0, 0), mainDiameter, 2 * (c + R1), 0, 0);
    }
}
