#pragma once
// The questions NC output asks before it writes a sheet: one row per rule condition that the plug-in wants
// answered per sheet, its keys offered as choices. The answers go straight into the questions on OK; Cancel
// leaves the caller to keep its earlier ones.

#include "controls/FormDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class Multibox;
class ToolConditionQuestion;

class ToolConditionQuestionsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4169;
    static constexpr int ItemHeader = 5445;
    static constexpr int ItemGrid = 5444;

    // The questions stay the caller's; the caption replaces the template's.
    ToolConditionQuestionsDialog(Window* parent, DynPtrArray<ToolConditionQuestion>& questions,
                                 const char* header, const char* caption);
    ~ToolConditionQuestionsDialog() override;

    int onInit(WindowMessage& m) override;
    Multibox* grid() const { return table; }

private:
    DynPtrArray<ToolConditionQuestion>& questions;   // not owned
    String header;
    String caption;
    Multibox* table = nullptr;                        // a child of the dialog
    DynPtrArray<DynPtrArray<String>> textChoices;     // owning, one per question; the combo cells' texts
};
