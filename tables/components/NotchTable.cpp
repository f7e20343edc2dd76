/*
 * Keeps the notch records together with four built-in ones, which live outside the stored list and
 * answer to index 0 and to a reserved range. recordOrNull and indexOf translate between such
 * indexes and pointers and leave the rest to RecordTable. The built-ins are made when the table is
 * prepared, not when it is constructed. importInf can fill the list from two older binary files,
 * and registration links the table to the database and the geometry hooks.
 */
#include "tables/components/NotchTable.h"

#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Hooks.h"
#include "foundation/Trig.h"
#include "foundation/TypeRegistry.h"
#include "geometry/GeometryHooks.h"

#include <cmath>

namespace {

// Texts of the notch table.
enum : int {
    TextNotchesImported = 1139, TextNotchTable = 1140, TextNotches = 1163, TextBuiltIn32000 = 1175, TextBuiltIn32001 = 1484,
    TextBuiltIn32002 = 3605
};

// "Notch2.inf": the names of notch numbers 11 to 70 as counted texts of 31 bytes, then for all 71 numbers
// the side M polylines and the side F polylines, 10 (length, angle) float pairs each.
constexpr int FirstNumber = 11;
constexpr int LastNumber = 70;
constexpr int NotchInfNameWidth = 31;
// The polylines of side M follow the names: 60 names of 31 bytes take 1860 bytes.
constexpr int SideMAt = 1860;
// Side F follows side M: 1860 + 71 polylines of 80 bytes = 7540.
constexpr int SideFAt = 7540;
// Ten pairs of two 4-byte floats.
constexpr int PolylineBytes = 80;
constexpr int PairsPerSide = 10;
// "SNotch2.inf": per number a seam byte, then all angles M, then all angles F.
constexpr int AnglesMAt = 71;
// 71 seam bytes and 71 angles of 4 bytes come before this: 71 + 284 = 355.
constexpr int AnglesFAt = 355;

// The side's steps of one notch number; pairs too small to see add nothing, nor do damaged ones.
void ReadSteps(const unsigned char* polyline, double tolerance, std::vector<Point3>& steps)
{
    for (int pair = 0; pair < PairsPerSide; ++pair) {
        double length = OlderFileFloat(polyline, 8 * pair);
        double angle = OlderFileFloat(polyline, 8 * pair + 4);
        if (!std::isfinite(length) || !std::isfinite(angle))
            continue;
        // Turns length and direction in degrees into a step: length 10 at 90 degrees becomes (0,
        // 10). A step is kept if either coordinate reaches the tolerance.
        Point3 step(length * cosd(angle), length * sind(angle));
        if (std::fabs(step.x) >= tolerance || std::fabs(step.y) >= tolerance)
            steps.push_back(step);
    }
}

} // namespace

const RecordTableInfo NotchTable::Info = {"Notches.BRX", 3, nullptr, TextNotches, &DatabaseMerger::resolveNotch};

namespace {

// The built-in notches need the dictionary, so they are made at the start-up step that names the none
// records.
const DatabaseTableType& NotchTableType()
{
    // Made once and kept for the whole run, because registration holds on to its address.
    static const DatabaseTableType type = [] {
        DatabaseTableType t = TableTypeFor<NotchTable>();
        t.prepare = [](Persistent& member) {
            NotchTable& table = static_cast<NotchTable&>(member);
            table.nameNoneRecords();
            table.createBuiltIns();
        };
        return t;
    }();
    return type;
}

} // namespace

NotchTable* NotchesOf(Database& database)
{
    return RegisteredTable<NotchTable>(database, MemberNotches, NotchTableType());
}

const Notch* NotchRecordOf(int index)
{
    NotchTable* table = NotchesOf(GetDatabase());
    return table ? &table->record(index) : nullptr;
}

int NotchTable::io(Archive& archive)
{
    if (archive.isWriting())
        WriteSlotListAsIs(archive, records);
    else
        ioRecords(archive);
    return archive.endBlock();
}

void NotchTable::deleteBuiltIns()
{
    for (Notch*& notch : builtIns) {
        delete notch;
        // Cleared so that a later call does not delete the same notch twice.
        notch = nullptr;
    }
}

// The slot order is part of the index scheme: slot 0 is the none notch and slots 1 to 3 follow
// from BuiltInFirst. Calling this again deletes the former built-ins, so pointers to them must not
// be kept across it.
void NotchTable::createBuiltIns()
{
    deleteBuiltIns();
    builtIns[0] = new Notch(DictionaryText(TextNone), NotchNone);
    builtIns[1] = new Notch(DictionaryText(TextBuiltIn32000), NotchKindOne);
    builtIns[2] = new Notch(DictionaryText(TextBuiltIn32001), NotchKindThree);
    builtIns[3] = new Notch(DictionaryText(TextBuiltIn32002), NotchKindFour);
}

const Notch* NotchTable::recordOrNull(int index) const
{
    if (index == 0)
        return builtIns[0];
    // Index 32001 gives slot 32001 - 32000 + 1 = 2, the kind three notch.
    if (index >= BuiltInFirst && index <= BuiltInLast)
        return builtIns[index - BuiltInFirst + 1];
    return RecordTable::recordOrNull(index);
}

const Notch& NotchTable::record(int index) const
{
    if (const Notch* found = recordOrNull(index))
        return *found;
    // A built-in index can come up empty until createBuiltIns has run; it then answers with the
    // none record, while any other unknown index gives the missing one.
    bool builtIn = index == 0 || (index >= BuiltInFirst && index <= BuiltInLast);
    return builtIn ? noneRecord : missingRecord;
}

// Compares addresses, not contents, so a clone of a built-in notch is not recognised as one. Null
// and the none notch both give 0.
int NotchTable::indexOf(const Notch* notch) const
{
    if (!notch)
        return 0;
    if (notch == builtIns[0])
        return 0;
    for (int i = 1; i < 4; ++i)
        if (notch == builtIns[i])
            return BuiltInFirst + i - 1;
    return RecordTable::indexOf(notch);
}

int NotchTable::firstUsedIndex() const
{
    // Slots can be null after a removal or an import; the answer is 1-based, which leaves 0 to
    // mean that there is no notch.
    for (int i = 0; i < records.count(); ++i)
        if (records.at(i))
            return i + 1;
    return 0;
}

bool NotchTable::remove(int index)
{
    // Asks the base class directly, so the built-in notches are not found here and cannot be
    // deleted through their indexes.
    Notch* found = RecordTable::recordOrNull(index);
    if (!found)
        return false;
    delete found;
    // The slot stays behind empty, since closing the gap would renumber the later notches that
    // other records refer to by index.
    records.at(index - 1) = nullptr;
    return true;
}

bool NotchTable::load(int showErrors)
{
    return loadOrImport(showErrors, [this] { return importInf(); }, "%s\n\n%s.", TextNotchTable);
}

int NotchTable::importInf()
{
    std::vector<unsigned char> notchBytes(LegacyFileSize);
    unsigned char seams[LegacySeamFileSize];
    // Both files are needed; if either cannot be read, the table is left as it was and nothing is
    // saved.
    if (!ReadOlderFile(LegacyFileName, notchBytes.data(), LegacyFileSize)
        || !ReadOlderFile(LegacySeamFileName, seams, LegacySeamFileSize))
        return 0;
    const unsigned char* notches = notchBytes.data();

    double tolerance = CurrentUnits().tolerance();
    int imported = 0;
    int unnamed = 0;
    for (int k = FirstNumber; k <= LastNumber; ++k) {
        // Names start at number 11, so they are found by k - 11, while the seams, angles and
        // polylines below have entries from 0 and use k itself. For k = 12 the name is at byte 31
        // and side M at 1860 + 960 = 2820.
        String name = CountedStringToString(notches + (k - FirstNumber) * NotchInfNameWidth, NotchInfNameWidth, true);
        // Has to be taken from the file's text, because the constructor gives an unnamed notch a
        // name of its own.
        bool hasName = !name.isEmpty();
        Notch* notch = new Notch(name.c_str(), NotchProfile, seams[k], OlderFileFloat(seams, AnglesMAt + 4 * k),
                                 OlderFileFloat(seams, AnglesFAt + 4 * k));
        ReadSteps(notches + SideMAt + k * PolylineBytes, tolerance, notch->profileM);
        ReadSteps(notches + SideFAt + k * PolylineBytes, tolerance, notch->profileF);
        bool hasSteps = !notch->profileM.empty() || !notch->profileF.empty();
        if (!hasName && !hasSteps) {
            // A hole keeps the numbers of the notches behind it.
            delete notch;
            records.insertAt(nullptr, -1);
            continue;
        }
        // A notch with steps but no name is still worth keeping; the running number, from 0, tells
        // such notches apart.
        if (!hasName)
            notch->name.format("%s %i", DictionaryText(TextNewRecord), unnamed++);
        records.insertAt(notch, -1);
        ++imported;
    }
    // Holes at the end have no notch behind them whose number they would keep.
    records.trimTrailingNulls();
    if (imported > 0) {
        String text;
        text.format("%i %s", imported, DictionaryText(TextNotchesImported));
        FoundationMessage(text.c_str(), DictionaryText(TextNotchTable), HookOk | HookIconInformation);
    }
    save();
    return imported;
}

// Both classes are registered, as the table and its notches are separate archive types. The hooks
// let geometry code reach notches through NotchRecord and plain indexes.
void RegisterNotchTable()
{
    RegisterType<NotchTable>(NotchTable::TypeId);
    RegisterType<Notch>(Notch::TypeId);
    RegisterDatabaseTable(MemberNotches, &NotchTableType());

    GeometryHooks& hooks = TheGeometryHooks();
    // The table is looked up at each call, so the hook follows the current database. The cast
    // relies on every NotchRecord passed in being a Notch.
    hooks.notchIndexOf = [](const NotchRecord* record) {
        NotchTable* table = NotchesOf(GetDatabase());
        return table ? table->indexOf(static_cast<const Notch*>(record)) : 0;
    };
    hooks.notchRecord = [](int index) -> const NotchRecord* { return NotchRecordOf(index); };
}
