/*
 * Keeps material names with their gauge thicknesses, one entry for each material, and archives,
 * copies and walks them pair by pair. find, first and next share one cursor, made of an entry
 * index and a thickness index, so a successful find also moves the place from which next goes on.
 */
#include "tables/machines/MaterialGaugeList.h"

#include "foundation/ArchiveLists.h"

int MaterialGaugeEntry::io(Archive& archive)
{
    archive.ioString(material);
    IoList(archive, thicknesses);
    return archive.endBlock();
}

MaterialGaugeList::~MaterialGaugeList()
{
    entries.deleteAllObjects();
}

MaterialGaugeList::MaterialGaugeList(const MaterialGaugeList& other) : Persistent()
{
    assign(other);
}

MaterialGaugeList& MaterialGaugeList::operator=(const MaterialGaugeList& other)
{
    assign(other);
    return *this;
}

int MaterialGaugeList::io(Archive& archive)
{
    IoObjectList(archive, entries);
    return archive.endBlock();
}

int MaterialGaugeList::add(const char* material, double thickness)
{
    // find moves the cursor only when it answers true, so adding a new pair leaves a running walk
    // where it was, while adding a known pair moves it there.
    if (find(material, thickness))
        return 0;
    for (MaterialGaugeEntry* entry : entries)
        if (entry && entry->material.equalsNoCase(material)) {
            entry->thicknesses.push_back(thickness);
            return 1;
        }
    MaterialGaugeEntry* entry = new MaterialGaugeEntry;
    entry->material = material;
    entry->thicknesses.push_back(thickness);
    entries.insertAt(entry);
    return 1;
}

bool MaterialGaugeList::find(const char* material, double thickness)
{
    for (int e = 0; e < entries.count(); ++e) {
        MaterialGaugeEntry* entry = entries.at(e);
        if (!entry || !entry->material.equalsNoCase(material))
            continue;
        for (std::size_t t = 0; t < entry->thicknesses.size(); ++t)
            if (entry->thicknesses[t] == thickness) {
                cursorEntry = e;
                cursorThickness = int(t);
                return true;
            }
    }
    return false;
}

bool MaterialGaugeList::pairAtCursor(String& material, double& thickness)
{
    // Passes over null entries and entries whose thicknesses are used up. With two thicknesses in
    // entry 0, the cursor (0, 2) goes on to (1, 0).
    for (; cursorEntry < entries.count(); ++cursorEntry, cursorThickness = 0) {
        MaterialGaugeEntry* entry = entries.at(cursorEntry);
        if (entry && std::size_t(cursorThickness) < entry->thicknesses.size()) {
            material = entry->material;
            thickness = entry->thicknesses[std::size_t(cursorThickness)];
            return true;
        }
    }
    return false;
}

bool MaterialGaugeList::first(String& material, double& thickness)
{
    cursorEntry = 0;
    cursorThickness = 0;
    return pairAtCursor(material, thickness);
}

// Needs first or find before it: the cursor of a new list is already on the first pair, which next
// alone would pass over.
bool MaterialGaugeList::next(String& material, double& thickness)
{
    ++cursorThickness;
    return pairAtCursor(material, thickness);
}

void MaterialGaugeList::assign(const MaterialGaugeList& other)
{
    // Assigning the list to itself would otherwise delete the entries it is about to copy.
    if (&other == this)
        return;
    clear();
    for (const MaterialGaugeEntry* entry : other.entries) {
        if (!entry)
            continue;
        // Each list deletes its own entries, so they are copied, not shared. Null entries are left
        // out, which can shift the indices.
        MaterialGaugeEntry* copy = new MaterialGaugeEntry;
        copy->material = entry->material;
        copy->thicknesses = entry->thicknesses;
        entries.insertAt(copy);
    }
}

void MaterialGaugeList::clear()
{
    entries.deleteAllObjects();
    cursorEntry = 0;
    cursorThickness = 0;
}
