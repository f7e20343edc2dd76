#pragma once
// Moves the records that items refer to between two databases, one reference at a time. Items name
// records by table and index; a merger rewrites such an index in place so that it names the same record
// in the target database: a target record that matches is reused, otherwise a copy (tagged with the
// origin text) goes into the target table's first empty slot. Every pair of indices is remembered, so a
// source record is resolved once however many references name it, and reversing the merger translates
// the indices back.
//
// Three uses: writing an item or job file (current database -> empty temporary one, exactly the used
// records renumbered from 1; then reversed to put the item's indices back), reading one (the file's
// records -> current database), and compaction (every record -> empty temporary database).
//
// A merger asks each table through its DatabaseTableType (findMatch, addCopy, resolvePair); a kind whose
// table is not registered leaves its references unchanged.

#include "database/DatabaseTableType.h"
#include "foundation/String.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class Archive;

class DatabaseMerger {
public:
    // The kinds of reference that keep pair lists, in the order they are numbered.
    enum Kind : int {
        KindSeam, KindAirturn, KindSplitter, KindDamper, KindStiffener, KindSupport, KindNotch, KindConnector,
        KindAncillary, KindLayer, KindMaterialExtra, KindSilencer, KindSilencerExtra, KindCostListA,
        KindCostListB, KindSpecification, KindCostRecord, KindServiceStart, KindServiceMiddle, KindServiceEnd,
        KindServiceRecord, KindCount
    };
    // The lists of a table with more than one, as the merger asks for them (MergeRequest::list).
    enum : int {
        ListMain = 0,
        ListSecond = 1,                                          // silencers' second list, materials' facings
        ListCostRecords = 0, ListCostA = 1, ListCostB = 2,       // the cost table
        ListServiceStart = 0, ListServiceMiddle = 1, ListServiceEnd = 2, ListServiceRecords = 3
    };
    static constexpr int CurrentMatchMode = -1;

    // mode 0 by name, 1 by name and values, 2 never match (always copy), -1 the current database's
    // set-up choice. origin: the text every copy carries; null lets each copy keep the origin it had
    // (compaction, which must not wipe where merged records came from).
    DatabaseMerger(Database& source, Database& target, const char* origin, int mode);
    DatabaseMerger(const DatabaseMerger&) = delete;
    DatabaseMerger& operator=(const DatabaseMerger&) = delete;

    Database& sourceDatabase() const { return *source; }
    Database& targetDatabase() const { return *target; }
    int mode() const { return matchMode; }
    // What every copy carries; empty when copies keep their own.
    const String& originText() const { return origin; }
    // Made without an origin text: each copy keeps the origin it had.
    bool keepsOwnOrigins() const { return keepsOrigins; }

    // Exchanges source and target and, in every pair, its two lists: indices resolved one way are then
    // translated back. Twice restores the merger.
    void reverse();
    // Reads the source database's item records from the archive (reading, no error): answers whether
    // the file held any section.
    bool readSource(Archive& archive);
    // Writes the target database's item records (writing, no error): answers whether the archive is
    // still without error.
    bool writeTarget(Archive& archive);

    // Each rewrites the reference in place to the target's index and answers 1, or 0 when the source
    // holds no record there (the reference is then 0). The service lists answer 0 always.
    // A material and gauge pair is resolved once, like the other kinds, so that reversing a merger that
    // copied namesake materials or equal gauges (mode 2) puts each pair back where it was.
    int resolveMaterial(int& material, int& gauge);
    int resolveSeam(int& index) { return resolve(KindSeam, index); }
    // The built-in notches 0, 32000, 32001 and 32002 pass unchanged.
    int resolveNotch(int& index) { return resolve(KindNotch, index); }
    // The source ancillary must be of a kind the reference accepts.
    int resolveAncillary(int& index, int kind) { return resolve(KindAncillary, index, kind); }
    int resolveConnector(int& index) { return resolve(KindConnector, index); }
    int resolveSilencer(int& index) { return resolve(KindSilencer, index); }
    int resolveSilencerExtra(int& index) { return resolve(KindSilencerExtra, index); }
    // The built-in layers -4 to -1 pass unchanged.
    int resolveLayer(int& index) { return resolve(KindLayer, index); }
    int resolveAirturn(int& index) { return resolve(KindAirturn, index); }
    int resolveSplitter(int& index) { return resolve(KindSplitter, index); }
    int resolveDamper(int& index) { return resolve(KindDamper, index); }
    int resolveStiffener(int& index) { return resolve(KindStiffener, index); }
    int resolveSupport(int& index) { return resolve(KindSupport, index); }
    int resolveMaterialExtra(int& index) { return resolve(KindMaterialExtra, index); }
    // A missing record at 1 to 3 is a built-in entry and keeps its index.
    int resolveCostListA(int& index) { return resolve(KindCostListA, index); }
    int resolveCostListB(int& index) { return resolve(KindCostListB, index); }
    int resolveSpecification(int& index) { return resolve(KindSpecification, index); }
    int resolveCostRecord(int& index) { return resolve(KindCostRecord, index); }
    // Service references are identifiers: -1 is none; below 100 in the middle list are built in; a
    // missing record at the end becomes -1.
    int resolveServiceStart(int& id) { return resolve(KindServiceStart, id); }
    int resolveServiceMiddle(int& id) { return resolve(KindServiceMiddle, id); }
    int resolveServiceEnd(int& id) { return resolve(KindServiceEnd, id); }

    // An entry number of the service options' second list, copied into the target when no equal entry is
    // there: numbers below 100 are built in, stay and answer 1; a mapped number answers 0.
    int remapEntryNumber(int& number);
    // A service record's number (-1 none): the target's equal record or a copy of it with this merger's
    // origin; -1 when the source has no such record. Answers 1 when the number is the target's.
    int resolveServiceRecord(int& number);

    // The one resolving step behind all of the above.
    int resolve(Kind kind, int& reference, int referenceKind = 0);

    // The pairs of a kind, in the order they were made.
    const std::vector<int>& sourceIndices(Kind kind) const { return pairs[kind].from; }
    const std::vector<int>& targetIndices(Kind kind) const { return pairs[kind].to; }

private:
    // Parallel lists; the maps find the first position of an index on either side, so a lookup costs the
    // same however many records a job uses.
    struct PairList {
        std::vector<int> from;
        std::vector<int> to;
        std::unordered_map<int, int> fromAt;
        std::unordered_map<int, int> toAt;
        void add(int source, int result);
        int find(int source) const;   // position, -1 when absent
        void reverse();
    };
    // Materials and their gauges: each source material's first answer (where mode 2 puts the further
    // gauges of a material it copied), and each resolved (material, gauge) pair.
    struct MaterialPairList {
        using Pair = std::pair<int, int>;
        std::map<int, int> materialTo, materialFrom;
        std::map<Pair, Pair> pairTo, pairFrom;
        void add(Pair source, Pair result);
        void reverse();
    };

    MergeRequest requestFor(int list, int referenceKind);

    Database* source;
    Database* target;
    bool keepsOrigins;
    String origin;
    int matchMode;
    PairList pairs[KindCount];
    MaterialPairList materialPairs;
};

// Puts the real merger behind TheDatabaseHooks().makeMerger and freeMerger (compaction's merger). The
// program's start-up calls it; so do the tests that compact.
void InstallDatabaseMerger();
