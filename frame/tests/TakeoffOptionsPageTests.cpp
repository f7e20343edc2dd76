// The takeoff options page's copies: every switch lands in its own field of the takeoff settings and back,
// the factor's combo box stores its entry's value or a typed one within its range and refuses OK beyond it,
// and the print-out lists the switches under their groups as on or off.

#include "frame/TakeoffOptionsPage.h"

#include "foundation/Dictionary.h"
#include "nesting/tests/NestingTestKit.h"
#include "tables/further/tests/FurtherPageOnScreenKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives the dictionary text as the print-out shows it for a switch, with every ampersand removed,
// a doubled one included. Group titles are compared with the unchanged text instead.
std::string Plain(int message)
{
    std::string text;
    for (const char* c = TheDictionary().text(message); *c; ++c)
        if (*c != '&')
            text += *c;
    return text;
}

class TakeoffOptionsTest : public nesttest::NestingTest {};

TEST_F(TakeoffOptionsTest, EverySwitchHasAFieldOfItsOwnAndComesBack)
{
    TakeoffSettings& settings = db->takeoff();
    TakeoffOptionValues values = TakeoffOptionValues::from(settings);
    // The switches are addressed by position below, so a switch added or removed changes this
    // count, and one put in the middle also shifts the expected values after it.
    ASSERT_EQ(values.switches.size(), 38u);
    for (size_t i = 0; i < values.switches.size(); ++i)
        values.switches[i] = int32_t(100 + i);
    // The factor is kept beside the switches, not among them, and so is checked on its own.
    values.factor = 250;
    values.storeInto(settings);
    const TakeoffOptionValues back = TakeoffOptionValues::from(settings);
    EXPECT_EQ(back.switches, values.switches) << "no two switches share a field";
    EXPECT_EQ(settings.insulationFactor, 250);
    // The values start at 100, so a field's value tells its position: 119 is index 19, and 135 to
    // 137 are the last three of the 38.
    EXPECT_EQ(settings.percentageDimensions, 119) << "the twentieth switch is the percentage dimensions'";
    EXPECT_EQ(settings.detailListOption, 135) << "the locked options' before the two clearing switches";
    EXPECT_EQ(settings.clearConnectorRecords, 136);
    EXPECT_EQ(settings.clearSupportRecords, 137);
}

TEST_F(TakeoffOptionsTest, ThePrintOutListsTheSwitchesUnderTheirGroups)
{
    TakeoffSettings& settings = db->takeoff();
    TakeoffOptionValues values = TakeoffOptionValues::from(settings);
    // Everything is off but the one switch set next, so a state printed on the wrong line would
    // show. The const_cast is allowed because values itself is not const and switchOf points into
    // it.
    for (int32_t& on : values.switches)
        on = 0;
    *const_cast<int32_t*>(values.switchOf(&TakeoffSettings::percentageDimensions)) = 1;
    TablePrintout out("Takeoff Options");
    PrintTakeoffOptions(out, values);
    std::vector<std::string> lines;
    std::istringstream text(out.plainText().c_str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[0], TheDictionary().text(3761));
    EXPECT_EQ(lines[1], std::string("  ") + TheDictionary().text(185));
    EXPECT_EQ(lines[2], std::string("    ") + Plain(3762) + "    " + Plain(460));
    EXPECT_EQ(lines[17], std::string("  ") + Plain(459) + "    " + Plain(459))
        << "the percentage dimensions, on, without the menus' mnemonic marks";
    EXPECT_EQ(values.switchOf(&TakeoffSettings::modelSegments), nullptr) << "not a switch of this page";
    // The job item group: its choice, then the two clearing switches.
    EXPECT_EQ(lines[28], TheDictionary().text(3772));
    EXPECT_EQ(lines[30], std::string("  ") + Plain(11754) + "    " + Plain(460));
    EXPECT_EQ(lines[31], std::string("  ") + Plain(11755) + "    " + Plain(460));
}

class TakeoffOptionsOnScreen : public furthertest::FurtherPageOnScreen {
protected:
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        messages.listen();
    }

    // Returns whether OK was accepted. The step runs while the page is open, before OK.
    bool runPage(const std::function<void(TakeoffOptionsPage&)>& step)
    {
        TakeoffSettings& takeoff = db->takeoff();
        return runPageOnSheet("Takeoff", step, takeoff);
    }
};

TEST_F(TakeoffOptionsOnScreen, TheFactorTakesItsEntryOrANumberWithinItsRangeAndRefusesOKBeyondIt)
{
    // Typed texts, or null for the entry of dictionary text 38; refusals first, while no file is written.
    const struct {
        const char* typed;
        bool accepted;
        double stored;
    } cases[] = {{"1000001", false, 250}, {"-1", false, 250}, {"999999", true, 999999}, {"0", true, 0},
                 {nullptr, true, TakeoffOptionsPage::FactorUnlimited}};
    for (const auto& c : cases) {
        // Put back before each case, so a refusal must leave 250 and an accepted case cannot pass
        // on the value of the one before.
        db->takeoff().insulationFactor = 250;
        const bool accepted = runPage([&](TakeoffOptionsPage& page) {
            HWND box = GetDlgItem(page.handle(), TakeoffOptionsPage::ItemFactor);
            if (c.typed) {
                SetWindowTextA(box, c.typed);
                // Leaves only the step; the page still goes on to its OK with the typed text.
                return;
            }
            const int entry = int(SendMessageA(box, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(TheDictionary().text(38))));
            // CB_FINDSTRINGEXACT gives -1 when the entry is missing. The assertion then ends only
            // this lambda, and the checks after runPage still run.
            ASSERT_GE(entry, 0);
            SendMessageA(box, CB_SETCURSEL, WPARAM(entry), 0);
            SendMessageA(page.handle(), WM_COMMAND, MAKEWPARAM(TakeoffOptionsPage::ItemFactor, CBN_SELCHANGE),
                         LPARAM(box));
        });
        // A std::string must not be made from a null pointer, so the case without typed text gets
        // a name of its own.
        const std::string name = c.typed ? c.typed : "the entry of text 38";
        EXPECT_EQ(accepted, c.accepted) << name;
        EXPECT_EQ(db->takeoff().insulationFactor, c.stored) << name;
        if (!c.accepted) {
            // Nothing deletes the file between cases, so a refused case placed after an accepted
            // one would fail here.
            EXPECT_FALSE(exists("TAKEOFF.BRX")) << name << ": a refused OK writes nothing";
            continue;
        }
        TakeoffSettings read;
        ASSERT_TRUE(read.load(1)) << name;
        EXPECT_EQ(read.insulationFactor, c.stored) << name;
    }
}

// The job item group's two clearing boxes show the stored switches and OK stores what they show.
TEST_F(TakeoffOptionsOnScreen, AttachmentSwitchesStored)
{
    // The two switches are set opposite to each other, so boxes that were mixed up would be
    // noticed. With on = 1 they start as 1 and 0, the boxes show checked and unchecked, and after
    // the clicks 0 and 1 are stored.
    for (int on : {1, 0}) {
        db->takeoff().clearConnectorRecords = on;
        db->takeoff().clearSupportRecords = 1 - on;
        ASSERT_TRUE(runPage([&](TakeoffOptionsPage& page) {
            // The second box belongs to clearSupportRecords, although its constant speaks of
            // length records.
            const int boxes[] = {TakeoffOptionsPage::ItemClearConnectors, TakeoffOptionsPage::ItemClearLengthRecords};
            EXPECT_EQ(IsDlgButtonChecked(page.handle(), boxes[0]), UINT(on ? BST_CHECKED : BST_UNCHECKED));
            EXPECT_EQ(IsDlgButtonChecked(page.handle(), boxes[1]), UINT(on ? BST_UNCHECKED : BST_CHECKED));
            if (on)
                SaveScreenshot("takeoff-options-clearing-boxes");
            // A click turns each round.
            for (int box : boxes)
                SendMessageA(GetDlgItem(page.handle(), box), BM_CLICK, 0, 0);
        }));
        EXPECT_EQ(db->takeoff().clearConnectorRecords, 1 - on);
        EXPECT_EQ(db->takeoff().clearSupportRecords, on);
        // Loaded afresh, to show that the clicked states reached the file as well as the settings
        // in memory.
        TakeoffSettings read;
        ASSERT_TRUE(read.load(1));
        EXPECT_EQ(read.clearConnectorRecords, 1 - on);
        EXPECT_EQ(read.clearSupportRecords, on);
    }
}

} // namespace
