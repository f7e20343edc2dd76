#pragma once
// The round pipe of a branch or a round reducer: diameter D1 at one end, D2 at the other, over a length L,
// with collars at both ends. A straight cone (sides offset symmetrically) is cut as sectors of a flat
// annulus (of a disc when one diameter is 0), optionally cut into concentric rings and into pieces at seam
// angles; any other piece is developed between its two round end sections.
//
// The sector's apex is the origin; the sector spans 180 - half to 180 + half, the big end on the outer arc
// (radius outerRadius), the small end on the inner arc (innerRadius).

#include "items/components/PatternComponent.h"

#include "items/model/Point3D.h"

#include <cstdint>
#include <memory>
#include <vector>

class Island;
class IslandPath;
class Part;
class Passer;
class SurfacePlacedIsland;

class RoundBranchPiece : public PatternComponent {
public:
    RoundBranchPiece(Item* owner, double D1, double D2, double L, double o1, double o2, double k1, double k2,
                     int centred, int noCone, double axisAngle);

    double radiusAt(double x) const;
    // The largest round that fits the piece at x for a branch at the angle, the cone narrowing under it;
    // n the branch's segment count.
    double largestInscribedDiameter(double x, double angle, int n);
    void setSeamAngles(double first, int n);
    // For a one-piece cone: whether the sector leaves room for the seam's two allowances.
    int seamFits(int seam);

    // The passer's end connectors (ints1 0 and 1) and seams (ints2 0 the seam, 1 the ring cuts' seam) are
    // copied: the owner may free the passer before the parts are regrouped or cut into rings. mode 3 turns
    // off the corner marks of a developed surface.
    void develop(const Passer* passer, int segments, const SurfacePlacedIsland* placed, int mode);
    void addJoinOutline(const Island& island, double angle, int keep);
    // Both run on the cone's finished parts: rings at equal steps of the slant, pieces at the seam angles
    // (for every piece count), then rings. evenPieces makes an odd count even: every piece is halved.
    void cutIntoRings();
    void regroupParts(int evenPieces = 0);
    void buildModel(const Point3D& origin, double angle, int connectorA, int connectorB);

    double D1, D2, r1, r2, L, k1, k2, o1, o2, axisAngle;
    double s1 = 0, s2 = 0;                 // the side deviations from a straight cone
    int32_t cone = 0;
    int32_t ringCount = 1;
    int32_t endConnectorValue = 0;
    int32_t centreMark = 0;
    std::vector<double> seamAngles;        // their count is the cone's piece count
    std::vector<int32_t> splitIndexes;     // of the developed surface
    // Set by the cone development.
    double innerRadius = 0, outerRadius = 0, sweep = 0, halfSweep = 0;

    // Kept from the passer at develop.
    int32_t endA = 0, endB = 0, seamNumber = 0, ringSeamNumber = 0;

private:
    void developCone();
    // The job item's two end sizes put in the cone's order: the bigger at its big end.
    void orderEndSizes(bool swapped);
    void developSurface(const Passer* passer, int segments, const SurfacePlacedIsland* placed, int mode);
    void drawSectorArc(double radius, double from, double to, int clockwise, double straightAngle);
    // A radial seam edge of the sector, the mark at its end when its switch is on and asked for.
    void drawSectorSeam(double length, double angle, int side, bool endMark);
    // Splits the rest part along the profile: the piece on the profile's right goes to the finished parts,
    // the left one stays the rest. false when the profile missed the part.
    bool cutOff(std::unique_ptr<Part>& rest, const IslandPath& profile);
    void tagToolPath(IslandPath& profile, int seam);
};
