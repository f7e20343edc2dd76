/*
 * Works out, draws and models a concentric rectangular taper that may have a second stage and a
 * flare below it. readDimensions derives the slopes, half differences and the layout of the
 * opening row, and the check, the flat pattern and the model call it before they use those fields.
 * developFlatPattern packs the values into PanelValues and has drawPanel draw two width and two
 * depth panels. fillModel stacks the same stages along y, the main taper starting at y = 0.
 */
#include "items/rectangular/ItemClass1308.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/RectangularTaperWalls.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr double StagedTaperTolerance = 0.01;
// The walls of a stage: no Passer, neither one-piece nor two-piece, the seam pair from the offsets.
constexpr int StageSeamPairRule = 4;

} // namespace

ItemClass1308::ItemClass1308(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // These rows end at WidthStraight2; upgradeParameters appends the five from W3 on. Their order
    // has to follow the Dimension enum.
    addDimensions({{2, 1000}, {1329, 800}, {0, 700}, {1330, 600}, {197, 500}, {155, 50}, {199, 50}, {155, 50},
                   {199, 50}});
    const double most = NoUpperLimit();
    addOption(new RangeOption(OpeningWidth, 100, 0, most, 1387, UnitKindLength));
    addOption(new RangeOption(OpeningHeight, 50, 0, most, 1386, UnitKindLength));
    addOption(new RangeOption(HalfGap, 0, 0, most, 195, UnitKindLength));
    addOption(new RangeOption(OpeningDrop, 50, 0, most, 196, UnitKindLength));
    addOption(new RangeOption(WidthPerOpening, 1000, 1, most, 1534, UnitKindLength));
    addOption(new ChoiceOption(BothPanels, 0, 1472, NoYesChoices));
    this->patternNumber = patternNumber;
}

void ItemClass1308::upgradeParameters()
{
    // Setting the version to 2 keeps the five rows from being added twice. They have to exist
    // before the code below hides them.
    if (parameterSetVersion < 2) {
        addDimensions({{4107, 1000}, {4108, 800}, {2422, 100}, {1047, 50}, {3, 60, UnitKindPlain}}, W3);
        parameterSetVersion = 2;
    }
    if (patternNumber == StagedPattern) {
        hideParameter(DepthStraight1);
        hideParameter(WidthStraight1);
    } else {
        for (int n = W3; n <= FlareAngle; ++n)
            hideParameter(n);
    }
}

void ItemClass1308::readDimensions()
{
    ensureCalculated();
    w1 = parameterValue(W1);
    d1 = parameterValue(D1);
    w2 = parameterValue(W2);
    d2 = parameterValue(D2);
    L = parameterValue(Length);
    w3 = parameterValue(W3);
    d3 = parameterValue(D3);
    L2 = parameterValue(StageLength);
    S = parameterValue(FlareLength);
    flareAngle = parameterValue(FlareAngle);
    // S is measured along the slanted flare. With S = 50 at 60 degrees the rise is about 43.3 and
    // the run 25, so the flare's far end is 50 wider in total.
    flareRise = sind(flareAngle) * S;
    flareRun = cosd(flareAngle) * S;
    // Slopes are measured from the cross-section, so equal sizes give 90 degrees. L = 500 with
    // widths of 1000 and 700 gives halfW = 150 and slopeW of about 73.3.
    halfW = (w1 - w2) / 2;
    halfD = (d1 - d2) / 2;
    slopeW = VectorAngle(L, halfW, false, StagedTaperTolerance);
    slopeD = VectorAngle(L, halfD, false, StagedTaperTolerance);
    // A second stage needs both its sizes; without it its length counts for nothing (its slope would be
    // 0 and its slant L2 / sin 0), and the flare hangs on the main taper.
    staged = w3 != 0 && d3 != 0;
    stageW = staged ? (w3 - w1) / 2 : 0;
    stageD = staged ? (d3 - d1) / 2 : 0;
    stageSlopeW = staged ? VectorAngle(L2, stageW, false, StagedTaperTolerance) : 0;
    stageSlopeD = staged ? VectorAngle(L2, stageD, false, StagedTaperTolerance) : 0;
    flareW = 2 * flareRun + (staged ? w3 : w1);
    flareD = 2 * flareRun + (staged ? d3 : d1);
    flareOffsetW = S > 0 ? (flareW - (staged ? w3 : w1)) / 2 : 0;
    flareOffsetD = S > 0 ? (flareD - (staged ? d3 : d1)) / 2 : 0;

    const double width = optionValue(OpeningWidth), per = optionValue(WidthPerOpening);
    openings = width > 0 && optionValue(OpeningHeight) > 0 && w2 > width;
    openingsOverflow = false;
    openingCount = 0;
    margin = halfGap = 0;
    if (openings) {
        // Counted in doubles: only a row that fits W2 becomes a count of openings.
        const double count = per > 0 ? std::floor(w2 / per + 1) : NoUpperLimit();
        // W2 = 2500, 1000 per opening and a width of 100 give count = 3 and rest = 2200. Spread
        // evenly, that makes four spaces of 550, so halfGap is 275. With a half gap of 100, the
        // two gaps take 400 and each margin 900.
        const double rest = w2 - count * width, gap = optionValue(HalfGap);
        if (gap == 0) {
            margin = rest / (count + 1);
            halfGap = margin / 2;
        } else {
            margin = (rest - 2 * (count - 1) * gap) / 2;
            halfGap = gap;
        }
        // More openings than W2 takes would be cut outside the panel or through each other.
        if (!(margin >= 0)) {
            // The negated test also catches a margin that is not a number, which margin < 0 would
            // let through. The flag keeps the failure known to checkDimensions after openings is
            // cleared.
            openingsOverflow = true;
            openings = false;
            margin = halfGap = 0;
        } else {
            openingCount = int32_t(count);
        }
    }
    secondOpenings = openings && optionValue(BothPanels) == 1;
}

int ItemClass1308::checkDimensions(int)
{
    readDimensions();
    return openingsOverflow ? DimensionsRefused : DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern: each panel from its bottom left corner, up the flare, the second stage and the main taper
// to the end-2 straight, across and down again

void ItemClass1308::drawPanel(const PanelValues& p, bool widthPanel)
{
    // A width panel leans in depth, so p.slope is the depth's slope and h the slant height. L =
    // 500 with a depth half difference of 100 gives about 509.9.
    const double h = L > 0 ? L / sind(p.slope) : 0;
    const double crossStage = widthPanel ? stageD : stageW;
    // A second stage of zero length is a flat ledge, so its slant is the half difference in the
    // direction the panel leans.
    const double l = !staged ? 0 : L2 != 0 ? L2 / sind(p.stageSlope) : crossStage;
    const double m = p.straight1, o = p.straight2;
    // The end-2 straight widens by r on each side only where there is one.
    const double r = o != 0 ? p.flap : 0;
    beginPart();
    // u is the distance from the bottom edge to the next fold and v the slope of the section just
    // passed, so the folds have to be given from bottom to top. A fold at u = 0 is left out, as
    // nothing lies below it. A straight of 50 and a slant of 509.9 put bends at 50 and 559.9.
    double u = m > 0 ? m : 0, v = 0;
    auto fold = [&](double angle, double slant) {
        if (u > 0)
            addBend(u, angle - v, 0, 0);
        v = angle;
        u += slant;
    };
    if (S > 0)
        fold(flareAngle, S);
    if (l > 0)
        fold(p.stageSlope, l);
    if (h > 0)
        fold(p.slope, h);
    if (o != 0 && u > 0)
        addBend(u, 180 - v, 0, 0);

    if (p.openings) {
        const double width = optionValue(OpeningWidth), height = optionValue(OpeningHeight);
        // The x offset adds up what the left edge moves in on its way up, plus the margin. The
        // current point is reset after the row because the outline starts from the same bottom
        // left corner.
        moveBy(p.half + margin + p.stageOffset + p.flareOffset,
               h + l + parameterValue(WidthStraight1) + S - optionValue(OpeningDrop));
        for (int i = 0; i < openingCount; ++i) {
            drawRoundedRectangle(height, width, 0, 0, 0, 0, 0, 0);
            moveByPolar(2 * halfGap + width, 0);
        }
        resetCurrentPoint();
    }

    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    lineByPolar(m, 90);
    if (S > 0)
        lineBy(p.flareOffset, S);
    lineBy(p.stageOffset, l);
    lineBy(p.half, h);
    if (o != 0)
        lineBy(-r, o);
    lineByPolar(p.top + 2 * r, 0);
    if (o != 0)
        lineBy(-r, -o);
    lineBy(p.half, -h);
    lineBy(p.stageOffset, -l);
    lineBy(p.flareOffset, -S);
    lineByPolar(m, 270);
    // The outline closes because p.bottom is p.top plus twice the three offsets, such as 700 + 2 *
    // 150 = 1000. A changed offset needs a matching bottom size from developFlatPattern.
    lineByPolar(p.bottom, 180);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1308::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    double a = w1, b = d1;
    if (staged) {
        a = w3;
        b = d3;
    }
    if (S > 0) {
        a = flareW;
        b = flareD;
    }
    const double m = parameterValue(WidthStraight1), o = parameterValue(WidthStraight2);
    const double dm = parameterValue(DepthStraight1), dO = parameterValue(DepthStraight2);
    // Width panels take the depth's slopes but the width's half differences, because they lean in
    // depth while their side edges draw in across the width. Their flap is the depth panels' end-2
    // straight, and the reverse holds below.
    PanelValues width{w2, slopeD, halfW, stageSlopeD, stageW, flareOffsetW, a, m, o, dO, openings};
    drawPanel(width, true);
    width.openings = secondOpenings;
    drawPanel(width, true);
    const PanelValues depth{d2, slopeW, halfD, stageSlopeW, stageD, flareOffsetD, b, dm, dO, o, false};
    drawPanel(depth, false);
    drawPanel(depth, false);
}

// ------------------------------------------------------------------------------------------------
// Model: from end 1 at the origin along +y, the widths along x and the depths along z; each stage's walls
// are placed by their corner so that the stages meet

void ItemClass1308::fillModel(Pattern3d* model)
{
    readDimensions();
    auto stage = [&](double wa, double da, double wb, double db, double length, double offsetW, double offsetD,
                     const Point3D& corner) {
        RectangularTaperWalls walls(this, wa, da, wb, db, length, 0, 0, offsetW, offsetD, nullptr, 0, 0,
                                    StageSeamPairRule, 0);
        walls.buildModel(corner, 90, 0, 0);
    };
    stage(w1, d1, w2, d2, L, halfW, halfD, Point3D(0, 0, 0));
    const double stageLength = staged ? L2 : 0;
    // The corner lies L2 down and outward by the half differences, so the stage's W1 x D1 end
    // meets the main taper at y = 0.
    if (staged)
        stage(w3, d3, w1, d1, L2, stageW, stageD, Point3D(-stageW, -L2, -stageD));
    const double bottomW = S > 0 ? flareW : staged ? w3 : w1, bottomD = S > 0 ? flareD : staged ? d3 : d1;
    const double x0 = -stageW - flareOffsetW, z0 = -stageD - flareOffsetD;
    const double y0 = -stageLength - (S > 0 ? flareRise : 0);
    // The length along y is the flare's rise; the flat pattern uses the slant S instead.
    if (S > 0)
        stage(flareW, flareD, staged ? w3 : w1, staged ? d3 : d1, flareRise, flareOffsetW, flareOffsetD,
              Point3D(x0, y0, z0));

    // The straights as flat faces: at end 2 beyond y = L, at the bottom end below y0.
    auto straights = [&](double x, double z, double w, double d, double y, double widthRun, double depthRun) {
        const Point3D c[4] = {Point3D(x, y, z), Point3D(x + w, y, z), Point3D(x + w, y, z + d), Point3D(x, y, z + d)};
        // The first two faces span the width and run by widthRun, the other two span the depth and
        // run by depthRun. A negative run goes down from y, as the bottom straights need.
        addSolidQuad(*model, c[0], c[1], c[1].plusY(widthRun), c[0].plusY(widthRun), 15);
        addSolidQuad(*model, c[3], c[2], c[2].plusY(widthRun), c[3].plusY(widthRun), 15);
        addSolidQuad(*model, c[0], c[3], c[3].plusY(depthRun), c[0].plusY(depthRun), 15);
        addSolidQuad(*model, c[1], c[2], c[2].plusY(depthRun), c[1].plusY(depthRun), 15);
    };
    straights(halfW, halfD, w2, d2, L, parameterValue(WidthStraight2), parameterValue(DepthStraight2));
    straights(x0, z0, bottomW, bottomD, y0, -parameterValue(WidthStraight1), -parameterValue(DepthStraight1));

    model->annotateDimension(W1, Point3D(w1 / 2, 0, 0), AllViews, 0, 0);
    model->annotateDimension(D1, Point3D(0, 0, d1 / 2), AllViews, 0, 0);
    model->annotateDimension(W2, Point3D(halfW + w2 / 2, L, halfD), AllViews, 0, 0);
    model->annotateDimension(D2, Point3D(halfW, L, halfD + d2 / 2), AllViews, 0, 0);
    model->annotateDimension(Length, Point3D(halfW / 2, L / 2, 0), AllViews, 0, 0);
    model->annotateDimension(DepthStraight1, Point3D(x0, y0, z0 + bottomD / 2), AllViews, 0, 0);
    model->annotateDimension(DepthStraight2, Point3D(halfW, L, halfD + d2 / 2), AllViews, 0, 0);
    model->annotateDimension(WidthStraight1, Point3D(x0 + bottomW / 2, y0, z0), AllViews, 0, 0);
    model->annotateDimension(WidthStraight2, Point3D(halfW + w2 / 2, L, halfD), AllViews, 0, 0);
    model->annotateDimension(W3, Point3D(-stageW + w3 / 2, -stageLength, -stageD), AllViews, 0, 0);
    model->annotateDimension(D3, Point3D(-stageW, -stageLength, -stageD + d3 / 2), AllViews, 0, 0);
    model->annotateDimension(StageLength, Point3D(-stageW / 2, -stageLength / 2, 0), AllViews, 0, 0);
    model->annotateDimension(FlareLength, Point3D(x0, (y0 - stageLength) / 2, z0), AllViews, 0, 0);
}
