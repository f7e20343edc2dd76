/*
 * Finds tool tables by the first two characters of their stem and offers them in a drop-down whose
 * choice is kept as a stem, not as a position. ToolTablesOfType does the search; fill turns its
 * answers into entry texts and stores the matching stem in the same step, so an entry's index is
 * also its index in the stem list. load and save translate between that index and the bound
 * string, so load finds nothing in a list that has not been filled.
 */
#include "tables/machines/ToolTableComboBox.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <cstring>

namespace {

enum : int { TextDefault = 1604 };

}  // namespace

std::vector<ToolTableListing> ToolTablesOfType(const Machine* machine, int type)
{
    std::vector<ToolTableListing> found;
    Database& database = GetDatabase();
    const char* code = Machine::toolTypeCode(type);
    const int machines = machine ? 1 : database.machineCount();
    for (int m = 0; m < machines; ++m) {
        const Machine* owner = machine ? machine : database.machine(m);
        if (!owner)
            continue;
        for (const ToolTable* table : owner->toolTables) {
            // Two characters decide the type: a stem "CT1" matches a type code that begins with
            // "CT".
            if (!table || std::strncmp(table->stem.c_str(), code, 2) != 0)
                continue;
            bool listed = false;
            for (const ToolTableListing& entry : found)
                listed = listed || entry.stem.equals(table->stem);
            if (!listed)
                found.push_back({table->stem, table->name});
        }
    }
    return found;
}

ToolTableComboBox::ToolTableComboBox(Window* parent, int itemId, String* stem, Machine* machine, bool headers)
    : ComboBox(parent, itemId), bound(stem), machine(machine), headers(headers)
{
    fill();
}

void ToolTableComboBox::fill()
{
    clear();
    stems.clear();
    auto add = [&](const String& text, const String& stem) {
        addText(text.c_str());
        stems.push_back(stem);
    };
    for (int type = 0; type < ToolTypeCount; ++type) {
        if (headers) {
            String header;
            header.format("%s %s", TheDictionary().text(TextDefault), Machine::toolTypeName(type).c_str());
            add(header, String(Machine::toolTypeCode(type)));
        }
        for (const ToolTableListing& table : ToolTablesOfType(machine, type)) {
            bool listed = false;
            // The search drops repeats within one type; this also covers stems of earlier types
            // and the bare code of a header.
            for (const String& value : stems)
                listed = listed || value.equals(table.stem);
            if (!listed)
                add(String("   ").plusString(table.name), table.stem);
        }
    }
}

String ToolTableComboBox::stemAt(int index) const
{
    return index >= 0 && std::size_t(index) < stems.size() ? stems[std::size_t(index)] : String();
}

int ToolTableComboBox::save()
{
    if (bound)
        *bound = stemAt(getCurSel());
    return 1;
}

int ToolTableComboBox::load()
{
    int found = -1;
    for (std::size_t i = 0; bound && i < stems.size() && found < 0; ++i)
        if (stems[i].equals(*bound))
            found = int(i);
    // Without a match this is -1, which clears the selection; a save after that writes an empty
    // stem.
    setCurSel(found);
    return bound ? 1 : 0;
}
