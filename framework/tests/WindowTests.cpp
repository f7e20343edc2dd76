// Handler lists, reflection of control notifications, deferred deletion, update requests and the window's
// life cycle, driven through real windows by sent and posted messages.

#include "TestWindows.h"
#include "HeldKeys.h"

#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/LayoutRule.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Log = std::vector<std::string>;

// Gives each test a fresh top window with a real handle. Children made with new under top are not
// deleted by the tests, since a window deletes its children when it is itself deleted.
struct WindowFixture : ::testing::Test {
    void SetUp() override
    {
        TestApp();
        top = std::make_unique<TestWindow>();
        top->name = "top";
        top->create();
        ASSERT_NE(top->handle(), nullptr);
    }
    void TearDown() override
    {
        // Resetting an empty pointer does nothing, so a test may destroy top itself. The pump then
        // takes what is still queued, so that it does not run into the next test.
        top.reset();
        Pump(5);
    }
    std::unique_ptr<TestWindow> top;
};

// A zero answer means "not handled" and passes the message on to the next older handler; the first
// nonzero answer ends the walk and becomes the result of SendMessage. Here c answers 0 and b
// answers 5, so a is not asked.
TEST_F(WindowFixture, HandlersAnswerNewestFirstAndStopAtTheFirstNonzeroAnswer)
{
    Recorder r;
    const unsigned msg = WM_APP + 1;
    ASSERT_EQ(top->addHandler(&r, &Recorder::a, msg), 1);
    ASSERT_EQ(top->addHandler(&r, &Recorder::b, msg), 1);
    ASSERT_EQ(top->addHandler(&r, &Recorder::c, msg), 1);

    r.answerB = 5;
    EXPECT_EQ(SendMessageA(top->handle(), msg, 0, 0), 5);
    EXPECT_EQ(r.log, (Log{"c", "b"})) << "a is older than the handler that answered";

    r.log.clear();
    // With b back at 0 the walk goes on to a, whose 9 is the result.
    r.answerB = 0;
    r.answerA = 9;
    EXPECT_EQ(SendMessageA(top->handle(), msg, 0, 0), 9);
    EXPECT_EQ(r.log, (Log{"c", "b", "a"}));

    // Posted messages take the same road through the message loop.
    r.log.clear();
    PostMessageA(top->handle(), msg, 0, 0);
    Pump();
    EXPECT_EQ(r.log, (Log{"c", "b", "a"}));
}

// A registration is known by its target, handler, message, id, code and window together. One that
// equals an existing entry in all of them is refused with 0.
TEST_F(WindowFixture, DuplicateRegistrationsAreRefusedAndRemovalTakesTheEqualEntry)
{
    Recorder r, other;
    const unsigned msg = WM_APP + 2;
    EXPECT_EQ(top->addHandler(&r, &Recorder::a, msg), 1);
    EXPECT_EQ(top->addHandler(&r, &Recorder::a, msg), 0);
    // One field different is another registration.
    EXPECT_EQ(top->addHandler(&r, &Recorder::b, msg), 1) << "other handler";
    EXPECT_EQ(top->addHandler(&other, &Recorder::a, msg), 1) << "other target";
    EXPECT_EQ(top->addHandler(&r, &Recorder::a, msg + 1), 1) << "other message";
    EXPECT_EQ(top->addHandler(&r, &Recorder::a, msg, 7), 1) << "other id";
    EXPECT_EQ(top->addHandler(&r, &Recorder::a, msg, -1, 3), 1) << "other code";
    EXPECT_EQ(top->addHandler(&r, &Recorder::a, msg, -1, 0, top->handle()), 1) << "other window";
    // Eight calls, one of them refused.
    EXPECT_EQ(top->handlerCount(), 7);

    // The entries narrowed by id, code or window stay silent for this message, and other writes
    // into its own log. The window entry names top itself, which receives the message, and still
    // does not match: the window compared is not the receiver.
    SendMessageA(top->handle(), msg, 0, 0);
    EXPECT_EQ(r.log, (Log{"b", "a"})) << "the duplicate did not make a runs twice";

    // Leaving out id, code and window names the plain entry alone, so the narrower ones stay and a
    // second removal finds nothing.
    EXPECT_EQ(top->removeHandler(&r, &Recorder::a, msg), 1);
    EXPECT_EQ(top->removeHandler(&r, &Recorder::a, msg), 0);
    r.log.clear();
    SendMessageA(top->handle(), msg, 0, 0);
    EXPECT_EQ(r.log, (Log{"b"}));
}

// The recorder's answers stay 0, so no handler stops the walk and the log shows each entry that
// matched, newest first.
TEST_F(WindowFixture, CommandAndNotifySelectorsMatchAsRegistered)
{
    Recorder r;
    top->onCommand(&r, &Recorder::a, 10);             // id 10, any code
    top->onCommand(&r, &Recorder::b, -1, BN_DOUBLECLICKED); // any id, one code
    top->onNotify(&r, &Recorder::c, -1);                     // any notification
    struct Case {
        int id;
        int code;
        Log expected;
    } cases[] = {
        {10, BN_DOUBLECLICKED, {"b", "a"}},
        {10, BN_SETFOCUS, {"a"}},
        {11, BN_DOUBLECLICKED, {"b"}},
        {11, BN_SETFOCUS, {}},
        {70000, BN_SETFOCUS, {}}, // the id is cut to its low word: 4464
    };
    for (const Case& c : cases) {
        r.log.clear();
        WindowMessage m;
        // Packs the code into the high word of wParam and the id into the low word, as Windows
        // does for WM_COMMAND. The receiver is not part of it, so top's handle is given to
        // SendMessage.
        WindowMessage::command(m, 0, c.id, c.code);
        SendMessageA(top->handle(), m.message, m.wParam, m.lParam);
        EXPECT_EQ(r.log, c.expected) << "id " << c.id << " code " << c.code;
    }

    // A notification without a header matches only registrations for any id.
    r.log.clear();
    // This entry is the newest and would run first if it matched. wParam does say 5, but without a
    // header in lParam that is not taken as the id.
    top->onNotify(&r, &Recorder::a, 5);
    SendMessageA(top->handle(), WM_NOTIFY, 5, 0);
    EXPECT_EQ(r.log, (Log{"c"}));
}

// The remover is registered last and so runs first, taking its own entry out while the list is
// being walked. The walk must still reach the older handler a; the second message shows that the
// entry is really gone.
TEST_F(WindowFixture, AHandlerMayRemoveItselfWhileTheListRuns)
{
    struct SelfRemover {
        Window* window = nullptr;
        int calls = 0;
        int once(WindowMessage&)
        {
            ++calls;
            window->removeHandler(this, &SelfRemover::once, WM_APP + 3);
            return 0;
        }
    } remover;
    remover.window = top.get();
    Recorder r;
    top->addHandler(&r, &Recorder::a, WM_APP + 3);
    top->addHandler(&remover, &SelfRemover::once, WM_APP + 3);
    SendMessageA(top->handle(), WM_APP + 3, 0, 0);
    SendMessageA(top->handle(), WM_APP + 3, 0, 0);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(r.log, (Log{"a", "a"}));
}

// A command or notification reaches the parent first. A zero answer there hands it on to the
// handlers of the control that sent it, a nonzero one ends it.
TEST_F(WindowFixture, CommandsAndNotificationsTheParentLeavesAreReflectedToTheControl)
{
    Log log;
    top->log = &log;
    TestButton* button = new TestButton(top.get(), 42);
    Recorder onButton;
    onButton.answerA = 1;
    button->onCommand(&onButton, &Recorder::a, 42);
    onButton.answerB = 1;
    button->onNotify(&onButton, &Recorder::b, 42, 777);

    // A real click: the button tells its parent, which leaves it unanswered.
    SendMessageA(button->handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(log, (Log{"top.onCommand"}));
    EXPECT_EQ(onButton.log, (Log{"a"}));

    NMHDR header{button->handle(), 42, 777};
    log.clear();
    onButton.log.clear();
    // The 1 comes from the button's handler and travels back through the parent, which had
    // answered 0 itself.
    EXPECT_EQ(SendMessageA(top->handle(), WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&header)), 1);
    EXPECT_EQ(onButton.log, (Log{"b"}));

    // Answered by the parent: the control hears nothing.
    Recorder onParent;
    // Nonzero, so the command counts as handled and is not passed on to the button.
    onParent.answerC = 3;
    top->onCommand(&onParent, &Recorder::c, 42);
    onButton.log.clear();
    SendMessageA(button->handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(onParent.log, (Log{"c"}));
    EXPECT_TRUE(onButton.log.empty());

    // A notification the window sent about itself is not reflected back to it.
    log.clear();
    // The sender named in the header is also the receiver. Reflecting it would hand the same
    // notification to the same window again, and the log would show more than one entry.
    NMHDR own{top->handle(), 1, 777};
    SendMessageA(top->handle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&own));
    EXPECT_EQ(log, (Log{"top.onNotify"}));
}

// deleteLater queues the deletion, because deleting at once would destroy a window whose own
// message handling is still on the stack. Asking twice has to end in one deletion.
TEST_F(WindowFixture, DeleteLaterDeletesAfterTheCurrentMessageAndNeverTwice)
{
    bool deleted = false;
    TestWindow* child = new TestWindow(top.get());
    child->deleted = &deleted;
    child->create();

    struct Asker {
        Window* child;
        int ask(WindowMessage&)
        {
            child->deleteLater();
            child->deleteLater();
            return 1;
        }
    } asker{child};
    child->addHandler(&asker, &Asker::ask, WM_APP + 4);
    SendMessageA(child->handle(), WM_APP + 4, 0, 0);
    EXPECT_FALSE(deleted) << "still alive while its own message runs";
    Pump();
    EXPECT_TRUE(deleted);
    // Its deletion also took the child off the parent's list.
    EXPECT_EQ(top->children().count(), 0);

    // A window its parent let go of is not deleted by a request still queued.
    bool deleted2 = false;
    // The orphan is never given a handle, and its request is accepted all the same.
    TestWindow* orphan = new TestWindow(top.get());
    orphan->deleted = &deleted2;
    EXPECT_EQ(orphan->deleteLater(), 1);
    // From here the orphan belongs to the test, which deletes it below. If the queued request
    // still deleted it, that would be a second deletion.
    top->removeChild(orphan);
    Pump();
    EXPECT_FALSE(deleted2);
    delete orphan;

    // Without a parent the request is refused with 0. This window is a local, which must not be
    // deleted.
    TestWindow noParent;
    EXPECT_EQ(noParent.deleteLater(), 0);
}

// Requests from any of these depths go to the nearest window marked as update root, here top.
// Twenty requests from a and its child b leave one message in top's queue, and handling it updates
// top, a and b once each.
TEST_F(WindowFixture, UpdateRequestsOfABurstBecomeOnePass)
{
    top->setUpdateRoot(true);
    TestWindow* a = new TestWindow(top.get());
    a->create();
    TestWindow* b = new TestWindow(a);
    b->create();
    // Empties the queue, so that the count below covers the burst alone.
    Pump();
    for (int i = 0; i < 10; ++i) {
        b->postUpdateRequest();
        a->postUpdateRequest();
    }
    int queued = 0;
    MSG msg;
    // The messages are taken out by hand because Pump would dispatch them without counting. A
    // further request posted during the dispatch would be counted too.
    while (PeekMessageA(&msg, top->handle(), MsgUpdateRequest, MsgUpdateRequest, PM_REMOVE)) {
        ++queued;
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(top->updates, 1);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);

    TestWindow loose;
    EXPECT_EQ(loose.postUpdateRequest(), 0) << "no update root";
}

// b never gets a handle, so its deletion cannot come from Windows destroying child windows: the
// parent goes through its own list of children.
TEST_F(WindowFixture, DeletingAParentDeletesChildrenBeforeItsHandleGoes)
{
    bool deletedA = false, deletedB = false;
    TestWindow* a = new TestWindow(top.get());
    a->create();
    a->deleted = &deletedA;
    TestWindow* b = new TestWindow(top.get());
    b->deleted = &deletedB;
    // Kept aside, as top no longer exists when the handle is checked.
    HWND topHandle = top->handle();
    top.reset();
    EXPECT_TRUE(deletedA);
    EXPECT_TRUE(deletedB);
    EXPECT_FALSE(IsWindow(topHandle));
}

// Children are deleted while the parent's handle is still valid, so a child's destructor may still
// use it. The probe checks this from inside its own destructor.
TEST_F(WindowFixture, ChildRecordsParentHandleAliveAtItsDeath)
{
    struct Probe : TestWindow {
        using TestWindow::TestWindow;
        bool* alive = nullptr;
        ~Probe() override
        {
            // This runs before the destructors of TestWindow and Window, so the link to the parent
            // has not yet been undone by them.
            if (alive)
                *alive = parent() && parent()->handle() && IsWindow(parent()->handle());
        }
    };
    bool alive = false;
    Probe* child = new Probe(top.get());
    child->alive = &alive;
    top.reset();
    EXPECT_TRUE(alive);
}

TEST_F(WindowFixture, SizeMessagesArrivingInsideOnSizeAreIgnored)
{
    top->nestedSizeOnSize = 1;
    // Creating the window may already have counted some size messages.
    top->sizes = 0;
    // top sends itself one more WM_SIZE while handling this one. If that reached onSize as well,
    // the count would go past 1.
    SendMessageA(top->handle(), WM_SIZE, 0, MAKELPARAM(200, 100));
    EXPECT_EQ(top->sizes, 1);
}

// A window that paints its own background needs only eraseBackground: the dispatch begins its context on
// the message's device context around the call.
TEST_F(WindowFixture, EraseBackgroundAloneErasesThroughTheWindowsContext)
{
    // Notes the state of the context during the call, since it is over again by the time
    // SendMessage returns.
    struct Erasing : TestWindow {
        explicit Erasing(Window* parent) : TestWindow(parent, WS_CHILD) {}
        int erases = 0;
        int depthInside = -1;
        HDC dcInside = nullptr;
        int eraseBackground(WindowMessage&) override
        {
            ++erases;
            depthInside = drawContext()->beginCount();
            dcInside = drawContext()->hdc();
            return 1;
        }
    };
    auto* panel = new Erasing(top.get());
    panel->create();
    ASSERT_NE(panel->handle(), nullptr);
    HDC dc = GetDC(panel->handle());

    // Without a context the default procedure erases.
    SendMessageA(panel->handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(panel->erases, 0);

    // Having a context is what makes the difference: the same message with the same dc now reaches
    // eraseBackground.
    panel->setDrawContext(new DrawContext(panel));
    EXPECT_EQ(SendMessageA(panel->handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    EXPECT_EQ(panel->erases, 1);
    EXPECT_EQ(panel->depthInside, 1);
    EXPECT_EQ(panel->dcInside, dc);
    EXPECT_EQ(panel->drawContext()->beginCount(), 0) << "the context ends again";

    // A context already in use is not begun a second time.
    panel->drawContext()->begin(dc);
    SendMessageA(panel->handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(panel->erases, 1);
    panel->drawContext()->end();
    ReleaseDC(panel->handle(), dc);
}

// Suspensions are counted, and redraw is back once the count returns to 0. The resume at the start
// must leave it at 0: at -1, the next suspension would bring it just to 0 and suspend nothing.
TEST_F(WindowFixture, RedrawSuspensionNestsAndAnUnmatchedResumeDoesNothing)
{
    top->resumeRedraw(true, true);
    EXPECT_EQ(top->redrawSuspension(), 0);
    top->suspendRedraw();
    top->suspendRedraw();
    top->resumeRedraw(true, false);
    EXPECT_EQ(top->redrawSuspension(), 1);
    top->resumeRedraw(true, false);
    EXPECT_EQ(top->redrawSuspension(), 0);
}

// Plain centring would put the oversized window at 200 left of and 150 above the work area, half
// of the 400 and 300 it is too large. The position is held at the work area's corner instead; the
// smaller window is centred as usual.
TEST_F(WindowFixture, CentringAWindowLargerThanTheWorkAreaKeepsItsTopLeftInside)
{
    const IntRect work = WorkArea();
    top->setRect(IntRect(0, 0, work.width() + 400, work.height() + 300), false);
    top->centre(false);
    IntRect placed;
    top->windowRect(placed);
    EXPECT_EQ(placed.left, work.left);
    EXPECT_EQ(placed.top, work.top);

    top->setRect(IntRect(0, 0, 200, 100), false);
    top->centre(false);
    top->windowRect(placed);
    EXPECT_EQ(placed.left, work.left + (work.width() - 200) / 2);
    EXPECT_EQ(placed.top, work.top + (work.height() - 100) / 2);
}

// Translation sees the first 15 characters, "^9998 abcdefghi". The reference becomes Hello and the
// rest is kept, which gives "Hello abcdefghi"; the last five letters, jklmn, are lost.
TEST_F(WindowFixture, DictionaryReferencesInWindowTextsAreTranslatedFromTheirFirstFifteenCharacters)
{
    TheDictionary().storeText("Hello", 9998); // a number the shipped dictionary leaves free
    top->setText("^9998 abcdefghijklmn"); // 20 characters
    EXPECT_EQ(top->translateOwnTexts(false), 1);
    char text[64] = {};
    GetWindowTextA(top->handle(), text, sizeof(text));
    EXPECT_STREQ(text, "Hello abcdefghi");

    top->setText("no reference");
    // A text without a reference is answered with 0.
    EXPECT_EQ(top->translateOwnTexts(false), 0);
}

TEST_F(WindowFixture, ClosingTheMainWindowQuitsUnlessPrintJobsRun)
{
    Application* app = TestApp();
    app->mainWindow = top.get();

    // Just an address to put on the list, with no PrintJob behind it, so it has to be off the list
    // again before anything uses the jobs.
    static char printing;
    app->printJobs.insertAt(reinterpret_cast<class PrintJob*>(&printing), -1);
    SendMessageA(top->handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(top->handle())) << "refused while printing";
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    // An empty list is what lets the second WM_CLOSE through.
    app->printJobs.setSize(0);

    // Kept aside because top forgets its handle once the window is destroyed.
    HWND h = top->handle();
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h)) << "the default procedure destroyed it";
    EXPECT_EQ(top->handle(), nullptr);
    // Taken out of the queue, not just looked at: a WM_QUIT left behind would end the next message
    // loop on this thread.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    // The application object is shared and outlives top, so it must not keep the pointer.
    app->mainWindow = nullptr;
}

TEST(WindowMessageHelpers, CommandPackingAndButtonKinds)
{
    WindowMessage m;
    WindowMessage::command(m, 0x1234, 70000, 5);
    EXPECT_EQ(m.message, static_cast<unsigned>(WM_COMMAND));
    // The id is cut to its low word, 70000 - 65536 = 4464, and the code 5 goes above it: 327680 +
    // 4464 = 332144.
    EXPECT_EQ(m.wParam, (5u << 16) | (70000u & 0xFFFF));
    EXPECT_EQ(m.lParam, 0x1234);
    EXPECT_EQ(m.hwnd, nullptr);

    // Kind 1 is the left button, 2 the right, 3 the middle; 4 matches nothing. Down, up and
    // double-click messages count as button messages, a mouse move does not.
    struct Case {
        unsigned message;
        int kind;
        bool button;
        bool doubleClick;
    } cases[] = {
        {WM_LBUTTONDOWN, 1, true, false}, {WM_LBUTTONDBLCLK, 1, true, true}, {WM_RBUTTONUP, 2, true, false},
        {WM_RBUTTONUP, 1, false, false},  {WM_MBUTTONDBLCLK, 3, true, true}, {WM_MBUTTONDOWN, 4, false, false},
        {WM_MOUSEMOVE, 1, false, false},
    };
    for (const Case& c : cases) {
        WindowMessage r(nullptr, 0, 0, c.message);
        EXPECT_EQ(r.isButton(c.kind), c.button) << c.message << " kind " << c.kind;
        EXPECT_EQ(r.isDoubleClick(), c.doubleClick) << c.message;
    }

    CellNotice notice(0, 3, 1);
    WindowMessage::itemNotice(m, reinterpret_cast<HWND>(0x10), 1250, &notice);
    EXPECT_EQ(m.message, 0x8001u);
    EXPECT_EQ(m.wParam, 1250u);
    // lParam carries a pointer to the notice, so the notice has to live for as long as the message
    // is being handled.
    EXPECT_EQ(reinterpret_cast<CellNotice*>(m.lParam)->row, 3);
}

// 64 characters pass unchanged. From 65 on, the first 31 and the last 32 are kept with three dots
// between, so a text of 65 loses two characters and gains three, ending up at 66.
TEST(TooltipText, LongTextsKeepTheirStartAndEnd)
{
    std::string exact(64, 'x');
    EXPECT_STREQ(ShortenTooltipText(String(exact.c_str())).c_str(), exact.c_str());

    std::string longer;
    // Running through the alphabet makes neighbouring characters differ, so a cut that is off by
    // one shows.
    for (int i = 0; i < 65; ++i)
        longer.push_back(static_cast<char>('A' + i % 26));
    String shown = ShortenTooltipText(String(longer.c_str()));
    std::string expected = longer.substr(0, 31) + "..." + longer.substr(65 - 32);
    EXPECT_STREQ(shown.c_str(), expected.c_str());
    EXPECT_EQ(shown.length(), 66);
}

// The notification goes to owner, but the text is asked of tool, the window named in the header.
TEST(TooltipText, TheNotificationIsFilledFromTheToolWindow)
{
    TestApp();
    struct Tipped : TestWindow {
        int tooltipText(String& out, const IntPoint&) override
        {
            out = std::string(70, 'q').c_str();
            return 1;
        }
    } tool;
    tool.create();
    TestWindow owner;
    owner.create();
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = nullptr;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(tool.handle());
    info.hdr.code = TTN_GETDISPINFOA;
    // Says that idFrom holds a window handle and not a number, which is how the tool is found.
    info.uFlags = TTF_IDISHWND;
    // The answer is 0 although the text was supplied: the result lies in info.
    EXPECT_EQ(SendMessageA(owner.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)), 0);
    // 31 + 3 + 32 = 66 characters, which fit the 80 of szText with the closing null.
    EXPECT_EQ(std::string(info.szText), std::string(31, 'q') + "..." + std::string(32, 'q'));
}

// While a reader is installed it answers both questions, KeyHeld and KeyHeldNow, in place of the
// real keyboard. Without one the answers come from Windows.
TEST(KeyState, AReaderAnswersForBothMomentsAndWithoutOneThePlatformDoes)
{
    TestApp();
    {
        // Keys not held in this table count as up. The inner scope ends the table's life before
        // the real keyboard is tried.
        HeldKeys keys{VK_SHIFT};
        EXPECT_TRUE(KeyHeld(VK_SHIFT));
        EXPECT_TRUE(KeyHeldNow(VK_SHIFT));
        EXPECT_FALSE(KeyHeld(VK_CONTROL));
        keys.hold(VK_MENU);
        keys.release(VK_SHIFT);
        EXPECT_TRUE(KeyHeldNow(VK_MENU));
        EXPECT_FALSE(KeyHeld(VK_SHIFT));
    }
    // The call returns the reader it replaces, so null shows that none was left.
    EXPECT_EQ(SetKeyStateReader(nullptr), nullptr) << "the table's reader went with it";

    // No reader: Shift pressed for real on a focused window of ours is held for its message and now.
    TestWindow focused;
    focused.create();
    focused.show(SW_SHOW);
    // Injected keys go to the window that has the focus, so ours needs it before Shift is pressed.
    SetForegroundWindow(focused.handle());
    SetFocus(focused.handle());
    Pump(30);
    auto shift = [](bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_SHIFT;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &input, sizeof(input));
        // A thread's key state follows the messages it takes from its queue, so the press must be
        // pumped before it can be asked for.
        Pump(40);
    };
    shift(false);
    // Both answers are taken while Shift is down and checked after its release.
    const bool held = KeyHeld(VK_SHIFT), heldNow = KeyHeldNow(VK_SHIFT);
    shift(true);
    EXPECT_TRUE(held);
    EXPECT_TRUE(heldNow);
    EXPECT_FALSE(KeyHeld(VK_SHIFT));
    EXPECT_FALSE(KeyHeldNow(VK_SHIFT));
}

// No handles are created here: parents, children and rules work on the objects alone. inner joins
// the group, so parent counts one child, and the group is deleted through parent.
TEST(LayoutRuleBase, AWindowJoinsItsParentAndAGroupOffersItsRuleRectangle)
{
    TestApp();
    Window parent;
    WindowGroup* group = new WindowGroup(&parent, LayoutRule::constructWithRect(IntRect(5, 6, 105, 56)));
    Window* inner = new Window(group);
    EXPECT_EQ(parent.children().count(), 1);
    EXPECT_EQ(group->children().at(0), inner);
    IntRect area;
    group->contentRect(area);
    EXPECT_TRUE(area.equals(IntRect(5, 6, 105, 56)));
    EXPECT_EQ(group->kind(), KindGroup);
    IntPoint pos, size;
    inner->layoutRule()->position(pos, size);
    EXPECT_EQ(pos.x, static_cast<int>(CW_USEDEFAULT)) << "an unset rectangle places by default";
}

// The last two arguments allow moving and shrinking. The rectangle is changed in place and the
// answer tells whether it now fits. wide starts at the left edge and is 50 too wide, so moving
// cannot help and without shrinking it stays as it was.
TEST(ApplicationQueries, FitToWorkAreaMovesAndShrinksOnlyWhenAllowed)
{
    const IntRect work = WorkArea();
    IntRect wide(work.left, work.top, work.left + work.width() + 50, work.top + 100);
    EXPECT_EQ(FitToWorkArea(wide, IntPoint(10, 10), true, false), 0);
    EXPECT_EQ(wide.width(), work.width() + 50);
    EXPECT_EQ(FitToWorkArea(wide, IntPoint(10, 10), true, true), 1);
    EXPECT_EQ(wide.width(), work.width());

    IntRect off(work.left - 30, work.top + 10, work.left + 70, work.top + 110);
    // A copy, because the calls change the rectangle they are given.
    IntRect stuck = off;
    EXPECT_EQ(FitToWorkArea(stuck, IntPoint(10, 10), false, true), 0);
    // Moved 30 to the right, to the work area's edge, with its width of 100 kept.
    EXPECT_EQ(FitToWorkArea(off, IntPoint(10, 10), true, false), 1);
    EXPECT_EQ(off.left, work.left);
    EXPECT_EQ(off.width(), 100);
    // It lies inside by now, but 100 is less than the least width of 200, so the answer is 0.
    EXPECT_EQ(FitToWorkArea(off, IntPoint(200, 10), true, false), 0) << "smaller than the minimum";
}

TEST(ApplicationQueries, TheWorkingFolderUsesForwardSlashesAndEndsWithOne)
{
    Application* app = TestApp();
    // The folder belongs to the shared application object, so it is put back for the tests that
    // follow.
    String before = app->workingFolder();
    app->setWorkingFolder("C:\\install\\data");
    EXPECT_STREQ(app->workingFolder().c_str(), "C:/install/data/");
    app->setWorkingFolder("D:/x/");
    EXPECT_STREQ(app->workingFolder().c_str(), "D:/x/");
    app->setWorkingFolder(before.c_str());
    EXPECT_FALSE(app->workingFolder().isEmpty());
    EXPECT_EQ(app->workingFolder().lastChar(), '/');
}

} // namespace

namespace {

// The least MDI set-up: a frame served by FrameProc, the system's MDI client bound with MdiClientProc, and
// children of a class served by MdiChildProc.
struct MdiSetUp {
    struct Bound : Window {
        using Window::Window;
        // For a window whose class has a procedure of its own: the given one is set in front of
        // it.
        void bind(HWND h, intptr_t procedure) { bindHandle(h, procedure); }
        // For windows whose class already names the right procedure: the handle is adopted and the
        // object's address left in the window's user data.
        void take(HWND h)
        {
            adoptHandle(h);
            SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        }
    };
    struct Child : Bound {
        using Bound::Bound;
        bool* deleted = nullptr;
        ~Child() override
        {
            if (deleted)
                *deleted = true;
        }
    };

    MdiSetUp()
    {
        app = TestApp();
        // A class name can be registered once per process, so the static makes the later set-ups
        // skip it.
        static bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &FrameProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "BrxTestMdiFrame";
            RegisterClassA(&wc);
            wc.lpfnWndProc = &MdiChildProc;
            wc.lpszClassName = "BrxTestMdiChild";
            return RegisterClassA(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        HWND f = CreateWindowA("BrxTestMdiFrame", "frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        frame.take(f);
        // 50000 is the id of the first MDI child; the client numbers further children upwards from
        // it.
        CLIENTCREATESTRUCT ccs{nullptr, 50000};
        HWND c = CreateWindowA("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300, f,
                               nullptr, GetModuleHandleA(nullptr), &ccs);
        client.bind(c, reinterpret_cast<intptr_t>(&MdiClientProc));
        app->mdiClient = &client;
    }
    ~MdiSetUp()
    {
        // The members are destroyed after this body, so the shared application has to let go of
        // client first.
        app->mdiClient = nullptr;
    }

    Child* newChild(bool* deleted)
    {
        Child* child = new Child(&client);
        child->deleted = deleted;
        // The child's first messages arrive inside WM_MDICREATE, before take has tied the handle
        // to the object. Until then this pointer names the object, so it is set before the message
        // and cleared after it.
        app->mdiChildBeingCreated = child;
        MDICREATESTRUCTA mcs{"BrxTestMdiChild", "child", GetModuleHandleA(nullptr), 0, 0, 200, 150, WS_VISIBLE, 0};
        HWND h = reinterpret_cast<HWND>(SendMessageA(client.handle(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        app->mdiChildBeingCreated = nullptr;
        child->take(h);
        return child;
    }

    Application* app;
    Bound frame;
    // Declared after frame because it takes frame as its parent; it is also destroyed before it.
    Bound client{&frame};
};

// For MDI children the handle leads: destroying it deletes the object too, and the client hears of
// it once through MsgChildDestroyed.
TEST(MdiChildren, DeleteThemselvesWhenTheirHandleIsDestroyed)
{
    MdiSetUp mdi;
    Recorder notices;
    mdi.client.addHandler(&notices, &Recorder::a, MsgChildDestroyed);

    bool deleted = false;
    MdiSetUp::Child* child = mdi.newChild(&deleted);
    ASSERT_NE(child->handle(), nullptr);
    EXPECT_EQ(mdi.client.children().count(), 1);
    // After this call child points to a deleted object, so the checks use the flag, the client's
    // list and the log.
    SendMessageA(mdi.client.handle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(child->handle()), 0);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(mdi.client.children().count(), 0);
    EXPECT_EQ(notices.log, (Log{"a"}));

    // Deleting the object destroys the handle once, without a second deletion from the procedure.
    bool deleted2 = false;
    MdiSetUp::Child* other = mdi.newChild(&deleted2);
    // Read before the delete, to check afterwards that the window itself is gone.
    HWND h = other->handle();
    delete other;
    EXPECT_TRUE(deleted2);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(mdi.client.children().count(), 0);
}

} // namespace
