#pragma once
// The database's layer table: the drawing layers parts are drawn on, each a LayerToolAssignment record
// (its layer name in layerRef, a colour index, the on flag in enabled, kind 0 for a cut layer, 1 or 2 for
// an uncut one). Paths, items and other tables name a layer by its 1-based position, so a record keeps its
// slot for as long as it lives: removing one empties the slot, a new one takes the first empty slot.
//
// layers.BRX (file type 1): the slot list of the table pattern (an int32 count up to the last record, then
// per slot 1 for empty or 0 and the record's block).

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/machines/LayerToolAssignment.h"

#include <cstdint>

class Colour;
class Database;

class LayerTable : public Persistent {
public:
    static constexpr int32_t TypeId = 798756;
    static constexpr const char* FileName = "layers.BRX";
    static constexpr int32_t FileType = 1;

    LayerTable();
    ~LayerTable() override;
    LayerTable(const LayerTable&) = delete;
    LayerTable& operator=(const LayerTable&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The slots, trailing empty ones dropped first; reading replaces every record.
    int io(Archive& archive) override;

    // The slot at a 1-based position. With noNone, an empty or missing slot gives null; without, the none
    // record, named by message 38 (with "*" for any position but 0: a layer that was deleted).
    LayerToolAssignment*& slot(int position);
    LayerToolAssignment* record(int position, bool noNone);
    const LayerToolAssignment* recordOrNull(int position) const { return records.at(position - 1); }
    // Every slot, empty ones as null (the layer-to-tool page offers the layers of the page's copy).
    const DynPtrArray<LayerToolAssignment>& slots() const { return records; }
    // all: the number of slots, empty ones included; otherwise the number of records.
    int count(bool all) const;
    // The first empty slot's position; without one an empty slot is appended.
    int freeSlot();
    // Stores the record (the table owns it then) in freeSlot; answers its position.
    int add(LayerToolAssignment* record);
    // Deletes the record and leaves its slot empty; 1 when there was one.
    int removeRecord(int position);
    // The first record whose layer name equals the text ignoring case; null for an empty text or none.
    LayerToolAssignment* findByName(const char* text) const;
    // The position of the first record of the same layer name (case counts) and kind; mode 1 also asks
    // for the same tool and colour. 0 for none.
    int findMatching(const LayerToolAssignment* wanted, int mode) const;
    int indexOf(const LayerToolAssignment* record) const;
    // Every record replaced by a copy of the other's, slot for slot.
    void assign(const LayerTable& other);
    void clear() { records.deleteAllObjects(); }

    // The table pattern's load and save of layers.BRX; an unreadable file is reported and set aside.
    int load(int reportFailures);
    int save();

private:
    LayerToolAssignment noneRecord;
    DynPtrArray<LayerToolAssignment> records;   // owned; empty slots keep the positions behind them
};

LayerTable* LayersOf(Database& database);

// The tab a record is listed on: 0 cut layers (kind 0), 1 uncut layers (kinds 1 and 2); -1 for none.
int LayerTabOfKind(int32_t kind);

// The class, the table (MemberLayers) and the geometry's look-ups of a layer's state and colour; part of
// the start-up.
void RegisterLayerTable();
