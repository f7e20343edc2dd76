/*
 * Adds a round branch on a conical main to the owner's model. The constructor derives the position
 * of the main's second end and the angle range of the strip under the branch; buildModel lofts
 * from that strip to the branch end and continues with the straight extension. The derived values
 * are not renewed if the public sizes change later.
 */
#include "items/components/ReducerBranchModel.h"

#include "items/model/CrossSection.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"

#include <algorithm>

namespace {

constexpr int ReducerModelLoft = 3;
constexpr int ReducerModelLineStyle = 63;

} // namespace

ReducerBranchModel::ReducerBranchModel(Item* owner, double d, double L, double offset, double D1, double D2,
                                       double mainLength, double o1, double o2, double extension)
    : PatternComponent(owner), d(d), L(L), offset(offset), D1(D1), D2(D2), mainLength(mainLength), o1(o1), o2(o2),
      extension(extension), R(d / 2), W(D1 / 2), V(D2 / 2)
{
    // Ends of 400 and 300 with no offsets give dy = 50 and dz = -50.
    dy = W - o1 - V;
    dz = V + o2 - W;
    // The strip of the cone under the branch: between the tangents from the branch's two sides to each end
    // circle, the later start and the later end of the two.
    const double l = MainCircleTangentAngle(W, R, L, -offset);
    const double m = MainCircleTangentAngle(W, R, L, offset);
    const double o = MainCircleTangentAngle(V, R, L, dz - offset);
    const double q = MainCircleTangentAngle(V, R, L, offset - dz);
    startAngle = std::max(l, o);
    endAngle = std::max(q, 180 - m);
}

void ReducerBranchModel::buildModel(const Point3D& origin, int connectorEnd)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const int ns = segmentSetting();
    // The branch stands over the middle of the main; the loft, the extension and the line all meet
    // at E.
    const Point3D E = origin.plus(mainLength / 2, L, -offset);
    CrossSection end = CrossSection::constructRound(E, d, 180, ns);
    const Point3D Q = origin.plus(mainLength, dy, dz);
    CrossSection base = CrossSection::constructTwoHalfRounds(origin, Q, D1, D2, startAngle, endAngle, ns);
    model->loftCrossSections(base, end, ReducerModelLoft, 1, 0, 0, 0);
    model->addRoundRun(extension, E, d, 0.0, ns, ReducerModelLoft, 1, 0.0, connectorEnd, 0);
    model->addLine(E, E.plusY(extension), ReducerModelLineStyle, 4);
}
