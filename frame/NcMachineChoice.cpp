#include "frame/NcMachineChoice.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"

#include <windows.h>

#include <cstring>

namespace {

enum : int { NcTextProgramFilter = 1720 };

// The extension after the name's last dot, with the dot; empty when the name has none.
String NcExtensionOf(const char* fileName)
{
    if (!fileName)
        return String();
    const char* name = fileName;
    for (const char* p = fileName; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':')
            name = p + 1;
    const char* dot = std::strrchr(name, '.');
    return String(dot ? dot : "");
}

} // namespace

String NcProgramPattern(const Machine* machine)
{
    String pattern("*.");
    pattern.append(machine ? machine->ncExtension.c_str() : "");
    return pattern;
}

String NcProgramFilterText(const Machine* machine)
{
    String text;
    text.format("%s %s (%s)", machine ? machine->name.c_str() : "", DictionaryText(NcTextProgramFilter),
                NcProgramPattern(machine).c_str());
    return text;
}

NcMachineChoice ChooseNcMachine(const std::vector<String>& extensions, int chosenFilter, const char* fileName)
{
    NcMachineChoice choice;
    const int machines = static_cast<int>(extensions.size());
    if (machines == 1) {
        choice.machine = 0;
        return choice;
    }
    const String extension = NcExtensionOf(fileName);
    if (chosenFilter >= 0 && chosenFilter < machines) {
        choice.machine = chosenFilter;
        String pattern("*.");
        pattern.append(extensions[static_cast<size_t>(chosenFilter)].c_str());
        String ofFile("*");
        ofFile.append(extension.c_str());
        choice.doubtful = std::strcmp(pattern.c_str(), ofFile.c_str()) != 0;
    } else {
        const char* bare = extension.isEmpty() ? "" : extension.c_str() + 1;
        int matches = 0;
        for (int i = 0; i < machines; ++i)
            if (!extension.isEmpty() && std::strcmp(extensions[static_cast<size_t>(i)].c_str(), bare) == 0) {
                if (matches++ == 0)
                    choice.machine = i;
            }
        choice.doubtful = matches > 1;
    }
    choice.ask = choice.machine < 0 || (choice.doubtful && machines >= 2);
    return choice;
}

MachineChoiceDialog::MachineChoiceDialog(Window* owner, const char* title, const char* message, int machine)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), titleText(title ? title : ""),
      messageText(message ? message : ""), preselected(machine)
{
}

int MachineChoiceDialog::onInit(WindowMessage&)
{
    setText(titleText.c_str());
    HWND list = GetDlgItem(handle(), ItemMachines);
    SetDlgItemTextA(handle(), ItemMessage, messageText.c_str());
    Database& db = GetDatabase();
    const int count = db.machineCount();
    for (int i = 0; i < count; ++i) {
        Machine* m = db.machine(i);
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m ? m->name.c_str() : ""));
    }
    int entry = preselected;
    if (entry < 0 || entry >= count) {
        entry = -1;
        Machine* current = db.currentMachine();
        for (int i = 0; i < count; ++i)
            if (db.machine(i) == current)
                entry = i;
    }
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    centre(true);
    return 1;
}

int MachineChoiceDialog::validate()
{
    HWND list = GetDlgItem(handle(), ItemMachines);
    const int entry = list ? static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0)) : -1;
    if (entry < 0 || entry >= GetDatabase().machineCount()) {
        MessageBeep(MB_ICONHAND);
        if (list)
            SetFocus(list);
        return 1;
    }
    chosen = entry;
    return FormDialog::validate();
}
