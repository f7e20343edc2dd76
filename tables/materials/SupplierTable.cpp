/*
 * Holds the suppliers with their items, reads and writes them, and registers the table with the
 * database. Suppliers and items are addressed by slot number from 1, with 0 for none, so empty
 * slots are kept in copies to leave the numbers unchanged. Reading branches on the archive's file
 * type, while writing uses a single layout. Lookups that miss answer null, 0 or a stand-by none
 * item, depending on the method and its arguments.
 */
#include "tables/materials/SupplierTable.h"

#include "database/Database.h"
#include "database/ValueTable.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"

namespace {

enum : int { TextSuppliers = 2695 };

// These are the older types whose layouts the io methods still read; -1 closes the list.
const int SupplierOlderFileTypes[] = {1, 2, -1};

// The layout a list is stored in: files of type 3 (and whole-database sections) keep slot markers;
// types 1 and 2 a bare count of objects.
bool HasSlotMarkers(const Archive& archive)
{
    return archive.fileType() != 1 && archive.fileType() != 2;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Supplier

Supplier::Supplier()
{
    // The none item carries the dictionary's word for none as its code, so a caller that gets it
    // from item can show it like any other.
    noneItem.code.assign(TheDictionary().text(TextNone));
}

int Supplier::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioDouble(percentage);
    archive.endFixedPart();
    // Writing ignores the file type and keeps the slot markers. Reading has to follow the type,
    // because types 1 and 2 have no markers to find.
    if (archive.isWriting()) {
        WriteSlotListAsIs(archive, items);
    } else if (HasSlotMarkers(archive)) {
        IoSlotList(archive, items);
    } else {
        ReadCountedList(archive, items);
    }
    return archive.endBlock();
}

void Supplier::assign(const Supplier& other)
{
    if (&other == this)
        return;
    name = other.name;
    percentage = other.percentage;
    items.deleteAllObjects();
    // Empty slots are copied as null. With items in slots 1 and 3, the copy's second item is still
    // number 3; skipping the gap would make it number 2.
    for (const SupplierItem* i : other.items)
        items.insertAt(i ? i->clone() : nullptr, -1);
}

Supplier* Supplier::clone() const
{
    Supplier* copy = new Supplier;
    copy->assign(*this);
    // The origin is copied here and not in assign, so assigning to an existing supplier leaves
    // that supplier's origin as it was.
    copy->origin = origin;
    return copy;
}

const SupplierItem* Supplier::item(int index, bool nullIfAbsent) const
{
    if (const SupplierItem* found = itemOrNull(index))
        return found;
    // The none item is a member of this supplier, so the pointer must not be deleted or used after
    // the supplier is gone.
    return nullIfAbsent ? nullptr : &noneItem;
}

int Supplier::addItem(SupplierItem* added)
{
    // The helper answers a slot counted from 0, while item numbers start at 1.
    return StoreInFreeSlot(items, added) + 1;
}

bool Supplier::removeItem(int index)
{
    // Number 0 means no item and would become slot -1, so it is turned away first.
    return index >= 1 && DeleteSlot(items, index - 1);
}

int Supplier::firstItemIndex() const
{
    return FirstUsedSlot(items);
}

int Supplier::findItem(const char* code) const
{
    return FindByText(items, &SupplierItem::code, code);
}

int Supplier::findMatching(const SupplierItem* other) const
{
    if (!other)
        return 0;
    // References are tried on all items before any code is, so an equal reference in slot 5 beats
    // an equal code in slot 1. An empty reference is not tried, as it would match items that have
    // none either.
    if (!other->reference.isEmpty())
        for (int i = 0; i < items.count(); ++i)
            if (items.at(i) && items.at(i)->reference.compareNatural(other->reference.c_str(), true, true) == 0)
                return i + 1;
    if (!other->code.isEmpty())
        for (int i = 0; i < items.count(); ++i)
            if (items.at(i) && items.at(i)->code.equals(other->code))
                return i + 1;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The table

const RecordTableInfo SupplierTable::Info = {"SUPPLIER.BRX", 3, SupplierOlderFileTypes, TextSuppliers, nullptr};

int SupplierTable::io(Archive& archive)
{
    if (archive.isWriting()) {
        WriteSlotListAsIs(archive, records);
    } else if (archive.fileType() == 1) {
        // The oldest files held one unnamed list of items; it joins the suppliers only when it has any.
        Supplier* single = new Supplier(TheDictionary().text(TextNewRecord));
        DynPtrArray<SupplierItem> read;
        ReadCountedList(archive, read);
        for (SupplierItem* item : read)
            if (item)
                single->addItem(item);
        // The items now belong to the new supplier, so the temporary list lets go of them before
        // it is destroyed.
        read.setSize(0);
        // An empty or damaged list adds no supplier; deleting it also ends the items it had taken
        // over.
        if (single->firstItemIndex() && !archive.failed())
            add(single);
        else
            delete single;
    } else if (archive.fileType() == 2) {
        // The suppliers come as a bare count, and Supplier::io reads their items the same way,
        // since it checks the same file type.
        ReadCountedList(archive, records);
    } else {
        ioRecords(archive);
    }
    return archive.endBlock();
}

const SupplierItem* SupplierTable::supplierItem(int supplier, int item, bool nullIfAbsent) const
{
    const Supplier* found = recordOrNull(supplier);
    if (const SupplierItem* wanted = found ? found->itemOrNull(item) : nullptr)
        return wanted;
    // The fallback is the none item of the none record 0, so with nullIfAbsent false the caller
    // gets an item even when the supplier itself is missing.
    return nullIfAbsent ? nullptr : record(0).item(0, false);
}

String SupplierTable::describe(int supplier, int item) const
{
    String text;
    const Supplier* found = recordOrNull(supplier);
    if (!found)
        return text;
    text.format("%s", found->name.c_str());
    // A missing item leaves the supplier's name alone, and a missing supplier leaves the text
    // empty.
    if (const SupplierItem* wanted = found->itemOrNull(item))
        text.appendFormat(": %s", wanted->code.c_str());
    return text;
}

void SupplierTable::findByNames(const char* supplierName, const char* itemCode, int& supplier, int& item) const
{
    supplier = 0;
    item = 0;
    bool byName = supplierName && *supplierName;
    bool byCode = itemCode && *itemCode;
    if (!byName && !byCode)
        return;
    // A given name settles the supplier: the first one so named ends the search, even when it
    // lacks the code and item stays 0. With a code alone the search goes on until some supplier
    // has it. If only the second supplier holds the code, the code alone gives 2 and its item, but
    // together with the first one's name it gives 1 and 0.
    for (int i = 1; i <= records.count() && supplier == 0; ++i) {
        const Supplier* s = recordOrNull(i);
        if (!s)
            continue;
        if (byName) {
            if (!s->name.equalsNoCase(supplierName))
                continue;
            supplier = i;
        }
        if (byCode) {
            item = s->findItem(itemCode);
            if (item && !byName)
                supplier = i;
        }
    }
}

bool SupplierTable::save()
{
    // The type written must be the one whose reading branch expects slot markers, as io writes
    // those for any type.
    return WriteTableFileOrTell(*this, DatabaseFilePath(Info.fileName).c_str(), Info.fileType, TextCannotOpen) != 0;
}

// ------------------------------------------------------------------------------------------------
// Registration

namespace {

// Suppliers take no part in merging or compaction: job files never carry them.
const DatabaseTableType& SupplierTableType()
{
    // Built once on first use. Its address serves as the identity of the table type, so
    // registration and SuppliersOf must both get it from here.
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new SupplierTable(); };
        t.fileName = SupplierTable::Info.fileName;
        t.fileType = SupplierTable::Info.fileType;
        t.load = [](Persistent& member, int reportMissing) {
            return int(static_cast<SupplierTable&>(member).load(reportMissing));
        };
        t.save = [](Persistent& member) { return int(static_cast<SupplierTable&>(member).save()); };
        t.prepare = [](Persistent& member) {
            SupplierTable& table = static_cast<SupplierTable&>(member);
            // These texts come from the dictionary and not from the file, so they are set on the
            // table separately.
            table.nameNoneRecords();
            table.caption.assign(TheDictionary().text(TextSuppliers));
        };
        return t;
    }();
    return type;
}

} // namespace

SupplierTable* SuppliersOf(Database& database)
{
    Persistent* member = database.member(MemberSuppliers);
    // The cast is valid only if the member was made by this table type, so the type's address is
    // compared first; a member of another type gives null.
    return member && database.memberType(MemberSuppliers) == &SupplierTableType() ? static_cast<SupplierTable*>(member)
                                                                                  : nullptr;
}

void RegisterSupplierTable()
{
    RegisterType<SupplierTable>(SupplierTable::TypeId);
    RegisterType<Supplier>(Supplier::TypeId);
    RegisterType<SupplierItem>(SupplierItem::TypeId);
    RegisterDatabaseTable(MemberSuppliers, &SupplierTableType());
}
