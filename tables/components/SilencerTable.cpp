/*
 * Keeps two numbered slot lists side by side, the silencers in the base's records and their
 * elements in a list of its own, together with the settings of the parts list. Reading, copying,
 * taking over, deleting by origin and reporting each handle the base's list and then repeat the
 * work on the elements. The merger's questions arrive through one pair of methods, where the
 * request's list number decides which list is meant. The registration at the end also hands the
 * item model a function that turns a silencer number into its pieces.
 */
#include "tables/components/SilencerTable.h"

#include "database/Database.h"
#include "foundation/TypeRegistry.h"
#include "items/model/ItemModelHooks.h"

#include <climits>
#include <cmath>

namespace {

enum : int { TextSilencers = 4581, TextSilencerElements = 4629 };

// The kinds of the parts list and their texts.
constexpr int SilencerPartKindTexts[] = {4630, 4631, 4632, 4633, 4626, 4627, 1217, 3273};

}  // namespace

// The merger function named here serves the base's list only; the elements go through
// resolveSilencerExtra in addAllToMerger.
const RecordTableInfo SilencerTable::Info = {"Silencer.BRX", 1, nullptr, TextSilencers,
                                             &DatabaseMerger::resolveSilencer};

SilencerTable::SilencerTable() : RecordTable(Info)
{
    nameNoneRecords();
}

SilencerTable::~SilencerTable()
{
    elements.deleteAllObjects();
}

void SilencerTable::nameNoneRecords()
{
    // The silencers' none records belong to the base, so without this call only the two element
    // records would get their names.
    RecordTable::nameNoneRecords();
    noneElement.name = NoneRecordName(false);
    missingElement.name = NoneRecordName(true);
}

int SilencerTable::io(Archive& archive)
{
    // The order of these calls is the file format, for reading and writing alike: silencers,
    // elements, seven doubles, three integers, end of block.
    ioRecords(archive);
    IoSlotList(archive, elements);
    // Read into a copy first: a file that ends among them leaves the settings as they were.
    double stored[StoredSettings];
    // The copies start with the current values because the same calls also write: when saving, the
    // archive takes its numbers from them.
    int32_t choices[3] = {partMaterial, partGauge, partOption};
    for (int i = 0; i < StoredSettings; ++i) {
        stored[i] = settings[i];
        archive.ioDouble(stored[i]);
    }
    for (int32_t& choice : choices)
        archive.ioInt(choice);
    int done = archive.endBlock();
    // The test stands after endBlock so that a failure there also keeps the old settings.
    // settings[7] is not in the file and keeps its value in either case.
    if (archive.isReading() && !archive.failed()) {
        std::copy(stored, stored + StoredSettings, settings);
        partMaterial = choices[0];
        partGauge = choices[1];
        partOption = choices[2];
    }
    return done;
}

bool SilencerTable::load(int reportMissing)
{
    elements.deleteAllObjects();
    if (RecordTable::load(reportMissing))
        return true;
    // A read that fails late may already have filled some elements, so they are dropped again.
    elements.deleteAllObjects();
    return false;
}

const SilencerElement* SilencerTable::element(int index, bool noNone) const
{
    if (const SilencerElement* found = elementOrNull(index))
        return found;
    if (noNone)
        return nullptr;
    return index == 0 ? &noneElement : &missingElement;
}

int SilencerTable::elementCount(bool all) const
{
    // For the slots A, empty, B this answers 3 with all and 2 without. A loop over element numbers
    // needs the 3, or it would miss B.
    if (all)
        return elements.count();
    int n = 0;
    for (const SilencerElement* e : elements)
        n += e ? 1 : 0;
    return n;
}

int SilencerTable::findElement(const SilencerElement& wanted, int mode) const
{
    // Empty slots are passed over and the lowest matching number wins. 0 means no match, which is
    // free for that use because numbers start at 1.
    for (int i = 0; i < elements.count(); ++i)
        if (elements.at(i) && elements.at(i)->equals(&wanted, mode))
            return i + 1;
    return 0;
}

void SilencerTable::validSilencers(double width, int& approximated, double& standard, std::vector<int>& list) const
{
    approximated = 1;
    standard = width;
    list.clear();
    auto collect = [&](double wanted) {
        // These are slot positions: position 4 is the silencer that silencer() knows as number 5.
        for (int i = 0; i < records.count(); ++i)
            if (records.at(i) && records.at(i)->isStandardWidth(wanted))
                list.push_back(i);
    };
    collect(width);
    if (!list.empty()) {
        approximated = 0;
        return;
    }
    // When no silencer offers a width, standard becomes 0, and the list may stay empty with
    // approximated still 1. Callers must therefore test the list too.
    standard = nearestStandardWidth(width);
    collect(standard);
}

double SilencerTable::nearestStandardWidth(double width) const
{
    // Distances start from INT_MAX, so a first candidate is taken as soon as it lies nearer than
    // that.
    double bestDistance = INT_MAX;
    double result = 0;
    for (const Silencer* s : records) {
        // Written as a negated comparison, the test also turns away an airway that is not a
        // number.
        if (!s || !(s->airway > 0))
            continue;
        // A silencer whose rows would pass Silencer::MostElements before its maximum width (a tiny airway
        // and no element widths) offers none: its candidates are not taken.
        double ownBest = bestDistance;
        double ownResult = result;
        bool tooMany = true;
        // The widths are tried from two elements upwards until one passes the silencer's maximum.
        // For a wanted 1000 and totals of 900, 1080 and 1260, the distances are 100, 80 and 260,
        // so 1080 is kept.
        for (int n = 2; n <= Silencer::MostElements; ++n) {
            double t = s->totalWidth(n);
            if (t > s->maximumWidth) {
                tooMany = false;
                break;
            }
            // The strict comparison keeps the earlier candidate on a tie: 950 found first stays
            // ahead of 1050 for a wanted 1000.
            if (std::fabs(width - t) < ownBest) {
                ownBest = std::fabs(width - t);
                ownResult = t;
            }
        }
        if (!tooMany) {
            bestDistance = ownBest;
            result = ownResult;
        }
    }
    return result;
}

String SilencerTable::partKindName(int kind)
{
    if (kind < 0 || kind >= int(std::size(SilencerPartKindTexts)))
        return String();
    return String(TheDictionary().text(SilencerPartKindTexts[kind]));
}

void SilencerTable::assign(const SilencerTable& other)
{
    // Without this test a table assigned to itself would delete the elements it is about to copy.
    if (&other == this)
        return;
    RecordTable::assign(other);
    elements.deleteAllObjects();
    // Empty slots are copied as empty slots, since leaving them out would renumber the elements
    // behind them.
    for (const SilencerElement* e : other.elements)
        elements.insertAt(e ? e->clone() : nullptr, -1);
    std::copy(std::begin(other.settings), std::end(other.settings), settings);
    partMaterial = other.partMaterial;
    partGauge = other.partGauge;
    partOption = other.partOption;
}

int SilencerTable::takeRecords(SilencerTable& other)
{
    int before = elements.count();
    // The pointers change owner here, and the other list has to forget them, because the
    // destructors of both tables delete what their lists hold. With 5 slots before and 3 taken,
    // the elements add 2 to the answer. The settings are not taken over.
    elements.copyPointers(other.elements);
    other.elements.setSize(0);
    return before - elements.count() + RecordTable::takeRecords(other);
}

int SilencerTable::deleteByOrigin(const char* origin)
{
    int deleted = RecordTable::deleteByOrigin(origin);
    return deleted + DeleteRecordsOfOrigin(elements, &SilencerElement::origin, origin);
}

int SilencerTable::checkReport(DatabaseCheckReport& report) const
{
    const char* silencersTitle = TheDictionary().text(TextSilencers);
    const char* elementsTitle = TheDictionary().text(TextSilencerElements);
    int added = 0;
    int good = 0;
    int empty = 0;
    // A generic function serves both lists, whose record types differ but both have an origin. The
    // good and empty counts run on across the two calls, so the single addCounts line under the
    // silencers' title covers both lists.
    auto walk = [&](const auto& list, const char* title) {
        for (const auto* r : list) {
            if (!r) {
                ++empty;
                continue;
            }
            ++good;
            if (!r->origin.isEmpty())
                added += report.add(r->origin.c_str(), 1, title);
        }
    };
    walk(records, silencersTitle);
    walk(elements, elementsTitle);
    report.addCounts(silencersTitle, good, empty);
    return added;
}

int SilencerTable::addAllToMerger(DatabaseMerger& merger)
{
    return PassUsedIndices(records, merger, &DatabaseMerger::resolveSilencer)
        + PassUsedIndices(elements, merger, &DatabaseMerger::resolveSilencerExtra);
}

int SilencerTable::findMatch(const RecordTable& source, int index, const MergeRequest& request) const
{
    if (request.list != DatabaseMerger::ListSecond)
        return RecordTable::findMatch(source, index, request);
    // The cast relies on the source being a silencer table as well. An empty source slot answers
    // -1, which keeps it apart from 0, the answer for an element without a match here.
    const SilencerElement* wanted = static_cast<const SilencerTable&>(source).elementOrNull(index);
    if (!wanted)
        return -1;
    return request.mode == MatchNever ? 0 : findElement(*wanted, request.mode);
}

int SilencerTable::addCopy(const RecordTable& source, int index, const MergeRequest& request)
{
    if (request.list != DatabaseMerger::ListSecond)
        return RecordTable::addCopy(source, index, request);
    const SilencerElement* wanted = static_cast<const SilencerTable&>(source).elementOrNull(index);
    if (!wanted)
        return 0;
    // The source keeps its element, so a clone is stored. Its origin is replaced only when the
    // request names one, and addElement then owns the copy and answers its number.
    SilencerElement* copy = wanted->clone();
    if (request.origin)
        copy->origin.assign(request.origin);
    return addElement(copy);
}

SilencerTable* SilencersOf(Database& database)
{
    return RegisteredTable<SilencerTable>(database, MemberSilencers, TableTypeFor<SilencerTable>());
}

void RegisterSilencerTable()
{
    RegisterType<SilencerTable>(SilencerTable::TypeId);
    RegisterType<Silencer>(Silencer::TypeId);
    RegisterType<SilencerElement>(SilencerElement::TypeId);
    RegisterDatabaseTable(MemberSilencers, &TableTypeFor<SilencerTable>());

    // The function captures nothing and looks up the database when called, so it works on
    // whichever database is current then.
    TheItemModelHooks().silencerPieces = [](int index, double width, double height, double length, int infillMaterial,
                                            int facingOption, SilencerPiecesFacts& out) {
        const SilencerTable* table = SilencersOf(GetDatabase());
        // Asking without the none record makes a missing silencer return false, with out
        // untouched, rather than yield the pieces of a nameless one.
        const Silencer* silencer = table ? table->silencer(index, true) : nullptr;
        if (!silencer)
            return false;
        CursorList<SilencerPart> parts;
        silencer->partsList(parts, width, height, length, infillMaterial, facingOption);
        out.partMaterial = table->partMaterial;
        out.partGauge = table->partGauge;
        out.partOption = table->partOption;
        // The pieces are appended, so whatever out.pieces already holds stays in front of them.
        for (const SilencerPart& part : parts)
            out.pieces.push_back({part.kind, part.size1, part.size2, part.elementWidth, part.quantity, part.name});
        return true;
    };
}
