#include "tables/machines/LayerToolAssignment.h"

#include "foundation/ArchiveLists.h"

#include <cstdlib>

LayerToolAssignment::LayerToolAssignment(const char* nameText, const char* toolText, const char* layerText,
                                         int32_t colourIndex)
    : name(nameText ? nameText : ""), layerRef(layerText ? layerText : ""), tool(toolText ? toolText : ""),
      colour(colourIndex)
{
    const int32_t on = colourIndex >= 0 ? 1 : 0;
    option1 = option2 = option3 = enabled = on;
}

int LayerToolAssignment::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioString(tool);
    archive.ioString(layerRef);
    archive.ioInt(colour);
    archive.ioInt(option1);
    archive.ioInt(option2);
    archive.ioInt(option3);
    archive.ioInt(enabled);
    archive.ioInt(flag);
    archive.ioInt(recordKind);
    return archive.endBlock();
}

LayerToolAssignment* LayerToolAssignment::copy() const
{
    auto* made = new LayerToolAssignment(name.c_str(), tool.c_str(), layerRef.c_str(), colour);
    made->option1 = option1;
    made->option2 = option2;
    made->option3 = option3;
    made->enabled = enabled;
    made->flag = flag;
    made->recordKind = recordKind;
    for (int i = 0; i < SlotCount; ++i)
        made->objects[i] = objects[i];
    return made;
}

int LayerToolAssignment::equals(const LayerToolAssignment& other, int mode) const
{
    if (!layerRef.equals(other.layerRef) || recordKind != other.recordKind)
        return 0;
    if (mode == 1 && (!tool.equals(other.tool) || colour != other.colour))
        return 0;
    return 1;
}

int32_t LayerToolAssignment::setEnabled(int32_t on)
{
    const int32_t old = enabled;
    colour = std::abs(colour);
    if (on == 0)
        colour = -colour;
    enabled = on;
    return old;
}

Island* LayerToolAssignment::object(int slot) const
{
    return slot >= 0 && slot < SlotCount ? objects[slot] : nullptr;
}

void LayerToolAssignment::setObject(int slot, Island* island)
{
    if (slot >= 0 && slot < SlotCount)
        objects[slot] = island;
}

LayerToolAssignmentList::~LayerToolAssignmentList()
{
    assignments.deleteAllObjects();
}

int LayerToolAssignmentList::io(Archive& archive)
{
    IoObjectList(archive, assignments);
    // A list read in part would pass for the whole of it: what a damaged block held is dropped.
    if (!archive.isWriting() && archive.failed())
        assignments.deleteAllObjects();
    archive.ioInt(chooseByLayer);
    archive.ioInt(listShown);
    return archive.endBlock();
}

int LayerToolAssignmentList::add(LayerToolAssignment* record)
{
    assignments.insertAt(record);
    return 1;
}
