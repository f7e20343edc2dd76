/*
 * Fills a sheet by a tree search on integer cell rectangles, where each node adds one option, a
 * quad at a place with one copy per strip. run prepares the areas, and search goes down through
 * expand, which collects options from optionsAt and applies the best. A full path is scored by
 * scoreFill, or closed by closeStripLevel in strip layouts, and the best one is kept in bestFill.
 * The copies taken and freeRects must match the path from the root to the current node, so every
 * step back returns copies and rebuilds the rectangles. search returns all copies at its end, and
 * run takes them again as it records the placements.
 */
#include "nesting/SearchStrategy.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/Part.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/NestOptions.h"
#include "nesting/NestViewSenders.h"
#include "nesting/SheetRun.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Boxes of the search grow corner by corner, so every box united with the root's reaches its corner.
IntRect SearchUnite(const IntRect& a, const IntRect& b)
{
    return IntRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom));
}

// Computed in 64 bits, since a product of two cell counts can exceed 32. A flat or inverted box
// counts as 0, so a result above 0 also tells that a box is set.
int64_t SearchArea(const IntRect& r)
{
    const int64_t w = r.right - r.left, h = r.bottom - r.top;
    return w > 0 && h > 0 ? w * h : 0;
}

IntRect SearchRaised(IntRect r, int32_t dy)
{
    r.top += dy;
    r.bottom += dy;
    return r;
}

// The debug colours of show-nesting-nudges (COLORREF order: red in the low byte).
constexpr uint32_t NudgeDownColour = 0x0000FF;
constexpr uint32_t NudgeLeftColour = 0xFF00FF;
constexpr uint32_t NudgeQuadColour = 0x00FFFF;
constexpr uint32_t NudgePathColour = 0xFFFFFF;

// A profile drawn as the cells where its room ends: along x (one entry per column from x0, the room
// running down from y0) or along y (one entry per row from y0, the room running left from x0). sign -1
// draws the room forward from the line instead (a quad's own profiles, into its box).
void DrawProfile(NestProgressView* view, const ProfileArray& profile, bool columns, int32_t x0, int32_t y0,
                 int sign, double cellSize, uint32_t colour)
{
    for (int i = 0; i < profile.count(); ++i) {
        const int32_t v = profile[i];
        if (v == NoCell)
            continue;
        if (columns)
            NestRaster::drawCell(view, x0 + i, y0 - sign * v, cellSize, colour);
        else
            NestRaster::drawCell(view, x0 - sign * v, y0 + i, cellSize, colour);
    }
}

// The option's box reaching over all its copies.
IntRect SearchStretched(const SearchOption& o)
{
    // A box from row 0 to 10 with 3 copies at step 100 reaches to row 210.
    IntRect r = o.box;
    r.bottom += (o.copies - 1) * o.step;
    return r;
}

// The root has no option of its own. Its 200 lies above the cap of 100 in usage, so no option at
// the root can reach it in expand.
double SearchNodeUsage(const SearchNode& node)
{
    return node.parent ? node.option.usage : 200.0;
}

// Cell rounding outward of a world box.
IntRect SearchCellsAround(const Extent& e, double c)
{
    // With cells of 2, a box from 3.5 to 7.1 covers cells 1 to 4.
    return IntRect(int32_t(std::floor(e.minX() / c)), int32_t(std::floor(e.minY() / c)),
                   int32_t(std::ceil(e.maxX() / c)), int32_t(std::ceil(e.maxY() / c)));
}

} // namespace

// Returns 1 when a goes first and 2 when b does; a full tie gives 2. Usage decides first, then
// waste, then the growth of the used box. Because small differences are passed over, the order is
// not transitive, so the function does not suit std::sort.
int CompareSearchOptions(const SearchNode& node, const SearchOption& a, const SearchOption& b, int machineChoice)
{
    const double diff = a.usage - b.usage;
    // Usages of 82 and 79 decide between options of one candidate, but between different
    // candidates the difference of 3 is left to the next test.
    const double decisive = a.candidate == b.candidate ? 0.5 : 5.0;
    if (std::fabs(diff) >= decisive)
        return diff > 0 ? 1 : 2;
    if (std::llabs(int64_t(a.waste) - b.waste) >= 100)
        return a.waste < b.waste ? 1 : 2;
    // The options are compared by the box the whole path would then cover, not by their own boxes.
    const IntRect ua = SearchUnite(node.box, a.box);
    const IntRect ub = SearchUnite(node.box, b.box);
    switch (machineChoice) {
    case 0:
        return ua.width() < ub.width() ? 1 : 2;
    case 1:
        return ua.height() < ub.height() ? 1 : 2;
    case 2:
        return SearchArea(ua) < SearchArea(ub) ? 1 : 2;
    default:
        return 2;
    }
}

SearchStrategy::~SearchStrategy() = default;

String SearchStrategy::displayName() const
{
    String name;
    name.format("%s (%s)", DictionaryText(1604), DictionaryText(602));
    return name;
}

int StripMachineChoice(int machineChoice, const IntRect& workingArea)
{
    // A strip's width is fixed, so its used area is its length: by area a narrow band along the strip
    // scores as well as a full-width block at its start.
    if (machineChoice != 2)
        return machineChoice;
    // An area 1000 wide and 3200 high gives 1, so the height reached decides. An area without
    // width and height stays at 2.
    const int64_t w = workingArea.width(), h = workingArea.height();
    if (w > 0 && h >= 3 * w)
        return 1;
    if (h > 0 && w >= 3 * h)
        return 0;
    return 2;
}

// Worked out at each call, because closeStripLevel changes the working area during a search.
int SearchStrategy::machineChoice() const
{
    return StripMachineChoice(options ? options->autoNest.machineChoice : 2, workingArea);
}

// Gives the rectangles of an empty sheet. With parts on the path, the caller must follow it with
// takeOutPath and another sort.
void SearchStrategy::resetFreeRects()
{
    freeRects.reset(workingArea);
    if (SearchArea(excludedArea) > 0)
        freeRects.subtract(excludedArea);
    freeRects.sort();
}

void SearchStrategy::takeOutPath(const SearchNode* node)
{
    // The root has no parent and no option, so this walk and the similar ones below stop before
    // it.
    for (const SearchNode* n = node; n && n->parent; n = n->parent)
        for (int32_t k = 0; k < n->option.copies; ++k)
            freeRects.subtract(SearchRaised(n->option.partBox, k * n->option.step));
}

// Needs the copies to be available. givePathBack undoes only the copies; the rectangles cannot be
// joined again and are rebuilt.
void SearchStrategy::applyOption(const SearchOption& o)
{
    o.candidate->takeCopies(o.copies);
    for (int32_t k = 0; k < o.copies; ++k)
        freeRects.subtract(SearchRaised(o.partBox, k * o.step));
}

// The option of upTo itself stays taken.
void SearchStrategy::givePathBack(const SearchNode* node, const SearchNode* upTo)
{
    for (const SearchNode* n = node; n && n != upTo && n->parent; n = n->parent)
        n->option.candidate->returnCopies(n->option.copies);
}

void SearchStrategy::recordBest(const SearchNode* leaf)
{
    // The list runs from the last option to the first. It holds copies of the options, so it
    // outlives the tree.
    bestFill.clear();
    for (const SearchNode* n = leaf; n && n->parent; n = n->parent)
        bestFill.push_back(n->option);
}

int SearchStrategy::run(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    bind(target, chosen, stop, asDefault);
    nodesMade = 0;
    fillsScored = 0;
    endedByKey = false;
    bestFill.clear();
    profiles.clear();
    const double c = target.cellSize;
    const double gap = chosen.partGap;
    if (!(c > 0) || !group())
        return 0;
    // The gap is rounded up to whole cells: with cells of 2, a gap of 5 gives 3. The tolerance
    // keeps a gap that is an exact multiple from gaining a cell.
    gapCells = int32_t(std::trunc(gap / c));
    if (std::fabs(gapCells * c - gap) > CurrentUnits().tolerance())
        ++gapCells;
    workingArea = target.usableCellBox;
    freeRects.minimumShort = target.smallestPartCells[0];
    freeRects.minimumLong = target.smallestPartCells[1];
    computeStrips();
    // Only the first strip is searched; the others repeat it through the copies of each option,
    // stripHeight apart.
    if (chosen.strips.isLayoutMode() && stripCount > 1)
        workingArea.bottom = workingArea.top - 2 * gapCells + stripHeight;

    if (target.freeCount() == 0)
        return 0;
    int largest = 0;
    // The index of the largest free raster is entered for every copy when the placements are
    // recorded.
    for (int k = 1; k < target.freeCount(); ++k)
        if (target.freeRaster(k)->area > target.freeRaster(largest)->area)
            largest = k;

    excludedArea = IntRect();
    if (target.hasObstacles()) {
        Extent all;
        bool any = false;
        for (const auto& obstacle : target.obstacleParts()) {
            // Turning changes the part, so it is done on a clone.
            std::unique_ptr<Part> copy(obstacle->clone());
            OrientForMachine(*copy, target.machineKind);
            // Turned to the machine as the outline was: it stands where the sheet run took it out.
            Extent e;
            copy->extents(e, OutlineMask);
            // All obstacles end up in a single box, so room between them is not used.
            all = any ? all.united(e) : e;
            any = true;
        }
        // The obstacles carry the gap already; the edge margin keeps the new parts off them as off the edge.
        all.inflate(chosen.edgeMargin);
        excludedArea = SearchCellsAround(all, c);
    }
    // Must follow the excluded area, which it takes out.
    resetFreeRects();
    bestUsage = 0;
    bestBoxSet = false;
    bestBox = IntRect();

    int placed = 0;
    NestProgressView* view = CurrentNestView();
    // A stop discards the fill, while ending with the key keeps the best one found so far.
    if (search() && !stopped()) {
        NestViewRedraw(view);
        // Read backwards, as bestFill begins with the last option; the placements are recorded in
        // the order they were built.
        for (auto o = bestFill.rbegin(); o != bestFill.rend(); ++o) {
            if (!o->candidate->takeCopies(o->copies))
                continue;
            SheetPlacement p;
            p.candidate = o->candidate;
            p.quad = o->quad;
            p.cell = RasterPosition{o->partBox.left, o->partBox.top};
            p.freeIndices.assign(size_t(o->copies), largest);
            p.copies = o->copies;
            p.pitch = o->step;
            target.recordPlacement(p, false, 0);
            // An option with several copies counts once.
            ++placed;
        }
        NestStatusPrintf(view, "%s=%1.1f%c", DictionaryText(1027), bestUsage, '%');
    }
    bestFill.clear();
    // The profiles are keyed by the candidate's address, so they must not outlive this run.
    profiles.clear();
    return placed;
}

// Each turn goes down to a node where nothing more fits, scores that path, then steps back to the
// nearest untried sibling. Returns whether a fill was recorded.
bool SearchStrategy::search()
{
    NestProgressView* view = CurrentNestView();
    root = std::make_unique<SearchNode>();
    // A point in the starting corner: it has no area, but pulls every united box to that corner.
    root->box = IntRect(workingArea.left, workingArea.top, workingArea.left, workingArea.top);
    accepted = false;
    stripStart = 0;
    specialOnly = false;
    SearchNode* node = root.get();
    bool firstPass = true;
    bool done = false;
    for (;;) {
        // Every way out passes here, so the copies of the current path are returned. The key is
        // not looked at while the node is the root.
        if (stopped() || done || (node != root.get() && keySource().endHeld())) {
            endedByKey = !stopped() && !done;
            givePathBack(node, root.get());
            String shown = NestStatusPrintf(view, "%s...", DictionaryText(1034));
            root.reset();
            NestViewSetStatus(view, shown.c_str());
            return !bestFill.empty();
        }
        if (node == root.get())
            NestViewRedraw(view);
        int i = 0;
        // expand has already applied the first child when it returns. Its index is handed on, so
        // the next level starts at the candidate that gave the last option.
        while (!stopped() && (i = expand(*node, i)) != -1)
            node = node->children.front().get();
        if (stopped())
            continue;
        // Changes how usage and scoreFill measure, so it is set before the path is judged.
        specialOnly = group()->countAvailable(false, 1) == 0;

        bool several = false;
        for (const SearchNode* n = node; n->parent; n = n->parent)
            several = several || n->option.copies > 1;
        if (options->strips.isLayoutMode() && (!specialOnly || several)) {
            done = closeStripLevel(node);
            continue;
        }
        // Special candidates alone on the first pass skip the scoring: their options were ranked
        // with the ordinary usage, so the tree is built anew below. firstPass lets that happen
        // only once.
        if (!specialOnly || !firstPass) {
            done = true;
            if (node != root.get() && scoreFill(*node)) {
                NestStatusPrintf(view, "%s (%s=%2.1f%c)", DictionaryText(1033), DictionaryText(1032), bestUsage, '%');
                if (NestingSwitches().showNudges.load()) {
                    showPath(view, node);
                    NestViewRedraw(view);
                }
                // From now on expand makes one child per node, so the alternatives tried are those
                // left from the first descent.
                accepted = true;
                SearchNode* a = node;
                // Climbs to the nearest node with a child not yet tried; at the top without one,
                // the search is done.
                while (a && a->nextChild >= a->children.size())
                    a = a->parent;
                if (a) {
                    // Must come before the erase below, which deletes the branch that holds node.
                    givePathBack(node, a);
                    resetFreeRects();
                    takeOutPath(a);
                    SearchNode* child = a->children[a->nextChild].get();
                    applyOption(child->option);
                    // With children A, B, C and nextChild 1, B is taken and A erased. That leaves
                    // B, C with nextChild still 1, so C is next.
                    if (a->nextChild == 0)
                        a->nextChild = 1;
                    else
                        a->children.erase(a->children.begin() + std::ptrdiff_t(a->nextChild - 1));
                    freeRects.sort();
                    node = child;
                    done = false;
                }
            }
        } else {
            // Only special candidates are left: the usage is measured differently, so start once more.
            givePathBack(node, root.get());
            root = std::make_unique<SearchNode>();
            root->box = IntRect(workingArea.left, workingArea.top, workingArea.left, workingArea.top);
            node = root.get();
            resetFreeRects();
        }
        firstPass = false;
    }
}

// Ends the level in which options had stripCount copies and prepares the next with one strip less.
// Returns true when no level is left and the search is over.
bool SearchStrategy::closeStripLevel(SearchNode* node)
{
    const SheetStripOptions& strips = options->strips;
    std::vector<SearchNode*> level;
    for (SearchNode* n = node; n->parent; n = n->parent)
        if (n->option.copies == stripCount)
            level.push_back(n);
    // Without a set strip length, the copies close up to the height really used: at a stripHeight
    // of 500 and 420 rows used, the step becomes 420.
    if (stripCount > 1 && strips.length == 0) {
        int32_t used = 0;
        for (SearchNode* n : level)
            used = std::max(used, n->option.partBox.bottom - workingArea.top);
        if (used < stripHeight)
            for (SearchNode* n : level)
                n->option.step = used;
    }
    // Follows the change of step, because it copies the options.
    recordBest(node);
    if (stripCount <= 1)
        return true;
    const IntRect usable = sheetRun->usableCellBox;
    int32_t levelRight = usable.left;
    for (SearchNode* n : level)
        levelRight = std::max(levelRight, n->option.partBox.right);
    --stripCount;
    workingArea = usable;
    // The last level has one copy per option, so it needs no step and may use the whole usable
    // box.
    if (stripCount == 1) {
        stripHeight = 0;
        stripStart = 0;
    } else {
        // With free strip lengths the next level starts to the right of everything placed in this
        // one; with a set length it starts at the left edge again.
        stripStart = workingArea.left = strips.length == 0 ? levelRight : usable.left;
        const double c = sheetRun->cellSize;
        const double h = strips.length != 0 ? strips.length : usable.height() * c / stripCount;
        stripHeight = int32_t(std::trunc(h / c));
        if (std::fabs(stripHeight * c - h) <= 10 * CurrentUnits().tolerance())
            ++stripHeight;
        workingArea.bottom = workingArea.top - 2 * gapCells + stripHeight;
    }
    // The working area has changed while the path stays placed, so the rectangles are rebuilt and
    // the path taken out again.
    resetFreeRects();
    takeOutPath(node);
    freeRects.sort();
    return false;
}

// Adds children to the node and applies the best option. Returns the index of the candidate that
// gave them, or -1 when none fits or the search was stopped.
int SearchStrategy::expand(SearchNode& node, int first)
{
    NestGroup* g = group();
    const int n = g->countCandidates(1);
    if (first < 0 || first >= n)
        first = 0;
    std::vector<SearchOption> list;
    int gave = -1;
    for (int index = first; index < n && gave < 0 && !stopped(); ++index) {
        PartCandidate* candidate = g->candidateAt(index);
        // Each strip needs its own copy, so a candidate with fewer left is passed over.
        if (!candidate || !candidate->takeCopies(stripCount))
            continue;
        candidate->returnCopies(stripCount);
        // All free rectangles are tried for a candidate, but the first candidate that gives an
        // option ends the loop, so the children share one candidate.
        for (int r = 0; r < freeRects.count(); ++r) {
            const IntRect rect = freeRects.at(r);
            if (optionsAt(node, *candidate, rect, list) > 0)
                gave = index;
        }
    }
    if (gave < 0 || stopped())
        return -1;
    const SearchOption& best = list.front();
    applyOption(best);
    // Alternatives are kept only before a fill is accepted, with speedSwitch set, and when the
    // best option lowers the usage of the node.
    const bool single = accepted || options->autoNest.speedSwitch == 0 || best.usage >= SearchNodeUsage(node);
    const size_t count = single ? 1 : list.size();
    for (size_t k = 0; k < count; ++k) {
        auto child = std::make_unique<SearchNode>();
        child->option = list[k];
        child->parent = &node;
        child->box = SearchUnite(node.box, SearchStretched(list[k]));
        child->area = node.area + list[k].candidate->quadArea(list[k].quad) * list[k].copies;
        node.children.push_back(std::move(child));
        ++nodesMade;
    }
    // Marks the first child as taken; search goes down into it.
    ++node.nextChild;
    freeRects.sort();
    return gave;
}

void SearchStrategy::showPath(NestProgressView* view, const SearchNode* node) const
{
    for (const SearchNode* n = node; n && n->parent; n = n->parent) {
        const SearchOption& o = n->option;
        if (!o.candidate)
            continue;
        for (int32_t k = 0; k < o.copies; ++k)
            o.candidate->drawQuad(view, o.quad, o.partBox.left, o.partBox.top + k * o.step, NudgePathColour, 0);
    }
}

// Built on first use and kept per candidate, quad and side: quad 2 has key 5 for left and 4 for
// the other side. An empty slot means not yet built.
const ProfileArray& SearchStrategy::profileOf(const PartCandidate& candidate, int32_t quad, bool left)
{
    auto& slot = profiles[{&candidate, quad * 2 + (left ? 1 : 0)}];
    if (slot.count() == 0) {
        const NestRaster* q = candidate.quad(0);
        // The longer side is used, so one length serves every turn.
        const int32_t length = q ? std::max(q->fullWidth, q->fullHeight) + 2 : 0;
        slot = ProfileArray(length, NoCell);
        // The rows of a turn are the columns of the turn before it: that quad's box, where none is built.
        const NestRaster* before = candidate.quad((quad + 3) & 3);
        StrategyProfile(candidate, left, quad, slot, 0, before ? before->fullWidth + 1 : 0);
    }
    return slot;
}

// Fills downProfile with the free cells before the rectangle for each column, and leftProfile
// likewise for each row. Returns the number of rows.
int SearchStrategy::buildProfiles(const SearchNode& node, const IntRect& rect)
{
    IntRect r = rect;
    if (stripCount > 1) {
        // The copies stand stripHeight apart, so the rows must reach over all strips, though not
        // beyond the sheet.
        r.bottom = std::max(r.bottom, r.top + stripCount * stripHeight);
        r.bottom = std::min(r.bottom, sheetRun->usableCellBox.bottom);
    }
    const int cols = std::max(0, r.width());
    const int rows = std::max(0, r.height());
    // NoCell acts as the largest value here: the minimum with any real room replaces it.
    downProfile = ProfileArray(cols, NoCell);
    leftProfile = ProfileArray(rows, NoCell);
    // The room between a placed part's profile (counted in from its far edge) and the side of R, written
    // over the cells both share; entries keep the smaller value.
    auto writeRoom = [](ProfileArray& out, int32_t outStart, const ProfileArray& own, int32_t ownStart,
                        int32_t from, int32_t to, int32_t side, int32_t edge) {
        for (int32_t v = from; v < to && v - ownStart < own.count(); ++v) {
            const int32_t t = own[v - ownStart];
            // With the rectangle's side at 100, the part's far edge at 90 and 3 empty cells inside
            // that edge, the room is 100 - (90 - 3) = 13.
            if (t != NoCell)
                out[v - outStart] = std::min(out[v - outStart], std::max(0, side - (edge - t)));
        }
    };
    for (const SearchNode* n = &node; n && n->parent; n = n->parent) {
        const SearchOption& o = n->option;
        for (int32_t k = 0; k < o.copies; ++k) {
            const IntRect pb = SearchRaised(o.partBox, k * o.step);
            // Only parts that lie wholly before the rectangle and share columns with it limit the
            // way down; the test below does the same for rows.
            if (pb.bottom <= r.top && pb.right > r.left && pb.left < r.right) {
                const ProfileArray& top = profileOf(*o.candidate, (o.quad + 1) % 4, true);
                writeRoom(downProfile, r.left, top, pb.left, std::max(pb.left, r.left), std::min(pb.right, r.right),
                          r.top, pb.bottom);
            }
            if (pb.right <= r.left && pb.bottom > r.top && pb.top < r.bottom) {
                const ProfileArray& right = profileOf(*o.candidate, o.quad, false);
                writeRoom(leftProfile, r.top, right, pb.top, std::max(pb.top, r.top), std::min(pb.bottom, r.bottom),
                          r.left, pb.right);
            }
        }
    }
    // Entries no part reached: the room to the excluded area when it lies across, else to the working area.
    const bool excluded = SearchArea(excludedArea) > 0;
    auto closeProfile = [&](ProfileArray& out, int32_t start, int32_t lineFrom, int32_t lineTo, int32_t farSide,
                            int32_t side, int32_t working) {
        for (int i = 0; i < out.count(); ++i) {
            const int32_t at = start + i;
            if (excluded && lineFrom <= at && at < lineTo && farSide <= side)
                out[i] = std::min(out[i], side - farSide);
            if (out[i] == NoCell)
                out[i] = side - working;
        }
    };
    closeProfile(leftProfile, r.top, excludedArea.top, excludedArea.bottom, excludedArea.right, r.left,
                 workingArea.left);
    closeProfile(downProfile, r.left, excludedArea.left, excludedArea.right, excludedArea.bottom, r.top,
                 workingArea.top);
    return rows;
}

// Keeps the best of quads 0 and 2 and the best of quads 1 and 3, so an upright and a turned
// position can both survive. Returns how many were added, at most 2.
int SearchStrategy::optionsAt(const SearchNode& node, PartCandidate& candidate, const IntRect& rect,
                              std::vector<SearchOption>& list)
{
    const int rows = buildProfiles(node, rect);
    SearchOption slot[2];
    bool filled[2] = {false, false};
    const int choice = machineChoice();
    for (int32_t q = 0; q < 4; ++q) {
        const NestRaster* quad = candidate.quad(q);
        if (!quad || !(candidate.allowedOrientations & (1 << q)))
            continue;
        IntRect part(rect.left, rect.top, rect.left + quad->fullWidth, rect.top + quad->fullHeight);
        IntRect box = quad->usedBox(rect.left, rect.top);
        // The gap may hang over the far edges: with a gap of 3 cells, a part 103 wide still goes
        // into a rectangle 100 wide.
        if (part.right - gapCells > rect.right || part.bottom - gapCells > rect.bottom)
            continue;
        int32_t left = 0, down = 0;
        int64_t leftSpread = 0, downSpread = 0;
        if (box.height() <= rect.height()) {
            ProfileArray own(rows, NoCell);
            const ProfileArray& single = profileOf(candidate, q, true);
            // Lays the quad's profile once per strip, so the nudge to the left suits every copy
            // and not just the first.
            for (int32_t k = 0; k < stripCount; ++k)
                for (int i = 0; i < single.count() && k * stripHeight + i < rows; ++i)
                    own[k * stripHeight + i] = std::min(own[k * stripHeight + i], single[i]);
            const auto [least, spread] = own.gapAgainst(leftProfile);
            // One cell less than the smallest distance, so the quad stops short of its neighbour.
            left = std::max(0, least - 1);
            leftSpread = spread;
            // Keeps the quad out of the level before: with the rectangle at 50, stripStart 40 and
            // a nudge of 15, only 10 are left.
            if (stripStart > 0 && rect.left - left < stripStart)
                left = std::max(0, rect.left - stripStart);
        }
        if (box.width() <= rect.width()) {
            const auto [least, spread] = profileOf(candidate, (q + 1) % 4, false).gapAgainst(downProfile);
            down = std::max(0, least - 1);
            downSpread = spread;
        }
        if (left == 0 && down == 0) {
            if (!(box.right < rect.right && box.bottom < rect.bottom))
                continue;
        } else if (left == 0 || left < down) {
            box.offsetY(-down);
            part.offsetY(-down);
            // A box that stuck out of the rectangle counts only if the nudge brought it inside.
            if (box.bottom > rect.bottom)
                continue;
        } else {
            box.offsetX(-left);
            part.offsetX(-left);
            if (box.right > rect.right)
                continue;
        }
        SearchOption o;
        o.candidate = &candidate;
        o.quad = q;
        o.box = box;
        o.partBox = part;
        // The mean of both spreads, capped so that the 64-bit sum fits the field.
        o.waste = int32_t(std::min<int64_t>((downSpread + leftSpread) / 2, std::numeric_limits<int32_t>::max()));
        o.usage = usage(node, candidate, q, box);
        o.copies = stripCount;
        o.step = stripHeight;
        const int s = q & 1;
        if (!filled[s] || CompareSearchOptions(node, o, slot[s], choice) == 1) {
            slot[s] = o;
            filled[s] = true;
        }
        if (NestingSwitches().showNudges.load()) {
            // The path, the room below and beside the free rectangle, the quad's own profiles and the quad
            // where it went; the next redraw takes them away again.
            NestProgressView* view = CurrentNestView();
            showPath(view, &node);
            const double cell = candidate.cellSize;
            DrawProfile(view, downProfile, true, rect.left, rect.top, 1, cell, NudgeDownColour);
            DrawProfile(view, leftProfile, false, rect.left, rect.top, 1, cell, NudgeLeftColour);
            DrawProfile(view, profileOf(candidate, q, true), false, part.left, part.top, -1, cell, NudgeQuadColour);
            DrawProfile(view, profileOf(candidate, (q + 1) % 4, false), true, part.left, part.top, -1, cell,
                        NudgeQuadColour);
            candidate.drawQuad(view, q, part.left, part.top, NudgePathColour, 0);
            NestStatusPrintf(view, "Nudge Down=%i, Left=%i; Waste=%i; Cost=%2.1f - hit END", down, left, o.waste,
                             o.usage);
            keySource().waitForEnd(stopFlag);
            NestViewRedraw(view);
        }
    }
    int inserted = 0;
    for (int s = 0; s < 2; ++s) {
        if (!filled[s])
            continue;
        auto at = list.begin();
        // The list stays ordered best first, which expand relies on; a tie goes behind the options
        // already there.
        while (at != list.end() && CompareSearchOptions(node, slot[s], *at, choice) != 1)
            ++at;
        list.insert(at, slot[s]);
        ++inserted;
    }
    return inserted;
}

// Share of the united box that the parts cover, in percent. With 3000 cells on the path and a quad
// of 1800 in a box of 80 by 80, it is 4800 * 100 / 6400 = 75.
double SearchStrategy::usage(const SearchNode& node, const PartCandidate& candidate, int32_t quad,
                             const IntRect& box) const
{
    IntRect u = SearchUnite(node.box, box);
    // For special candidates the box is stretched to the full height or width, so only its extent
    // in the other direction counts.
    if (specialOnly) {
        if (machineChoice() == 0)
            u.bottom = workingArea.bottom;
        else if (machineChoice() == 1)
            u.right = workingArea.right;
    }
    const int64_t a = SearchArea(u);
    // An empty box would divide by zero.
    if (a == 0)
        return 0;
    return std::min(100.0, double(node.area + candidate.quadArea(quad)) * 100.0 / double(a));
}

// Records the fill if it is the best so far. Returns whether the search should go on, which is
// while the usage is below pairEfficiency, or always for special candidates.
bool SearchStrategy::scoreFill(const SearchNode& leaf)
{
    ++fillsScored;
    const int64_t whole = SearchArea(workingArea);
    const double u = whole > 0 ? double(leaf.area) * 100.0 / double(whole) : 0;
    bool better = false;
    // Fills with the same covered area have exactly equal usage; the smaller box then decides, as
    // it does for special candidates.
    if (!specialOnly && u != bestUsage) {
        better = u > bestUsage;
    } else if (!bestBoxSet) {
        better = true;
    } else {
        switch (machineChoice()) {
        case 0:
            better = leaf.box.width() < bestBox.width();
            break;
        case 1:
            better = leaf.box.height() < bestBox.height();
            break;
        case 2:
            better = SearchArea(leaf.box) < SearchArea(bestBox);
            break;
        // Any other choice keeps the fill found first.
        default:
            break;
        }
    }
    if (better) {
        recordBest(&leaf);
        bestUsage = u;
        bestBox = leaf.box;
        bestBoxSet = true;
    }
    return u < options->autoNest.pairEfficiency || specialOnly;
}
