#pragma once
// How a DXF drawing's layers meet the shop's tools. When a drawing is read, each of its layers is tied to a
// tool (a tool table stem such as "CT1", a bare tool type such as "CT", or "NT0", the null tool) and to its
// import options; when nest schedules are exported, each tool is tied back to a layer and a colour. The
// same record serves the database's layer table (kinds 0 and 1) and the two assignment lists (kinds 3 and
// 4) that the set-up keeps; the layer assignment page edits the lists.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

class Island;

// Kinds of records.
enum : int32_t {
    LayerKindCut = 0,          // layer table: a cut layer
    LayerKindUncut = 1,        // layer table: an uncut layer (and the export entry of the null tool)
    LayerKindImport = 3,       // the assignments used when drawings are read
    LayerKindExport = 4        // the assignments used when nest schedules are exported
};

class LayerToolAssignment : public Persistent {
public:
    static constexpr int32_t TypeId = 16129901;
    static constexpr int SlotCount = 3;

    // The three options and the enabled flag start set for a colour of 0 or more: a negative colour is a
    // layer that is off, as in DXF.
    explicit LayerToolAssignment(const char* name = "", const char* tool = "", const char* layerRef = "",
                                 int32_t colour = 7);
    LayerToolAssignment(const LayerToolAssignment&) = delete;
    LayerToolAssignment& operator=(const LayerToolAssignment&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Name, tool, layer reference, colour, then the six ints; the object slots are not stored.
    int io(Archive& archive) override;

    // A new record with the texts, the colour, the six ints and the object slots.
    LayerToolAssignment* copy() const;
    // Equal layer reference and kind (case counts); mode 1 also asks for the same tool and colour.
    int equals(const LayerToolAssignment& other, int mode) const;
    // The colour keeps its number and takes its sign from the flag (negative: off); answers the old flag.
    int32_t setEnabled(int32_t flag);

    // The DXF reader's objects for this layer, by slot 0 to 2 (not owned); none for another slot.
    Island* object(int slot) const;
    void setObject(int slot, Island* island);

    String name;       // the DXF layer's name
    String layerRef;   // the layer table record chosen for it; a tool's display text in per-tool exports
    String tool;       // a tool table stem, a tool type code or "NT0"
    int32_t colour;    // a DXF colour index, negative while the layer is off
    int32_t option1;   // 0, 1, 2: as drawn, joined, ignored
    int32_t option2;
    int32_t option3;   // the set-up's option for layers the reader finds; not edited here
    int32_t enabled;
    int32_t flag = 0;  // 0 or 1; 1 for the marking tool's export entry
    int32_t recordKind = LayerKindCut;

private:
    Island* objects[SlotCount] = {};   // not owned, not stored
};

class LayerToolAssignmentList : public Persistent {
public:
    static constexpr int32_t TypeId = 16129902;

    LayerToolAssignmentList() = default;
    LayerToolAssignmentList(const LayerToolAssignmentList&) = delete;
    LayerToolAssignmentList& operator=(const LayerToolAssignmentList&) = delete;
    ~LayerToolAssignmentList() override;

    int32_t typeId() const override { return TypeId; }
    // The count and the records, then the two choices. A count the block has no bytes for, or a record
    // that cannot be read whole, is a damaged block: the list then keeps none of what it read.
    int io(Archive& archive) override;

    // Appends the record, which becomes the list's; answers 1.
    int add(LayerToolAssignment* record);

    DynPtrArray<LayerToolAssignment> assignments;   // owned
    int32_t chooseByLayer = 1;   // export list: a layer record is chosen (1), or a tool and a colour (0)
    int32_t listShown = 0;       // the page shows the import list (0) or the export list (1)
};
