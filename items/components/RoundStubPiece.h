#pragma once
// A round stub of diameter d leaving a round main of diameter D at an angle, or a flat face (D 0): the
// stub developed between its square end and the curve where it meets the main or the face, the opening
// it needs there, and its 3D model.
//
// Frame: the main's axis runs along +x through the origin (the face is the plane y = 0); the stub rises in
// the xy plane, its axis meeting the main's axis (or the face) at the origin at the angle to +x. On a main
// its length runs along the axis from where the axis leaves the main's top line (the opening's centre), or,
// with the surface flag, it is the shortest side line from the main to the end; on a flat face it is the
// shortest side line, or the axis from the face with the angled-face flag.
//
// The stub is the straight branch tap on a main or the flat-wall tap on a face; this component chooses and
// places it, and measures its length into the tap's.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <memory>
#include <vector>

class FlatWallRoundTap;
class Island;
class Passer;
class StraightBranchTap;

class RoundStubPiece : public PatternComponent {
public:
    // givenOpening -1: the opening as long as the stub's foot; above 0: that long along the main or face.
    // The three zeros and the flag are kept for the owner.
    RoundStubPiece(Item* owner, double d, double D, double L, double angle, double extension, int surface,
                   int angledFace, int calculatedOpening, int mainGiven, double zero1, double zero2, double zero3,
                   double givenOpening, int flag, double secondExtension);
    ~RoundStubPiece() override;

    // Develops the stub into this component's parts, cut at the seam indexes (the middle when none).
    void develop(Passer* passer);
    // The opening round its centre, its length along x; the caller owns it. None for a stub that cannot be.
    Island* openingIsland();
    // The stub, its extension and end connector from the origin.
    void buildModel(const Point3D& origin, int connectorEnd);

    // False for a stub without a size, an angle of 0 or 180, or one that stands below its own foot.
    bool buildable() const;
    bool onFace() const { return !(mainDiameter > 0); }
    // The stub's end centre, from the origin.
    Point3D endCentre() const;
    // The opening's length along the main or face, as built.
    double openingLength() const;
    // The stub's length along its axis, from the origin.
    double axisLength() const;

    double diameter, mainDiameter, length, angle, extension;
    int32_t surface, angledFace, calculatedOpening, mainGiven;
    double zeros[3];
    double givenOpening;
    int32_t flag;
    double secondExtension;
    std::vector<int32_t> seamIndexes;

private:
    void makeTap();

    std::unique_ptr<StraightBranchTap> mainTap;
    std::unique_ptr<FlatWallRoundTap> faceTap;
};
