#pragma once
// The barcode terminal numbers of job items: a combo box of one terminal list bound to a number, and the
// dialog that sets the service code, the product and the button of several job items at once. A value the
// items do not share shows as "Not given" and, left so, keeps each item's own.

#include "controls/ComboBox.h"
#include "controls/FormDialog.h"
#include "costing/ServiceOptions.h"

#include <vector>

class JobItem;

// The list's entries in file order (data the number) after "None" (0). A number no entry has stays shown
// as its barcode text, so that OK keeps it.
class TerminalListComboBox : public ComboBox {
public:
    static constexpr int SeveralValues = -100000;

    TerminalListComboBox(Window* parent, int itemId, int* number, const std::vector<TerminalEntry>* entries);

    void fill();

private:
    const std::vector<TerminalEntry>* entries;
};

class TerminalAssignmentDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2130;
    static constexpr int CaptionText = 4836;
    static constexpr int SeveralValues = -100000;
    enum : int { ItemServiceCode = 3446, ItemButton = 3447, ItemProduct = 3448 };

    // The items stay the caller's; options: the lists offered (the current database's when null).
    TerminalAssignmentDialog(Window* parent, const std::vector<JobItem*>& items, const ServiceOptions* options = nullptr);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // What the dialog shows for the items: the shared value, or several values.
    int serviceCode = SeveralValues;
    int button = SeveralValues;
    int product = SeveralValues;

private:
    std::vector<JobItem*> items;
    const ServiceOptions* options;
};

// The item file list's command for the settings of several items at once opens this dialog.
using ItemSettingsBatchDialog = TerminalAssignmentDialog;
