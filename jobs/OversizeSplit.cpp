/*
 * Lists a gauge's sheet sizes and splits one oversize job part in two steps. compute plans and
 * keeps the sections, cut lines and turn without replacing the part; apply, called after it,
 * stores the turn and hands the sections to the owning item. apply succeeds once, since it then
 * clears jobPart and both methods answer 0 without one.
 */
#include "jobs/OversizeSplit.h"

#include "database/Units.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/PartRotator.h"
#include "tables/materials/Gauge.h"

#include <cmath>

OversizeSheetList OversizeSheetEntries(const Gauge* gauge, const Size* preselected)
{
    OversizeSheetList list;
    if (!gauge)
        return list;
    // A selectedSheet out of range falls back to entry 0, and an empty list gives -1.
    const int preferred = gauge->selectedSheet >= 0 && size_t(gauge->selectedSheet) < gauge->sheetSizes.size()
                              ? gauge->selectedSheet
                              : (gauge->sheetSizes.empty() ? -1 : 0);
    const double tolerance = GeometryTolerance();
    for (size_t k = 0; k < gauge->sheetSizes.size(); ++k) {
        const Size& size = gauge->sheetSizes[k];
        String text = DisplayNumber(size.width());
        text.append(" x ").appendString(DisplayNumber(size.height()));
        if (int(k) == preferred)
            text.append(" *");
        list.sizes.push_back(size);
        list.texts.push_back(text);
        // The first match wins, and a size with width and height swapped is no match.
        if (preselected && list.chosen < 0 && std::fabs(size.width() - preselected->width()) <= tolerance &&
            std::fabs(size.height() - preselected->height()) <= tolerance)
            list.chosen = int(k);
    }
    list.defaultIndex = preferred;
    if (list.chosen < 0)
        list.chosen = preferred;
    return list;
}

int OversizeSplit::compute(const Size& sheet)
{
    // Results for an earlier sheet go first, so compute can be called again with another size.
    sections.deleteAllObjects();
    cuts.deleteAllObjects();
    if (!jobPart)
        return 0;
    PartRotator rotator(jobPart, 0, 90);
    const int done = rotator.computeSections(sheet, sections, radial, &cuts);
    turnKnown = rotator.plannedTurnKnown;
    turn = rotator.plannedTurn;
    if (!done) {
        sections.deleteAllObjects();
        cuts.deleteAllObjects();
    }
    return done;
}

int OversizeSplit::apply()
{
    JobItem* owner = jobPart ? jobPart->owner : nullptr;
    const int index = owner ? owner->parts.indexOf(jobPart) : -1;
    if (index < 0 || sections.count() < 2)
        return 0;
    // The turn the plan chose for the sheet, as the attended split stores it.
    const double before = jobPart->setAngle;
    // A turn of 360 stands for none and clears the set angle; without a known turn the angle stays
    // as it is.
    if (turnKnown) {
        if (turn != 360)
            jobPart->setSetAngle(turn);
        else
            jobPart->clearSetAngle();
    }
    if (!owner->replacePartWithSections(index, sections, &cuts, radial)) {
        jobPart->setAngle = before;
        return 0;
    }
    sections.deleteAllObjects();
    jobPart = nullptr;
    return 1;
}
