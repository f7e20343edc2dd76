/*
 * Holds the ancillary records in slots addressed by 1-based number, where a slot may be empty, so
 * each scan tests for null. What depends only on a kind comes from one constant rule table.
 * Records refer to suppliers by text and number; a hook that runs after reading binds the two,
 * which is why the table type must be registered before a database can supply this table. Look-ups
 * answer 0 for nothing found, while findMatch also uses -1 to refuse a record.
 */
#include "tables/components/AncillaryTable.h"

#include "database/Database.h"
#include "foundation/CommonTexts.h"
#include "foundation/TypeRegistry.h"
#include "tables/materials/SupplierTable.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

enum : int { TextAncillaries = 1416 };

const int OlderFileTypes[] = {1, -1};

// What follows from a kind alone: its name and the rates that apply.
struct KindRule {
    int kind;
    int nameMessage;
    unsigned mask;
};

// The low four bits of a mask mark rates 0 to 3, bits 8 to 11 rates 4 to 7: 0x0F0D applies 0, 2, 3
// and 4 to 7. A kind without a row here gets the fallback name and mask 0, so no rate applies to
// it.
constexpr KindRule KindRules[] = {
    {AncillaryKindFixing, 3154, 0x000F},   {AncillaryKindCorner, 1267, 0x000F},
    {AncillaryKindClip, 1410, 0x000F},     {AncillaryKindBar, 1603, 0x0F0D},
    {AncillaryKindGasket, 153, 0x0700},    {AncillaryKindItem, 1412, 0x0700},
    {AncillaryKindSupport, 3155, 0x0F0D},  {AncillaryKindSupplierPriced, 3156, 0x0F0D},
    {AncillaryKindVane, 3157, 0x0705},     {AncillaryKindRail, 3158, 0x0705},
    {AncillaryKindSeam, 4172, 0x0F00},
};

const KindRule* RuleOf(int kind)
{
    for (const KindRule& rule : KindRules)
        if (rule.kind == kind)
            return &rule;
    return nullptr;
}

// The number in "Name(N)" after the base name; 0 when the rest has no "(" or no number behind it.
int SuffixAfter(const char* rest)
{
    // The parenthesis may stand anywhere in the rest: after the base "Bolt", both "Bolt(7)" and
    // "Bolt long(7)" give 7.
    const char* open = std::strchr(rest, '(');
    if (!open)
        return 0;
    int n = 0;
    for (const char* c = open + 1; std::isdigit(static_cast<unsigned char>(*c)); ++c)
        n = n * 10 + (*c - '0');
    return n;
}

} // namespace

const RecordTableInfo AncillaryTable::Info = {"ANCILLRY.BRX", 2, OlderFileTypes, TextAncillaries, nullptr};

int AncillaryTable::io(Archive& archive)
{
    ioRecords(archive);
    // The slot is set to null and stays in the list, because taking it out would renumber the
    // records behind it and shift the numbers that components have stored.
    if (archive.isReading())
        for (Ancillary*& r : records)
            if (r && r->kind == AncillaryKindObsolete) {
                delete r;
                r = nullptr;
            }
    return archive.endBlock();
}

int AncillaryTable::collectKind(int kind, DynPtrArray<Ancillary>& list, bool copies) const
{
    int added = 0;
    for (Ancillary* r : records) {
        if (!r || r->kind != kind)
            continue;
        list.insertAt(copies ? r->clone() : r, -1);
        ++added;
    }
    // Ownership is a flag of the whole list, so borrowed records must not be collected into a list
    // that already owns copies. When nothing was added the flag stays as it was.
    if (added && !copies)
        list.setOwns(false);
    return added;
}

int AncillaryTable::findByName(const char* text, int kind) const
{
    for (int i = 0; i < records.count(); ++i) {
        // A null text is looked up as an empty name.
        const Ancillary* r = records.at(i);
        if (r && r->kind == kind && r->name.equalsNoCase(text ? text : ""))
            return i + 1;
    }
    return 0;
}

int AncillaryTable::firstOfKind(int kind) const
{
    for (int i = 0; i < records.count(); ++i)
        if (records.at(i) && records.at(i)->kind == kind)
            return i + 1;
    return 0;
}

int AncillaryTable::firstKind() const
{
    for (const Ancillary* r : records)
        if (r && r->kind != AncillaryKindNone)
            return r->kind;
    return AncillaryKindNone;
}

const char* AncillaryTable::kindName(int kind)
{
    const KindRule* rule = RuleOf(kind);
    return TheDictionary().text(rule ? rule->nameMessage : TextNone);
}

unsigned AncillaryTable::maskOfKind(int kind)
{
    const KindRule* rule = RuleOf(kind);
    return rule ? rule->mask : 0;
}

int AncillaryTable::findOrAdd(const char* name, int kind, const double pairValues[RateCount])
{
    const char* base = name ? name : "";
    size_t baseLength = std::strlen(base);
    int suffix = 0;
    for (int i = 0; i < records.count(); ++i) {
        const Ancillary* r = records.at(i);
        if (!r || r->kind != kind)
            continue;
        // Each record of the kind whose name starts with the base, compared with case, raises the
        // next free suffix. With "Bolt" and "Bolt(2)" present the suffix goes to 1 and then 3, so
        // the new record becomes "Bolt(3)"; with no such name it stays 0 and the plain name is
        // used.
        if (std::strncmp(r->name.c_str(), base, baseLength) == 0)
            suffix = std::max(suffix, SuffixAfter(r->name.c_str() + baseLength) + 1);
        // Equal rates are enough to reuse a record, whatever its name, so the name only matters
        // when a new one is made.
        if (r->matches(kind, pairValues))
            return i + 1;
    }
    String named(base);
    if (suffix > 0)
        named.format("%s(%i)", base, suffix);
    Ancillary* made = new Ancillary(kind, named.c_str());
    made->setPairValues(pairValues);
    return add(made);
}

void AncillaryTable::resolveSupplierLinks(const SupplierTable& suppliers)
{
    for (Ancillary* r : records)
        if (r)
            r->resolveSupplier(suppliers);
}

int AncillaryTable::mergeAll(DatabaseMerger& merger)
{
    int passed = 0;
    for (int i = 1; i <= records.count(); ++i) {
        const Ancillary* r = records.at(i - 1);
        if (!r)
            continue;
        // The merger gets its own variable, so the loop counter stays intact whatever the call
        // does with the number.
        int index = i;
        merger.resolveAncillary(index, r->kind);
        ++passed;
    }
    return passed;
}

int AncillaryTable::findMatch(const RecordTable& source, int index, const MergeRequest& request) const
{
    const Ancillary* wanted = source.recordOrNull(index);
    if (!wanted || wanted->kind != request.referenceKind)
        return -1;
    // By name and kind; in mode 1 the applied rates must agree too, or compaction (always mode 1) would
    // fold two records that share a name and leave the items of one with the other's prices.
    if (request.mode == MatchNever)
        return 0;
    return request.mode == MatchNameAndValues ? findSame(*wanted, MatchNameAndValues)
                                              : findByName(wanted->name.c_str(), wanted->kind);
}

// ------------------------------------------------------------------------------------------------
// Registration

namespace {

// After every read. Item files carry ancillaries but no suppliers: a database read from one binds to the
// current database's suppliers, or its supplier-priced records would lose their link when merged in.
void BindSupplierLinks(Persistent& member, Database& database, int reason)
{
    // After a merge the links are left as they are.
    if (reason == RecordsMerged)
        return;
    // An empty supplier table counts as none. The address test keeps the current database from
    // falling back to itself.
    const SupplierTable* suppliers = SuppliersOf(database);
    if ((!suppliers || suppliers->count(false) == 0) && &database != &GetDatabase())
        suppliers = SuppliersOf(GetDatabase());
    if (suppliers)
        static_cast<AncillaryTable&>(member).resolveSupplierLinks(*suppliers);
}

const DatabaseTableType& AncillaryTableType()
{
    // Built on the first call and kept until the program ends, so the pointer passed at
    // registration stays valid.
    static const DatabaseTableType type = [] {
        DatabaseTableType t = TableTypeFor<AncillaryTable>();
        t.afterRead = BindSupplierLinks;
        return t;
    }();
    return type;
}

} // namespace

AncillaryTable* AncillariesOf(Database& database)
{
    return RegisteredTable<AncillaryTable>(database, MemberAncillaries, AncillaryTableType());
}

void SaveAfterCostConversion(Database& database, int member)
{
    // A job or item file's records convert in their own database and are never saved as the shop's.
    if (!database.maySaveTables() || &database != &GetDatabase())
        return;
    // The two saves belong together: the converted table refers to ancillaries by number, and
    // saving it alone would leave numbers for records that are not on disk.
    database.saveMember(MemberAncillaries);
    database.saveMember(member);
}

void RegisterAncillaryTable()
{
    RegisterType<AncillaryTable>(AncillaryTable::TypeId);
    RegisterType<Ancillary>(Ancillary::TypeId);
    RegisterDatabaseTable(MemberAncillaries, &AncillaryTableType());
}
