/*
 * Lets the user type or pick a filter condition, finds a job's items that pass it, and keeps the
 * list of earlier texts. The editor and the history list work on strings the caller owns, so these
 * must outlive the dialog. Matching and RememberFilterText need no dialog and trim their own copy
 * of the text.
 */
#include "windows/items/ConditionFilterDialog.h"

#include "controls/ListBox.h"
#include "database/ConditionWording.h"
#include "database/FieldCondition.h"
#include "database/FieldConditionEditor.h"
#include "database/RecordContext.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"

#include <windows.h>

#include <algorithm>

ConditionFilterDialog::ConditionFilterDialog(Window* owner, const int* fieldIds, String& text,
                                             const std::vector<String>& history)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), fieldIds(fieldIds), text(text), history(history)
{
    setFlags(DialogCentre);
}

int ConditionFilterDialog::onInit(WindowMessage&)
{
    edit = new FieldConditionEditor(this, ItemCondition, &text, fieldIds);
    earlier = new ListBox(this, ItemHistory, nullptr);
    // Rows follow the order of history, so that onHistory can use the selected row as an index
    // into it. The row shows the described wording, while the stored text stays in history.
    for (const String& entry : history)
        earlier->addString(edit->describe(entry).c_str());
    earlier->onSelChange(this, &ConditionFilterDialog::onHistory);
    return 1;
}

int ConditionFilterDialog::onHistory(WindowMessage&)
{
    const int chosen = earlier ? earlier->currentIndex() : -1;
    if (chosen < 0 || chosen >= int(history.size()) || !edit)
        return 0;
    // The editor was given the address of text, so the string is replaced first and load then
    // shows it.
    text = history[size_t(chosen)];
    edit->load();
    return 0;
}

std::vector<JobItem*> ConditionFilterDialog::Matching(Job& job, const String& condition)
{
    std::vector<JobItem*> found;
    String trimmed(condition);
    trimmed.trim();
    if (trimmed.isEmpty())
        return found;
    // A text that is no condition would pass every item: it passes none.
    FieldCondition parsed;
    if (!ConditionWording::namesEveryField(trimmed) || !parsed.parse(trimmed.c_str()) || parsed.children.isEmpty())
        return found;
    RecordContext context(&job);
    for (JobItem* item : job.items) {
        if (!item)
            continue;
        context.setRecord(item);
        if (parsed.matchesRecord(context))
            found.push_back(item);
    }
    return found;
}

void RememberFilterText(std::vector<String>& history, const String& text)
{
    String trimmed(text);
    trimmed.trim();
    if (trimmed.isEmpty())
        return;
    // The old place is cleared before the text goes to the front, so it stands in the list once:
    // a, b, c with " b " becomes b, a, c.
    history.erase(std::remove_if(history.begin(), history.end(),
                                 [&](const String& entry) { return entry.equals(trimmed); }),
                  history.end());
    history.insert(history.begin(), trimmed);
}
