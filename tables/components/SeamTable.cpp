/*
 * Fills the seam table from its own file or from the older binary one, finds seams by the head of
 * their name, and lends seam data to the geometry and the item model through hooks. Seams are
 * addressed by 1-based slot, and the import keeps empty slots so that older seam numbers still
 * fit. The import uses findOrCreate without asking as its test for repeats, so a change to the
 * matching rule also changes which entries come in.
 */
#include "tables/components/SeamTable.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/CommonTexts.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "geometry/GeometryHooks.h"
#include "items/model/ItemModelHooks.h"


namespace {

// Texts of the seam table.
enum : int {
    TextSideM = 175, TextSideF = 176, TextSeams = 187, TextNotFound = 1143, TextAddIt = 1144, TextSeamsImported = 1145, TextSeamTable = 1146
};

// "Seam.inf": 60 counted names of 21 bytes, then per seam five 4-byte floats.
constexpr int LegacyEntries = 60;
constexpr int LegacyNameWidth = 21;
// The names take 60 x 21 = 1260 bytes and the values 60 x 20 = 1200 after them, together the 2460
// bytes of LegacyFileSize.
constexpr int LegacyValuesAt = LegacyEntries * LegacyNameWidth;
constexpr int LegacyValuesEach = 5 * 4;
constexpr int NameKeyLength = 8;

} // namespace

SeamTable* SeamsOf(Database& database)
{
    return RegisteredTable<SeamTable>(database, MemberSeams, TableTypeFor<SeamTable>());
}

const RecordTableInfo SeamTable::Info = {"Seam.BRX", 2, nullptr, TextSeams, &DatabaseMerger::resolveSeam};

bool SeamTable::load(int showErrors)
{
    return loadOrImport(showErrors, [this] { return importInf(); }, "%s.\n\n%s.", TextSeamTable);
}

int SeamTable::importInf()
{
    unsigned char bytes[LegacyFileSize];
    if (!ReadOlderFile(LegacyFileName, bytes, LegacyFileSize))
        return 0;

    // The table is cleared after the file has been read, so a failed read leaves the present
    // records alone.
    clear();
    int imported = 0;
    String log;
    for (int i = 0; i < LegacyEntries; ++i) {
        String name = CountedStringToString(bytes + i * LegacyNameWidth, LegacyNameWidth, true);
        float values[5];
        for (int k = 0; k < 5; ++k)
            values[k] = OlderFileFloat(bytes + LegacyValuesAt + i * LegacyValuesEach, 4 * k);
        // Empty and repeated entries keep their slot, so every seam stays at its entry number.
        if (name.isEmpty() || findOrCreate(name.c_str(), values[0], values[1], 0)) {
            // A null record holds the slot: with entries "A", "" and "B", seam "B" lands at index
            // 3, its entry number, and not at 2.
            records.insertAt(nullptr, -1);
            continue;
        }
        Seam* seam = new Seam(name.c_str(), values[0], values[1]);
        seam->thicknessFactor = values[2];
        seam->notchValueM = values[3];
        seam->notchValueF = values[4];
        records.insertAt(seam, -1);
        ++imported;
        // The number logged is the running count of imported seams, which falls behind the slot
        // number after the first skipped entry.
        log.appendFormat("%i) \"%s\" M=%f, F=%f, MV=%f, FV=%f, F=%f\n", imported, name.c_str(), seam->allowanceM,
                         seam->allowanceF, seam->notchValueM, seam->notchValueF, seam->thicknessFactor);
    }
    if (imported > 0) {
        String text;
        text.format("%i %s\n\n%s", imported, DictionaryText(TextSeamsImported), log.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextSeamTable), HookOk | HookIconInformation);
    }
    save();
    return imported;
}

int SeamTable::findOrCreate(const char* name, double allowanceM, double allowanceF, int ask)
{
    // Only the key is trimmed and cut; the question and a newly added seam take the name as it was
    // given.
    String key(name);
    key.trim(0);
    if (key.length() > NameKeyLength)
        key.keepRange(1, NameKeyLength);
    if (key.isEmpty())
        return 0;
    // With matching by values, one name with two pairs of allowances counts as two seams, so
    // importInf then keeps both.
    bool byValues = GetDatabase().setup().matchMode != 0;
    for (int i = 0; i < records.count(); ++i) {
        const Seam* seam = records.at(i);
        if (!seam)
            continue;
        if (NameHeadEquals(seam->name, key, NameKeyLength)
            && (!byValues || (seam->allowanceM == allowanceM && seam->allowanceF == allowanceF)))
            return i + 1;
    }
    if (!ask)
        return 0;
    String question;
    question.format("%s\n\n\"%s\" %s=%f, %s=%f\n\n%s?", DictionaryText(TextNotFound), name, DictionaryText(TextSideM), allowanceM,
                    DictionaryText(TextSideF), allowanceF, DictionaryText(TextAddIt));
    // Any answer other than yes leaves the table as it is.
    if (FoundationMessage(question.c_str(), DictionaryText(TextWarningTitle), HookYesNo | HookIconWarning) != AnswerYes)
        return 0;
    return add(new Seam(name, allowanceM, allowanceF));
}

int SeamTable::infNumberToIndex(int number, int group) const
{
    if (group < 1 || group > 3)
        return 0;
    // Number 5 of group 3 gives 5 + 40 = 45; if slot 45 is empty and slot 25 holds a seam, the
    // answer is 25. If both are empty it stays 45, so a result above 0 does not promise a seam.
    int index = number + 20 * (group - 1);
    if (group == 3 && !recordOrNull(index) && recordOrNull(index - 20))
        return index - 20;
    return index;
}

void RegisterSeamTable()
{
    RegisterType<SeamTable>(SeamTable::TypeId);
    RegisterType<Seam>(Seam::TypeId);
    RegisterType<SeamNotch>(SeamNotch::TypeId);
    RegisterDatabaseTable(MemberSeams, &TableTypeFor<SeamTable>());

    GeometryHooks& hooks = TheGeometryHooks();
    // The hooks fetch the table on each call instead of keeping a pointer, so they follow the
    // current database.
    hooks.seamRecord = [](int index) -> const Seam* {
        SeamTable* table = SeamsOf(GetDatabase());
        return table ? &table->record(index) : nullptr;
    };
    hooks.seamAllowance = [](const Seam& seam, int side) { return seam.allowance(side); };
    hooks.seamHasDrawing = [](const Seam& seam) { return seam.hasNotch(); };
    hooks.seamNotchValue = [](const Seam& seam, int side) { return seam.notchValue(side); };
    // Unlike seamRecord, this one answers null for an index without a seam, so callers can tell an
    // empty slot.
    hooks.seamRecordIfAny = [](int index) -> const Seam* {
        SeamTable* table = SeamsOf(GetDatabase());
        return table ? table->recordOrNull(index) : nullptr;
    };
    hooks.seamName = [](const Seam& seam) { return seam.name.c_str(); };
    hooks.seamEndValue = [](const Seam& seam, int side) {
        return side == 0 ? seam.cornerValueM : side == 1 ? seam.cornerValueF : 0.0;
    };
    // Side 1 takes the F angle and side 0 the M angle, as in seamEndValue. Without a notch the
    // three outputs stay untouched.
    hooks.seamNotchSetting = [](const Seam& seam, int& notch, double& angleSide1, double& angleSide0) {
        if (!seam.seamNotch)
            return false;
        notch = seam.seamNotch->notch;
        angleSide1 = seam.seamNotch->angleF;
        angleSide0 = seam.seamNotch->angleM;
        return true;
    };

    // Without a seam the answer is false and the facts keep what the caller put there.
    TheItemModelHooks().seamRecord = [](int index, SeamRecordFacts& out) {
        SeamTable* table = SeamsOf(GetDatabase());
        const Seam* seam = table ? table->recordOrNull(index) : nullptr;
        if (!seam)
            return false;
        for (int side : {0, 1}) {
            out.allowance[side] = seam->allowance(side);
            out.secondValue[side] = seam->notchValue(side);
        }
        out.thicknessFactor = seam->thicknessFactor;
        return true;
    };
}
