// Dialogs run modal and modeless from the framework's own templates: OK and Cancel routing, the key
// commands resting during a modal run and the focus coming back, a missing template, the dialog that is the
// main window, modeless dialogs following their owner, tab order and dialog units.

#include "ModalScript.h"
#include "TestWindows.h"

#include "framework/Dialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int PromptTemplate = 1011; // edit 1230, OK and Cancel

// Counts the calls that reach its overrides, so a test can tell which way a dialog was closed or
// whether it was ever initialised.
struct ProbeDialog : Dialog {
    ProbeDialog(Window* parent, int templateId, int ok, int cancel) : Dialog(parent, ResourceRef(templateId), ok, cancel) {}
    int onInit(WindowMessage&) override
    {
        ++inits;
        return 1;
    }
    // The answer decides whether OK closes the dialog: 0 lets it close, anything else keeps it
    // open. Tests change keepOpen between two attempts.
    int validate() override
    {
        ++validates;
        return keepOpen;
    }
    // Answering 0 lets the dialog close.
    int onCancel() override
    {
        ++cancels;
        return 0;
    }
    using Dialog::wrapItem;
    int inits = 0, validates = 0, cancels = 0, keepOpen = 0;
};

// Looks a command up by id in the shared application and gives the first match, or null. The tests
// use the result directly, so the id must have been added before.
KeyCommand* findCommand(int id)
{
    Application* app = TestApp();
    for (int i = 0; i < app->keyCommandCount(); ++i)
        if (app->keyCommandAt(i)->commandId == id)
            return app->keyCommandAt(i);
    return nullptr;
}

struct DialogFixture : ::testing::Test {
    void SetUp() override
    {
        TestApp();
        // Opened before any dialog is made, because the templates contain references that are
        // looked up in it.
        OpenTestDictionary();
        owner = std::make_unique<TestWindow>();
        owner->create();
        owner->show(SW_SHOW);
        // Gives the owner the focus so that a modal run has somewhere to return it to.
        SetFocus(owner->handle());
    }
    void TearDown() override
    {
        // Removed by owner pointer, and so before the owner is destroyed; the pump afterwards
        // handles messages its destruction leaves behind.
        TestApp()->removeKeyCommands(owner.get());
        owner.reset();
        Pump(5);
    }
    std::unique_ptr<TestWindow> owner;
};

TEST(IntPair, ConvertsBetweenDialogUnitsAndPixels)
{
    struct Case {
        IntPair in;
        int baseWidth, baseHeight;
        IntPair pixels, units;
    };
    // Pixels are x * baseWidth / 4 and y * baseHeight / 8; units are the reverse. Results are cut,
    // not rounded: with base 7 by 13, (6, 3) gives 42 / 4 = 10 and 39 / 8 = 4 pixels, and 24 / 7 =
    // 3 and 24 / 13 = 1 units.
    const Case cases[] = {
        {{4, 8}, 8, 16, {8, 16}, {2, 4}},
        {{6, 3}, 7, 13, {10, 4}, {3, 1}},
        {{4, 8}, 0, 0, {0, 0}, {0, 0}},   // a zero base gives 0, never a division by zero
        {{-8, -16}, 8, 16, {-16, -32}, {-4, -8}},
    };
    for (const Case& c : cases) {
        const IntPair p = IntPair::toPixels(c.in, c.baseWidth, c.baseHeight);
        const IntPair u = IntPair::toUnits(c.in, c.baseWidth, c.baseHeight);
        EXPECT_EQ(p.x, c.pixels.x);
        EXPECT_EQ(p.y, c.pixels.y);
        EXPECT_EQ(u.x, c.units.x);
        EXPECT_EQ(u.y, c.units.y);
    }
    // The system's own base units round-trip whole dialog units through pixels.
    IntPair pixels = IntPair(40, 80).inPixels();
    // A multiple of 4 loses nothing on the way to pixels: 40 becomes ten times the base width,
    // which converts back to exactly 40.
    EXPECT_EQ(pixels.convertToDialogUnits().x, 40);
}

TEST_F(DialogFixture, EscapeReachesOnCancelOnlyWhenCancelIsWanted)
{
    for (int wantCancel : {0, 1}) {
        ProbeDialog dialog(owner.get(), PromptTemplate, 1, wantCancel);
        bool stayedOpen = false;
        ModalScript script;
        // The first step waits for the window, since run creates it only after the script has been
        // started.
        script.then([&] { return dialog.handle() != nullptr; })
            .then([&] {
                // To the edit, as the keyboard would: the dialog manager turns Escape into command 2.
                PostKey(GetDlgItem(dialog.handle(), 1230), VK_ESCAPE);
                return true;
            })
            .then([&] {
                // Looked at in a step of its own, so that the posted Escape can be handled first.
                // If the dialog ignored it, OK has to end the run, which is why validate is
                // expected once in that case and not at all in the other.
                stayedOpen = dialog.handle() && IsWindow(dialog.handle());
                if (stayedOpen)
                    ClickItem(dialog.handle(), IDOK);
                return true;
            });
        script.start();
        dialog.run(1);
        // When Escape closed the dialog the last step may still be waiting; stopping here keeps it
        // from running after its dialog is gone.
        script.stop();

        EXPECT_EQ(dialog.inits, 1);
        EXPECT_EQ(stayedOpen, wantCancel == 0) << "wantCancel " << wantCancel;
        EXPECT_EQ(dialog.cancels, wantCancel);
        EXPECT_EQ(dialog.validates, wantCancel ? 0 : 1);
        EXPECT_EQ(dialog.handle(), nullptr);
    }
}

TEST_F(DialogFixture, ValidateThatAnswersNonzeroKeepsTheDialogOpen)
{
    ProbeDialog dialog(owner.get(), PromptTemplate, 1, 1);
    dialog.keepOpen = 1;
    bool openAfterOk = false;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr; })
        .then([&] {
            ClickItem(dialog.handle(), IDOK);
            return true;
        })
        .then([&] {
            openAfterOk = IsWindow(dialog.handle()) != 0;
            // Lets the next attempt through; without it the dialog would refuse Enter as well and
            // the run would not end.
            dialog.keepOpen = 0;
            PostKey(GetDlgItem(dialog.handle(), 1230), VK_RETURN); // Enter is OK too
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(openAfterOk);
    // One call for the refused OK and one for the Enter that closed it.
    EXPECT_EQ(dialog.validates, 2);
}

TEST_F(DialogFixture, ModalRunRestsKeyCommandsAndGivesTheFocusBack)
{
    owner->addKeyCommand(500, 'K', KeyCtrl);
    owner->addKeyCommand(AlwaysActiveCommand, 'L', KeyCtrl);
    // The focus can only be judged if this program holds the activation, which another window on
    // the desktop may have taken. It is asked again after the run for the same reason.
    const bool focusKnown = GetFocus() == owner->handle() && HoldsActivation();

    ProbeDialog dialog(owner.get(), PromptTemplate, 1, 1);
    int enabledDuring = -1, alwaysActiveDuring = -1;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr; })
        .then([&] {
            // Recorded inside the run, because the commands are enabled again by the time run
            // returns.
            enabledDuring = findCommand(500)->enabled;
            alwaysActiveDuring = findCommand(AlwaysActiveCommand)->enabled;
            ClickItem(dialog.handle(), IDCANCEL);
            return true;
        });
    script.start();
    dialog.run(1);

    EXPECT_EQ(enabledDuring, 0);
    EXPECT_EQ(alwaysActiveDuring, 1) << "command 1802 stays active in modal runs";
    EXPECT_EQ(findCommand(500)->enabled, 1);
    if (focusKnown && HoldsActivation()) {
        EXPECT_EQ(GetFocus(), owner->handle());
    }
}

TEST_F(DialogFixture, AMissingTemplateRunsNothingAndLeavesTheKeyCommandsWorking)
{
    owner->addKeyCommand(501, 'M', KeyCtrl);
    ProbeDialog dialog(owner.get(), 4242, 1, 1);
    // No template has this number, so no window appears and the modal run returns at once, without
    // a script to close it.
    dialog.run(1);
    EXPECT_EQ(dialog.inits, 0);
    EXPECT_EQ(dialog.handle(), nullptr);
    // The commands must work again even though the run failed before any dialog was shown;
    // otherwise the shortcuts would stay dead.
    EXPECT_EQ(findCommand(501)->enabled, 1);

    ProbeDialog modeless(owner.get(), 4242, 1, 1);
    // With an owner set, a modeless run puts handlers on the owner's window. When creation fails
    // they must come off again, or they would refer to a dialog that never opened.
    modeless.setOwner(owner.get());
    modeless.run(0);
    EXPECT_EQ(modeless.handle(), nullptr);
    EXPECT_EQ(owner->handlerCount(), 0) << "the owner handlers are removed again";
}

TEST_F(DialogFixture, TheDialogThatIsTheMainWindowEndsTheLoopWhenClosed)
{
    Application* app = TestApp();
    auto* dialog = new ProbeDialog(nullptr, PromptTemplate, 1, 1);
    app->mainWindow = dialog;
    // Modeless, so the call returns with the window open and the test itself plays the message
    // loop.
    dialog->run(0);
    ASSERT_NE(dialog->handle(), nullptr);
    ClickItem(dialog->handle(), IDCANCEL);
    // Pumped by hand: the quit message must be seen, not swallowed.
    bool quit = false;
    MSG msg;
    // The number of rounds is limited, so a missing quit message fails the test after about a
    // quarter of a second instead of hanging it.
    for (int i = 0; i < 50 && !quit; ++i) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // PeekMessage hands out WM_QUIT like any other message, unlike GetMessage, which
            // answers 0 for it. It has to be recognised here before dispatching; the break leaves
            // the inner loop and the flag ends the outer one.
            if (msg.message == WM_QUIT) {
                quit = true;
                break;
            }
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(dialog->handle(), nullptr);
    // Cleared before the delete so the application does not keep a pointer to a destroyed object.
    // Closing took away only the window; the dialog object still belongs to the test.
    app->mainWindow = nullptr;
    delete dialog;
}

TEST_F(DialogFixture, AnOwnedModelessDialogFollowsItsOwner)
{
    ProbeDialog dialog(owner.get(), PromptTemplate, 1, 1);
    dialog.setOwner(owner.get());
    dialog.run(0);
    ASSERT_NE(dialog.handle(), nullptr);
    dialog.show(SW_SHOW);
    ASSERT_TRUE(dialog.isOwnedModeless());
    // The dialog follows its owner through handlers placed on the owner's window; they are counted
    // here so that their removal can be checked at the end.
    EXPECT_EQ(owner->handlerCount(), 3);

    // A modal dialog over the owner disables it, and with it its modeless dialogs.
    SendMessageA(owner->handle(), WM_ENABLE, FALSE, 0);
    // The message goes straight to the owner's window procedure, so what is tested is the dialog's
    // reaction to it and not a real modal run.
    EXPECT_FALSE(IsWindowEnabled(dialog.handle()));
    SendMessageA(owner->handle(), WM_ENABLE, TRUE, 0);
    EXPECT_TRUE(IsWindowEnabled(dialog.handle()));

    SendMessageA(owner->handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(dialog.handle())) << "hidden while the application is inactive";
    SendMessageA(owner->handle(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(dialog.handle()));

    // Disabled when the application comes back: shown without taking the activation.
    SendMessageA(owner->handle(), WM_ACTIVATEAPP, FALSE, 0);
    // Disabling must come between losing and regaining the application's activation, so that the
    // dialog is already disabled when it is shown again.
    SendMessageA(owner->handle(), WM_ENABLE, FALSE, 0);
    SendMessageA(owner->handle(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(dialog.handle()));
    EXPECT_NE(GetActiveWindow(), dialog.handle());
    // Enabled again before Cancel is clicked, so that the dialog is closed from its normal state.
    SendMessageA(owner->handle(), WM_ENABLE, TRUE, 0);

    ClickItem(dialog.handle(), IDCANCEL);
    Pump();
    EXPECT_EQ(dialog.handle(), nullptr);
    EXPECT_EQ(owner->handlerCount(), 0) << "the owner handlers leave with the window";
}

TEST_F(DialogFixture, TabOrderRunsThroughTheItemsThatHaveObjectsAndWrapsOnlyWhenAsked)
{
    ProbeDialog dialog(owner.get(), PromptTemplate, 1, 1);
    dialog.run(0);
    ASSERT_NE(dialog.handle(), nullptr);
    // Tab order covers only items that have a window object. The edit gets its object here; the
    // two buttons have theirs from the dialog, which was asked for both.
    ASSERT_TRUE(dialog.wrapItem(1230));
    Window* edit = WindowFromHandle(GetDlgItem(dialog.handle(), 1230));
    Window* ok = dialog.okButton();
    Window* cancel = dialog.cancelButton();
    ASSERT_TRUE(edit && ok && cancel);

    // The order is edit, OK, Cancel. Past either end the answer is null unless wrapping is asked
    // for, when Cancel leads to the edit and the edit back to Cancel.
    EXPECT_EQ(dialog.nextControl(edit, false), ok);
    EXPECT_EQ(dialog.nextControl(cancel, false), nullptr);
    EXPECT_EQ(dialog.nextControl(cancel, true), edit);
    EXPECT_EQ(dialog.previousControl(edit, true), cancel);
    EXPECT_EQ(dialog.previousControl(edit, false), nullptr);
    EXPECT_EQ(dialog.nextControl(owner.get(), true), nullptr) << "a window outside the list";

    EXPECT_EQ(dialog.setSizeGrip(true, false), 0) << "only framed dialogs carry a grip";
    String name;
    dialog.text(name);
    // The text of the dialog's own name is the number of the template it was made from.
    EXPECT_STREQ(name.c_str(), "1011");
    dialog.close();
}

TEST_F(DialogFixture, DictionaryReferencesInTheTemplateAreTranslated)
{
    ProbeDialog dialog(owner.get(), PromptTemplate, 1, 1);
    dialog.run(0);
    ASSERT_NE(dialog.handle(), nullptr);
    // The button must show the dictionary's entry 47 and not the reference to it. The comparison
    // asks the dictionary itself, so it holds whatever wording the entry has.
    EXPECT_EQ(WindowText(GetDlgItem(dialog.handle(), IDOK)), TheDictionary().text(47));
    EXPECT_EQ(WindowText(GetDlgItem(dialog.handle(), IDCANCEL)), "Cancel");
    dialog.close();
}

} // namespace
