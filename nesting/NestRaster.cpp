/*
 * Holds cell rasters as rows of column spans and does the geometry of nesting on them: cutting
 * parts out of free space, uniting them, and searching positions where a part's spans lie inside
 * the free ones. The row operations expect spans in ascending order. Span columns and row indices
 * count from the raster's origin, so two rasters are first related by an offset made of both
 * origins. Fit tests refuse early on the recorded area and widest span, then go row by row.
 * subtractPart, unitePart and combineTransposed end in normalise, which recomputes these numbers
 * and trims empty edges.
 */
#include "nesting/NestRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32_t SpanOverlap(const CellSpan& a, const CellSpan& b)
{
    const int64_t overlap = int64_t(std::min(a.end, b.end)) - std::max(a.start, b.start);
    return overlap > 0 ? int32_t(overlap) : 0;
}

// ---------------------------------------------------------------------------------------------------- rows

SpanList::SpanList(std::initializer_list<CellSpan> list) : spans(list)
{
    widest();
}

std::pair<int32_t, int32_t> SpanList::extent() const
{
    if (spans.empty())
        return {999999999, -999999999};
    return {spans.front().start, spans.back().end};
}

int32_t SpanList::widest()
{
    widestCache = 0;
    for (const CellSpan& s : spans)
        widestCache = std::max(widestCache, s.length());
    return widestCache;
}

int64_t SpanList::covered() const
{
    int64_t sum = 0;
    for (const CellSpan& s : spans)
        sum += s.length();
    return sum;
}

int32_t SpanList::insertSpan(int32_t start, int32_t end)
{
    // Only the order is kept, nothing is merged: a span goes behind those starting at or before
    // it, so overlapping ones stay side by side and count twice in covered.
    auto at = std::find_if(spans.begin(), spans.end(), [start](const CellSpan& s) { return s.start > start; });
    spans.insert(at, CellSpan{start, end});
    widestCache = std::max(widestCache, end - start);
    return end - start;
}

void SpanList::removeAt(int i)
{
    spans.erase(spans.begin() + i);
}

void SpanList::clear()
{
    spans.clear();
    widestCache = 0;
}

int32_t SpanList::shift(int32_t dx)
{
    int32_t largest = 0;
    for (CellSpan& s : spans) {
        s.start += dx;
        s.end += dx;
        largest = std::max(largest, s.end);
    }
    return largest;
}

int32_t SpanList::setShiftedCopyOf(const SpanList& other, int32_t dx)
{
    spans = other.spans;
    widestCache = other.widestCache;
    return shift(dx);
}

int SpanList::setMirrorOf(const SpanList& other, int32_t width)
{
    spans.clear();
    spans.reserve(other.spans.size());
    // Walking backwards keeps the mirrored spans ascending: with width 10, [1, 3) and [5, 9)
    // become [1, 5) and [7, 9). As spans is cleared first, other must be another row.
    for (auto s = other.spans.rbegin(); s != other.spans.rend(); ++s)
        spans.push_back(CellSpan{width - s->end, width - s->start});
    widestCache = other.widestCache;
    return count();
}

int SpanList::setGapsOf(const SpanList& other, int32_t limit, bool interiorOnly)
{
    // Collected apart, so other may be this row itself. For [2, 4) and [7, 9) with limit 10 the
    // gaps are [0, 2), [4, 7) and [9, 10); interiorOnly leaves just [4, 7).
    std::vector<CellSpan> gaps;
    int32_t previous = 0;
    for (const CellSpan& s : other.spans) {
        if (previous < s.start && (!interiorOnly || previous > 0))
            gaps.push_back(CellSpan{previous, s.start});
        previous = s.end;
    }
    if (previous < limit && !interiorOnly)
        gaps.push_back(CellSpan{previous, limit});
    spans = std::move(gaps);
    widest();
    return count();
}

// Merges other, moved by dx, in one pass over two ascending lists. [0, 5) and [10, 15) united with
// [4, 12) first grow to [0, 12), which reaches into [10, 15) and ends as [0, 15). The result
// counts only the spans joined by the closing gap pass.
int SpanList::unite(const SpanList& other, int32_t dx, int32_t gap)
{
    size_t i = 0;
    for (const CellSpan& o : other.spans) {
        const int32_t c = o.start + dx;
        const int32_t d = o.end + dx;
        // A span ending exactly at c is not passed over, so touching spans join.
        while (i < spans.size() && spans[i].end < c)
            ++i;
        if (i >= spans.size()) {
            spans.push_back(CellSpan{c, d});
            ++i;
            continue;
        }
        CellSpan& s = spans[i];
        if (d < s.start) {
            spans.insert(spans.begin() + ptrdiff_t(i), CellSpan{c, d});
            ++i;
        } else if (c < s.start && s.end >= d) {
            s.start = c;
        } else if (s.start <= c && d <= s.end) {
            // already covered
        } else {
            s.start = std::min(s.start, c);
            s.end = d;
            size_t next = i + 1;
            while (next < spans.size() && spans[next].end <= d)
                spans.erase(spans.begin() + ptrdiff_t(next));
            if (next < spans.size() && spans[next].start <= d) {
                spans[i].end = spans[next].end;
                spans.erase(spans.begin() + ptrdiff_t(next));
            }
            // The grown span may now reach past the next span of other: staying on it (rather than moving
            // past) lets that span merge here instead of landing, unsorted, behind it.
        }
    }
    return closeGaps(gap);
}

int SpanList::closeGaps(int32_t gap)
{
    int merges = 0;
    size_t i = 0;
    while (i + 1 < spans.size()) {
        // A gap of 0 joins touching and overlapping spans only; with gap 2, [0, 5) and [7, 9)
        // become [0, 9). After a merge i stays put, so the longer span is tested against its new
        // neighbour.
        if (spans[i + 1].start - spans[i].end <= gap) {
            spans[i].end = std::max(spans[i].end, spans[i + 1].end);
            spans.erase(spans.begin() + ptrdiff_t(i + 1));
            ++merges;
        } else {
            ++i;
        }
    }
    widest();
    return merges;
}

void SpanList::moveTrailingEnd(int32_t newEnd, int32_t oldEnd)
{
    if (newEnd < oldEnd) {
        // A narrower row loses what lies past its new end: a span left there would lie under the one a
        // later widening adds.
        while (!spans.empty() && spans.back().start >= newEnd)
            spans.pop_back();
        if (!spans.empty() && spans.back().end > newEnd)
            spans.back().end = newEnd;
    } else if (oldEnd < newEnd) {
        // From 100 to 120 a last span [80, 100) grows to [80, 120); if the row's last span ended
        // earlier, [100, 120) is added as a span of its own.
        if (!spans.empty() && spans.back().end == oldEnd)
            spans.back().end = newEnd;
        else
            insertSpan(oldEnd, newEnd);
    }
    widest();
}

// Answers how many offsets from dx on the part can take, or -1 when one of its spans does not fit;
// a part without spans gives NoCell. The free end itself is refused: free [0, 20) with part spans
// [0, 5) and [8, 12) at dx 3 leaves 12 and 5, so the slack is 5 and offsets 3 to 7 fit.
int32_t SpanList::slackFor(const SpanList& part, int32_t dx) const
{
    if (part.spans.empty())
        return NoCell;
    int32_t slack = NoCell;
    // Not reset per part span: the part's spans ascend, so no later one can lie in a free span
    // already passed.
    size_t j = 0;
    for (const CellSpan& p : part.spans) {
        const int32_t c = p.start + dx;
        const int32_t d = p.end + dx;
        while (j < spans.size() && !(spans[j].start <= c && c < spans[j].end && spans[j].start <= d && d < spans[j].end))
            ++j;
        if (j >= spans.size())
            return -1;
        slack = std::min(slack, spans[j].end - d);
    }
    return slack;
}

bool SpanList::canHold(const SpanList& part, int32_t dx) const
{
    return widestCache >= part.widestCache && slackFor(part, dx) >= 0;
}

bool SpanList::fitPositions(const SpanList& part, std::vector<FitInterval>& out) const
{
    // An empty part row fits anywhere: true with no interval added, which leftmostFitInRow reads
    // as no restriction.
    if (part.spans.empty())
        return true;
    if (spans.empty() || widestCache < part.widestCache)
        return false;
    bool added = false;
    for (size_t i = 0; i < part.spans.size(); ++i) {
        for (size_t k = i; k < spans.size(); ++k) {
            // Candidate offsets put a part span's start on a free span's start. For free [5, 20)
            // and part [0, 4) that is offset 5 with slack 11, standing for offsets 5 to 15.
            const int32_t offset = spans[k].start - part.spans[i].start;
            const int32_t slack = slackFor(part, offset);
            if (slack >= 0) {
                out.push_back(FitInterval{offset, slack});
                added = true;
            }
        }
    }
    return added;
}

int SpanList::subtract(const SpanList& part, int32_t dx, int32_t minimum)
{
    // The part span [g, m) is cut from the free spans: [0, 20) less [5, 8) splits into [0, 5) and
    // [8, 20). With minimum 6, the left piece is then dropped as too short.
    for (const CellSpan& p : part.spans) {
        const int32_t g = p.start + dx;
        const int32_t m = p.end + dx;
        size_t i = 0;
        while (i < spans.size()) {
            CellSpan& s = spans[i];
            size_t advance = 1;
            if (s.start < g) {
                if (s.end <= g) {
                    ++i;
                    continue;
                }
                if (s.end > m) {
                    const int32_t rightEnd = s.end;
                    s.end = g;
                    if (rightEnd - m > minimum) {
                        spans.insert(spans.begin() + ptrdiff_t(i + 1), CellSpan{m, rightEnd});
                        advance = 2;
                    }
                } else {
                    s.end = g;
                }
            } else if (s.end <= m) {
                spans.erase(spans.begin() + ptrdiff_t(i));
                continue;
            } else if (s.start < m) {
                s.start = m;
            }
            // Indexed afresh because the insert above may have moved the storage s refers to.
            // After an erase advance drops by one, as the next span has moved into slot i.
            if (spans[i].length() < minimum) {
                spans.erase(spans.begin() + ptrdiff_t(i));
                advance -= 1;
            }
            i += advance;
        }
    }
    widest();
    return count();
}

bool SpanList::addCell(int32_t x)
{
    // Here a span names its first and last cell, both included, so a single cell is [x, x] with
    // length 0 until a neighbour joins it or removeEmptySpans drops it.
    if (spans.empty()) {
        spans.push_back(CellSpan{x, x});
        widest();
        return true;
    }
    size_t changed = spans.size();
    for (size_t i = 0; i < spans.size(); ++i) {
        CellSpan& s = spans[i];
        if (s.start <= x && x <= s.end)
            return false;
        if (x < s.start - 1) {
            spans.insert(spans.begin() + ptrdiff_t(i), CellSpan{x, x});
            changed = i;
            break;
        }
        if (x == s.start - 1) {
            s.start = x;
            changed = i;
            break;
        }
        if (x == s.end + 1) {
            s.end = x;
            changed = i;
            break;
        }
    }
    if (changed == spans.size()) {
        spans.push_back(CellSpan{x, x});
        changed = spans.size() - 1;
    }
    // A run grown by one cell may now share an end with its neighbour: [0, 4] and [5, 9] with cell
    // 5 added become [0, 5] and [5, 9], then [0, 9].
    if (changed > 0 && spans[changed - 1].end == spans[changed].start) {
        spans[changed - 1].end = spans[changed].end;
        spans.erase(spans.begin() + ptrdiff_t(changed));
    } else if (changed + 1 < spans.size() && spans[changed + 1].start == spans[changed].end) {
        spans[changed].end = spans[changed + 1].end;
        spans.erase(spans.begin() + ptrdiff_t(changed + 1));
    }
    widest();
    return true;
}

int SpanList::removeEmptySpans()
{
    const size_t before = spans.size();
    std::erase_if(spans, [](const CellSpan& s) { return s.start == s.end; });
    widest();
    return int(before - spans.size());
}

// Adds two profiles entry by entry: the first result is the least sum, the second what the other
// sums hold beyond it. Values 3, 5 against 4, 0 sum to 7 and 5, giving 5 and 2. Negative sums
// count as 0, entries with NoCell on either side are skipped, and with none left both results are
// 0.
std::pair<int32_t, int64_t> ProfileArray::gapAgainst(const ProfileArray& other) const
{
    const int n = std::min(count(), other.count());
    int64_t sum = 0;
    int64_t least = std::numeric_limits<int64_t>::max();
    int used = 0;
    for (int i = 0; i < n; ++i) {
        if (values[size_t(i)] == NoCell || other.values[size_t(i)] == NoCell)
            continue;
        const int64_t v = std::max<int64_t>(0, int64_t(values[size_t(i)]) + other.values[size_t(i)]);
        least = std::min(least, v);
        sum += v;
        ++used;
    }
    if (used == 0)
        return {0, 0};
    return {int32_t(std::min<int64_t>(least, NoCell)), sum - used * least};
}

// ------------------------------------------------------------------------------------------------- rasters

NestRaster::NestRaster(double cellSize, int32_t width, int32_t height)
    : cellSize(cellSize), area(int64_t(width) * height), widest(width), usedWidth(width), usedHeight(height),
      fullWidth(width), fullHeight(height)
{
    rows.reserve(size_t(std::max(height, 0)));
    for (int32_t k = 0; k < height; ++k)
        rows.push_back(std::make_unique<SpanList>(SpanList{{0, width}}));
}

NestRaster::NestRaster(const NestRaster& other, int32_t dx, int32_t dy)
    : cellSize(other.cellSize), originX(other.originX + dx), originY(other.originY + dy)
{
}

bool NestRaster::cellRangeFits(double width, double height, double cellSize)
{
    // Written as a negated comparison so that a NaN cell size is refused as well.
    if (!(cellSize > 0))
        return false;
    const double limit = double(std::numeric_limits<int32_t>::max()) - 2;
    return std::ceil(width / cellSize) <= limit && std::ceil(height / cellSize) <= limit;
}

void NestRaster::clear()
{
    // cellSize stays as it was; the rows and the other numbers go.
    rows.clear();
    area = 0;
    widest = originX = originY = usedWidth = usedHeight = fullWidth = fullHeight = 0;
}

void NestRaster::copyNumbersOf(const NestRaster& other)
{
    cellSize = other.cellSize;
    area = other.area;
    widest = other.widest;
    originX = other.originX;
    originY = other.originY;
    usedWidth = other.usedWidth;
    usedHeight = other.usedHeight;
    fullWidth = other.fullWidth;
    fullHeight = other.fullHeight;
}

void NestRaster::setCopyOf(const NestRaster& other)
{
    copyNumbersOf(other);
    rows.clear();
    for (const auto& row : other.rows) {
        // A missing row stays missing, so row indices match those of other.
        if (!row) {
            rows.push_back(nullptr);
            continue;
        }
        auto copy = std::make_unique<SpanList>();
        copy->setShiftedCopyOf(*row, 0);
        rows.push_back(std::move(copy));
    }
}

void NestRaster::setRotated180Of(const NestRaster& other)
{
    copyNumbersOf(other);
    // The margin behind the used box becomes the one before it: full width 100, origin 10 and used
    // width 30 give a new origin of 60.
    originX = other.fullWidth - other.originX - other.usedWidth;
    originY = other.fullHeight - other.originY - other.usedHeight;
    rows.clear();
    for (auto row = other.rows.rbegin(); row != other.rows.rend(); ++row) {
        auto mirrored = std::make_unique<SpanList>();
        // Spans count from the origin column, so they are mirrored within the used width, not the
        // full one. A missing row becomes an empty one.
        if (*row)
            mirrored->setMirrorOf(**row, other.usedWidth);
        rows.push_back(std::move(mirrored));
    }
}

void NestRaster::setFreeSpaceOf(const NestRaster& other, bool interiorOnly, bool trim)
{
    rows.clear();
    cellSize = other.cellSize;
    originX = originY = 0;
    fullWidth = usedWidth = other.fullWidth;
    fullHeight = usedHeight = other.fullHeight;
    auto fullRow = [this] { return std::make_unique<SpanList>(SpanList{{0, fullWidth}}); };
    for (int32_t y = 0; y < other.originY && rowCount() < fullHeight; ++y)
        rows.push_back(fullRow());
    for (const auto& row : other.rows) {
        if (rowCount() >= fullHeight)
            break;
        // The taken spans count from the taken raster's origin column; the free row counts from column 0,
        // so they are moved there first and the gaps run to the full width.
        SpanList taken;
        if (row)
            taken.setShiftedCopyOf(*row, other.originX);
        auto gaps = std::make_unique<SpanList>();
        gaps->setGapsOf(taken, other.fullWidth, interiorOnly);
        rows.push_back(std::move(gaps));
    }
    while (rowCount() < fullHeight)
        rows.push_back(fullRow());
    normalise(trim);
}

SpanList& NestRaster::rowForWrite(int32_t y)
{
    // Rows are added in front and the origin follows: with originY 5, writing row 3 inserts two
    // rows and originY becomes 3. Rows sit behind unique_ptr, so references handed out earlier
    // survive the insert.
    while (y < originY) {
        rows.insert(rows.begin(), std::make_unique<SpanList>());
        --originY;
        ++usedHeight;
    }
    while (y - originY >= rowCount()) {
        rows.push_back(std::make_unique<SpanList>());
        ++usedHeight;
    }
    auto& slot = rows[size_t(y - originY)];
    if (!slot)
        slot = std::make_unique<SpanList>();
    return *slot;
}

void NestRaster::addSpanAt(const CellSpan& span, int32_t y)
{
    SpanList& row = rowForWrite(y);
    row.insertSpan(span.start, span.end);
    // Adds the full length, so the span must not overlap what the row already holds; uniteSpanAt
    // takes overlapping ones.
    area += span.length();
    widest = std::max(widest, span.length());
    usedWidth = std::max(usedWidth, row.lastEnd());
}

void NestRaster::uniteSpanAt(const CellSpan& span, int32_t y)
{
    SpanList& row = rowForWrite(y);
    // area and widest are not touched here, since an overlap adds less than the span's length;
    // normalise recomputes both.
    row.unite(SpanList{span}, 0, 0);
    usedWidth = std::max(usedWidth, row.lastEnd());
}

bool NestRaster::addCell(int32_t x, int32_t y)
{
    // The upper bounds are included: cells here are grid positions, so a frame 10 wide has columns
    // 0 to 10.
    if (x < 0 || x > fullWidth || y < 0 || y > fullHeight)
        return false;
    SpanList& row = rowForWrite(y);
    if (!row.addCell(x - originX))
        return false;
    area += 1;
    widest = std::max(widest, row.cachedWidest());
    return true;
}

void NestRaster::takeRowsFrom(NestRaster& other, int32_t y)
{
    // y is the target of the last row, and the rest go to the rows before it: three rows with y =
    // 7 land on 7, 6 and 5. Spans keep their stored columns; other loses its rows but keeps its
    // numbers.
    for (int k = other.rowCount() - 1; k >= 0; --k, --y) {
        if (const SpanList* row = other.rows[size_t(k)].get()) {
            for (const CellSpan& s : row->all())
                addSpanAt(s, y);
        }
        other.rows.erase(other.rows.begin() + k);
    }
}

void NestRaster::shiftColumns(int32_t dx, bool grow)
{
    for (auto& row : rows)
        if (row)
            row->shift(dx);
    // Growing moves the cells and widens the frame by dx; otherwise the origin moves back by the
    // same amount, so the cells keep their place in the frame.
    if (grow) {
        usedWidth += dx;
        fullWidth += dx;
    } else {
        originX -= dx;
    }
}

bool NestRaster::resize(int32_t w, int32_t h)
{
    // Only an untrimmed raster can be resized: rows must start at 0 and fill the full height, as
    // row index and frame row are taken as the same below.
    if (originX != 0 || originY != 0 || rowCount() != fullHeight)
        return false;
    if (w == fullWidth && h == fullHeight)
        return true;
    while (rowCount() > h) {
        if (rows.back())
            area -= rows.back()->covered();
        rows.pop_back();
    }
    // The old rows first: a new row is already w wide, and moving its end again would lay a second span
    // over the first (the fit intervals of such rows double with every row).
    if (w != fullWidth) {
        for (auto& row : rows) {
            if (!row)
                continue;
            const int64_t before = row->covered();
            row->moveTrailingEnd(w, fullWidth);
            area += row->covered() - before;
        }
    }
    while (rowCount() < h) {
        rows.push_back(std::make_unique<SpanList>(SpanList{{0, w}}));
        area += w;
    }
    fullWidth = usedWidth = w;
    fullHeight = usedHeight = h;
    widest = 0;
    for (auto& row : rows)
        if (row)
            widest = std::max(widest, row->widest());
    return true;
}

bool NestRaster::normalise(bool trim)
{
    auto emptyRow = [](const std::unique_ptr<SpanList>& row) { return !row || row->isEmpty(); };
    // Only rows at the edges are dropped; an empty row in between must stay, or the rows behind it
    // would change their place. Each dropped leading row moves originY on by one.
    if (trim) {
        while (!rows.empty() && emptyRow(rows.front())) {
            rows.erase(rows.begin());
            ++originY;
        }
        while (!rows.empty() && emptyRow(rows.back()))
            rows.pop_back();
    }
    area = 0;
    widest = 0;
    int32_t smallest = NoCell;
    int32_t largest = -NoCell;
    for (auto& row : rows) {
        if (emptyRow(row))
            continue;
        area += row->covered();
        widest = std::max(widest, row->widest());
        smallest = std::min(smallest, row->firstStart());
        largest = std::max(largest, row->lastEnd());
    }
    const bool any = smallest != NoCell;
    if (!trim) {
        usedWidth = fullWidth;
        usedHeight = rowCount();
        return false;
    }
    if (!any) {
        usedWidth = usedHeight = 0;
        return false;
    }
    // Columns 3 to 9 with originX 2 become 0 to 6 with originX 5 and a used width of 6: the cells
    // stay where they were in the frame.
    usedWidth = largest - smallest;
    if (smallest != 0) {
        for (auto& row : rows)
            if (row)
                row->shift(-smallest);
        originX += smallest;
    }
    // The last row counts as the closing line, so a trimmed raster of 11 rows is 10 high. The
    // bounds tests in fitsAt and leftmostFitInRow rely on this when they ask for usedHeight + 1
    // rows.
    usedHeight = rowCount() - 1;
    return true;
}

bool NestRaster::fitsAt(const NestRaster* part, int32_t x, int32_t y) const
{
    if (!part || part->area > area || part->widest > widest)
        return false;
    // The part's origin counted from this raster's origin, in 64 bits so that large offsets do not
    // wrap.
    const int64_t r = int64_t(part->originY) + y - originY;
    const int64_t c = int64_t(x) + part->originX - originX;
    if (r < 0 || r + part->usedHeight >= rowCount() || c < 0 || c + part->usedWidth > usedWidth)
        return false;
    for (int k = 0; k < part->rowCount(); ++k) {
        const SpanList* partRow = part->rowAt(k);
        if (!partRow || partRow->isEmpty())
            continue;
        const SpanList* row = rowAt(int(r) + k);
        if (!row || !row->canHold(*partRow, int32_t(c)))
            return false;
    }
    return true;
}

namespace {

// Keeps the offsets present in both lists. An interval stands for the half-open run [offset, offset +
// slack): the offset at offset + slack would put the part end on the free end, which the row test refuses.
bool IntersectFitIntervals(std::vector<FitInterval>& fresh, const std::vector<FitInterval>& running)
{
    const size_t before = fresh.size();
    std::vector<bool> met(before, false);
    for (size_t a = 0; a < before; ++a) {
        for (const FitInterval& c : running) {
            // Bound anew on each pass, as push_back below may move the storage.
            FitInterval& n = fresh[a];
            if (n.offset < c.offset && c.offset - n.offset < n.slack) {
                // {5, 11}, offsets 5 to 15, met with {8, 4} leaves 8 to 11: the slack is the
                // smaller of 4 and 11 - 3 = 8.
                const FitInterval cut{c.offset, std::min(c.slack, n.slack - (c.offset - n.offset))};
                if (!met[a])
                    fresh[a] = cut;
                else
                    fresh.push_back(cut);
                met[a] = true;
            } else if (n.offset >= c.offset && n.offset - c.offset < c.slack) {
                n.slack = std::min(n.slack, c.slack - (n.offset - c.offset));
                met[a] = true;
            }
        }
    }
    std::vector<FitInterval> kept;
    for (size_t a = 0; a < fresh.size(); ++a)
        if (a >= before || met[a])
            kept.push_back(fresh[a]);
    fresh = std::move(kept);
    return !fresh.empty();
}

} // namespace

RasterPosition NestRaster::leftmostFitInRow(const NestRaster& part, int32_t y) const
{
    if (part.area > area || part.widest > widest)
        return {};
    const int64_t r = int64_t(y) + part.originY - originY;
    if (r < 0 || r + part.usedHeight >= rowCount())
        return {};
    std::vector<FitInterval> running;
    std::vector<FitInterval> fresh;
    // Each part row narrows the offsets still open, and a row that leaves none ends the search.
    for (int k = 0; k < part.rowCount(); ++k) {
        const SpanList* row = rowAt(int(r) + k);
        if (!row)
            return {};
        static const SpanList NoSpans;
        const SpanList* partRow = part.rowAt(k);
        fresh.clear();
        if (!row->fitPositions(partRow ? *partRow : NoSpans, fresh))
            return {};
        if (fresh.empty())
            continue;
        if (running.empty()) {
            running.swap(fresh);
            continue;
        }
        if (!IntersectFitIntervals(fresh, running))
            return {};
        running.swap(fresh);
    }
    if (running.empty() || running.front().slack < 0)
        return {};
    // An offset relates stored part columns to stored free columns; both origins turn it into a
    // placement. With originX 0, offset 5 and a part origin of 2 the part goes to x = 3.
    return RasterPosition{originX + running.front().offset - part.originX, y};
}

RasterPosition NestRaster::findFit(const NestRaster& part, int32_t firstRow, int32_t step) const
{
    if (part.area > area || part.widest > widest)
        return {};
    step = std::max(step, 1);
    const int64_t c = int64_t(part.originY) + firstRow - originY;
    // How far the start row may move on: 100 free rows and a part 10 high leave d = 90 from row 0,
    // so a step of 40 tries rows 0, 40 and 80.
    const int64_t d = int64_t(usedHeight) - part.usedHeight - std::max<int64_t>(c, 0);
    if (d < 0)
        return {};
    // A start before the stored rows moves on to the row where the part's first row meets the
    // first stored one.
    const int64_t start = c < 0 ? int64_t(firstRow) - c : firstRow;
    for (int64_t t = 0; t * step <= d; ++t) {
        const RasterPosition fit = leftmostFitInRow(part, int32_t(start + t * step));
        if (fit.found())
            return fit;
    }
    return {};
}

int NestRaster::subtractPart(const NestRaster& part, int32_t x, int32_t y, int32_t minimum)
{
    int walked = 0;
    for (int k = 0; k < part.rowCount(); ++k) {
        const int64_t target = int64_t(part.originY) + y + k - originY;
        if (target >= rowCount())
            break;
        ++walked;
        SpanList* row = rowAt(int(target));
        const SpanList* partRow = part.rowAt(k);
        if (row && partRow)
            row->subtract(*partRow, part.originX + x - originX, minimum);
    }
    // Trimming may drop rows and move the origin, so row indices from before the call no longer
    // hold.
    normalise(true);
    return walked;
}

void NestRaster::unitePart(const NestRaster& part, int32_t x, int32_t y, int32_t gap)
{
    fullWidth = std::max(fullWidth, part.fullWidth + x);
    fullHeight = std::max(fullHeight, part.fullHeight + y);
    int64_t i = int64_t(part.originY) + y - originY;
    int k = 0;
    // Rows can be added in front only down to frame row 0; what still lies before it is cut off by
    // starting at part row k. With i = -2 left, rows 0 and 1 of the part are skipped.
    while (i < 0 && originY > 0) {
        rows.insert(rows.begin(), std::make_unique<SpanList>());
        --originY;
        ++usedHeight;
        ++i;
    }
    if (i < 0) {
        k = int(-i);
        i = 0;
    }
    // A part landing below the stored rows would otherwise be appended at the first missing row, not at
    // its own: the rows between stay empty (trimmed again below when leading).
    while (rowCount() < i && originY + rowCount() < fullHeight) {
        rows.push_back(std::make_unique<SpanList>());
        ++usedHeight;
    }
    const int32_t dx = part.originX + x - originX;
    for (; k < part.rowCount() && originY + i < fullHeight; ++k, ++i) {
        static const SpanList NoSpans;
        const SpanList* partRow = part.rowAt(k);
        if (i < rowCount()) {
            auto& slot = rows[size_t(i)];
            if (!slot)
                slot = std::make_unique<SpanList>();
            slot->unite(partRow ? *partRow : NoSpans, dx, gap);
        } else {
            auto copy = std::make_unique<SpanList>();
            copy->setShiftedCopyOf(partRow ? *partRow : NoSpans, dx);
            rows.push_back(std::move(copy));
            ++usedHeight;
        }
    }
    normalise(true);
}

void NestRaster::combineTransposed(const NestRaster& other, int direction, NestProgressView* debugView)
{
    // Debug colours: the cells as they are added, the raster growing around them.
    constexpr uint32_t CombinedCellColour = 0x00FFFF;
    constexpr uint32_t CombinedRasterColour = 0x00C000;
    for (int k = 0; k < other.rowCount(); ++k) {
        const SpanList* row = other.rowAt(k);
        if (!row)
            continue;
        for (const CellSpan& s : row->all()) {
            int32_t column;
            int32_t ends[2];
            // A row of other becomes a column here, counted from the far side for direction 1 and
            // from the near side otherwise: with a full width of 100 and originY 0, row 3 lands in
            // column 97 or 3.
            if (direction == 1) {
                column = fullWidth - other.originY - k;
                ends[0] = other.originX + s.end;
                ends[1] = other.originX + s.start;
            } else {
                column = other.originY + k;
                ends[0] = other.fullWidth - s.end - other.originX;
                ends[1] = other.fullWidth - other.originX - s.start;
            }
            // Only the two end cells of a span are set; cells from neighbouring rows of other join
            // into runs along the target row.
            for (int32_t y : ends)
                addCell(column, y);
            if (debugView) {
                for (int32_t y : ends)
                    drawCell(debugView, column, y, cellSize, CombinedCellColour);
                draw(debugView, 0, 0, CombinedRasterColour, 0);
            }
        }
    }
    // Must follow the whole loop: a cell still alone here has found no neighbour, while during the
    // loop a later row could have joined it.
    for (auto& row : rows)
        if (row)
            row->removeEmptySpans();
    normalise(true);
}

int NestRaster::fillProfile(bool left, ProfileArray& profile, int rowOffset, bool reversed, int32_t xOffset) const
{
    int written = 0;
    for (int k = 0; k < rowCount(); ++k) {
        const SpanList* row = rowAt(k);
        // The frame's top line only touches the outline; a last stored line below it (an empty top line
        // trimmed away) carries the outline and must count, or a neighbour comes to rest a cell inside it.
        if (!row || row->isEmpty() || originY + k >= fullHeight)
            continue;
        // Reversed counts from the other end: full height 10, originY 2 and k = 0 give index 7
        // instead of 2, before rowOffset.
        const int64_t index = reversed ? int64_t(rowOffset) + fullHeight - originY - 1 - k
                                       : int64_t(rowOffset) + originY + k;
        if (index < 0 || index >= profile.count())
            continue;
        const int32_t value = left ? row->firstStart() + originX + xOffset
                                   : fullWidth + xOffset - originX - row->lastEnd();
        // Smaller values win, so several rasters can share one profile; its entries must start
        // high, such as at NoCell, or nothing replaces them.
        profile[int(index)] = std::min(profile[int(index)], value);
        ++written;
    }
    return written;
}

int32_t NestRaster::narrowestMargin() const
{
    // Looks for the row with the fewest free columns, both sides together: used width 20 with
    // cells from 3 to 15 gives 8. A raster without cells answers 0.
    int32_t least = NoCell;
    for (const auto& row : rows)
        if (row && !row->isEmpty())
            least = std::min(least, usedWidth + row->firstStart() - row->lastEnd());
    return least == NoCell ? 0 : least;
}

IntRect NestRaster::usedBox(int32_t dx, int32_t dy) const
{
    return IntRect(originX + dx, originY + dy, originX + dx + usedWidth, originY + dy + usedHeight);
}
