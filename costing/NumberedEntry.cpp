/*
 * Keeps lists of numbered, named entries: stores and loads them, hands out new numbers, finds
 * entries by number or content, and reports or removes them by linked file or origin. The number
 * identifies an entry to callers, while an index is only its current place in the list and changes
 * with sorting and removal. New entries and copies get their number from nextNumber, so they do
 * not clash with those already present. Separately, three lists can be installed as service lists
 * and fetched by position.
 */
#include "costing/NumberedEntry.h"

#include "database/DatabaseCheckReport.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"

#include <algorithm>

namespace {
enum : int { MsgNewEntry = 136, MsgLinkedFiles = 4785 };
// Only pointers are kept, so an installed list must outlive its use through ServiceEntryList. They
// are null until the lists are installed.
const NumberedEntryList* InstalledServiceLists[3] = {};
}

// ------------------------------------------------------------------------------------------------
// One entry

int NumberedEntry::io(Archive& archive)
{
    // The order of these calls is the stored format, for reading and writing alike. Moving one
    // would make existing data load into the wrong fields.
    archive.ioInt(number);
    archive.ioString(name);
    archive.ioString(text2);
    archive.ioInt(value);
    archive.ioInt(flag);
    archive.ioString(linkedFile);
    // Only a merged entry has an origin; one made here keeps the bytes entries always had.
    if (archive.isReading() || !origin.isEmpty())
        archive.ioString(origin);
    return archive.endBlock();
}

void NumberedEntry::assign(const NumberedEntry& other)
{
    if (&other == this)
        return;
    number = other.number;
    name = other.name;
    text2 = other.text2;
    flag = other.flag;
    value = other.value;
    linkedFile = other.linkedFile;
    origin = other.origin;
}

// With both options, number 7, name Duct and linked file a.txt give "  7: Duct (a.txt)"; the
// number is padded to three places.
String NumberedEntry::text(bool withNumber, bool withLink) const
{
    String out;
    if (withNumber)
        out.format("%3i: ", int(number));
    out.appendFormat("%s", name.c_str());
    if (withLink && !linkedFile.isEmpty())
        out.appendFormat(" (%s)", linkedFile.c_str());
    return out;
}

// Mode 1 compares content: name, text2 and flag, but not value, linked file or origin. Every other
// mode compares the number alone.
bool NumberedEntry::matches(const NumberedEntry& other, int mode) const
{
    if (mode == 1)
        return name.equals(other.name) && text2.equals(other.text2) && flag == other.flag;
    return number == other.number;
}

// ------------------------------------------------------------------------------------------------
// The list

int NumberedEntryList::io(Archive& archive)
{
    // Holds the real count when writing; when reading, it is replaced by the stored one.
    int32_t n = count();
    archive.ioInt(n);
    if (archive.isWriting()) {
        for (NumberedEntry& entry : entries)
            archive.ioObject(&entry);
    } else {
        entries.clear();
        // The test for failure ends the loop early when the data breaks off, whatever count was
        // read.
        for (int32_t i = 0; i < n && !archive.failed(); ++i) {
            NumberedEntry entry;
            archive.ioObject(&entry);
            entries.push_back(entry);
        }
    }
    archive.ioInt(setting);
    return archive.endBlock();
}

void NumberedEntryList::clear()
{
    entries.clear();
    setting = 0;
}

void NumberedEntryList::assign(const NumberedEntryList& other)
{
    if (&other == this)
        return;
    entries = other.entries;
    setting = other.setting;
}

// An index out of range gives a shared empty entry, so callers need no check. A reference to a
// real entry becomes invalid once the list grows or shrinks.
const NumberedEntry& NumberedEntryList::entryAt(int index) const
{
    static const NumberedEntry empty;
    return index >= 0 && index < count() ? entries[size_t(index)] : empty;
}

// With duplicate numbers the first one in list order is found.
int NumberedEntryList::indexOfNumber(int number) const
{
    for (int i = 0; i < count(); ++i)
        if (entries[size_t(i)].number == number)
            return i;
    return -1;
}

// One above the larger of floor and the highest number in use: numbers 3 and 7 give 8 with a floor
// of 5, and 11 with a floor of 10. Gaps are not refilled. An empty list with a floor of 0 starts
// at 1.
int NumberedEntryList::nextNumber(int floor) const
{
    int largest = -1;
    for (const NumberedEntry& entry : entries)
        largest = std::max(largest, int(entry.number));
    return std::max(floor, largest) + 1;
}

int NumberedEntryList::addNew(const char* name, int floor)
{
    entries.emplace_back(nextNumber(floor), name ? name : DictionaryText(MsgNewEntry));
    return count() - 1;
}

// Everything but the number is carried over, including linked file and origin. Returns the index
// of the copy, not its number.
int NumberedEntryList::addCopy(const NumberedEntry& entry, int floor)
{
    NumberedEntry copy(entry);
    copy.number = nextNumber(floor);
    entries.push_back(copy);
    return count() - 1;
}

// Returns the number of the first match, not its index. In mode 1 it thus translates an entry from
// another list into this list's number.
int NumberedEntryList::findNumber(const NumberedEntry& entry, int mode) const
{
    for (const NumberedEntry& candidate : entries)
        if (candidate.matches(entry, mode))
            return candidate.number;
    return -1;
}

// Changes the indexes, so any held from before are stale. Entries with equal numbers may end up in
// either order.
void NumberedEntryList::sortByNumber()
{
    std::sort(entries.begin(), entries.end(),
              [](const NumberedEntry& a, const NumberedEntry& b) { return a.number < b.number; });
}

// Renames the first entry with this number, or appends a new one under exactly that number.
// Returns the size of the list in both cases, not an index.
int NumberedEntryList::setName(int number, const char* name)
{
    const int index = indexOfNumber(number);
    if (index >= 0) {
        entries[size_t(index)].name = name ? name : "";
        return count();
    }
    entries.emplace_back(number, name);
    return count();
}

// The result is the sum of what the report returned for each file, which need not equal the number
// of linked files.
int NumberedEntryList::reportLinkedFiles(DatabaseCheckReport& report) const
{
    const char* title = DictionaryText(MsgLinkedFiles);
    int changes = 0;
    for (const NumberedEntry& entry : entries)
        if (!entry.linkedFile.isEmpty())
            changes += report.add(entry.linkedFile.c_str(), 1, title);
    report.addCounts(title, count(), 0);
    return changes;
}

// Compares without regard to case and returns how many entries were removed.
int NumberedEntryList::removeByLinkedFile(const char* path)
{
    const String wanted(path ? path : "");
    const auto before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&wanted](const NumberedEntry& entry) {
                                     return entry.linkedFile.equalsNoCase(wanted.c_str());
                                 }),
                  entries.end());
    return int(before - entries.size());
}

int NumberedEntryList::checkOrigins(DatabaseCheckReport& report, const char* heading) const
{
    int added = 0;
    for (const NumberedEntry& entry : entries)
        if (!entry.origin.isEmpty())
            added += report.add(entry.origin.c_str(), 1, heading);
    report.addCounts(heading, count(), 0);
    return added;
}

int NumberedEntryList::removeByOrigin(const char* origin)
{
    const String wanted(origin ? origin : "");
    const auto before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&wanted](const NumberedEntry& entry) {
                                     // Entries without an origin always stay, so a null or empty
                                     // argument removes nothing.
                                     return !entry.origin.isEmpty() && entry.origin.equalsNoCase(wanted.c_str());
                                 }),
                  entries.end());
    return int(before - entries.size());
}

// Ties each type to its TypeId in the type registry.
void RegisterNumberedEntries()
{
    RegisterType<NumberedEntry>(NumberedEntry::TypeId);
    RegisterType<NumberedEntryList>(NumberedEntryList::TypeId);
}

const NumberedEntryList* ServiceEntryList(int which)
{
    return which >= 0 && which < 3 ? InstalledServiceLists[which] : nullptr;
}

// Replaces all three at once; passing null empties that position.
void InstallServiceEntryLists(const NumberedEntryList* first, const NumberedEntryList* second,
                              const NumberedEntryList* third)
{
    InstalledServiceLists[0] = first;
    InstalledServiceLists[1] = second;
    InstalledServiceLists[2] = third;
}
