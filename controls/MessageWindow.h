#pragma once
// The long-message window (a short message with a details area the user can fold out, and an optional
// countdown after which it closes by itself), the query that runs it, and the small modeless notice of
// work going on in the background.

#include "controls/FormDialog.h"
#include "foundation/String.h"
#include "framework/Dialog.h"

class CallbackPanel;
class DrawContext;
class EditBox;
class Font;
class Icon;
class PushButton;
class Timer;

class MessageWindow : public FormDialog {
public:
    static constexpr int TemplateId = 1030;
    enum : int { ItemIcon = 1031, ItemDetails = 1259, ItemDetailsButton = 1260, ItemText = 1261 };

    MessageWindow(Window* owner, const char* text, const char* details, const char* title, unsigned type,
                  int expanded, int countdown);
    ~MessageWindow() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;
    virtual void toggleDetails();

    int isOk() const { return answer == 1; }

    String text;
    String details;
    String title;
    unsigned type;
    int expanded;
    int collapsedWidth = 0;
    int collapsedHeight = 0;
    int detailsHeight = 0;
    int countdown;
    Timer* countdownTimer = nullptr;   // owned
    PushButton* detailsButton = nullptr;
    int answer = 6;

private:
    static int onCountdownTick(void* self);
    int onDetailsButton(WindowMessage& m);

    Font* textFont = nullptr; // owned
    Icon* icon = nullptr;     // owned
};

// Shows the long-message window and keeps its answer; in Shell Mode and unattended runs it writes the
// message and answers by itself.
class MessageQuery {
public:
    MessageQuery(Window* owner, const char* text, const char* details, const char* title, unsigned type,
                 int expanded = 0, int countdown = 0);
    ~MessageQuery();
    MessageQuery(const MessageQuery&) = delete;
    MessageQuery& operator=(const MessageQuery&) = delete;

    bool isYes() const { return answer == 6; }
    bool isNo() const { return answer == 7; }
    bool isOk() const { return answer == 1; }

    int answer = 6;
    MessageWindow* window = nullptr; // owned
};

class ActivityNotice : public Dialog {
public:
    static constexpr int TemplateId = 1028;
    static constexpr int IconId = 1029;
    enum : int { ItemText = 1256, ItemIcon = 1257, ItemStripPlace = 1258 };
    static constexpr int StepSize = 8;

    // Centres itself in the parent again whenever the parent changes size. Run modeless (run with 0).
    ActivityNotice(Window* parent, const char* text);
    ~ActivityNotice() override;

    int onInit(WindowMessage& m) override;
    // Moves the highlight one step and redraws the strip.
    void step();
    void centreInParent();

    int position = 0;
    int direction = 1;
    String text;
    EditBox* textField = nullptr;
    CallbackPanel* strip = nullptr;

private:
    int onParentSize(WindowMessage& m);
    int drawStrip(WindowMessage& m, DrawContext* context);

    Window* watched = nullptr;  // the parent whose size we follow
    Icon* icon = nullptr;       // owned
};
