#pragma once
// A round branch on a main that is itself a cone (a reducer from D1 to D2 over L, its sides symmetric):
// the stub between the branch end and the saddle where it meets the cone, the opening it cuts into the
// cone's development, the check that it fits, and its model. The members differ in how the branch is
// placed: straight (by its foot and length, or centred), by the height of its end above the cone's axis,
// or with a shoe.
//
// Frame: the cone's axis along +x from the D1 end, the branch on top leaning towards +x at angle b to the
// axis; foot is the near foot's distance along the axis, F the far foot's.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <vector>

class CrossSection;
class Island;
class Passer;

class ConeBranchTap : public PatternComponent {
public:
    // Sizes not set hold 2147483647.
    static constexpr double NotSet = 2147483647.0;

    ConeBranchTap(Item* owner, double D1, double D2, double L, double d, double length, double b, double foot,
                  double extension, double rotation, double splitAngle, double rangeFactor);

    virtual void buildModel(const Point3D& origin, int connectorEnd, int branchNumber);
    virtual void develop(Passer* passer);
    // False when the foot is behind the cone's start, the item (itemLength along the axis) ends before the
    // far foot, or the branch is shorter than a fifth of the unit scale.
    virtual bool isValid(double itemLength);
    // The saddle unrolled onto the cone's fan (apex at the origin), reversed for the cone's blank; the
    // caller owns it.
    virtual Island* saddleIsland();
    // The outline indexes of x and of x + i 360 / count, each once.
    virtual void setSplitIndexes(double x, int count);

    double radiusAt(double x) const { return D1 / 2 - tanSlope * x; }
    // The branch's footprint along the axis for diameter dd.
    double footprintFor(double dd) const;
    // The saddle (far foot at farFoot) and the branch end section, both shifted to the seam.
    // With a side offset the branch end moves sideways by it and each end point's generator is traced down
    // to the cone: false when one misses it.
    virtual bool buildSections(const Point3D& farFoot, int n, CrossSection& end, CrossSection& saddle) const;
    // The branch stands on the cone's side: its side offset stays inside the cone's radius at both feet,
    // every generator meets the cone and the saddle stays between the item's ends (0 and itemLength).
    bool sideOffsetFits(double itemLength);

    double D1, D2, L, d, length, b, foot, extension, rotation, splitAngle, rangeFactor;
    double s = 0;          // the slope of the cone's side, degrees
    double tanSlope = 0;
    double footprint = 0;  // along the axis
    double F = 0;          // the far foot along the axis
    double sideOffset = 0; // the branch axis off the plane through the cone's axis (towards +z)
    int32_t centred = 0;
    int32_t parallelSides = 1;   // the stub's sides parallel; the shoe's heel is not
    std::vector<int32_t> splitIndexes;

protected:
    // The far foot, the branch length when not set, once foot and footprint are known.
    void placeFarFoot();
    bool baseRule(double itemLength) const;
};

class ConeStraightBranch : public ConeBranchTap {
public:
    ConeStraightBranch(Item* owner, double D1, double D2, double L, double d, double length, double b, double foot,
                       double extension, double rotation, double splitAngle, double rangeFactor, int centred);

    // The largest round of the branch's segment count that fits the cone at x for this branch's angle.
    double largestFit(double x);
    bool isValid(double itemLength) override;
    void develop(Passer* passer) override;

    double givenDiameter;
};

class ConeOffsetBranch : public ConeBranchTap {
public:
    // offset: the height of the branch end above the cone's axis.
    ConeOffsetBranch(Item* owner, double D1, double D2, double L, double d, double offset, double b, double foot,
                     double extension, double rotation, double splitAngle, double rangeFactor);

    double offset;
    double positionAlong = 0;
};

class ConeShoeBranch : public ConeBranchTap {
public:
    ConeShoeBranch(Item* owner, double D1, double D2, double L, double d, double length, double b, double foot,
                   double shoeAngle, double extension, double rotation, double splitAngle, double rangeFactor);

    // The heel must come down onto the cone, not before its start.
    bool isValid(double itemLength) override;
    // The shoe: from the branch end's circle its front (far) half runs down at the branch angle, its heel
    // (near) half flattens towards the heel line, shoeAngle flatter than the branch, so the footprint
    // widens upstream of the near foot. Its saddle replaces the plain stub's.
    bool buildSections(const Point3D& farFoot, int n, CrossSection& end, CrossSection& saddle) const override;
    // Along the axis: where the heel line from the end's near side meets the cone's top line, or NotSet
    // when it runs clear of the cone.
    double heelFoot() const;

    double shoeAngle;
};
