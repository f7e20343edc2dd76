/*
 * Keeps a placement record for each bar, writes the records to an archive and merges stored ones
 * back into the list the program built. Reading fills a temporary list first, and the program's
 * entries are touched only after the block has ended well. Bars and default values are not stored,
 * so the entries have to be added before the list is read.
 */
#include "framework/CommandEntryList.h"

#include <algorithm>

static_assert(sizeof(IntRect) == 16, "floatRect is stored as 16 raw bytes");

CommandEntry::CommandEntry(int entryId, Window* window) : bar(window), id(entryId) {}

int CommandEntry::io(Archive& archive)
{
    // The same calls read and write, so their order is the stored format; moving one would put
    // existing data into the wrong fields.
    archive.ioInt(id);
    archive.ioInt(visible);
    archive.ioInt(side);
    archive.ioInt(order);
    archive.ioBytes(&floatRect, 16);
    return archive.endBlock();
}

void CommandEntry::reset()
{
    visible = defaultVisible;
    side = defaultSide;
    order = -1;
    // Position (40, 60) gives the rectangle 40, 60, 40, 60 with width and height 0, which
    // placementUsable accepts for a docked entry but not for a floating one.
    floatRect = IntRect(defaultX, defaultY, defaultX, defaultY);
}

void CommandEntry::copyPlacement(const CommandEntry& other)
{
    visible = other.visible;
    side = other.side;
    order = other.order;
    floatRect = other.floatRect;
}

bool CommandEntry::placementUsable() const
{
    if (side < BarFloating || side > 4 || order < -1)
        return false;
    if (floatRect.right < floatRect.left || floatRect.bottom < floatRect.top)
        return false;
    // A docked entry keeps the empty rectangle it was made with; a floating one needs a window's size.
    return side != BarFloating || (floatRect.width() > 0 && floatRect.height() > 0);
}

CommandEntryList::~CommandEntryList()
{
    entries.deleteAllObjects();
}

int CommandEntryList::add(int entryId, Window* bar, int side, const IntPoint& position, bool visible)
{
    auto* entry = new CommandEntry(entryId, bar);
    entry->defaultSide = side;
    entry->defaultX = position.x;
    entry->defaultY = position.y;
    entry->defaultVisible = visible ? 1 : 0;
    entry->reset();
    entries.insertAt(entry, -1);
    return entries.count();
}

int CommandEntryList::indexOf(int entryId) const
{
    for (int i = 0; i < entries.count(); ++i)
        if (entries.at(i)->id == entryId)
            return i;
    return -1;
}

void CommandEntryList::sort()
{
    if (entries.count() < 2)
        return;
    // Floating entries (side 0) go after every docked one.
    auto rank = [](const CommandEntry* e) { return e->side == BarFloating ? 5 : e->side; };
    // Sides 2, 0, 1 come out as 1, 2, 0, since a floating entry ranks 5. The sort is stable, so
    // entries on one side that still have order -1 keep the order they were added in.
    std::stable_sort(entries.begin(), entries.end(), [&](const CommandEntry* a, const CommandEntry* b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return a->order < b->order;
    });
}

int CommandEntryList::io(Archive& archive)
{
    int n = entries.count();
    if (archive.isWriting()) {
        archive.ioCount(n);
        for (CommandEntry* entry : entries)
            archive.writeObject(entry);
        return archive.endBlock();
    }

    archive.ioCount(n);
    // These objects only carry placements and are deleted below whether or not the merge took
    // place.
    DynPtrArray<CommandEntry> stored;
    for (int i = 0; i < n && !archive.failed(); ++i)
        if (CommandEntry* entry = archive.readObjectAs<CommandEntry>())
            stored.insertAt(entry, -1);
    const int answer = archive.endBlock();
    if (answer && !archive.failed()) {
        for (CommandEntry* entry : entries) {
            const CommandEntry* found = nullptr;
            // When the file holds an id twice, the first one counts.
            for (const CommandEntry* s : stored)
                if (!found && s->id == entry->id)
                    found = s;
            // A placement a damaged or foreign file gives (a side beyond 4, an inverted rectangle) would
            // put the bar out of reach: the entry keeps its defaults instead.
            if (found && found->placementUsable())
                entry->copyPlacement(*found);
            else
                entry->reset();
        }
    }
    stored.deleteAllObjects();
    return answer && !archive.failed() ? 1 : 0;
}
