#pragma once
// Which machine reads back an NC file chosen in the frame's Open NC Program dialog: the dialog offers one
// filter per machine ("*." and its NC extension) and then "*.*"; the choice follows the filter, else the
// file's extension, and is doubtful where neither settles it. MachineChoiceDialog asks the user then.

#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class Machine;

// The open dialog's filter of a machine's NC programs: "*." and its extension, and its text "%s %s (%s)"
// (the machine's name, text 1720 and the pattern).
String NcProgramPattern(const Machine* machine);
String NcProgramFilterText(const Machine* machine);

struct NcMachineChoice {
    int machine = -1;        // index in the machine table, -1 none found
    bool doubtful = false;
    bool ask = false;        // the machine choice dialog must settle it
};

// extensions: each machine's NC extension, in table order. chosenFilter: the dialog's filter, 0-based; the
// one after the machines' is "*.*". The comparisons are exact, as the filters were written.
NcMachineChoice ChooseNcMachine(const std::vector<String>& extensions, int chosenFilter, const char* fileName);

class MachineChoiceDialog : public FormDialog {
public:
    // The template is linked with the sheet windows (windows/sheets/resources/sheets.rc).
    static constexpr int TemplateId = 100;
    enum : int { ItemMachines = 200, ItemMessage = 201 };

    // machine: the entry preselected; one not in the table preselects the current machine.
    MachineChoiceDialog(Window* owner, const char* title, const char* message, int machine);

    int onInit(WindowMessage& m) override;
    // Without a machine chosen: the error beep, the focus on the list, and the dialog stays open.
    int validate() override;

    // The machine taken on OK, -1 before.
    int chosenMachine() const { return chosen; }

private:
    String titleText;
    String messageText;
    int preselected;
    int chosen = -1;
};
