#include "items/branches/ItemClass1335.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/components/RunWrap.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

const int32_t Allowances1335[] = {113, 114, 115, -1};
const int32_t CentredName1335[] = {837, -1};
const int32_t OwnEdgeValueName1335[] = {1148, -1};
const int32_t SplitChoices1335[] = {66, 65, -1};
constexpr int RoundSection1335 = 2;
// Every face edge drawn, the second code of the duct's faces, and the 3D placements as the catalogue
// gives them.
constexpr int FaceEdges1335 = 5, SecondCode1335 = 15, EndView1335 = 45, MarkView1335 = 9;

} // namespace

ItemClass1335::ItemClass1335(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const ParameterPlace lengths[] = {{Diameter, 350, 76},      {DuctLength, 850, 120},   {Extension1, 0, 119},
                                      {Extension2, 0, 77},      {RecessLength, 350, 3395}, {RecessDepth, 75, 3394},
                                      {RecessPosition, 250, 1048}};
    AddParameterPlaces(*this, lengths);
    addOption(new RangeOption(FirstSeam, 0, 0, 360, 98));
    addOption(new IntegerOption(Pieces, 1, 1, 10, 1127));
    addOption(new ChoiceOption(Allowance, 0, 1506, Allowances1335));
    addOption(new RangeOption(EdgeValue, 0, 0, 2147483647.0, 3793));
    addOption(new RangeOption(NotchValue, 20, 0, 90, 106));
    addOption(new RangeOption(NotchSize, 0, 0, 100, 105));
    this->patternNumber = patternNumber;
}

void ItemClass1335::upgradeParameters()
{
    if (Parameter* p = parameter(RecessPosition))
        p->setSpecialValues(CentredName1335);
    if (Option* o = option(NotchSize))
        o->setSpecialValues(OwnEdgeValueName1335);
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(SplitEdges, 0, 3860, SplitChoices1335));
        parameterSetVersion = CurrentVersion;
    }
    setParameterSpecialValue(Extension1);
    setParameterSpecialValue(Extension2);
}

double ItemClass1335::length()
{
    return parameterValue(DuctLength);
}

void ItemClass1335::readDimensions()
{
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(Diameter), 0, Allowance, 0);
    R = D / 2;
    L = parameterValue(DuctLength);
    e1 = parameterOrConnectorValue(Extension1, 1);
    e2 = parameterOrConnectorValue(Extension2, 2);
    W = parameterValue(RecessLength);
    H = parameterValue(RecessDepth);
    P = parameterValue(RecessPosition);
    if (P == SpecialValueBase)
        P = (L - W) / 2;
    setParameterFallback(RecessPosition, P);
    // A depth the check refuses (below 0, or the diameter and more) gives no angle that is not a number.
    const bool depthFits = H >= 0 && H < D;
    a = depthFits ? SegmentAngle(R, H) : 0;
    c = depthFits ? 2 * R * sind(a / 2) : 0;
    b = ArcLength(R, a);
}

int ItemClass1335::checkDimensions(int)
{
    for (int p : {Diameter, DuctLength})
        if (!(parameterValue(p) >= unitScale()))
            return p;
    for (int p : {Extension1, Extension2, RecessLength, RecessDepth})
        if (!parameterInRange(p, 0, NoUpperLimit()))
            return p;
    readDimensions();
    // The recess must leave a wall round the duct, and lie within the duct's length.
    if (!(H < D))
        return RecessDepth;
    if (!(P >= 0 && P <= L))
        return RecessPosition;
    if (!(P + W <= L))
        return RecessLength;
    const double pieces = optionValue(Pieces);
    if (!(pieces >= 1 && pieces <= 10))
        return DimensionsRefused;
    return DimensionsValid;
}

std::vector<double> ItemClass1335::seamAngles()
{
    const int k = std::max(1, int(optionValue(Pieces)));
    const int step = 360 / k;
    std::vector<double> out;
    for (int i = 0; i < k; ++i)
        out.push_back(NormaliseAngle(optionValue(FirstSeam) + i * step));
    return out;
}

void ItemClass1335::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing: no angle that is not a number may reach a part.
    if (checkDimensions(0) != DimensionsValid)
        return;
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    RoundRunWrap duct(this, D, L, e1, e2, &passer);
    duct.cutAngles = seamAngles();
    duct.develop(nullptr, 0);
    if (hasOpening())
        duct.addRoundOpening(W, b, P + W / 2, 90, 0);
    duct.cutAlongGirth();
    duct.copyPiecesToOwner();
    drawPlate();
}

void ItemClass1335::drawPlate()
{
    // A plate of no depth has no width: nothing to cut.
    if (!(c > 0))
        return;
    const double s = optionValue(EdgeValue);
    const double v = optionValue(NotchSize) < SpecialValueBase ? optionValue(NotchSize) : s;
    NotchElement notch(v, optionValue(NotchValue), 1, 1);
    const bool split = optionValue(SplitEdges) == 1;
    beginPart();
    beginIsland(IslandOuter, 1);
    beginPath(LeftSide, CutLayer);
    auto corner = [&](bool last) {
        if (split) {
            finishPath();
            setPathExtraAllowance(s);
            addMarkElement(0);
            if (!last)
                beginPath(LeftSide, CutLayer);
            return;
        }
        addElement(&notch, 1);
        if (last) {
            finishPath();
            setPathExtraAllowance(s);
        }
    };
    // Each end wall's arc spans the chord c and bulges out by H beyond the plate's short side.
    lineByPolar(W, 0);
    corner(false);
    arcBy(R, a / 2, -a / 2, 1);
    corner(false);
    lineByPolar(W, 180);
    corner(false);
    arcBy(R, 180 + a / 2, 180 - a / 2, 1);
    corner(true);
    finishIsland(1, 0);
    finishPart(0, 0);
}

void ItemClass1335::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    int n = std::max(8, segmentSetting());
    const bool recess = hasOpening();
    const int m = recess ? std::max(4, int(H / D * n)) : 0;
    const double arc = recess ? a : 0;
    n = std::max(n, m + 4);
    const Point3D O(0, 0, 0), E(L, 0, 0), A(P, 0, 0), B(P + W, 0, 0);
    // One ring for every section, so that neighbouring surfaces share their edges: the long arc from
    // 90 + a/2 round to 90 - a/2, then the recess's short arc back to its start (the whole circle when
    // there is no recess).
    std::vector<double> angles;
    for (int i = 0; i < n - m; ++i)
        angles.push_back(90 + arc / 2 + (360 - arc) * i / (n - m));
    for (int i = 0; i < m; ++i)
        angles.push_back(90 - a / 2 + a * i / m);
    auto at = [&](const Point3D& centre, size_t i) { return centre.polarYZ(R, angles[i % angles.size()]); };
    auto band = [&](const Point3D& p, const Point3D& q, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            model->addQuadFace(at(p, i), at(p, i + 1), at(q, i + 1), at(q, i), FaceEdges1335, SecondCode1335, 0, 0);
    };
    const size_t longEnd = size_t(n - m), all = size_t(n);
    if (recess) {
        band(O, E, 0, longEnd);
        band(O, A, longEnd, all);
        band(B, E, longEnd, all);
        // The end walls fan from their arcs to the chord's middle; the plate closes the chord's strip.
        const Point3D C1 = A.plus(0, R - H, c / 2), C2 = C1.minusZ(c), C3 = C1.plusX(W), C4 = C2.plusX(W);
        const Point3D midA = A.plusY(R - H), midB = B.plusY(R - H);
        for (size_t i = longEnd; i < all; ++i) {
            model->addTriangle(at(A, i), at(A, i + 1), midA, FaceEdges1335, -1);
            model->addTriangle(at(B, i + 1), at(B, i), midB, FaceEdges1335, -1);
        }
        model->addQuadFace(C1, C2, C4, C3, SecondCode1335, -1, 0, 0);
    } else {
        band(O, E, 0, all);
    }
    // The extensions from the same ring, their connectors at their far ends.
    if (e1 > 0)
        band(O.minusX(e1), O, 0, all);
    if (e2 > 0)
        band(E, E.plusX(e2), 0, all);
    model->addConnectorSolid(O.minusX(e1), 90, 1, 0, 0, 0, 0);
    model->addConnectorSolid(E.plusX(e2), 270, 2, 0, 0, 0, 0);
    if (secondPass)
        return;
    model->annotateDimension(Diameter, O, EndView1335, 0, 0);
    model->annotateDimension(DuctLength, O.plus(L / 2, -R, 0), MarkView1335, 0, 0);
    if (recess) {
        const Point3D C1 = A.plus(0, R - H, c / 2);
        model->annotateDimension(RecessLength, C1.plusX(W / 2), MarkView1335, 0, 0);
        model->annotateDimension(RecessDepth, C1.plusY(H / 2), MarkView1335, 0, 0);
    }
    model->annotateDimension(RecessPosition, O.plus(P / 2, R, 0), MarkView1335, 0, 0);
    model->annotateConnector(O, MarkView1335, 0, 1, 0);
    model->annotateConnector(E, MarkView1335, 0, 1, 0);
    model->annotateSeam(O.plusX(L / 2), MarkView1335, 0, 1);
}

void ItemClass1335::declareConnectors()
{
    declareConnector(Diameter, Diameter, RoundSection1335, -1, "", 1);
    declareConnector(Diameter, Diameter, RoundSection1335, -1, "", 1);
    declareSeam(0, 1, "");
}

int ItemClass1335::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 1, 2, length() + (e1 + e2) / 2, 0), -1);
    return 1;
}
