#pragma once
// A splitter rule: the blades fitted inside a bend to divide the airflow. From which bend angle and which
// ratio of size to radius blades are fitted, how many a bend of a given size gets and where across the
// size they stand (positions, rows by size), how a blade is developed into a flat part, its fixing
// ancillary and the time charged for it. Job items name a splitter by its 1-based number in the splitter
// table (SplitterTable.h).

#include "database/TablePrintBlocks.h"
#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class DatabaseMerger;
class ParameterSet;

// The named choices of Splitter::fixingSize.
constexpr double SplitterFixingNone = -1002.0;
constexpr double SplitterFixingFirst = -1001.0;
constexpr double SplitterFixingSecond = -1000.0;

// A record as the table print list shows it: a heading, the values in five columns (two label-value
// pairs with a gap between), and when there are rows the blade positions by size.
struct SplitterPrintout {
    String heading;
    PrintColumnBlock values;
    PrintColumnBlock positions;   // no rows when the record has none
};

class Splitter : public Persistent {
public:
    static constexpr int32_t TypeId = 15069802;
    // The parameter set kind of positions: a size limit (1001, at most), the blade count (4000) and the
    // blades' positions (4010, 4011 ...).
    static constexpr int PositionsSetKind = 1;
    static constexpr int SizeParameter = 1001;
    static constexpr int BladeCountParameter = 4000;
    static constexpr int FirstPositionParameter = 4010;

    // Without a positions set: what the table's none records are.
    Splitter();
    // A record with an empty positions set; a null name takes the text of a new record (message 136).
    explicit Splitter(const char* name);
    ~Splitter() override;
    Splitter(const Splitter&) = delete;
    Splitter& operator=(const Splitter&) = delete;

    int32_t typeId() const override { return TypeId; }
    // A fixing size of 0.0 in a file reads as none; a record read without positions gets an empty set.
    int io(Archive& archive) override;

    // A deep copy (the positions too), origin kept.
    Splitter* clone() const;
    // "name {origin}" for a merged record.
    String description() const;
    // Appends the positions of the blades across a size, each above 0 and below the size, and answers how
    // many: from the row nearest the size that takes it, in per cent of the size or as distances.
    int bladePositions(double size, std::vector<double>& list) const;
    // False for null. Mode 1: the development values, fixing size, angle, ratio, end distance, cover flag,
    // the name (the letters a-z taken as A-Z) and equal positions; any other mode the names only.
    bool matches(const Splitter* other, int mode) const;
    bool sameAs(const Splitter* other, int mode) const { return matches(other, mode); }
    // A copy from another database takes this one's numbers: the fixing ancillary (one of another kind
    // gives 0) and the rate. Answers 1.
    int remapReferences(DatabaseMerger& merger);
    int addReferencesToMerger(DatabaseMerger& merger) { return remapReferences(merger); }
    // Values as lists and printouts show them, in the current database's units and tables: a number in the
    // display precision, the fixing size (a length or its named choice), the two time headings with their
    // units, the name of the rate and of the fixing ancillary.
    static String shownNumber(double value);
    String fixingSizeText() const;
    static String timeEachHeading();
    static String timePerLengthHeading();
    String rateName() const;
    String fixingAncillaryName() const;
    // The record for the table print list, in the current database's units.
    SplitterPrintout printout() const;

    String name;
    double endFold1 = 0;            // drawn half at each blade end
    double endFold2 = 0;
    double endClearance = 0;        // off each end extension of the developed blade
    double maxPitch = 100.0;        // largest spacing of the blade's divisions
    double fixingSize = SplitterFixingNone;
    int32_t makePart = 0;           // 0: the splitter piece makes no flat part
    double minAngle = 45.0;         // degrees
    double minRatio = 0;            // size / radius must exceed it
    double timeEach = 0;            // minutes per blade
    double timePerLength = 0;       // minutes per metre (foot) of blade
    int32_t fixingAncillary = 0;    // ancillary kind 1
    double fixingSpacing = 100.0;
    int32_t costA = 0;              // the cost table's first rate list
    double endDistance = 0;
    int32_t coverExtensions = 0;
    ParameterSet* positions = nullptr;   // owned; null only in the table's none records
    int32_t positionsInPercent = 1;      // 1: per cent of the size; other values: distances
    String origin;                  // the file it was merged in from; empty for the shop's own
    int32_t colour = 2;
    String lineType;
};
