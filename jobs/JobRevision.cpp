/*
 * Stores, copies and compares job revisions, and keeps a history of entries that tells in which
 * revisions something is present. The history owns its entries and keeps them in ascending
 * revision order through add. Counting relies on that order, while the presence test looks at
 * entries in whatever order they stand. The accessors by index replace a null entry with default
 * values, and comparison goes through them.
 */
#include "jobs/JobRevision.h"

#include "foundation/ArchiveLists.h"
#include "foundation/CommonTexts.h"
#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"

int JobRevision::io(Archive& archive)
{
    // The order of these calls is the stored layout, so moving one would misread existing data.
    archive.ioString(name);
    archive.ioString(description);
    archive.ioString(date);
    IoList(archive, itemNumbers);
    archive.ioInt(numberedCount);
    archive.ioInt(isFirst);
    return archive.endBlock();
}

void JobRevision::initialise()
{
    name = DictionaryText(TextNewRecord);
    date = DateTime(true).dateText();
}

void JobRevision::assign(const JobRevision& other)
{
    if (&other == this)
        return;
    name = other.name;
    description = other.description;
    date = other.date;
    itemNumbers = other.itemNumbers;
    numberedCount = other.numberedCount;
    isFirst = other.isFirst;
}

bool JobRevision::equals(const JobRevision& other) const
{
    if (!name.equals(other.name) || !description.equals(other.description) || !date.equals(other.date) ||
        numberedCount != other.numberedCount || isFirst != other.isFirst)
        return false;
    return itemNumbers == other.itemNumbers;
}

int RevisionEntry::io(Archive& archive)
{
    archive.ioInt(revision);
    archive.ioInt(kind);
    archive.ioDouble(costChange);
    archive.ioInt(replaced);
    return archive.endBlock();
}

RevisionHistory::~RevisionHistory()
{
    entries.deleteAllObjects();
}

int RevisionHistory::io(Archive& archive)
{
    IoObjectList(archive, entries);
    return archive.endBlock();
}

// Takes the entry over: the destructor deletes it.
void RevisionHistory::add(RevisionEntry* entry)
{
    if (!entry)
        return;
    // The list is kept in order: the new entry goes behind every entry of its revision or before.
    int at = entries.count();
    // Scans from the back. With revisions 1, 3, 3, 5 a new 3 passes the 5 and goes in at index 3,
    // behind its equals. A null entry stops the scan.
    while (at > 0 && entries.at(at - 1) && entries.at(at - 1)->revision > entry->revision)
        --at;
    entries.insertAt(entry, at);
}

void RevisionHistory::assign(const RevisionHistory& other)
{
    // Without this test, assigning a history to itself would delete the entries it is about to
    // clone.
    if (&other == this)
        return;
    entries.deleteAllObjects();
    for (RevisionEntry* entry : other.entries)
        if (entry)
            entries.insertAt(entry->clone());
}

bool RevisionHistory::equals(const RevisionHistory& other) const
{
    if (count() != other.count())
        return false;
    for (int i = 0; i < count(); ++i)
        if (revisionAt(i) != other.revisionAt(i) || kindAt(i) != other.kindAt(i) ||
            costChangeAt(i) != other.costChangeAt(i) || replacedAt(i) != other.replacedAt(i))
            return false;
    return true;
}

int RevisionHistory::revisionAt(int i) const
{
    const RevisionEntry* entry = entries.at(i);
    return entry ? entry->revision : 0;
}

int RevisionHistory::kindAt(int i) const
{
    const RevisionEntry* entry = entries.at(i);
    return entry ? entry->kind : 0;
}

double RevisionHistory::costChangeAt(int i) const
{
    const RevisionEntry* entry = entries.at(i);
    return entry ? entry->costChange : 0;
}

int RevisionHistory::replacedAt(int i) const
{
    const RevisionEntry* entry = entries.at(i);
    // A null entry counts as replaced, unlike the other accessors, which fall back to 0.
    return entry ? entry->replaced : 1;
}

int RevisionHistory::isAbsent(int r) const
{
    for (const RevisionEntry* entry : entries) {
        if (!entry)
            continue;
        // Something added in revision 3 and removed in 5 is absent at 2, present at 3 and 4, and
        // absent from 5 on. The removing revision itself already counts as absent, the adding one
        // as present.
        if ((entry->kind == RevisionRemoved && entry->revision <= r) ||
            (entry->kind == RevisionAdded && entry->revision > r))
            return 1;
    }
    return 0;
}

int RevisionHistory::countUpTo(int r) const
{
    int n = 0;
    for (const RevisionEntry* entry : entries) {
        // Stopping at the first later revision is right because the list is sorted: for 1, 3, 3, 5
        // and r = 3 the answer is 3. A null entry also ends the count.
        if (!entry || entry->revision > r)
            break;
        ++n;
    }
    return n;
}
