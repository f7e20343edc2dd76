/*
 * Builds an obround tray from base, lid and end strips, and draws it as flat parts or as a model.
 * readDimensions copies the parameters into P and fills the lists base and lid with cut-outs,
 * placed about the midpoint between the two end centres. developFlatPattern and fillModel call it
 * first, use the lists and then empty them, so the lists are working storage, not lasting state.
 * checkDimensions also starts there, then tests sizes and counts before it lets the parts be
 * developed. The full and the reduced form share this path and part ways on whether EndMargin is
 * active.
 */
#include "items/nonduct/ItemClass1233.h"

#include "geometry/Island.h"
#include "items/components/OvalCapPlate.h"
#include "items/components/RectangularPlate.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t ObroundTrayChoices[] = {66, 65, -1};
const int32_t ObroundTrayReducedChoices[] = {237, 38, 2144, -1};
// Holds the indexes 0 to 19 once each, closed by the largest 32-bit integer. A new dimension needs
// an entry here as well.
const int32_t ObroundTrayOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19, 10, 11, 12, 13, 14, 15, 2147483647};
constexpr double ObroundTrayMostValue = 2147483647.0;
// More holes or slots than this in one row or column are refused before anything is drawn.
constexpr double ObroundTrayMostCount = 100000.0;

struct ObroundTrayDimension {
    double value;
    int32_t label;
    int32_t unitKind;
};
// A row's position is its parameter index, so the order follows the enum from Length to
// EndHoleCircle.
const ObroundTrayDimension ObroundTrayDimensions[] = {
    {1000, 120, UnitKindLength}, {200, 69, UnitKindLength},  {200, 1, UnitKindLength},    {25, 199, UnitKindLength},
    {25, 1384, UnitKindLength},  {15, 1385, UnitKindLength}, {75, 194, UnitKindLength},   {75, 1386, UnitKindLength},
    {150, 1387, UnitKindLength}, {45, 1388, UnitKindPlain},  {125, 1387, UnitKindLength}, {75, 1386, UnitKindLength},
    {6, 1385, UnitKindLength},   {150, 1389, UnitKindLength}, {10, 1390, UnitKindLength}, {12, 1391, UnitKindLength},
    {200, 1389, UnitKindLength}, {50, 1384, UnitKindLength}, {100, 194, UnitKindLength},  {130, 1456, UnitKindLength}};

// A square whose corner radius is half its side is a circle. The caller owns the result.
RectanglePanel* ObroundTrayCircle(Item* owner, double diameter)
{
    return new RectanglePanel(owner, diameter, diameter, diameter / 2, 0, 0, 0, -1);
}

} // namespace

ItemClass1233::ItemClass1233(int32_t patternNumber)
{
    // Shown flat (2) and never turned, also when read from a file.
    modelHintA = 2;
    if (patternNumber == 0)
        return;
    for (const ObroundTrayDimension& d : ObroundTrayDimensions)
        addDimensions({{d.value, d.label, d.unitKind}});
    addOption(new RangeOption(StripAllowance, 2, -100, 100, 1457, 1));
    this->patternNumber = patternNumber;
    // Hides PanelLength and all dimensions after it. EndMargin is among them, and its being
    // inactive is how readDimensions recognises the reduced form.
    if (patternNumber == ReducedPattern)
        for (int n = PanelLength; n < Dimensions; ++n)
            hideParameter(n);
}

// Labels, order keys and hidden options are set on each call whatever the version; the version
// steps add the options a set still lacks.
void ItemClass1233::upgradeParameters()
{
    const int32_t relabels[] = {2334, 2335, 2336};
    for (int k = 0; k < 3; ++k)
        if (Parameter* p = parameter(LidSlotHeight + k))
            p->label = relabels[k];
    setParameterOrderKeys(ObroundTrayOrder);
    if (parameterSetVersion < 2) {
        const int32_t labels[] = {2332, 2333, 2332};
        for (int k = 0; k < 3; ++k)
            addOption(new ChoiceOption(BaseWindow + k, 0, labels[k], ObroundTrayChoices));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < CurrentVersion) {
        const struct {
            double value;
            int32_t label;
        } slots[] = {{100, 1387}, {20, 1386}, {20, 204}, {20, 205}};
        // Each option takes the current count as its index. The four must therefore follow
        // StripAllowance and the three choices added above, so that they land on SlotLength to
        // RowGap.
        for (const auto& s : slots)
            addOption(new RangeOption(options.count(), s.value, 0, ObroundTrayMostValue, s.label, 1));
        parameterSetVersion = CurrentVersion;
    }
    if (patternNumber == ReducedPattern) {
        hideOption(BaseWindow);
        hideOption(PanelOpening);
        setOptionChoices(WallOpenings, ObroundTrayReducedChoices);
    } else {
        for (int k = SlotLength; k <= RowGap; ++k)
            hideOption(k);
    }
}

// A missing option reads as entry 0, which for the window and opening choices means that they are
// cut.
int ItemClass1233::choice(int k) const
{
    return k < options.count() ? int(std::trunc(options.at(k)->value)) : 0;
}

double ItemClass1233::optionOr(int k, double fallback) const
{
    return k < options.count() ? options.at(k)->value : fallback;
}

// Reads P, so readDimensions must have run. n slots need n - 1 gaps, so n * a + (n - 1) * c <= w
// gives n = (w + c) / (a + c), rounded down. With w 950, a 100 and c 20 that is trunc(8.08) = 8
// slots a row.
void ItemClass1233::perforationCounts(int& nx, int& ny) const
{
    nx = ny = 0;
    const double a = optionOr(SlotLength, 0), b = optionOr(SlotWidth, 0), c = optionOr(SlotGap, 0),
                 g = optionOr(RowGap, 0);
    const double w = P[Length] - 2 * P[Margin], h = P[WallHeight] - 2 * P[Margin];
    if (!(a + c > 0) || !(b + g > 0))
        return;
    const double x = std::trunc((c + w) / (c + a)), y = std::trunc((g + h) / (g + b));
    // The cap of one above the limit keeps the conversion to int within range and still lets
    // checkDimensions see that the limit is exceeded.
    nx = x > 0 ? int(std::min(x, ObroundTrayMostCount + 1)) : 0;
    ny = y > 0 ? int(std::min(y, ObroundTrayMostCount + 1)) : 0;
}

int ItemClass1233::flangeHolesPerRow() const
{
    // Length 1000, flange 25 and pitch 200 give trunc(5.875) = 5 holes. readDimensions gets here
    // before the pitch has been checked; with a pitch of 0 the quotient is infinite and ends at
    // the cap.
    const double n = std::trunc((P[Length] - P[FlangeWidth]) / P[FlangePitch] + 1);
    return n > 0 ? int(std::min(n, ObroundTrayMostCount + 1)) : 0;
}

void ItemClass1233::readDimensions()
{
    base.deleteAllObjects();
    lid.deleteAllObjects();
    ensureCalculated();
    // Parameters beyond the end of a shorter list read as 0.
    for (int n = 0; n < Dimensions; ++n)
        P[n] = n < parameters.count() ? parameterValue(n) : 0;
    fullForm = isParameterActive(EndMargin);
    e2 = fullForm ? P[EndMargin] : P[Margin];
    const double L = P[Length], R = P[Radius], H = P[WallHeight], F = P[FlangeWidth], e = P[Margin];
    // In the flat base a wall covers y from R to R + H, so wall is its centre line.
    const double rw = P[WindowRadius], wall = H / 2 + R;
    lid.insertAt(ObroundTrayCircle(this, P[LidHole]));
    lid.at(0)->x = -L / 2;
    const double hs = P[LidSlotHeight];
    lid.insertAt(new RectanglePanel(this, P[LidSlotLength], hs, hs / 2, -P[LidSlotAngle], L / 2, 0, -1));
    // These two are patterns for the grids and arcs below; they are not list members themselves
    // and are freed on return.
    std::unique_ptr<RectanglePanel> small(ObroundTrayCircle(this, P[SmallHole]));
    std::unique_ptr<RectanglePanel> flange(ObroundTrayCircle(this, P[FlangeHole]));
    if (fullForm) {
        const double wp = P[PanelLength], hp = P[PanelHeight];
        if (choice(BaseWindow) != 1)
            base.insertAt(new RectanglePanel(this, L - 2 * R, 2 * R - 2 * e2, rw, 0, 0, 0, -1));
        if (choice(WallOpenings) != 1) {
            // Horizontal gaps are e2 wide. With L 1000, e2 50 and wp 125 the lower wall has two
            // windows of (1000 - 150) / 2 = 425, and the upper has two of 337.5 with the panel
            // opening between them. The upper windows keep that space free even if the panel
            // opening is not cut.
            const double lower = (L - 3 * e2) / 2, upper = (L - 4 * e2 - wp) / 2;
            for (int side : {-1, 1}) {
                base.insertAt(new RectanglePanel(this, lower, H - 2 * e, rw, 0, side * (L - e2) / 4, -wall, -1));
                base.insertAt(new RectanglePanel(this, upper, H - 2 * e, rw, 0, side * (L + wp) / 4, wall, -1));
            }
        }
        if (choice(PanelOpening) != 1) {
            base.insertAt(new RectanglePanel(this, wp, hp, P[PanelRadius], 0, 0, wall, -1));
            // P[HoleColumns] is the distance between the two hole columns, not a number of
            // columns. The four holes lie level with the panel opening's top and bottom edges.
            small->addGrid(-P[HoleColumns] / 2, wall - hp / 2, P[HoleColumns], hp, 2, 2, base);
        }
        const double d4 = P[EndHole];
        for (int side : {-1, 1}) {
            base.insertAt(ObroundTrayCircle(this, d4));
            base.at(base.count() - 1)->x = side * L / 2;
        }
        const int N = flangeHolesPerRow();
        // The pitch is stretched so that the last hole ends F / 2 short of the far end: 975 / 4 =
        // 243.75 for 5 holes. A single hole has no gap to divide by.
        const double q = N > 1 ? (L - F) / (N - 1) : 0;
        const double baseRow = F / 2 + H + R, lidRow = F / 2 + R;
        // Base and lid use the same x positions, so the holes of the flange and the lid face each
        // other along the straight sides.
        flange->addGrid(F / 2 - L / 2, -baseRow, q, 2 * baseRow, N, 2, base);
        flange->addGrid(F / 2 - L / 2, -lidRow, q, 2 * lidRow, N, 2, lid);
        flange->addArc(L / 2, 0, lidRow, 315, 45, 3, lid);
        flange->addArc(-L / 2, 0, lidRow, 135, 45, 3, lid);
        for (int side : {-1, 1})
            small->addArc(side * L / 2, 0, P[EndHoleCircle] / 2, 0, 90, 4, base);
    } else if (choice(WallOpenings) != 1) {
        const double w = L - 2 * e, h = H - 2 * e;
        if (choice(WallOpenings) == 0) {
            for (int side : {1, -1})
                base.insertAt(new RectanglePanel(this, w, h, rw, 0, 0, side * wall, -1));
        } else if (choice(WallOpenings) == 2) {
            int nx, ny;
            perforationCounts(nx, ny);
            const double a = optionOr(SlotLength, 0), b = optionOr(SlotWidth, 0);
            // What is left after counting whole slots is shared among the gaps: 8 slots of 100 in
            // 950 are placed (950 - 100) / 7 = 121.4 apart, not 120.
            const double px = nx > 1 ? (w - a) / (nx - 1) : 0, py = ny > 1 ? (h - b) / (ny - 1) : 0;
            // A lone slot or row is centred; otherwise the first slot starts at the margin.
            const double x0 = nx == 1 ? 0 : a / 2 - L / 2 + e, y0 = ny == 1 ? h / 2 + e + R : b / 2 + e + R;
            const RectanglePanel slot(this, a, b, b / 2, 0, 0, 0, -1);
            // The second grid mirrors the first onto the opposite wall by negating both its start
            // and its row step.
            slot.addGrid(x0, y0, px, py, nx, ny, base);
            slot.addGrid(x0, -y0, px, -py, nx, ny, base);
        }
    }
}

int ItemClass1233::checkDimensions(int showMessages)
{
    readDimensions();
    for (int n : {Length, Radius})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    // The slot angle may be negative, and hidden dimensions are passed over.
    for (int n = WallHeight; n < Dimensions; ++n)
        if (isParameterActive(n) && n != LidSlotAngle && !parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // Counts that would be unbounded, or too many to draw.
    if (fullForm && !(P[FlangePitch] > 0))
        return FlangePitch;
    // The counts are settled before partCheckAfterDeveloping, so an excessive number is refused
    // before the parts are developed.
    if (fullForm && flangeHolesPerRow() > ObroundTrayMostCount)
        return FlangePitch;
    if (!fullForm && choice(WallOpenings) == 2) {
        if (!(optionOr(SlotLength, 0) + optionOr(SlotGap, 0) > 0) || !(optionOr(SlotWidth, 0) + optionOr(RowGap, 0) > 0))
            return DimensionsRefused;
        int nx, ny;
        perforationCounts(nx, ny);
        // The limit applies to the whole grid on one wall. The product is taken as a double
        // because two capped counts multiply to about 1e10, beyond a 32-bit int.
        if (double(nx) * ny > ObroundTrayMostCount)
            return DimensionsRefused;
    }
    return partCheckAfterDeveloping(showMessages);
}

void ItemClass1233::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const double L = P[Length], R = P[Radius], H = P[WallHeight], F = P[FlangeWidth];
    OvalCapPlate blank(this, L + 2 * R, 2 * R, H, F);
    blank.drawBlank(0);
    for (int k = 0; k < base.count(); ++k)
        blank.addPanel(*base.at(k));
    blank.copyPiecesToOwner();
    // The lid covers the flange too, so R + F takes the place of R, and it has neither wall nor
    // flange of its own.
    OvalCapPlate cover(this, L + 2 * (R + F), 2 * (R + F), 0, 0);
    cover.drawBlank(0);
    for (int k = 0; k < lid.count(); ++k)
        cover.addPanel(*lid.at(k));
    cover.copyPiecesToOwner();
    // A strip is as long as the half circle it closes, pi * R, or about 628 for R 200. It is
    // copied twice, once for each end; without a wall height there is nothing to close.
    if (H > 0) {
        RectangularPlate strip(this, 3.141592653589793 * R, H + optionOr(StripAllowance, 0), nullptr, 0, 0, 1,
                               nullptr);
        strip.developFlatPattern();
        strip.copyPiecesToOwner();
        strip.copyPiecesToOwner();
    }
    base.deleteAllObjects();
    lid.deleteAllObjects();
}

void ItemClass1233::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    constexpr int baseView = 9, lidView = 18;
    const double L = P[Length], R = P[Radius], H = P[WallHeight], F = P[FlangeWidth];
    const int segments = segmentSetting();
    auto line = [&](double x0, double y0, double x1, double y1, int views, int style) {
        model->addLine(Point3D(x0, y0, 0), Point3D(x1, y1, 0), views, style);
    };
    // The base blank from the centre of its left end.
    const double out = R + H + F;
    line(0, R, 0, out, baseView, StyleModelLine);
    line(0, out, L, out, baseView, StyleModelLine);
    line(L, out, L, R, baseView, StyleModelLine);
    line(L, -R, L, -out, baseView, StyleModelLine);
    line(L, -out, 0, -out, baseView, StyleModelLine);
    line(0, -out, 0, -R, baseView, StyleModelLine);
    model->addArc(Point3D(0, 0, 0), R, 90, 270, baseView, segments, StyleModelLine);
    model->addArc(Point3D(L, 0, 0), R, 270, 90, baseView, segments, StyleModelLine);
    line(0, -R - H, L, -R - H, baseView, StyleAnnotationLine);
    line(L, R + H, 0, R + H, baseView, StyleAnnotationLine);
    // The model's origin is the left end centre while the lists are placed about the middle, hence
    // the shift by L / 2.
    drawPanelOutlines(base, Point3D(L / 2, 0, 0));
    // The lid in its own view, about the same centre.
    const double r = R + F;
    line(0, r, L, r, lidView, StyleModelLine);
    line(L, -r, 0, -r, lidView, StyleModelLine);
    model->addArc(Point3D(0, 0, 0), r, 90, 270, lidView, segments, StyleModelLine);
    model->addArc(Point3D(L, 0, 0), r, 270, 90, lidView, segments, StyleModelLine);
    drawPanelOutlines(lid, Point3D(L / 2, 0, 0));
    model->annotateDimension(Length, Point3D(L / 2, out, 0), baseView, 0, 0);
    model->annotateDimension(Radius, Point3D(0, R / 2, 0), baseView, 0, 0);
    model->annotateDimension(WallHeight, Point3D(L, R + H / 2, 0), baseView, 0, 0);
    model->annotateDimension(FlangeWidth, Point3D(L, R + H + F / 2, 0), baseView, 0, 0);
    model->annotateDimension(Margin, Point3D(L / 2, R + P[Margin] / 2, 0), baseView, 0, 0);
    model->annotateDimension(WindowRadius, Point3D(L / 2, 0, 0), baseView, 0, 0);
    for (int n : {LidHole, LidSlotHeight, LidSlotLength, LidSlotAngle})
        model->annotateDimension(n, Point3D(n == LidHole ? 0 : L, 0, 0), lidView, 0, 0);
    for (int n : {PanelLength, PanelHeight, PanelRadius})
        model->annotateDimension(n, Point3D(L / 2, R + H / 2, 0), baseView, 0, 0);
    for (int n : {FlangeHole, FlangePitch})
        model->annotateDimension(n, Point3D(P[FlangeWidth] / 2, -r + F / 2, 0), lidView, 0, 0);
    for (int n : {EndMargin, EndHole, EndHoleCircle})
        model->annotateDimension(n, Point3D(0, 0, 0), baseView, 0, 0);
    base.deleteAllObjects();
    lid.deleteAllObjects();
}
