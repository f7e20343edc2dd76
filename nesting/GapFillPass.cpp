/*
 * Fills what is left of a sheet by searching its free rasters for places for the group's remaining
 * candidates. run asks nextPlacement for one placement at a time, records it and hands it back as
 * the hint for the next search, until none is found or the run is stopped. A placement arrives
 * with its copies already taken from the candidate, so dropping one means returning them. The
 * index lives in run and never goes back, so a candidate that found no place is not tried again in
 * this pass.
 */
#include "nesting/GapFillPass.h"

#include "foundation/Dictionary.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/NestOptions.h"
#include "nesting/NestViewSenders.h"
#include "nesting/SheetRun.h"

#include <cmath>

namespace {

constexpr uint32_t FillHolderColour = 0x00FF00;
constexpr uint32_t FillOtherColour = 0x0000FF;
constexpr uint32_t FillPlacedColour = 0xFF0000;

} // namespace

int GapFillPass::run(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    bind(target, chosen, stop, asDefault);
    if (!group())
        return 0;
    computeStrips();
    if (stripCount > 1 && chosen.strips.isLayoutMode()) {
        // Takes over the count and pitch of the highest stack on the sheet that does not exceed
        // the computed count. With 4 strips and placements of 2, 3 and 6 copies, the one with 3 is
        // chosen; if there are just single copies, the computed values stay.
        int32_t copies = 1, pitch = 0;
        for (const auto& p : target.placementList())
            if (p->copies <= stripCount && p->copies > copies) {
                copies = p->copies;
                pitch = p->pitch;
            }
        if (copies > 1) {
            stripCount = copies;
            stripHeight = pitch;
        }
    }
    const int64_t minimumArea = target.smallestFreeArea();
    int index = 0;
    std::unique_ptr<SheetPlacement> previous;
    int placed = 0;
    for (;;) {
        std::unique_ptr<SheetPlacement> p = nextPlacement(index, previous.get());
        if (!p)
            break;
        if (stopped()) {
            p->candidate->returnCopies(p->copies);
            break;
        }
        const int holder = p->freeIndices.empty() ? -1 : p->freeIndices[0];
        target.recordPlacement(*p, true, minimumArea);
        ++placed;
        if (NestingSwitches().showFilling.load()) {
            // The free rasters (the one that held it green, the others red), then the placement in blue.
            NestProgressView* view = CurrentNestView();
            for (int k = 0; k < target.freeCount(); ++k)
                target.freeRaster(k)->draw(view, 0, 0, k == holder ? FillHolderColour : FillOtherColour, 0);
            p->candidate->drawQuad(view, p->quad, p->cell.x, p->cell.y, FillPlacedColour, 0);
            keySource().waitForEnd(stopFlag);
            NestViewRedraw(view);
        }
        previous = std::move(p);
    }
    return placed;
}

String GapFillPass::displayName() const
{
    return String(DictionaryText(1026));
}

std::unique_ptr<SheetPlacement> GapFillPass::nextPlacement(int& index, const SheetPlacement* previous)
{
    NestGroup* g = group();
    const int n = g->countCandidates(255);
    const int rasters = sheetRun->freeCount();
    const double c = sheetRun->cellSize;
    const int32_t gapCells = int32_t(std::trunc(options->partGap / c));
    const int32_t rowStep = options->autoNest.positionStep;
    const bool stacking = stripCount > 1 && options->strips.isLayoutMode();
    // The search resumes at the last placement's quad, raster and row, and wraps round so that the
    // others still get their turn: starting at raster 2 of 4 gives 2, 3, 0, 1.
    bool hinted = previous != nullptr;
    for (int tries = 0; tries < n && !stopped(); ++tries) {
        if (index >= n)
            return nullptr;
        PartCandidate* candidate = g->candidateAt(index);
        // The copy is reserved before the search; it leaves with the placement, or is given back
        // below when nothing fits.
        if (!candidate || !candidate->takeCopies(1)) {
            ++index;
            continue;
        }
        const int firstQuad = hinted ? previous->quad : 0;
        for (int j = 0; j < 4 && !stopped(); ++j) {
            const int q = (firstQuad + j) % 4;
            const NestRaster* quad = candidate->quad(q);
            // Bit q admits quad q, so a mask of 5 allows quads 0 and 2.
            if (!quad || !(candidate->shapeOrientations & (1 << q)))
                continue;
            const int firstRaster =
                hinted && !previous->freeIndices.empty() && previous->freeIndices[0] >= 0 ? previous->freeIndices[0] : 0;
            for (int m = 0; m < rasters; ++m) {
                const int k = (firstRaster + m) % rasters;
                const NestRaster* free = sheetRun->freeRaster(k);
                if (!free)
                    continue;
                // Row 0 of the Part is the raster's first row: the machine's orientation can put it below 0.
                const int32_t row = hinted && m == 0 ? previous->cell.y : free->originY;
                const RasterPosition fit = free->findFit(*quad, row, rowStep);
                if (!fit.found()) {
                    // The hint is spent once a search finds nothing: from here on everything starts at 0.
                    hinted = false;
                    continue;
                }
                auto p = std::make_unique<SheetPlacement>();
                p->candidate = candidate;
                p->quad = q;
                p->cell = fit;
                p->freeIndices.push_back(k);
                p->copies = 1;
                if (stacking) {
                    // With a used height of 20, 2 gap cells and a narrowest margin of 1, own is
                    // 21. A strip height of 25 then sets the copies 25 cells apart, while one of
                    // 18 is too low for the part, so the loop does not start and the part is
                    // placed singly.
                    const int32_t own = quad->usedHeight + gapCells - candidate->narrowestMargin(q);
                    const int32_t pitch = stripHeight == 0 ? own : stripHeight;
                    for (int32_t copy = 1; copy < stripCount && !(stripHeight != 0 && stripHeight < own); ++copy) {
                        // Copies of one stack may lie in different rasters. The first copy that is
                        // not available or finds no place ends the stack, which keeps the copies
                        // it has.
                        if (!candidate->takeCopies(1))
                            break;
                        int holder = -1;
                        for (int r = 0; r < rasters && holder < 0; ++r) {
                            const int at = (k + r) % rasters;
                            if (const NestRaster* other = sheetRun->freeRaster(at))
                                if (other->fitsAt(quad, fit.x, fit.y + copy * pitch))
                                    holder = at;
                        }
                        if (holder < 0) {
                            candidate->returnCopies(1);
                            break;
                        }
                        p->freeIndices.push_back(holder);
                        p->copies += 1;
                        p->pitch = pitch;
                    }
                }
                return p;
            }
        }
        // Also reached when a stop breaks off the quad loop, so the reserved copy is not lost then
        // either.
        candidate->returnCopies(1);
        ++index;
    }
    return nullptr;
}
