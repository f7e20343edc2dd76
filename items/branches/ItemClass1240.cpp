/*
 * Develops and models a straight round main with one or two branches on tapered collars, whose
 * walls spread towards the main. readDimensions builds the main wrap and the collars from the
 * stored values, and checkDimensions calls it before testing the fit, so developFlatPattern and
 * fillModel find fresh components after a valid check. collarGroups keeps the branch group of each
 * collar, since skipped groups leave the two numberings apart. radiusToThroat and radiusToCentre
 * rewrite the stored branch lengths and positions between measuring from the main's surface and
 * from its centre line.
 */
#include "items/branches/ItemClass1240.h"

#include "items/branches/CollarMains.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/RunWrap.h"
#include "items/components/TaperedBranchTap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t Allowances1240[] = {113, 114, 115, -1};
const int32_t MainPieceChoices1240[] = {1131, 990, 991, -1};
const int32_t BranchPieceChoices1240[] = {1132, 990, 991, -1};
const int32_t FlangeOutlines1240[] = {34, 2797, -1};
const int32_t SeamNames1240[] = {1471, 1472, -1};
const int32_t CentredName1240[] = {837, -1};
const int32_t NotGivenName1240[] = {553, -1};
constexpr int RoundSection1240 = 2;
constexpr int EndView1240 = 45, MarkView1240 = 9, AxisStyle1240 = 2;

} // namespace

// Pattern 0 stays empty. The opening value and the flange options are not added here but by
// upgradeParameters, so a new object needs that call as well.
ItemClass1240::ItemClass1240(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(MainDiameter, 300, 1087, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainLength, 700, 1089, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension1, 50, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension2, 50, 77, UnitKindLength)));
    AddTwoRoundBranchGroups(*this, 1380);
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1240));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, BranchPieceChoices1240));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 98));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1240));
    addOption(new ChoiceOption(Branch1Allowance, 0, 1507, Allowances1240));
    addOption(new ChoiceOption(Branch2Allowance, 0, 1507, Allowances1240));
    addOption(new RangeOption(BranchValue, 0, 0, 100, 1700));
    // oneBranch reads the member, so it has to be set first. A single branch is held at offset 0
    // and rotation 90, and the second group is hidden but keeps its numbers.
    this->patternNumber = patternNumber;
    if (oneBranch()) {
        setCalculatedParameter(groupStart(0) + GroupOffset, 0);
        setCalculatedParameter(groupStart(0) + GroupRotation, 90);
        for (int n = groupStart(1); n < groupStart(2); ++n)
            if (Parameter* p = parameter(n))
                p->state = ParameterHidden;
    }
}

ItemClass1240::~ItemClass1240() = default;

double ItemClass1240::length()
{
    return parameterValue(MainLength);
}

// Fills the first branch only; its offset and rotation are not taken from the record.
int ItemClass1240::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    static const int dimensions[][2] = {{1, 0}, {5, 1}, {17, 2}, {18, 3}, {4, 4}, {11, 5}, {12, 6}, {6, 7}, {19, 10}};
    for (const auto& d : dimensions)
        takeRecordDimension(d[0], d[1], record);
    takeRecordDimensionIntoOption(1, MainPieces, record);
    takeRecordDimensionIntoOption(2, BranchPieces, record);
    // Record option 2 serves both branches, and the main seam comes from record option 8 here, not
    // from a dimension.
    static const int options[][2] = {{1, MainAllowance}, {2, Branch1Allowance}, {2, Branch2Allowance},
                                     {4, BranchValue},   {8, MainSeam}};
    for (const auto& o : options)
        takeRecordOption(o[0], o[1], record);
    // Has to follow the dimension table, which writes a plain figure into the same position; a
    // centred branch overrides it with the special value.
    const double centred = record.optionValue(3);
    if (isGiven(centred) && centred != 0)
        parameterValue(groupStart(0) + GroupPosition) = SpecialValueBase;
    return 1;
}

// Older sets run each step they have not had and are stamped after it; the names and special
// values outside the version tests are set on each call.
void ItemClass1240::upgradeParameters()
{
    for (int k = 0; k < 2; ++k)
        if (Parameter* p = parameter(groupStart(k) + GroupPosition))
            p->setSpecialValues(CentredName1240);
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1240);
    if (parameterSetVersion < 2) {
        addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new RangeOption(FlangeAcross, 0, 0, 2147483647.0, 2628));
        addOption(new ChoiceOption(FlangeOutline, 0, 2798, FlangeOutlines1240));
        parameterSetVersion = 3;
    }
    // Tied to CurrentVersion: when that constant is raised, this step needs its own fixed number
    // first, or sets that already have the option would be given it again.
    if (parameterSetVersion < CurrentVersion) {
        addOption(new RangeOption(FlangeAlong, SpecialValueBase, 0, 2147483647.0, 3972));
        parameterSetVersion = CurrentVersion;
    }
    if (Option* o = option(FlangeAlong))
        o->setSpecialValues(NotGivenName1240);
    for (int p : {int(MainExtension1), int(MainExtension2), groupStart(0) + GroupExtension, groupStart(1) + GroupExtension})
        setParameterSpecialValue(p);
}

// Deletes and rebuilds the main and the collars, so references to the earlier ones must not be
// kept across this call or across checkDimensions.
void ItemClass1240::readDimensions()
{
    main.reset();
    collars.deleteAllObjects();
    collarGroups.clear();
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    R = D / 2;
    L = parameterValue(MainLength);
    main = std::make_unique<RoundRunWrap>(this, D, L, parameterOrConnectorValue(MainExtension1, 1),
                                          parameterOrConnectorValue(MainExtension2, 2), nullptr);
    const bool onCentreLine = ownerSetting() != 0;
    for (int k = 0; k < 2; ++k) {
        const int p = groupStart(k), n = k + 3;
        if (!isParameterActive(p))
            continue;
        const double d = sizeWithConnectorParam(parameterValue(p), 2, Branch1Allowance + k, n);
        if (!(d > 0))
            continue;
        // The collar is built from the main's surface. A length of 350 entered from the centre
        // line of a main of 300 becomes 200, and this has to happen before the offset below is
        // worked out.
        double l = parameterValue(p + GroupLength);
        if (onCentreLine)
            l -= R;
        const double b = 90 - parameterValue(p + GroupAngle);
        // A wall sloping at 0 (a branch along the main) has no tangent: no centred position to work out.
        const double sb = sind(b);
        double x = 0;
        if (parameterSpecialIndex(p + GroupPosition) < 0) {
            x = parameterValue(p + GroupPosition);
            double s = 0;
            // Entered from the centre line, the position is moved by s to where the collar meets
            // the surface. The fallback adds s again and so keeps the figure as entered.
            if (onCentreLine)
                OffsetByTangent(d / 2, b, l, s);
            x -= s;
            setParameterFallback(p + GroupPosition, x + s);
        } else {
            // Both walls spread, so the slope counts twice. With L 700, d 150, l 200 and b 45 the
            // footprint is 150 + 400 = 550, and 75 remains on either side.
            x = sb != 0 ? ((L - d) - 2 * l * cosd(b) / sb) / 2 : 0;
            setParameterFallback(p + GroupPosition, x);
        }
        // The list owns the collar from here on, and collarGroups has to grow with it, because the
        // connector and seam numbers are worked out from the group and not from the place in the
        // list.
        collars.insertAt(RoundTaperedBranchTap(this, D, d, l, b, x, parameterValue(p + GroupOffset),
                                               parameterValue(p + GroupRotation),
                                               parameterOrConnectorValue(p + GroupExtension, n))
                             .release(),
                         -1);
        collarGroups.push_back(k);
    }
    const int m = int(optionValue(MainPieces));
    if (m <= 0)
        return;
    // Needs the first collar's roll angle, so it follows the loop. A seam at 30 with two pieces
    // cuts the main at 30 and 210; with no pieces there is no cut.
    const double seam = MainSeamStart(*this, MainSeam, collars.count() > 0,
                                      collars.count() > 0 ? collars.at(0)->rollAngle : 0);
    main->cutAngles.push_back(seam);
    if (m == 2)
        main->cutAngles.push_back(NormaliseAngle(seam + 180));
}

int ItemClass1240::checkDimensions(int)
{
    for (int p : {MainDiameter, MainLength})
        if (!(parameterValue(p) >= unitScale()))
            return p;
    for (int p : {MainExtension1, MainExtension2})
        if (!parameterInRange(p, 0, NoUpperLimit()))
            return p;
    // Builds the collars that the tests below and the callers use. A set with no live branch is
    // refused, which lets fillModel read collar 0 without a test.
    readDimensions();
    if (collars.count() == 0)
        return DimensionsRefused;
    for (int c = 0; c < collars.count(); ++c) {
        const int p = groupStart(collarGroups[size_t(c)]);
        const double a = parameterValue(p + GroupAngle);
        // The walls slope at 90 less the angle: a square branch has walls along the main, and one along the
        // main walls with no slope to measure along it.
        if (!(a > 0 && a < 90))
            return p + GroupAngle;
        if (!parameterInRange(p + GroupExtension, 0, NoUpperLimit()))
            return p + GroupExtension;
        // A collar that does not fit is refused as a whole, since diameter, length, angle and
        // position all have a part in it and no single parameter is to blame.
        if (!collars.at(c)->fitsOnMain(*main))
            return DimensionsRefused;
    }
    return DimensionsValid;
}

void ItemClass1240::developFlatPattern()
{
    // Done before the check, so that refused sizes do not leave parts from an earlier run.
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int m = int(optionValue(MainPieces)), b = int(optionValue(BranchPieces));
    DevelopMainCollarsAndFrames<TaperedBranchTap>(
        *this, *main, collars, m > 0, optionValue(OpeningValue), 2, FlangeAcross, FlangeAlong,
        optionValue(FlangeOutline) == 0, [&](TaperedBranchTap& collar, int j) {
            if (b <= 0)
                return;
            const int k = collarGroups[size_t(j)];
            const int s = diameterRowValue(collar.width);
            collar.splitList.clear();
            // With a row value of 24 the collar has 32 steps and one piece is opened at step 16;
            // two pieces add a cut at 0, opposite it.
            collar.splitList.push_back((s + 8) / 2);
            if (b == 2)
                collar.splitList.push_back(0);
            DevelopCollar(collar, k + 3, k + 2, optionValue(BranchValue));
        });
}

void ItemClass1240::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0);
    main->buildModel(O, 1, 2);
    for (int j = 0; j < collars.count(); ++j)
        collars.at(j)->buildModel(O, collarGroups[size_t(j)] + 3, collarGroups[size_t(j)] + 1);
    // The second pass wants the solids only; the dimensions and connector marks are drawn once.
    if (secondPass)
        return;
    const double e1 = parameterValue(MainExtension1), e2 = parameterValue(MainExtension2);
    model->annotateDimension(MainDiameter, O.minusX(e1), EndView1240, 0, 0);
    model->addLine(O, O.plusX(L), MarkView1240, AxisStyle1240);
    model->annotateDimension(MainLength, O.plusX(L / 2), MarkView1240, 0, 0);
    model->annotateDimension(MainExtension1, Point3D(-e1 / 2, R, 0), MarkView1240, 0, 0);
    model->annotateDimension(MainExtension2, Point3D(L + e2 / 2, R, 0), MarkView1240, 0, 0);
    const TaperedBranchTap& first = *collars.at(0);
    const int p = groupStart(collarGroups[0]);
    // E is the middle of the branch's outer end before its extension; the walls spread evenly, so
    // it stands over the middle of the footprint.
    const Point3D E(first.footprint / 2 + first.position, R + first.branchLength, 0);
    const double x = parameterValue(p + GroupExtension);
    model->annotateDimension(p, E.plusY(x), EndView1240, 0, 0);
    model->addLine(E, E.minusY(first.branchLength), MarkView1240, AxisStyle1240);
    model->annotateDimension(p + GroupLength, E.minusY(first.branchLength / 2), MarkView1240, 0, 0);
    model->annotateDimension(p + GroupPosition, Point3D(first.position / 2, R, 0), MarkView1240, 0, 0);
    model->annotateDimension(p + GroupExtension, E.plusY(x / 2), MarkView1240, 0, 0);
    model->annotateConnector(O.minusX(e1), EndView1240, 0, 1, 0);
    model->annotateConnector(O.plusX(L + e2), EndView1240, 0, 1, 0);
    model->annotateConnector(E.plusY(x), EndView1240, 0, 1, 0);
}

void ItemClass1240::declareConnectors()
{
    // The branch ends are declared with the size pair (p, 0): the job item reads them so.
    declareConnector(MainDiameter, MainDiameter, RoundSection1240, -1, "", 1);
    declareConnector(MainDiameter, MainDiameter, RoundSection1240, -1, "", 1);
    declareConnector(groupStart(0), 0, RoundSection1240, -1, "", 1);
    if (!oneBranch())
        declareConnector(groupStart(1), 0, RoundSection1240, -1, "", 1);
    // Seam numbers 2 and 3 are the group + 2 that developFlatPattern hands to DevelopCollar, so
    // the two have to change together.
    declareSeam(0, 1, "");
    declareSeam(2, 2, "");
    if (!oneBranch())
        declareSeam(3, 3, "");
}

int ItemClass1240::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    // Only reads and does not check, so the list is also filled for sizes that checkDimensions
    // would refuse.
    readDimensions();
    // The length counts half of each extension: 700 with two extensions of 50 gives 750. The
    // branches below add half of their own extension in the same way.
    list.insertAt(new ConnectionPoint(0, 1, 2,
                                      length() + (parameterValue(MainExtension1) + parameterValue(MainExtension2)) / 2,
                                      0),
                  -1);
    for (int j = 0; j < collars.count(); ++j) {
        const TaperedBranchTap& c = *collars.at(j);
        list.insertAt(new ConnectionPoint(1, collarGroups[size_t(j)] + 3, 0, c.extension / 2 + c.branchLength, 90), -1);
    }
    return 1;
}

// Works on the stored parameters themselves, so each call shifts the figures once more; two calls
// the same way would take the radius off twice. A second group that is hidden is converted too.
void ItemClass1240::convertGroups(bool toSurface)
{
    const double half = parameterValue(MainDiameter) / 2;
    for (int k = 0; k < 2; ++k) {
        // p is the group's length, so p - 1 is the diameter, p + 1 the angle and p + 2 the
        // position.
        const int p = groupStart(k) + GroupLength;
        const double b = parameterValue(p);
        // On a main of 300 a length of 350 from the centre line becomes 200 from the surface, and
        // 200 goes back to 350.
        parameterValue(p) = toSurface ? b - half : b + half;
        double& position = parameterValue(p + 2);
        // A centred position is a special value and not a distance, so it must not be shifted.
        if (!(position < SpecialValueBase))
            continue;
        double s = 0;
        // The offset is worked out from the surface length in both directions: the new value going
        // to the surface, the old one going back. That gives the same s each time, so one
        // conversion undoes the other.
        OffsetByTangent(parameterValue(p - 1) / 2, 90 - parameterValue(p + 1), toSurface ? parameterValue(p) : b, s);
        position += toSurface ? -s : s;
    }
}

void ItemClass1240::radiusToThroat()
{
    convertGroups(true);
}

void ItemClass1240::radiusToCentre()
{
    convertGroups(false);
}
