#pragma once
// One tool of a machine (a torch, a marker, a drill ...) with the values that cutting, nesting and NC output
// read by tool item code: fixed tools first, then the per-material values of the material being cut, then
// the rule tables, whose row a size or a text chooses. Stored alone in its own file, named by its stem.
//
// Lookups are reached from the worker threads of nesting and NC output as well as from the user-interface
// thread, so they change nothing: a material selection hands out the material record, and every lookup
// that needs per-material or rule values takes that record. Two workers on different materials of one
// table each hold their own record. Only selecting with the create flag (an edit) adds to the table.

#include "tables/machines/ToolRecords.h"

#include <cstdint>
#include <vector>

class ToolTable : public Persistent {
public:
    static constexpr int32_t TypeId = 13904;

    explicit ToolTable(const char* name = "");
    ~ToolTable() override;
    ToolTable(const ToolTable&) = delete;
    ToolTable& operator=(const ToolTable&) = delete;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Copies name, stem, numbers, state and clones of the tools, items, rules and material records;
    // setting1, setting2 and texts stay.
    void assign(const ToolTable& other);
    ToolTable* clone() const;
    // The stem and ".BRX".
    String fileName() const;
    bool isTypePT() const;

    // --- material selection
    // The record of the material and gauge (asked of the material table); none when the material table
    // does not know the pair.
    ToolMaterialRecord* selectMaterial(int material, int gauge, int create);
    // The record of that material name within 0.0005 of the thickness; none when there is none, unless
    // create is set: then a new record for it is added to the table (an edit, never from a worker).
    ToolMaterialRecord* selectMaterialByName(const char* materialName, double thickness, int create);
    // The record of that exact name nearest in thickness, at any distance; the first of equals wins.
    ToolMaterialRecord* nearestMaterialRecord(const char* materialName, double thickness, double& best) const;
    // A copy of the nearest record of that name under the new name and thickness, appended; none when the
    // table has no record of that name.
    ToolMaterialRecord* addMaterialRecordLike(const char* materialName, double thickness);

    // --- lookups: 1 when found, 0 (value untouched) when not. Fixed tools and per-material items compare
    // codes ignoring case, rules exactly. record: the selected material record, or none (fixed tools only).
    int findTool(const char* code, double& value, double size, const ToolMaterialRecord* record) const;
    int findToolInt(const char* code, int& value, int size, const ToolMaterialRecord* record) const;
    int findToolByText(const char* code, double& value, const char* key, const ToolMaterialRecord* record) const;
    int findText(const char* code, String& value, double size, const ToolMaterialRecord* record) const;
    int findTextByText(const char* code, String& value, const char* key, const ToolMaterialRecord* record) const;
    int findDirect(const char* code, double& value, const ToolMaterialRecord* record) const;
    int findDirectText(const char* code, String& value, const ToolMaterialRecord* record) const;

    // The rule and item position of a rule item code ("TI05" in any rule, "TI05CC01" in rule CC01).
    int resolveRuleItem(const char* code, const ToolMaterialRecord* record, int& rule, int& item) const;
    // ... and the row whose range holds the size (size <= key), or whose text key equals the text.
    int ruleRowByNumber(const char* code, double size, const ToolMaterialRecord* record, int& rule, int& item,
                        int& row) const;
    int ruleRowByText(const char* code, const char* key, const ToolMaterialRecord* record, int& rule, int& item,
                      int& row) const;
    // The value at rule table `rule`, row `row`, item position `item` of the record.
    double ruleNumber(int rule, int item, int row, const ToolMaterialRecord* record) const;
    String ruleText(int rule, int item, int row, const ToolMaterialRecord* record) const;
    // The keys (below the open range) and text keys of every rule of that code (ignoring case) in the
    // record; answers how many were appended.
    int collectRuleKeys(const char* ruleCode, std::vector<double>& keys, const ToolMaterialRecord* record) const;
    int collectRuleTextKeys(const char* ruleCode, std::vector<String>& keys, const ToolMaterialRecord* record) const;

    String name;                                 // "NULL TOOL" for a machine's empty tool
    int32_t setting1 = 1;
    int32_t setting2 = 1;
    DynPtrArray<Tool> tools;                     // owning: the fixed values
    std::vector<String> texts;
    DynPtrArray<ToolItem> items;                 // owning: the per-material items
    std::vector<double> numbers;
    DynPtrArray<ToolMaterialRecord> materialRecords;   // owning
    String stem;                                 // "CT1": the tool type's code and more; the file's name
    DynPtrArray<ToolRule> rules;                 // owning
    int32_t state = 1;                           // 0 off, 1 available, 2 default table of its type

private:
    void clear();
    // The fixed tool of the code (then 0), or the item position of the code in the record's first row,
    // -1 when neither.
    int directPlace(const char* code, const ToolMaterialRecord* record, const Tool*& tool,
                    const ToolValueRow*& row) const;
    // The record's table of rule position `rule` when that rule has the code (ignoring case).
    const ToolRuleTable* ruleTableOfCode(int rule, const char* ruleCode, const ToolMaterialRecord* record) const;
};
