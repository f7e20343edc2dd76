#pragma once
// The stretch-out of a round or oval duct end cut by a mitre or by a saddle where a branch sits on a round
// main. The girth is laid out along x in N equal segments, and at each division a height along y gives the
// true length of that generator line from a reference line to the cut; the heights become the curved edge of
// a flat pattern. Cross-sections read the heights directly for their 3D saddle rings.
//
// Positions of the height list (N + 9 of them, N a multiple of 4): 0; the first quarter 1 .. N/4 + 1; a
// quarter point N/4 + 2; the second quarter N/4 + 3 .. N/2 + 3; a half point N/2 + 4; the third quarter
// N/2 + 5 .. 3N/4 + 5; a quarter point 3N/4 + 6; the last quarter 3N/4 + 7 .. N + 7; and N + 8, the end,
// equal to position 0. The flat steps around the quarter and half points carry the flats of an oval: flatA
// split in halves around the quarter points, flatB around the half point and over the start and the end;
// every other step is one girth segment wide.
//
// Every height that divides by the tangent of a cut or branch angle is computed as x cos a / sin a, so a
// square cut (90 degrees) has height 0 and a square branch loses its tangent terms instead of dividing by
// zero. A cut or branch at 0 or 180 degrees has no development.

#include "foundation/CursorList.h"

// What a development draws into: the flat-pattern pen of the item being developed.
class DevelopmentPen {
public:
    virtual ~DevelopmentPen() = default;
    // A line from the pen by (dx, dy); the pen skips a step too short to draw.
    virtual void lineBy(double dx, double dy) = 0;
    // The item's notch tick for its section.
    virtual void drawSectionTick() = 0;
    // The path element of a kind sized for the item's section.
    virtual void addSectionSizedElement(int kind, int flag) = 0;
};

class Item;

// The flat-pattern pen of an item: lines and notch ticks at its pen, marks sized for the given section kind.
class ItemDevelopmentPen : public DevelopmentPen {
public:
    ItemDevelopmentPen(Item& item, int markSection) : item(item), markSection(markSection) {}
    void lineBy(double dx, double dy) override;
    void drawSectionTick() override;
    void addSectionSizedElement(int kind, int flag) override;

private:
    Item& item;   // not owned
    int markSection;
};

// x cos a / sin a: a square branch (90 degrees) loses the term instead of dividing by a pole, and a branch
// along the main (0 or 180 degrees), which has no such term, answers 0.
double OverTangent(double x, double a);

// The depth of a main cylinder of radius Rm at the lateral position r sin theta + o of a branch profile
// point, measured along a branch at the angle A.
double SaddleDepth(double Rm, double r, double A, double o, double theta);

// Angles on the circle of a round main of radius R (degrees in [0, 360), 0 across the main on the +z side,
// 90 at the top), for a wall whose line passes the point h + z across and H above the main's axis and
// leans by tilt from the upright.
// Where the tangent from that point touches the circle.
double MainCircleTangentAngle(double R, double h, double H, double z);
// Where the wall's line meets the circle (the upper meeting point). A line that passes the circle by
// answers by missMode: 1 the angle 0, 0 the tangent angle, any other mode MainCircleMiss, which no caller
// may take for an angle.
double MainCircleMeetAngle(double R, double h, double H, double z, double tilt, int missMode);
constexpr double MainCircleMiss = 2147483647.0;

class RoundDevelopment {
public:
    // The height formula a development was built with.
    enum class Variant { Round, Saddle, TwoDiameters, TwoCylinders };

    // --- the seven ways to make one
    // A round duct cut at cutAngle to its axis, with flats for an oval.
    static RoundDevelopment constructRound(double diameter, double flatA, double flatB, double cutAngle, int N);
    static RoundDevelopment constructRoundReordered(double diameter, double cutAngle, int N, double flatA, double flatB);
    static RoundDevelopment constructRoundPlain(double diameter, double cutAngle, int N);
    // A rounded-rectangle branch on a round main: cornerRadius -1 is half the smaller side; the corner
    // arcs make the girth, and the flats of the branch only steps of zero width. The two ignored values
    // are not read.
    static RoundDevelopment constructRoundedRectangle(double mainDiameter, double width, double depth,
                                                      double cornerRadius, double branchAngle, double offset, int N,
                                                      double ignored1, double ignored2, int squareEnds,
                                                      double endAngle);
    // A round branch on a round main.
    static RoundDevelopment constructRoundBranch(double mainDiameter, double branchDiameter, double branchAngle,
                                                 double offset, int N, double ignored1, double ignored2,
                                                 int squareEnds);
    static RoundDevelopment constructTwoDiameters(double mainDiameter, double branchDiameter, double angle1,
                                                  double offset, double angle2, double length, int N, int mode);
    // The third value is kept but not read.
    static RoundDevelopment constructTwoCylinders(double radius1, double radius2, double ignored, double angle1,
                                                  double branchDiameter, double angle2, int N);

    // Rotates the heights left by a positions (negative a counts from the end), keeping the list closed,
    // and moves the marks with them; the widths follow through startOffset.
    void setStart(int a);
    // A mark of a kind at a position, once per position.
    void addMark(int position, int kind);
    // The width of the step into position i.
    double segmentWidthAt(int i) const;
    // The direction of the stretch-out edge at position i, forward or backward, over steps of zero width;
    // 0 when no step has a width.
    double edgeAngleAt(int i, int backward);
    // Draws the edge from position start to end (-1: the whole edge; raw indices are used as they stand).
    // Backward the edge is the mirror image of the forward edge about a horizontal line, not its retrace;
    // negate turns the heights over. The marks of a position are placed when the steps on both sides of
    // it (or one step further out, past a zero-width step) have a width.
    void draw(DevelopmentPen& pen, int forward, int negate, int start, int end, int notchForKind2, int rawIndices);

    Variant variant = Variant::Round;
    int segmentCount = 0;       // N
    double segmentWidth = 0;    // one girth segment on the flat
    int startOffset = 0;
    double flatA = 0;
    double flatB = 0;
    double flatHeightA = 0;     // the round variant's heights at the quarter and half points
    double flatHeightB = 0;
    CursorList<double> heights;
    CursorList<int> markPositions;   // unique
    CursorList<int> markKinds;       // in step with markPositions

    // --- the variants' values
    double diameter = 0;        // round: the duct's; saddle and two diameters: the main's
    double cutAngle = 0;
    double width = 0;           // saddle: the branch section
    double depth = 0;
    double cornerRadius = 0;
    double branchAngle = 0;
    double offset = 0;          // saddle, two diameters: the branch axis's lateral offset
    int squareEnds = 0;
    double endAngle = 0;
    double branchDiameter = 0;  // two diameters, two cylinders
    double angle1 = 0;
    double angle2 = 0;
    double length = 0;
    int mode = 0;
    double radius1 = 0;         // two cylinders
    double radius2 = 0;
    double unusedValue = 0;

private:
    // Fills the heights by the variant's formula.
    void computeHeights();
    void roundHeights();
    void saddleHeights();
    void twoDiameterHeights();
    void twoCylinderHeights();
    // The N + 9 heights of the two formulas that repeat the quarter and half values: t(0); t(0 .. N/4);
    // t(N/4); t(N/4 .. N/2); t(N/2); t(N/2 .. 3N/4); t(3N/4); t(3N/4 .. N); t(N).
    void quarterRepeatedHeights(const double* t);
    void placeMarks(DevelopmentPen& pen, int i, int start, int end, int notchForKind2);
    int positionCount() const { return segmentCount + 8; }
};
