#pragma once
// Small user-kept lists of numbered, named choices (with a second text, a flag, a small value and an
// optional linked file). The cost options keep three of them; a job item names an entry of the first
// through its value history and of the second by number; report fields show the chosen entry.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class DatabaseCheckReport;

class NumberedEntry : public Persistent {
public:
    static constexpr int32_t TypeId = 18070201;

    NumberedEntry() = default;
    NumberedEntry(int32_t number, const char* name) : number(number), name(name ? name : "") {}
    NumberedEntry(const NumberedEntry& other) : Persistent() { assign(other); }
    NumberedEntry& operator=(const NumberedEntry& other)
    {
        assign(other);
        return *this;
    }

    int32_t typeId() const override { return TypeId; }
    // number, name, text, value, flag, linkedFile: value before flag, as the files have it; then the origin,
    // written only when there is one (older files end before it and read it empty).
    int io(Archive& archive) override;
    void assign(const NumberedEntry& other);

    // "%3i: " with the number when asked, the name, and " (linked file)" when asked and there is one.
    String text(bool withNumber, bool withLink) const;
    // Mode 1: the same name, text and flag; any other mode: the same number.
    bool matches(const NumberedEntry& other, int mode) const;

    int32_t number = 0;
    String name;
    String text2;              // kept free of characters a file name may not hold
    int32_t flag = 0;
    int32_t value = 7;         // edited in 0 to 255
    String linkedFile;         // empty: none
    String origin;             // empty for entries made here, else the job or database a merge took it from
};

class NumberedEntryList : public Persistent {
public:
    static constexpr int32_t TypeId = 18070202;

    int32_t typeId() const override { return TypeId; }
    // The count, each entry as an object of its own, then the setting. Reading replaces the contents.
    int io(Archive& archive) override;

    void clear();
    void assign(const NumberedEntryList& other);
    int count() const { return int(entries.size()); }
    // The entry at a 0-based index; the shared empty entry out of range.
    const NumberedEntry& entryAt(int index) const;
    NumberedEntry* entryPointer(int index) { return index >= 0 && index < count() ? &entries[size_t(index)] : nullptr; }
    int indexOfNumber(int number) const;
    const NumberedEntry& byNumber(int number) const { return entryAt(indexOfNumber(number)); }
    // Appends an entry numbered one above the larger of floor and the largest number (-1 for an empty
    // list); a null name takes the table's "New". Answers its index.
    int addNew(const char* name, int floor);
    int addCopy(const NumberedEntry& entry, int floor);
    // The number of the first entry that matches entry in the mode; -1 when none.
    int findNumber(const NumberedEntry& entry, int mode) const;
    void sortByNumber();
    // Removes the entry at a 0-based index; false out of range.
    bool removeAt(int index)
    {
        if (index < 0 || index >= count())
            return false;
        entries.erase(entries.begin() + index);
        return true;
    }
    // Renames the entry of that number, or appends one with exactly that number; answers the count.
    int setName(int number, const char* name);
    // Every linked file into the report; answers how many additions were news to it.
    int reportLinkedFiles(DatabaseCheckReport& report) const;
    // Removes the entries linked to path (ignoring case; an empty link is the empty path); answers how many.
    int removeByLinkedFile(const char* path);
    // Every entry's origin into the report under the heading, then the counts; answers the additions.
    int checkOrigins(DatabaseCheckReport& report, const char* heading) const;
    // Removes the entries whose origin equals the name ignoring case; answers how many.
    int removeByOrigin(const char* origin);

    int32_t setting = 0;       // stored and copied with the list; no meaning of its own here

private:
    int nextNumber(int floor) const;

    std::vector<NumberedEntry> entries;
};

// Registers both classes with the type registry. Part of the start-up.
void RegisterNumberedEntries();

// The shop's three lists (0, 1, 2) as the record that keeps them installs them; none until one does, and
// none after it is gone. Report fields read the chosen entries through here.
const NumberedEntryList* ServiceEntryList(int which);
void InstallServiceEntryLists(const NumberedEntryList* first, const NumberedEntryList* second,
                              const NumberedEntryList* third);
