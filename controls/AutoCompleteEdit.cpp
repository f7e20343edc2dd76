#include "controls/AutoCompleteEdit.h"

#include "controls/ListBox.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr int CompletionRows = 10;

} // namespace

AutoCompleteEdit::AutoCompleteEdit(Window* parent, int itemId, String* variable, bool repeatFields)
    : CompletingEdit(parent, itemId)
{
    setUp(variable, repeatFields);
}

AutoCompleteEdit::AutoCompleteEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable,
                                   bool repeatFields)
    : CompletingEdit(parent, rule, style | ES_AUTOHSCROLL, controlId)
{
    setUp(variable, repeatFields);
}

void AutoCompleteEdit::setUp(String* variable, bool repeatFields)
{
    busy = 1;
    repeat = repeatFields ? 1 : 0;
    setUpPopup(true, true);
    if (variable) {
        bindString(variable);
        EditBox::load();
    }
    busy = 0;
    refreshList(true);
}

int AutoCompleteEdit::load()
{
    const int answer = EditBox::load();
    refresh();
    return answer;
}

int AutoCompleteEdit::addField(int id, const std::vector<String>& candidates, int defaultIndex, bool sorted)
{
    CompletionField field;
    field.id = id;
    field.candidates = candidates;
    field.defaultIndex = defaultIndex;
    field.sorted = sorted ? 1 : 0;
    fields.push_back(std::move(field));
    return static_cast<int>(fields.size());
}

int AutoCompleteEdit::addProviderField(int id, CompletionField::Provider provider)
{
    CompletionField field;
    field.id = id;
    field.provider = std::move(provider);
    fields.push_back(std::move(field));
    return static_cast<int>(fields.size());
}

void AutoCompleteEdit::replaceFields(std::vector<CompletionField> definitions)
{
    fields = std::move(definitions);
    shownField = 0;
    lastField = -1;
    refreshList(true);
}

bool AutoCompleteEdit::tokenise(bool forced)
{
    const String shown = text();
    if (!forced && shown.equals(lastText))
        return false;
    tokens = TokeniseCompletion(shown, fields, repeat != 0, delimiters.c_str());
    lastText = shown;
    return true;
}

int AutoCompleteEdit::currentField()
{
    tokenise(false);
    return CurrentCompletionField(tokens, selection().start);
}

void AutoCompleteEdit::hideAndEmpty()
{
    hidePopup();
    if (list)
        list->clear();
    shownField = 0;
}

void AutoCompleteEdit::refresh()
{
    refreshList(false);
}

void AutoCompleteEdit::refreshList(bool forced)
{
    if (!list || !handle())
        return;
    const bool changed = tokenise(forced);
    const int f = CurrentCompletionField(tokens, selection().start);
    CompletionField* d = CompletionFieldFor(fields, f, repeat != 0);
    if (!d || moving || suppressed || GetFocus() != handle()) {
        hideAndEmpty();
        return;
    }
    int reported = 0;
    if (d->provider)
        reported = d->provider(*d, tokens, f);
    const bool providerChanged = reported && (changed || f != lastField);
    lastField = f;
    if (d->candidates.empty()) {
        hideAndEmpty();
        return;
    }
    if (providerChanged || shownField != d->id) {
        list->clear();
        for (size_t i = 0; i < d->candidates.size(); ++i) {
            const char* candidate = d->candidates[i].c_str();
            const int at = d->sorted ? list->addString(candidate) : list->insertString(candidate, int(i));
            list->setItemData(at, intptr_t(i));
        }
        listWidth = measureListWidth();
    }
    const bool hasToken = f < static_cast<int>(tokens.size());
    if (hasToken) {
        const int candidate = tokens[size_t(f)].candidate;
        if (candidate < 0)
            list->deselectAll();
        else
            list->select(d->sorted ? list->findData(candidate) : candidate, false);
    } else {
        list->select(d->sorted ? list->findData(d->defaultIndex) : d->defaultIndex, false);
    }

    // The list drops down under the field: "X" and the visible text before the field's first character.
    const String shown = text();
    const LRESULT first = SendMessageA(handle(), EM_CHARFROMPOS, 0, 0);
    const int firstVisible = std::min(static_cast<int>(LOWORD(first)), shown.length());
    const int fieldStart = hasToken ? tokens[size_t(f)].start - 1 : shown.length();
    String indent("X");
    for (int i = firstVisible; i < fieldStart && i < shown.length(); ++i)
        indent.appendChar(shown.c_str()[i]);
    placePopup(indent, CompletionRows);
    shownField = isListShown() ? d->id : 0;
}

void AutoCompleteEdit::accept()
{
    if (busy)
        return;
    busy = 1;
    if (GetFocus() != handle())
        SetFocus(handle());
    String chosen = list->itemText(-1);
    if (chosen.isEmpty()) {
        busy = 0;
        return;
    }
    tokenise(false);
    const int f = CurrentCompletionField(tokens, selection().start);
    if (f < static_cast<int>(tokens.size())) {
        const CompletionToken& t = tokens[size_t(f)];
        setSelection(t.start - 1, std::min(t.end, text().length()));
    } else {
        const int end = text().length();
        setSelection(end, end);
        // A new field after an existing one needs its delimiter.
        if (f > 0) {
            String spaced(" ");
            spaced.appendString(chosen);
            chosen = spaced;
        }
    }
    SendMessageA(handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(chosen.c_str()));
    busy = 0;
    refresh();
}

void AutoCompleteEdit::onFocusLeft()
{
    shownField = 0;
}

int AutoCompleteEdit::onMessage(WindowMessage& m)
{
    if (m.message == WM_LBUTTONUP && !busy) {
        const int answer = CompletingEdit::onMessage(m);
        suppressed = 0;
        refresh();
        return answer;
    }
    return CompletingEdit::onMessage(m);
}
