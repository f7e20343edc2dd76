#pragma once
// A stiffening rule for rectangular duct: at its intermediate positions and at its ends a duct gets
// internal tie bars across it (how many by the size of the side, from barsBySize), an external frame (two
// long and two short members with corners), and the nuts on the bars; each is valued through the
// ancillary record it names. Job items name a stiffener by its 1-based number in the stiffener table
// (StiffenerTable.h); the quantities of one position follow from the record alone (the second half of
// this header, Stiffener.cpp's quantity section).

#include "foundation/Archive.h"
#include "foundation/String.h"
#include "tables/components/StiffenerPosition.h"

#include <cstdint>
#include <utility>

class Ancillary;
class AncillaryTable;
class AncillaryTotals;
class CostLine;
class DatabaseMerger;
class ParameterSet;

// Bits of Stiffener::stiffening and endStiffening.
enum : int32_t { StiffeningBars = 1, StiffeningFrame = 2 };

// The ancillary kinds a stiffener's references accept.
constexpr int StiffenerFrameAncillaryKind = 32772;

class Stiffener : public Persistent {
public:
    static constexpr int32_t TypeId = 23049801;
    // The parameter set kind of barsBySize: rows of a side limit (1001, at most) and a bar count (3018).
    static constexpr int BarsSetKind = 5;
    static constexpr int SizeParameter = 1001;
    static constexpr int BarCountParameter = 3018;
    // coilValue when none is set.
    static constexpr double NoCoilValue = -1000000.0;

    // The name of a new record (message 136) unless one is given.
    explicit Stiffener(const char* name = nullptr);
    ~Stiffener() override;
    Stiffener(const Stiffener&) = delete;
    Stiffener& operator=(const Stiffener&) = delete;

    int32_t typeId() const override { return TypeId; }
    // A record of an older file converts its legacy kind into the two stiffening fields; the six older
    // frame values stay until the database's upgrade step turns them into an ancillary.
    int io(Archive& archive) override;

    // A deep copy (the bar rows too), origin kept.
    Stiffener* clone() const;
    // "name {origin}" for a merged record.
    String description() const;
    // The text of a stiffening value: none, bars, frame, bars and frame; empty for any other.
    static String stiffeningText(int value);
    bool hasBars() const { return (stiffening & StiffeningBars) != 0; }
    bool hasFrame() const { return (stiffening & StiffeningFrame) != 0; }
    bool hasEndBars() const { return (endStiffening & StiffeningBars) != 0; }
    bool hasEndFrame() const { return (endStiffening & StiffeningFrame) != 0; }
    // The current database's ancillary records the stiffener names (the none record for 0 or an empty
    // slot).
    const Ancillary& frameAncillaryRecord() const;
    const Ancillary& barAncillaryRecord() const;
    const Ancillary& nutAncillaryRecord() const;
    const Ancillary& cornerAncillaryRecord() const;
    // False for null. Mode 0: the names (the letters a-z taken as A-Z); any other mode also both frame
    // allowances and the smallest frame size.
    bool matches(const Stiffener* other, int mode) const;
    bool sameAs(const Stiffener* other, int mode) const { return matches(other, mode); }
    // A copy from another database takes this one's numbers: the four ancillaries (a source ancillary of
    // another kind gives 0) and the two rates. Answers 1.
    int remapReferences(DatabaseMerger& merger);
    int addReferencesToMerger(DatabaseMerger& merger) { return remapReferences(merger); }
    // The six older frame values into a frame ancillary of the given table (the record's own database's):
    // found or added by name and values. True when the record changed.
    bool convertLegacyFrame(AncillaryTable* ancillaries);
    // The legacy kind of older files: which stiffening it stands for, at positions and at ends.
    static std::pair<int32_t, int32_t> legacyStiffening(int legacyKind);

    // --- quantities of one position (each a pure function of the record and the position)
    // The tie bars of a side of that size: the bar count of the nearest row that takes it; 0 without one.
    int barsForSize(double size) const;
    // The smaller side lies below the smallest frame size: no short frame members, no corners.
    bool isNarrow(double w, double d) const;
    double frameLongLength(const StiffenerPosition& p) const;
    int frameLongCount(const StiffenerPosition& p) const;
    double frameShortLength(const StiffenerPosition& p) const;
    int frameShortCount(const StiffenerPosition& p) const;
    double framePerimeter(const StiffenerPosition& p) const;
    int cornerCount(const StiffenerPosition& p) const;
    // The position's bars when the stiffener names a bar ancillary, else none.
    std::pair<int, int> barCounts(const StiffenerPosition& p) const;
    int barCount(const StiffenerPosition& p) const;
    int nutCount(const StiffenerPosition& p) const;
    // One bar counted on the W side spans D (and the other way round), plus the bar allowance.
    std::pair<double, double> barLengths(const StiffenerPosition& p) const;
    double longBarLength(const StiffenerPosition& p) const;
    int longBarCount(const StiffenerPosition& p) const;
    double shortBarLength(const StiffenerPosition& p) const;
    int shortBarCount(const StiffenerPosition& p) const;
    // The position's five lines (frame, W bars, D bars, nuts, corners) into the totals.
    void addToTotals(AncillaryTotals& totals, const StiffenerPosition& p) const;
    // The five lines valued by their ancillaries; with a detail line each valuation adds its lines there.
    double price(const StiffenerPosition& p, CostLine* detail) const;
    double weight(const StiffenerPosition& p, CostLine* detail) const;
    double timeA(const StiffenerPosition& p, CostLine* detail) const;
    double timeB(const StiffenerPosition& p, CostLine* detail) const;

    String name;
    double frameLongAllowance = 0;    // added to the longer side for a long frame member
    double frameShortAllowance = 0;   // added to the shorter side for a short one
    String origin;                    // the file it was merged in from; empty for the shop's own
    double coilValue = NoCoilValue;   // handed to coil-line processing with the stiffening code
    double minFrameSize = 0;
    double barOffset = 0;             // added to an intermediate position for its bars' position
    double endBarOffset = 0;          // the same at the ends
    double barAllowance = 0;          // added to the spanned side for one tie bar
    int32_t barAncillary = 0;         // ancillary kind 5
    double legacyRates[6] = {0, 0, 0, 0, 0, 0};   // older frame values, converted after loading
    int32_t nutAncillary = 0;         // ancillary kind 1
    int32_t nutsPerBar = 2;
    int32_t cornerAncillary = 0;      // ancillary kind 2
    int32_t costB = 0;                // the cost table's second rate list: time B's rate
    int32_t costA = 0;                // the first rate list: time A's rate
    int32_t frameAncillary = 0;       // ancillary kind 32772
    double lineOffset1 = 0;
    double lineOffset2 = 0;
    String lineType;
    ParameterSet* barsBySize;         // owned, never null
    int32_t colour1 = 2;
    int32_t colour2 = 2;
    int32_t stiffening = StiffeningFrame;   // at intermediate positions
    int32_t endStiffening = 0;              // at the ends
    double barHoleDiameter = 0;             // the holes the tie bars pass through; 0 cuts none

private:
    struct Line;
    // Visits the position's five lines in order.
    template <class Visit> void eachLine(const StiffenerPosition& p, Visit visit) const;
    bool framed(const StiffenerPosition& p) const { return p.frame != 0 && hasFrame(); }
};
