#pragma once
// Asks the values of a report's placeholders before it runs: one line per placeholder, its text on the
// left and, on the right, a list of the field's named values when every condition of the placeholder
// tests the same field and that field has some, else an edit field.

#include "controls/FormDialog.h"
#include "foundation/DynPtrArray.h"

#include <vector>

class ReportPrompt;

class FilterDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4171;
    // Line i has its label at FirstLine + 2i and its list or edit field at FirstLine + 2i + 1.
    static constexpr int FirstLine = 4172;

    FilterDialog(Window* parent, const char* title, DynPtrArray<ReportPrompt>& prompts);

    int onInit(WindowMessage& m) override;
    // List lines write "#index" into their prompts once every control saved.
    int validate() override;

    // The field whose named values line i offers, or -1 when it has an edit field.
    int listField(int line) const { return listFields[size_t(line)]; }

private:
    String title;
    DynPtrArray<ReportPrompt>& prompts;
    std::vector<int> listFields;
    std::vector<int> choices; // the chosen entry of each list line
};

// Shows the dialog modally; true on OK.
bool RunFilterDialog(Window* parent, const char* title, DynPtrArray<ReportPrompt>& prompts);
