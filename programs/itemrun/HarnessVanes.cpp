/*
 * Parses the number lists of four fixture switches and turns them into records that a job item
 * then refers to. The parse functions only fill a vector and check it; InstallVaneFixtures later
 * reads the vectors by position. Stiffener, damper and air turn records go into the current
 * database's tables, while the splitter's values stay in one vector here and are answered through
 * two model hooks. The job item must hold its item before the install, because the item's set
 * counts decide how many splitter and air turn references are made.
 */
#include "programs/itemrun/HarnessVanes.h"

#include "database/Database.h"
#include "items/model/Item.h"
#include "items/model/ItemModelHooks.h"
#include "jobs/JobItem.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/Stiffener.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/DamperTable.h"
#include "tables/materials/ParameterSet.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The number of values each switch takes. The splitter's is the length of a prefix, since its
// blade positions follow in the same vector.
constexpr size_t SplitterFacts = 8;
constexpr size_t AirturnFacts = 6;
constexpr size_t StiffenerFacts = 3;
constexpr size_t DamperFacts = 2;
// The bar row that takes every side size.
constexpr double AnySideSize = 2147483647.0;
// The end rows' distance from the duct's ends, in hole diameters.
constexpr double EndBarOffsetHoles = 4;

// The splitter record the hooks answer, for the one case the process runs at a time.
std::vector<double> HarnessSplitter;

// Appends to out without clearing it, and numbers read before a fault stay there. An empty text
// gives true with nothing added, and "1,2," gives two numbers, so callers test the size as well.
bool ParseNumbers(const char* text, char separator, std::vector<double>& out)
{
    while (*text) {
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it, so a value left from earlier
        // would refuse a good number.
        errno = 0;
        const double v = std::strtod(text, &end);
        if (end == text || errno != 0 || (*end != separator && *end != '\0'))
            return false;
        out.push_back(v);
        text = *end ? end + 1 : end;
    }
    return true;
}

bool HarnessSplitterRecord(int index, SplitterRecordFacts& out)
{
    if (index != 1 || HarnessSplitter.size() < SplitterFacts)
        return false;
    const std::vector<double>& v = HarnessSplitter;
    out.endClearance = v[0];
    out.endFold1 = v[1];
    out.endFold2 = v[2];
    out.maxPitch = v[3];
    out.fixingSize = v[4];
    out.endDistance = v[5];
    out.makePart = int(v[6]);
    out.coverExtensions = int(v[7]);
    return true;
}

// Appends what follows the first eight values and returns how many that is: eleven values give
// three positions. The double argument is not used.
int HarnessSplitterPositions(int index, double, std::vector<double>& positions)
{
    if (index != 1 || HarnessSplitter.size() < SplitterFacts)
        return 0;
    positions.insert(positions.end(), HarnessSplitter.begin() + SplitterFacts, HarnessSplitter.end());
    return int(HarnessSplitter.size() - SplitterFacts);
}

} // namespace

bool ParseSplitterFixture(const char* text, std::vector<double>& out)
{
    const char* slash = std::strchr(text, '/');
    if (!slash)
        return false;
    // ParseNumbers stops with false at a slash, so the facts are parsed from a copy that ends
    // before it.
    const std::string facts(text, slash);
    // out must come in empty: exactly eight values have to be there after the facts, and at least
    // one more after the positions.
    return ParseNumbers(facts.c_str(), ',', out) && out.size() == SplitterFacts && ParseNumbers(slash + 1, ',', out)
           && out.size() > SplitterFacts;
}

bool ParseAirturnFixture(const char* text, std::vector<double>& out)
{
    return ParseNumbers(text, ',', out) && out.size() == AirturnFacts;
}

bool ParseStiffenerFixture(const char* text, std::vector<double>& out)
{
    return ParseNumbers(text, ',', out) && out.size() == StiffenerFacts && out[1] >= 0 && out[2] >= 0;
}

bool ParseDamperFixture(const char* text, std::vector<double>& out)
{
    return ParseNumbers(text, ',', out) && out.size() == DamperFacts && out[0] >= 0 && out[1] >= 0;
}

namespace {

void InstallStiffener(const std::vector<double>& facts, JobItem& jobItem)
{
    StiffenerTable* table = StiffenersOf(GetDatabase());
    if (facts.empty() || !table)
        return;
    auto* record = new Stiffener("itemrun");
    ParameterList* row = record->barsBySize->insertList(-1);
    row->value(Stiffener::SizeParameter) = AnySideSize;
    row->value(Stiffener::BarCountParameter) = facts[1];
    record->stiffening = StiffeningBars;
    record->endStiffening = StiffeningBars;
    // A hole diameter of 10 puts the end rows 4 * 10 = 40 from the ends; a diameter of 0 puts them
    // at 0.
    record->barHoleDiameter = facts[2];
    // The end rows stand clear of the duct's ends, as a shop sets them.
    record->endBarOffset = EndBarOffsetHoles * facts[2];
    const int index = table->add(record);
    // The ends' sizes come from the connectors' offsets, which the refresh takes from the item.
    jobItem.refreshConnectors(0);
    // Only stiffening 0 is filled in. A reference is made just when the list is empty, so one that
    // is already there is reused.
    if (jobItem.stiffeners.count() == 0)
        jobItem.stiffeners.insertAt(new StiffenerReference);
    jobItem.setStiffenerRecord(0, index);
    jobItem.setStiffenerValue(0, facts[0]);
}

void InstallDamper(const std::vector<double>& facts, JobItem& jobItem)
{
    DamperTable* table = DampersOf(GetDatabase());
    if (facts.empty() || !table)
        return;
    auto* record = new Damper;
    record->name = "itemrun";
    record->bladeFlag = 1;
    record->bladeDiameter = facts[0];
    record->bladeThickness = facts[1];
    const int index = table->add(record);
    // No references are made here, unlike for splitters and air turns: a job item without dampers
    // gets the record in the table but nothing that names it.
    for (DamperReference* damper : jobItem.dampers)
        if (damper)
            damper->damperIndex = index;
}

} // namespace

void InstallVaneFixtures(const VaneFixtures& fixtures, JobItem& jobItem)
{
    Item* item = jobItem.item;
    if (item) {
        InstallStiffener(fixtures.stiffener, jobItem);
        InstallDamper(fixtures.damper, jobItem);
    }
    if (!fixtures.splitter.empty() && item) {
        // The hooks read this vector, which outlives the case. A later case does not see it,
        // because RunCase puts the start-up hooks back first.
        HarnessSplitter = fixtures.splitter;
        TheItemModelHooks().splitterRecord = HarnessSplitterRecord;
        TheItemModelHooks().splitterBladePositions = HarnessSplitterPositions;
        // The list only grows, up to the item's count; then old and new references alike are
        // pointed at record 1, the one index the hooks answer.
        while (jobItem.splitters.count() < item->splitterSetCount())
            jobItem.splitters.insertAt(new SplitterReference);
        for (SplitterReference* set : jobItem.splitters)
            set->splitterIndex = 1;
    }
    if (fixtures.airturn.empty() || !item)
        return;
    AirturnTable* table = AirturnsOf(GetDatabase());
    if (!table)
        return;
    auto* record = new Airturn;
    record->name = "itemrun";
    record->vanePitch = fixtures.airturn[0];
    record->holeSize1 = fixtures.airturn[1];
    record->holeSize2 = fixtures.airturn[2];
    record->holePitch = fixtures.airturn[3];
    record->holeSpread = fixtures.airturn[4];
    record->minimumSize = fixtures.airturn[5];
    // The references take the index the table gives back, so they name this record whatever the
    // table held before.
    const int index = table->add(record);
    while (jobItem.airturns.count() < item->airturnSetCount())
        jobItem.airturns.insertAt(new AirturnReference);
    for (AirturnReference* set : jobItem.airturns)
        set->airturnIndex = index;
}
