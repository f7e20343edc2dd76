/*
 * Stores the lead sets, searches them and scores them against an island's lead. LeadTable::io
 * streams both arrays for loading and saving, with each LeadSet streaming its own leads inside it.
 * For a search, a LeadSet takes over the island's lead and serves as the candidate that the
 * table's sets score. The arrays own their objects, so sets pass from one table to another only as
 * clones, and entries may be null.
 */
#include "tables/machines/LeadTable.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/ArchiveLists.h"
#include "geometry/Island.h"

#include <algorithm>

namespace {

// Load and save both get their path here, so the older file name is dealt with even when a save
// comes first.
String LeadsFilePath()
{
    String path = DatabaseFilePath(LeadTable::FileName);
    UseLegacyFileName(path, ".INF");
    return path;
}

// Proximity: this value strictly between 0.8 and 1.2 times the candidate's, so two zeros never match.
int Near(double value, double candidate)
{
    // A negative candidate swaps the bounds, hence min and max: for -10 they are -8 and -12, and
    // -9 still counts as near. For 5, values between 4 and 6 match, but 4 and 6 themselves do not.
    double a = 0.8 * candidate;
    double b = 1.2 * candidate;
    return (value > std::min(a, b) && value < std::max(a, b)) ? 1 : 0;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// LeadSet

int LeadSet::io(Archive& archive)
{
    archive.ioObject(&outerLead);
    archive.ioObject(&innerLead);
    archive.ioString(name);
    archive.ioObject(&otherLead);
    return archive.endBlock();
}

LeadSet* LeadSet::clone() const
{
    // The copy belongs to the caller. LeadSet has no copy constructor, so the leads go over one by
    // one, and a lead added to the class must be added here too.
    auto* copy = new LeadSet(name.c_str());
    copy->outerLead.assign(outerLead);
    copy->innerLead.assign(innerLead);
    copy->otherLead.assign(otherLead);
    return copy;
}

const Lead& LeadSet::leadOfKind(int islandKind) const
{
    switch (islandKind) {
    case LeadSlotOther: return otherLead;
    case LeadSlotOuter: return outerLead;
    default: return innerLead;
    }
}

Lead& LeadSet::leadOfKind(int islandKind)
{
    // The cast only takes back the const added on this line; the object itself was not const.
    return const_cast<Lead&>(static_cast<const LeadSet*>(this)->leadOfKind(islandKind));
}

void LeadSet::leadForIsland(int islandKind, Lead& out) const
{
    out.assign(leadOfKind(islandKind));
}

int LeadSet::matchScore(const LeadSet& candidate, int slot) const
{
    // The top score is 17, or 12 in the other slot. A shared name alone gives 6, so a set with
    // another name but all three kinds equal and one near length gives 7 and wins.
    int score = 0;
    if (!name.isEmpty() && name.equals(candidate.name))
        score += 6;
    const Lead& mine = leadOfKind(slot);
    const Lead& theirs = candidate.leadOfKind(slot);
    score += mine.inKind == theirs.inKind ? 2 : 0;
    score += mine.outKind == theirs.outKind ? 2 : 0;
    score += Near(mine.inLength, theirs.inLength) + Near(mine.outLength, theirs.outLength);
    if (slot == LeadSlotOther)
        return score;
    score += mine.loopKind == theirs.loopKind ? 2 : 0;
    score += Near(mine.overcut, theirs.overcut) + Near(mine.loopSize, theirs.loopSize) +
             Near(mine.loopAngle, theirs.loopAngle);
    return score;
}

int LeadSet::closestInTable(const Island& island, const LeadTable& table)
{
    int slot = island.kind == LeadSlotOther || island.kind == LeadSlotOuter ? island.kind : LeadSlotInner;
    // Only this slot's lead is replaced. The name this set already has still counts, so a named
    // set leans towards its namesake in the table.
    leadOfKind(slot).assign(island.lead);
    int best = 0;
    int bestScore = 0;
    for (int i = 0; i < table.count(); ++i) {
        const LeadSet* set = table.set(i);
        // The table's set asks and this set is the candidate, so the tolerance is a fifth of the
        // island's values. Turning the call round changes results: 8.2 is near 10, but 10 is not
        // near 8.2.
        int score = set ? set->matchScore(*this, slot) : 0;
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

// ------------------------------------------------------------------------------------------------
// LeadTable

LeadTable::~LeadTable()
{
    sets.deleteAllObjects();
    customLeads.deleteAllObjects();
}

int LeadTable::io(Archive& archive)
{
    int count = 0;
    if (archive.isWriting()) {
        // Null entries are not written, so they must not be counted either. A table of A, null, B
        // is written as 2, A, B, and B comes back at position 1.
        for (LeadSet* set : sets)
            count += set != nullptr;
        archive.ioInt(count);
        for (LeadSet* set : sets)
            if (set)
                archive.writeObject(set);
    } else {
        sets.deleteAllObjects();
        archive.ioInt(count);
        // Older writers could promise more sets than they wrote: the sets there are read, and the first
        // absent one ends the list.
        for (int i = 0; i < count && !archive.failed(); ++i) {
            LeadSet* set = archive.readObjectAs<LeadSet>();
            if (!set)
                break;
            sets.insertAt(set);
        }
    }
    IoObjectList(archive, customLeads);
    return archive.endBlock();
}

int LeadTable::load(int reportMissing)
{
    // Emptied before the read, so that a missing file does not leave the sets of an earlier load.
    clearSets();
    String path = LeadsFilePath();
    // The archive meets the end of the file only before the table's block has its lengths: such a file was
    // cut, and an empty table saved over it would lose every set the user had.
    return ReadTableFile(*this, path.c_str(), FileType, nullptr, reportMissing) == TableFileRead;
}

int LeadTable::save()
{
    String path = LeadsFilePath();
    return WriteTableFile(*this, path.c_str(), FileType);
}

const LeadSet& LeadTable::leadSlot(int position) const
{
    // This object lasts for the whole run, while a reference to a real set ends when that set is
    // removed or the table is cleared or loaded again.
    static const LeadSet empty;
    const LeadSet* set = sets.at(position);
    return set ? *set : empty;
}

int LeadTable::findSet(const char* wanted, bool ignoreCase) const
{
    String text(wanted);
    for (int i = 0; i < sets.count(); ++i) {
        const LeadSet* set = sets.at(i);
        if (set && (ignoreCase ? set->name.equalsNoCase(wanted) : set->name.equals(text)))
            return i;
    }
    return -1;
}

int LeadTable::insertSet(LeadSet* set, int position)
{
    // With three sets, the positions -1, 3 and 9 all answer 3.
    if (position < 0 || position > sets.count())
        position = sets.count();
    sets.insertAt(set, position);
    return position;
}

int LeadTable::removeSet(int position)
{
    if (position < 0 || position >= sets.count())
        return 0;
    sets.removeAt(position, true);
    return 1;
}

void LeadTable::clearSets()
{
    sets.deleteAllObjects();
}

void LeadTable::assignSets(const LeadTable& other)
{
    // Without this test the clearing below would delete the very sets that are to be copied.
    if (&other == this)
        return;
    clearSets();
    for (const LeadSet* set : other.sets)
        if (set)
            sets.insertAt(set->clone());
}

std::vector<CustomLeadShape> LeadTable::customLeadShapes() const
{
    // A null entry still yields an empty shape, because leads refer to custom leads by position
    // and skipping one would shift those after it. The shapes point at the names inside the table,
    // so they must not outlive its custom leads.
    std::vector<CustomLeadShape> shapes;
    for (const CustomLead* lead : customLeads)
        shapes.push_back(lead ? CustomLeadShape{&lead->name, lead->path} : CustomLeadShape{});
    return shapes;
}

LeadTable& LeadsOf(Database& database)
{
    // The cast is unchecked and relies on the member registered under MemberLeads being a
    // LeadTable.
    return static_cast<LeadTable&>(*database.member(MemberLeads));
}
