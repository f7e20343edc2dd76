#pragma once
// The older stored form of a nest sheet: job files written before version 6 and remnant files of file type 6
// hold their sheets this way. The program only reads it: a document is bound to the job's parts and turned
// into a Sheet. One variant of the form (marked outdated in the file) is refused with a message.

#include "database/ToolUsageTally.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "nesting/ChopLine.h"
#include "nesting/NestOptions.h"

#include <cstdint>
#include <vector>

class Job;
class JobPart;
class Machine;
class Part;
class PartList;
class Sheet;

// A record of one integer.
class OldIndexRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 28109701;
    explicit OldIndexRecord(int32_t value = 0) : value(value) {}
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    int32_t value = 0;
};

// A record with nothing in its block.
class NestEmptyRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 1070598;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override { return archive.endBlock(); }
};

// One part placed on an older nest: which part of which job item, where, turned and mirrored how.
class OldPlacedPart : public Persistent {
public:
    static constexpr int32_t TypeId = 28109702;
    OldPlacedPart() = default;
    OldPlacedPart(const OldPlacedPart&) = delete;
    OldPlacedPart& operator=(const OldPlacedPart&) = delete;
    ~OldPlacedPart() override;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Finds its job part; a part written before positions were reference points is moved to its job part's
    // reference point. 1 when bound.
    int bind(Job& job);

    int32_t itemIndex = 0;
    int32_t partIndex = 0;
    int32_t converted = 1;         // the position is the part's reference point
    JobPart* jobPart = nullptr;    // not owned; set by binding
    Point3 position;
    double angle = 0;              // degrees
    int32_t mirrored = 0;
    int32_t excluded = 0;          // takes no part in the cutting sequence
    DynPtrArray<Persistent> lists[3];   // owning: read and kept, not carried into a sheet
};

class NestDocument : public Persistent {
public:
    static constexpr int32_t TypeId = 6180996;
    NestDocument() = default;
    NestDocument(const NestDocument&) = delete;
    NestDocument& operator=(const NestDocument&) = delete;
    ~NestDocument() override;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Placed parts whose job item or part is gone are dropped; 1 when any was.
    int bindParts(Job& job);
    // The machine of the document's usage records: the given one (else the database's current one) when a
    // record names it; none when the given one is named by none; otherwise the machine the last record
    // names (or, without records, the current one).
    Machine* findMachine(Machine* machine) const;

    Part* outline = nullptr;              // owned
    PartList* occupiedParts = nullptr;    // owned
    SheetStripOptions stripSettings;
    NestEmptyRecord emptyRecord;
    int32_t materialIndex = 0;
    int32_t gaugeIndex = 0;
    int32_t sourceJobIndex = -1;
    int32_t sheetNumber = -1;
    DynPtrArray<OldPlacedPart> placedParts;     // owning
    std::vector<String> ncMachineNames;
    DynPtrArray<ToolUsageTally> machineUsages;  // owning
    DynPtrArray<ChopLine> chopLines;            // owning
    SheetEdgeOptions edgeSettings;
    Extent extent;
    Part* ripPart = nullptr;              // owned
    String sourceRemnantName;
    String storedRemnantName;
    int32_t remnantTaken = 0;
};

// Fills a new sheet from the document; with a job the layouts keep the indices of their parts.
void FillSheetFromNestDocument(Sheet& sheet, const NestDocument& document, const Job* job);
