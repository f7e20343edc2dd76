/*
 * Keeps one shared set of look-up pointers and answers through it; a pointer not yet installed
 * leads to the same result as a record that was not found.
 */
#include "tables/components/AttachmentTableHooks.h"

#include "database/RecordTable.h"

AttachmentTableHooks& TheAttachmentTableHooks()
{
    static AttachmentTableHooks hooks;
    return hooks;
}

bool DamperRecord(int index, DamperRecordFacts& out)
{
    auto lookup = TheAttachmentTableHooks().damperRecord;
    // Index 0 and a missing look-up stop the test early, leaving out unwritten.
    return index != 0 && lookup && lookup(index, out);
}

namespace {

String NamedOrNone(bool (*lookup)(int, String&), int index)
{
    String name;
    if (index != 0 && lookup && lookup(index, name))
        return name;
    return NoneRecordName(index != 0);
}

} // namespace

String AirturnRecordName(int index)
{
    return NamedOrNone(TheAttachmentTableHooks().airturnRecordName, index);
}

String SupportRecordName(int index)
{
    return NamedOrNone(TheAttachmentTableHooks().supportRecordName, index);
}
