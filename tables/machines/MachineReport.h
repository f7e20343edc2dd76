#pragma once
// The printed set-up of one machine: its corner, mode, NC and plug-in settings, then each tool table with
// its tools, its per-material tool items and its rules. The values print as the tool value list shows
// them, read from a hidden host dialog that holds the list for one table at a time.

#include "framework/Dialog.h"
#include "foundation/String.h"

#include <memory>

class Machine;
class TablePrintout;
class ToolPluginSupport;
class ToolTable;
class ToolValuesList;

// Fills the printout (titled by the machine's name) with the machine's report; host: the window the
// hidden value list host belongs to.
void PrintMachineReport(TablePrintout& out, const Machine& machine, Window* host);

// The hidden dialog holding the value list of one tool table, with the machine's plug-in loaded for it.
// It shows a copy of the table: the list gives every material a record, which a report must not add to
// the machine.
class ToolConditionListHost : public Dialog {
public:
    static constexpr int TemplateId = 4168;

    ToolConditionListHost(Window* parent, const Machine& machine, const ToolTable& table);
    ~ToolConditionListHost() override;
    int onInit(WindowMessage& m) override;

    ToolValuesList* list() const { return values; }

private:
    const Machine& machine;
    std::unique_ptr<ToolTable> shown;
    std::unique_ptr<ToolPluginSupport> plugin;
    ToolValuesList* values = nullptr;   // child
};
