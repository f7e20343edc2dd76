#pragma once
// The text attribute mapping: texts written in flat parts that begin with a configured prefix carry the
// value of one of the part naming's job item attributes (0 to 13), the prefix cut off ("Q5": quantity 5).
//
// TEXTATTS.BRX (file type 1): the entry slots (an int32 count, then per slot 1 for empty or 0 and the
// entry's block: attribute, enabled, text), then the table's enabled flag.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

class Database;

class TextAttribute : public Persistent {
public:
    static constexpr int32_t TypeId = 1010201301;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    TextAttribute* clone() const { return new TextAttribute(*this); }

    int32_t attribute = -1;   // 0 to 13; -1 none
    int32_t enabled = 1;
    String text;              // the prefix
};

class TextAttributeTable : public Persistent {
public:
    static constexpr int32_t TypeId = 1010201302;
    static constexpr const char* FileName = "TEXTATTS.BRX";
    static constexpr int32_t FileType = 1;

    TextAttributeTable() = default;
    ~TextAttributeTable() override;
    TextAttributeTable(const TextAttributeTable&) = delete;
    TextAttributeTable& operator=(const TextAttributeTable&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // The enabled flag and a clone of every entry of the other.
    void assign(const TextAttributeTable& other);
    // By 0-based index; null out of range.
    TextAttribute* entry(int index) const { return entries.at(index); }
    int count() const { return entries.count(); }
    // Appends the entry, which becomes the table's.
    void addEntry(TextAttribute* added) { entries.insertAt(added, -1); }
    void removeEntry(int index);
    // The attribute of the first enabled entry whose non-empty prefix begins the text (case counts); the
    // prefix is cut off the text. -1, the text unchanged, when none matches.
    int match(String& text) const;

    // The table pattern's load and save of TEXTATTS.BRX; an unreadable file is reported and set aside.
    // Whatever could not be read leaves no entries and the mapping enabled.
    int load(int reportFailures);
    int save();

    DynPtrArray<TextAttribute> entries;   // owned, tried in order
    int32_t enabled = 1;                  // the mapping is applied at all
};

TextAttributeTable* TextAttributesOf(Database& database);

// The classes and the table (MemberTextAttributes); part of the start-up.
void RegisterTextAttributeTable();
