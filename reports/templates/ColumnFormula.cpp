/*
 * Treats a formula as valid exactly when FormulaReadable can turn every token of it into readable
 * text, so display and checking share one path. The edits build a candidate copy, and Accept
 * replaces the caller's formula only when that candidate reads without an error. Clearing is the
 * one edit that skips the check. Nothing is remembered between calls: a reference such as "#2" is
 * a zero-based position in the column list passed in, so callers have to pass the complete list in
 * group order.
 */
#include "reports/templates/ColumnFormula.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
bool IsOperator(char c)
{
    return c == '*' || c == '+' || c == '-' || c == '/';
}

void Bracketed(String& out, const String& caption)
{
    out.appendChar('[');
    out.appendString(caption);
    out.appendChar(']');
}

// One token (without its separator) into the readable text; false when it is invalid.
bool ReadToken(const std::string& token, const std::vector<FormulaColumn>& group, String& out)
{
    if (token.empty() || !IsOperator(token[0]))
        return false;
    out.appendChar(token[0]);
    const std::string operand = token.substr(1);
    if (operand.empty()) {
        out.append("...");
        return true;
    }
    if (operand[0] == '#') {
        const std::string digits = operand.substr(1);
        // At most six digits, so atoi stays within int: "#12" is index 12, while "#", "#1#2" and
        // "#0000001" are refused.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 6)
            return false;
        const size_t index = size_t(std::atoi(digits.c_str()));
        if (index >= group.size() || !group[index].hasField)
            return false;
        Bracketed(out, group[index].caption);
        return true;
    }
    char* end = nullptr;
    std::strtod(operand.c_str(), &end);
    // strtod alone would also take "1e5", "-3" or "inf", so the characters are checked as well;
    // "1.5.2" fails because strtod stops at the second point.
    if (end == operand.c_str() || *end != '\0' || operand.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    out.append(operand.c_str());
    return true;
}

bool Accept(String& formula, const String& candidate, const std::vector<FormulaColumn>& group,
            const FormulaColumn& own, bool formulaField)
{
    String readable;
    if (!FormulaReadable(candidate.c_str(), group, own, formulaField, readable))
        return false;
    formula = candidate;
    return true;
}
} // namespace

bool FormulaReadable(const char* formula, const std::vector<FormulaColumn>& group, const FormulaColumn& own,
                     bool formulaField, String& out)
{
    out = "";
    if (!formulaField) {
        if (own.hasField)
            Bracketed(out, own.caption);
        else
            out.append("[0]");
    }
    const std::string text(formula ? formula : "");
    if (text.empty())
        return true;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string token = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Renumbering writes every token with a comma after it, so a stored formula may end in one.
        if (token.empty() && comma == std::string::npos && start > 0)
            return true;
        if (!ReadToken(token, group, out)) {
            // The own caption and the tokens before the bad one are already in out, and a partial
            // text must not reach the caller.
            out = "";
            return false;
        }
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

bool FormulaTypeKey(String& formula, char key, const std::vector<FormulaColumn>& group, const FormulaColumn& own,
                    bool formulaField)
{
    if (key == '\b' || key == 127) {
        formula = "";
        return true;
    }
    String candidate(formula);
    if (IsOperator(key)) {
        // A '*' after "+#1" gives "+#1,*". A formula that already ends in a comma gets no second
        // one, which would leave an empty and therefore invalid token.
        if (!candidate.isEmpty() && candidate.c_str()[candidate.length() - 1] != ',')
            candidate.appendChar(',');
        candidate.appendChar(key);
    } else if ((key >= '0' && key <= '9') || key == '.')
        candidate.appendChar(key);
    else
        return false;
    return Accept(formula, candidate, group, own, formulaField);
}

// The reference joins the last token, so that token has to be a lone operator: "+" and index 2
// give "+#2", while "+#1" would become "+#1#2" and is refused.
bool FormulaAddColumn(String& formula, int index, const std::vector<FormulaColumn>& group, const FormulaColumn& own,
                      bool formulaField)
{
    String candidate(formula);
    candidate.appendFormat("#%i", index);
    return Accept(formula, candidate, group, own, formulaField);
}

String FormulaToStore(const String& formula, bool formulaField)
{
    // Only an operand typed without its operator lacks the sum's '+'; an operator written first stays.
    if (!formulaField || formula.isEmpty() || IsOperator(formula.c_str()[0]))
        return formula;
    String stored("+");
    stored.appendString(formula);
    return stored;
}
