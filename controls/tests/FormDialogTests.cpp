// Form dialogs driven through their modal loop: OK with an invalid field keeps the dialog, focuses the
// field, beeps and saves nothing; read-only and disabled fields are never blamed; a valid OK saves every
// bound value. The input dialog writes its one value the same way.

#include "ControlHost.h"

#include "controls/EditBox.h"
#include "controls/FormDialog.h"
#include "controls/InputDialog.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Steers dialogs from scripts that are started before run(1), so that their steps act on the
// dialog while the test waits inside that call. The steps keep what they see in locals, and the
// checks follow once run has returned; the tests that call run(0) get the open dialog back at once
// and close it themselves. Beeps land in this list instead of sounding, and the recorder in the
// fixture empties it for each test. SectionForm binds its fields to plain members, so a test can
// tell text typed into a control from a value that was saved.
std::vector<std::pair<unsigned, unsigned>> formBeeps;
// A free function with a global list behind it, because the handler is a plain function pointer
// and can carry no object.
void countFormBeep(unsigned frequency, unsigned ms)
{
    formBeeps.emplace_back(frequency, ms);
}

// The member's initialiser installs the handler before the constructor's body clears the list. The
// destructor puts the previous handler back, so later tests don't write to this list.
struct BeepRecorder {
    BeepHandler previous = SetBeepHandler(&countFormBeep);
    BeepRecorder() { formBeeps.clear(); }
    ~BeepRecorder() { SetBeepHandler(previous); }
};

// The test template 9001: segments 101 (1 to 10), name 102, read-only 103 and disabled 104 (both 1 to 10).
struct SectionForm : FormDialog {
    explicit SectionForm(Window* owner) : FormDialog(owner, ResourceRef(9001), 1, 1) {}
    // Each field object ties a dialog item to a member, so they are made here, when the dialog's
    // items exist. The number fields accept 1 to 10.
    int onInit(WindowMessage&) override
    {
        new IntEdit(this, 101, &segments, 1, 10);
        new EditBox(this, 102, &name);
        new IntEdit(this, 103, &gauge, 1, 10);
        new IntEdit(this, 104, &seam, 1, 10);
        return 1;
    }
    int segments = 4;
    String name{"Riser"};
    // This value and the next are out of range on purpose: were locked fields judged like the
    // others, no OK could succeed.
    int gauge = 99;
    int seam = 50;
};

struct FormFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
    }
    // As a member it is in place before SetUp and lasts until after TearDown, and each test has
    // its own.
    BeepRecorder recorder;
};

TEST_F(FormFixture, OkWithAnInvalidEnabledFieldFocusesItBeepsAndSavesNothing)
{
    ControlHost host;
    SectionForm form(&host);
    HWND segments = nullptr;
    bool openAfterOk = false, focused = false, active = false;
    Colour ground;
    size_t beepsAfterOk = 0;
    ModalScript script;
    script.then([&] { return form.handle() != nullptr; })
        .then([&] {
            segments = GetDlgItem(form.handle(), 101);
            // 25 is above the limit of 10, while the new name is valid. The name therefore shows
            // whether a refused OK saves the good fields.
            SetWindowTextA(segments, "25");
            SetDlgItemTextA(form.handle(), 102, "Branch");
            ClickItem(form.handle(), IDOK);
            return true;
        })
        .then([&] {
            openAfterOk = IsWindow(form.handle()) != 0;
            focused = GetFocus() == segments;
            // Windows may refuse the test the foreground, and then the focus proves nothing; it is
            // judged below only if this was true.
            active = HoldsActivation();
            beepsAfterOk = formBeeps.size();
            // Repaints at once, so that the pixel read next shows the colour of the refused value
            // and not an earlier picture.
            RedrawWindow(segments, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            ground = PixelOf(segments, 40, 4);
            SaveScreenshot("form-dialog-invalid");
            return true;
        })
        .then([&] {
            SetWindowTextA(segments, "7");
            ClickItem(form.handle(), IDOK);
            return true;
        });
    script.start();
    form.run(1);

    EXPECT_TRUE(openAfterOk);
    if (active) {
        EXPECT_TRUE(focused) << "the field to blame has the focus";
    }
    // Counted after the first OK, before the valid one. It must stop the test on failure, since
    // the next line reads the first entry.
    ASSERT_EQ(beepsAfterOk, 1u);
    EXPECT_EQ(formBeeps[0], (std::pair<unsigned, unsigned>(300, 800)));
    EXPECT_EQ(ground.value, Colour(128, 0, 0).value) << "out of range: dark red ground";
    EXPECT_EQ(form.accepted, 1);
    EXPECT_EQ(form.segments, 7);
    EXPECT_STREQ(form.name.c_str(), "Branch") << "saved with the second, valid OK only";
}

TEST_F(FormFixture, NothingIsSavedWhileAnyFieldIsInvalid)
{
    ControlHost host;
    SectionForm form(&host);
    String nameWhileOpen;
    ModalScript script;
    script.then([&] { return form.handle() != nullptr; })
        .then([&] {
            // Below the minimum of 1, where the test above went over the maximum.
            SetDlgItemTextA(form.handle(), 101, "0");
            SetDlgItemTextA(form.handle(), 102, "Changed");
            ClickItem(form.handle(), IDOK);
            return true;
        })
        .then([&] {
            // Copied while the dialog is still open, so that the check concerns the refused OK and
            // not what Cancel does.
            nameWhileOpen = form.name;
            ClickItem(form.handle(), IDCANCEL);
            return true;
        });
    script.start();
    form.run(1);
    EXPECT_STREQ(nameWhileOpen.c_str(), "Riser");
    EXPECT_EQ(form.segments, 4);
    EXPECT_EQ(form.accepted, 0);
}

TEST_F(FormFixture, ReadOnlyAndDisabledFieldsAreNeverBlamed)
{
    ControlHost host;
    SectionForm form(&host);
    ModalScript script;
    script.then([&] { return form.handle() != nullptr; })
        .then([&] {
            ClickItem(form.handle(), IDOK);
            return true;
        });
    script.start();
    form.run(1);
    EXPECT_EQ(form.accepted, 1) << "gauge 99 and seam 50 lie outside 1 to 10 but cannot be edited";
    EXPECT_TRUE(formBeeps.empty());
    EXPECT_EQ(form.gauge, 99);
    EXPECT_EQ(form.seam, 50);
}

TEST_F(FormFixture, FirstInvalidControlReloadsEveryFieldFromItsVariable)
{
    ControlHost host;
    SectionForm form(&host);
    form.run(0);
    ASSERT_NE(form.handle(), nullptr);
    // Set in the variables and not in the controls: the call below loads them into the fields
    // first, so 12 against a limit of 10 is what gets field 101 blamed.
    form.segments = 12;
    form.name = "Elbow";
    Control* blamed = form.firstInvalidControl();
    ASSERT_NE(blamed, nullptr);
    EXPECT_EQ(blamed->controlId(), 101);
    // The name comes after the blamed field and was loaded all the same, so the reload doesn't
    // stop at the first invalid one.
    EXPECT_EQ(WindowText(GetDlgItem(form.handle(), 102)), "Elbow");
    form.close();
}

TEST_F(FormFixture, TheInputDialogWritesItsOneValue)
{
    ControlHost host;
    int count = 3;
    InputDialog numberDialog(&host, "Copies", "How many copies?", &count, 1, 99, 1);
    ModalScript script;
    script.then([&] { return numberDialog.handle() != nullptr; })
        .then([&] {
            HWND edit = GetDlgItem(numberDialog.handle(), InputDialog::ItemEdit);
            // The template holds both an edit and a drop list, so their visibility tells which
            // kind of value the dialog asks for.
            const bool onlyTheEditShows = IsWindowVisible(edit) &&
                                          !IsWindowVisible(GetDlgItem(numberDialog.handle(), InputDialog::ItemDropList));
            // The lower arrow of the spin steps down by 1.
            SendMessageA(edit, WM_VSCROLL, SB_LINEDOWN, 0);
            // Either click ends the dialog. A wrong layout takes Cancel, and the check of accepted
            // after the run then reports it.
            if (onlyTheEditShows)
                ClickItem(numberDialog.handle(), IDOK);
            else
                ClickItem(numberDialog.handle(), IDCANCEL);
            return true;
        });
    script.start();
    numberDialog.run(1);
    EXPECT_EQ(numberDialog.accepted, 1);
    // 3 less one step of the spin.
    EXPECT_EQ(count, 2);

    String material{"Steel"};
    DynPtrArray<String> choices;
    choices.insertAt(new String("Aluminium"), -1);
    choices.insertAt(new String("Steel"), -1);
    choices.insertAt(new String("Copper"), -1);
    InputDialog listDialog(&host, "Material", "Choose the material", &material, &choices, false);
    ModalScript pick;
    pick.then([&] { return listDialog.handle() != nullptr; })
        .then([&] {
            HWND list = GetDlgItem(listDialog.handle(), InputDialog::ItemDropList);
            // Sorted: Aluminium, Copper, Steel.
            SendMessageA(list, CB_SETCURSEL, 1, 0);
            ClickItem(listDialog.handle(), IDOK);
            return true;
        });
    pick.start();
    listDialog.run(1);
    // Row 1 is Copper only in a sorted list. In the order of insertion it would be Steel, which is
    // also the starting value.
    EXPECT_STREQ(material.c_str(), "Copper");
    // The strings were made with new for this array and are freed only after the dialog that was
    // given it has finished.
    choices.deleteAllObjects();
}

} // namespace

namespace {

TEST_F(FormFixture, ADialogOfTheFrameClassCarriesASizeGripInItsCorner)
{
    ControlHost host;
    Dialog framed(&host, ResourceRef(9002), 1, 0);
    framed.run(0);
    ASSERT_NE(framed.handle(), nullptr);
    EXPECT_TRUE(framed.isFramed());
    EXPECT_EQ(framed.hasSizeGrip(), 1);
    EXPECT_NE(framed.drawContext(), nullptr) << "a framed dialog paints itself";
    EXPECT_TRUE(GetWindowLongA(framed.handle(), GWL_STYLE) & WS_CLIPCHILDREN);

    RECT client{};
    GetClientRect(framed.handle(), &client);
    POINT corner{client.right - 3, client.bottom - 3};
    POINT middle{client.right / 2, client.bottom / 2};
    // WM_NCHITTEST takes screen coordinates, so both points are converted from the client area
    // first.
    ClientToScreen(framed.handle(), &corner);
    ClientToScreen(framed.handle(), &middle);
    EXPECT_EQ(SendMessageA(framed.handle(), WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
    EXPECT_NE(SendMessageA(framed.handle(), WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)), HTBOTTOMRIGHT);

    // Painted by the dialog: the face colour, and the grip's shadow lines in the corner.
    framed.show(SW_SHOW);
    RedrawWindow(framed.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Compared with the system colours of the moment, so the test holds under any colour scheme.
    EXPECT_EQ(PixelOf(framed.handle(), 5, 5).value, Colour::fromValue(GetSysColor(COLOR_BTNFACE)).value);
    EXPECT_EQ(PixelOf(framed.handle(), client.right - 2, client.bottom - 1).value,
              Colour::fromValue(GetSysColor(COLOR_BTNSHADOW)).value);
    framed.close();
}

} // namespace
