#pragma once
// A round branch of diameter d on a flat duct wall: a straight stub cut by the wall at an angle (its base an
// ellipse), or a boot whose base is a flat oval (the branch rises square to the wall after a sloped heel).
// The wall is the plane y = 0; the base's long axis runs along x, the branch rises along the angle in the
// xy plane.

#include "items/components/PatternComponent.h"

#include "items/model/Point3D.h"

#include <cstdint>
#include <vector>

class CrossSection;
class Island;
class Passer;

class FlatWallRoundTap : public PatternComponent {
public:
    // footprint 0: computed. addHalfDiameter lengthens L by r / tan(angle); ellipseMode 0 makes the
    // opening's depth the larger of openingDepth and d.
    FlatWallRoundTap(Item* owner, double d, double footprint, double L, double angle, double extension,
                     int addHalfDiameter, int boot, int ellipseMode, int noParallel, double value1, double value2,
                     int endConnector, double openingDepth, int marksOnB, double overrideA);

    // A tap lying in the wall (angle 0) develops nothing.
    void develop(Passer* passer);
    // The opening for the wall, centred on the base; the caller owns it. None for a tap lying in the wall.
    Island* openingOutline();
    void buildModel(const Point3D& origin, double turnX, int connectorEnd, double turnZ);
    bool developable() const;

    double diameter, radius, footprint, length, angle, extension;
    int32_t boot, ellipseMode, noParallel;
    double value1, value2;
    int32_t endConnector;
    double openingDepth;
    int32_t marksOnB;
    double overrideA;
    double heel = 0;
    double halfLength = 0, halfDepth = 0;
    std::vector<int32_t> splitList;

private:
    CrossSection makeBase(int n) const;
    Point3D endCentre(const Point3D& origin) const;
};
