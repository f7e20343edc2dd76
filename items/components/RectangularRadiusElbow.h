#pragma once
// A rectangular radius elbow through an angle between an end-1 rectangle W1 x D1 and an end-2 rectangle
// W2 x D2: a throat of radius r (drawn as its arc, its chord or two tangents), a heel of radius R with
// straights where the widths differ, collars at both ends, and a depth that may change between the ends
// with the top face dropping by a depth offset. Its pieces are two cheeks (titles 1110 and 1111), the
// throat strip (1109) and the heel strip (1108); it also adds its 3D model.
//
// Plan: end 1 lies in the plane y = -b and the air runs along +y; the throat corner of the collar's end is
// (-W1/2, 0), the throat centre lies r beyond it along -x, and the elbow turns counter-clockwise about it
// through the angle. The top face stands at D1/2 at end 1 and drops by d to end 2; the bottom face rises
// by d' = D1 - d - D2. Between the collars the depths change in proportion along the throat's sweep and
// along the heel's length.
//
// develop and applyAllowances change the stored collars, extensions and radii: an owner makes a fresh
// component for every development.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <vector>

class Passer;
class PathElement;
class Pattern3d;

class RectangularRadiusElbow : public PatternComponent {
public:
    // heelRadius -1 computes the heel; with tangent the throat size is the length of each tangent. The
    // Passer gives ints1 [0], [1] the end connectors A (end 1) and B (end 2), ints2 [0] the seam, objects [0]
    // and [1] two notches ([1] stands at the joints of the strips and the cheeks); each may be missing.
    RectangularRadiusElbow(Item* owner, double w1, double d1, double w2, double d2, double angle, double throat,
                           double collar1, double collar2, double depthOffset, double heelRadius, int chord,
                           int tangent, const Passer* passer);
    ~RectangularRadiusElbow() override;

    // Takes the end connectors' allowances off the collars (with the throat radius) and off the heel
    // extensions (with the heel radius); with addBack the collars and extensions grow by them again.
    void applyAllowances(int addBack);
    // The heel straights, the heel length and split angle and the corner points; keepSign keeps negative
    // straights as they are.
    void buildPoints(int keepSign);
    // The two cheeks (the bottom one first with swap; the second one mirrored), the throat strip and the heel
    // strip; endFlag gives the heel strip's end-1 edge its corner notches.
    void develop(int endFlag, int swap);
    // 0 when a size is below the unit scale or a collar, an extension or the heel radius is negative.
    int isValid();
    // The elbow in the target model (the owner's when none): its base at the origin, turned about it by
    // angle about z; the connectors stand in for A and B.
    void buildModel(const Point3D& origin, double angle, int connector1, int connector2, Pattern3d* target = nullptr);

    // The length of the throat strip: the tangents, the chord or the arc.
    double throatLength() const;

    // One face's outline in 3D, end 1 to end 2 along each side (see buildPoints).
    struct FaceOutline {
        std::vector<Point3D> throat;   // end-1 corner, collar end, the middle, the arc's end, end-2 corner
        // end-1 corner, collar end, arc start, middle, arc end, collar start, end-2 corner
        std::vector<Point3D> heel;
    };
    FaceOutline face(int bottom) const;

    double w1, d1, w2, d2, angle;
    double r;                           // the throat radius
    double collar1, collar2;            // b and c
    double depthOffset;                 // d, of the top face
    double bottomOffset;                // d' = D1 - d - D2
    double givenHeel;                   // -1: computed
    double heelRadius = 0;              // R
    double computedHeel = 0;
    double extension1 = 0, extension2 = 0;   // the heel extensions e1 and e2 (collar included)
    int32_t chord, tangent;
    int32_t connectorA = 0, connectorB = 0, seam = 0;
    int32_t endFlag = 1;
    PathElement* notches[2] = {nullptr, nullptr};   // owned clones, or none
    // From buildPoints.
    double straight1 = 0, straight2 = 0;     // h1 and h2
    double heelArc = 0, heelLength = 0;      // a and H
    double splitAngle = 0;                   // where the middle of the heel's length lies on its arc
    int32_t splitAtHalf = 0;                 // the middle lies on a straight: the heel is split at half the angle
    Point3D origin;

private:
    void drawCheek(int bottom);
    void drawThroatStrip();
    void drawHeelStrip();
    void addNotch();
    // The heel's top or bottom at a length s along it from the end of its end-1 collar.
    double heelDepthAt(int bottom, double s) const;
};
