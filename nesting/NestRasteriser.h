#pragma once
// Scan conversion of a part outline into a nesting raster. Every contour element adds, on each scan line
// it crosses, a start crossing (material begins to its right) or an end crossing at the cell that holds
// the crossing; each line's sorted crossings are then filled into spans. Start crossings take the lower
// cell and end crossings the upper, so the raster covers the outline on every scan line. The column
// variant rasterises the part turned by 90 degrees counter-clockwise.

#include "nesting/NestRaster.h"

#include <cstdint>
#include <vector>

class Part;

// Cell rounding of a world value: the lower cell is the one below the value (one further down when the
// value lies on a cell edge), the upper cell the one above.
int32_t LowerCell(double value, double cell);
int32_t UpperCell(double value, double cell);

struct ScanCrossing {
    bool start = false;
    int32_t position = 0;
    bool operator==(const ScanCrossing&) const = default;
};

// The crossings of each scan line, kept sorted by position, start crossings first at one position, and
// without repeats.
class CrossingTable {
public:
    void reset(int lineCount);
    int lineCount() const { return int(lines.size()); }
    // Answers false when the line already holds that crossing or the line is outside the table.
    bool add(int line, const ScanCrossing& crossing);
    const std::vector<ScanCrossing>& line(int i) const { return lines[size_t(i)]; }

private:
    std::vector<std::vector<ScanCrossing>> lines;
};

class NestRasteriser {
public:
    // (w, h): the part's box in cells. rows: true for the part as it lies, false for it turned by 90
    // degrees. The stop flag, when given, ends the work between elements.
    NestRasteriser(Part* part, double cellSize, int32_t w, int32_t h, bool rows, const int* stop = nullptr);

    void setElementMask(uint32_t mask) { elementMask = mask; }
    // Fills the output (emptied first) unless stopped; 0 in every case.
    int run(NestRaster* output);

    const CrossingTable& crossings() const { return table; }

private:
    struct Contour;
    void addCrossings(const Contour& contour);
    void addLineCrossings(double x1, double y1, double x2, double y2, bool materialLeft);
    void addCircleCrossings(double cx, double cy, double r, double from, double to, bool whole, bool ccw,
                            bool materialLeft);
    void addCrossing(int line, bool start, double x);
    bool insideAt(int line, int32_t position) const;
    void fill(NestRaster& output) const;

    bool rowDirection = true;
    uint32_t elementMask = 751;
    const int* stopFlag = nullptr;
    int ownStop = 0;
    double cellSize = 1.0;
    int32_t columns = 1;    // w + 1
    int32_t rows = 1;       // h + 1
    Part* part = nullptr;   // not owned
    CrossingTable table;
    // Straight pieces lying on a scan line (line, first cell, last cell): they cross nothing, yet the
    // outline runs along them.
    struct FlatPiece {
        int line;
        int32_t from;
        int32_t to;
    };
    std::vector<FlatPiece> flats;
};
