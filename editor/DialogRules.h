#pragma once
// The arithmetic behind the editor's settings and value dialogs, apart from any window: the snap search
// radius checks, the simplify track-bar positions, the scale dialog's factor and sizes, the translate
// dialog's mark-point codes and displacement, and the part information lines.

#include "foundation/Point3.h"

#include <utility>
#include <vector>

class Part;
class PathElement;

// --- snap settings
constexpr double UnlimitedSearchRadius = 2147483647.0;
// The two radius checks as the stored setting shows them: unlimited, or from the pick radius.
void SnapRadiusChecks(int radiusOn, double radius, bool& unlimited, bool& fromPickRadius);
// The setting the checks give: off with neither; the pick radius with the second; else unlimited.
void SnapRadiusFromChecks(bool unlimited, bool fromPickRadius, int pickRadius, int& radiusOn, double& radius);

// --- simplify settings
// The seven tolerances of the shared track bar (metric or inch), and the seven angles.
const std::vector<double>& SimplifyTolerances(bool metric);
const std::vector<double>& SimplifyAngles();
// The table index nearest the value; the lower one on equal distances.
int NearestTableIndex(const std::vector<double>& table, double value);
// A stored tolerance of the unset value shows as entry 3 of the table.
double ShownSimplifyTolerance(double stored, bool metric);
// The tolerance track bar's position: the entry nearest the mean of the three.
int SimplifyTolerancePosition(double first, double second, double third, bool metric);
// The two track bars' positions and the positions last applied to the values: a bar moved since gives
// its table entry to all three tolerances (or to the angle); one left alone keeps typed values.
struct SimplifyPositions {
    int tolerance = 3;
    int angle = 3;
    int appliedTolerance = 3;
    int appliedAngle = 3;
    // Both positions (and their applied copies) from the values.
    void fromValues(const double tolerances[3], double angleValue, bool metric);
    void toValues(double tolerances[3], double& angleValue, bool metric);
};
// The length tolerance of the path reducer by the units' decimals: 0.1 for one decimal down to 0.000001.
double SimplifyLengthTolerance(int decimals);

// --- scale
struct ScaleValues {
    double width = 0;
    double height = 0;
    double factor = 1;
    double newWidth = 0;
    double newHeight = 0;

    ScaleValues(double width, double height);
    // 0 keeps the factor, 1 millimetres to inches, 2 inches to millimetres.
    void chooseConversion(int radio);
    void typeFactor(double f);
    // The factor from the new size; 1 when the part has none in that direction.
    void typeNewWidth(double w);
    void typeNewHeight(double h);
    // The part measured again: the new sizes follow the factor.
    void remeasure(double w, double h);
};

// --- translate
constexpr double TranslateBaseCode = 838860.0;
struct TranslateCodes {
    // The mark points listed, in code order: code base + 1 + i stands for points[i].
    std::vector<Point3> points;
    double lastCode() const { return TranslateBaseCode + static_cast<double>(points.size()); }
    bool isCode(double v) const { return v > TranslateBaseCode && v <= lastCode(); }
    // A code as the x (or y) of its point; any other value as it is.
    double resolveX(double v) const;
    double resolveY(double v) const;
};
// The to point of a distance and a direction in degrees.
Point3 TranslateToPoint(double distance, double angle);
// Distance and direction of the to point from the origin.
void TranslateDistanceAngle(const Point3& to, double& distance, double& angle);
bool TranslateAngleValid(double angle);
// What the caller moves and turns about: a from x (or y) of the base code alone counts as 0; with a from
// point the displacement is to minus from about the from point, without one the to point about the
// origin. Codes are resolved first.
void TranslateMove(const TranslateCodes& codes, double fromX, double fromY, double toX, double toY,
                   Point3& displacement, Point3& centre, bool& fromGiven);

// --- part information
// The lines of the part information, as dictionary text and count, in their order (only counts that are
// not 0); the islands are walked with the element mask. With a job item the cut sides give way to one
// line of all "CT" islands.
std::vector<std::pair<int, int>> PartInfoCounts(Part& part, unsigned mask, bool withJobItem);

// --- holes of set shape
// The outline of a rectangular hole, counter-clockwise from the bottom edge, turned by the angle about
// its centre: a corner radius too large for the sides becomes half the smaller side (a slot when the
// rectangle is longer than high), and sides of no length are left out. The caller owns the elements.
std::vector<PathElement*> RectangleHoleOutline(double width, double height, double radius, const Point3& centre,
                                               double angle);
