// Combo boxes on a host window: what each binding loads and saves, the space bar, a drop-down list kept
// inside the work area, relabelling the objects behind items, the whole typed text of an editable combo,
// and the number combo's presets, typed values and range.

#include "ControlHost.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/NumberComboBox.h"
#include "foundation/Dictionary.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The dictionary is opened before any control exists, since the number combo takes the label of
// its "other" entry from it. The messages left after the host is deleted are pumped before the
// next test begins.
struct ComboFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        host = new ControlHost();
    }
    void TearDown() override
    {
        delete host;
        PumpMessages(5);
    }
    // A combo's rule: the height includes the dropped list.
    static LayoutRule* at(int row, int width = 200)
    {
        // Row 0 spans 10 to 160 and row 1 spans 40 to 190: the closed fields stand 30 pixels
        // apart, and only the room for the dropped lists overlaps.
        return LayoutRule::constructWithRect(IntRect(10, 10 + 30 * row, 10 + width, 160 + 30 * row));
    }
    // The data differ from the indices (20 belongs to index 1), so a binding that mixed up the two
    // would show in the saved value.
    static void fill(ComboBox* combo)
    {
        combo->addString("Steel", 10);
        combo->addString("Aluminium", 20);
        combo->addString("Copper", 30);
    }
    // What the list does when the user picks an item: it selects it and tells the combo.
    static void choose(HWND combo, int index)
    {
        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless the size is filled in first.
        info.cbSize = sizeof(info);
        GetComboBoxInfo(combo, &info);
        // LB_SETCURSEL selects without notifying anyone, so the LBN_SELCHANGE that a real pick
        // would cause is sent to the combo by hand.
        SendMessageA(info.hwndList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageA(combo, WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(info.hwndList));
        PumpMessages(5);
    }
    // Typed over the whole edit text, one character at a time.
    static void type(HWND edit, const std::string& text)
    {
        // With the whole text selected, the first character replaces it and the rest are appended.
        // An empty text sends no character and so leaves the old one standing.
        SendMessageA(edit, EM_SETSEL, 0, -1);
        // Going through unsigned char keeps a character above 127 from being sign-extended into a
        // huge WPARAM.
        for (char c : text)
            SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
        PumpMessages(5);
    }
    static bool dropped(ComboBox* combo) { return SendMessageA(combo->handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }

    ControlHost* host = nullptr;
};

TEST_F(ComboFixture, EachBindingLoadsAndSavesItsOwnKindOfValue)
{
    // Both variables are compared after saving, though only one is bound, so a combo that wrote to
    // the wrong one would fail.
    struct Case {
        const char* what;
        int kind;          // ValueInt with or without byData, or ValueText
        bool byData;
        int number;        // the int variable
        const char* text;  // the String variable
        int selectedAfterLoad;
        int choose;        // -1: leave the selection as loaded
        int savedNumber;
        const char* savedText;
    };
    // Values without a matching item end differently: the unknown data 99 stays 99, the index 7 is
    // saved as -1, and the text "Brass" is saved as an empty text. "copper" finds its item without
    // regard to case and comes back in the item's spelling.
    const Case cases[] = {
        {"data carried by an item", ValueInt, true, 20, "", 1, 2, 30, ""},
        {"data no item carries", ValueInt, true, 99, "", -1, -1, 99, ""},
        {"an index", ValueInt, false, 2, "", 2, 0, 0, ""},
        {"an index out of range", ValueInt, false, 7, "", -1, -1, -1, ""},
        {"a text of another case", ValueText, false, 0, "copper", 2, -1, 0, "Copper"},
        {"a text no item has", ValueText, false, 0, "Brass", -1, -1, 0, ""},
    };
    int row = 0;
    for (const Case& c : cases) {
        int number = c.number;
        String text(c.text);
        // The type of the pointer picks the constructor, and with it whether a text or a number is
        // bound.
        ComboBox* combo = c.kind == ValueText ? new ComboBox(host, at(row), WS_VISIBLE | WS_VSCROLL, 100 + row, &text)
                                              : new ComboBox(host, at(row), WS_VISIBLE | WS_VSCROLL, 100 + row, &number);
        ++row;
        combo->setByData(c.byData);
        // The two lowest style bits hold the kind of combo. The cases pass none, so the class
        // itself must have chosen the drop-down list, which has no edit field.
        EXPECT_EQ(combo->style() & 3u, static_cast<unsigned>(CBS_DROPDOWNLIST)) << c.what;
        EXPECT_EQ(combo->editField(), nullptr) << c.what;
        // The items must be there before load(), which looks for the bound value among them.
        fill(combo);
        combo->load();
        EXPECT_EQ(combo->getCurSel(), c.selectedAfterLoad) << c.what;
        if (c.choose >= 0)
            combo->setCurSel(c.choose);
        combo->save();
        EXPECT_EQ(number, c.savedNumber) << c.what;
        EXPECT_STREQ(text.c_str(), c.savedText) << c.what;
        // The combo is bound to variables local to this pass of the loop, so it goes before they
        // do.
        delete combo;
    }
}

TEST_F(ComboFixture, SpaceOpensADropDownListAndTypesABlankInAnEditableCombo)
{
    int index = 0;
    auto* list = new ComboBox(host, at(0), WS_VISIBLE | WS_VSCROLL, 100, &index);
    fill(list);
    list->load();
    // Only the key press is sent, and the list must open on that alone.
    SendMessageA(list->handle(), WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_TRUE(dropped(list));
    SendMessageA(list->handle(), CB_SHOWDROPDOWN, FALSE, 0);

    // There is no load() for this combo. For "Steel " to be saved, the field must show the bound
    // text without it.
    String typed("Steel");
    auto* editable = new EditComboBox(host, at(1), WS_VISIBLE | WS_VSCROLL, 101, &typed);
    fill(editable);
    ASSERT_NE(editable->editField(), nullptr);
    HWND edit = editable->editField()->handle();
    SendMessageA(edit, EM_SETSEL, 5, 5);
    // A sent key press does not pass through TranslateMessage, which would make the WM_CHAR from
    // it, so both messages are sent. The press must not open the list, and the character must add
    // the blank.
    SendMessageA(edit, WM_KEYDOWN, VK_SPACE, 1);
    SendMessageA(edit, WM_CHAR, ' ', 1);
    EXPECT_FALSE(dropped(editable));
    editable->save();
    EXPECT_STREQ(typed.c_str(), "Steel ");
}

TEST_F(ComboFixture, AListThatWouldCrossTheWorkAreasEdgeEndsOnePixelBeforeItAndScrollsSideways)
{
    const IntRect work = WorkArea();
    // This host replaces the one from SetUp, and TearDown deletes whichever one the member points
    // to at the end. It ends 10 pixels before the work area's right edge, which leaves the list
    // little room.
    delete host;
    host = new ControlHost(IntRect(work.right - 260, 100, work.right - 10, 300));
    auto* combo = new ComboBox(host, at(0, 150), WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | CBS_DROPDOWNLIST, 100);
    combo->addText("Short");
    combo->addText(std::string(120, 'W').c_str());
    combo->showDropDown();
    PumpMessages(10);
    IntRect own;
    combo->windowRect(own);
    // The list begins at the combo's left edge. With a work area ending at 1920 and a combo at
    // 1680, the width is 239 and the list ends at 1919.
    EXPECT_EQ(SendMessageA(combo->handle(), CB_GETDROPPEDWIDTH, 0, 0), work.right - own.left - 1);
    const LRESULT extent = SendMessageA(combo->handle(), CB_GETHORIZONTALEXTENT, 0, 0);
    EXPECT_GT(extent, work.right - own.left) << "the list scrolls to its widest item";
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(combo->handle(), &info);
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    // The width above is only what the combo was told; this looks at where the list's window
    // really stands.
    EXPECT_EQ(list.right, work.right - 1);
    SendMessageA(combo->handle(), CB_SHOWDROPDOWN, FALSE, 0);

    // Room enough: the list is as wide as its widest item, without sideways scrolling.
    delete host;
    // Thirty wide letters need more than the 100 pixels of this combo but fit easily on the
    // screen, so the list may grow to its full width.
    host = new ControlHost(IntRect(20, 100, 270, 300));
    combo = new ComboBox(host, at(0, 100), WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | CBS_DROPDOWNLIST, 100);
    combo->addText(std::string(30, 'W').c_str());
    combo->showDropDown();
    PumpMessages(10);
    combo->windowRect(own);
    const LRESULT width = SendMessageA(combo->handle(), CB_GETDROPPEDWIDTH, 0, 0);
    EXPECT_GT(width, own.width());
    EXPECT_LT(own.left + width, work.right);
    // An extent of 0 means there is nothing to scroll to, though the combo has the sideways scroll
    // style.
    EXPECT_EQ(SendMessageA(combo->handle(), CB_GETHORIZONTALEXTENT, 0, 0), 0);
}

TEST_F(ComboFixture, RelabellingRenamesTheObjectBehindTheSelectedItem)
{
    String galvanised("Galvanised"), stainless("Stainless");
    auto* combo = new ComboBox(host, at(0), WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 100);
    // The item's data is the address of the String, which is how a relabelling finds the object to
    // rename.
    combo->addStringObject(&galvanised);
    combo->addStringObject(&stainless);
    combo->setCurSel(0);
    EXPECT_EQ(combo->setRelabel(true), 0);

    struct Case {
        const char* what;
        const char* typed;
        bool byChoosing; // else by opening the list
        const char* galvanisedAfter;
        const char* itemAfter;
    };
    // The cases build on each other: the empty text of the second must leave the "Zinc coated"
    // that the first one wrote. Another order needs other expected values.
    const Case cases[] = {
        {"opening the list", "Zinc coated", false, "Zinc coated", "Zinc coated"},
        {"an empty text", "", false, "Zinc coated", "Zinc coated"},
        {"choosing another item", "Zinc", true, "Zinc", "Zinc"},
    };
    for (const Case& c : cases) {
        // Starts each case from the first item, whatever the case before it left selected or
        // typed.
        combo->setCurSel(0);
        // Changes the text of the field without choosing an item, as typing would, so item 0 is
        // the one to rename.
        SetWindowTextA(combo->handle(), c.typed);
        if (c.byChoosing) {
            // The typed text must go to item 0, which was selected until now, and not to item 1,
            // which is being chosen.
            choose(combo->handle(), 1);
            EXPECT_EQ(combo->getCurSel(), 1) << c.what << ": the chosen item stays selected";
        } else {
            combo->showDropDown();
            PumpMessages(5);
            SendMessageA(combo->handle(), CB_SHOWDROPDOWN, FALSE, 0);
        }
        EXPECT_STREQ(galvanised.c_str(), c.galvanisedAfter) << c.what;
        EXPECT_STREQ(combo->itemText(0).c_str(), c.itemAfter) << c.what;
        // The item may get a new text but must keep its place and its object, or the next
        // relabelling would miss the String.
        EXPECT_EQ(combo->itemData(0), reinterpret_cast<intptr_t>(&galvanised)) << c.what;
        EXPECT_STREQ(stainless.c_str(), "Stainless") << c.what;
    }
}

TEST_F(ComboFixture, AnEditableComboSavesTheWholeTypedTextOrTheIndex)
{
    struct Case {
        const char* what;
        std::string typed;
        int choose;
    };
    const Case cases[] = {
        {"a text of 250 characters", std::string(250, 'g'), -1},
        {"a text of its own", "Custom gauge", -1},
        {"an item chosen", "", 1},
    };
    int row = 0;
    for (const Case& c : cases) {
        String text;
        // Starts outside the items, so the 1 found later can only come from save().
        int index = -1;
        // The text cases need CBS_AUTOHSCROLL: without it a combo's edit takes no more characters
        // than fit its width, and 250 would not.
        EditComboBox* combo = c.choose < 0 ? new EditComboBox(host, at(row), WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL, 100 + row, &text)
                                           : new EditComboBox(host, at(row), WS_VISIBLE | WS_VSCROLL, 100 + row, &index);
        ++row;
        fill(combo);
        if (c.choose >= 0) {
            choose(combo->handle(), c.choose);
            combo->save();
            EXPECT_EQ(index, c.choose) << c.what;
        } else {
            type(combo->editField()->handle(), c.typed);
            combo->save();
            EXPECT_EQ(std::string(text.c_str()), c.typed) << c.what;
        }
    }
}

// The number combo: presets 10, 20, 30 and the "other" entry.
struct NumberComboFixture : ComboFixture {
    double value = 0;
    NumberComboBox* combo = nullptr;

    NumberComboBox* make(double minimum = 0, double maximum = 0)
    {
        combo = new NumberComboBox(host, at(0), WS_VISIBLE | WS_VSCROLL, 100, &value, 0, 3, minimum, maximum);
        for (double preset : {10.0, 20.0, 30.0}) {
            String text;
            // %g writes 10.0 as "10", the form in which presetIndex() looks the presets up.
            text.format("%g", preset);
            combo->addValue(text.c_str(), preset);
        }
        return combo;
    }
    HWND edit() const { return FindEditChild(combo->handle()); }
    std::string editText() const { return WindowText(edit()); }
    // Looks through all entries, the "other" entry included, and gives -1 when none has the text.
    // Looking up by text spares the tests from relying on the order of the entries.
    int presetIndex(const char* text)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).equals(String(text)))
                return i;
        return -1;
    }
};

TEST_F(NumberComboFixture, LoadingSelectsAPresetOrPutsTheValueInTheOtherEntry)
{
    make();
    struct Case {
        double loaded;
        bool typing;
        const char* shown;
    };
    // 20.5 lies next to the preset 20 and must still count as a typed value, neither rounded nor
    // matched to it.
    for (const Case& c : {Case{25, true, "25"}, Case{20, false, "20"}, Case{20.5, true, "20.5"}}) {
        value = c.loaded;
        combo->load();
        EXPECT_EQ(combo->isTyping(), c.typing) << c.loaded;
        EXPECT_EQ(editText(), c.shown) << c.loaded;
        if (c.typing) {
            EXPECT_EQ(combo->getCurSel(), combo->otherEntry()) << c.loaded;
            EXPECT_STREQ(combo->itemText(combo->otherEntry()).c_str(), c.shown) << c.loaded;
        }
        combo->save();
        EXPECT_EQ(value, c.loaded) << "saved as loaded";
    }
    // Two of the three loads put a value in the "other" entry; the count shows that they reuse it
    // and add none.
    EXPECT_EQ(combo->count(), 4) << "three presets and one other entry";
}

TEST_F(NumberComboFixture, PresetsPassTheRangeExactlyAndTypedValuesOnlyWithin)
{
    // The range ends at 15, so the presets 20 and 30 lie outside it while the added 12.5 lies
    // inside.
    make(0, 15);
    combo->addValue("12.5", 12.5);
    struct Case {
        const char* typed; // null: choose the preset of that text instead
        const char* preset;
        int valid;
    };
    // A typed value passes when it is in the range or exactly equals a preset: "30" passes though
    // it is above 15, while "30.7" fails, which it would not if the decimals were dropped before
    // comparing.
    const Case cases[] = {
        {nullptr, "30", 1},  // a preset outside the range
        {"30", nullptr, 1},  // typed, equal to a preset
        {"31", nullptr, 0},
        {"30.7", nullptr, 0}, // near a preset is not a preset
        {"14.5", nullptr, 1},
    };
    value = 10;
    combo->load();
    for (const Case& c : cases) {
        if (c.typed)
            type(edit(), c.typed);
        else
            choose(combo->handle(), presetIndex(c.preset));
        EXPECT_EQ(combo->validate(), c.valid) << (c.typed ? c.typed : c.preset);
    }
    // The last case left a typed 14.5 in the field, so this also shows that a chosen preset
    // replaces it on saving.
    choose(combo->handle(), presetIndex("12.5"));
    combo->save();
    EXPECT_EQ(value, 12.5) << "a preset keeps its decimals";
}

TEST_F(NumberComboFixture, ATypedValueSurvivesChoosingAPresetAndBack)
{
    make();
    std::vector<int> notices;
    struct Listener {
        std::vector<int>* seen;
        int notice(WindowMessage& m)
        {
            seen->push_back(static_cast<int>(m.wParam));
            return 0;
        }
    } listener{&notices};
    // The listener lives on the stack of the test, and this combo is deleted below, before the
    // listener goes.
    combo->addHandler(&listener, &Listener::notice, MsgItemNotice);
    value = 10;
    combo->load();
    EXPECT_FALSE(combo->isTyping());

    type(edit(), "25");
    EXPECT_TRUE(combo->isTyping());
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), 100) << "the notice carries the control id";

    choose(combo->handle(), presetIndex("20"));
    EXPECT_FALSE(combo->isTyping());
    EXPECT_STREQ(combo->itemText(combo->otherEntry()).c_str(), "25") << "the typed value kept in the other entry";
    combo->save();
    EXPECT_EQ(value, 20);

    choose(combo->handle(), combo->otherEntry());
    EXPECT_TRUE(combo->isTyping());
    EXPECT_EQ(editText(), "25");
    combo->save();
    EXPECT_EQ(value, 25);

    // The other entry chosen before anything was typed starts from 0.
    value = 30;
    // A fresh combo is needed because this one still holds the typed 25 in its "other" entry. It
    // goes first, as make() would lose the pointer to it.
    delete combo;
    make();
    combo->load();
    const int other = combo->otherEntry();
    EXPECT_STREQ(combo->itemText(other).c_str(), TheDictionary().text(NumberComboBox::OtherMessage));
    choose(combo->handle(), other);
    EXPECT_TRUE(combo->isTyping());
    // The bound value was loaded as 30, so a 0 afterwards comes from the "other" entry and not
    // from a save that did nothing.
    combo->save();
    EXPECT_EQ(value, 0);
}

} // namespace
