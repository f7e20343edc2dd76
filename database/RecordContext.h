#pragma once
// The current objects of one report row (job, sheet, nest layout, part, record, machine, tool, remnant)
// that report fields read their values from. A report, label printout, sort or export points it at the
// next row's objects and then asks the fields bound to it. It owns nothing.
//
// Sheets, layouts and their parts belong to the nesting, above the database: the context reaches them
// through RecordContextHooks, which the nesting fills at start-up (until then every sheet question has
// no answer).

#include <memory>

class AirturnReference;
struct DecoilerPiece;
class OversizeGroup;
struct PartGroup;
class Job;
class JobPart;
class Machine;
class NestLayout;
class NestPart;
class Persistent;
class Placement;
class RemnantRecord;
class Sheet;
class ToolTable;
class ToolUsageTally;

// A printout's list entry whose first member is a record; printouts derive their entries from it.
struct RecordEntry {
    void* record = nullptr; // not owned
};

struct RecordContextHooks {
    int (*sheetCount)(const Job* job) = nullptr;
    Sheet* (*sheetAt)(const Job* job, int index) = nullptr;
    int (*layoutCount)(const Sheet* sheet) = nullptr;
    // None when out of range.
    NestLayout* (*layoutAt)(const Sheet* sheet, int index) = nullptr;
    // The entry at a running copy index: the layout's part entries counted by their quantities.
    NestPart* (*partAtCopy)(const NestLayout* layout, int copyIndex) = nullptr;
    void* (*partRecord)(const NestPart* part) = nullptr;
    JobPart* (*jobPartOf)(const NestPart* part) = nullptr;
    // The split the job part is a section of, or none; filled by the jobs.
    std::shared_ptr<const PartGroup> (*partGroupOf)(const JobPart* part) = nullptr;
    int (*placementLayoutIndex)(const Placement* placement) = nullptr;
    // The database machine named by the sheet's tally, or none.
    const Machine* (*sheetMachine)(const Sheet* sheet) = nullptr;
    ToolUsageTally* (*sheetTally)(const Sheet* sheet) = nullptr;
    const char* (*toolTableName)(const ToolTable* tool) = nullptr;
};
RecordContextHooks& TheRecordContextHooks();

class RecordContext {
public:
    explicit RecordContext(Job* owner = nullptr) { reset(owner); }

    void clear();
    void reset(Job* newOwner);

    void setSheet(Sheet* value) { sheet = value; }
    void setRecord(void* value) { record = value; }
    void setItemPart(Persistent* value) { itemPart = value; }
    void setRowObject(void* value) { rowObject = value; }
    void setSubRecord(Persistent* value) { subRecord = value; }
    void setRemnant(RemnantRecord* value) { remnant = value; }
    void setAirturnReference(AirturnReference* value) { airturnReference = value; }
    void setDecoilerPiece(const DecoilerPiece* value) { decoilerPiece = value; }

    void setLayout(NestLayout* value, int copyIndex);
    void setPart(NestPart* value);
    // The placement's layout on the current sheet becomes current, with part index 0.
    void setPlacement(Placement* value);
    void setEntry(RecordEntry* value);
    // The layout at a running index over all the job's sheets; true when found.
    bool locateLayout(const Job* job, int runningIndex, int copyIndex);
    // True when the current sheet's machine is this one.
    bool setMaterial(const Machine* value);
    // Selects the tool's line of the current sheet's tally; true when it has one.
    bool setTool(const ToolTable* value);

    Job* owner = nullptr;
    NestLayout* layout = nullptr;
    int layoutIndex = -1;
    int partIndex = -1;
    Sheet* sheet = nullptr;
    // A database record or a job item: the field that reads it knows which.
    void* record = nullptr;
    Persistent* itemPart = nullptr;
    NestPart* part = nullptr;
    Placement* placement = nullptr;
    RecordEntry* entry = nullptr;
    void* rowObject = nullptr;
    Persistent* subRecord = nullptr;
    const Machine* machine = nullptr;
    const ToolTable* tool = nullptr;
    RemnantRecord* remnant = nullptr;
    // Set by the single field classes and exports that report them, one row at a time.
    void* ancillaryUse = nullptr;
    // setPart sets it from the job part; the group lives as long as the row needs it.
    const PartGroup* partGroup = nullptr;
    std::shared_ptr<const PartGroup> heldPartGroup;
    void* ductPiece = nullptr;
    AirturnReference* airturnReference = nullptr;
    // Set by the oversize and decoiler label printouts for the label being drawn.
    OversizeGroup* oversizeGroup = nullptr;
    const DecoilerPiece* decoilerPiece = nullptr;
};
