#pragma once
// The crotch solvers of a breeches with gored legs: where each leg's heel meets the crotch, as the start
// angle a at the leg's bend centre (the direction of the crotch point from it) and the distance d from
// the bend centre to the crotch point. Plain functions, for the breeches and their tests.

struct BreechesLeg {
    double d = 0, a = 0;
};

// Both legs without a given length on a main of width M: the bend centres lie M + R1 + R2 apart (and
// y1 - y2 across), each leg's heel R + W from its centre; the crotch height is d1 sin a1 = d2 sin a2.
void SolveBreechesPair(double M, double R1, double W1, double y1, double R2, double W2, double y2,
                       BreechesLeg& leg1, BreechesLeg& leg2);

// One leg beside a straight outlet of width o without a given leg length: the leg's angle, and the
// remainder of the length L (less x) the leg's rise leaves.
BreechesLeg SolveBreechesLegBeside(double M, double o, double W, double R, double L, double x, bool centred,
                                   double& remainder, double y);
