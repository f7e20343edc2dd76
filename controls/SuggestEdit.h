#pragma once
// An edit that completes its whole text from one list of suggestions: the list under the text shows the
// suggestions that begin with what was typed, and choosing one replaces the text. A restricted edit takes
// only beginnings of its suggestions. Bound to a String.

#include "controls/CompletingEdit.h"

#include <vector>

class SuggestEdit : public CompletingEdit {
public:
    // Dialog-item form.
    SuggestEdit(Window* parent, int itemId, String* variable, const std::vector<String>* suggestions);
    // Child-window form.
    SuggestEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable,
                const std::vector<String>* suggestions);

    int load() override;
    void onFocusGained() override;

    // Each non-empty text not yet a suggestion (without regard to case, digit runs by value); the count added.
    int addSuggestions(const std::vector<String>& texts);
    void setRestrict(bool flag) { restrict = flag ? 1 : 0; }
    String commonPrefix() const;
    // The text becomes the common prefix with the caret at its end; whether it is non-empty.
    bool completeToPrefix();

    const std::vector<String>& allSuggestions() const { return suggestions; }
    // The suggestions the list offers, in suggestion order.
    std::vector<String> matchingSuggestions() const;

protected:
    void refresh() override;
    void accept() override;
    int onListKey(WindowMessage& m) override;

private:
    void setUp(String* variable, const std::vector<String>* given);
    void refilter();
    void show();

    std::vector<String> suggestions;
    std::vector<int> matches; // indexes into suggestions
    int restrict = 0;
    String lastText;
    TextSelection lastSelection;
};
