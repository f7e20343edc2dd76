/*
 * Works out and draws the sloping hole rows that bracket plates share, both as a flat part and as
 * an annotated model. The steps build on each other: readBracketValues fills the members,
 * readIncline derives the angle and flags from them, and readCornerCut also needs T. brokenIncline
 * guards the divisions there and gives checkBracket its refusal.
 */
#include "items/nonduct/BracketPlate.h"

#include "foundation/Trig.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// A cosine or sine this small makes the incline's edges and cuts run off to infinity.
constexpr double BracketFlatIncline = 1e-9;
constexpr int BracketRowSegments = 12;
constexpr int BracketHoleDiameter = 11, BracketClearance = 12;

} // namespace

void BracketPlate::readBracketValues()
{
    double* const members[] = {&A, &B, &C, &D, &E, &F, &G, &H};
    for (int i = 0; i < 8; ++i)
        *members[i] = parameterValue(i);
    d = parameterValue(BracketHoleDiameter);
    M = parameterValue(BracketClearance);
    n = int(std::trunc(optionValue(0)));
}

void BracketPlate::readIncline()
{
    r = d / 2;
    alpha = VectorAngle(D, C, false, Tolerance);
    cosA = cosd(alpha);
    sinA = sind(alpha);
    secondRow = G != 0;
    cutCorner = M > r;
}

// A vertical incline has cosine 0 and answers the run; a level one has sine 0 and answers the
// rise. Callers take any answer of 0 or more as broken.
int BracketPlate::brokenIncline() const
{
    if (std::fabs(cosA) < BracketFlatIncline)
        return Run;
    if (std::fabs(sinA) < BracketFlatIncline)
        return Rise;
    return DimensionsValid;
}

void BracketPlate::readCornerCut()
{
    cx = cy = 0;
    if (!cutCorner || brokenIncline() >= 0)
        return;
    // How far the corner reaches along the rows past the last hole and M.
    const double Q = sinA * (T + B) + cosA * (H + A) - ((n - 1) * F + E) - M;
    cx = Q / cosA;
    cy = Q / sinA;
}

void BracketPlate::writeFirstHole(int xIndex, int yIndex, double offset)
{
    // Turns the point (E, offset) by the incline's angle: E = 10 and offset = 2 with cosine 0.6
    // and sine 0.8 give 4.4 across and 9.2 up.
    parameterValue(xIndex) = cosA * E - offset * sinA;
    parameterValue(yIndex) = offset * cosA + sinA * E;
}

void BracketPlate::drawInclinedRows()
{
    moveBy(-A, -B);
    moveByPolar(E, alpha);
    moveByPolar(G / 2, alpha + 90);
    drawHoleRow(r, n, F, F, alpha, 1, 1);
    if (secondRow) {
        moveByPolar(G, alpha + 270);
        drawHoleRow(r, n, F, F, alpha, 1, 1);
    }
    resetCurrentPoint();
}

int BracketPlate::checkBracket(int check)
{
    if (const int broken = brokenIncline(); broken >= 0)
        return broken;
    return partCheckAfterDeveloping(check);
}

BracketPlate::RowPoints BracketPlate::drawModelRows(Pattern3d* model, int xIndex, int yIndex, bool fromFirstRow)
{
    RowPoints p;
    p.R = Point3D(-A, -B, 0);
    p.R1 = p.R.polarXY(E, alpha);
    p.R2 = p.R1.polarXY(F, alpha);
    p.S1 = p.R1.polarXY(G / 2, alpha + 90);
    p.S2 = p.R1.polarXY(G / 2, alpha - 90);
    // n holes have n - 1 gaps: four holes at a pitch of 50 end 150 from the first.
    p.last = (fromFirstRow ? p.S1 : p.S2).polarXY((n - 1) * F, alpha);
    p.clear = p.last.polarXY(M, alpha);
    const double px = parameterValue(xIndex), py = parameterValue(yIndex);
    p.Rp = p.R.plusY(py);
    p.X = B > 0 ? p.R.plusX(A) : p.R;
    const Point3D lines[][2] = {{p.R, p.R1},       {p.R, p.Rp},  {p.Rp, p.Rp.plusX(px)}, {p.R, p.R.plusX(A)},
                                {p.X, p.X.plusY(B)}, {p.R1, p.R2}, {p.S1, p.S2},          {p.last, p.clear}};
    for (const auto& line : lines)
        model->addLine(line[0], line[1], ModelViews, StyleAnnotationLine);
    // When G is 0, S1 and S2 coincide, so only one row is added.
    if (secondRow)
        model->addCircleRow(p.S1, r, n, F, F, alpha, ModelViews, BracketRowSegments, 1);
    model->addCircleRow(p.S2, r, n, F, F, alpha, ModelViews, BracketRowSegments, 1);
    model->annotateDimension(4, midpoint(p.R1, p.R), ModelViews, 0, 0);
    model->annotateDimension(yIndex, midpoint(p.Rp, p.R), ModelViews, 0, 0);
    model->annotateDimension(xIndex, p.Rp.plusX(px / 2), ModelViews, 0, 0);
    model->annotateDimension(0, p.R.plusX(A / 2), ModelViews, 0, 0);
    model->annotateDimension(1, p.X.plusY(B / 2), ModelViews, 0, 0);
    model->annotateDimension(5, midpoint(p.R2, p.R1), ModelViews, 0, 0);
    model->annotateDimension(6, p.R1, ModelViews, 0, 0);
    model->annotateDimension(12, p.last.polarXY(M / 2, alpha), ModelViews, 0, 0);
    return p;
}
