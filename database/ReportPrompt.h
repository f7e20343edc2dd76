#pragma once
// One placeholder of the filter texts of a report ("<Customer>") that the user is asked for before the
// report runs, with the value entered and the conditions that use it.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class FieldCondition;
class FilterTerm;

class ReportPrompt {
public:
    explicit ReportPrompt(const char* text = nullptr) : text(text ? text : "") {}
    ~ReportPrompt();
    ReportPrompt(const ReportPrompt&) = delete;
    ReportPrompt& operator=(const ReportPrompt&) = delete;

    // The field id every condition names, or -1 when they differ or name none.
    int commonFieldId() const;

    String text;                           // the placeholder with its angle brackets
    String value;                          // what the user entered
    DynPtrArray<FieldCondition> conditions; // owning: copies without their sub-conditions
};

// Collects the placeholders of the filter texts of columns into prompts (appended to list, one per
// distinct text); answers the number of placeholders met.
int CollectPrompts(DynPtrArray<FilterTerm>& columns, DynPtrArray<ReportPrompt>& list);
// Takes over the values of the kept prompts with the same texts.
void TakeKeptValues(DynPtrArray<ReportPrompt>& list, const DynPtrArray<ReportPrompt>& kept);
// Puts the entered values in place of the placeholders in the filter texts of columns (the text found
// ignoring case, the search going on after the inserted value).
void ApplyPrompts(DynPtrArray<FilterTerm>& columns, const DynPtrArray<ReportPrompt>& list);
