/*
 * Stores damper records, compares them and hands their values to the attachment drawing code.
 * Registration ties the table to its database member, the same key DampersOf uses to find it. The
 * drawing side gets its data through a hook that copies a record's fields into a plain structure,
 * so it doesn't handle the record itself.
 */
#include "tables/further/DamperTable.h"

#include "database/Database.h"
#include "foundation/TypeRegistry.h"
#include "tables/components/AttachmentTableHooks.h"

namespace {

enum : int { TextDampers = 3488 };

}  // namespace

const RecordTableInfo DamperTable::Info = {"DAMPER.BRX", 1, nullptr, TextDampers, &DatabaseMerger::resolveDamper};

// The order of these calls is the layout of the stored record: moving or inserting a field shifts
// those after it. The origin and the blade values come after the fixed part.
int Damper::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioDouble(lengthDeduction);
    archive.ioDouble(offset);
    archive.ioDouble(firstHoleSize);
    archive.ioInt(option);
    archive.ioDouble(angle);
    archive.ioDouble(secondHoleSize);
    archive.ioDouble(initialValue);
    archive.endFixedPart();
    archive.ioString(origin);
    archive.ioInt(bladeFlag);
    archive.ioDouble(bladeDiameter);
    archive.ioDouble(bladeThickness);
    return archive.endBlock();
}

bool Damper::equals(const Damper* other, int mode) const
{
    if (!other || !name.equals(other->name))
        return false;
    // Mode 1 also compares five values, exactly and without a tolerance; in other modes an equal
    // name is enough. The second hole size, the initial value, the origin and the blade values are
    // not compared in either case.
    return mode != 1 || (lengthDeduction == other->lengthDeduction && offset == other->offset &&
                         firstHoleSize == other->firstHoleSize && option == other->option && angle == other->angle);
}

DamperTable* DampersOf(Database& database)
{
    return RegisteredTable<DamperTable>(database, MemberDampers, TableTypeFor<DamperTable>());
}

const Damper* DamperRecordOrNull(int index)
{
    DamperTable* table = DampersOf(GetDatabase());
    return table ? table->recordOrNull(index) : nullptr;
}

void RegisterDamperTable()
{
    RegisterType<DamperTable>(DamperTable::TypeId);
    RegisterType<Damper>(Damper::TypeId);
    RegisterDatabaseTable(MemberDampers, &TableTypeFor<DamperTable>());
    // What the item's damper drawing reads: the holes (a named size draws its feature, none draws
    // nothing), the offset from the edge and the angle round it. The records hold no blade of their own.
    TheAttachmentTableHooks().damperRecord = [](int index, DamperRecordFacts& out) {
        // The record is looked up at each call in the database current at that moment. Without a
        // record the hook answers false and leaves the output as it was.
        const Damper* record = DamperRecordOrNull(index);
        if (!record)
            return false;
        out.name = record->name;
        out.referenceValue = record->initialValue;
        out.sizeDeduction = record->lengthDeduction;
        out.optionFlag = record->option;
        // One hole with a size other than HoleSizeNone is enough to set the flag.
        out.holeFlag = record->firstHoleSize != HoleSizeNone || record->secondHoleSize != HoleSizeNone ? 1 : 0;
        out.bladeFlag = record->bladeFlag;
        out.bladeDiameter = record->bladeDiameter;
        out.bladeThickness = record->bladeThickness;
        out.inset = record->offset;
        out.holeSize = record->firstHoleSize;
        out.secondHoleSize = record->secondHoleSize;
        out.position = record->angle;
        return true;
    };
}
