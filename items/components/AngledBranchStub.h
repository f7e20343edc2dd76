#pragma once
// A round branch leaving a round main at an angle as a short mitred stub: a first part that sits on the
// main and turns, by one mitre, square to the main's axis, and a straight part (the extension) up to the
// branch end. It is the reducer elbow tap on a main that does not taper, with the branch's sideways offset
// on the main added: two developed surfaces or one strip, the opening in the main's development, the model.

#include "items/components/ReducerElbowBranchTap.h"

class AngledBranchStub : public ReducerElbowBranchTap {
public:
    // L: the branch's height above the main's top line to its end; extension: the straight part up to the
    // end; value1 and value2 are kept for the owner; s above 0: the override range of the straight part.
    AngledBranchStub(Item* owner, double D, double d, double L, double a, double position, double offset,
                     double rotation, double extension, double value1, double value2, double s);

    // The round main's saddle, at the offset.
    CrossSection buildSaddle(const Point3D& farFoot, int n) const override;
    // The elbow's model, turned round the main's axis to the branch's rotation (90 on top).
    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;

    double value1, value2;
};
