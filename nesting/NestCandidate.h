#pragma once
// Placement candidates: what the nesting strategies put on a sheet. A part candidate stands for one job
// part (or several equal ones) with the copies still to place; a composite stands for candidates fitted
// together beforehand (a pair or a fill). Every candidate carries four quads, the rasters of its outline
// (the part grown by the gap) turned by 0, 90, 180 and 270 degrees counter-clockwise.

#include "foundation/Point3.h"
#include "nesting/NestPartList.h"
#include "nesting/NestRaster.h"

#include <cstdint>
#include <memory>
#include <vector>

class JobPart;
class NestGroup;
class NestProgressView;
class Part;
class SheetRun;

// Low seven bits of the shape class; the composite bit above them.
enum : int32_t { ShapeNone = 0, ShapeRound = 1, ShapeRectangular = 2, ShapeOther = 3, ShapeComposite = 128 };
// Quantity flags: a candidate of another gauge, and one of unlimited quantity (both "special").
enum : int32_t { QuantityOtherGauge = 1, QuantityUnlimited = 2 };
// The element mask the outlines are measured and rasterised with.
constexpr uint32_t OutlineMask = 2284;

// An orientation set turned by n quarter turns: bit 8 (270 degrees) wraps round to bit 1.
int32_t TurnOrientationMask(int32_t mask, int steps);
// 1 round, 2 nearly rectangular, 3 other, 0 without an outer island.
int32_t ShapeClassOf(Part& part);
// The orientations a shape class needs: 0 and 90 degrees for a rectangle, all four for other shapes, and 0
// only for round parts.
int32_t ShapeOrientationsFor(int32_t shapeClass);
// Brings a part into the machine's orientation (kind 1: turned, mirrored and turned back; 2 mirrored; 3
// turned by 180 degrees), about the origin.
void OrientForMachine(Part& part, int machineKind);
// The same, then the part's lower corner put on the origin.
void ApplyMachineOrientation(Part& part, int machineKind);
// A copy of the part grown by the distance (shrunk when negative), its islands first turned to their
// standard sense so that the sign means the same whichever way they were drawn. The caller owns it.
Part* GrownPartCopy(const Part& part, double distance);
// Whole cells of a length, rounded up (an exact multiple stays).
int32_t CellsOfLength(double length, double cellSize);

class NestCandidate {
public:
    virtual ~NestCandidate() = default;
};

class PartCandidate : public NestCandidate {
public:
    // From a job part: its remaining copies and its output geometry.
    PartCandidate(JobPart* part, const Point3& sheetSize, int machineKind);
    // From a geometry alone (the caller's part is copied): benchmarks and data sets without a job.
    PartCandidate(const Part& geometry, int32_t copies, bool unlimited, double rotationLimit);
    ~PartCandidate() override;
    PartCandidate(const PartCandidate&) = delete;
    PartCandidate& operator=(const PartCandidate&) = delete;

    void addPart(JobPart* part);
    // Builds the quads for the gap and cell size; true at once when any quad is built. smallest: the
    // group's smallest part (shorter, longer side); holes that cannot take it are filled.
    bool prepare(double gap, double cellSize, const Point3& smallest, const int* stop = nullptr);
    // The same, first turning a part whose rotation is free to its best angle when the search is asked.
    bool prepare(double gap, double cellSize, bool rotationSearch, const Point3& smallest, const int* stop = nullptr);
    // Turns the part copy to the angle of its smallest box when the first job part may turn freely; the
    // angle becomes the base angle every commit adds. Whether a turn was applied.
    bool findBestRotation();

    virtual void releaseQuads();
    virtual int32_t availableCopies() const;
    virtual bool takeCopies(int32_t n);
    virtual void returnCopies(int32_t n);
    virtual double partArea() const;
    virtual double boxArea() const;
    // The part copy's box turned to the orientation, lower corner on the origin.
    virtual Extent extentFor(int orientation) const;
    virtual bool isIn(const std::vector<PartCandidate*>& list) const;

    bool isSpecial() const { return quantityFlags != 0; }
    bool isComposite() const { return (shapeClass & ShapeComposite) != 0; }
    const NestRaster* quad(int k) const { return k >= 0 && k < 4 && (builtQuads & (1 << k)) ? &quads[k] : nullptr; }
    int64_t quadArea(int k) const;
    IntRect quadBox(int k, int32_t dx, int32_t dy) const;
    int32_t narrowestMargin(int k) const;
    // The left or right profile of an orientation; 2 and 3 fall back on quads 0 and 1 read backwards.
    // 0 when not even that quad is built.
    int profile(bool left, int orientation, ProfileArray& out, int rowOffset, int32_t xOffset) const;
    // Quad k drawn at once in the nesting debug view (NestRaster::draw); nothing when not built.
    void drawQuad(NestProgressView* view, int k, int32_t dx, int32_t dy, uint32_t colour, int direction) const;
    double fillRatio() const;
    // The allowed orientations, with a sheet box only those whose box fits it with three gaps to spare.
    int fittingOrientations(const Extent* sheet) const;
    // The translation t placing the part copy at cell position (x, y) in orientation k: a point p of the
    // part copy lands on R(k * 90) p + t.
    Point3 worldPositionFor(const RasterPosition& cell, int orientation) const;
    // How far the turned outline sits in from its quad's corner (the quads are whole cells): a placement
    // made in world terms, not in cells, takes it off again.
    Point3 quadCornerExcess(int orientation) const;
    // Where the part copy's origin lands for the outline's turned lower corner at the world point: the
    // position of a layout (its part turned to the angle, its origin there).
    Point3 layoutPositionFor(const Point3& corner, int orientation) const;
    // Adds a nest layout of the parts to the run's sheet: the outline turned to the orientation with its
    // lower corner at the world point. Answers the number of layouts added.
    virtual int commitToSheet(SheetRun& run, const Point3& corner, int orientation, int copies, double pitch);
    int commitAtCell(SheetRun& run, const RasterPosition& cell, int orientation, int copies, double pitch);

    const Part* partCopy() const { return part.get(); }
    const Part* outlineCopy() const { return outline.get(); }

    double cellSize = 1.0;
    int32_t orientationMode = 1;
    int32_t shapeOrientations = 0;
    int32_t builtQuads = 0;
    int32_t allowedOrientations = 15;
    NestPartList parts;
    int32_t rasterFlag = 0;
    int32_t shapeClass = ShapeNone;
    int32_t copiesLeft = 0;
    int32_t useCount = 0;
    int32_t quantityFlags = 0;
    Point3 partOffset;
    double baseAngle = 0;
    double gap = 0;
    Point3 sheetSizeAsked;
    double rotationLimit = 360;   // below 90: only 0 and 180 degrees

protected:
    PartCandidate() = default;
    // Holes the smallest part cannot use are filled, stray islands go.
    void simplifyIslands(const Point3& smallest);

    NestRaster quads[4];
    std::unique_ptr<Part> part;
    std::unique_ptr<Part> outline;
};

struct CandidateMember {
    PartCandidate* candidate = nullptr;   // not owned
    int32_t x = 0;
    int32_t y = 0;
    int32_t orientation = 0;
};

class CompositeCandidate : public PartCandidate {
public:
    enum : int32_t { KindPair = 1, KindFill = 2 };

    CompositeCandidate(PartCandidate& base, int orientation, int32_t kind);

    void addMember(PartCandidate& member, int orientation, int32_t x, int32_t y, int32_t gap);
    bool reserve();
    void release();
    bool isReserved() const { return reserved; }
    const std::vector<CandidateMember>& memberList() const { return members; }
    // Where a member's quad lies inside this composite's quad of the orientation.
    RasterPosition memberPosition(const CandidateMember& member, int orientation) const;

    void releaseQuads() override;
    int32_t availableCopies() const override;
    bool takeCopies(int32_t n) override;
    void returnCopies(int32_t n) override;
    double partArea() const override;
    double boxArea() const override;
    Extent extentFor(int orientation) const override;
    bool isIn(const std::vector<PartCandidate*>& list) const override;
    int commitToSheet(SheetRun& run, const Point3& corner, int orientation, int copies, double pitch) override;

    int32_t kind = KindPair;

private:
    std::vector<CandidateMember> members;
    bool reserved = false;
    int32_t reservedCopies = 0;
};

// Walks a group's candidates and, for each, the orientations its shape needs, stopping on those that
// can give a copy.
class CandidateCursor {
public:
    CandidateCursor(NestGroup& group, bool includeSpecial) : group(group), includeSpecial(includeSpecial) {}

    // Each answers true when the walk is exhausted.
    bool first();
    bool next();
    PartCandidate* current() const;
    const NestRaster* quad() const;
    void setPosition(int candidate, int orientation) { index = candidate; orientation_ = orientation; }
    int candidateIndex() const { return index; }
    int orientation() const { return orientation_; }

private:
    bool usable() const;
    NestGroup& group;
    bool includeSpecial = false;
    int index = -1;
    int orientation_ = 0;
};
