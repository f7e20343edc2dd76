/*
 * Joins two flat ovals by a lofted body, as a flat pattern and as a 3D model. The constructor
 * turns the displacement into the offset of end 2's centre, and both results build their sections
 * from it. In develop the segment count comes first, then the split indexes, then the titles,
 * because each step reads the one before. The model takes its own segment count and does not
 * depend on develop.
 */
#include "items/components/OvalTransitionBody.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

constexpr int MessageOvalBodyEndA = 1715;
constexpr int MessageOvalBodyEndB = 1714;
// The piece titles by where a piece starts.
constexpr int MessageOvalBodyLeft = 1189;
constexpr int MessageOvalBodyRight = 1191;
constexpr int MessageOvalBodyTop = 1352;
constexpr int MessageOvalBodyBottom = 1353;
constexpr int MessageOvalBodyFirstSide = 1529;
constexpr int MessageOvalBodySecondSide = 1530;
constexpr int OvalBodyLoft = 3;
constexpr int OvalBodyRunKind = 3;
constexpr int OvalBodyCollarKind = 2;
constexpr double OvalBodyNoRadius = -1;

} // namespace

OvalTransitionBody::OvalTransitionBody(Item* owner, double W1, double D1, double W2, double D2, double L, double x,
                                       double y, double k1, double k2, double e1, double e2, int centred, double q1,
                                       double q2)
    : PatternComponent(owner), W1(W1), D1(D1), W2(W2), D2(D2), L(L), x(x), y(y), k1(k1), k2(k2), e1(e1), e2(e2),
      q1(q1), q2(q2)
{
    // These values make u and w come out as 0, so they must be set before the offsets below are
    // computed.
    if (centred) {
        this->x = (W1 - W2) / 2;
        this->y = (D1 - D2) / 2;
    }
    m1 = std::min(W1, D1);
    m2 = std::min(W2, D2);
    // x and y are gaps between edges, not between centres. With W1 = 600, W2 = 400 and x = 0, u is
    // 100 and both ovals reach 300; with x = 50 it is 50. With D1 = 300, D2 = 200 and y = 0, w is
    // -50 and the lower edges are level at -150.
    u = W1 / 2 - this->x - W2 / 2;
    w = D2 / 2 - D1 / 2 + this->y;
}

// Reads segmentCount and splitIndexes, so both must belong to the same development. Titles stay in
// step with the split indexes, since an index that matches no known position still adds a 0. A
// single piece gets no titles.
void OvalTransitionBody::setPieceTitles(int pieces)
{
    titles.clear();
    if (pieces < 2)
        return;
    // Positions are counted round c = N + 8 points. With N = 24, c is 32 and the eighth points are
    // 4, 12, 20 and 28; two pieces split at 4 and 20 are titled as first and second side. The
    // products are formed before the division, so 5 * c / 8 loses no more than the final rounding.
    const int c = segmentCount + 8;
    const bool two = pieces == 2, four = pieces == 4;
    for (int b : splitIndexes) {
        int title = 0;
        if (b == c / 8 || b == 1)
            title = two ? MessageOvalBodyFirstSide : four ? MessageOvalBodyLeft : 0;
        else if (b == 5 * c / 8 || b == c / 2 + 1)
            title = two ? MessageOvalBodySecondSide : four ? MessageOvalBodyRight : 0;
        else if (b == 3 * c / 8 || b + 1 == c / 2)
            title = MessageOvalBodyBottom;
        else if (b == 7 * c / 8 || b == segmentCount + 7)
            title = MessageOvalBodyTop;
        else if (b == c / 4)
            title = two ? MessageOvalBodyBottom : MessageOvalBodyFirstSide;
        else if (b == 3 * c / 4)
            title = two ? MessageOvalBodyTop : MessageOvalBodySecondSide;
        else if (b == c / 2)
            title = MessageOvalBodyRight;
        else if (b == 0)
            title = MessageOvalBodyLeft;
        titles.push_back(title);
    }
}

int OvalTransitionBody::develop(const Passer* passer, int pieces, int seamPosition,
                                DynPtrArray<SurfaceMesh>* meshes)
{
    // Both ends are divided by the one count, taken from the larger round end, so that their
    // points can be paired.
    segmentCount = diameterRowValue(std::max(m1, m2));
    const int N = segmentCount;
    seamPositionPoints(seamPosition, pieces, splitIndexes, N, W1 < D1, 0);
    setPieceTitles(pieces);
    resetParts(1);
    CrossSection a = MakeRoundedCrossSection(Point3D(), W1, D1, OvalBodyNoRadius, 90, N, 0);
    CrossSection b = MakeRoundedCrossSection(Point3D(run(), u, w), W2, D2, OvalBodyNoRadius, 90, N, 0);
    if (splitIndexes.empty())
        splitIndexes.push_back(0);
    // The surface lives only inside the block below, so the index of the mesh left over is carried
    // out in this variable.
    int lost = -1;
    {
        DevelopedSurface surface(this, &a, &b, splitIndexes, passer, 0, 0);
        surface.surfaceMeshes = meshes;
        if (e1 > 0)
            surface.cornerValueA = e1;
        if (e2 > 0)
            surface.cornerValueB = e2;
        // The length of one step round each end's full circle: a round end of 300 with N = 24
        // gives about 39.3.
        surface.girthStepA = m1 * Pi / N;
        surface.girthStepB = m2 * Pi / N;
        surface.setTitles(titles);
        surface.developPieces(0);
        surface.copyPiecesToOwner();
        lost = surface.firstUnplacedMesh();
    }
    const int endA = passer ? passer->int1(0) : 0, endB = passer ? passer->int1(1) : 0;
    // The extension and the collar beyond it are made as one band: e1 = 50 and k1 = 30 give 80.
    // Without an extension only the collar's k1 is passed on, with the larger size first.
    if (e1 > 0)
        drawConnectorBandParts(W1, D1, e1 + k1, endA, q1, q2);
    else
        addConnectorStripForSizes(std::max(W1, D1), std::min(W1, D1), k1, endA, DictionaryText(MessageOvalBodyEndA), 0);
    if (e2 > 0)
        drawConnectorBandParts(W2, D2, e2 + k2, endB, q1, q2);
    else
        addConnectorStripForSizes(std::max(W2, D2), std::min(W2, D2), k2, endB, DictionaryText(MessageOvalBodyEndB), 0);
    return lost;
}

void OvalTransitionBody::addLoft(Pattern3d& model, const Point3D& origin, int segments)
{
    CrossSection a = MakeRoundedCrossSection(origin, W1, D1, OvalBodyNoRadius, 90, segments, 0);
    // The extensions are part of L, so the loft covers only what is left between them: L = 500, e1
    // = 50 and e2 = 30 give 420.
    CrossSection b = MakeRoundedCrossSection(origin.plus(run(), u, w), W2, D2, OvalBodyNoRadius, 90, segments, 0);
    model.loftCrossSections(a, b, OvalBodyLoft, 0, 0, 0, 0);
}

void OvalTransitionBody::buildModel(const Point3D& origin, int connectorA, int connectorB, double angle)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const int ns = segmentSetting();
    model->beginGroup();
    addLoft(*model, origin, ns);
    const Point3D endB = origin.plus(run(), u, w);
    // The origin is the start of the loft, not of the whole body. End 1's extension and collar are
    // stacked backwards from it and end 2's forwards from endB, so with the lengths above the body
    // reaches from -50 to 450. The connectors go on the collars, which lie outermost.
    model->addStraightRun(e1, origin, W1, D1, OvalBodyNoRadius, 90, ns, OvalBodyRunKind, 0, 0.0, 0, 0, 0);
    model->addStraightRun(e2, endB, W2, D2, OvalBodyNoRadius, 270, ns, OvalBodyRunKind, 0, 0.0, 0, 0, 0);
    model->addStraightRun(k1, origin.minusX(e1), W1, D1, OvalBodyNoRadius, 90, ns, OvalBodyCollarKind, 0, 0.0,
                          connectorA, 0, 0);
    model->addStraightRun(k2, endB.plusX(e2), W2, D2, OvalBodyNoRadius, 270, ns, OvalBodyCollarKind, 0, 0.0,
                          connectorB, 0, 0);
    model->endGroup();
    if (angle != 0)
        model->rotateGroup(origin, angle, 0, 0);
}
