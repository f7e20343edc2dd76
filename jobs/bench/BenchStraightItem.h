/*
 * Builds one job item on the heap whose names, quantity and part lengths vary with its index i.
 * The parts are plain rectangles put in directly, not developed from the round straight the item
 * holds. The caller owns the result.
 */
#pragma once
// The job item the job benchmarks fill their jobs with: a round straight with rectangular parts, a seam and
// two connectors.

#include "geometry/Island.h"
#include "items/round/ItemClass1010.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/SeamReference.h"
#include "tables/machines/RectangleParts.h"

inline JobItem* MakeBenchStraightItem(int i, int parts)
{
    auto* job = new JobItem;
    auto* item = new ItemClass1010(40);
    item->ensureCalculated();
    job->setItem(item);
    job->itemName.format("Straight %d", i);
    job->itemNumber.format("A%d", i);
    job->mode = 1;
    // Runs from 1 to 5, so item 7 gets 3; set before the loop because each part takes it.
    job->quantity = 1 + i % 5;
    job->material = job->gauge = 0;
    for (int p = 0; p < parts; ++p) {
        // The second part (p = 1) of item 105 measures 401 by 1205.
        auto* part = new JobPart(job, MakeRectanglePart(Extent::fromBounds(0, 0, 400 + p, 1200 + i % 100), IslandOuter, "CT", 0),
                                 0, 0, 1, job->quantity, 0);
        part->number = ++job->partCount;
        job->parts.insertAt(part);
    }
    job->seams.insertAt(new SeamReference(1, 2, 1, "Long"));
    job->connectors.insertAt(new ConnectorReference(1, "Inlet", 1, 1));
    job->connectors.insertAt(new ConnectorReference(1, "Outlet", 1, 2));
    return job;
}
