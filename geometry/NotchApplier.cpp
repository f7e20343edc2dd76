/*
 * Takes each island of a part through one fixed sequence: leads off, notches collected, cut and
 * deleted, empty paths purged, leads put back. The cutting itself is done by the notch element;
 * the code here finds its place in the contour and the two kerf offsets, and settles what happens
 * to the marker afterwards.
 */
#include "geometry/NotchApplier.h"

#include "geometry/ContourWork.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"

#include <vector>

namespace {

// Plain contour elements: every exclusion but that of the geometry kinds.
constexpr uint32_t MaskPlainGeometry = ~uint32_t(SkipGeometry);

} // namespace

double NotchApplier::halfToolValue(const IslandPath* path, const Machine* machine, int material, int gauge)
{
    auto kerfWidth = TheGeometryHooks().toolKerfWidth;
    if (!path || !machine || !kerfWidth)
        return 0;
    // A kerf width of 3 gives 1.5, the share that falls on one side of the cut.
    return kerfWidth(*machine, path->name.c_str(), material, gauge) / 2;
}

NotchApplier::NotchApplier(Part* part, const Machine* machine, int material, int gauge)
{
    if (!part)
        return;
    auto preKerfed = TheGeometryHooks().machinePreKerfed;
    // A machine not reported as pre-kerfed, also when the hook is not set, is dropped here, which
    // keeps both offsets at 0 below.
    if (machine && !(preKerfed && preKerfed(*machine)))
        machine = nullptr;
    for (Island* island : part->islands) {
        if (!island)
            continue;
        // The lead settings are saved before the removal, since applyLeads needs them at the end.
        Lead leads(island->lead);
        island->removeLeads();
        ElementIterator guard(MaskPlainGeometry, island);
        ElementIterator walk(MaskAll, island);
        if (guard.isValid() && walk.isValid()) {
            // The notches are gathered first because cutting inserts and empties elements, which
            // would upset a walk still under way.
            std::vector<NotchElement*> notches;
            do
                if (walk.element()->kind == KindNotch)
                    notches.push_back(static_cast<NotchElement*>(walk.element()));
            while (!walk.advance());
            NotchElement* lastRefused = nullptr;
            // Found again from the last place: the notches come in their order.
            ElementIterator place(MaskAll, island);
            for (NotchElement* notch : notches) {
                ElementIterator at(place);
                if (!at.locateElement(notch))
                    continue;
                place = at;
                double before = 0, after = 0;
                if (machine) {
                    ElementIterator contour(at);
                    contour.setFilter(MaskContour);
                    // The tool after the notch is read first; the retreat then reaches the contour
                    // element before it, maybe in another path with another tool.
                    after = halfToolValue(contour.path(), machine, material, gauge);
                    contour.retreat();
                    before = halfToolValue(contour.path(), machine, material, gauge);
                }
                if (notch->cutInto(at, before, after)) {
                    at.locateElement(notch);
                    at.replaceCurrent(nullptr, true);
                    ++applied;
                    // A cut clears an earlier refusal: of three notches refused, cut and refused,
                    // the third is removed below and the first stays in the contour.
                    lastRefused = nullptr;
                } else {
                    lastRefused = notch;
                }
            }
            // The last marker the walk stood on goes even when it could not be cut.
            if (lastRefused && place.locateElement(lastRefused))
                place.replaceCurrent(nullptr, true);
        }
        island->purgeEmptyPaths(true);
        island->applyLeads(leads);
    }
}
