/*
 * Finds the crotch point of two legs by the law of cosines, or that of one leg beside a straight
 * outlet from its reach across, and leaves angle and distance in BreechesLeg.
 */
#include "items/further/BreechesCrotch.h"

#include "foundation/Trig.h"

#include <cmath>

void SolveBreechesPair(double M, double R1, double W1, double y1, double R2, double W2, double y2,
                       BreechesLeg& leg1, BreechesLeg& leg2)
{
    leg1.d = R1 + W1;
    leg2.d = R2 + W2;
    const double across = M + R1 + R2, dy = y1 - y2;
    const double t = std::sqrt(across * across + dy * dy);
    // h is the tilt of the line joining the bend centres. It is added to one leg's angle and taken
    // from the other's; with y1 equal to y2 it is 0.
    double h = VectorAngle(std::fabs(dy), across, false, 0.01);
    if (dy < 0)
        h = -h;
    // The angles at the two bend centres of the triangle of the centres and the crotch point.
    const double d1 = leg1.d, d2 = leg2.d;
    leg2.a = arccosd(t * t + d2 * d2 - d1 * d1, 2 * t * d2, false, 0.01) + h;
    leg1.a = arccosd(t * t + d1 * d1 - d2 * d2, 2 * t * d1, false, 0.01) - h;
}

BreechesLeg SolveBreechesLegBeside(double M, double o, double W, double R, double L, double x, bool centred,
                                   double& remainder, double y)
{
    BreechesLeg leg;
    leg.d = R + W;
    const double P = centred ? M / 2 + y : M, Q = centred ? o / 2 : o - y;
    leg.a = arccosd(P + R - Q, R + W, false, 0.01);
    remainder = (L - x) - leg.d * sind(leg.a);
    return leg;
}
