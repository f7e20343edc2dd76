#pragma once
// A job item's stiffening: the stiffener table's record (1-based, 0 none), the duct's sizes at its ends,
// the stiffened length, the section length and the wanted spacing, and the positions placed along the duct
// (intermediate ones at the pitch, end ones at the joints). The record turns each position into
// quantities (Stiffener.h).

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "tables/components/StiffenerPosition.h"

#include <cstdint>
#include <utility>
#include <vector>

class Stiffener;

class StiffenerReference : public Persistent {
public:
    static constexpr int32_t TypeId = 25019901;

    StiffenerReference() = default;
    StiffenerReference(const StiffenerReference& other);
    StiffenerReference& operator=(const StiffenerReference&) = delete;
    ~StiffenerReference() override;

    int32_t typeId() const override { return TypeId; }
    // stiffenerIndex; end sizes 0 and 1; spacing, pitch, placedCount, chosenByUser; the older position list
    // (written empty; read and dropped); sectionLength; the positions as blocks; end numbers 0 and 1; the
    // number of ends and each further end's size and number. The stiffened length is not stored.
    int io(Archive& archive) override;
    // Every field but legacyPositionsRead; the positions cloned.
    StiffenerReference* clone() const { return new StiffenerReference(*this); }

    // The stiffener table's record; null for 0, an empty slot or no table.
    const Stiffener* record() const;
    // The record's display name; the none record's (message 38, "*" for an index above 0) without one.
    String stiffenerName() const;
    // Positions and ends go; the placed count is 0.
    void reset();
    void clearPositions();
    // Sets end entry i (made when missing, with zero entries before it).
    void setEnd(int i, double w, double d, int32_t endNumber);

    // --- placing
    // The duct's size at a distance from end entry 0, between the first two entries.
    Point3 sizeAt(double x) const;
    // The tie bars on the W side and on the D side of a position of that size; (0, 0) without a record.
    std::pair<int, int> barCountsFor(const Point3& size) const;
    // An end position at end entry i, when the record stiffens ends there; answers whether one was added.
    bool addEndPosition(int entry);
    // n intermediate positions over a run from start, with the end positions; answers how many were added.
    int placeIntermediate(int n, double run, double start);
    // The intermediate positions the spacing asks for over a run.
    int countFor(double run) const;
    // The placed count again over the whole length.
    void replace();
    // The positions afresh from the spacing, section by section; answers how many were added.
    int recompute();

    bool hasCoilValue() const;
    double coilValue() const;
    int positionCount() const { return positions.count(); }
    const StiffenerPosition* position(int i) const { return positions.at(i); }

    int32_t stiffenerIndex = 0;
    int32_t placedCount = 0;          // intermediate positions placed, over all sections
    double spacing = 0;               // wanted; 0 none
    double pitch = 0;                 // used in the first section
    int32_t chosenByUser = 0;         // the user fixed the record and the count
    int32_t legacyPositionsRead = 0;  // the file held positions of the older layout (dropped)
    std::vector<int32_t> endNumbers;  // 1-based end numbers; 0: no end position there
    std::vector<Point3> endSizes;     // W = x, D = y; entry 0 where positions start, entry 1 the far end
    double length = 0;                // stiffened, from entry 0 to entry 1
    double sectionLength = 0;         // 0: the duct is not cut into sections
    DynPtrArray<StiffenerPosition> positions;   // owned
};
