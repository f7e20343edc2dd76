#pragma once
// The model of a round branch standing square on a conical main (an eccentric cone between two end
// circles): the stub between the strip of the cone's surface under the branch and the branch end, its
// straight extension and a connector line. It develops nothing: its owner develops its own parts.

#include "items/components/PatternComponent.h"

#include "items/model/Point3D.h"

class ReducerBranchModel : public PatternComponent {
public:
    // d the branch diameter, L its height above the main's axis, offset its sideways shift; D1 and D2 the
    // main's ends over mainLength, o1 and o2 their offsets; extension the run after the branch end.
    ReducerBranchModel(Item* owner, double d, double L, double offset, double D1, double D2, double mainLength,
                       double o1, double o2, double extension);

    void buildModel(const Point3D& origin, int connectorEnd);

    double d, L, offset, D1, D2, mainLength, o1, o2, extension;
    double R, W, V;
    double dy = 0, dz = 0;
    double startAngle = 0, endAngle = 0;
};
