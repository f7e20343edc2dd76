#pragma once
// A duct panel as part pictures show it: a 400 x 200 outline whose edges carry seams and connectors, leads
// at its start and four gaps, a round hole, a slot, a fold line and a bend as the caption. Its labels need
// the label fixtures; its leads the lead shaper (both alive while the part is built).

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Lead.h"
#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "geometry/tests/IslandTestKit.h"
#include "geometry/tests/LabelFixtures.h"

// The job item whose connector references the panel's labels read.
inline const FixtureJobItem PanelJobItem{{{true, {25, 40}}, {true, {30, 35}}}};

// The caller owns the part; outerOut (when given) gets its outline island.
inline Part* DuctPanelPart(Island** outerOut = nullptr)
{
    RegisterIslandTypes();
    auto* outer = new Island(IslandOuter);
    auto edge = [&](Point3 a, Point3 b) {
        IslandPath* path = LinePath({a, b}, false);
        outer->appendPath(path);
        return path;
    };
    // Clockwise from the lower left: up, along the top, down, back along the bottom.
    edge(Point3(0, 0), Point3(0, 200))->setConnectorTag(2, 1, 1, 1, 2, false);
    edge(Point3(0, 200), Point3(400, 200))->setSeamTag(1, 0, 1, 1, 0);
    edge(Point3(400, 200), Point3(400, 0))->setConnectorTag(2, 2, 1, 0, 2, false);
    edge(Point3(400, 0), Point3(0, 0))->setSeamTag(1, 1, 1, 3, 1);
    auto* part = new Part();
    part->appendIsland(outer);
    Island* hole = RoundHoleIsland();
    hole->path(0)->name = "CT";
    part->appendIsland(hole);
    part->appendIsland(SlotIsland());
    auto* fold = new Island(IslandOpen);
    fold->appendPath(LinePath({Point3(200, 20), Point3(200, 180)}, false, "MT"));
    part->appendIsland(fold);
    part->addBend(0, -90, 1, 0, 0);

    Lead lead;
    lead.inKind = 1;
    lead.inLength = 20;
    lead.outKind = 1;
    lead.outLength = 20;
    outer->applyLeads(lead);
    outer->setGaps(10, 4, 0, nullptr);
    if (outerOut)
        *outerOut = outer;
    return part;
}
