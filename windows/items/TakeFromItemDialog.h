#pragma once
// The chooser of the job item a new item takes its quantity from, when several are larger and alike: one row
// per candidate with its quantity, View Item showing a copy of the chosen one (nothing of it is kept).

#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class JobItem;
class ListBox;

// A candidate's row: its full name and " x quantity".
String TakeFromRowText(const JobItem& item);

class TakeFromItemDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7013;
    static constexpr int ListId = 7250;
    static constexpr int ViewId = 7251;

    // The candidates are not owned.
    TakeFromItemDialog(Window* parent, const std::vector<JobItem*>& candidates);
    ~TakeFromItemDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onView(WindowMessage& m);

    // The chosen candidate's index; -1 until OK.
    int chosen = -1;

private:
    std::vector<JobItem*> candidates;
    ListBox* list = nullptr;   // the dialog's item
};
