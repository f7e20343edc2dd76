#pragma once
// The filter dialog: a condition over report fields typed as words (stored as "#id" text), with the texts
// typed before offered in a list; OK keeps the condition text. Applied to a job, the condition gives the
// job items it passes.

#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class FieldConditionEditor;
class Job;
class JobItem;
class ListBox;

class ConditionFilterDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7012;
    enum : int { ItemCondition = 7342, ItemHistory = 7343 };

    // fieldIds ends with 0; text and history are the caller's (history: the earlier texts, newest first).
    ConditionFilterDialog(Window* owner, const int* fieldIds, String& text, const std::vector<String>& history);

    int onInit(WindowMessage& m) override;

    // The job's items the condition passes, in job order; an empty text, or one that is no condition,
    // passes none.
    static std::vector<JobItem*> Matching(Job& job, const String& condition);

private:
    int onHistory(WindowMessage& m);

    const int* fieldIds;
    String& text;
    const std::vector<String>& history;
    FieldConditionEditor* edit = nullptr;   // child
    ListBox* earlier = nullptr;             // child
};

// The filter history of the program's run: the trimmed text moved to the front (taken from where it stood);
// an empty text leaves it alone.
void RememberFilterText(std::vector<String>& history, const String& text);
