#include "tables/machines/MachineComboBox.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolPluginSupport.h"

namespace {
enum : int { ComboTextUnknown = 251 };
}

String MachineComboText(const Machine& machine, bool isDefault)
{
    ToolPluginHooks& hooks = TheToolPluginHooks();
    PluginFacts facts;
    const bool loaded = hooks.probe && !machine.pluginPath.isEmpty() &&
                        hooks.probe(machine.pluginPath.c_str(), machine.folderPath().c_str(), false, facts);
    String text;
    text.format("%s%s (%s)", machine.name.c_str(), isDefault ? "*" : "",
                loaded ? facts.description.c_str() : TheDictionary().text(ComboTextUnknown));
    return text;
}

MachineComboBox::MachineComboBox(Window* parent, int itemId, int* index) : ComboBox(parent, itemId, index)
{
    setByData(true);
    fill();
}

void MachineComboBox::fill()
{
    clear();
    Database& database = GetDatabase();
    const String& defaultName = database.setup().machineName;
    for (int i = 0; i < database.machineCount(); ++i)
        if (const Machine* machine = database.machine(i))
            addString(MachineComboText(*machine, machine->name.equalsNoCase(defaultName.c_str())).c_str(), i);
}
