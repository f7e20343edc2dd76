#include "tables/machines/ToolDefaults.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "foundation/ArchiveLists.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "tables/machines/LeadTable.h"

#include <cstring>

namespace {


// Stems of these tool types start with the shop's current lead set and default side.
constexpr const char* LeadedToolTypes = "CT,BT";

// The stem's first two characters found in the list; an empty stem (a path that serves as the cutting
// profile) counts as found.
bool IsLeadedStem(const char* stem)
{
    char type[3] = {};
    std::strncpy(type, stem ? stem : "", 2);
    return std::strstr(LeadedToolTypes, type) != nullptr;
}

template <class T> T At(const std::vector<T>& list, int position)
{
    return position >= 0 && std::size_t(position) < list.size() ? list[std::size_t(position)] : T();
}

// A value at the position, the list grown to reach it.
template <class T> void Put(std::vector<T>& list, int position, const T& value)
{
    if (list.size() <= std::size_t(position))
        list.resize(std::size_t(position) + 1);
    list[std::size_t(position)] = value;
}

}  // namespace

const char* NoneLeadSetName()
{
    return TheDictionary().text(TextNone);
}

int ToolDefaults::io(Archive& archive)
{
    std::lock_guard<std::mutex> guard(lock);
    if (archive.isWriting())
        normaliseNames();
    IoList(archive, stems);
    IoList(archive, firstLeadSets);
    IoList(archive, firstChoices);
    IoList(archive, secondChoices);
    IoList(archive, secondLeadSets);
    IoList(archive, thirdLeadSets);
    normaliseNames();
    return archive.endBlock();
}

void ToolDefaults::normaliseNames()
{
    for (std::vector<String>* names : {&firstLeadSets, &secondLeadSets, &thirdLeadSets})
        names->resize(stems.size(), String(NoneLeadSetName()));
}

int ToolDefaults::load(int reportMissing)
{
    String path = DatabaseFilePath(FileName);
    return ReadTableFile(*this, path.c_str(), FileType, nullptr, reportMissing) == TableFileRead;
}

int ToolDefaults::save()
{
    return WriteTableFile(*this, DatabaseFilePath(FileName).c_str(), FileType);
}

int ToolDefaults::count() const
{
    std::lock_guard<std::mutex> guard(lock);
    return int(stems.size());
}

void ToolDefaults::setLeadTable(LeadTable* leads)
{
    std::lock_guard<std::mutex> guard(lock);
    table = leads;
}

LeadTable& ToolDefaults::leadTable() const
{
    return table ? *table : LeadsOf(GetDatabase());
}

int ToolDefaults::find(const char* stem) const
{
    for (std::size_t i = 0; i < stems.size(); ++i)
        if (stems[i].equalsNoCase(stem))
            return int(i);
    return -1;
}

int ToolDefaults::indexOf(const char* stem)
{
    std::lock_guard<std::mutex> guard(lock);
    return indexOfLocked(stem);
}

int ToolDefaults::indexOfLocked(const char* stem)
{
    int found = find(stem);
    if (found >= 0)
        return found;
    LeadTable& leads = leadTable();
    int none = leads.findSet(NoneLeadSetName(), true);
    if (none < 0)
        none = leads.insertSet(new LeadSet(NoneLeadSetName()), -1);
    String noneName = leads.leadSlot(none).name;
    String first = noneName;
    int32_t side = 0;
    if (IsLeadedStem(stem)) {
        const Setup& setup = GetDatabase().setup();
        const LeadSet* current = leads.set(setup.currentLead);
        first = current ? current->name : leads.leadSlot(0).name;
        side = setup.defaultCompensation;
    }
    addLocked(stem, first.c_str(), noneName.c_str(), noneName.c_str(), side, 0);
    return int(stems.size()) - 1;
}

void ToolDefaults::add(const char* stem, const char* first, const char* second, const char* third,
                       int32_t firstChoice, int32_t secondChoice)
{
    std::lock_guard<std::mutex> guard(lock);
    addLocked(stem, first, second, third, firstChoice, secondChoice);
}

void ToolDefaults::addLocked(const char* stem, const char* first, const char* second, const char* third,
                             int32_t firstChoice, int32_t secondChoice)
{
    // The name lists follow the stems; choice lists read short from a file are grown to the new position so
    // that the new entry's choices land in its own place.
    int position = int(stems.size());
    normaliseNames();
    stems.emplace_back(stem);
    firstLeadSets.emplace_back(first);
    secondLeadSets.emplace_back(second);
    thirdLeadSets.emplace_back(third);
    Put(firstChoices, position, firstChoice);
    Put(secondChoices, position, secondChoice);
}

int ToolDefaults::get(const char* stem, String& first, String& second, String& third, int32_t& firstChoice,
                      int32_t& secondChoice)
{
    std::lock_guard<std::mutex> guard(lock);
    int position = indexOfLocked(stem);
    first = At(firstLeadSets, position);
    second = At(secondLeadSets, position);
    third = At(thirdLeadSets, position);
    firstChoice = At(firstChoices, position);
    secondChoice = At(secondChoices, position);
    return 1;
}

int ToolDefaults::set(const char* stem, const char* first, const char* second, const char* third,
                      int32_t firstChoice, int32_t secondChoice)
{
    std::lock_guard<std::mutex> guard(lock);
    int position = indexOfLocked(stem);
    Put(firstLeadSets, position, String(first));
    Put(secondLeadSets, position, String(second));
    Put(thirdLeadSets, position, String(third));
    Put(firstChoices, position, firstChoice);
    Put(secondChoices, position, secondChoice);
    return 1;
}

const LeadSet* ToolDefaults::leadSetFor(const char* stem, std::vector<String> ToolDefaults::*list)
{
    std::lock_guard<std::mutex> guard(lock);
    return leadSetForLocked(stem, list);
}

const LeadSet* ToolDefaults::leadSetForLocked(const char* stem, std::vector<String> ToolDefaults::*list)
{
    int position = indexOfLocked(stem);
    const std::vector<String>& names = this->*list;
    String wanted = At(names, position);
    if (wanted.isEmpty())
        wanted = At(names, 0);
    LeadTable& leads = leadTable();
    int found = leads.findSet(wanted.c_str(), false);
    return leads.set(found >= 0 ? found : 0);
}

bool ToolDefaults::leadFor(const char* stem, int assignment, int islandKind, Lead& out)
{
    std::lock_guard<std::mutex> guard(lock);
    const LeadSet* set = leadSetForLocked(stem, assignment == 2 ? &ToolDefaults::secondLeadSets
                                                                : &ToolDefaults::firstLeadSets);
    if (!set)
        return false;
    set->leadForIsland(islandKind, out);
    return true;
}

String ToolDefaults::stemsUsingLeadSet(const char* name)
{
    std::lock_guard<std::mutex> guard(lock);
    String joined;
    for (std::size_t i = 0; i < stems.size(); ++i)
        if (At(firstLeadSets, int(i)).equalsNoCase(name)) {
            if (!joined.isEmpty())
                joined.appendChar(',');
            joined.appendString(stems[i]);
        }
    return joined;
}

void ToolDefaults::assign(const ToolDefaults& other)
{
    if (&other == this)
        return;
    std::scoped_lock guard(lock, other.lock);
    stems.clear();
    firstLeadSets.clear();
    secondLeadSets.clear();
    thirdLeadSets.clear();
    firstChoices.clear();
    secondChoices.clear();
    for (std::size_t i = 0; i < other.stems.size(); ++i) {
        int position = int(i);
        addLocked(other.stems[i].c_str(), At(other.firstLeadSets, position).c_str(),
                  At(other.secondLeadSets, position).c_str(), At(other.thirdLeadSets, position).c_str(),
                  At(other.firstChoices, position), At(other.secondChoices, position));
    }
}

ToolDefaults& ToolDefaultsOf(Database& database)
{
    return static_cast<ToolDefaults&>(*database.member(MemberToolDefaults));
}
