#pragma once
// Every question, warning, error and notice reaches the user here. While the console runs in Shell Mode,
// and in unattended runs, nothing is shown: the text is written out and the box answers itself with one
// of its own buttons, so that a scripted run never stops at a box and a caller that retries until Cancel
// ends.

#include "foundation/String.h"
#include "framework/Dialog.h"

class Font;
class Icon;

// The result of a box: the button in the system's numbering (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore,
// 6 Yes, 7 No), and whether the user chose one of the query box's to-all answers.
struct MessageAnswer {
    int answer = 6;
    int toAll = 0;
};

// type: the system's message-box flags (button set in the low four bits, icon in bits 4 to 7). withToAll
// asks for the query box, which adds yes-to-all and no-to-all.
void ShowMessageBox(MessageAnswer& result, Window* owner, const char* text, const char* caption, unsigned type,
                    int withToAll = 0);
// A notice with the information title and icon; the text is cut to 1,023 characters.
void ShowInfoMessage(MessageAnswer& result, const char* format, ...) STRING_PRINTF(2, 3);

// The answer a box gives when nobody is there to press a button: Yes for the Yes/No sets, Cancel for
// Retry/Cancel, Abort for Abort/Retry/Ignore, otherwise OK.
int AutomaticAnswer(unsigned type);
// The label written beside an automatic answer (the dictionary's "Yes", "OK" ...).
const char* AutomaticAnswerLabel(int answer);

// True while boxes must not show: Shell Mode or an unattended run.
bool NobodyAnswers();
// Writes a box that answered itself: "\n<caption>: <text> (<label>)" on the console in Shell Mode, else
// to the unattended capture (or the error stream).
void WriteAnsweredMessage(const char* caption, const char* text, const char* label);

// Unattended runs (a program started without anyone at the screen, and the test programs): boxes are
// written to the capture text when one is given, else to the error stream, and answer themselves.
// Console programs start unattended. Answers the previous state.
bool SetUnattended(bool on, String* capture = nullptr);
bool IsUnattended();

// Lets the foundation's messages show real boxes (the application installs these at start-up).
void InstallMessageHooks();
void RemoveMessageHooks();

// The query box of ShowMessageBox with withToAll: Yes, Yes to all, No, No to all (also for OK/Cancel sets,
// whose buttons read OK, OK to all, Cancel, Cancel all). Template 1015.
class QueryBox : public Dialog {
public:
    static constexpr int TemplateId = 1015;
    enum : int { ItemNo = 1238, ItemYesToAll = 1239, ItemIcon = 1240, ItemText = 1241 };

    QueryBox(Window* owner, const char* text, const char* caption, unsigned type);
    ~QueryBox() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;
    int onMessage(WindowMessage& m) override;

    String text;
    String caption;
    unsigned type;
    int answer = 6;
    int toAll = 0;

private:
    void setButtonText(int itemId, int messageNumber, const char* english);

    DialogItem* noItem = nullptr;
    DialogItem* yesToAllItem = nullptr;
    Font* textFont = nullptr; // owned
    Icon* icon = nullptr;     // owned (a shared system icon, never destroyed)
};
