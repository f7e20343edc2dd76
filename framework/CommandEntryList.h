#pragma once
// The stored arrangement of a frame window's bars: one entry per bar with its id, whether it is shown,
// the side it docks on and its band position there, or the rectangle of the window it floats in. The frame
// fills the list with the default arrangement when it builds its bars, reads the user's stored one over it
// and uses it to hide, show and restore the bars.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"

#include <cstdint>

class Window;

// Sides of an entry: 0 floats, 1 left, 2 top, 3 right, 4 bottom.
enum : int { BarFloating = 0 };

class CommandEntry : public Persistent {
public:
    static constexpr int32_t TypeId = 2129901;

    // The registry makes entries with id -1 and no bar before they read themselves.
    CommandEntry() : CommandEntry(-1, nullptr) {}
    CommandEntry(int id, Window* bar);

    int32_t typeId() const override { return TypeId; }
    // id, visible, side, order as 32-bit integers, then floatRect as 16 raw bytes.
    int io(Archive& archive) override;

    // The defaults: shown as the program made it, on its default side, no band position, and an empty
    // floating rectangle at the default position.
    void reset();
    void copyPlacement(const CommandEntry& other);
    // Whether a stored placement may be used: a side of 0 to 4, an order of -1 or more, and a floating
    // rectangle that is not inverted, nor empty when the entry floats.
    bool placementUsable() const;

    // Defaults, set when the program creates the entry and never stored.
    int defaultSide = 0;
    int defaultX = 0;
    int defaultY = 0;
    int defaultVisible = 0;

    Window* bar = nullptr; // not owned

    // Stored.
    int id = -1;
    int visible = 0;
    int side = 0;
    int order = 0;      // band index within the side's rebar; -1 while none is recorded
    IntRect floatRect;  // the floating window in the frame's client coordinates
};

class CommandEntryList : public Persistent {
public:
    static constexpr int32_t TypeId = 2129902;

    CommandEntryList() = default;
    ~CommandEntryList() override;
    CommandEntryList(const CommandEntryList&) = delete;
    CommandEntryList& operator=(const CommandEntryList&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Writing stores the count and every entry. Reading keeps the program's entries: each stored placement
    // is copied into the entry of the same id, entries the file does not mention (or whose stored placement
    // is unusable) take their defaults, stored ids the list lacks are ignored. A file that fails to read
    // changes nothing.
    int io(Archive& archive) override;

    // Appends an entry with these defaults and resets it; answers the new count.
    int add(int id, Window* bar, int side, const IntPoint& position, bool visible);
    int indexOf(int id) const;
    CommandEntry* find(int id) const { return entries.at(indexOf(id)); }
    // Docked entries first by side and band order, floating ones last.
    void sort();

    int count() const { return entries.count(); }
    CommandEntry* at(int index) const { return entries.at(index); }

private:
    DynPtrArray<CommandEntry> entries; // owning
};
