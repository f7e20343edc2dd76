#pragma once
// The records a tool table is made of: fixed tool values, the definitions of per-material and rule items,
// rules, rows of values, rule tables keyed by size or text, and the per-material records. Each is a stored
// class of its own; ToolTable.h holds the table and its lookups.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class ToolTable;

// Item kinds: what the number (or text) of a tool value holds.
enum : int32_t {
    ToolKindNumber = 0,   // a length in the database's unit
    ToolKindInteger = 1,
    ToolKindYesNo = 2,
    ToolKindThreeWay = 3,
    ToolKindListChoice = 4,   // a position in the machine's list of tool tables
    ToolKindText = 5
};

// The key of a rule table's open-ended last range.
constexpr double OpenRangeKey = 2147483647.0;

// A table holds a thousand material records, each with a few short lists: their arrays grow a few slots at
// a time, not the usual 32.
constexpr int SmallListStep = 4;

// The text a new text value holds until it is given one (message 162).
const char* DefaultToolText();

// Appends a clone of each element of from.
template <class T> void AppendClones(const DynPtrArray<T>& from, DynPtrArray<T>& to)
{
    for (const T* element : from)
        if (element)
            to.insertAt(element->clone());
}

// One fixed value of a tool.
class Tool : public Persistent {
public:
    static constexpr int32_t TypeId = 13903;

    Tool() = default;
    Tool(const char* code, const char* name, double number, int32_t kind);
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    Tool* clone() const;

    String name;      // as TOOLBASE.TXT names the code
    String code;      // "TI32"
    double number = 0.0;
    String text;      // the value when kind is ToolKindText
    int32_t kind = ToolKindNumber;
};

// An item whose values live in the material records' rows or in a rule's tables.
class ToolItem : public Persistent {
public:
    static constexpr int32_t TypeId = 13905;

    ToolItem() = default;
    ToolItem(const char* code, const char* name, int32_t kind);
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    ToolItem* clone() const;

    String name;
    String code;
    int32_t kind = ToolKindNumber;
};

// A condition ("CC" and a number) under which its items take the values of its rule tables.
class ToolRule : public Persistent {
public:
    static constexpr int32_t TypeId = 14019901;

    ToolRule() = default;
    ToolRule(const char* code, const char* name, int32_t kind);
    ~ToolRule() override;
    ToolRule(const ToolRule&) = delete;
    ToolRule& operator=(const ToolRule&) = delete;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    // The kind is the tool base file's and lives in memory only: a copy has 0.
    ToolRule* clone() const;

    String name;
    String code;
    int32_t kind = 0;                 // not stored
    // Owning; an item's position is its value's position in every row.
    DynPtrArray<ToolItem> items{true, SmallListStep};
};

// One row of values: a number and a text per item, at the item's position.
class ToolValueRow : public Persistent {
public:
    static constexpr int32_t TypeId = 13901;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    // The numbers with the text at each of their positions (empty where there is none); texts beyond the
    // numbers are not copied.
    ToolValueRow* clone() const;
    // A row for itemCount items taking the values of source where it has them (0 and the default text
    // elsewhere).
    static ToolValueRow* like(const ToolValueRow* source, int itemCount);

    // The values at an item's position; a shorter row reads 0 and an empty text there.
    double number(int position) const;
    const char* text(int position) const;

    std::vector<double> numbers;
    std::vector<String> texts;
};

// The values of one rule for one material record: a row per key, the keys either ascending upper bounds of
// size ranges or texts.
class ToolRuleTable : public Persistent {
public:
    static constexpr int32_t TypeId = 23039901;

    ToolRuleTable() = default;
    ~ToolRuleTable() override;
    ToolRuleTable(const ToolRuleTable&) = delete;
    ToolRuleTable& operator=(const ToolRuleTable&) = delete;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    ToolRuleTable* clone() const;

    // A number key in order, with a row that copies the row of the range it splits; -1 for a text-keyed
    // table. An existing key adds nothing. Answers the key's position.
    int insertNumberKey(double value, int itemCount);
    // A text key in natural order ignoring case; the table becomes text-keyed. Answers its position.
    int insertTextKey(const char* text, int itemCount);
    // Removes key k with its row; the open-ended last number key is refused with message 2424 (0).
    // Answers the number keys left.
    int removeKey(int k);

    std::vector<double> keys;
    std::vector<String> textKeys;
    DynPtrArray<ToolValueRow> rows{true, SmallListStep};   // owning, one per key
    int32_t byText = 0;
};

// The values of one material and gauge thickness: the first row holds the table's items, and there is one
// rule table per rule of the table.
class ToolMaterialRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 13902;

    // Empty, as the class registry makes it.
    ToolMaterialRecord() = default;
    // A record for the table's items and rules (zeros and default texts), appended to the table.
    ToolMaterialRecord(ToolTable& table, const char* materialName, double thickness);
    ~ToolMaterialRecord() override;
    ToolMaterialRecord(const ToolMaterialRecord&) = delete;
    ToolMaterialRecord& operator=(const ToolMaterialRecord&) = delete;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // A record of another name and thickness with copies of source's values, appended to the table.
    static ToolMaterialRecord* copyFrom(ToolTable& table, const char* materialName, double thickness,
                                        const ToolMaterialRecord& source);
    // An unowned copy.
    ToolMaterialRecord* clone() const;
    // Appends a row with a zero and the default text per item.
    void addItemRow(int itemCount);
    // The gauge as the material table shows it (number or thickness); "0" when material or gauge is gone.
    String gaugeText() const;

    String materialName;
    double thickness = 0.0;
    DynPtrArray<ToolValueRow> rows{true, SmallListStep};          // owning; lookups read the first
    DynPtrArray<ToolRuleTable> ruleTables{true, SmallListStep};   // owning; one per rule, at its position
};
