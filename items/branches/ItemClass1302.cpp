/*
 * Builds a conical reducer carrying branches that are added one group at a time, from stored
 * inputs to flat pattern and 3D model. A branch's length and position are stored either to the
 * main's axis along the branch's centre line or to the cone's surface, and ownerSetting() tells
 * which. readDimensions brings both to surface values and rebuilds the main and the branch pieces,
 * so checking, developing and modelling each call it before using them. convertGroup rewrites the
 * stored values when the convention changes, with the same trigonometry as readDimensions, so the
 * two must be changed together.
 */
#include "items/branches/ItemClass1302.h"

#include "items/branches/AddedGroups.h"

#include "foundation/String.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/ConeBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/SectionVectors.h"

#include <cmath>

namespace {

const int32_t TypeChoices1302[] = {2608, 2610, 3728, 4034, -1};
const int32_t Measures1302[] = {113, 114, 115, -1};
// The option stores the position in this list, not the entry: position 0 draws no branch pieces,
// and developFlatPattern turns position 3 into four.
const int32_t PieceChoices1302[] = {1132, 990, 991, 992, -1};
const int32_t SeamSides1302[] = {1694, 1695, -1};
constexpr int MessageCaption1302 = 3602, MessagePrompt1302 = 2607;
constexpr int RoundSection1302 = 2;
constexpr double AngleTol1302 = 0.01;
constexpr int LengthView1302 = 9, LineStyle1302 = 63;

// The cone's half angle phi, the branch's angle psi to the cone's surface line, and the branch's half
// width r taken along that line (s1) and its run beside it (t1).
struct ConeAngles1302 {
    double phi = 0, psi = 0, s1 = 0, t1 = 0;
};

// Since psi adds the cone's slope to A, a branch square to the axis is not square to the surface
// unless phi is 0. With equal diameters, A = 45 and r = 100, psi is 45, s1 is 141.4 and t1 is 100.
// A branch lying along the surface line has no finite values, so both stay 0.
ConeAngles1302 Angles1302(double D1, double D2, double L, double r, double A)
{
    ConeAngles1302 c;
    c.phi = VectorAngle((D1 - D2) / 2, L, false, AngleTol1302);
    c.psi = c.phi + A;
    const double s = sind(c.psi);
    c.s1 = s != 0 ? r / s : 0;
    c.t1 = s != 0 ? r * cosd(c.psi) / s : 0;
    return c;
}

// The branch's centre line from where it crosses the main's axis (P along it) to where it crosses the
// cone's top line, in the triangle with the top of the inlet: m along the branch, k along the top line.
struct CentreLineCrossing1302 {
    double m = 0, k = 0;
    bool ok = false;
};

// Solves the triangle by the sine rule: gamma lies at the axis and faces k, delta lies at the
// inlet's top and faces m, and epsilon works out to A + phi. With R1 = 200, P = 200, A = 45 and
// phi = 0, s is 282.8, gamma 90 and delta 45, giving m = 282.8 and k = 400. Callers must test ok
// before using either length.
CentreLineCrossing1302 Crossing1302(double R1, double P, double A, double phi)
{
    CentreLineCrossing1302 c;
    const double s = std::sqrt(R1 * R1 + P * P);
    // Written as a negated test so that a NaN is turned away as well as zero.
    if (!(s > 0))
        return c;
    const double alpha = arccosd(P, s, false, AngleTol1302);
    const double gamma = 180 - A - alpha, delta = alpha - phi, epsilon = 180 - gamma - delta;
    const double se = sind(epsilon);
    // Here the branch runs parallel to the top line and the two never cross.
    if (!(std::fabs(se) > 1e-12))
        return c;
    c.m = s * sind(delta) / se;
    c.k = s * sind(gamma) / se;
    c.ok = std::isfinite(c.m) && std::isfinite(c.k);
    return c;
}

// Returns 0 for a flat branch instead of dividing by zero, the same result as for a square one.
double Cot1302(double a)
{
    const double s = sind(a);
    return s != 0 ? cosd(a) / s : 0;
}

} // namespace

ItemClass1302::ItemClass1302(int32_t patternNumber)
{
    // Number 0 yields an item without dimensions; groups are not created here for other numbers
    // either, but by addBranchGroup.
    if (patternNumber == 0)
        return;
    ReducingMain::addDimensions(*this);
    classInts.assign(1, 0);
    this->patternNumber = patternNumber;
}

ItemClass1302::~ItemClass1302() = default;

int ItemClass1302::groupCount() const
{
    // Parameters and options are given the same start and stride, which is why one groupStart(i)
    // serves as the base for both kinds of number throughout.
    return AddedGroupCount(*this, FirstGroup, GroupStride, FirstGroup, GroupStride);
}

void ItemClass1302::upgradeParameters()
{
    ReducingMain::upgrade(*this);
    // This runs whatever the stored version is, so the opening's minimum and the type list are
    // renewed for each existing group.
    for (int i = 0; i < groupCount(); ++i) {
        const int n = groupStart(i);
        if (Option* allowance = option(n + OpeningValue))
            allowance->setMinimum(-100);
        setOptionChoices(n + BranchType, TypeChoices1302);
    }
    // The job item's record of an upgrade has no place in this system's job items: the step only counts.
    if (parameterSetVersion < 2)
        parameterSetVersion = 2;
}

void ItemClass1302::prepareParameters()
{
    resetParameterState(ReducingMain::Diameter2);
    for (int i = 0; i < groupCount(); ++i)
        resetParameterState(groupStart(i) + BranchDiameter);
}

int ItemClass1302::valueFor(String& text)
{
    return AddGroupCommandLabel(text);
}

void ItemClass1302::optionDialog()
{
    AddGroupThroughChooser(*this, MessageCaption1302, MessagePrompt1302, TypeChoices1302,
                           [this](int type) { addBranchGroup(type); });
}

// Appends a group after the existing ones. Its parameters and options must fit within GroupStride
// numbers, or they would run into the next group's.
void ItemClass1302::addBranchGroup(int type)
{
    ensureCalculated();
    const int i = groupCount();
    const int n = groupStart(i);
    const bool sized = type == TypeSizedByCone, shoe = type == TypeShoe;
    const int group = i + 1;
    struct Place {
        double value;
        int32_t label;
        int32_t unitKind;
    };
    // These lengths and positions are centre-line values. The sixth entry has two meanings: a
    // shoe's slope in degrees, starting at 15, or a sideways offset in length units for the other
    // types.
    const Place places[GroupStride] = {{sized ? 400.0 : 200.0, 1088, UnitKindLength},
                                       {200, 1119, UnitKindLength},
                                       {sized ? 800.0 : 500.0, 1090, UnitKindLength},
                                       {45, 3, UnitKindPlain},
                                       {sized ? 200.0 : 400.0, 1048, UnitKindLength},
                                       {shoe ? 15.0 : 0.0, shoe ? 4035 : 967, shoe ? UnitKindPlain : UnitKindLength},
                                       {90, 1091, UnitKindPlain},
                                       {0, 1047, UnitKindLength}};
    for (int j = 0; j < GroupStride; ++j) {
        auto* p = new Parameter(n + j, places[j].value, places[j].label, places[j].unitKind);
        addParameter(places[j].unitKind == UnitKindLength ? InDatabaseUnits(p) : p, group);
    }
    hideParameter(n + BranchHeight);
    addOption(new ChoiceOption(n + BranchType, type, 2607, TypeChoices1302), group);
    addOption(new ChoiceOption(n + BranchMeasure, 0, 1507, Measures1302), group);
    addOption(new ChoiceOption(n + BranchPieces, 2, 1126, PieceChoices1302), group);
    addOption(new RangeOption(n + BranchSeamAngle, 0, 0, 360, 1693), group);
    addOption(new ChoiceOption(n + BranchSeamSide, 0, 1693, SeamSides1302), group);
    addOption(new RangeOption(n + OpeningValue, 0, -100, 500, 1733), group);
    addOption(new RangeOption(n + BranchValue, 0, 0, 100, 1700), group);
    addOption(new RangeOption(n + BranchRange, 0, 0, 150, 2297), group);
    // The count goes up only once the group's parameters and options exist, because loops over
    // groupCount() look them up by number.
    SetAddedGroupCount(*this, i + 1);
    declareGroup(i);
    // The defaults above suit the centre-line convention, so they are converted when the owner
    // works to the surface.
    if (ownerSetting() == 0)
        convertGroup(i, Convention::Surface);
}

void ItemClass1302::declareConnectors()
{
    declareConnector(ReducingMain::Diameter1, ReducingMain::Diameter1, RoundSection1302, -1, "", 1);
    declareConnector(ReducingMain::Diameter2, ReducingMain::Diameter2, RoundSection1302, -1, "", 1);
    // The main uses seam numbers 0 and 1, so declareGroup starts the branches at 2.
    declareSeam(0, 1, "");
    for (int i = 0; i < groupCount(); ++i)
        declareGroup(i);
}

void ItemClass1302::declareGroup(int i)
{
    const int n = groupStart(i);
    String label;
    label.format("#%i", i + 1);
    declareConnector(n, n, RoundSection1302, -1, label.c_str(), 1);
    declareSeam(i + 2, i + 2, label.c_str());
}

// Rewrites a group's length and position in place. It cannot tell which convention the values are
// in, so calling it twice for the same target shifts them twice. The by-height type is left alone,
// as its inputs read the same under both conventions.
void ItemClass1302::convertGroup(int i, Convention to)
{
    const int n = groupStart(i);
    const int type = int(optionValue(n + BranchType));
    if (type != TypeStraight && type != TypeSizedByCone && type != TypeShoe)
        return;
    const double D1 = parameterValue(ReducingMain::Diameter1), D2 = parameterValue(ReducingMain::Diameter2);
    const double L = parameterValue(ReducingMain::Length);
    const double r = parameterValue(n + BranchDiameter) / 2, A = parameterValue(n + BranchAngle);
    // B and P are references into the stored parameters: an assignment changes the input at once,
    // so anything needing the old value must be computed first.
    double& B = parameterValue(n + BranchLength);
    double& P = parameterValue(n + BranchPosition);
    const double beta = parameterValue(n + BranchOffset);
    // A square or flat branch, or a shoe as steep as its own slope, has no crossing to convert by.
    if (!(sind(A) > 0))
        return;
    const ConeAngles1302 c = Angles1302(D1, D2, L, r, A);
    const bool given = isGiven(P);
    const double cphi = cosd(c.phi), sphi = sind(c.phi);
    if (to == Convention::Surface) {
        // Without a position the branch is centred: its centre line meets the surface at half
        // length, where the radius is (D1 + D2) / 4. For 400, 200, L = 500 and A = 45 it crosses
        // the axis at 250 - 150 = 100. P itself stays unset.
        const double at = given ? P : L / 2 - ((D1 + D2) / 4) * Cot1302(A);
        const CentreLineCrossing1302 x = Crossing1302(D1 / 2, at, A, c.phi);
        if (!x.ok)
            return;
        if (type == TypeStraight) {
            // The length becomes that of the branch's shorter edge, and the position that of the
            // foot's edge nearest the inlet. With both diameters 400, r = 100, A = 45, B = 1000
            // and P = 200, B becomes 1000 - 282.8 - 100 = 617.2 and P becomes 400 - 141.4 = 258.6.
            B = B - x.m - c.t1;
            if (given)
                P = cphi * (x.k - c.s1);
        } else if (type == TypeSizedByCone) {
            // This type is placed by its centre line's crossing with the surface, so no half width
            // enters.
            B = B - x.m;
            if (given)
                P = cphi * x.k;
        } else {
            const double sb = sind(c.psi - beta);
            if (!(std::fabs(sb) > 1e-12))
                return;
            // t is the length of the inlet-side edge as if the branch were straight. The shoe's
            // sloping side closes a triangle on it with beta at the top, so psi - beta must not be
            // zero. With psi = 90, beta = 15 and t = 300, the side is 310.6 long and the foot
            // moves 80.4 towards the inlet.
            const double t = B - x.m + c.t1;
            B = t * sind(c.psi) / sb;
            if (given)
                P = cphi * (x.k - t * sind(beta) / sb - c.s1);
        }
        return;
    }
    // Serves here only to give the cone's radius at a distance along the axis.
    RoundBranchPiece cone(this, D1, D2, L, 0, 0, 0, 0, 1, 0, 90);
    if (type == TypeSizedByCone) {
        const double at = given ? P : L / 2;
        // Taken before P is overwritten, since the length below needs the radius at the surface
        // position.
        const double rho = cone.radiusAt(at);
        if (given)
            P = P - rho * Cot1302(A);
        B = B + rho / sind(A);
    } else if (type == TypeStraight) {
        if (!(cphi > 0))
            return;
        const double at = given ? P : (L - 2 * cphi * c.s1) / 2;
        // Undoes the Surface case: g is the crossing's distance along the slope. The example's
        // 258.6 gives g = 400 and rho = 200, which bring B back to 617.2 + 282.8 + 100 = 1000 and
        // P to 400 - 200 = 200.
        const double g = at / cphi + c.s1;
        const double rho = D1 / 2 - sphi * g;
        B = B + rho / sind(A) + c.t1;
        if (given)
            P = cphi * g - cosd(A) * rho / sind(A);
    } else {
        const double sp = sind(c.psi);
        if (!(std::fabs(sp) > 1e-12))
            return;
        // Not given: the straight branch's centred foot stands in for the length's conversion only.
        const double at = given ? P : (L - 2 * cphi * c.s1) / 2;
        // q is the stretch of surface under the sloping side, and w the centre line's length
        // beyond the surface; they reverse the shoe's triangle.
        const double q = B * sind(beta) / sp, w = B * sind(c.psi - beta) / sp - c.t1;
        const double x = cphi * (q + c.s1) + at;
        const double rho = cone.radiusAt(x);
        if (given)
            P = x - rho * Cot1302(A);
        B = rho / sind(A) + w;
    }
}

// Expects the groups to hold centre-line values; radiusToCentre expects the reverse.
void ItemClass1302::radiusToThroat()
{
    ensureCalculated();
    for (int i = 0; i < groupCount(); ++i)
        convertGroup(i, Convention::Surface);
}

void ItemClass1302::radiusToCentre()
{
    ensureCalculated();
    for (int i = 0; i < groupCount(); ++i)
        convertGroup(i, Convention::CentreLine);
}

void ItemClass1302::readDimensions()
{
    branches.clear();
    main.cone.reset();
    ensureCalculated();
    main.read(*this);
    const double D1 = main.D1, D2 = main.D2, L = main.L, R1 = main.R1;
    const bool toCentre = ownerSetting() != 0;
    for (int i = 0; i < groupCount(); ++i) {
        const int n = groupStart(i);
        derivePercentParameter(n + BranchDiameter, ReducingMain::Diameter1, ReducingMain::Percentage);
        const double u = sizeWithConnectorParam(parameterValue(n + BranchDiameter), 0, n + BranchMeasure, i + 3);
        // A group without a size yields no piece, so positions in branches can differ from group
        // numbers. Later code therefore goes through branch.group.
        if (!(u > 0))
            continue;
        double B = parameterValue(n + BranchLength), P = parameterValue(n + BranchPosition);
        const double A = parameterValue(n + BranchAngle);
        const int type = int(optionValue(n + BranchType));
        const double r = u / 2;
        const ConeAngles1302 c = Angles1302(D1, D2, L, r, A);
        const bool given = isGiven(P);
        const double cphi = cosd(c.phi);
        if (toCentre && (type == TypeStraight || type == TypeSizedByCone || type == TypeShoe) && sind(A) > 0) {
            // Centre-line inputs for components placed on the surface.
            const double at = given ? P : L / 2 - ((D1 + D2) / 4) * Cot1302(A);
            // Only the local B and P change here; the stored inputs keep the owner's convention.
            const CentreLineCrossing1302 x = Crossing1302(R1, at, A, c.phi);
            if (x.ok && type == TypeStraight) {
                B = B - x.m - c.t1;
                P = cphi * (x.k - c.s1);
            } else if (x.ok && type == TypeSizedByCone) {
                B = B - x.m;
                P = cphi * x.k;
            } else if (x.ok) {
                const double beta = parameterValue(n + BranchOffset), sb = sind(c.psi - beta);
                if (std::fabs(sb) > 1e-12) {
                    const double t = B - x.m + c.t1;
                    B = t * sind(c.psi) / sb;
                    P = cphi * (x.k - t * sind(beta) / sb - c.s1);
                }
            }
        }
        if (type == TypeByHeight && given) {
            const double k = Cot1302(A), tanPhi = L != 0 ? (R1 - main.R2) / L : 0;
            // Here P comes in as the axial position of the end's centre at height B, and is solved
            // for the foot's inlet-side edge on the sloping surface. With R1 = 200, R2 = 100, L =
            // 500, A = 45, r = 100, B = 400 and P = 600, it gives (600 - 200 - 100) / 1.2 = 250,
            // where the radius is 150.
            P = (P - k * (B - R1) - r) / (tanPhi * k + 1);
        }
        // An unset or non-finite position goes to the piece as NotSet, even if P was computed
        // above.
        const double foot = given && std::isfinite(P) ? P : ConeBranchTap::NotSet;
        const double G = parameterValue(n + BranchOffset), H = parameterValue(n + BranchRotation);
        const double E = parameterValue(n + BranchExtension);
        // The components use only what their type shows: the rest keep their values out of sight.
        if (type == TypeByHeight) {
            setOptionStateKeepingValue(n + BranchRange, 1);
            setOptionStateKeepingValue(n + BranchSeamAngle, 1);
            setOptionState(n + BranchSeamSide, 2);
        } else {
            setOptionState(n + BranchSeamAngle, 1);
            setOptionStateKeepingValue(n + BranchSeamSide, 2);
            if (type == TypeShoe)
                setOptionStateKeepingValue(n + BranchRange, 1);
            else
                setOptionState(n + BranchRange, 1);
        }
        setParameterLabel(n + BranchOffset, type == TypeShoe ? 4035 : 967);
        Branch branch;
        branch.group = i;
        branch.type = type;
        const double range = optionValue(n + BranchRange);
        switch (type) {
        case TypeStraight:
        case TypeSizedByCone:
            branch.piece = std::make_unique<ConeStraightBranch>(this, D1, D2, L, u, B, A, foot, E, H, range, 0,
                                                                type == TypeSizedByCone ? 1 : 0);
            break;
        case TypeByHeight:
            branch.piece = std::make_unique<ConeOffsetBranch>(this, D1, D2, L, u, B, A, foot, E, H, 0, 0);
            break;
        case TypeShoe:
            branch.piece = std::make_unique<ConeShoeBranch>(this, D1, D2, L, u, B, A, foot, G, E, H, 0, 0);
            break;
        default:
            continue;
        }
        // For a shoe G is the slope, already passed to its constructor, and must not be used as an
        // offset.
        if (type != TypeShoe)
            branch.piece->sideOffset = G;
        // Taken from the built piece, because P may be unset at this point.
        setParameterFallback(n + BranchPosition, branch.piece->foot);
        branches.push_back(std::move(branch));
    }
}

int ItemClass1302::checkDimensions(int)
{
    // A result of zero or more is the main's own verdict and ends the check before any branch is
    // built.
    if (const int n = ReducingMain::check(*this); n >= 0)
        return n;
    readDimensions();
    for (Branch& branch : branches)
        if (!branch.piece->sideOffsetFits(main.L) || !branch.piece->isValid(main.L))
            return DimensionsRefused;
    return DimensionsValid;
}

void ItemClass1302::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    main.develop(*this);
    for (Branch& branch : branches) {
        ConeBranchTap& piece = *branch.piece;
        // Sizes the check refuses (a branch off the cone, one that does not stand) are not drawn.
        if (!piece.isValid(main.L))
            continue;
        const int n = groupStart(branch.group);
        // The opening is cut even when the branch's own pieces are switched off below, but needs a
        // main that is drawn. It must be added before main.finish().
        if (main.pieces != 0) {
            std::unique_ptr<Island> opening(piece.saddleIsland());
            if (opening) {
                // Half the option's value is applied, with its sign turned: 10 gives -5.
                opening->setPathValue(-0.5 * optionValue(n + OpeningValue), false);
                main.cone->addJoinOutline(*opening, piece.rotation, 0);
            }
        }
        const int choice = int(optionValue(n + BranchPieces));
        const int pieces = choice == 3 ? 4 : choice;
        if (pieces <= 0)
            continue;
        Passer passer;
        passer.addInt1(branch.group + 3);
        passer.addInt1(0);
        passer.addInt2(branch.group + 2);
        passer.addDouble(optionValue(n + BranchValue));
        // The by-height type offers just two opposite seam places, while the others take a free
        // angle.
        const double seam = branch.type == TypeByHeight ? (optionValue(n + BranchSeamSide) == 1 ? 180 : 0)
                                                        : optionValue(n + BranchSeamAngle);
        piece.setSplitIndexes(seam, pieces);
        piece.develop(&passer);
        piece.copyPiecesToOwner();
    }
    main.finish();
    drawDamperBladeParts();
}

void ItemClass1302::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    main.buildModel(*model);
    // Unlike the flat pattern, the model shows a branch even when its piece choice is none.
    for (Branch& branch : branches)
        if (branch.piece->isValid(main.L))
            branch.piece->buildModel(Point3D(), branch.group + 3, branch.group + 1);
    if (branches.empty() || secondPass)
        return;
    // The first branch's own dimension lines: its position along the main and its length.
    const ConeBranchTap& piece = *branches.front().piece;
    const int n = groupStart(branches.front().group);
    const Point3D origin;
    const Point3D foot = origin.plusX(piece.foot);
    model->addLine(foot, origin, LengthView1302, LineStyle1302);
    model->annotateDimension(n + BranchPosition, MidPoint3D(origin, foot), LengthView1302, 0, 0);
    // The length line starts on the cone's surface at F and follows the branch's direction, so it
    // shows the piece's length and not a centre-line input.
    const Point3D far = origin.plus(piece.F, piece.radiusAt(piece.F), 0);
    const Point3D tip = Along(far, Across(piece.b), piece.length);
    model->addLine(far, tip, LengthView1302, LineStyle1302);
    model->annotateDimension(n + BranchLength, MidPoint3D(far, tip), LengthView1302, 0, 0);
}
