#pragma once
// The material table: the shop's sheet materials and insulations with their gauges, and the facings.
// Items, jobs, nests, NC programs and costs name a material and a gauge by a pair of 0-based indices;
// facings are named 1-based, 0 for none. Stored in "Material.BRX" (file type 2, type 1 read) in the
// database folder and as a section of job and item files; "Material.INF" is the older file of fixed
// blocks, which also fills the database's older numbered material list ("Material.inf").
//
// On the table base (RecordTable.h): the base's records are the facings (1-based, with the none facing,
// load and save, merging by name). The materials are a second slot list of the table's own, 0-based and
// without a none record: an absent material reads as one fixed undefined material named "Unknown".
// Every look-up is const and hands out nothing it writes, so nesting's worker threads may use them.

#include "database/RecordTable.h"
#include "tables/materials/Facing.h"
#include "tables/materials/Material.h"

#include <vector>

class MaterialTable : public RecordTable<Facing> {
public:
    static constexpr int32_t TypeId = 3110397;
    static const RecordTableInfo Info;
    static constexpr const char* FileName = "Material.BRX";
    static constexpr const char* OlderListName = "Material.inf";
    // The older file: blocks of 6233 bytes, block 0 without a material, blocks 1 to 8 one material each.
    static constexpr int InfBlockSize = 6233;
    static constexpr int InfLastBlock = 8;

    MaterialTable();
    ~MaterialTable() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // --- the files
    // Reads "Material.BRX" (path: another file, whose extension becomes ".BRX"). When it is missing, the
    // older file of the same name with ".INF" is imported (the user told when interactive); failing that
    // the default material is set up. A file that is there but damaged is reported and set aside before
    // the table writes it again; nothing is imported over it. Answers whether a file was read.
    bool load(const char* path, int interactive);
    bool load(int interactive) override { return load(nullptr, interactive); }
    // Writes the table (path: another file, extension ".BRX") under the save rules of the table base.
    bool save(const char* path);
    bool save() override { return save(nullptr); }
    // Replaces the materials (the facings stay) by those of the older file (path, else the table's file
    // name, with the extension ".INF"). Answers whether the file could be opened.
    bool importInf(const char* path, int interactive);
    // Replaces the materials by one sheet material with seven gauges (24 to 10) in the units' system.
    void createDefault();
    // Names the none facing and the undefined material; the start-up runs it again once the dictionary
    // is open in the user's language.
    void nameNoneRecords();

    // --- materials (0-based)
    // The number of material slots, empty ones included.
    int materialCount() const { return materials.count(); }
    bool hasMaterials() const;
    // The material in the slot; null for an empty slot or an index out of range.
    Material* materialSlot(int index) const { return materials.at(index); }
    // As materialSlot, but an absent material reads as the fixed undefined material unless noNone.
    const Material* material(int index, bool noNone) const;
    // Stores the material (owned from then on) in the first empty slot, else appends; answers its index.
    int addMaterial(Material* material);
    // Deletes the material and empties its slot, then drops trailing empty slots; false when empty.
    bool removeMaterial(int index);
    // Deep copies of the other's materials (or facings), slot for slot, empty slots kept.
    void copyMaterialsFrom(const MaterialTable& other);
    void copyFacingsFrom(const MaterialTable& other) { assign(other); }

    // --- look-ups
    // Null when either slot is empty or out of range.
    Gauge* gauge(int material, int gauge) const;
    // name: the material's name when it exists; thickness: the gauge's when it exists too (either may be
    // null). True only for a valid pair.
    bool lookup(int material, int gauge, String* name, double* thickness) const;
    // "name x gauge - x by y" as far as the indices reach; "None" for a negative material.
    String describe(int material, int gauge, int sheet) const;
    // 3000 x 1500 for an absent material or gauge, else the gauge's sheet size ((0, 0) without sizes).
    Size sheetSize(int material, int gauge) const;
    // The first material named so, ignoring case; -1 when none.
    int findByName(const char* name) const;
    Material* materialByName(const char* name) const { return materialSlot(findByName(name)); }
    // The first material that Material::matches the given one; -1 when none.
    int findMatching(const Material& wanted) const;
    // Among the materials of that name, the gauge nearest to the thickness (the first of equals; the
    // search stops at one within 0.0005). Answers the difference; the outs stay -1 when nothing is near.
    double findNearestGauge(const char* name, double thickness, int& material, int& gauge) const;
    // As findNearestGauge, accepting only a gauge within 0.0005; the material is set even when no gauge is.
    bool findGauge(const char* name, double thickness, int& material, int& gauge) const;
    // The first gauge of that number among the materials of that name.
    bool findByGaugeNumber(const char* name, int number, int& material, int& gauge) const;
    // The first material of the kind (with needGauge, the first that has a gauge); -1 when none.
    int firstOfKind(bool needGauge, int kind) const;
    // Repairs a stored pair: the material's first gauge, else the first sheet material with a gauge.
    bool validateSelection(int& material, int& gauge) const;
    // Appends the names of the materials of the kind, in table order; answers how many.
    int namesOfKind(std::vector<String>& names, int kind) const;
    // "None", "Inside" or "Outside" for the insulation sides 0, 1 and 2; empty for any other.
    static String insulationSideText(int side);

    // --- facings (1-based, 0 none)
    int facingCount() const { return count(true); }
    // The facing in the slot; null when it is empty or out of range.
    Facing* facingSlot(int index) const { return recordOrNull(index); }
    // As facingSlot, but an absent facing reads as the none facing ("None") unless noNone.
    const Facing* extraRecord(int index, bool noNone) const;
    // Stores it (owned from then on) in the first empty slot, else appends; answers its index.
    int addFacing(Facing* facing) { return add(facing); }
    bool removeFacing(int index) { return remove(index); }
    // The first facing whose name equals the given facing's (ignoring case); 0 when none.
    int findFacing(const Facing& wanted) const;
    int findFacingByName(const char* name) const { return RecordTable::findByName(name); }
    int indexOfFacing(const Facing* facing) const { return indexOf(facing); }

    // --- merging, compaction and the origin report (through the table's registration)
    // A (material, gauge) pair of the source table rewritten to this table's. Modes 0 and 1
    // (findMatchingPair): the first material of the same kind whose name matches and that holds a
    // matching gauge, else the first such material and a copy of the gauge, else a copy of the material
    // without gauges and the gauge copied into it. Mode 2 matches nothing: the material is copied (once
    // per merger: request.pairedTarget) and the gauge copied into it. Copies take the request's origin.
    // A missing source material gives -1, -1 and 0; a missing source gauge -1 for the gauge.
    int resolvePair(const MaterialTable& source, int& material, int& gauge, const MergeRequest& request);
    // Among the materials that Material::matches the wanted one, the first holding a gauge that
    // Gauge::matches the wanted gauge (full: every stored value): both indices; else the first such
    // material and gauge -1; else -1, -1.
    void findMatchingPair(const Material& wanted, const Gauge* wantedGauge, bool full, int& material,
                          int& gauge) const;
    // Every gauge of every material, then every facing, through the merger; answers the requests made.
    int addAllToMerger(DatabaseMerger& merger) override;
    // Deletes its own materials and facings and takes over the other's two lists (left empty). Answers
    // the slots before less the slots taken.
    int takeRecords(MaterialTable& other);
    // Deletes the materials, gauges and facings merged in from the origin (ignoring case); the material
    // list keeps its length. Answers the number of records deleted.
    int deleteByOrigin(const char* origin);
    // The origins of merged materials, gauges and facings, then the record and empty-slot counts.
    int checkReport(DatabaseCheckReport& report) const;

    // The table's file name as load, save and the import last set it.
    const String& fileName() const { return path; }

private:
    // The base's facing operations under names that say what they hold.
    using RecordTable::add;
    using RecordTable::assign;
    using RecordTable::clear;
    using RecordTable::count;
    using RecordTable::findSame;
    using RecordTable::indexOf;
    using RecordTable::record;
    using RecordTable::recordOrNull;
    using RecordTable::remove;

    void clearMaterials() { materials.deleteAllObjects(); }
    int ioMaterials(Archive& archive);

    DynPtrArray<Material> materials;   // owned; 0-based, empty slots keep the indices behind them
    Material undefinedMaterial;        // what an absent material reads as; never in the list
};

// The database's material table, when the material table is registered; null otherwise.
MaterialTable* MaterialsOf(Database& database);
// The database's older numbered material list (number n is slot n - 1).
MaterialTable* OldMaterialsOf(Database& database);

// Registers the classes of materials, facings and parameter sets, the material table and the older list
// with the database, and gives the item model its material thicknesses. Part of the start-up.
void RegisterMaterialTable();
