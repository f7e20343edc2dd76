#pragma once
// The panel body of the directly drawn rectangular fittings: two flat faces a depth apart, each cut along its
// centre line into a right and a left half, a long half cut once more across its length, and a wrapper
// that follows the halves' outline between the faces.
//
// RectBodySide is one piece of one face, described in its own plane: x across the face (x = 0 the centre
// line, right pieces at positive x), y along the body (the straight runs from y = 0 down to -length). Its
// profile is the outline from the centre line round the outer edge back to the centre line: start edge
// line, start corner arc, straight (kinked outward at mid-length when sloped), end corner arc, end edge
// line. Its inner edge is the centre line, or the piece's half of the face's opening joined to the profile
// ends by centre-line stretches. RectBody holds the pieces of both faces, near face first, so that piece
// i and piece i + n/2 are opposite each other, and builds the faces of the 3D model from them.
//
// Calling order: construct, setOpenings, then buildModel (with or without a model). The flat parts are
// drawn by the item classes from the pieces' values (RectBodyItem).

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"

#include <cstdint>
#include <vector>

class Island;
class IslandPath;
class Pattern3d;

// A start rise or end drop of this value is derived from the edge angle.
constexpr double DerivedRise = 90909;

// Split states of a piece.
enum : int32_t {
    WholeHalf = 0,
    UpperLeft = 1,
    UpperRight = 2,
    LowerLeft = 4,
    LowerRight = 8
};

// Null-safe reads of the pieces' int lists: an index outside the list answers a shared slot that reads 0
// (set again at every call), so a write through it is lost.
struct IntArray {
    static int32_t* at(std::vector<int32_t>& array, int index);
};

class RectBodySide {
public:
    RectBodySide(double planeOffset, double length, double halfWidth, double startAngle, double startRadius,
                 double endAngle, double endRadius, double startRise, double endDrop, double slopeAngle, double shift);
    ~RectBodySide();
    RectBodySide(const RectBodySide&) = delete;
    RectBodySide& operator=(const RectBodySide&) = delete;

    // Cuts the piece x above its far end: this piece keeps the start corner (length L - x), the new one, which
    // the caller owns, takes the far end (length x). None unless 0 < x < L, or x = 0 with an end radius, or
    // x = L with a start radius.
    RectBodySide* splitAt(double x);
    // A copy of the face's opening centred on the centre line at y = position (the inner edge until
    // buildInnerEdge replaces it), and an unmoved copy kept as the piece's opening; none clears both.
    void setOpening(const Island* island, double position);
    // Builds the profile (once), aligns the piece under the piece it was cut from (a whole half starts at
    // y = 0), builds the inner edge, pairs the points and, with a model, adds the piece's faces at z = its
    // plane offset.
    void addFaces(Pattern3d* model, double step);
    void buildProfile();
    void buildInnerEdge();
    void pairOutlinePoints(Island& outline, Island& inner, double step);
    // Replaces the arc at the index of the path by chords of about step degrees (sweep / (sweep / step + 0.5)
    // each, the last one what is left); answers the number of points placed inside the arc. An element that
    // is no arc, or an arc without sweep, is left alone.
    static int subdivideArc(IslandPath& path, int index, double step);

    bool isRight() const { return halfWidth >= 0; }
    bool isUpper() const { return splitState == UpperLeft || splitState == UpperRight; }
    bool isLower() const { return splitState == LowerLeft || splitState == LowerRight; }

    RectBodySide* parent = nullptr;   // not owned: the piece this one was cut from
    Point3 profileStart;              // where the profile leaves the centre line
    Point3 profileEnd;                // where it comes back to it
    double planeOffset = 0;           // 0 the near face, minus the depth the far face
    double length = 0;
    double halfWidth = 0;             // signed: negative for a left piece
    double startAngle = 0;
    double startRadius = 0;
    double endAngle = 0;
    double endRadius = 0;
    double startRise = DerivedRise;
    double endDrop = DerivedRise;
    double slopeAngle = 0;
    double shift = 0;                 // how far the piece lies below the start of its half
    double openingCentre = 0;         // y of the placed opening's centre, before the piece was aligned
    Island* innerEdge = nullptr;      // owned
    Island* profile = nullptr;        // owned
    Island* opening = nullptr;        // owned: the face's opening, unmoved, as an inner island
    std::vector<Point3> profilePoints;
    std::vector<Point3> innerPoints;
    std::vector<double> bisectorAngles;
    std::vector<int32_t> pairing;     // per inner point, the profile point it is joined to
    int32_t splitState = WholeHalf;
};

// The slot of the piece at the index; a shared empty slot outside the array.
RectBodySide*& atSide(DynPtrArray<RectBodySide>& pieces, int index);
// Deletes the pieces of an owning array (a non-owning one is only emptied).
void deleteSides(DynPtrArray<RectBodySide>& pieces);

class RectBody {
public:
    // Both halves of the same length and radii; the halves' angles corrected so that both edge lines meet
    // the centre line at one height (slopeCorrection against the left half-width).
    RectBody(double length, double leftHalfWidth, double rightHalfWidth, double depth, double startAngle,
             double startRadius, double endAngle, double endRadius, double leftSplit, double rightSplit,
             double leftSlope, double rightSlope);
    ~RectBody();
    RectBody(const RectBody&) = delete;
    RectBody& operator=(const RectBody&) = delete;

    // Halves described one by one; only the right half's angles are corrected. The caller owns the body.
    static RectBody* fromHalves(double leftLength, double rightLength, double leftHalfWidth, double rightHalfWidth,
                                double depth, double leftStartAngle, double leftStartRadius, double leftEndAngle,
                                double leftEndRadius, double rightStartAngle, double rightStartRadius,
                                double rightEndAngle, double rightEndRadius, double leftSplit, double rightSplit,
                                double leftSlope, double rightSlope);

    // The near face's pieces take opening b at position b, the far face's opening a at position a; each
    // position is measured from the middle of the reference length.
    void setOpenings(const Island* openingA, double positionA, const Island* openingB, double positionB);
    // Every piece's faces (a step of 20 degrees along arcs), and with a model the wrapper between
    // opposite pieces.
    void buildModel(Pattern3d* model);
    // (x, y): the angle corrections of the left and of the right pieces that make a half of half-width a
    // meet the centre line at the height the reference half does at the angle; (0, 0) for equal
    // half-widths or an angle of 0 or less.
    Point3 slopeCorrection(double a, double angle) const;

    int count() const { return pieces.count(); }
    RectBodySide* piece(int i) { return atSide(pieces, i); }

    double referenceLength = 0;
    double referenceHalfWidth = 0;
    double depth = 0;
    double leftSlope = 0;
    double rightSlope = 0;
    DynPtrArray<RectBodySide> pieces;   // owned: near face first, then the far face in the same order

private:
    RectBody() = default;
    // The four whole halves in the order near right, near left, far right, far left.
    void makeHalves(const RectBodySide& right, const RectBodySide& left);
    // Splits the halves and orders the pieces: near right, near left, near-left lower, near-right lower,
    // then the far face the same way.
    void split(double leftSplit, double rightSplit, double total);
};
