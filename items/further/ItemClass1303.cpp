#include "items/further/ItemClass1303.h"

#include "foundation/Trig.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandOffset.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"
#include "geometry/Part.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double ShoeLargestLean = 89;
// The straight stretch of the inner wall from zt to S is taken in five equal steps.
constexpr double ShoeWallStepShare = 0.2;
constexpr double ShoeAngleTolerance = 0.01;

// The seam along an opening's side needs it straight where it meets the far edge: the stretch of at least
// `reach` at that end (the last elements, or with atStart the first) becomes one straight element in place of
// the elements it covers. A side shorter than the reach becomes one straight element, so that the outline
// stays closed.
void StraightenSideEnd(IslandPath* path, double reach, bool atStart)
{
    const int n = path ? path->count() : 0;
    if (!(reach > 0) || n < 2)
        return;
    const Point3 end = atStart ? path->element(0)->startPoint() : path->element(n - 1)->endPoint();
    double sum = 0;
    int kept = atStart ? n - 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = atStart ? k : n - 1 - k;
        sum += path->element(i)->length();
        if (sum >= reach) {
            kept = i;
            break;
        }
    }
    PathElement* straight = path->element(kept);
    if (atStart) {
        straight->setStartPoint(end);
        for (int i = 0; i < kept; ++i)
            path->elements.removeAt(0, true);
    } else {
        straight->setEndPoint(end);
        for (int i = n - 1; i > kept; --i)
            path->elements.removeAt(i, true);
    }
}

} // namespace

ItemClass1303::ItemClass1303(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{1087, 400}, {3613, 0.6}, {3, 45, UnitKindPlain}, {1089, 1000}, {1048, 500}, {3614, 260},
                   {1119, 220}, {1118, 400}, {3612, 0.6, UnitKindPlain}, {1047, 10}});
    this->patternNumber = patternNumber;
}

void ItemClass1303::upgradeParameters()
{
    hideParameter(Hidden);
}

void ItemClass1303::declareConnectors()
{
    declareConnector(Diameter, Diameter, 2, -1, "", 1);
    declareConnector(Diameter, Diameter, 2, -1, "", 1);
    declareConnector(BranchWidth, BranchHeight, 1, -1, "", 1);
    for (int n = 0; n < 4; ++n)
        declareSeam(2, 2, "");
    declareSeam(0, 1, "");
}

void ItemClass1303::readDimensions()
{
    R = parameterValue(Diameter) / 2;
    A = parameterValue(Lean);
    L = parameterValue(DuctLength);
    P = parameterValue(Position);
    H = parameterValue(BranchHeight);
    S = H / 2 + parameterValue(CentreHeight);
    W = parameterValue(BranchWidth);
    k = parameterValue(ShoeThickness);
    E = parameterValue(Extension);
    g = S - H;
    // Where the duct's circle, past its top, comes down to the height g (none when g lies outside it).
    zt = R + std::sqrt(std::fmax(0.0, (R - g) * (g + R)));
    dz = (S - zt) * ShoeWallStepShare;
    // The cheeks' thickness along the duct, and the width between them.
    h = k / cosd(A);
    m = W - 2 * h;
    profile = shoeProfile(patternSegmentSetting());
}

std::vector<ItemClass1303::ProfileStep> ItemClass1303::shoeProfile(int n) const
{
    std::vector<ProfileStep> steps;
    if (n < 1)
        n = 1;
    // Whole degrees per step, as the duct's own segments.
    const int step = std::max(1, 180 / n);
    const double tolerance = UnitTolerance();
    double s = 0;
    int u = 0;
    bool onWall = false, finished = false;
    // The circle's steps run until the wall leaves the duct (by u = 180 at the latest, where s = 2R), then
    // the wall's steps and the extension, however few segments the circle has.
    for (;;) {
        bool last = false;
        if (finished) {
            // No extension: the shoe ends at S, with no face or edge of no length.
            if (E < tolerance)
                break;
            s += E;
            last = true;
        } else if (onWall) {
            s = dz > 0 ? s + dz : S;
        } else {
            s = (1 - cosd(u)) * R;
        }
        double t = R * sind(u);
        if (s >= zt) {
            if (!onWall) {
                onWall = true;
                s = zt;
            }
            t = g;
        }
        // The last wall step lands on S within rounding.
        if (!finished && s > S - tolerance) {
            finished = true;
            s = S;
        }
        const double outer = s < S ? std::sqrt(std::fmax(0.0, s * (2 * S - s))) : S;
        steps.push_back({s, t, outer});
        if (last)
            break;
        if (!onWall)
            u = std::min(180, u + step);
    }
    return steps;
}

int ItemClass1303::checkDimensions(int)
{
    readDimensions();
    const double scale = unitScale();
    if (A < 0 || A > ShoeLargestLean)
        return Lean;
    if (!parameterInRange(Diameter, scale, NoUpperLimit()))
        return Diameter;
    if (S < R)
        return CentreHeight;
    if (W < scale || W > L - 2 * scale)
        return BranchWidth;
    const double u = W + tand(A) * std::fmin(2 * R, S);
    if (L < 2 * scale + u)
        return DuctLength;
    if (P + scale + u / 2 > L || scale + P - u / 2 < 0)
        return Position;
    if (g < 0 || g > R)
        return BranchHeight;
    // The branch's lower edge would end inside the duct's circle, before the inner wall leaves it.
    if (S <= zt)
        return BranchHeight;
    // The footprint above is centred on the duct's axis line, but the shoe starts R tan A before that, at
    // the side line: with a steep lean its opening would begin before the duct does.
    if (P - W / 2 - R * tand(A) < scale)
        return Position;
    if (k < 0 || W - 2 * k - scale < 0)
        return ShoeThickness;
    if (E < 0 || E > NoUpperLimit())
        return Extension;
    return DimensionsValid;
}

void ItemClass1303::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    // The duct runs from 0 to L, the frame its position P and the checks measure from.
    const CrossSection start = CrossSection::constructRound(Point3D(0, 0, 0), 2 * R, 90, n);
    const CrossSection end = CrossSection::constructRound(Point3D(L, 0, 0), 2 * R, 90, n);
    model->loftCrossSections(start, end, 3, 0, 0, 0, 0);
    model->addLine(Point3D(0, -R, 0), Point3D(0, R, 0), 18, 2);
    model->annotateDimension(Diameter, Point3D(0, 0, 0), 18, 1, 0);
    model->annotateDimension(DuctLength, Point3D(L / 2, R, 0), 45, 0, 0);

    const double tA = tand(A);
    const double x1 = P - W / 2 - R * tA;
    const Point3D Q(x1, 0, -R);
    model->annotateDimension(Lean, Q, 36, 1, -1);
    model->annotateDimension(Position, Point3D(P / 2, R, 0), 36, 0, 0);
    const Point3D Z(x1 + 2 * R * tA + W / 2, 0, S - R + E);
    const double c5 = parameterValue(CentreHeight);
    model->addLine(Z, Z.plus(0, c5, 0), 27, 2);
    model->annotateDimension(CentreHeight, Z.plus(0, c5 / 2, 0), 27, 1, 0);
    model->annotateDimension(BranchHeight, Z.plus(-W / 2, c5, 0), 27, 0, 0);
    model->annotateDimension(BranchWidth, Z.plus(0, c5 + H / 2, 0), 45, 0, 0);

    // The shoe at the flat pattern's steps, so that its walls are the developed parts' edges in space.
    const std::vector<ProfileStep>& steps = profile;
    auto innerLeft = [&](const ProfileStep& p) { return Q.plus(tA * p.s, p.inner, p.s); };
    auto outerLeft = [&](const ProfileStep& p) { return Q.plus(tA * p.s, p.outer, p.s); };
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const int c = i + 2 == steps.size() ? 14 : 10;
        const Point3D il0 = innerLeft(steps[i]), il1 = innerLeft(steps[i + 1]);
        const Point3D ol0 = outerLeft(steps[i]), ol1 = outerLeft(steps[i + 1]);
        const Point3D ir0 = il0.plus(W, 0, 0), ir1 = il1.plus(W, 0, 0);
        const Point3D or0 = ol0.plus(W, 0, 0), or1 = ol1.plus(W, 0, 0);
        model->addQuadFace(il0, ol0, ol1, il1, c, -1, 0, 0);
        model->addQuadFace(or0, ir0, ir1, or1, c, -1, 0, 0);
        model->addQuadFace(ol0, or0, or1, ol1, c - 10, -1, 0, 0);
    }
    // The inner wall from where it leaves the duct; on the duct the duct itself is the wall.
    if (!steps.empty()) {
        const Point3D T = Q.plus(zt * tA, g, zt);
        const Point3D last = innerLeft(steps.back());
        model->addQuadFace(T, last, last.plus(W, 0, 0), T.plus(W, 0, 0), 15, -1, 0, 0);
    }
}

void ItemClass1303::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    developWrapper();
    developOuterPanel();
    drawCheek(1115, 5, 8, 1, false);
    drawCheek(1114, 6, 9, 3, true);
    developInnerPanel();
    // The shoe's parts are of its own sheet; the wrapper keeps the job item's gauge.
    int material = -1, gauge = -1;
    if (owner)
        owner->materialAndGauge(material, gauge);
    const int shoeGauge = NearestGauge(material, k);
    for (int i = 1; Part* part = partAt(i); ++i)
        part->jobValue1 = shoeGauge;
}

void ItemClass1303::developWrapper()
{
    const double tA = tand(A);
    const double d = P - W / 2 - R * tA;
    const double D = 2 * R;
    // The opening's ring: the inner wall on the duct at both cheeks, inside the cheeks' thickness.
    std::vector<ProfileStep> onDuct;
    for (const ProfileStep& p : profile) {
        onDuct.push_back(p);
        if (p.s >= zt)
            break;
    }
    PointList ring;
    for (const ProfileStep& p : onDuct)
        ring.insertAt(Point3D(d + tA * p.s + h, p.inner, p.s - R));
    for (auto p = onDuct.rbegin(); p != onDuct.rend(); ++p)
        ring.insertAt(Point3D(d + tA * p->s + W - h, p->inner, p->s - R));
    if (!onDuct.empty())
        ring.insertAt(Point3D(d + h, onDuct.front().inner, onDuct.front().s - R));
    std::unique_ptr<Island> opening(developCylinderRing(ring, D, 0, 0));
    // The far edge becomes a path of its own; the closing edge lies on the seam edge and is dropped.
    if (opening) {
        opening->move(Point3(d + h, 0));
        SeparateAxisRuns(opening.get(), nullptr, -1, false, true);
    }
    const bool cut = opening && opening->pathCount() >= 3;

    setTitle(1120);
    beginPart();
    beginIsland(IslandOuter, 1);
    useEndConnector(5, 0, 1, 4);
    beginConnectorPath(0, 0);
    lineBy(cut ? d + h : L, 0);
    finishPath();
    if (cut) {
        // The sides' seam allowance is that of seam 1, which both sides use.
        const double a = seamValue(1, 1);
        StraightenSideEnd(opening->path(0), 2 * a, false);
        StraightenSideEnd(opening->path(2), 2 * a, true);
        // The sides join the shoe's cheeks (seams 1 and 2), the far edge its inner panel (seam 3).
        const int types[3][4] = {{1, 1, 1, 1}, {4, 0, 0, 6}, {1, 1, 1, 2}};
        for (int i = 0; i < 3; ++i) {
            IslandPath* path = opening->paths.removeAt(0, false);
            useEndConnector(types[i][0], types[i][1], types[i][2], types[i][3]);
            tagWithConnector(path, i + 1);
            currentIsland->appendPath(path);
        }
        setPenPosition(d + h + m, 0);
        useEndConnector(5, 0, 1, 4);
        beginConnectorPath(0, 0);
        lineBy(L - d - h - m, 0);
        finishPath();
    }
    drawEdgeWithConnectors(Pi * D, 270, 2, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1);
    useEndConnector(5, 1, 1, 4);
    beginConnectorPath(0, 0);
    lineBy(-L, 0);
    finishPath();
    drawEdgeWithConnectors(Pi * D, 90, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1303::tagWithConnector(IslandPath* path, int value)
{
    if (path)
        path->setConnectorTag(connectorIndex, connectorEnd, connectorAllowanceFlag, value, connectorReferenceNumber,
                              false);
}

void ItemClass1303::developOuterPanel()
{
    // The outer wall's steps at both cheeks' inner faces (points of the tilted ellipse of radii S / cos A
    // and S), the extension E included: the panel's sides are the cheeks' outer edges step for step.
    const double tA = tand(A);
    PointList first, second;
    for (const ProfileStep& p : profile) {
        first.insertAt(Point3D(tA * p.s, p.outer, p.s));
        second.insertAt(Point3D(tA * p.s + m, p.outer, p.s));
    }
    const Part* before = partAt(-1);
    setTitle(1499);
    developTriangulated(second, first, 0, int(profile.size()) - 1, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, 0);
    Part* panel = partAt(-1) != before ? partAt(-1) : nullptr;
    Island* outline = nullptr;
    for (int i = 0; panel && i < panel->islandCount(); ++i)
        if (panel->island(i)->kind == IslandOuter)
            outline = panel->island(i);
    if (!outline)
        return;
    // The rungs at the side line and at the branch end become paths of their own between the two sides.
    SeparateAxisRuns(outline, nullptr, -1, true);
    if (outline->pathCount() >= 4) {
        useEndConnector(3, 1, 1, 4);
        tagWithConnector(outline->path(0), 4);
        useEndConnector(2, 0, 0, 6);
        tagWithConnector(outline->path(1), 6);
        tagWithConnector(outline->path(3), 5);
        // The branch end carries the branch's connector: an edge drawn over the rung it replaces.
        const IslandPath* rung = outline->path(2);
        const Point3 a = rung->startPoint(), b = rung->endPoint();
        beginLooseIsland(IslandOuter);
        setPenPosition(a.x, a.y);
        drawEdgeWithConnectors(a.distanceTo(b), VectorAngle(b.y - a.y, b.x - a.x, false, ShoeAngleTolerance), 3, 0, 0, 0, 0,
                               0, 1, 0, 0, 0, 1, 1);
        finishLooseIsland(0);
        std::unique_ptr<Island> edge(currentIsland);
        currentIsland = nullptr;
        outline->paths.removeAt(2, true);
        for (int i = 0; edge && edge->pathCount() > 0; ++i)
            outline->paths.insertAt(edge->paths.removeAt(0, false), 2 + i);
        outline->purgeEmptyPaths(true);
        outline->invalidate(true);
    }
    rotateCurrentPart(-90);
}

void ItemClass1303::drawCheek(int title, int outerValue, int wallValue, int ductValue, bool mirrored)
{
    // Across the duct the cheek's plane is stretched by 1 / cos A.
    const double c = 1 / cosd(A);
    setTitle(title);
    beginPart();
    beginIsland(IslandOuter, 1);
    useEndConnector(1, 1, 1, outerValue);
    beginConnectorPath(0, 0);
    addMarkElement(0);
    for (size_t i = 1; i < profile.size(); ++i)
        lineBy((profile[i].s - profile[i - 1].s) * c, profile[i].outer - profile[i - 1].outer);
    finishPath();
    drawEdgeWithConnectors(H, 270, 3, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1);
    // Back along the branch's lower edge to where the inner wall leaves the duct.
    useEndConnector(1, 1, 1, wallValue);
    beginConnectorPath(0, 0);
    lineBy(-E * c, 0);
    lineBy(-(S - zt) * c, 0);
    addMarkElement(1);
    finishPath();
    // Then down the duct's circle to the side line.
    useEndConnector(1, 0, 0, ductValue);
    beginConnectorPath(0, 0);
    size_t last = 0;
    while (last + 1 < profile.size() && profile[last].s < zt)
        ++last;
    for (size_t i = last; i > 0; --i)
        lineBy((profile[i - 1].s - profile[i].s) * c, profile[i - 1].inner - profile[i].inner);
    addMarkElement(1);
    finishPath();
    finishIsland(1, 0);
    if (mirrored)
        mirrorPart(-1, 0);
    // Unfitted: its outer edge keeps the outer panel's steps.
    finishPart(0, 0);
}

void ItemClass1303::developInnerPanel()
{
    const double q = S - zt + E;
    setTitle(1694);
    beginPart();
    beginIsland(IslandOuter, 1);
    useEndConnector(4, 1, 1, 2);
    beginConnectorPath(0, 0);
    lineBy(0, m);
    finishPath();
    useEndConnector(2, 0, 0, 9);
    beginConnectorPath(0, 0);
    lineByPolar(q / cosd(A), A);
    finishPath();
    drawEdgeWithConnectors(m, 270, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1);
    useEndConnector(2, 0, 0, 8);
    beginConnectorPath(0, 0);
    lineByPolar(q / cosd(A), 180 + A);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
    rotateCurrentPart(-90);
    mirrorPart(-1, 0);
}
