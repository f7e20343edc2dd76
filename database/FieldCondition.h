#pragma once
// A condition over report fields, stored as text such as "#12<5&#40=AB*": segments of '#', a field id,
// an operator ('<', '>', '=', '!') and a value, joined by '&' or '|'. Parsed into a tree whose root
// passes everything; a node passes when its own test holds and, when it has children, any child passes.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

class FilterTerm;
class RecordContext;
class ReportPrompt;

enum : int { ConditionLess = 1, ConditionGreater = 2, ConditionEqual = 3, ConditionNotEqual = 4 };

class FieldCondition {
public:
    // The root; a null text gives the root alone.
    explicit FieldCondition(const char* text = nullptr);
    FieldCondition(int fieldId, int op, const char* value);
    ~FieldCondition();
    FieldCondition(const FieldCondition&) = delete;
    FieldCondition& operator=(const FieldCondition&) = delete;

    // 1 when every segment with a '#' was understood; the understood ones stay either way.
    int parse(const char* text);
    FieldCondition* clone(bool withChildren) const;
    // The one field id every testing node names, else -1.
    int commonFieldId() const;
    // The node's own comparison against the term's current value.
    bool testTerm(FilterTerm& term) const;
    bool matches(FilterTerm& term) const;
    // Each node against the first term of the list that shows its field; a field without a term fails.
    bool matchesAny(const DynPtrArray<FilterTerm>& terms) const;
    // Each node against the record's own value of its field.
    bool matchesRecord(RecordContext& context) const;
    // Every "<name>" of the value texts becomes a prompt of list (one per distinct name) holding copies
    // of the nodes that use it; answers the number of placeholders found.
    int collectPlaceholders(DynPtrArray<ReportPrompt>& list) const;

    int32_t fieldId = -1;
    int32_t op = 0;
    String value;
    DynPtrArray<FieldCondition> children; // owning

private:
    bool commonId(int& id) const;
};
