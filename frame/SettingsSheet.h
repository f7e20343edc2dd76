#pragma once
// What the frame's settings sheets share: their own tabs with the Apply button, a title marked when
// nothing may be written (no database, or no right to change tables), the close box that asks whether to
// keep the changes, and an OK that writes the sheet's files only when that is allowed and otherwise says
// once that nothing was written.

#include "controls/PropertySheet.h"
#include "foundation/String.h"
#include "framework/Dialog.h"

class SettingsSheet : public PropertySheet {
public:
    // Sizes in dialog units.
    SettingsSheet(Window* parent, int titleMessage, const IntPair& initialSize, const IntPair& minimumSize);

    // The close box: after OK or Cancel it closes; otherwise Yes is OK, No is Cancel, Cancel keeps the sheet.
    int onClose(WindowMessage& m) override;
    // Every shown page applies; when none refused, the files are written (or the user is told they were not).
    int validate() override;

    // Runs the sheet modally; true after OK, when every page that was shown stored its values.
    bool runSheet();
    // Whether the files may be written: a loaded database and the right to change tables.
    static bool mayWrite();
    // The text of the message without a menu's trailing dots, marked " (database not loaded)" or
    // " (read only)" when nothing may be written.
    static String markedTitle(int titleMessage);
    static String markedTitle(int titleMessage, bool databaseLoaded, bool mayChangeTables);
    // What the sheet wrote, in order, by each save's answer (for the tests and the drive).
    int savedCount() const { return saved; }

protected:
    // The sheet's own saves, called after every page applied and only when writing is allowed.
    virtual void saveFiles() = 0;
    // A sheet whose pages write their own files has none: its OK is the pages' alone, and it says nothing.
    virtual bool hasOwnFiles() const { return true; }
    // A message box over the sheet; answers the button. Tests put their answer here.
    virtual int ask(const char* text, unsigned type);
    void count(int answer) { saved += answer ? 1 : 0; }

private:
    String title;
    int saved = 0;
    bool confirmed = false;   // OK went through
};
