// The link window on the in-memory port, with its real poll thread: what the status line, the lamps and the
// text view show, and what the check boxes and buttons do when clicked with the mouse.

#include "controls/TextOutputWindow.h"
#include "controls/tests/RealInput.h"
#include "foundation/Hooks.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"
#include "programs/nclink/FakeSerialPort.h"
#include "programs/nclink/NcLinkSettingsDialog.h"
#include "programs/nclink/NcLinkWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the real link window against a fake port, clicks its controls with the mouse and reads back
// their texts and states. Line traffic goes through the fixture's controller: it parks the poll
// thread, changes the port, resumes the thread and pumps messages, so the checks that follow see
// the result. The message hook and the log file chooser are free functions that share the
// file-level variables messages and ChosenLog with the tests.
std::vector<std::string> messages;

// Stands in for the message box, so no test stops to wait for a user. Null texts become empty
// ones, because a std::string must not be built from a null pointer.
int RecordMessage(const char* text, const char* caption, unsigned)
{
    messages.push_back(std::string(caption ? caption : "") + "|" + (text ? text : ""));
    return AnswerOk;
}

std::string ItemText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

// The centre of a dialog item, clicked with the mouse.
void ClickItemWithMouse(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    RECT r;
    GetClientRect(item, &r);
    // The click lands at half the height and at most 8 pixels from the left edge: an item 100 wide
    // is hit at x = 8, one 10 wide at x = 5.
    ClickAt(item, r.right / 2 > 8 ? 8 : r.right / 2, r.bottom / 2);
}

// The answer ChooseLog gives; empty stands for a cancelled choice. It outlives each test, so a
// test that clicks the log box must set it first.
std::string ChosenLog;

bool ChooseLog(Window*, const char*, String& path)
{
    if (ChosenLog.empty())
        return false;
    path = ChosenLog.c_str();
    return true;
}

class LinkWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp();
        RegisterNcLinkTypes();
        TheFoundationHooks().message = &RecordMessage;
        messages.clear();
        // Taken before the folder changes, since TearDown has to put it back. The window saves its
        // settings in the working folder, so that must be the scratch folder.
        savedFolder = WorkingFolder();
        SetWorkingFolder(dir.path.c_str());
        cnc = std::string(dir.path.c_str()) + "cnc/";
        CreateDirectoryA(cnc.c_str(), nullptr);
        settings.name = "LINKA";
        settings.uploadPath = cnc.c_str();
        settings.downloadPath = cnc.c_str();
        settings.transmitDelay = 0;
        window = std::make_unique<NcLinkWindow>(port, settings);
        // Set before the window runs, so that no click can reach another chooser.
        window->setLogFileChooser(&ChooseLog);
        window->run(0);
        window->show(SW_SHOW);
        PumpFor(300);
    }
    void TearDown() override
    {
        // The window goes first, while the port and settings it was given still exist. The working
        // folder is restored last, before dir is destroyed, because Windows does not remove a
        // folder that a process is working in.
        window.reset();
        PumpFor(50);
        SetWorkingFolder(savedFolder.c_str());
    }

    HWND h() const { return window->handle(); }
    // What the controller does happens while the poll thread is parked, as a line would deliver it between
    // two reads.
    void controller(const std::function<void()>& step)
    {
        // While the thread is parked, the step has the port to itself, so several changes in one
        // step are seen together at the next poll.
        window->pollThread().pausePolling();
        step();
        window->pollThread().resumePolling();
        // Gives the poll thread time to read and this thread time to handle the messages that
        // update the window. Checks made without this wait could still find the old texts.
        PumpFor(400);
    }
    std::vector<std::string> textLines() const
    {
        // The lines are copied, so text that arrives later cannot change what a test is comparing.
        std::vector<std::string> lines;
        TextOutputWindow* text = window->textView()->textWindow();
        for (int i = 0; i < text->lineCount(); ++i)
            lines.emplace_back(text->line(i).c_str());
        return lines;
    }

    testkit::ScratchFolder dir;
    std::string savedFolder;
    std::string cnc;
    FakeSerialPort port;
    NcLinkSettings settings;
    std::unique_ptr<NcLinkWindow> window;
};

TEST_F(LinkWindowTest, StartsWithThePortOpenTheStateShownAndThePictureInsteadOfTheText)
{
    EXPECT_EQ(port.openedName, "COM1");
    EXPECT_EQ(WindowText(h()), "LINKA COM1:2400,N,8,1,Xon/Xoff");
    const std::string status = ItemText(h(), NcLinkWindow::ItemStatusLine);
    EXPECT_EQ(status.substr(0, 10), "Waiting...");
    // The status line is 70 characters long although its message has only 10, which is why the
    // tests compare just the beginning of it.
    EXPECT_EQ(status.size(), 70u);
    EXPECT_FALSE(window->textView()->showsText());
    for (int hidden : {NcLinkWindow::ItemSendFile, NcLinkWindow::ItemReceiveFile, NcLinkWindow::ItemSpecialFeatures})
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(h(), hidden))) << hidden;
    // Only the first 18 characters are fixed; what follows "Windows " depends on the system
    // running the test.
    EXPECT_EQ(ItemText(h(), NcLinkWindow::ItemVersion).substr(0, 18), "2.26.050 \nWindows ");
    EXPECT_NE(GetClassLongPtrA(h(), GCLP_HICON), 0);
    EXPECT_TRUE(messages.empty());
    Screenshot("ncport-main-window");
}

TEST_F(LinkWindowTest, TextViewShowsOnlyWhatArrivesWhileViewIsChecked)
{
    controller([&] { port.feed("XYZ\r\n"); });
    EXPECT_FALSE(port.sent().empty()); // the test answer went out
    EXPECT_TRUE(textLines().empty());

    ClickItemWithMouse(h(), NcLinkWindow::ItemView);
    ASSERT_TRUE(window->textView()->showsText());
    // The line answered before the click must not turn up afterwards: checking the box starts the
    // display from that moment.
    EXPECT_TRUE(textLines().empty());
    controller([&] { port.feed("XYZ\r\n"); });
    const std::vector<std::string> lines = textLines();
    ASSERT_GE(lines.size(), 2u);
    // Control characters are shown as two hex digits in brackets, so CR and LF appear as [0d][0a]
    // and do not break the line.
    EXPECT_EQ(lines[0], "RX XYZ[0d][0a]");
    EXPECT_EQ(lines[1].substr(0, 3), "TX ");
    EXPECT_NE(lines[1].find(NcLinkEngine::TestAnswer), std::string::npos);
    Screenshot("ncport-text-view");

    ClickItemWithMouse(h(), NcLinkWindow::ItemView);
    EXPECT_FALSE(window->textView()->showsText());
}

TEST_F(LinkWindowTest, HoldLampsFollowThePortStatus)
{
    // The last row clears all flags after rows that set some, so it shows that lamps also go out.
    struct Case {
        unsigned holds;
        std::vector<bool> lit; // CTS, DSR, RLSD, XOFF hold, XOFF sent
    } const cases[] = {
        {HoldCts | HoldXoff, {true, false, false, true, false}},
        {HoldDsr | HoldRlsd | XoffSent, {false, true, true, false, true}},
        {0, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        controller([&] { port.setHoldFlags(c.holds); });
        // Lamp ids are counted up from LampCts, so they must stay consecutive and in the order of
        // the lit column. For HoldCts | HoldXoff, lamps 0 and 3 are on.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(window->lamp(NcLinkWindow::LampCts + i)->isOn(), c.lit[size_t(i)]) << c.holds << " lamp " << i;
    }
}

TEST_F(LinkWindowTest, LogCheckBoxStartsAndEndsTheActivityLog)
{
    // No name chosen: the box does not stay checked.
    ChosenLog.clear();
    // The click checks the box first; when the chooser then returns false, the window has to
    // uncheck it again.
    ClickItemWithMouse(h(), NcLinkWindow::ItemLog);
    EXPECT_EQ(SendDlgItemMessageA(h(), NcLinkWindow::ItemLog, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(window->linkEngine().activityLogOpen());

    ChosenLog = std::string(dir.path.c_str()) + "activity.log";
    ClickItemWithMouse(h(), NcLinkWindow::ItemLog);
    EXPECT_EQ(SendDlgItemMessageA(h(), NcLinkWindow::ItemLog, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(window->linkEngine().activityLogOpen());
    controller([&] { port.feed("XYZ\r\n"); });
    // Unchecking ends the log, so the closing line is in the file before it is read below.
    ClickItemWithMouse(h(), NcLinkWindow::ItemLog);
    EXPECT_FALSE(window->linkEngine().activityLogOpen());

    const std::string log = testkit::ReadBytes(ChosenLog.c_str());
    EXPECT_NE(log.find(") Start of logging\r\n"), std::string::npos);
    EXPECT_NE(log.find(") RX XYZ"), std::string::npos);
    // Fatal, because for a shorter file size() - 16 would wrap around and substr would throw. The
    // closing line is 14 characters plus CR LF, which makes the 16.
    ASSERT_GE(log.size(), 16u);
    EXPECT_EQ(log.substr(log.size() - 16), "End of Logging\r\n");
    EXPECT_EQ(window->linkEngine().currentSettings().activityLogFile.c_str(), ChosenLog);
}

TEST_F(LinkWindowTest, TestButtonWithAnEchoingLineShowsSuccess)
{
    ClickItemWithMouse(h(), NcLinkWindow::ItemTest);
    PumpFor(300);
    EXPECT_NE(port.sent().find("LocalTestMessage@"), std::string::npos);
    // Nothing has come back yet, so the test counts as failed until its own message arrives.
    EXPECT_EQ(ItemText(h(), NcLinkWindow::ItemStatusLine).substr(0, 27), "Local Loopback Test Failure");
    // Feeding the sent bytes back plays the part of a line that echoes.
    controller([&] { port.feed(port.takeSent()); });
    EXPECT_EQ(ItemText(h(), NcLinkWindow::ItemStatusLine).substr(0, 28), "Local_Loop Back Test Success");
    // The refresh goes on afterwards.
    controller([&] { port.feed("DOWNLOAD PROGRAM :00042\r\n"); });
    EXPECT_NE(ItemText(h(), NcLinkWindow::ItemStatusLine).substr(0, 28), "Local_Loop Back Test Success");
}

TEST_F(LinkWindowTest, ChangeSettingsEditsTheSettingsAndReopensThePort)
{
    // The values are collected while the dialog is open and checked after it closes, when its
    // controls no longer exist.
    bool startDisabledAtFirst = false, startEnabledAfterClick = false, logFieldDisabled = false;
    std::string startName, parityShown;
    std::vector<std::string> baudRates;
    ModalScript script;
    HWND dialog = nullptr;
    script.then([&] {
              // "#32770" is the window class Windows gives its dialog boxes. The step is true only
              // once the dialog and its port field both exist, so the next step finds the
              // controls.
              dialog = FindThreadWindow("#32770", h());
              return dialog && GetDlgItem(dialog, NcLinkSettingsDialog::ItemPort);
          })
        .then([&] {
            HWND start = GetDlgItem(dialog, NcLinkSettingsDialog::ItemStartCharacter);
            startDisabledAtFirst = !IsWindowEnabled(start);
            logFieldDisabled = !IsWindowEnabled(GetDlgItem(dialog, NcLinkSettingsDialog::ItemLogFile));
            HWND baud = GetDlgItem(dialog, NcLinkSettingsDialog::ItemBaudRate);
            for (int i = 0; i < int(SendMessageA(baud, CB_GETCOUNT, 0, 0)); ++i) {
                char text[64] = {};
                SendMessageA(baud, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
                baudRates.emplace_back(text);
            }
            ClickItemWithMouse(dialog, NcLinkSettingsDialog::ItemSendStart);
            startEnabledAfterClick = IsWindowEnabled(start) != 0;
            // "Space" by its first letter, as the keyboard picks it in the list.
            HWND parity = GetDlgItem(dialog, NcLinkSettingsDialog::ItemParity);
            SetFocus(parity);
            TypeKey(parity, 'S', 's');
            parityShown = WindowText(parity);
            // The list starts at code 0, so the index is the character code: entry 15 reads "SI "
            // and is stored as 15.
            SendMessageA(start, CB_SETCURSEL, 15, 0);
            startName = WindowText(start);
            SetDlgItemTextA(dialog, NcLinkSettingsDialog::ItemCharacterDelay, "10");
            SaveScreenshot("ncport-settings-dialog");
            ClickItemWithMouse(dialog, IDOK);
            return true;
        });
    // The script must be running before the click, because the modal dialog keeps the click from
    // returning until the script has pressed OK.
    script.start();
    ClickItemWithMouse(h(), IDOK);
    script.stop();
    EXPECT_FALSE(script.timedOut());
    PumpFor(300);

    EXPECT_TRUE(startDisabledAtFirst);
    EXPECT_TRUE(startEnabledAfterClick);
    EXPECT_TRUE(logFieldDisabled);
    EXPECT_EQ(parityShown, "Space");
    EXPECT_EQ(startName, "SI ");
    EXPECT_EQ(baudRates.size(), 12u);
    const NcLinkSettings& now = window->linkEngine().currentSettings();
    EXPECT_EQ(std::string(now.parity.c_str()), "Space");
    EXPECT_EQ(now.sendStartCode, 1);
    EXPECT_EQ(now.startCharacter, 15);
    EXPECT_EQ(now.characterDelay, 10);
    // One opening at the start and one after the dialog, so the new settings reach the port
    // through a reopening.
    EXPECT_EQ(port.openLog.size(), 2u);
    EXPECT_EQ(WindowText(h()), "LINKA COM1:2400,S,8,1,Xon/Xoff");
}

TEST_F(LinkWindowTest, CloseEndsTheLinkAndSavesTheSettingsBesideAHandWrittenIni)
{
    const std::string ini = std::string(dir.path.c_str()) + "LINKA.INI";
    const std::string handWritten = "[Port Settings]\r\nport=COM1\r\n";
    // Written after the window has started, so the file plays no part in loading; only the saving
    // at close could touch it.
    testkit::WriteBytes(ini.c_str(), handWritten);
    ClickItemWithMouse(h(), IDCANCEL);
    PumpFor(200);
    // The window may be destroyed or merely hidden. The window object itself lives on until
    // TearDown, so its thread can still be asked.
    EXPECT_FALSE(IsWindow(h()) && IsWindowVisible(h()));
    EXPECT_FALSE(window->pollThread().isRunning());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(testkit::ReadBytes(ini.c_str()), handWritten);
    NcLinkSettings saved;
    // The archive is read directly by its path. Going through load could fall back to the INI file
    // and hide a missing archive.
    EXPECT_EQ(saved.loadArchive((std::string(dir.path.c_str()) + "LINKA.NCS").c_str()), 1);
    EXPECT_EQ(std::string(saved.uploadPath.c_str()), cnc);
}

} // namespace
