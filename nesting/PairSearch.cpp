/*
 * Builds composite candidates from parts that use the sheet better together than alone. PairSearch
 * takes plain candidates as bases, PairTry picks frame sizes for a base and a partner, and
 * PairFrameTry measures one frame and keeps the best result in a SheetPlacement, from which the
 * base's pair is made. FillSearch instead calls FillNext repeatedly to put parts into the free
 * space of a base's quad 0, holding a copy of each until the fill is settled. Both searches poll
 * the stop flag, leave their composites in the group and answer 0.
 */
#include "nesting/PairSearch.h"

#include "foundation/Dictionary.h"
#include "foundation/WorkProgress.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/NestOptions.h"
#include "nesting/NestViewSenders.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"

#include <algorithm>
#include <cmath>

// One total for the whole process, handed out by reference; the searches only add to it and do not
// reset it between runs.
std::atomic<int64_t>& PairTryCount()
{
    static std::atomic<int64_t> count{0};
    return count;
}

namespace {

// Debug colours under show-nesting-strips: the base's free space green, the other part yellow, a fill's
// member blue.
constexpr uint32_t PairBaseColour = 0x00FF00;
constexpr uint32_t PairOtherColour = 0x00FFFF;
constexpr uint32_t FillMemberColour = 0xFF0000;

NestKeySource& PassKeys(const NestPassContext& context)
{
    return context.keys ? *context.keys : KeyboardKeySource();
}

void PassProgress(const NestPassContext& context, double total, double position)
{
    if (context.progress)
        context.progress->progress(total, position);
}

// The room for pairs and fills in whole cells: the first strip less one gap at its upper right.
std::pair<int32_t, int32_t> PairRoom(const Sheet& sheet, const NestOptions& options, double cellSize)
{
    const Extent strip = sheet.stripBox(0);
    const double w = strip.width() - options.partGap;
    const double h = strip.height() - options.partGap;
    // The negated test also turns away a NaN cell size. A room of 0 by 0 makes every count in
    // PairTry zero, so no frame is tried.
    if (!(cellSize > 0) || w <= 0 || h <= 0)
        return {0, 0};
    // Part cells are dropped: a strip 50 wide with a gap of 0.4 and cells of 0.25 gives 198.4, so
    // 198 cells.
    return {int32_t(std::trunc(w / cellSize)), int32_t(std::trunc(h / cellSize))};
}

Extent PairBoxAt(const PartCandidate& candidate, int quad, const Point3& at)
{
    Extent box = candidate.extentFor(quad);
    box.offset(at);
    return box;
}

} // namespace

// start keeps the quad's own size for the counts in PairTry, while frame is overwritten by each
// PairFrameTry.
PairBase::PairBase(PartCandidate& candidate, int32_t quad) : candidate(&candidate), quad(quad)
{
    if (const NestRaster* q = candidate.quad(quad)) {
        frame[0] = start[0] = q->fullWidth;
        frame[1] = start[1] = q->fullHeight;
        free.setFreeSpaceOf(*q, false, false);
    }
}

// Tries one frame of fw by fh cells. Answers 1 only when the result beats what state holds, and
// only then is state changed, so the same state can be passed through many tries to collect the
// best.
int PairFrameTry(NestGroup&, const NestOptions& options, SheetPlacement& state, PairBase& base, PartCandidate& other,
                 int32_t otherQuad, int32_t fw, int32_t fh, const NestPassContext& context)
{
    const NestRaster* baseQuad = base.candidate->quad(base.quad);
    const NestRaster* quad = other.quad(otherQuad);
    if (!baseQuad || !quad || fw <= 0 || fh <= 0)
        return 0;
    // The frame must hold either quad alone, or the search for a common fit is pointless.
    if (fw < baseQuad->fullWidth || fw < quad->fullWidth || fh < baseQuad->fullHeight || fh < quad->fullHeight)
        return 0;
    base.frame[0] = fw;
    base.frame[1] = fh;
    const bool resized = base.free.resize(fw, fh);
    const int64_t tries = ++PairTryCount();
    const bool show = NestingSwitches().showStrips.load() != 0;
    NestProgressView* view = CurrentNestView();
    if (show) {
        base.free.draw(view, 0, 0, PairBaseColour, 0);
        other.drawQuad(view, otherQuad, fw, 0, PairOtherColour, 0);
        NestStatusPrintf(view, "Try Base Part %p, quad %i @ size (%4i,%4i) gcount=%lld", (void*)base.candidate,
                         base.quad, fw, fh, (long long)tries);
        PassKeys(context).waitForEnd(context.stop);
        NestViewRedraw(view);
    }
    if (!resized)
        return 0;
    // The free space is the base's quad resized to this frame, so a position found here lies
    // beside or inside the base's outline box without overlapping the part.
    const RasterPosition at = base.free.findFit(*quad, 0, options.autoNest.positionStep);
    if (!at.found())
        return 0;
    const double c = base.candidate->cellSize;
    const double gap = base.candidate->gap;
    const Extent baseBox = PairBoxAt(*base.candidate, base.quad, Point3(gap, gap));
    // Cells become lengths here: cell 12 with cells of 0.25 and a gap of 0.4 lies at 3.4.
    const Extent otherBox = PairBoxAt(other, otherQuad, Point3(at.x * c + gap, at.y * c + gap));
    const Extent united = baseBox.united(otherBox);
    const double baseFill = base.candidate->fillRatio();
    const double tryFill = other.fillRatio();
    const double both = base.candidate->partArea() + other.partArea();
    // Both figures are percentages of the two part areas: 30 and 20 in a united box of 80 give a
    // bound of 62.5, and in a frame of 100 a cost of 50.
    const double bound = united.area() > 0 ? both / united.area() * 100 : 0;
    const double cost = both / (double(fw) * fh * c * c) * 100;
    bool better = false;
    // A pair must fill its box better than either part does alone. After that a cost difference of
    // a full point decides; closer costs fall to the bound. Against a stored cost of 60 and bound
    // of 72, a cost of 60.5 loses with a bound of 70 but wins with 71.5, which is within a point.
    if (bound > baseFill && bound > tryFill) {
        if (std::fabs(cost - state.values[0]) >= 1)
            better = cost > state.values[0];
        else
            better = bound > state.values[1] || (std::fabs(bound - state.values[1]) < 1 && cost > state.values[0]);
    }
    if (show) {
        base.free.draw(view, 0, 0, PairBaseColour, 0);
        other.drawQuad(view, otherQuad, at.x, at.y, PairOtherColour, 0);
        NestStatusPrintf(view, "Base=%2.1f%c, Try=%2.1f%c -> bound=%2.1f%c, cost=%2.1f%c, used=%s", baseFill, '%',
                         tryFill, '%', bound, '%', cost, '%', better ? "Yes" : "No");
        PassKeys(context).waitForEnd(context.stop);
    }
    if (!better)
        return 0;
    // The partner is the placed candidate and the base is second; cell is the partner's offset in
    // the base's frame. PairSearch relies on these roles when it builds the composite.
    state.candidate = &other;
    state.quad = otherQuad;
    state.second = base.candidate;
    state.secondQuad = base.quad;
    state.cell = at;
    state.values[0] = cost;
    state.values[1] = bound;
    state.box = united;
    return 1;
}

int PairTry(NestGroup& group, const NestOptions& options, SheetPlacement& state, PairBase& base, PartCandidate& other,
            int32_t otherQuad, const Sheet& sheet, const NestPassContext& context)
{
    const NestRaster* baseQuad = base.candidate->quad(base.quad);
    const NestRaster* quad = other.quad(otherQuad);
    if (!baseQuad || !quad)
        return 0;
    const auto [W, H] = PairRoom(sheet, options, base.candidate->cellSize);
    const int32_t bw = base.start[0], bh = base.start[1];
    const int32_t ow = quad->fullWidth, oh = quad->fullHeight;
    if (bw == 0 || bh == 0 || ow == 0 || oh == 0)
        return 0;
    // How many of each quad fit side by side (a, a2) and one above the other (c, c2) in the room.
    const int32_t a = W / bw, a2 = W / ow, c = H / bh, c2 = H / oh;
    auto frame = [&](int32_t fw, int32_t fh) {
        return PairFrameTry(group, options, state, base, other, otherQuad, fw, fh, context);
    };
    int improved = 0;
    if (a == a2 && a > 0 && (c > 0 || c2 > 0)) {
        // With equal column counts the frame takes one column's width and a row height with a
        // fifth added. For W 100, H 200, base 30 by 60 and other 28 by 45, a and a2 are 3 and k is
        // 4, so the frame is 33 by 60. The larger count is safe as a divisor because the condition
        // makes it positive.
        const int32_t k = std::max(c, c2);
        improved |= frame(W / a, std::min(H / k + (H / k) / 5, H - 2));
    }
    if (c == c2 && c > 0 && (a > 0 || a2 > 0)) {
        const int32_t k = std::max(a, a2);
        improved |= frame(std::min(W / k + (W / k) / 5, W - 2), H / c);
    }
    if (improved)
        return 1;
    // Parts of about the same height, the other not much wider: frames that let them interlock.
    const int32_t heightPercent = int32_t(int64_t(oh) * 100 / bh);
    // Widened to 64 bits so that the multiplication by 100 cannot overflow.
    const int32_t widthPercent = int32_t(int64_t(ow) * 100 / bw);
    if (heightPercent > 75 && heightPercent < 150 && widthPercent < 120) {
        const int32_t v = std::min(a2, a), r = std::min(c, c2);
        if (v > 1 && c > 0) {
            // Two quads 30 wide are first tried in a frame of 50 and then of 57, so they overlap
            // by a third and by a tenth of the other's width. Testing c first keeps the division
            // by it valid.
            improved |= frame(std::min(W - 2, ow + bw - ow / 3), H / c);
            improved |= frame(std::min(W - 2, ow + bw - ow / 10), H / c);
        }
        if (r > 1 && a > 0)
            improved |= frame(W / a, std::min(H - 2, oh + bh - oh / 10));
    }
    return improved;
}

int PairSearch(NestGroup& group, const NestOptions& options, const Sheet& sheet, int first, int last,
               const NestPassContext& context)
{
    // A first of -1 selects the candidates counted by 255 but not by 0; otherwise a last of -1
    // selects those counted by 0. Other values are used as given, with last excluded.
    if (first == -1) {
        first = group.countCandidates(0);
        last = group.countCandidates(255);
    } else if (last == -1) {
        first = 0;
        last = group.countCandidates(0);
    }
    if (last - first <= 0)
        return 0;
    const int32_t minCopies = options.autoNest.pairSingles ? 1 : 2;
    NestProgressView* view = CurrentNestView();
    NestStatusPrintf(view, "%s %s", DictionaryText(1018), context.material.c_str());
    if (context.progress)
        context.progress->pushStage(last);
    for (int b = first; b < last && !NestStopRequested(context.stop); ++b) {
        // Fresh for each base, so a base yields at most one pair, the best over its quads and
        // partners.
        SheetPlacement state;
        bool found = false;
        PassProgress(context, last, b);
        PartCandidate* base = group.candidateAt(b);
        if (base && !base->isComposite()) {
            const bool oneCopy = base->availableCopies() < 2;
            if (context.progress)
                context.progress->pushStage(4);
            for (int32_t q = 0; q < 4 && !found && !NestStopRequested(context.stop); ++q) {
                if (!base->quad(q) || !(base->allowedOrientations & (1 << q)))
                    continue;
                PairBase pairBase(*base, q);
                // A base with a single copy cannot be its own partner, so its partners start one
                // further on. Earlier candidates have already had their turn as base with this
                // one.
                for (int o = b + (oneCopy ? 1 : 0); o < last && !found; ++o) {
                    PartCandidate* other = group.candidateAt(o);
                    if (!other || other->isComposite() || other->availableCopies() < minCopies)
                        continue;
                    for (int32_t j = 0; j < 4 && !found && !NestStopRequested(context.stop); ++j) {
                        if (!other->quad(j) || !(other->allowedOrientations & (1 << j)))
                            continue;
                        // Reaching pairEfficiency ends the search for this base. Below it the
                        // search goes on, and the best pair seen is still used: with a limit of
                        // 80, a cost of 74 is kept while others are tried, and 83 stops at once.
                        if (PairTry(group, options, state, pairBase, *other, j, sheet, context))
                            found = state.values[0] >= options.autoNest.pairEfficiency;
                    }
                }
                if (context.progress)
                    context.progress->step();
            }
            if (context.progress)
                context.progress->popStage();
        }
        // second is set only by a successful try. A stop drops even a good pair found for the
        // current base.
        if (!NestStopRequested(context.stop) && state.second) {
            auto pair = std::make_unique<CompositeCandidate>(*state.second, state.secondQuad, CompositeCandidate::KindPair);
            const double c = state.second->cellSize;
            // The last argument is the gap in cells plus one, cut to a whole number: 0.4 with
            // cells of 0.25 gives 2.
            pair->addMember(*state.candidate, state.quad, state.cell.x, state.cell.y,
                            int32_t(std::trunc(options.partGap / c + 1)));
            group.insertCandidate(last, std::move(pair));
        }
    }
    if (context.progress)
        context.progress->popStage();
    return 0;
}

// Finds one more member and removes it from free. On success the caller owns one taken copy of the
// member and must return it; an empty placement means nothing more fits or the search was stopped.
SheetPlacement FillNext(NestGroup& group, int first, int last, NestRaster& free, const SheetPlacement& state,
                        const NestOptions& options, const NestPassContext& context)
{
    const auto& list = group.candidateList();
    int start = first;
    int32_t startQuad = 0, startRow = 0;
    if (state.candidate) {
        // Resumes at the last member, so further copies of it are tried before later candidates. A
        // candidate no longer in the list gives the list's size, and the loop ends at once.
        const auto at = std::find(list.begin(), list.end(), state.candidate);
        start = int(at - list.begin());
        startQuad = state.quad;
        startRow = state.cell.y;
    }
    for (int index = start; index < last && index < int(list.size()) && !NestStopRequested(context.stop); ++index) {
        PartCandidate* c = list[size_t(index)];
        // takeCopies stands last, so a copy is taken only from a candidate that passed the other
        // tests.
        if (!c || c->isComposite() || (c->quantityFlags & QuantityOtherGauge) || !c->takeCopies(1))
            continue;
        for (int32_t q = index == start ? startQuad : 0; q < 4; ++q) {
            const NestRaster* quad = c->quad(q);
            if (!quad || !(c->allowedOrientations & (1 << q)))
                continue;
            // Only the quad placed last resumes at its row; later quads and candidates search from
            // row 0.
            const int32_t row = index == start && q == startQuad ? startRow : 0;
            const RasterPosition at = free.findFit(*quad, row, options.autoNest.positionStep);
            if (!at.found())
                continue;
            SheetPlacement member;
            member.candidate = c;
            member.quad = q;
            member.cell = at;
            free.subtractPart(*quad, at.x, at.y, 0);
            if (NestingSwitches().showStrips.load()) {
                NestProgressView* view = CurrentNestView();
                free.draw(view, 0, 0, PairBaseColour, 0);
                c->drawQuad(view, q, at.x, at.y, FillMemberColour, 0);
                NestViewSetStatus(view, "Added Part - Hit END");
                PassKeys(context).waitForEnd(context.stop);
            }
            return member;
        }
        // No quad fitted, so the copy taken above goes back.
        c->returnCopies(1);
    }
    return SheetPlacement();
}

int FillSearch(NestGroup& group, const NestOptions& options, const Sheet& sheet, const NestPassContext& context)
{
    NestStatusPrintf(CurrentNestView(), "%s %s", DictionaryText(1092), context.material.c_str());
    const int n = group.countCandidates(0);
    const int t = group.countCandidates(255);
    int u = 0, j = 1, fills = 0;
    int lastBase = -1;
    bool lastAdded = false;
    NestRaster free;
    while (u < n && !NestStopRequested(context.stop)) {
        PassProgress(context, n, u);
        PartCandidate* base = group.candidateAt(u);
        const NestRaster* q0 = base ? base->quad(0) : nullptr;
        const auto [W, H] = PairRoom(sheet, options, base ? base->cellSize : 0);
        bool qualifies = q0 && !base->isComposite() && base->fillRatio() < options.autoNest.pairEfficiency &&
                         ((W >= q0->fullWidth && H >= q0->fullHeight) || (H >= q0->fullWidth && W >= q0->fullHeight));
        if (qualifies) {
            // Taking and returning a copy only probes whether one is left.
            qualifies = base->takeCopies(1);
            if (qualifies)
                base->returnCopies(1);
        }
        if (!qualifies) {
            ++u;
            continue;
        }
        // An attempt that found no member leaves free untouched, so it serves the next attempt
        // with the same base. A new base or an added fill needs it rebuilt.
        if (u != lastBase || lastAdded)
            free.setFreeSpaceOf(*q0, true, false);
        lastBase = u;
        std::vector<SheetPlacement> members;
        SheetPlacement state;
        for (;;) {
            SheetPlacement next = FillNext(group, j, t, free, state, options, context);
            if (!next.candidate)
                break;
            next.second = base;
            next.secondQuad = 0;
            members.push_back(next);
            state = next;
        }
        lastAdded = false;
        if (!members.empty() && !NestStopRequested(context.stop)) {
            auto fill = std::make_unique<CompositeCandidate>(*base, 0, CompositeCandidate::KindFill);
            for (const SheetPlacement& m : members) {
                fill->addMember(*m.candidate, m.quad, m.cell.x, m.cell.y, 0);
                // The copies held by FillNext go back before reserve, so the members are not
                // counted twice.
                m.candidate->returnCopies(1);
            }
            fill->reserve();
            group.insertCandidate(group.countCandidates(255), std::move(fill));
            ++fills;
            lastAdded = true;
        } else {
            // Members are left here only after a stop; their copies must not stay taken.
            for (const SheetPlacement& m : members)
                m.candidate->returnCopies(1);
        }
        // The same base is tried again with a later first member, until it has three fills or the
        // starts run out. With n 5, u 0 and no fills, j runs from 1 to 4, then u becomes 1 and j
        // 2.
        if (fills < 3 && j + 1 < n) {
            ++j;
            continue;
        }
        ++u;
        j = u + 1;
        fills = 0;
    }
    return 0;
}
