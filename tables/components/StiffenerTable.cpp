#include "tables/components/StiffenerTable.h"

#include "database/Database.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "tables/components/AncillaryTable.h"

#include <cmath>
#include <vector>

namespace {

enum : int { TextStiffeners = 1537, TextStiffenersImported = 1601, TextStiffenerImportCaption = 1602 };

// "stiff.inf": 40 counted names of 21 bytes, then per entry a block of 60 bytes whose bytes 4-7 and 8-11
// hold the two frame allowances as floats.
constexpr int StiffInfNameWidth = 21;
constexpr int StiffInfBlocksAt = StiffenerTable::LegacyEntries * StiffInfNameWidth;
constexpr int StiffInfBlockSize = 60;

// A damaged older file gives NaN or infinite floats: they read as 0.
double StiffInfNumber(const unsigned char* bytes, int offset)
{
    double value = OlderFileFloat(bytes, offset);
    return std::isfinite(value) ? value : 0.0;
}

const DatabaseTableType& StiffenerTableType()
{
    static const DatabaseTableType type = [] {
        DatabaseTableType t = TableTypeFor<StiffenerTable>();
        t.afterRead = [](Persistent& member, Database& database, int) {
            // Older stiffeners kept their frame costs inline; they become ancillaries once, and both tables
            // are saved when the shop's own tables changed.
            if (static_cast<StiffenerTable&>(member).convertLegacyFrames(AncillariesOf(database)))
                SaveAfterCostConversion(database, MemberStiffeners);
        };
        return t;
    }();
    return type;
}

}  // namespace

const RecordTableInfo StiffenerTable::Info = {"STIFFNER.BRX", 1, nullptr, TextStiffeners,
                                              &DatabaseMerger::resolveStiffener};

StiffenerTable* StiffenersOf(Database& database)
{
    return RegisteredTable<StiffenerTable>(database, MemberStiffeners, StiffenerTableType());
}

const Stiffener* StiffenerRecordOrNull(int index)
{
    StiffenerTable* table = StiffenersOf(GetDatabase());
    return table ? table->recordOrNull(index) : nullptr;
}

bool StiffenerTable::load(int reportMissing)
{
    return loadOrImport(reportMissing, [this] { return importInf(); }, "%s.\n\n%s.", TextStiffeners);
}

int StiffenerTable::importInf()
{
    std::vector<unsigned char> bytes(LegacyFileSize);
    if (!ReadOlderFile(LegacyFileName, bytes.data(), LegacyFileSize))
        return 0;

    clear();
    int imported = 0;
    for (int i = 0; i < LegacyEntries; ++i) {
        String name = CountedStringToString(bytes.data() + i * StiffInfNameWidth, StiffInfNameWidth, true);
        if (name.isEmpty()) {
            records.insertAt(nullptr, -1);
            continue;
        }
        const unsigned char* block = bytes.data() + StiffInfBlocksAt + i * StiffInfBlockSize;
        Stiffener* made = new Stiffener(name.c_str());
        made->frameLongAllowance = StiffInfNumber(block, 4);
        made->frameShortAllowance = StiffInfNumber(block, 8);
        made->stiffening = StiffeningFrame;
        // The first empty slot: a named entry moves forward over the unnamed ones before it.
        add(made);
        ++imported;
    }
    records.trimTrailingNulls();
    if (imported > 0) {
        Dictionary& dictionary = TheDictionary();
        String text;
        text.format("%i %s.", imported, dictionary.text(TextStiffenersImported));
        FoundationMessage(text.c_str(), dictionary.text(TextStiffenerImportCaption), HookOk | HookIconInformation);
    }
    save();
    return imported;
}

bool StiffenerTable::convertLegacyFrames(AncillaryTable* ancillaries)
{
    bool converted = false;
    for (Stiffener* record : records)
        if (record && record->convertLegacyFrame(ancillaries))
            converted = true;
    return converted;
}

void RegisterStiffenerTable()
{
    RegisterType<StiffenerTable>(StiffenerTable::TypeId);
    RegisterType<Stiffener>(Stiffener::TypeId);
    RegisterType<StiffenerPosition>(StiffenerPosition::TypeId);
    RegisterDatabaseTable(MemberStiffeners, &StiffenerTableType());
}
