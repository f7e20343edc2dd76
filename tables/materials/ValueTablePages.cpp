/*
 * Window helpers that hold no state between calls: two turn a list position into an entry's data,
 * others word a question or turn its answer into a bool, and one follows up the choice of a
 * measure kind. Results go back by return value or through the caller's references, so the
 * caller's record is the place where a change lands.
 */
#include "tables/materials/ValueTablePages.h"

#include "controls/InputDialog.h"
#include "foundation/Dictionary.h"

#include <algorithm>

namespace {

enum : int {
    TextValuePageMultiply = 2998, TextValuePageMultiplyBy = 2999, TextValuePagePrintCaption = 513,
    TextValuePageConvertKeys = 3278
};

}  // namespace

int ChosenEntryData(ComboBox& list)
{
    const int at = list.getCurSel();
    return at >= 0 ? int(list.itemData(at)) : 0;
}

int EntryAfterRemoval(ComboBox& list, int position)
{
    const int count = list.count();
    // Once an entry is gone, its follower stands at the same position. With 2 entries left,
    // position 2 falls back to 1, the new last one; an empty list is settled first because it has
    // no index to clamp to.
    const int next = count == 0 ? -1 : std::min(position, count - 1);
    return next >= 0 ? int(list.itemData(next)) : 0;
}

String ValuePageUnitName(UnitCode unit)
{
    String text;
    unit.format(&text, UnitCode(UnitCodeUnset));
    return text;
}

String ConvertKeysQuestion(UnitCode from, UnitCode to)
{
    String question;
    question.format("%s? %s -> %s", DictionaryText(TextValuePageConvertKeys), ValuePageUnitName(from).c_str(),
                    ValuePageUnitName(to).c_str());
    return question;
}

bool AskValuePage(const String& text, int caption, unsigned icon)
{
    return FoundationMessage(text.c_str(), DictionaryText(caption), HookYesNo | icon) == AnswerYes;
}

bool AskPrintEveryRecord(int message, bool& all)
{
    String question;
    question.format("%s?", DictionaryText(message));
    const int answer = FoundationMessage(question.c_str(), DictionaryText(TextValuePagePrintCaption),
                                         HookYesNoCancel | HookIconQuestion);
    // Cancel returns before the caller's flag is written, so it keeps its earlier value.
    if (answer == AnswerCancel)
        return false;
    all = answer == AnswerYes;
    return true;
}

bool AskAdjustment(Window* owner, bool multiply, double& value, const char* addCaption, const char* addPrompt)
{
    if (multiply) {
        InputDialog ask(owner, DictionaryText(TextValuePageMultiply), DictionaryText(TextValuePageMultiplyBy), &value,
                        0, 4, 0, 2147483647.0);
        ask.run(1);
        return ask.accepted != 0;
    }
    InputDialog ask(owner, addCaption, addPrompt, &value, 2, 2, 0, 0);
    ask.run(1);
    return ask.accepted != 0;
}

void TakeChosenKind(ComboBox& kinds, UnitComboBox& units, const int32_t& kind, UnitCode& unit,
                    UnitCode (*unitForKind)(int))
{
    // The kind comes in by reference, so the list has to save before the next line reads it;
    // otherwise the unit would be picked for the kind chosen before.
    kinds.save();
    const UnitCode natural = unitForKind(kind);
    if (!unit.sameKind(natural))
        unit = natural;
    units.load();
}
