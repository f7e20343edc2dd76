#pragma once
// The window-free rules of the completing edits: how a typed text is cut into fields and which field holds
// the caret (AutoCompleteEdit), which suggestions a typed beginning matches and what all of them share
// (SuggestEdit), and where the list drops down. Positions in tokens are 1-based, as the edits count them.

#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <functional>
#include <vector>

struct CompletionToken;

// One field definition: a list of candidates, fixed or filled by a provider just before it is used.
struct CompletionField {
    // Called with (the definition, the tokens so far, the field index); may fill or replace candidates and
    // answers non-zero when they changed.
    using Provider = std::function<int(CompletionField&, const std::vector<CompletionToken>&, int)>;

    Provider provider;
    int id = 0;           // non-zero; the list is refilled when another definition is shown
    int defaultIndex = 0; // the candidate selected while the field holds no recognised one
    int sorted = 0;       // the list shows the candidates sorted instead of in their order
    int wholeRuns = 0;    // free text runs to the next delimiter (a value such as "ab*" or "10,20")
    std::vector<String> candidates;
};

// One field of the current text.
struct CompletionToken {
    int candidate = -1; // the recognised candidate, -1 for free text
    int start = 0;      // first character, 1-based
    int end = 0;        // last character; for free text cut off by the end of the text, one past it
    int complete = 0;   // the whole candidate was typed, or more text follows
    String text;        // free text only
};

// The blank and the parentheses.
inline constexpr const char* CompletionDelimiters = " ()";

// The definition of field position i: i itself, or i modulo the count when repeating; null for none.
CompletionField* CompletionFieldFor(std::vector<CompletionField>& fields, int index, bool repeat);

// Cuts the text into fields. Each field first tries its definition's candidates (longest match wins, the
// first among equals, letters a-z without regard to case); otherwise a quoted or bracketed text, a number,
// a word or a run of other characters makes a free-text token (for a field of wholeRuns, anything up to
// the next delimiter).
std::vector<CompletionToken> TokeniseCompletion(const String& text, std::vector<CompletionField>& fields, bool repeat,
                                                const char* delimiters = CompletionDelimiters);

// The field that holds a caret at the 0-based edit position; the token count for a new field after them.
int CurrentCompletionField(const std::vector<CompletionToken>& tokens, int caret);

// The indexes of the suggestions that begin with the typed text (letters without regard to case); all of
// them when nothing is typed.
std::vector<int> SuggestionMatches(const std::vector<String>& suggestions, const String& typed);

// The longest beginning all suggestions share, without regard to case, spelled as the first one has it.
String SuggestionCommonPrefix(const std::vector<String>& suggestions);

// Appends each non-empty text not yet present (without regard to case, digit runs by value); the count added.
int AddSuggestionTexts(std::vector<String>& suggestions, const std::vector<String>& texts);

// Where the completion list drops down: under the edit from x = edit left + indent, rows high, as wide as
// its widest item needs (listWidth) plus borders and 20; moved left by what passes the work area's right.
IntRect CompletionPopupRect(const IntRect& edit, int indent, int rowHeight, int rows, int listWidth,
                            const IntRect& workArea, const IntPoint& border);
