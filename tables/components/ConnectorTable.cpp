/*
 * Holds the connector records, searches them by kind, name and size, and builds new ones from the
 * values of the older files. Records sit in slots that may be empty, and indexes handed out are
 * 1-based, with 0 meaning none. New records come from make(), whether for create(), for
 * findOrAsk() after the user agrees, or for the import, which places them at fixed indexes.
 * RegisterConnectorTable() must run before ConnectorsOf() can find a table; it also installs the
 * look-ups through which geometry and item code reach the records.
 */
#include "tables/components/ConnectorTable.h"

#include "database/Setup.h"
#include "foundation/CommonTexts.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "geometry/GeometryHooks.h"
#include "items/model/ItemModelHooks.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/ConnectorAncillaries.h"
#include "tables/components/NotchTable.h"

#include <vector>

namespace {

// Texts of the connector table.
enum : int {
    TextRectangular = 34, TextCircular = 142, TextOval = 385, TextOtherType = 251, TextConnectors = 186, TextAddConnector = 1144, TextConnectorNotFound = 1152, TextConnectorsImported = 1153,
    TextConnectorTable = 1154
};

// "Conn2.inf": for type t and entry j a counted name of 21 bytes at 840t + 21j, and fifteen floats at
// 2520 + 2400t + 60j, of which B (+0), C or AW (+4), AD (+8), the kind code (+16), NTN (+40), TN (+44).
constexpr int Types = 3;
constexpr int ConnectorInfNameWidth = 21;
// The 120 names of 21 bytes end at 2520, where the entries begin; 120 entries of 60 bytes then end
// at 9720, the file size.
constexpr int EntriesAt = 2520;
constexpr int EntryBytes = 60;
constexpr int NameKeyLength = 8;

// The older file's whole numbers are floats: truncated, and 0 where no int holds them (NaN, damage).
int WholeNumber(float value)
{
    // The test is written as a negated range so that NaN, which fails both comparisons, also gives
    // 0. Converting an out-of-range float to int would be undefined.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return int(value);
}

} // namespace

const RecordTableInfo ConnectorTable::Info = {"Connectr.BRX", 4, nullptr, TextConnectors,
                                              &DatabaseMerger::resolveConnector};

namespace {

const DatabaseTableType& ConnectorTableType()
{
    // Static because the registration keeps working with its address; it is built at the first
    // call.
    static const DatabaseTableType type = [] {
        DatabaseTableType t = TableTypeFor<ConnectorTable>();
        // Searches from index 1 without touching the kind cursor, so it cannot disturb a running
        // firstOfKind/nextOfKind walk.
        t.firstConnectorOfKind = [](const Persistent& member, int kind) {
            return static_cast<const ConnectorTable&>(member).indexOfKindFrom(kind, 1);
        };
        t.afterRead = [](Persistent& member, Database& database, int) {
            // Older connectors kept their costs inline; they become ancillaries once, and both tables are
            // saved when the shop's own tables changed.
            if (static_cast<ConnectorTable&>(member).convertLegacyRates(AncillariesOf(database)))
                SaveAfterCostConversion(database, MemberConnectors);
        };
        return t;
    }();
    return type;
}

} // namespace

ConnectorTable* ConnectorsOf(Database& database)
{
    return RegisteredTable<ConnectorTable>(database, MemberConnectors, ConnectorTableType());
}

String ConnectorTable::kindName(int type)
{
    switch (type) {
    case 0: return String(DictionaryText(TextRectangular));
    case 1: return String(DictionaryText(TextCircular));
    case 2: return String(DictionaryText(TextOval));
    default: return String(DictionaryText(TextOtherType));
    }
}

int ConnectorTable::findByName(const char* text, int kind) const
{
    if (!text || !*text)
        return 0;
    // Slots can be empty, so each is tested before use; among equal names the lowest index wins.
    for (int i = 0; i < records.count(); ++i) {
        const Connector* c = records.at(i);
        if (c && (kind == 0 || c->kind == kind) && c->name.equalsNoCase(text))
            return i + 1;
    }
    return 0;
}

int ConnectorTable::indexOfKindFrom(int kind, int from) const
{
    // A start below 1 is raised to 1, and a start past the end gives 0.
    for (int i = std::max(from, 1); i <= records.count(); ++i)
        if (records.at(i - 1) && records.at(i - 1)->kind == kind)
            return i;
    return 0;
}

// The cursor is a 0-based slot, so the 1-based search starts at cursor + 1, and the found index is
// itself the next slot. With matches at 1 and 3, the cursor goes 0, 1, 3.
int ConnectorTable::nextOfKind(int kind)
{
    int found = indexOfKindFrom(kind, kindCursor + 1);
    // At the end the cursor is parked past the last slot, so further calls keep answering 0 until
    // firstOfKind restarts the walk or records are appended.
    kindCursor = found ? found : records.count();
    return found;
}

int ConnectorTable::firstOfKind(int kind, bool resetAfter)
{
    kindCursor = 0;
    int found = nextOfKind(kind);
    if (resetAfter)
        kindCursor = 0;
    return found;
}

// Builds a record without putting it in the table; the caller takes it over. Answers null for a
// type other than 0, 1 or 2. Circular and oval records use only B and C, while rectangular ones
// ignore C and take the notches, allowances and kind code.
Connector* ConnectorTable::make(int type, const char* name, double b, double c, int tn, int ntn, int kindCode,
                                double allowanceW, double allowanceD, String* trace)
{
    if (type == 1 || type == 2) {
        RoundConnector* round = type == 1 ? static_cast<RoundConnector*>(new CircularConnector(name))
                                          : static_cast<RoundConnector*>(new OvalConnector(name));
        round->sizeB = b;
        round->sizeC = c;
        if (trace)
            trace->appendFormat(type == 1 ? "(C) B=%f, C=%f\n" : "(O) B=%f, C=%f\n", round->dimension(0),
                                round->dimension(1));
        return round;
    }
    if (type != 0)
        return nullptr;
    RectangularConnector* rect = new RectangularConnector(name);
    rect->sizeB = b;
    rect->tnNotch = tn;
    rect->ntnNotch = ntn;
    rect->allowanceW = allowanceW;
    rect->allowanceD = allowanceD;
    // The older kind code said which ancillaries a joint takes, or how it is drawn.
    if (kindCode == 1 || kindCode == 3)
        rect->perimeterAncillaryOn = 1;
    // Code 3 meets this test and the one before, so it sets both the perimeter ancillary and the
    // corner ones. The ancillaries are looked up now and stored by index.
    if (kindCode == 2 || kindCode == 3) {
        rect->ancillaryC = FirstAncillaryOfKind(2);
        rect->ancillaryA = FirstAncillaryOfKind(1);
        rect->countA = 4;
    }
    // Codes 4 to 8 become drawing kinds 1 to 5, so code 6 gives 3; other codes give 0.
    rect->drawingKind = kindCode >= 4 && kindCode <= 8 ? kindCode - 3 : 0;
    if (trace)
        trace->appendFormat("(R) B=%f, TN=%i, NTN=%i\n", rect->dimension(0), int(rect->tnNotch),
                            int(rect->ntnNotch));
    return rect;
}

int ConnectorTable::create(int type, const char* name, double b, double c, int tn, int ntn, int kindCode,
                           double allowanceW, double allowanceD, String* trace)
{
    Connector* made = make(type, name, b, c, tn, ntn, kindCode, allowanceW, allowanceD, trace);
    return made ? add(made) : 0;
}

int ConnectorTable::findOrAsk(int type, const char* name, double b, double c, int kindCode, double allowanceW,
                              double allowanceD)
{
    String key(name);
    key.trim(0);
    // The name is trimmed before it is cut, so leading blanks do not use up the 8 characters
    // compared.
    if (key.length() > NameKeyLength)
        key.keepRange(1, NameKeyLength);
    if (key.isEmpty() || type < 0 || type > 2)
        return 0;
    int wantedKind = type + 1;
    // A rectangular connector has no C of its own here, so both dimensions of a record are
    // compared with B.
    if (type == 0)
        c = b;
    bool byDimensions = GetDatabase().setup().matchMode != 0;
    for (int i = 0; i < records.count(); ++i) {
        const Connector* record = records.at(i);
        if (!record || record->kind != wantedKind || !NameHeadEquals(record->name, key, NameKeyLength))
            continue;
        // Sizes are compared exactly, without a tolerance. When sizes do not count, the first
        // record with a matching name is taken.
        if (!byDimensions || (record->dimension(0) == b && record->dimension(1) == c))
            return i + 1;
    }
    String question;
    question.format("%s (%s)\n\n\"%s\" B=%f", DictionaryText(TextConnectorNotFound), kindName(type).c_str(), name, b);
    if (type != 0)
        question.appendFormat(", C=%f", c);
    question.appendFormat("\n\n%s", DictionaryText(TextAddConnector));
    // Any answer but Yes leaves the table unchanged and gives 0.
    if (FoundationMessage(question.c_str(), DictionaryText(TextWarningTitle), HookYesNo | HookIconWarning) != AnswerYes)
        return 0;
    // The new record gets the full name as given, not the shortened key, and -1 for both notch
    // numbers.
    return create(type, name, b, c, -1, -1, kindCode, allowanceW, allowanceD, nullptr);
}

int ConnectorTable::infNumberToIndex(int number, int type)
{
    // Number 5 of type 2 gives 5 + 40 = 45. The number itself is not checked against 1 to 40.
    return type >= 1 && type <= 3 ? number + LegacyEntriesPerType * (type - 1) : 0;
}

bool ConnectorTable::load(int report)
{
    // The import is passed as a callback, so loadOrImport decides whether it runs.
    return loadOrImport(report, [this] { return importInf(); }, "%s.\n\n%s.", TextConnectorTable);
}

int ConnectorTable::importInf()
{
    std::vector<unsigned char> bytes(LegacyFileSize);
    // The file is read before the table is cleared, so a failed read leaves the present records
    // alone.
    if (!ReadOlderFile(LegacyFileName, bytes.data(), LegacyFileSize))
        return 0;

    clear();
    int imported = 0;
    String report;
    for (int t = 0; t < Types; ++t) {
        for (int j = 0; j < LegacyEntriesPerType; ++j) {
            String name = CountedStringToString(bytes.data() + (LegacyEntriesPerType * t + j) * ConnectorInfNameWidth, ConnectorInfNameWidth,
                                                true);
            if (name.isEmpty())
                continue;
            // Names and entries share one running number: for t = 1 and j = 2 it is 42, so the
            // name is at 882 and the entry at 5040.
            const unsigned char* entry = bytes.data() + EntriesAt + (LegacyEntriesPerType * t + j) * EntryBytes;
            bool rectangular = t == 0;
            String trace;
            // The float at +4 has two meanings: C for circular and oval connectors, the first
            // allowance for rectangular ones.
            Connector* made = make(t, name.c_str(), OlderFileFloat(entry, 0), rectangular ? 0 : OlderFileFloat(entry, 4),
                                   WholeNumber(OlderFileFloat(entry, 44)), WholeNumber(OlderFileFloat(entry, 40)),
                                   rectangular ? WholeNumber(OlderFileFloat(entry, 16)) : 0,
                                   rectangular ? OlderFileFloat(entry, 4) : 0, rectangular ? OlderFileFloat(entry, 8) : 0, &trace);
            // At its own index, never the first free slot: older specifications name it by this number.
            int index = LegacyEntriesPerType * t + j + 1;
            // Empty slots are appended until the index exists. If the last named entry was number
            // 3 and the next is the first circular one, slots 4 to 41 are added and 41 is filled.
            while (records.count() < index)
                records.insertAt(nullptr, -1);
            records.at(index - 1) = made;
            ++imported;
            report.appendFormat("%i) \"%s\" %s", imported, name.c_str(), trace.c_str());
        }
    }
    if (imported == 0)
        return 0;
    String text;
    text.format("%i %s\n\n%s", imported, DictionaryText(TextConnectorsImported), report.c_str());
    FoundationMessage(text.c_str(), DictionaryText(TextConnectorTable), HookOk | HookIconInformation);
    save();
    return imported;
}

bool ConnectorTable::convertLegacyRates(AncillaryTable* ancillaries)
{
    bool converted = false;
    // The loop does not stop at the first conversion, since the remaining records must be
    // converted too.
    for (Connector* record : records)
        if (record && record->convertLegacyRates(ancillaries))
            converted = true;
    return converted;
}

void RegisterConnectorTable()
{
    RegisterType<ConnectorTable>(ConnectorTable::TypeId);
    RegisterType<Connector>(Connector::TypeId);
    RegisterType<RectangularConnector>(RectangularConnector::TypeId);
    RegisterType<CircularConnector>(CircularConnector::TypeId);
    RegisterType<OvalConnector>(OvalConnector::TypeId);
    RegisterDatabaseTable(MemberConnectors, &ConnectorTableType());

    // The look-ups fetch the table at each call rather than capturing it, so they follow a change
    // of the current database.
    GeometryHooks& hooks = TheGeometryHooks();
    hooks.connectorRecord = [](int index) -> const Connector* {
        ConnectorTable* table = ConnectorsOf(GetDatabase());
        // record() answers a reference even for an index without a record, so this is null only
        // without a table; connectorRecordIfAny also gives null for an empty slot.
        return table ? &table->record(index) : nullptr;
    };
    hooks.connectorRecordIfAny = [](int index) -> const Connector* {
        ConnectorTable* table = ConnectorsOf(GetDatabase());
        return table ? table->recordOrNull(index) : nullptr;
    };
    hooks.connectorAllowance = [](int index, int which) {
        ConnectorTable* table = ConnectorsOf(GetDatabase());
        // Callers count allowances from 1, the record from 0.
        return table ? table->record(index).allowance(which - 1) : 0.0;
    };
    hooks.connectorNotchRecord = [](const Connector& connector, bool first) -> const NotchRecord* {
        return first ? connector.tnNotchRecord() : connector.ntnNotchRecord();
    };
    hooks.connectorName = [](const Connector& connector) { return connector.name.c_str(); };
    hooks.connectorRunIn = [](int index) {
        ConnectorTable* table = ConnectorsOf(GetDatabase());
        return table ? table->record(index).cornerValue : 0.0;
    };
    hooks.connectorMarksEnds = [](const Connector& connector) {
        return connector.kind == ConnectorRectangular && connector.isSplit();
    };

    TheItemModelHooks().connectorRecord = [](int index, ConnectorRecordFacts& out) {
        ConnectorTable* table = ConnectorsOf(GetDatabase());
        const Connector* connector = table ? table->recordOrNull(index) : nullptr;
        // On false, the caller's facts are left as they were.
        if (!connector)
            return false;
        out.allowance = connector->allowance(0);
        out.values[0] = connector->dimension(0);
        out.values[1] = connector->dimension(1);
        out.sizeAddition = connector->sizeAllowanceOf();
        // The rectangular connector's yes/no option is its tab flag.
        if (connector->kind == ConnectorRectangular)
            out.tabs = static_cast<const RectangularConnector*>(connector)->showFlag1;
        return true;
    };
}
