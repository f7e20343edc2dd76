#include "database/ReportPrompt.h"

#include "database/FieldCondition.h"
#include "database/FilterTerm.h"

ReportPrompt::~ReportPrompt()
{
    conditions.deleteAllObjects();
}

int ReportPrompt::commonFieldId() const
{
    int id = -1;
    for (const FieldCondition* condition : conditions) {
        if (condition->fieldId < 0 || (id != -1 && condition->fieldId != id))
            return -1;
        id = condition->fieldId;
    }
    return id;
}

int CollectPrompts(DynPtrArray<FilterTerm>& columns, DynPtrArray<ReportPrompt>& list)
{
    int found = 0;
    for (FilterTerm* column : columns) {
        if (!column || column->filterText.isEmpty())
            continue;
        FieldCondition condition(column->filterText.c_str());
        found += condition.collectPlaceholders(list);
    }
    return found;
}

void TakeKeptValues(DynPtrArray<ReportPrompt>& list, const DynPtrArray<ReportPrompt>& kept)
{
    for (ReportPrompt* prompt : list)
        for (const ReportPrompt* old : kept)
            if (old && old->text.equals(prompt->text)) {
                prompt->value = old->value;
                break;
            }
}

void ApplyPrompts(DynPtrArray<FilterTerm>& columns, const DynPtrArray<ReportPrompt>& list)
{
    for (FilterTerm* column : columns) {
        if (!column || column->filterText.isEmpty())
            continue;
        bool changed = false;
        for (const ReportPrompt* prompt : list) {
            if (prompt->text.isEmpty())
                continue;
            int at = column->filterText.find(prompt->text.c_str(), 1, true);
            while (at > 0) {
                column->filterText.cut(at, at + prompt->text.length() - 1);
                column->filterText.insertAt(prompt->value.c_str(), at);
                changed = true;
                // An entered value that holds the placeholder again must not be replaced forever.
                at = column->filterText.find(prompt->text.c_str(), at + prompt->value.length(), true);
            }
        }
        if (changed)
            column->dropCondition();
    }
}
