/*
 * Keeps the ordered list of prefixes that give texts an attribute, and loads, saves and copies it.
 * The table owns its entries, so each path that drops one also deletes it. Registration supplies
 * the database with functions to create, load and save the table.
 */
#include "tables/further/TextAttributeTable.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/RecordTable.h"
#include "foundation/TypeRegistry.h"

#include <cstring>

int TextAttribute::io(Archive& archive)
{
    archive.ioInt(attribute);
    archive.ioInt(enabled);
    archive.ioString(text);
    return archive.endBlock();
}

TextAttributeTable::~TextAttributeTable()
{
    entries.deleteAllObjects();
}

int TextAttributeTable::io(Archive& archive)
{
    // An empty slot in the middle has no meaning here; it is read as the file has it and skipped by match.
    IoSlotList(archive, entries);
    archive.ioInt(enabled);
    return archive.endBlock();
}

void TextAttributeTable::assign(const TextAttributeTable& other)
{
    // Clearing the entries first would empty the source if a table were assigned to itself.
    if (&other == this)
        return;
    entries.deleteAllObjects();
    for (const TextAttribute* e : other.entries)
        entries.insertAt(e ? e->clone() : nullptr, -1);
    enabled = other.enabled;
}

void TextAttributeTable::removeEntry(int index)
{
    // With false, removeAt only hands the entry back, and it is deleted here; an index out of
    // range does nothing.
    if (index >= 0 && index < entries.count())
        delete entries.removeAt(index, false);
}

// List order decides between overlapping prefixes: with "Q" ahead of "QT", the text "QT5" matches
// "Q" and becomes "T5". The table's own enabled flag is not consulted here.
int TextAttributeTable::match(String& text) const
{
    for (const TextAttribute* e : entries) {
        if (!e || !e->enabled || e->text.isEmpty())
            continue;
        const std::size_t n = std::strlen(e->text.c_str());
        // A text shorter than the prefix differs at its terminator, so it cannot match.
        if (std::strncmp(text.c_str(), e->text.c_str(), n) == 0) {
            text = String(text.c_str() + n);
            return e->attribute;
        }
    }
    return -1;
}

int TextAttributeTable::load(int reportFailures)
{
    entries.deleteAllObjects();
    enabled = 1;
    const String path = DatabaseFilePath(FileName);
    if (ReadTableFile(*this, path.c_str(), FileType, nullptr, reportFailures) == TableFileRead)
        return 1;
    // A failed read may have left some entries or a changed flag behind, so the defaults are set
    // again.
    entries.deleteAllObjects();
    enabled = 1;
    return 0;
}

int TextAttributeTable::save()
{
    return WriteTableFile(*this, DatabaseFilePath(FileName).c_str(), FileType);
}

TextAttributeTable* TextAttributesOf(Database& database)
{
    return static_cast<TextAttributeTable*>(database.member(MemberTextAttributes));
}

void RegisterTextAttributeTable()
{
    RegisterType<TextAttributeTable>(TextAttributeTable::TypeId);
    RegisterType<TextAttribute>(TextAttribute::TypeId);
    // Static because the registration receives its address, which has to stay valid after this
    // function returns.
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new TextAttributeTable(); };
        t.fileName = TextAttributeTable::FileName;
        t.fileType = TextAttributeTable::FileType;
        t.load = [](Persistent& member, int report) { return static_cast<TextAttributeTable&>(member).load(report); };
        t.save = [](Persistent& member) { return static_cast<TextAttributeTable&>(member).save(); };
        return t;
    }();
    RegisterDatabaseTable(MemberTextAttributes, &type);
}
