#pragma once
// The two rails of a triangulated surface development: the flat images of two point rings, laid out step by
// step from the true lengths of the triangles between them. Shared by the item's own developments and the
// pattern components, so every developed surface closes the same way.

#include "foundation/Point3.h"
#include "items/model/Point3D.h"

#include <functional>
#include <vector>

// How the rail steps may depart from their true lengths.
struct RailSteps {
    double stepA = 0;              // not 0: the length of a moving rail-A edge
    double stepB = 0;              // the same for rail B
    bool straight = false;         // with stepA: rail A straight along +x, rail B below by each rung
    double fixedStep = 0;          // not 0: the x advance of both rails
    // Whether step k (0 for the step onto from + 1) takes the steps above; none: every step.
    std::function<bool(int)> inStepZone;
    // A straight step whose rail-B edge does not move advances by rail A's edge (else it does not advance).
    bool straightKeepsEdgeA = false;
};

struct Rails {
    std::vector<Point3> a;         // index 0 is ring point from
    std::vector<Point3> b;
    double firstRung = 0;
    double lastRung = 0;
    double theta = 90;             // the last rung's direction: from A to B it points at -theta
};

// Ring point k of the range from .. to becomes rail point k - from; rail B starts at (0, 0), rail A straight
// above it. unit is the item's unit scale (the tolerances are multiples of it).
Rails LayOutRails(const std::vector<Point3D>& ringA, const std::vector<Point3D>& ringB, int from, int to,
                  const RailSteps& steps, double unit);
