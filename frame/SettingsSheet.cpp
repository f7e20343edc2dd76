/*
 * Gives a settings sheet its marked title, its OK and its close box. OK and a Yes at the close box
 * both go through validate, which lets the pages apply first and calls the derived sheet's
 * saveFiles only when mayWrite allows it. runSheet then reads the confirmed flag that validate
 * left behind.
 */
#include "frame/SettingsSheet.h"

#include "controls/CaptionedDialog.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "framework/MessageBox.h"

#include <windows.h>

namespace {
enum : int {
    TextApply = 163, TextSaveChanges = 1161, TextReadOnly = 1407, TextNotLoaded = 2960, TextNothingWritten = 4751
};
}

// The title is worked out twice because the base class is constructed before the title member
// exists.
SettingsSheet::SettingsSheet(Window* parent, int titleMessage, const IntPair& initialSize, const IntPair& minimumSize)
    : PropertySheet(parent, markedTitle(titleMessage).c_str(), PSH_NOAPPLYNOW, true), title(markedTitle(titleMessage))
{
    setExtraButton(DictionaryText(TextApply));
    setInitialSize(initialSize.inPixels());
    setMinTrackSize(minimumSize.inPixels());
}

String SettingsSheet::markedTitle(int titleMessage)
{
    return markedTitle(titleMessage, !GetDatabase().isNotLoaded(), UserHasRights(RightChangeTables) != 0);
}

// At most one mark is appended, and a missing database takes precedence over missing rights. A
// text "Options..." becomes "Options" before the mark follows.
String SettingsSheet::markedTitle(int titleMessage, bool databaseLoaded, bool mayChangeTables)
{
    String text(DictionaryText(titleMessage));
    // A menu's text names the sheet; its dots are the menu's.
    while (!text.isEmpty() && text.lastChar() == '.')
        text.dropRight(1);
    if (!databaseLoaded)
        text.appendFormat(" (%s)", DictionaryText(TextNotLoaded));
    else if (!mayChangeTables)
        text.appendFormat(" (%s)", DictionaryText(TextReadOnly));
    return text;
}

bool SettingsSheet::mayWrite()
{
    return !GetDatabase().isNotLoaded() && UserHasRights(RightChangeTables);
}

int SettingsSheet::validate()
{
    const int refused = PropertySheet::validate();
    if (refused)
        return refused;
    // Set before the write check, so runSheet can answer true even when nothing was written.
    confirmed = true;
    if (!hasOwnFiles())
        return 0;
    if (!mayWrite()) {
        // The values stay applied in memory; every save would refuse, so it is said once here.
        ask(DictionaryText(TextNothingWritten), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    saveFiles();
    return 0;
}

int SettingsSheet::onClose(WindowMessage& m)
{
    if (hasEnded())
        return PropertySheet::onClose(m);
    String question;
    question.format("%s?", DictionaryText(TextSaveChanges));
    const int answer = ask(question.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        // A refusing page makes validate answer non-zero, and the sheet then stays open.
        if (validate())
            return 1;
        return PropertySheet::onClose(m);
    }
    if (answer == IDNO) {
        onCancel();
        return PropertySheet::onClose(m);
    }
    return 1;
}

int SettingsSheet::ask(const char* text, unsigned type)
{
    MessageAnswer answer;
    ShowMessageBox(answer, this, text, title.c_str(), type);
    return answer.answer;
}

bool SettingsSheet::runSheet()
{
    run(1);
    return confirmed && allAccepted() != 0;
}
