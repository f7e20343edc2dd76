#pragma once
// Where processes are made, renamed, deleted, set up and started: the dialog edits a copy of the frame's
// process table; OK (or Run) hands the copy back and, for a user who may change the shop's data, saves it.
// The step dialogs set a process's NC output and its exports.

#include "controls/ComboBox.h"
#include "controls/FormDialog.h"
#include "exchange/ProcessRun.h"
#include "exchange/ProcessTable.h"

#include <memory>
#include <vector>

class CheckBox;
class Database;

// The processes of a table in table order, each with its index as data; text typed into the edit field
// renames the selected one.
class ProcessComboBox : public ComboBox {
public:
    ProcessComboBox(Window* parent, int controlId, ProcessTable& table, bool withNone);

    String* labelOf(intptr_t data) override;
    // The table's processes again (with none: message 38 first, with data -1).
    void refill(ProcessTable& newTable, bool withNone);
    // The process index of the selected entry; -1 for none.
    int selectedIndex();
    void selectIndex(int index);

private:
    ProcessTable* table;   // not owned
};

// A process's nesting options confirmed: a ratio divisor of 0 becomes 5, and the derived cell is the part
// gap divided by the divisor.
void ConfirmProcessNestOptions(NestOptions& options);

class ProcessDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7008;
    enum : int {
        ItemProcess = 7228, ItemNew = 7229, ItemDelete = 7234, ItemNesting = 7230, ItemNestingOptions = 7231,
        ItemNc = 7232, ItemNcSettings = 7233, ItemReports = 7235, ItemReportChoice = 7236, ItemExports = 7272,
        ItemExportChoice = 7273, ItemRun = 7246
    };

    // table: the frame's (copied here; OK writes the copy back). requested below 0 becomes 0 for a table
    // that is not empty.
    ProcessDialog(Window* parent, ProcessTable& table, const ProcessRunContext& context, int requested, int jobOpen);
    ~ProcessDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // Without a window too: the selection's steps written back, a new or deleted process.
    void saveControls();
    void selectProcess(int index);
    // answer: AnswerYes copies the selected process, AnswerNo keeps the captured settings, AnswerCancel adds
    // nothing.
    void newProcess(int answer);
    void deleteSelected();
    ProcessDefinition* selectedProcess() const { return working.at(selected); }
    // The report kinds the report choice offers (may be null: the button stays disabled).
    void setReportKinds(ProcessReportKinds* kinds) { reportKinds = kinds; }

    ProcessTable& target;           // not owned
    ProcessRunContext context;
    ProcessTable working;
    int selected = -1;
    int jobOpen;
    int runRequested = 0;
    int chosenIndex = -1;

private:
    int onSelection(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onStepToggled(WindowMessage& m);
    int onNcSettings(WindowMessage& m);
    int onNestingOptions(WindowMessage& m);
    int onExportChoice(WindowMessage& m);
    int onReportChoice(WindowMessage& m);
    int onRun(WindowMessage& m);
    void showSelection();
    // The table's last process selected, the box filled again (after a new or deleted process).
    void selectLast();
    void updateSettingsButtons();
    bool canChange() const;

    ProcessReportKinds* reportKinds = nullptr;   // not owned
    ProcessComboBox* combo = nullptr;            // children of the dialog
    CheckBox* steps[4] = {};
    int32_t unbound[4] = {};                     // what the check boxes show without a process
    std::vector<void*> buttonIcons;              // owned icons of the new and delete buttons
    bool refilling = false;
};

// The machine, the machine choice for sheets of another machine, NC naming for a group, decoiler output
// with its option, and remnants.
class ProcessNcOutputDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7010;
    enum : int {
        ItemMachine = 7264, ItemForceGroup = 7265, ItemKeepMachine = 7262, ItemForceMachine = 7263,
        ItemGroupNames = 7266, ItemDecoiler = 7244, ItemDecoilerOption = 7245, ItemRemnants = 7248
    };

    ProcessNcOutputDialog(Window* parent, ProcessDefinition& process, Database& database);

    int onInit(WindowMessage& m) override;
    int validate() override;

    ProcessDefinition& process;   // not owned
    Database& database;           // not owned
    int machineIndex = -1;

private:
    int onDecoiler(WindowMessage& m);

    int32_t decoilerShown = 0;    // what the option box shows while the decoiler is off
    CheckBox* optionBox = nullptr;
};

// The export definitions of the reports folder by kind, as a tree with a check box per definition; OK
// makes the process's five lists the checked names.
class ExchangeFilesDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7015;
    enum : int { ItemTree = 7335, ItemAll = 7336, ItemNone = 7337 };

    ExchangeFilesDialog(Window* parent, ProcessDefinition& process);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The definitions offered, by group in fill order, with their check marks.
    struct Entry {
        int kind;
        String name;
        bool checked;
    };
    // The loading definitions of the reports folder, checked as the process names them.
    static std::vector<Entry> offered(const ProcessDefinition& process);
    // The process's lists from the entries: the checked names, by kind, in entry order.
    static void takeChecked(ProcessDefinition& process, const std::vector<Entry>& entries);

    ProcessDefinition& process;   // not owned
    std::vector<Entry> entries;

private:
    int onAll(WindowMessage& m);
    int onNone(WindowMessage& m);
    void checkAll(bool on);
    std::vector<void*> items;     // the tree items of the entries
};

// The report kinds to print, one check box each, marked as the process names them.
class ReportChoiceDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7009;
    enum : int { ItemList = 7240, ItemAll = 7241, ItemNone = 7242 };

    ReportChoiceDialog(Window* parent, ProcessDefinition& process, ProcessReportKinds& kinds);

    int onInit(WindowMessage& m) override;
    int validate() override;

    ProcessDefinition& process;   // not owned
    ProcessReportKinds& kinds;    // not owned
    std::vector<String> names;
    std::vector<int> marks;

private:
    int onAll(WindowMessage& m);
    int onNone(WindowMessage& m);
};
