#pragma once
// The window of ncport: the status line, progress bar and lamps that the status refresh keeps up to date,
// the text view of the bytes on the line, the "Log" and "View" check boxes, and the buttons. The link
// itself is the engine's; the window shows its state, hands it the operator's commands and runs its poll
// thread.

#include "controls/FormDialog.h"
#include "controls/Panel.h"
#include "framework/Timer.h"
#include "programs/nclink/NcLinkEngine.h"
#include "programs/nclink/NcLinkPollThread.h"

class Bitmap;
class CheckBox;
class ProgressBar;
class TextOutputWindow;

// A small panel over a dialog label showing one of two pictures.
class StatusLamp : public Panel {
public:
    static constexpr int OffImage = 15111;
    static constexpr int OnImage = 15108;
    static constexpr int HoldImage = 15109;

    StatusLamp(Window* dialog, int itemId, int onImage);
    ~StatusLamp() override;

    // Answers whether the lamp switched (and so repaints).
    bool set(bool on);
    bool isOn() const { return lit; }
    int paint(WindowMessage& m) override;

private:
    Bitmap* onPicture;  // owned
    Bitmap* offPicture; // owned
    bool lit = false;
};

// The text view over its dialog label: the text of the line in a text window, or a picture while the view
// is off.
class LinkTextPanel : public Panel {
public:
    static constexpr int PictureImage = 15102;
    static constexpr int LineLimit = 5000;

    LinkTextPanel(Window* dialog, int itemId);

    // Text arriving while the picture shows empties the text window instead: switching the view on shows
    // only what comes afterwards.
    void append(const String& text);
    void showText(bool on);
    bool showsText() const;
    TextOutputWindow* textWindow() const { return text; }

private:
    TextOutputWindow* text = nullptr; // children
    Panel* picture = nullptr;
};

class NcLinkWindow : public FormDialog, public NcLinkObserver {
public:
    static constexpr int TemplateId = 15100;
    static constexpr int IconId = 1005;
    static constexpr const char* HelpFile = "comshelp.hlp";
    static constexpr const char* Version = "2.26.050 ";
    enum : int {
        ItemStatusLine = 15201, ItemProgress = 15202, ItemRxLamp = 15205, ItemTxLamp = 15206, ItemCtsLamp = 15250,
        ItemDsrLamp = 15251, ItemRlsdLamp = 15256, ItemXoffHoldLamp = 15257, ItemXoffSentLamp = 15258,
        ItemView = 15207, ItemLog = 15266, ItemTextView = 15209, ItemTest = 15212, ItemHelp = 15213,
        ItemVersion = 15259, ItemSendFile = 15210, ItemReceiveFile = 15211, ItemSpecialFeatures = 15270,
    };
    // The poll thread's text for the text view, sent (lParam: the String); and the wish for a refresh.
    static constexpr unsigned MsgDisplayText = 0x8065;
    static constexpr unsigned MsgShowState = 0x8165;
    enum { LampRx, LampTx, LampCts, LampDsr, LampRlsd, LampXoffHold, LampXoffSent, LampCount };

    // port stays the caller's; settings are the loaded settings of the link.
    NcLinkWindow(SerialPort& port, const NcLinkSettings& settings);
    ~NcLinkWindow() override;

    using FormDialog::onCommand;

    // Builds the controls, opens the port and starts the refresh and the poll thread.
    int onInit(WindowMessage& m) override;
    // "Change Settings" (the OK button): the settings dialog, then the port reopened. The window stays.
    int validate() override;
    int onClose(WindowMessage& m) override;

    // The refresh: status line, progress, lamps, title.
    void showState();
    virtual void changeSettings();
    // Stops the poll thread and the refresh, closes the port, saves the settings, ends the activity log.
    void shutdown();

    int onViewToggled(WindowMessage& m);
    int onLogToggled(WindowMessage& m);
    int onTest(WindowMessage& m);
    int onHelp(WindowMessage& m);

    // NcLinkObserver, on the poll thread.
    void displayText(const String& text) override;
    void stateShown() override;
    void titleChanged(const String& title) override;

    // Where the activity log goes; tests answer it themselves. Answers whether a name was chosen.
    using LogFileChooser = bool (*)(Window* owner, const char* start, String& path);
    void setLogFileChooser(LogFileChooser chooser) { chooseLogFile = chooser; }

    NcLinkEngine& linkEngine() { return engine; }
    NcLinkPollThread& pollThread() { return poller; }
    const StatusLamp* lamp(int which) const { return lamps[which]; }
    LinkTextPanel* textView() const { return textPanel; }
    ProgressBar* progressBar() const { return progress; }

private:
    static int onStatusTimer(void* owner);
    int onDisplayText(WindowMessage& m);
    int onShowState(WindowMessage& m);

    SerialPort& port; // not owned
    NcLinkEngine engine;
    NcLinkPollThread poller;
    Timer statusTimer;
    LogFileChooser chooseLogFile;
    StatusLamp* lamps[LampCount] = {}; // children
    LinkTextPanel* textPanel = nullptr;
    ProgressBar* progress = nullptr;
    CheckBox* viewBox = nullptr;
    CheckBox* logBox = nullptr;
    int viewOn = 0;
    int logOn = 0;
    bool refreshing = false;
    std::atomic<bool> refreshPosted{false}; // set on the poll thread, cleared on the window thread
    bool stopped = false;
    String shownTitle;
};

// The save-file dialog for the activity log: "Save Log File As", log files or all files.
bool ChooseActivityLogFile(Window* owner, const char* start, String& path);

// "Windows 10.0 (build 19045)": the running system's version.
String WindowsVersionText();

// The program: the installation located, the settings of the link named by the argument loaded, the window
// shown until it is closed. Answers the message loop's exit code.
int NcLinkMain(const char* argument);
