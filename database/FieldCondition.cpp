#include "database/FieldCondition.h"

#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "database/ReportPrompt.h"
#include "database/ReportField.h"
#include "database/Units.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// The field whose named values are bits: '=' tests any common bit, '!' none.
constexpr int BitFieldId = 41;

int OperatorCode(char c)
{
    switch (c) {
    case '<': return ConditionLess;
    case '>': return ConditionGreater;
    case '=': return ConditionEqual;
    case '!': return ConditionNotEqual;
    default: return 0;
    }
}

bool CompareNumbers(int op, long a, long b, bool bits)
{
    switch (op) {
    case ConditionLess: return a < b;
    case ConditionGreater: return a > b;
    case ConditionEqual: return bits ? (a & b) != 0 : a == b;
    case ConditionNotEqual: return bits ? (a & b) == 0 : a != b;
    default: return false;
    }
}

bool CompareDoubles(int op, double a, double b)
{
    double t = CurrentUnits().tolerance();
    switch (op) {
    case ConditionLess: return a < b - t;
    case ConditionGreater: return a > b + t;
    case ConditionEqual: return b - t < a && a < b + t;
    case ConditionNotEqual: return a < b - t || a > b + t;
    default: return false;
    }
}

bool CompareTexts(int op, const String& a, const String& b)
{
    switch (op) {
    case ConditionLess: return a.compareNatural(b.c_str(), true) < 0;
    case ConditionGreater: return a.compareNatural(b.c_str(), true) > 0;
    case ConditionEqual: return a.matchWildcard(b.c_str(), true);
    case ConditionNotEqual: return !a.matchWildcard(b.c_str(), true);
    default: return false;
    }
}

std::vector<String> Alternatives(const String& value)
{
    std::vector<String> list;
    String rest(value);
    while (!rest.isEmpty()) {
        String item = rest.takeField(',');
        item.trim();
        list.push_back(item);
    }
    return list;
}
}

FieldCondition::FieldCondition(const char* text)
{
    if (text)
        parse(text);
}

FieldCondition::FieldCondition(int id, int code, const char* text) : fieldId(id), op(code), value(text ? text : "")
{
}

FieldCondition::~FieldCondition()
{
    children.deleteAllObjects();
}

int FieldCondition::parse(const char* text)
{
    std::string rest(text ? text : "");
    bool joinAnd = false;
    FieldCondition* previous = nullptr;
    int understood = 1;
    while (!rest.empty()) {
        // The separator that ends a segment decides where the segment's node goes; the last segment
        // follows the separator before it.
        size_t andAt = rest.find('&');
        size_t orAt = rest.find('|');
        std::string piece;
        if (andAt != std::string::npos && (orAt == std::string::npos || andAt < orAt)) {
            piece = rest.substr(0, andAt);
            rest.erase(0, andAt + 1);
            joinAnd = true;
        } else if (orAt != std::string::npos) {
            piece = rest.substr(0, orAt);
            rest.erase(0, orAt + 1);
            joinAnd = false;
        } else {
            piece.swap(rest);
        }
        String segment(piece.c_str());
        segment.trim();
        int hash = segment.findChar('#');
        if (hash <= 0)
            continue;
        const char* body = segment.c_str() + hash;
        char* end = nullptr;
        long id = std::strtol(body, &end, 10);
        const char* opAt = std::strpbrk(end, "<>=!");
        if (!opAt) {
            understood = 0;
            continue;
        }
        const char* valueAt = opAt + 1;
        while (*valueAt == ' ' || *valueAt == '(' || *valueAt == ')')
            ++valueAt;
        String valueText(valueAt);
        if (valueText.isEmpty()) {
            understood = 0;
            continue;
        }
        char first = valueText.firstChar();
        if (first == '"' || first == '[') {
            if (valueText.length() <= 2)
                valueText = "";
            else
                valueText.keepRange(2, valueText.length() - 1);
        }
        auto* node = new FieldCondition(int(id), OperatorCode(*opAt), valueText.c_str());
        if (joinAnd && previous)
            previous->children.insertAt(node);
        else
            children.insertAt(node);
        previous = node;
    }
    return understood;
}

FieldCondition* FieldCondition::clone(bool withChildren) const
{
    auto* copy = new FieldCondition(fieldId, op, value.c_str());
    if (withChildren)
        for (const FieldCondition* child : children)
            copy->children.insertAt(child->clone(true));
    return copy;
}

bool FieldCondition::commonId(int& id) const
{
    if (fieldId != -1) {
        if (id == -1)
            id = fieldId;
        else if (id != fieldId)
            return false;
    }
    for (const FieldCondition* child : children)
        if (!child->commonId(id))
            return false;
    return true;
}

int FieldCondition::commonFieldId() const
{
    int id = -1;
    return commonId(id) ? id : -1;
}

bool FieldCondition::testTerm(FilterTerm& term) const
{
    if (fieldId == -1)
        return true;
    ReportField* field = term.table();
    std::vector<String> alternatives;
    bool named = field && field->choiceCount() > 0;
    if (named) {
        String text(value);
        text.trim();
        long b = 0;
        if (text.firstChar() == '#') {
            text.keepRange(2, text.length());
            b = field->valueOfChoice(text.toInt());
        } else
            b = text.toInt();
        return CompareNumbers(op, long(term.number), b, fieldId == BitFieldId);
    }
    alternatives = Alternatives(value);
    if (alternatives.empty())
        return op == ConditionNotEqual;
    bool numeric = field && field->isNumeric();
    for (String& alternative : alternatives) {
        bool holds = numeric ? CompareDoubles(op, term.number, alternative.toDouble())
                             : CompareTexts(op, term.text, alternative);
        if (op == ConditionNotEqual && !holds)
            return false;
        if (op != ConditionNotEqual && holds)
            return true;
    }
    return op == ConditionNotEqual;
}

bool FieldCondition::matches(FilterTerm& term) const
{
    if (!testTerm(term))
        return false;
    if (children.isEmpty())
        return true;
    for (const FieldCondition* child : children)
        if (child->matches(term))
            return true;
    return false;
}

bool FieldCondition::matchesAny(const DynPtrArray<FilterTerm>& terms) const
{
    if (fieldId != -1) {
        FilterTerm* found = nullptr;
        for (FilterTerm* term : terms)
            if (term && term->fieldId == fieldId) {
                found = term;
                break;
            }
        if (!found || !testTerm(*found))
            return false;
    }
    if (children.isEmpty())
        return true;
    for (const FieldCondition* child : children)
        if (child->matchesAny(terms))
            return true;
    return false;
}

bool FieldCondition::matchesRecord(RecordContext& context) const
{
    if (fieldId != -1) {
        FilterTerm term(fieldId, 10.0, 1, 0, 0, 0);
        term.bind(&context);
        if (!term.evaluate(0, nullptr, false, false) || !testTerm(term))
            return false;
    }
    if (children.isEmpty())
        return true;
    for (const FieldCondition* child : children)
        if (child->matchesRecord(context))
            return true;
    return false;
}

int FieldCondition::collectPlaceholders(DynPtrArray<ReportPrompt>& list) const
{
    int found = 0;
    if (fieldId != -1) {
        int open = value.findChar('<');
        while (open > 0) {
            int close = value.findChar('>', open + 1);
            if (close <= 0)
                break;
            String name(value);
            name.keepRange(open, close);
            ReportPrompt* prompt = nullptr;
            for (ReportPrompt* entry : list)
                if (entry->text.equals(name)) {
                    prompt = entry;
                    break;
                }
            if (!prompt)
                prompt = list.insertAt(new ReportPrompt(name.c_str()));
            prompt->conditions.insertAt(clone(false));
            ++found;
            open = value.findChar('<', close + 1);
        }
    }
    for (const FieldCondition* child : children)
        found += child->collectPlaceholders(list);
    return found;
}
