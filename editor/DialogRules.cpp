/*
 * Does the calculations behind several editor dialogs as plain functions and small value structs.
 * Stored settings become control states and are turned back again, as with the snap radius checks
 * or fromValues and toValues, and both directions share the same tables and marker constants. The
 * scale struct recomputes its factor and sizes from whichever value was entered, and the translate
 * functions resolve mark-point codes before subtracting. The last two functions tally a part's
 * islands and build the outline of a rectangular hole.
 */
#include "editor/DialogRules.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void SnapRadiusChecks(int radiusOn, double radius, bool& unlimited, bool& fromPickRadius)
{
    // The exact comparison works because SnapRadiusFromChecks stores this same constant; a
    // radiusOn of 0 clears both checks.
    unlimited = radiusOn && radius == UnlimitedSearchRadius;
    fromPickRadius = radiusOn && radius != UnlimitedSearchRadius;
}

void SnapRadiusFromChecks(bool unlimited, bool fromPickRadius, int pickRadius, int& radiusOn, double& radius)
{
    radiusOn = unlimited || fromPickRadius ? 1 : 0;
    // If both checks are set the pick radius wins; with neither, the unlimited value is stored
    // although radiusOn is 0.
    radius = fromPickRadius ? static_cast<double>(pickRadius) : UnlimitedSearchRadius;
}

const std::vector<double>& SimplifyTolerances(bool metric)
{
    static const std::vector<double> millimetres = {0.001, 0.01, 0.05, 0.1, 0.2, 0.5, 1.0};
    // Both tables need the same length, since a bar position indexes either one; 1/25400 inch
    // equals the 0.001 mm entry.
    static const std::vector<double> inches = {1 / 25400.0, 1 / 1000.0, 1 / 500.0, 1 / 128.0,
                                               1 / 64.0,    1 / 32.0,   1 / 16.0};
    return metric ? millimetres : inches;
}

const std::vector<double>& SimplifyAngles()
{
    static const std::vector<double> angles = {0, 5, 10, 15, 20, 30, 45};
    return angles;
}

int NearestTableIndex(const std::vector<double>& table, double value)
{
    int best = 0;
    for (int i = 1; i < static_cast<int>(table.size()); ++i)
        if (std::fabs(table[static_cast<size_t>(i)] - value) < std::fabs(table[static_cast<size_t>(best)] - value))
            best = i;
    return best;
}

double ShownSimplifyTolerance(double stored, bool metric)
{
    return stored == 2147483647.0 ? SimplifyTolerances(metric)[3] : stored;
}

int SimplifyTolerancePosition(double first, double second, double third, bool metric)
{
    // Tolerances 0.1, 0.1 and 1.0 mm average 0.4, which is nearest 0.5, so the bar stands at 5.
    return NearestTableIndex(SimplifyTolerances(metric), (first + second + third) / 3);
}

void SimplifyPositions::fromValues(const double tolerances[3], double angleValue, bool metric)
{
    // Setting the applied copies too means that toValues writes nothing until a bar moves.
    tolerance = appliedTolerance = SimplifyTolerancePosition(tolerances[0], tolerances[1], tolerances[2], metric);
    angle = appliedAngle = NearestTableIndex(SimplifyAngles(), angleValue);
}

void SimplifyPositions::toValues(double tolerances[3], double& angleValue, bool metric)
{
    // Three typed tolerances of 0.12 mm give position 3 and survive while the bar stays there; at
    // position 4 all three become 0.2.
    if (tolerance != appliedTolerance)
        for (int i = 0; i < 3; ++i)
            tolerances[i] = SimplifyTolerances(metric)[static_cast<size_t>(tolerance)];
    if (angle != appliedAngle)
        angleValue = SimplifyAngles()[static_cast<size_t>(angle)];
    // Without this, a second call would overwrite values typed after the first.
    appliedTolerance = tolerance;
    appliedAngle = angle;
}

double SimplifyLengthTolerance(int decimals)
{
    static const double steps[] = {0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001};
    // Clamping keeps the index within the six steps: 0 decimals gives 0.1, 3 gives 0.001 and 8
    // gives 0.000001.
    return steps[std::clamp(decimals, 1, 6) - 1];
}

ScaleValues::ScaleValues(double w, double h) : width(w), height(h), newWidth(w), newHeight(h) {}

void ScaleValues::chooseConversion(int radio)
{
    // The conversion replaces the factor instead of multiplying it, so choosing it twice does not
    // compound.
    if (radio == 1)
        factor = 1 / 25.4;
    else if (radio == 2)
        factor = 25.4;
    newWidth = factor * width;
    newHeight = factor * height;
}

void ScaleValues::typeFactor(double f)
{
    factor = f;
    newWidth = factor * width;
    newHeight = factor * height;
}

void ScaleValues::typeNewWidth(double w)
{
    newWidth = w;
    // A width of 200 typed as 50 gives factor 0.25, and a height of 100 becomes 25. The zero test
    // avoids a division by zero.
    factor = width != 0 ? w / width : 1;
    newHeight = height * factor;
}

void ScaleValues::typeNewHeight(double h)
{
    newHeight = h;
    factor = height != 0 ? h / height : 1;
    newWidth = width * factor;
}

void ScaleValues::remeasure(double w, double h)
{
    width = w;
    height = h;
    newWidth = factor * w;
    newHeight = factor * h;
}

double TranslateCodes::resolveX(double v) const
{
    // The first code, 838861, gives points[0]. isCode keeps the index in range, and the base code
    // itself passes through as a plain number.
    return isCode(v) ? points[static_cast<size_t>(v - TranslateBaseCode - 1)].x : v;
}

double TranslateCodes::resolveY(double v) const
{
    return isCode(v) ? points[static_cast<size_t>(v - TranslateBaseCode - 1)].y : v;
}

Point3 TranslateToPoint(double distance, double angle)
{
    if (distance == 0)
        return Point3(0, 0);
    const double a = angle * 3.14159265358979323846 / 180;
    return Point3(std::cos(a) * distance, std::sin(a) * distance);
}

void TranslateDistanceAngle(const Point3& to, double& distance, double& angle)
{
    distance = std::sqrt(to.x * to.x + to.y * to.y);
    // A zero vector has no direction, so its angle is set to 0.
    angle = distance > 0 ? VectorAngle(to.y, to.x, true, 0.01) : 0;
}

bool TranslateAngleValid(double angle)
{
    return angle >= -360 && angle <= 360;
}

void TranslateMove(const TranslateCodes& codes, double fromX, double fromY, double toX, double toY,
                   Point3& displacement, Point3& centre, bool& fromGiven)
{
    // The base code in both coordinates means that no from point was entered; in one alone it
    // stands for 0.
    fromGiven = !(fromX == TranslateBaseCode && fromY == TranslateBaseCode);
    if (fromGiven) {
        if (fromX == TranslateBaseCode)
            fromX = 0;
        if (fromY == TranslateBaseCode)
            fromY = 0;
    }
    // x and y are resolved separately, so the x of one mark point can be paired with a typed y.
    const Point3 to(codes.resolveX(toX), codes.resolveY(toY));
    if (fromGiven) {
        const Point3 from(codes.resolveX(fromX), codes.resolveY(fromY));
        displacement = Point3(to.x - from.x, to.y - from.y);
        centre = from;
    } else {
        displacement = to;
        centre = Point3(0, 0);
    }
}

std::vector<std::pair<int, int>> PartInfoCounts(Part& part, unsigned mask, bool withJobItem)
{
    int cut[3] = {0, 0, 0}, cutAll = 0, islands = 0, elements = 0;
    const char* others[] = {"MT", "PT", "BT", "DT", "TT", "NT"};
    int other[6] = {0, 0, 0, 0, 0, 0};
    for (Island* island : part.islands) {
        ElementIterator it(mask, island);
        // An island skipped here is left out of the totals as well as the lines by kind.
        if (!island || !it.isValid() || !it.path())
            continue;
        ++islands;
        elements += it.count();
        // The first path's name sets the kind by its first two letters; without a path the empty
        // name matches no prefix.
        const char* name = island->path(0) ? island->path(0)->name.c_str() : "";
        if (std::strncmp(name, "CT", 2) == 0) {
            ++cutAll;
            const int side = island->kind == IslandOuter ? 0 : island->kind == IslandInner ? 1 : 2;
            ++cut[side];
        }
        for (int k = 0; k < 6; ++k)
            if (std::strncmp(name, others[k], 2) == 0)
                ++other[k];
    }
    std::vector<std::pair<int, int>> lines;
    const auto add = [&lines](int text, int count) {
        if (count != 0)
            lines.emplace_back(text, count);
    };
    if (withJobItem) {
        add(1038, cutAll);
    } else {
        add(1009, cut[0]);
        add(1010, cut[1]);
        add(1011, cut[2]);
    }
    for (int k = 0; k < 6; ++k)
        add(219 + k, other[k]);
    add(1039, islands);
    add(265, elements);
    return lines;
}

std::vector<PathElement*> RectangleHoleOutline(double width, double height, double radius, const Point3& centre,
                                               double angle)
{
    double r = std::max(radius, 0.0);
    double a = width / 2 - r, b = height / 2 - r;
    // A 40 by 10 hole with radius 8 gives b = -3, so r becomes 5, a 15 and b 0: a slot without its
    // vertical sides.
    if (a < 0 || b < 0) {
        r = std::min(width / 2, height / 2);
        a = width / 2 - r;
        b = height / 2 - r;
    }
    const double cx = centre.x, cy = centre.y;
    std::vector<PathElement*> out;
    const auto line = [&out](double x1, double y1, double x2, double y2) {
        if (x1 != x2 || y1 != y2)
            out.push_back(new LineElement(x1, y1, x2, y2));
    };
    const auto corner = [&out, r](double x, double y, double from, double to) {
        if (r > 0)
            out.push_back(new ArcElement(x, y, r, from, to, 0));
    };
    // Each piece starts where the previous one ends, so the order of these calls keeps the outline
    // connected.
    line(cx - a, cy - b - r, cx + a, cy - b - r);
    corner(cx + a, cy - b, 270, 360);
    line(cx + a + r, cy - b, cx + a + r, cy + b);
    corner(cx + a, cy + b, 0, 90);
    line(cx + a, cy + b + r, cx - a, cy + b + r);
    corner(cx - a, cy + b, 90, 180);
    line(cx - a - r, cy + b, cx - a - r, cy - b);
    corner(cx - a, cy - b, 180, 270);
    if (angle != 0)
        for (PathElement* e : out)
            e->rotate(centre, angle);
    return out;
}
