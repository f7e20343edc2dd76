#include "items/model/DevelopmentRails.h"

#include "foundation/Trig.h"

#include <cmath>

// Each step is two triangles (Ap, Bp, Ak) and (Bp, Ak, Bk) whose sides are the 3D distances; a collapsed B
// edge (an apex) turns the next rung about the B point.
Rails LayOutRails(const std::vector<Point3D>& ringA, const std::vector<Point3D>& ringB, int from, int to,
                  const RailSteps& steps, double unit)
{
    const double tol = 0.0002 * unit;
    Rails rails;
    rails.firstRung = ringA[size_t(from)].distanceTo(ringB[size_t(from)]);
    rails.lastRung = rails.firstRung;
    rails.b.push_back(Point3(0, 0));
    rails.a.push_back(Point3(0, rails.firstRung));
    double& theta = rails.theta;
    for (int k = from + 1; k <= to; ++k) {
        const bool inZone = !steps.inStepZone || steps.inStepZone(k - from - 1);
        const Point3D &ap = ringA[size_t(k - 1)], &bp = ringB[size_t(k - 1)];
        const Point3D &ak = ringA[size_t(k)], &bk = ringB[size_t(k)];
        double V = ap.distanceTo(bp);
        const double D = bp.distanceTo(ak);
        const double E = ak.distanceTo(bk);
        double W = bp.distanceTo(bk);
        double X = ap.distanceTo(ak);
        if (W > tol && steps.stepB != 0 && inZone)
            W = steps.stepB;
        if (X > tol && steps.stepA != 0 && inZone)
            X = steps.stepA;
        rails.lastRung = E;
        const Point3 lastA = rails.a.back(), lastB = rails.b.back();
        if (steps.straight && steps.stepA != 0) {
            const double step = W > tol && inZone ? steps.stepA : steps.straightKeepsEdgeA ? X : 0;
            rails.a.push_back(Point3(lastA.x + step, lastA.y));
            rails.b.push_back(Point3(lastA.x + step, lastA.y - E));
            continue;
        }
        if (std::fabs(V) < 2e-6 * unit)
            V = 2e-5 * unit;
        const double alpha = TriangleAngle(X, V, D, 0);
        const double beta = TriangleAngle(D, V, X, 0);
        const double gamma = TriangleAngle(E, W, D, 0);
        const bool fixed = steps.fixedStep != 0 && inZone;
        Point3 nextA(lastA.x + X * cosd(theta - beta), lastA.y - X * sind(theta - beta));
        const double psi = 180 - alpha - gamma - theta;
        Point3 nextB(lastB.x + W * cosd(psi), lastB.y + W * sind(psi));
        if (fixed) {
            nextA.x = lastA.x + steps.fixedStep;
            nextB.x = lastB.x + steps.fixedStep;
        }
        // A last rung of no length ends both rails at one point: laid out from a triangle of no width, the
        // two placings may stand a few ten-thousandths apart, and the outline would not close.
        if (k == to && E <= tol)
            nextB = nextA;
        rails.a.push_back(nextA);
        rails.b.push_back(nextB);
        if (W > tol)
            theta = TriangleAngle(D, E, W, 0) - psi;
        else if (X > tol)
            theta = alpha + theta;
    }
    return rails;
}
