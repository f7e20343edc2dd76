#pragma once
// The specification picker: a combo box of the specifications that fit the filters its owner sets (the
// rows must hold a condition for each filter value, a kind, a list of allowed names), by name, bound to a
// 1-based specification index. Linked to a material combo box, it paints red every specification without
// a row for the material chosen there. The record form's material section reaches it through its hooks.

#include "controls/StyledComboBox.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <vector>

class ConditionEntry;
class ParameterSet;
class SpecTable;

// The specifications a picker offers: the present records of the kind (-1: any) that have a row matching
// every filter (id, value) and, when names are given, whose name is among them; sorted by name in natural
// order ignoring case. 1-based indices.
struct SpecFilter {
    int id;
    double value;
};
std::vector<int> SpecificationChoices(const SpecTable& table, int kind, const std::vector<SpecFilter>& filters,
                                      const std::vector<String>* allowedNames);
// Whether the specification has a row for the material (condition 3000); any index below 1 fits.
bool SpecificationFitsMaterial(const SpecTable& table, int index, int material);
// The name a new specification is offered: message 136 when no present record has it, else message 136
// with the first number from 2 to 998 that none has (exact comparison); message 136 when all are taken.
String ProposeSpecificationName(const SpecTable& table);

class SpecComboBox : public MarkedComboBox {
public:
    // table: not owned; null: the current database's. kind -1: any.
    SpecComboBox(Window* parent, int itemId, int* index, SpecTable* table, int kind, bool offerNone);
    SpecComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index, SpecTable* table,
                 int kind, bool offerNone);
    ~SpecComboBox() override;

    void setTable(SpecTable* table, int kind, bool refillNow);
    // Adds a filter unless one with that id and exactly that value is there; answers the number of filters.
    int addFilter(int id, double value);
    // Answers the number removed.
    int removeFilter(int id);
    void setAllowedNames(const std::vector<String>& names);
    // Answers the number of entries.
    int refill(bool reloadValue);
    // The data of the selected entry, -1 without one.
    int selectedIndex();
    // The first specification's index (after the none entry), else offerNone - 1.
    int firstIndex();
    // The entry's position, -1 (nothing selected) when no entry carries the index.
    int select(int index);
    // Red for specifications without a row for the material chosen in the linked combo box.
    void linkMaterials(MarkedComboBox* materials);
    int isMatch(intptr_t data) override;

    const SpecTable* shownTable() const;
    const std::vector<SpecFilter>& filterValues() const { return filters; }

private:
    SpecTable* table;   // not owned; may be null
    int kind;
    bool offerNone;
    std::vector<SpecFilter> filters;
    std::vector<String> allowed;
    bool namesGiven = false;
};

// The record form's field 19: this picker for the item's specification, used by the material section, its
// caption opening the specification page at the item's specification.
void RegisterSpecificationFormField();
// Fills the record form's specification hooks with this picker (and the material restriction with the
// material pickers' fill) and registers field 19. Part of the start-up.
void InstallSpecificationPickerHooks();
