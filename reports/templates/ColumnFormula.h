#pragma once
// The formula of a report template column as its formula page shows and edits it, without the page:
// tokens separated by ',', each an operator ('*', '+', '-', '/') and an operand, "#" and the index of a
// column of the group or a number; an operator alone is a token still being typed. The readable form names
// the columns by their captions in brackets.

#include "foundation/String.h"

#include <vector>

// The formula field: its formula is a sum of its terms and starts with '+'.
constexpr int FormulaFieldId = 38;

struct FormulaColumn {
    String caption;
    bool hasField = true;
};

// The readable form: "[" own caption "]" first (nothing for the formula field; "[0]" for a column without
// a field), then per token its operator and "[" caption "]", the number as typed, or "..." for an operator
// alone. False (out emptied) for a reference to a column that is missing or has no field, a number with
// text after it, or a token without an operator.
bool FormulaReadable(const char* formula, const std::vector<FormulaColumn>& group, const FormulaColumn& own,
                     bool formulaField, String& out);

// One key typed on the formula: an operator appends "," and itself (no comma at the start), a digit or '.'
// appends itself, Backspace or Delete ('\b', 127) clears it. A key that would make the formula invalid is
// refused (false) and the formula stays.
bool FormulaTypeKey(String& formula, char key, const std::vector<FormulaColumn>& group, const FormulaColumn& own,
                    bool formulaField);
// A listed column chosen: "#" and its index appended, refused as a key is.
bool FormulaAddColumn(String& formula, int index, const std::vector<FormulaColumn>& group, const FormulaColumn& own,
                      bool formulaField);
// What a formula field stores: a leading '+' added when the formula starts with an operand.
String FormulaToStore(const String& formula, bool formulaField);
