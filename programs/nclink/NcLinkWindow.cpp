/*
 * Shows one link's state in a form window and runs the link behind it. onInit opens the port,
 * begins the engine and starts the poll thread last; shutdown takes this down in an order that
 * lets the thread end first. Text from the engine is sent to the window and waited for, while
 * state changes are posted and merged into one refresh. showState then brings lamps, progress,
 * status line and title up to date, also on a timer. NcLinkMain prepares settings and port, and
 * keeps both alive until the window is deleted.
 */
#include "programs/nclink/NcLinkWindow.h"

#include "controls/Button.h"
#include "controls/ProgressBox.h"
#include "controls/TextOutputWindow.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/CommonDialogs.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/HelpManager.h"
#include "framework/LayoutRule.h"
#include "programs/nclink/NcLinkSettingsDialog.h"

#include <windows.h>

namespace {

// A panel painting one picture over its whole area.
class PicturePanel : public Panel {
public:
    // Owns the bitmap it makes from the resource and deletes it with the panel.
    PicturePanel(Window* parent, const IntRect& place, int image)
        : Panel(parent, LayoutRule::constructWithRect(place), WS_CHILD | WS_VISIBLE, 0),
          picture(new Bitmap(ResourceRef(image)))
    {
    }
    ~PicturePanel() override { delete picture; }

    int paint(WindowMessage&) override
    {
        if (DrawContext* context = drawContext()) {
            IntRect client;
            clientRect(client);
            context->drawBitmapStretched(client, picture);
        }
        return 1;
    }

private:
    Bitmap* picture;
};

// The dialog item's place, the item itself hidden: a panel of ours paints there.
IntRect TakeItemPlace(Window* dialog, int itemId)
{
    // The template item serves only as a place holder: moving it in the template moves the panel
    // that takes its place.
    ShowWindow(GetDlgItem(dialog->handle(), itemId), SW_HIDE);
    return DialogItemRect(dialog->handle(), itemId);
}

} // namespace

// ------------------------------------------------------------------------------------------------

StatusLamp::StatusLamp(Window* dialog, int itemId, int onImage)
    : Panel(dialog, LayoutRule::constructWithRect(TakeItemPlace(dialog, itemId)), WS_CHILD | WS_VISIBLE, 0),
      onPicture(new Bitmap(ResourceRef(onImage))), offPicture(new Bitmap(ResourceRef(OffImage)))
{
}

StatusLamp::~StatusLamp()
{
    delete onPicture;
    delete offPicture;
}

bool StatusLamp::set(bool on)
{
    // showState sets the lamps on each timer tick, so an unchanged lamp must not cause a repaint.
    if (on == lit)
        return false;
    lit = on;
    // Without a window only the flag is kept, for the first paint to pick up. InvalidateRect with
    // a null handle would redraw every window on the desktop.
    if (handle())
        InvalidateRect(handle(), nullptr, FALSE);
    return true;
}

int StatusLamp::paint(WindowMessage&)
{
    if (DrawContext* context = drawContext()) {
        IntRect client;
        clientRect(client);
        context->drawBitmapStretched(client, lit ? onPicture : offPicture);
    }
    return 1;
}

LinkTextPanel::LinkTextPanel(Window* dialog, int itemId)
    : Panel(dialog, LayoutRule::constructWithRect(TakeItemPlace(dialog, itemId)), WS_CHILD | WS_VISIBLE, 0)
{
    IntRect area;
    clientRect(area);
    // The text window keeps one line fewer than its limit.
    text = new TextOutputWindow(this, LayoutRule::constructWithRect(area), WS_CHILD, LineLimit + 1);
    picture = new PicturePanel(this, area, PictureImage);
}

void LinkTextPanel::append(const String& value)
{
    // Text that arrives while the view is off is dropped, and older lines are cleared with it.
    // Otherwise a view switched on again would join old lines to new ones with an unmarked gap
    // between.
    if (showsText())
        text->append(value.c_str());
    else if (text->lineCount() > 0)
        text->clear();
}

void LinkTextPanel::showText(bool on)
{
    text->show(on ? SW_SHOW : SW_HIDE);
    picture->show(on ? SW_HIDE : SW_SHOW);
}

bool LinkTextPanel::showsText() const
{
    // IsWindowVisible also looks at the parents, so a hidden main window counts as not showing
    // text.
    return text->handle() && IsWindowVisible(text->handle());
}

// ------------------------------------------------------------------------------------------------

bool ChooseActivityLogFile(Window* owner, const char* start, String& path)
{
    // Pairs of label and pattern, ended by the null pointer.
    const char* const filters[] = {"Log files (*.log)", "*.log", "All Files (*.*)", "*.*", nullptr};
    SaveFileDialog dialog(owner, "Save Log File As", start, filters);
    if (!dialog.chosen)
        return false;
    path = dialog.fileName();
    return !path.isEmpty();
}

String WindowsVersionText()
{
    // The version the system really runs: GetVersionEx answers what the program was made for.
    OSVERSIONINFOW info{};
    // The call reads the structure's size to know which form it was given, so this must be set
    // first.
    info.dwOSVersionInfoSize = sizeof(info);
    using RtlGetVersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);
    // ntdll.dll is loaded in every Windows process, so its handle is there without loading it. If
    // the function is not found or answers other than 0, the text is plain "Windows".
    auto call = reinterpret_cast<RtlGetVersionCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")));
    String text;
    if (call && call(&info) == 0)
        text.format("Windows %lu.%lu (build %lu)", info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber);
    else
        text = "Windows";
    return text;
}

NcLinkWindow::NcLinkWindow(SerialPort& serialPort, const NcLinkSettings& settings)
    : FormDialog(nullptr, ResourceRef(TemplateId), 1, 1), port(serialPort), engine(serialPort, settings),
      poller(engine), statusTimer(this, &NcLinkWindow::onStatusTimer, 100), chooseLogFile(&ChooseActivityLogFile)
{
}

NcLinkWindow::~NcLinkWindow()
{
    shutdown();
}

int NcLinkWindow::onInit(WindowMessage&)
{
    struct LampPlace {
        int item;
        int image;
    } const places[LampCount] = {
        {ItemRxLamp, StatusLamp::OnImage},         {ItemTxLamp, StatusLamp::OnImage},
        {ItemCtsLamp, StatusLamp::HoldImage},      {ItemDsrLamp, StatusLamp::HoldImage},
        {ItemRlsdLamp, StatusLamp::HoldImage},     {ItemXoffHoldLamp, StatusLamp::HoldImage},
        {ItemXoffSentLamp, StatusLamp::HoldImage},
    };
    // The rows follow the lamp indices: showState addresses LampRx, LampTx, then LampCts + 0 to 4.
    // Reordering rows alone would light the wrong lamps.
    for (int i = 0; i < LampCount; ++i)
        lamps[i] = new StatusLamp(this, places[i].item, places[i].image);
    textPanel = new LinkTextPanel(this, ItemTextView);
    textPanel->showText(false);
    progress = new ProgressBar(this, LayoutRule::constructWithRect(TakeItemPlace(this, ItemProgress)),
                               WS_CHILD | WS_VISIBLE, 1);
    viewBox = new CheckBox(this, ItemView, &viewOn);
    logBox = new CheckBox(this, ItemLog, &logOn);
    onButton(this, &NcLinkWindow::onViewToggled, ItemView);
    onButton(this, &NcLinkWindow::onLogToggled, ItemLog);
    onButton(this, &NcLinkWindow::onTest, ItemTest);
    onButton(this, &NcLinkWindow::onHelp, ItemHelp);
    for (int item : {ItemSendFile, ItemReceiveFile, ItemSpecialFeatures})
        ShowWindow(GetDlgItem(handle(), item), SW_HIDE);

    String version;
    version.format("%s\n%s", Version, WindowsVersionText().c_str());
    SetDlgItemTextA(handle(), ItemVersion, version.c_str());

    GetHelpManager().addWindow(this, 0);
    GetHelpManager().setHelpFile(HelpFile, this);

    setIcon(new Icon(ResourceRef(IconId)));
    setText(engine.currentSettings().name.c_str());
    engine.setObserver(this);
    engine.openPort();
    engine.begin();
    statusTimer.start();
    // Both handlers must be in place before the poll thread starts, as its first cycle may already
    // send text.
    addHandler(this, &NcLinkWindow::onDisplayText, MsgDisplayText);
    addHandler(this, &NcLinkWindow::onShowState, MsgShowState);
    poller.start();
    showState();
    return 1;
}

int NcLinkWindow::onStatusTimer(void* owner)
{
    static_cast<NcLinkWindow*>(owner)->showState();
    return 1;
}

void NcLinkWindow::showState()
{
    // The calls below can send messages to this thread, and one of them could lead back here; the
    // nested call is turned away. A plain flag is enough because refreshes run on the window's
    // thread.
    if (refreshing || !handle())
        return;
    refreshing = true;
    LinkStatus status = engine.showState();
    SetDlgItemTextA(handle(), ItemStatusLine, StatusLineText(status.text).c_str());
    // A total of 0 becomes 1, so the bar is not given an empty range while nothing is being
    // transferred.
    progress->setProgress(status.progressTotal > 0 ? status.progressTotal : 1, status.bytesDone);
    lamps[LampRx]->set(status.rxSeen);
    lamps[LampTx]->set(status.txSeen);
    // Same order as the lamps from LampCts on; each bit lights its own lamp.
    const unsigned holdBits[] = {HoldCts, HoldDsr, HoldRlsd, HoldXoff, XoffSent};
    for (int i = 0; i < 5; ++i)
        lamps[LampCts + i]->set((status.holds & holdBits[i]) != 0);
    // An empty title leaves the caption alone, and an equal one is not set again, which spares a
    // redraw on each tick.
    if (!status.title.isEmpty() && !status.title.equals(shownTitle)) {
        shownTitle = status.title;
        setText(shownTitle.c_str());
    }
    refreshing = false;
}

int NcLinkWindow::validate()
{
    // The form's OK serves as the settings button; a non-zero answer refuses the close.
    changeSettings();
    return 1; // the window stays
}

void NcLinkWindow::changeSettings()
{
    NcLinkSettingsDialog dialog(this, port, engine.currentSettings());
    dialog.run(1);
    if (dialog.accepted)
        engine.changeSettings(dialog.settings());
    showState();
}

int NcLinkWindow::onClose(WindowMessage&)
{
    // Stops the link while the window still exists, so that text the poll thread is sending can be
    // delivered.
    shutdown();
    return 0;
}

void NcLinkWindow::shutdown()
{
    // Reached from onClose and again from the destructor; the second call does nothing.
    if (stopped)
        return;
    stopped = true;
    statusTimer.stop();
    // The poll thread may be sending its text to this thread: the stop delivers it meanwhile.
    poller.stop();
    // Only after the thread has ended, or a running cycle could still call the observer. The
    // engine is shut down after that, with no cycle at work in it.
    engine.setObserver(nullptr);
    removeHandler(this, &NcLinkWindow::onDisplayText, MsgDisplayText);
    removeHandler(this, &NcLinkWindow::onShowState, MsgShowState);
    engine.shutdown();
    GetHelpManager().removeWindow(this);
}

int NcLinkWindow::onViewToggled(WindowMessage&)
{
    // save brings the box's state into viewOn, which the next line reads.
    viewBox->save();
    textPanel->showText(viewOn != 0);
    return 1;
}

int NcLinkWindow::onLogToggled(WindowMessage&)
{
    logBox->save();
    if (!logOn) {
        engine.endActivityLog();
        return 1;
    }
    engine.endActivityLog();
    String path;
    // No chooser, a cancelled dialog and a log that cannot be started all end as not started, and
    // the box is unticked again.
    bool started = chooseLogFile && chooseLogFile(this, engine.currentSettings().activityLogFile.c_str(), path) &&
                   engine.startActivityLog(path.c_str());
    if (!started) {
        logOn = 0;
        logBox->load();
    }
    return 1;
}

int NcLinkWindow::onTest(WindowMessage&)
{
    engine.requestLoopBackTest();
    return 1;
}

int NcLinkWindow::onHelp(WindowMessage&)
{
    GetHelpManager().showIndex();
    return 1;
}

void NcLinkWindow::displayText(const String& text)
{
    // Only the address of the caller's String travels. That works because SendMessageA returns
    // after the handler has finished; a posted message could arrive when the String is gone. The
    // sender blocks meanwhile, so the window's thread has to deliver sent messages whenever it
    // waits for the poll thread.
    if (HWND h = handle())
        SendMessageA(h, MsgDisplayText, 0, reinterpret_cast<LPARAM>(&text));
}

void NcLinkWindow::stateShown()
{
    // Three changes before the window gets round to them post one message, as exchange answers
    // true from the second on. The handle is tested first, so the flag is not set when there is
    // nobody to clear it.
    if (HWND h = handle(); h && !refreshPosted.exchange(true))
        PostMessageA(h, MsgShowState, 0, 0);
}

void NcLinkWindow::titleChanged(const String&)
{
    // The text passed is not used: showState takes the title from the engine's status, on the
    // window's thread.
    stateShown();
}

int NcLinkWindow::onDisplayText(WindowMessage& m)
{
    if (const auto* text = reinterpret_cast<const String*>(m.lParam))
        textPanel->append(*text);
    return 1;
}

int NcLinkWindow::onShowState(WindowMessage&)
{
    // Cleared before the refresh, so a change that comes during it posts another. Cleared
    // afterwards, that change would wait for the timer.
    refreshPosted.store(false);
    showState();
    return 1;
}

// ------------------------------------------------------------------------------------------------

int NcLinkMain(const char* argument)
{
    Application* app = TheApp();
    if (!app)
        return 0;
    LocateInstallFolder("BRX.INI", nullptr, 0, nullptr);
    RegisterNcLinkTypes();

    NcLinkSettings settings;
    // The name must be set before load, which builds the file names from it.
    settings.name = SettingsNameFromArgument(argument);
    String cncFolder;
    TheProgramPaths().path(cncFolder, PathCnc, true);
    settings.load(WorkingFolder(), cncFolder.c_str());

    // The window and its engine refer to this local port, so the window is deleted below before
    // the function returns.
    Win32SerialPort port;
    auto* window = new NcLinkWindow(port, settings);
    app->mainWindow = window;
    window->run(0);
    window->show(SW_SHOW);
    const int exitCode = app->messageLoop();
    // Cleared only if it still points to this window, so that no pointer to a deleted window
    // remains and another main window is left alone.
    if (app->mainWindow == window)
        app->mainWindow = nullptr;
    delete window;
    return exitCode;
}
