#include "controls/SuggestEdit.h"

#include "controls/Completion.h"
#include "controls/ListBox.h"

#include <windows.h>

namespace {

constexpr int SuggestRows = 20;

} // namespace

SuggestEdit::SuggestEdit(Window* parent, int itemId, String* variable, const std::vector<String>* given)
    : CompletingEdit(parent, itemId)
{
    setUp(variable, given);
}

SuggestEdit::SuggestEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable,
                         const std::vector<String>* given)
    : CompletingEdit(parent, rule, style | ES_AUTOHSCROLL, controlId)
{
    setUp(variable, given);
}

void SuggestEdit::setUp(String* variable, const std::vector<String>* given)
{
    busy = 1;
    setUpPopup(false, false);
    if (given)
        AddSuggestionTexts(suggestions, *given);
    bindString(variable);
    busy = 0;
    load();
}

int SuggestEdit::load()
{
    const int answer = EditBox::load();
    lastText = text();
    lastSelection = selection();
    refilter();
    show();
    return answer;
}

int SuggestEdit::addSuggestions(const std::vector<String>& texts)
{
    const int added = AddSuggestionTexts(suggestions, texts);
    refilter();
    show();
    return added;
}

String SuggestEdit::commonPrefix() const
{
    return SuggestionCommonPrefix(suggestions);
}

bool SuggestEdit::completeToPrefix()
{
    const String prefix = commonPrefix();
    setText(prefix);
    setSelection(prefix.length(), prefix.length());
    return !prefix.isEmpty();
}

std::vector<String> SuggestEdit::matchingSuggestions() const
{
    std::vector<String> out;
    for (int i : matches)
        out.push_back(suggestions[size_t(i)]);
    return out;
}

void SuggestEdit::refilter()
{
    if (!list || !handle())
        return;
    const String typed = text();
    std::vector<int> found = SuggestionMatches(suggestions, typed);
    if (restrict && !suggestions.empty() && found.empty()) {
        // Refused quietly: the last accepted text and its selection come back, the list stays as it was.
        const int was = busy;
        busy = 1;
        setWindowText(lastText);
        setSelection(lastSelection.start, lastSelection.end);
        busy = was;
        return;
    }
    lastText = typed;
    lastSelection = selection();
    matches = std::move(found);
    if (!suppressed)
        list->suspendRedraw();
    list->clear();
    for (int i : matches)
        list->addString(suggestions[size_t(i)].c_str());
    if (!suppressed)
        list->resumeRedraw(true, false);
    list->select(0, false);
    listWidth = measureListWidth();
}

void SuggestEdit::show()
{
    if (busy || suppressed || moving) {
        hidePopup();
        return;
    }
    placePopup(String("X"), SuggestRows);
}

void SuggestEdit::refresh()
{
    refilter();
    show();
}

void SuggestEdit::accept()
{
    if (busy)
        return;
    busy = 1;
    if (GetFocus() != handle())
        SetFocus(handle());
    const String chosen = list->itemText(-1);
    if (!chosen.isEmpty()) {
        setSelection(0, -1);
        SendMessageA(handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(chosen.c_str()));
        lastText = text();
        lastSelection = selection();
    }
    busy = 0;
    show();
}

void SuggestEdit::onFocusGained()
{
    const String shown = text();
    if (!shown.isEmpty() && shown.equals(commonPrefix()))
        setSelection(shown.length(), shown.length());
    else
        EditBox::onFocusGained();
}

int SuggestEdit::onListKey(WindowMessage& m)
{
    suppressed = 0;
    if (m.message != WM_KEYDOWN)
        return 0;
    if (m.wParam == VK_ESCAPE)
        SetFocus(handle());
    else if (m.wParam == VK_RETURN)
        accept();
    return 0;
}
