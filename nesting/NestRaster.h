#pragma once
// The cell rasters of automatic nesting: a part outline, a sheet's free space and the space taken on a
// sheet, each as one sorted list of integer spans per cell row. A part fits where every one of its row
// spans lies in a free span of the row it lands on, its end strictly below the free span's end. All of it
// is integer work on cell indices; world lengths appear only as the cell size carried along.

#include "foundation/IntGeometry.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class NestProgressView;

// "No value" in cell positions, profiles and fit results.
constexpr int32_t NoCell = 2147483647;

struct CellSpan {
    int32_t start = 0;
    int32_t end = 0;
    int32_t length() const { return end - start; }
    bool operator==(const CellSpan&) const = default;
};

// An offset at which a part row may stand, and how many further cells it may move right: the offsets
// offset .. offset + slack - 1 all fit (the part end stays below the free end).
struct FitInterval {
    int32_t offset = 0;
    int32_t slack = 0;
};

struct RasterPosition {
    int32_t x = NoCell;
    int32_t y = NoCell;
    bool found() const { return x != NoCell; }
    bool operator==(const RasterPosition&) const = default;
};

// Overlap length of two intervals; 0 when they only touch or are apart.
int32_t SpanOverlap(const CellSpan& a, const CellSpan& b);

class SpanList {
public:
    SpanList() = default;
    SpanList(std::initializer_list<CellSpan> list);

    int count() const { return int(spans.size()); }
    bool isEmpty() const { return spans.empty(); }
    const CellSpan& at(int i) const { return spans[size_t(i)]; }
    const std::vector<CellSpan>& all() const { return spans; }

    // (first start, last end); (999999999, -999999999) when empty.
    std::pair<int32_t, int32_t> extent() const;
    int32_t firstStart() const { return spans.empty() ? NoCell : spans.front().start; }
    int32_t lastEnd() const { return spans.empty() ? NoCell : spans.back().end; }
    // Recomputes the cached longest span.
    int32_t widest();
    int32_t cachedWidest() const { return widestCache; }
    int64_t covered() const;

    // Sorted by start, no merging; answers the length.
    int32_t insertSpan(int32_t start, int32_t end);
    void removeAt(int i);
    void clear();
    // Answers the largest end, at least 0.
    int32_t shift(int32_t dx);
    int32_t setShiftedCopyOf(const SpanList& other, int32_t dx);
    // Reflected inside [0, width]; answers the count.
    int setMirrorOf(const SpanList& other, int32_t width);
    // The gaps between other's spans (and before the first from 0, after the last to the limit, unless
    // interior only); answers the number of gaps.
    int setGapsOf(const SpanList& other, int32_t limit, bool interiorOnly);
    // Other's spans moved by dx merged in, then gaps up to the given width closed; answers the merges.
    int unite(const SpanList& other, int32_t dx, int32_t gap);
    int closeGaps(int32_t gap);
    void moveTrailingEnd(int32_t newEnd, int32_t oldEnd);
    // Least room right of the part row moved by dx; -1 when a part span finds no free span, NoCell for
    // an empty part row.
    int32_t slackFor(const SpanList& part, int32_t dx) const;
    bool canHold(const SpanList& part, int32_t dx) const;
    // Appends the offsets aligning a part span start with a free span start that fit; answers whether
    // any was appended (true for an empty part row).
    bool fitPositions(const SpanList& part, std::vector<FitInterval>& out) const;
    // Takes the part row moved by dx out of the free spans; pieces shorter than the minimum go. Answers
    // the new count.
    int subtract(const SpanList& part, int32_t dx, int32_t minimum);
    // Adds the single cell x (a zero-length span when alone); false when it was covered already.
    bool addCell(int32_t x);
    // Drops zero-length spans; answers how many went.
    int removeEmptySpans();

private:
    int32_t widestCache = 0;
    std::vector<CellSpan> spans;
};

class ProfileArray {
public:
    ProfileArray() = default;
    ProfileArray(int count, int32_t fill) : values(size_t(count > 0 ? count : 0), fill) {}

    int count() const { return int(values.size()); }
    int32_t& operator[](int i) { return values[size_t(i)]; }
    int32_t operator[](int i) const { return values[size_t(i)]; }
    void resize(int count) { values.resize(size_t(count > 0 ? count : 0), NoCell); }
    void fill(int32_t value) { values.assign(values.size(), value); }
    void free() { values.clear(); values.shrink_to_fit(); }
    // (least, spread) of the sums of the two profiles where both have a value.
    std::pair<int32_t, int64_t> gapAgainst(const ProfileArray& other) const;

private:
    std::vector<int32_t> values;
};

class NestRaster {
public:
    explicit NestRaster(double cellSize = 1.0) : cellSize(cellSize) {}
    // Free space of an empty w x h sheet: h rows of [0, w].
    NestRaster(double cellSize, int32_t width, int32_t height);
    // Empty, at the other's origin moved by (dx, dy).
    NestRaster(const NestRaster& other, int32_t dx, int32_t dy);
    NestRaster(const NestRaster&) = delete;
    NestRaster& operator=(const NestRaster&) = delete;

    // Whether a w x h (world) box at this cell size stays inside the 32-bit cell range.
    static bool cellRangeFits(double width, double height, double cellSize);

    void clear();
    void setCopyOf(const NestRaster& other);
    void setRotated180Of(const NestRaster& other);
    void setFreeSpaceOf(const NestRaster& other, bool interiorOnly, bool trim);

    int rowCount() const { return int(rows.size()); }
    // Row by stored index; null outside or for an empty slot.
    SpanList* rowAt(int k) const { return k >= 0 && k < rowCount() ? rows[size_t(k)].get() : nullptr; }
    // Row by absolute cell row.
    SpanList* rowAtY(int32_t y) const { return rowAt(y - originY); }

    void addSpanAt(const CellSpan& span, int32_t y);
    // Merges the span into row y (made when missing); area and widest follow at the next normalise.
    void uniteSpanAt(const CellSpan& span, int32_t y);
    bool addCell(int32_t x, int32_t y);
    void takeRowsFrom(NestRaster& other, int32_t y);
    void shiftColumns(int32_t dx, bool grow);
    bool resize(int32_t w, int32_t h);
    bool normalise(bool trim);

    bool fitsAt(const NestRaster* part, int32_t x, int32_t y) const;
    RasterPosition leftmostFitInRow(const NestRaster& part, int32_t y) const;
    RasterPosition findFit(const NestRaster& part, int32_t firstRow, int32_t step) const;
    int subtractPart(const NestRaster& part, int32_t x, int32_t y, int32_t minimum);
    void unitePart(const NestRaster& part, int32_t x, int32_t y, int32_t gap);
    // With a debug view the two cells of every span and then the raster are drawn as they are added.
    void combineTransposed(const NestRaster& other, int direction, NestProgressView* debugView = nullptr);

    int fillProfile(bool left, ProfileArray& profile, int rowOffset, bool reversed, int32_t xOffset) const;
    int leftProfile(ProfileArray& profile, int rowOffset, bool reversed, int32_t xOffset) const
    {
        return fillProfile(true, profile, rowOffset, reversed, xOffset);
    }
    int rightProfile(ProfileArray& profile, int rowOffset, bool reversed, int32_t xOffset) const
    {
        return fillProfile(false, profile, rowOffset, reversed, xOffset);
    }
    int32_t narrowestMargin() const;
    IntRect usedBox(int32_t dx, int32_t dy) const;

    // Debug drawing in the nesting view, at once, through its senders (nothing without a window; defined
    // with the view): the spans as lines at the cell offset, direction 1 with the axes swapped; one cell as
    // a 4-pixel square.
    void draw(NestProgressView* view, int32_t dx, int32_t dy, uint32_t colour, int direction) const;
    static void drawCell(NestProgressView* view, int32_t x, int32_t y, double cellSize, uint32_t colour);

    double cellSize = 1.0;
    // Sums of covered lengths run past 2^31 on a fine grid (3000 x 1500 at 0.025 is 7.2e9 cells).
    int64_t area = 0;
    int32_t widest = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t usedWidth = 0;
    int32_t usedHeight = 0;
    int32_t fullWidth = 0;
    int32_t fullHeight = 0;

private:
    SpanList& rowForWrite(int32_t y);
    void copyNumbersOf(const NestRaster& other);
    std::vector<std::unique_ptr<SpanList>> rows;
};
