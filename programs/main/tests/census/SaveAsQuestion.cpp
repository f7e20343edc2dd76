// The census's own check: a Save As question that shows the remnant library's text under the error title.
// dictionary_uses_fixture runs the census with this file and wants it named.

#include "foundation/Dictionary.h"
#include "framework/MessageBox.h"

#include <windows.h>

namespace {

enum : int { FixtureError = 290, FixtureReplace = 458 };

}  // namespace

int FixtureSaveAs(Window* owner)
{
    MessageAnswer answer;
    String text;
    text.format("%s?", DictionaryText(FixtureReplace));
    ShowMessageBox(answer, owner, text.c_str(), DictionaryText(FixtureError), MB_YESNO | MB_ICONWARNING);
    return answer.answer == IDYES;
}
