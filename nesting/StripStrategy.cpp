/*
 * Fills the first free box of an obstacle-free sheet with horizontal strips, one per call of
 * fillStrip, until a strip adds no rows or the run is stopped. A strip is chosen part by part from
 * left to right, which takes copies from the candidates; then it is lowered onto the skyline of
 * the strips before it, and after that its parts are recorded on the sheet run. The skyline
 * belongs to run and passes through each call, so a strip can sink into hollows below it.
 */
#include "nesting/StripStrategy.h"

#include "foundation/Dictionary.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/NestViewSenders.h"
#include "nesting/SheetRun.h"

#include <algorithm>

namespace {

// The strip's parts as they are placed, under show-nesting-strips: RGB (0, 0, 255).
constexpr uint32_t StripDrawColour = 0xFF0000;

} // namespace

int StripStrategy::run(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    bind(target, chosen, stop, asDefault);
    placedCount = 0;
    // The free count is tested before the first free box is read; a sheet with obstacles gets no
    // strips at all.
    if (target.hasObstacles() || target.freeCount() == 0 || !group())
        return 0;
    const IntRect box = target.freeBox(0);
    // The free rows are scan lines with closed spans: a box of w x h cells has w - 1 x h - 1 room.
    const int32_t w = box.width() - 1, h = box.height() - 1;
    ProfileArray running;
    int32_t used = 0;
    while (!stopped()) {
        const int32_t added = fillStrip(h - used, w, h, running);
        if (added <= 0)
            break;
        used += added;
    }
    return placedCount;
}

String StripStrategy::displayName() const
{
    return String(DictionaryText(1024));
}

int32_t StripStrategy::fillStrip(int32_t a, int32_t w, int32_t h, ProfileArray& running)
{
    if (a <= 0)
        return 0;
    NestGroup* g = group();
    // The rows used by earlier strips. It is worked out first because a, the rows left, is later
    // cut to this strip's own height.
    const int32_t startRow = h - a;
    const int32_t originX = sheetRun->freeBox(0).left;
    const int32_t originY = sheetRun->freeBox(0).top;
    ProfileArray right(a + 1, 0);
    std::vector<StripEntry> entries;
    IntRect stripBox;
    bool stripBoxSet = false;
    int64_t stripArea = 0;
    int32_t s = 0;
    while (s < w && !stopped()) {
        StripEntry best;
        const NestRaster* bestRaster = nullptr;
        CandidateCursor cursor(*g, false);
        for (bool end = cursor.first(); !end; end = cursor.next()) {
            // The first part comes from the first candidate that fits: its orientations are
            // compared, and the search ends when the cursor reaches another candidate.
            if (s == 0 && bestRaster && cursor.candidateIndex() != best.candidate)
                break;
            PartCandidate* c = cursor.current();
            const NestRaster* raster = cursor.quad();
            if (!raster || !(c->allowedOrientations & (1 << cursor.orientation())))
                continue;
            if (raster->fullHeight > a || raster->fullWidth > w - s)
                continue;
            // The division rounds down: in a strip 10 high a part needs 30 / 4 = 7 rows. By now a
            // is the first part's height, so no later part is taller.
            if (s > 0 && raster->fullHeight < (3 * a) / 4)
                continue;
            if (!c->takeCopies(1))
                continue;
            c->returnCopies(1);
            ProfileArray left(a + 1, NoCell);
            raster->leftProfile(left, 0, false, 0);
            const auto [least, spread] = right.gapAgainst(left);
            const int32_t slide = s > 0 ? least : 0;
            StripEntry choice;
            choice.candidate = cursor.candidateIndex();
            choice.quad = cursor.orientation();
            choice.slide = slide;
            // A least gap of 2, a height of 10 and a spread of 26 give 20 - 26 = -6; the larger
            // value is the better one.
            choice.waste = int64_t(least) * raster->fullHeight - spread;
            IntRect placed = raster->usedBox(s, 0);
            placed.offsetX(-slide);
            const IntRect united = stripBoxSet ? IntRect(std::min(placed.left, stripBox.left),
                                                         std::min(placed.top, stripBox.top),
                                                         std::max(placed.right, stripBox.right),
                                                         std::max(placed.bottom, stripBox.bottom))
                                               : placed;
            const int64_t unitedArea = int64_t(united.width()) * united.height();
            choice.usage = unitedArea > 0 ? double(raster->area + stripArea) * 100.0 / double(unitedArea) : 0;
            choice.box = united;
            // Zero or more ends the search at once, whatever usage earlier choices had. Otherwise
            // the highest usage wins and the larger waste breaks a tie.
            if (choice.waste >= 0) {
                best = choice;
                bestRaster = raster;
                break;
            }
            if (!bestRaster || choice.usage > best.usage || (choice.usage == best.usage && choice.waste > best.waste)) {
                best = choice;
                bestRaster = raster;
            }
        }
        // A stop seen here leaves before the copy is taken, so each entry in the list stands for
        // one taken copy.
        if (!bestRaster || stopped())
            break;
        best.xCell = originX + s - best.slide;
        PartCandidate* c = g->candidateAt(best.candidate);
        c->takeCopies(1);
        entries.push_back(best);
        stripBox = best.box;
        stripBoxSet = true;
        stripArea += bestRaster->area;
        if (s == 0)
            a = bestRaster->fullHeight;
        // With s at 20, a slide of 3 and a width of 12 the part sits at column 17 and s becomes
        // 29.
        s += bestRaster->fullWidth - best.slide;
        // Holds the newest part alone, so the next one slides against its direct neighbour.
        right = ProfileArray(a + 1, NoCell);
        bestRaster->rightProfile(right, 0, false, 0);
    }
    // The running profile is the skyline of the strips so far (top row per column): a strip drops as far as
    // its bottom profile allows against it, also where the strip just below is narrower than this one. It
    // stops a line above the skyline: an outline is only known on its lines, and two sharing one may
    // overlap between the lines.
    int32_t drop = 0;
    if (!stopped() && !entries.empty()) {
        if (running.count() < w + 2)
            running = ProfileArray(w + 2, NoCell);
        ProfileArray bottom;
        stripProfile(entries, w + 2, bottom, false);
        // Row 0 is the farthest a strip can fall. With startRow 21, a column with bottom 0 over a
        // skyline of 15 allows 21 - 16 = 5 rows.
        drop = startRow;
        for (int x = 0; x < bottom.count(); ++x)
            if (bottom[x] != NoCell)
                drop = std::min(drop, startRow + bottom[x] - (running[x] == NoCell ? 0 : running[x] + 1));
        drop = std::max(0, drop);
        // The skyline rises once the drop is known. top counts down from the part's upper edge:
        // startRow 21, drop 5, height 10 and top 2 give 24.
        for (const StripEntry& e : entries) {
            PartCandidate* c = g->candidateAt(e.candidate);
            const NestRaster* q = c->quad(e.quad);
            ProfileArray top(w + 2, NoCell);
            StrategyProfile(*c, true, (e.quad + 1) % 4, top, e.xCell - originX, q->fullWidth + 1);
            for (int32_t x = e.xCell - originX; x <= e.xCell - originX + q->fullWidth && x < top.count(); ++x)
                if (x >= 0 && top[x] != NoCell)
                    running[x] = std::max(running[x] == NoCell ? 0 : running[x],
                                          startRow - drop + q->fullHeight - top[x]);
        }
    }
    int32_t rows = 0;
    const bool show = NestingSwitches().showStrips.load() != 0;
    for (const StripEntry& e : entries) {
        PartCandidate* c = g->candidateAt(e.candidate);
        // Parts recorded before a stop stay on the sheet; the rest give back the copy taken during
        // the choice.
        if (stopped()) {
            c->returnCopies(1);
            continue;
        }
        SheetPlacement p;
        p.candidate = c;
        p.quad = e.quad;
        p.cell = RasterPosition{e.xCell, originY + startRow - drop};
        p.freeIndices.push_back(0);
        sheetRun->recordPlacement(p, false, 0);
        ++placedCount;
        if (show) {
            c->drawQuad(CurrentNestView(), e.quad, p.cell.x, p.cell.y, StripDrawColour, 0);
            keySource().waitForEnd(stopFlag);
        }
        // The next strip starts on the line above this strip's top line, not on it.
        rows = std::max(rows, c->quad(e.quad)->fullHeight + 1 - drop);
    }
    return rows;
}

void StripStrategy::stripProfile(const std::vector<StripEntry>& entries, int32_t width, ProfileArray& profile,
                                 bool top) const
{
    // Columns that no part covers keep NoCell, which the drop loop skips. xCell includes the box's
    // left edge, so that is taken off again below.
    profile = ProfileArray(width, NoCell);
    const int32_t originX = sheetRun->freeBox(0).left;
    NestGroup* g = group();
    for (const StripEntry& e : entries)
        if (PartCandidate* c = g->candidateAt(e.candidate))
            StrategyProfile(*c, top, (e.quad + 1) % 4, profile, e.xCell - originX, c->quad(e.quad)->fullWidth + 1);
}
