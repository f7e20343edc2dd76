#pragma once
// An edit whose text is made of fields, cut at blanks and parentheses: each field position has its own
// candidates (fixed, or filled on demand by a provider), and the list under the field that holds the caret
// offers them. The report field conditions are typed with it. Bound to a String.

#include "controls/Completion.h"
#include "controls/CompletingEdit.h"

#include <vector>

class AutoCompleteEdit : public CompletingEdit {
public:
    // Dialog-item form; with repeat, field i uses definition i modulo their count.
    AutoCompleteEdit(Window* parent, int itemId, String* variable, bool repeat);
    // Child-window form.
    AutoCompleteEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable, bool repeat);

    int load() override;

    // Each answers the number of definitions.
    int addField(int id, const std::vector<String>& candidates, int defaultIndex, bool sorted);
    int addProviderField(int id, CompletionField::Provider provider);
    // All definitions at once, in place of the ones there were (the list is refilled).
    void replaceFields(std::vector<CompletionField> definitions);

    const std::vector<CompletionToken>& currentTokens() const { return tokens; }
    // The field holding the caret; the token count for a new field after them.
    int currentField();
    // The id of the definition whose candidates the list shows; 0 while hidden.
    int shownFieldId() const { return shownField; }

protected:
    void refresh() override;
    void accept() override;
    void onFocusLeft() override;
    int onMessage(WindowMessage& m) override;

private:
    void setUp(String* variable, bool repeat);
    // Cuts the text into tokens when it changed (or when forced); whether it did.
    bool tokenise(bool forced);
    void refreshList(bool forced);
    void hideAndEmpty();

    std::vector<CompletionField> fields;
    std::vector<CompletionToken> tokens;
    int repeat = 0;
    String delimiters{CompletionDelimiters};
    String lastText;
    int shownField = 0;
    int lastField = -1;
};
