#include "tables/machines/ToolTableComboBox.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <cstring>

namespace {

enum : int { TextDefault = 1604 };

}  // namespace

ToolTableComboBox::ToolTableComboBox(Window* parent, int itemId, String* stem, Machine* machine, bool headers)
    : ComboBox(parent, itemId), bound(stem), machine(machine), headers(headers)
{
    fill();
}

void ToolTableComboBox::fill()
{
    clear();
    stems.clear();
    Database& database = GetDatabase();
    auto add = [&](const String& text, const String& stem) {
        addText(text.c_str());
        stems.push_back(stem);
    };
    auto listed = [&](const String& stem) {
        for (const String& value : stems)
            if (value.equals(stem))
                return true;
        return false;
    };
    for (int type = 0; type < ToolTypeCount; ++type) {
        String code(Machine::toolTypeCode(type));
        if (headers) {
            String header;
            header.format("%s %s", TheDictionary().text(TextDefault), Machine::toolTypeName(type).c_str());
            add(header, code);
        }
        int machines = machine ? 1 : database.machineCount();
        for (int m = 0; m < machines; ++m) {
            const Machine* owner = machine ? machine : database.machine(m);
            if (!owner)
                continue;
            for (const ToolTable* table : owner->toolTables) {
                if (!table || std::strncmp(table->stem.c_str(), code.c_str(), 2) != 0 || listed(table->stem))
                    continue;
                add(String("   ").plusString(table->name), table->stem);
            }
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
    setCurSel(found);
    return bound ? 1 : 0;
}
