// Key commands with their modal suspension, key listeners, the message loop, idle windows and timers.

#include "TestWindows.h"

#include "foundation/Hooks.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Log = std::vector<std::string>;

// Key messages as the keyboard delivers them: bit 31 marks a release, bit 29 Alt.
LPARAM downBits()
{
    return 1;
}
LPARAM upBits()
{
    return static_cast<LPARAM>(0xC0000001u);
}

int heldModifiers = 0;
int readHeld(LPARAM lParam)
{
    return heldModifiers | ((lParam & (1 << 29)) ? KeyAlt : 0);
}

struct KeyFixture : ::testing::Test {
    void SetUp() override
    {
        app = TestApp();
        app->setModifierReader(&readHeld);
        heldModifiers = 0;
        owner = std::make_unique<TestWindow>();
        owner->name = "owner";
        owner->log = &log;
        owner->create();
    }
    void TearDown() override
    {
        app->removeKeyCommands(nullptr);
        app->setModifierReader(nullptr);
        owner.reset();
        Pump(5);
    }

    // Sends the key's down, character and up messages to the window, as typing it does.
    void type(HWND target, int key, char character)
    {
        SendMessageA(target, WM_KEYDOWN, key, downBits());
        if (character)
            SendMessageA(target, WM_CHAR, static_cast<unsigned char>(character), downBits());
        SendMessageA(target, WM_KEYUP, key, upBits());
    }

    Application* app = nullptr;
    std::unique_ptr<TestWindow> owner;
    Log log;
};

TEST_F(KeyFixture, ModifiersMustMatchExactly)
{
    Recorder r;
    r.answerA = 1;
    owner->onCommand(&r, &Recorder::a, 500);
    ASSERT_EQ(owner->addKeyCommand(500, 'K', KeyCtrl), 1);
    EXPECT_EQ(app->addKeyCommand(nullptr, 501, 'K', 0), 0) << "no owner";

    struct Case {
        int held;
        bool fires;
    } cases[] = {{KeyCtrl, true}, {KeyCtrl | KeyShift, false}, {0, false}, {KeyShift, false}};
    for (const Case& c : cases) {
        heldModifiers = c.held;
        r.log.clear();
        owner->keyDowns = 0;
        type(owner->handle(), 'K', 0);
        EXPECT_EQ(r.log.size(), c.fires ? 1u : 0u) << "modifiers " << c.held;
        EXPECT_EQ(owner->keyDowns, c.fires ? 0 : 1) << "a key that fired a command never reaches the window";
    }

    // The command arrives as WM_COMMAND with the accelerator code 1.
    struct Seen {
        WPARAM wParam = 0;
        int take(WindowMessage& m) { wParam = m.wParam; return 1; }
    } seen;
    owner->onCommand(&seen, &Seen::take, 500);
    heldModifiers = KeyCtrl;
    type(owner->handle(), 'K', 0);
    EXPECT_EQ(seen.wParam, static_cast<WPARAM>(500 | 0x10000));
}

TEST_F(KeyFixture, ModifiersAreReadFromTheKeyboardState)
{
    // The real reader: a synthetic Ctrl press through the platform's input queue.
    app->setModifierReader(nullptr);
    Recorder r;
    r.answerA = 1;
    owner->onCommand(&r, &Recorder::a, 502);
    owner->addKeyCommand(502, 'J', KeyCtrl);
    SetForegroundWindow(owner->handle());
    SetFocus(owner->handle());
    Pump();
    INPUT ctrlDown{};
    ctrlDown.type = INPUT_KEYBOARD;
    ctrlDown.ki.wVk = VK_CONTROL;
    INPUT ctrlUp = ctrlDown;
    ctrlUp.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &ctrlDown, sizeof(INPUT));
    Pump();
    type(owner->handle(), 'J', 0);
    SendInput(1, &ctrlUp, sizeof(INPUT));
    Pump();
    EXPECT_EQ(r.log, (Log{"a"}));
    r.log.clear();
    type(owner->handle(), 'J', 0);
    EXPECT_TRUE(r.log.empty()) << "without Ctrl held";
}

TEST_F(KeyFixture, TheLaterCommandOnAKeyFiresFirstAndTheEarlierOnlyWhenItAnsweredZero)
{
    Recorder r;
    owner->onCommand(&r, &Recorder::a, 600);
    owner->onCommand(&r, &Recorder::b, 601);
    owner->addKeyCommand(600, VK_F5, 0);
    owner->addKeyCommand(601, VK_F5, 0);

    r.answerA = 1;
    r.answerB = 1;
    type(owner->handle(), VK_F5, 0);
    EXPECT_EQ(r.log, (Log{"b"}));

    r.log.clear();
    r.answerB = 0;
    type(owner->handle(), VK_F5, 0);
    EXPECT_EQ(r.log, (Log{"b", "a"}));
}

TEST_F(KeyFixture, TheCharacterAndReleaseOfAFiringKeyAreSwallowed)
{
    Recorder r;
    r.answerA = 1;
    owner->onCommand(&r, &Recorder::a, 700);
    owner->addKeyCommand(700, 'Q', 0);

    SendMessageA(owner->handle(), WM_KEYDOWN, 'Q', downBits());
    EXPECT_EQ(app->pendingKeyUpCount(), 1);
    SendMessageA(owner->handle(), WM_CHAR, 'q', downBits());
    SendMessageA(owner->handle(), WM_KEYUP, 'Q', upBits());
    EXPECT_EQ(owner->chars, 0);
    EXPECT_EQ(owner->keyUps, 0);
    EXPECT_EQ(app->pendingKeyUpCount(), 0) << "the release ends the swallowing";

    // The next press fires again; after it, other keys pass.
    type(owner->handle(), 'Q', 'q');
    EXPECT_EQ(r.log, (Log{"a", "a"}));
    type(owner->handle(), 'W', 'w');
    EXPECT_EQ(owner->keyDowns, 1);
    EXPECT_EQ(owner->chars, 1);
    EXPECT_EQ(owner->keyUps, 1);
}

TEST_F(KeyFixture, ModalRunsSuspendKeyCommandsExceptTheAlwaysActiveOne)
{
    Recorder r;
    r.answerA = 1;
    r.answerB = 1;
    owner->onCommand(&r, &Recorder::a, 800);
    owner->onCommand(&r, &Recorder::b, AlwaysActiveCommand);
    owner->addKeyCommand(800, VK_F6, 0);
    owner->addKeyCommand(AlwaysActiveCommand, VK_F7, 0);

    EXPECT_EQ(app->beginModal(nullptr), 1);
    EXPECT_EQ(app->beginModal(nullptr), 0) << "nested: already suspended";
    type(owner->handle(), VK_F6, 0);
    type(owner->handle(), VK_F7, 0);
    EXPECT_EQ(r.log, (Log{"b"}));

    EXPECT_EQ(app->endModal(nullptr), 0) << "one end of two";
    r.log.clear();
    type(owner->handle(), VK_F6, 0);
    EXPECT_TRUE(r.log.empty());

    EXPECT_EQ(app->endModal(nullptr), 1);
    type(owner->handle(), VK_F6, 0);
    EXPECT_EQ(r.log, (Log{"a"}));

    // A menu loop is a modal run too.
    r.log.clear();
    SendMessageA(owner->handle(), WM_ENTERMENULOOP, 0, 0);
    type(owner->handle(), VK_F6, 0);
    SendMessageA(owner->handle(), WM_EXITMENULOOP, 0, 0);
    type(owner->handle(), VK_F6, 0);
    EXPECT_EQ(r.log, (Log{"a"}));
}

TEST_F(KeyFixture, RemovingCommandsAndDeletingTheOwnerLeavesNothingBehind)
{
    Recorder r;
    r.answerA = 1;
    owner->onCommand(&r, &Recorder::a, 900);
    owner->addKeyCommand(900, 'Z', 0);
    owner->addKeyCommand(901, 'Y', 0);
    SendMessageA(owner->handle(), WM_KEYDOWN, 'Z', downBits());
    EXPECT_EQ(app->pendingKeyUpCount(), 1);
    EXPECT_EQ(owner->removeKeyCommand(900), 1);
    EXPECT_EQ(app->pendingKeyUpCount(), 0);
    SendMessageA(owner->handle(), WM_KEYUP, 'Z', upBits());
    EXPECT_EQ(owner->keyUps, 1) << "no longer swallowed";

    const int before = app->keyCommandCount();
    owner.reset();
    EXPECT_EQ(app->keyCommandCount(), before - 1);
}

TEST_F(KeyFixture, KeyListenersHearKeysOfOtherWindows)
{
    TestWindow listener;
    listener.create();
    EXPECT_EQ(owner->addKeyListener(&listener), 1);
    type(owner->handle(), 'A', 'a');
    EXPECT_EQ(listener.keyDowns, 1);
    EXPECT_EQ(listener.chars, 1);

    // Not its own keys, and none while suspended.
    type(listener.handle(), 'B', 0);
    EXPECT_EQ(listener.keyDowns, 2) << "once, directly";
    app->beginModal(owner.get());
    type(owner->handle(), 'A', 0);
    EXPECT_EQ(listener.keyDowns, 2);
    app->endModal(owner.get());
    type(owner->handle(), 'A', 0);
    EXPECT_EQ(listener.keyDowns, 3);
    EXPECT_EQ(app->removeKeyListeners(owner.get()), 1);
}

// Timers and the message loop.

struct TimerLog {
    std::vector<DWORD> firings;
    int quitAfter = 0;
    static int fire(void* self)
    {
        TimerLog* log = static_cast<TimerLog*>(self);
        log->firings.push_back(GetTickCount());
        if (log->quitAfter && static_cast<int>(log->firings.size()) == log->quitAfter)
            PostQuitMessage(41);
        return 1;
    }
};

int quitNow(void*)
{
    PostQuitMessage(3);
    return 1;
}

TEST(Timers, OneShotFiresOnceAndRepeatingTimersKeepTheirInterval)
{
    Application* app = TestApp();
    TimerLog once, repeat;
    OneShotTimer single(&once, &TimerLog::fire, 150, true);
    repeat.quitAfter = 3;
    const DWORD start = GetTickCount();
    Timer every(&repeat, &TimerLog::fire, 250, true);
    EXPECT_NE(app->systemTimerId(), 0u);

    EXPECT_EQ(app->messageLoop(), 41) << "the loop answers the quit message's code";
    EXPECT_EQ(once.firings.size(), 1u);
    EXPECT_FALSE(single.isRunning());
    ASSERT_EQ(repeat.firings.size(), 3u);
    // Never before the interval, and on a 100 ms pass after it.
    EXPECT_GE(repeat.firings[0] - start, 240u);
    for (size_t i = 1; i < repeat.firings.size(); ++i)
        EXPECT_GE(repeat.firings[i] - repeat.firings[i - 1], 240u);
    EXPECT_TRUE(every.isRunning());

    every.stop();
    EXPECT_EQ(app->systemTimerId(), 0u) << "the last timer stopped kills the system timer";
    EXPECT_EQ(every.stop(), 0);
    EXPECT_EQ(every.start(false), 1);
    EXPECT_NE(app->systemTimerId(), 0u);
    EXPECT_EQ(every.start(false), 0) << "already registered";
}

TEST(Timers, ATimerMayDeleteAnotherBeforeItsTurn)
{
    Application* app = TestApp();
    struct Killer {
        Timer* victim = nullptr;
        static int fire(void* self)
        {
            Killer* k = static_cast<Killer*>(self);
            delete k->victim;
            k->victim = nullptr;
            return 1;
        }
    } killer;
    TimerLog victimLog;
    // The killer is older, so it fires first on the pass in which both are due.
    Timer first(&killer, &Killer::fire, 0, true);
    killer.victim = new Timer(&victimLog, &TimerLog::fire, 0, true);
    Timer quit(reinterpret_cast<void*>(1), &quitNow, 350, true);
    EXPECT_EQ(app->messageLoop(), 3);
    EXPECT_EQ(killer.victim, nullptr);
    EXPECT_TRUE(victimLog.firings.empty());
}

TEST(MessageLoop, IdleWindowsWorkWhileTheQueueIsEmpty)
{
    Application* app = TestApp();
    struct Idler : TestWindow {
        int calls = 0;
        int onIdle(int active) override
        {
            EXPECT_EQ(active, 1);
            if (++calls == 5)
                PostQuitMessage(9);
            return calls < 5 ? 1 : 0;
        }
    } idler;
    idler.create();
    idler.enableIdle(true);
    EXPECT_EQ(app->messageLoop(), 9);
    EXPECT_EQ(idler.calls, 5);
    idler.enableIdle(false);
}

TEST(FoundationHooks, TheFrameworkAnswersTheFoundationsCalls)
{
    Application* app = TestApp();
    TestWindow main;
    main.create();
    app->mainWindow = &main;
    // A handler answers the notice, so the system-modal box stays away from the test.
    Recorder r;
    r.answerA = 1;
    main.addHandler(&r, &Recorder::a, MsgOutOfMemory);
    ASSERT_NE(TheFoundationHooks().outOfMemory, nullptr);
    TheFoundationHooks().outOfMemory();
    EXPECT_EQ(r.log, (Log{"a"})) << "sent, so it has arrived when the call returns";
    app->mainWindow = nullptr;
    r.log.clear();
    TheFoundationHooks().outOfMemory();
    EXPECT_TRUE(r.log.empty()) << "no main window, no notice";

    EXPECT_EQ(WorkingFolder(), app->workingFolder().c_str());
    char decimal[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof(decimal));
    EXPECT_EQ(TheLocaleChars().decimal, decimal[0]);
    EXPECT_EQ(app->decimalSeparator, decimal[0]);
}

TEST(BusyCursor, TheCountNeverGoesBelowZero)
{
    Application* app = TestApp();
    TestWindow w;
    w.beginWait();
    w.beginWait();
    EXPECT_EQ(app->busyLevel(), 2);
    w.endWait();
    w.endWait();
    w.endWait();
    EXPECT_EQ(app->busyLevel(), 0);
}

} // namespace
