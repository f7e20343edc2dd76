#pragma once
// The outline of one duct end in space: a closed polyline of 3D points round a rectangle (with or without
// corner radii), a round or a flat oval, standing in the vertical plane through its centre along the
// direction A. Lofting and the developments pair the points of two sections index by index, so every
// outline built from sizes, and every join and assembled outline, follows one fixed layout.
//
// Standard layout for N = 4q segments (N + 9 points): 0 the middle of the top flat; 1 .. q+1 the top corner
// on the +A side (arc angle 0 up to 90); q+2 the middle of the +A side; q+3 .. 2q+3 the bottom corner on
// that side; 2q+4 the middle of the bottom flat; 2q+5 .. 3q+5 and 3q+6 and 3q+7 .. 4q+7 the same on the
// opposite side; N+8 the closing point, equal to point 0. Where a flat has no length its middle repeats the
// ends of its two arcs, so a round repeats its four quarter points. With cornerStart the start, bottom
// middle and closing points sit at the +A ends of the top and bottom flats. The operations that address
// points by index assume N is a multiple of 4.
//
// The join and assembled outlines (CrossSectionJoins.cpp) keep N and the kind but none of the sizes: their
// outline is final.

#include "foundation/DynPtrArray.h"
#include "items/model/Point3D.h"

#include <cstdint>

// Shape codes of CrossSection::kind.
enum : int {
    SectionRounded = 0,        // rectangle with corner radii; also every outline that sets no kind
    SectionRectangle = 1,
    SectionRound = 2,
    SectionOvalStanding = 3,   // height greater than width, round ends at top and bottom
    SectionOvalLying = 4,      // width greater than height, round ends at the sides
    SectionJoinFirst = 5,
    SectionJoinSecond = 6,
    SectionJoinSplayed = 7,
    SectionSlice = 8           // made while slicing; accepted wherever a kind is read
};

// The four codes lofting gives the faces and lines it adds between two sections.
struct FaceStyle {
    void clear() { set(0, 0, 0, 0); }
    void set(int32_t a, int32_t b, int32_t c, int32_t d)
    {
        codes[0] = a;
        codes[1] = b;
        codes[2] = c;
        codes[3] = d;
    }
    int32_t codes[4] = {0, 0, 0, 0};
};

// Moves the first n points, one at a time, to the end; a negative n counts back from the end (n + count);
// 0 or a still negative n moves nothing.
void RotatePointList(DynPtrArray<Point3D>& list, int n);

class CrossSection {
public:
    // Empty: no points, kind 0.
    explicit CrossSection(int segmentCount = 0);
    virtual ~CrossSection() { points.deleteAllObjects(); }
    CrossSection(CrossSection&&) = default;
    // Takes the other's points over; the other is left without points.
    CrossSection& operator=(CrossSection&& other) noexcept;
    CrossSection(const CrossSection&) = delete;
    CrossSection& operator=(const CrossSection&) = delete;

    // --- construction from sizes (the outline is built at once)
    static CrossSection constructEmpty() { return CrossSection(0); }
    static CrossSection construct(const Point3D& origin, double width, double height, double radiusAcross,
                                  double radiusUp, double angle, int segmentCount, int cornerStart);
    static CrossSection constructRectangle(const Point3D& origin, double width, double height, double angle,
                                           int segmentCount);
    static CrossSection constructRound(const Point3D& origin, double diameter, double angle, int segmentCount);
    // Radii H/2: lying.
    static CrossSection constructOval(const Point3D& origin, double width, double height, double angle,
                                      int segmentCount, int cornerStart);
    // The same two sizes standing: width b, height a, radii b/2.
    static CrossSection constructOvalTurned(const Point3D& origin, double a, double b, double angle,
                                            int segmentCount);
    // Kind 4 with a horizontal flat, else 3 with a vertical one, else 2.
    static CrossSection constructOvalByFlats(const Point3D& origin, double r1, double r2, double angle,
                                             int segmentCount, double flatW, double flatH);

    // --- plain rings of N + 1 points (and the repeats asked for), not in the standard layout
    // sweep a1 - a0 in [0, 360), 0 meaning a full turn; the ring stands in the vertical plane along tilt.
    static CrossSection constructTiltedRound(const Point3D& centre, double diameter, double a0, double a1,
                                             int segmentCount, int middleRepeat, double tilt, int close,
                                             int endRepeat);
    static CrossSection constructTiltedEllipse(const Point3D& centre, double radiusH, double radiusV, double a0,
                                               double a1, int segmentCount, int middleDuplicate, double tilt,
                                               int close);

    // --- join outlines of a branch on a round main (CrossSectionJoins.cpp)
    // R -1: half the smaller side. The last argument is not read.
    static CrossSection constructJoinRounded(const Point3D& origin, double mainDiameter, double width,
                                             double height, double radius, double angle, double offset,
                                             int segmentCount, int unused);
    static CrossSection constructJoinSquare(const Point3D& origin, double mainDiameter, double side, double angle,
                                            double offset, int segmentCount, int unused);
    static CrossSection constructJoinRound(const Point3D& origin, double mainDiameter, double diameter,
                                           double angle, double x, double y, double z, int segmentCount);
    static CrossSection constructJoinRoundSecond(const Point3D& origin, double a1, double b, double c, double e,
                                                 double diameter, double angle, int segmentCount);
    static CrossSection constructJoinRoundedAngled(const Point3D& origin, double mainDiameter, double width,
                                                   double height, double radius, double theta, double offset,
                                                   double x, int segmentCount, int unused, int flag,
                                                   double angle);
    static CrossSection constructJoinRoundAngled(const Point3D& origin, double mainDiameter, double diameter,
                                                 double theta, double offset, double y, double z, double w,
                                                 int segmentCount, double extra, int flag);
    static CrossSection constructJoinRoundedSplayed(const Point3D& origin, double mainDiameter, double width,
                                                    double height, double radius, double theta, double offset,
                                                    double x, int segmentCount);
    static CrossSection constructJoinEllipse(const Point3D& origin, double mainDiameter, double radiusH,
                                             double radiusV, double theta, int segmentCount, double h);
    // --- computed and assembled outlines (CrossSectionJoins.cpp)
    static CrossSection constructComputedRing(const Point3D& origin, double mainDiameter, double width,
                                              double height, double a, double b, double theta, int segmentCount,
                                              double h);
    static CrossSection constructComputedRingVertical(const Point3D& origin, double mainDiameter, double width,
                                                      double height, double a, double b, double theta1,
                                                      double theta2, double h, int segmentCount,
                                                      double* outLength, double* outAngle);
    // reference may be null.
    static CrossSection constructJoinOnCone(const Point3D* reference, double d1, double d2, double alpha,
                                            double offset1, double beta, double offset2, double gamma,
                                            int segmentCount);
    // c and d divide the sweep from a to b; 2147483647 marks a dividing angle as not given.
    static CrossSection constructFourArcs(const Point3D& origin, double diameter, double width, double a,
                                          double b, int segmentCount, double c, double d, int kind);
    static CrossSection constructTwoHalfRounds(const Point3D& c1, const Point3D& c2, double d1, double d2,
                                               double a0, double a1, int segmentCount);

    // A new section built from this one's sizes with its kind: the points are rebuilt, not copied.
    CrossSection clone() const;

    // --- operations
    // Appends the outline computed from the fields; callers empty the list first to rebuild.
    virtual void rebuild();
    // Moves the start n points on (as RotatePointList), keeping the outline closed.
    void shiftStart(int n);
    // This section's first half and the other's second half; empty (N 0) when the counts differ. Only the
    // points and whether either has flats are kept.
    CrossSection blend(const CrossSection& other) const;
    // Turns the section's direction by 180 degrees and rebuilds at the stored origin.
    void turnHalf();
    // About x, then y, then z (degrees). With round set the quarter-point repeats are taken out before
    // the turn and put back after it, the start moving with a turn about y.
    void rotate(const Point3D& centre, double ax, double ay, double az, int round);
    // The points move; origin and sizes stay.
    void translate(double dx, double dy, double dz);
    // Refills the points in the standard layout from the other section's plain ring of at least N + 1
    // points, and takes its radii.
    void setFromRing(const CrossSection& other);
    // Subdivides the top and bottom flats into m / 2 steps each (m 0: N), the start moving to the middle
    // of the top flat.
    void respaceFlats(int m);
    // Puts an elliptical arc of N/2 segments (of a cut at theta through a round of D1 by an offset band
    // D2) into the outline: at the middle with middle set, else at the start.
    void fitObliqueArc(double d1, double d2, double offset, double theta, const Point3D& centre, int middle);
    // P + i (Q - P) / n for i = 0 .. n; with repeatEnds the two end points twice.
    void appendLine(const Point3D& p, const Point3D& q, int n, int repeatEnds);
    // Point i; i must be a valid index.
    Point3D pointAt(int i) const;
    void appendCopyOfFirst();
    void appendCopyOfLast();
    int pointCount() const { return points.count(); }

    int32_t segmentCount = 0;
    DynPtrArray<Point3D> points;   // owning, in the standard layout
    double width = 0;
    double height = 0;
    double radiusAcross = 0;
    double radiusUp = 0;
    double flatWidth = 0;          // W - 2 R1; for a blended section only its being non-zero counts
    double flatHeight = 0;         // H - 2 R2; likewise
    double angle = 0;
    int32_t cornerStart = 0;
    Point3D origin;
    int32_t kind = SectionRounded;

private:
    void append(const Point3D& p);
    void removePoint(int i) { points.removeAt(i, true); }
    void insertCopy(const Point3D& p, int index);
};

// The simplest variant for the sizes: a round, a standing or lying oval, a sharp rectangle or a rounded
// one. R -1: half the smaller of W and H. cornerStart reaches only the lying oval.
CrossSection MakeRoundedCrossSection(const Point3D& origin, double width, double height, double radius, double angle,
                                     int segmentCount, int cornerStart);
