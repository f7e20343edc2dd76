#include "items/components/AngledBranchStub.h"

#include "items/model/CrossSection.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"

AngledBranchStub::AngledBranchStub(Item* owner, double D, double d, double L, double a, double position,
                                   double offset, double rotation, double extension, double value1, double value2,
                                   double s)
    // The main's length plays no part once the position is given: its diameter stands in for it.
    : ReducerElbowBranchTap(owner, D, D, D, 0, d, L, a, position, extension, 0, s), value1(value1), value2(value2)
{
    this->offset = offset;
    this->rotation = rotation;
}

CrossSection AngledBranchStub::buildSaddle(const Point3D& farFoot, int n) const
{
    CrossSection saddle =
        CrossSection::constructJoinRounded(farFoot, mainDiameter, width, width, width / 2, angle, offset, n, 0);
    saddle.shiftStart(SeamShift(n));
    return saddle;
}

void AngledBranchStub::buildModel(const Point3D& origin, int connectorEnd, int branchNumber)
{
    Pattern3d* model = owningItem->model;
    if (!model || !elbowDevelopable())
        return;
    model->beginGroup();
    ReducerElbowBranchTap::buildModel(origin, connectorEnd, branchNumber);
    model->endGroup();
    turnGroup(origin.plusX(position));
}
