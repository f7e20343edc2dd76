#pragma once
// Part naming: how the attributes of a job item are read out of a text written in its flat parts. The
// text (the first that begins with the search text, or any text when asked) is cut into fields at the
// separator character, and each element takes one field (by 1-based position, negative from the last) to
// one attribute of the job item (0 the material name, 1 the thickness, 2 the quantity, 10 a cost-table
// entry, the others texts or numbers of the item).
//
// One member of the database (MemberPartNaming), stored in "PARTNAME.BRX" (file type 1): one block of
// PartNaming: int32 enabled, String searchText, int32 useAnyText, int32 separator, int32 keepText, the
// elements as a slot list (int32 count, per slot int32 1 empty or 0 and the element's block: int32
// attribute, enabled, position), int32 removeSearchText. A shorter block leaves the later fields at their
// defaults.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

class Database;

class PartNameElement : public Persistent {
public:
    static constexpr int32_t TypeId = 101102401;

    PartNameElement() = default;
    PartNameElement(int32_t attribute, int32_t enabled, int32_t position)
        : attribute(attribute), enabled(enabled), position(position)
    {
    }

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    PartNameElement* clone() const { return new PartNameElement(attribute, enabled, position); }

    int32_t attribute = -1;   // 0 to 13; -1 none
    int32_t enabled = 1;
    int32_t position = 0;     // 1-based field; negative counts from the last; 0 takes nothing
};

class PartNaming : public Persistent {
public:
    static constexpr int32_t TypeId = 101102402;
    static constexpr int32_t FileType = 1;
    static constexpr const char* FileName = "PARTNAME.BRX";
    static constexpr int SeparatorCount = 5;
    static constexpr int AttributeCount = 14;

    PartNaming();
    PartNaming(const PartNaming& other);
    PartNaming& operator=(const PartNaming&) = delete;
    ~PartNaming() override;

    int32_t typeId() const override { return TypeId; }
    // Reading empties the elements first.
    int io(Archive& archive) override;

    // Every setting, and clones of the other's elements.
    void assign(const PartNaming& other);
    PartNameElement* element(int index) const { return elements.at(index); }
    void addElement(PartNameElement* element) { elements.insertAt(element); }
    void removeElement(int index) { elements.removeAt(index, true); }

    // The separator table: the name shown for an index (0 "Underscore" to 4 "Space") and its character.
    static const char* separatorName(int index);
    static char separatorCharOf(int index);
    char separatorChar() const { return separatorCharOf(separator); }
    // The dictionary message that names attribute 0 to 13; 0 for another number.
    static int attributeMessage(int attribute);

    // The field of the element at index in the text: true with the value and the element's attribute;
    // false at the end (index left as it was: no such element or an empty text) or for an element that
    // takes nothing (disabled, position 0, no such field, an empty field). Every call but the end advances
    // the index.
    bool nextField(const String& text, int& index, String& value, int& attribute) const;

    // PARTNAME.BRX of the database folder. Missing or damaged, the defaults stay; a damaged file is reported
    // and set aside, unchanged, before the next save writes its own.
    bool load(int reportMissing);
    // Refused (false) before the database is loaded or without the right to change tables.
    bool save();

    DynPtrArray<PartNameElement> elements;   // owned, in order
    int32_t enabled = 0;
    String searchText;
    int32_t removeSearchText = 1;
    int32_t useAnyText = 0;
    int32_t separator = 0;
    int32_t keepText = 1;

private:
    void resetSettings();
};

PartNaming* PartNamingOf(Database& database);
// The class with the type registry and MemberPartNaming with the database.
void RegisterPartNaming();
