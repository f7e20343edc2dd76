// The takeoff defaults page: its copies land each in its own field of TAKEOFF.BRX, the segment count is
// rounded to a multiple of 12 by OK and refused outside 12 to 240, its dialogs change the copies only on
// OK (the straight-duct lengths keeping those above 0), and its listing holds the diameter and length
// lines only where there are some.

#include "frame/TakeoffDefaultsPage.h"

#include "foundation/Dictionary.h"
#include "tables/further/DiameterTable.h"
#include "tables/further/tests/FurtherPageOnScreenKit.h"
#include "tables/materials/ParameterSet.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using furthertest::FurtherPageOnScreen;

// Splits the print-out's plain text at its line breaks. A blank line counts as a line, but a final
// line break adds no empty one, so the sizes and indexes checked below are those of the printed
// lines.
std::vector<std::string> Lines(const TablePrintout& out)
{
    std::vector<std::string> lines;
    std::istringstream text(out.plainText().c_str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// Returns a std::string, so that a literal can be joined to it with +, which two plain char
// pointers would not allow.
std::string Text(int message) { return TheDictionary().text(message); }

class TakeoffDefaultsTest : public FurtherPageOnScreen {
protected:
    // The application's message boxes go back to it after the test, whether or not the test made it.
    void SetUp() override
    {
        FurtherPageOnScreen::SetUp();
        messages.listen();
    }
    TakeoffSettings& settings() { return db->takeoff(); }

    // Opens the page over the test's own settings, lets the step work on it and returns whether OK
    // was accepted. The page gets the settings by reference, so a test reads the outcome from
    // settings() afterwards.
    bool runPage(const std::function<void(TakeoffDefaultsPage&)>& step)
    {
        TakeoffSettings& takeoff = settings();
        return runPageOnSheet("Takeoff", step, takeoff);
    }
};

TEST_F(TakeoffDefaultsTest, EveryCopyLandsInItsOwnFieldOfTheFileAndComesBack)
{
    TakeoffDefaultValues values = TakeoffDefaultValues::from(settings());
    // Checked before the loop below overwrites the value. With no control to edit it, this field
    // would be lost unnoticed if the copies left it out.
    ASSERT_EQ(values.of(&TakeoffSettings::legacySegments), 48) << "carried although no control edits it";
    for (size_t i = 0; i < values.integers.size(); ++i)
        values.integers[i] = int32_t(100 + i);
    // A different value for each entry: if two entries shared a field, the later store would
    // overwrite the earlier and the comparison would fail. Halves are exact in binary, so the
    // doubles can be compared with ==.
    for (size_t i = 0; i < values.numbers.size(); ++i)
        values.numbers[i] = 0.5 + double(i);
    values.lengths = {1.5, 2.5, 3.5};
    values.storeInto(settings());
    ASSERT_TRUE(settings().save());

    // A second object filled from the file, so the comparisons test what save() wrote and not what
    // is still in memory.
    TakeoffSettings read;
    ASSERT_TRUE(read.load(1));
    const TakeoffDefaultValues back = TakeoffDefaultValues::from(read);
    EXPECT_EQ(back.integers, values.integers) << "no two controls share a field";
    EXPECT_EQ(back.numbers, values.numbers);
    EXPECT_EQ(back.lengths, values.lengths);
    // These read the settings' fields directly, so a field is also checked without going through
    // from().
    EXPECT_EQ(read.modelSegments, values.of(&TakeoffSettings::modelSegments));
    EXPECT_EQ(read.edgeSeamMode, values.of(&TakeoffSettings::edgeSeamMode)) << "a field of the second part";
    EXPECT_EQ(read.thicknessMode, values.of(&TakeoffSettings::thicknessMode)) << "a field of the third part";
    EXPECT_EQ(read.percentageDimensions, settings().percentageDimensions) << "the options page's, untouched";
}

TEST_F(TakeoffDefaultsTest, TheSegmentCountIsRoundedToTwelvesAndRefusedOutsideItsRange)
{
    // 17 lies nearer to 12 and 239 nearer to 240, while 18 is halfway and goes up to 24. 250 and 5
    // are refused as typed; they are not pulled to the nearest end of the range.
    const struct {
        const char* typed;
        bool accepted;
        int32_t stored;
    } cases[] = {{"17", true, 12}, {"18", true, 24}, {"239", true, 240}, {"240", true, 240},
                 {"12", true, 12}, {"5", false, 36}, {"250", false, 36}};
    for (const auto& c : cases) {
        // Set again for each case. 36 is a result of none of the accepted ones, so finding it
        // afterwards means that a refused OK stored nothing.
        settings().modelSegments = 36;
        const bool accepted = runPage([&](TakeoffDefaultsPage& page) {
            SetDlgItemTextA(page.handle(), TakeoffDefaultsPage::ItemSegments, c.typed);
        });
        EXPECT_EQ(accepted, c.accepted) << c.typed;
        EXPECT_EQ(settings().modelSegments, c.stored) << c.typed;
    }
    // The size 30 is halfway between 24 and 36 and gives 24, although 18 above goes up to 24:
    // halves do not always go up, so a change to the rounding must keep both results.
    EXPECT_EQ(RoundedModelSegments(-30), 24) << "a negative count is taken by its size";
    // The lowest result is 12, even for a count whose nearest multiple would be 0.
    EXPECT_EQ(RoundedModelSegments(0), 12);
}

TEST_F(TakeoffDefaultsTest, TheNotchLengthsEntryStoresItsValueAndOkWritesTheFile)
{
    settings().sizeValueA = 5;
    // With no file at the start, the load at the end can only succeed if OK wrote one.
    ASSERT_FALSE(exists("TAKEOFF.BRX"));
    EXPECT_TRUE(runPage([](TakeoffDefaultsPage& page) {
        HWND box = GetDlgItem(page.handle(), TakeoffDefaultsPage::ItemNotchLength);
        // The start index -1 makes the search cover the whole list from its first entry.
        const int entry = int(SendMessageA(box, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(TheDictionary().text(553))));
        SendMessageA(box, CB_SETCURSEL, WPARAM(entry), 0);
        // CB_SETCURSEL does not notify the parent as a user's choice would, so the test sends
        // CBN_SELCHANGE itself. Without it the page would not hear of the new entry.
        SendMessageA(page.handle(), WM_COMMAND, MAKEWPARAM(TakeoffDefaultsPage::ItemNotchLength, CBN_SELCHANGE),
                     LPARAM(box));
    }));
    EXPECT_EQ(settings().sizeValueA, TakeoffDefaultsPage::NotchLengthUnlimited);
    TakeoffSettings read;
    ASSERT_TRUE(read.load(1));
    EXPECT_EQ(read.sizeValueA, TakeoffDefaultsPage::NotchLengthUnlimited);
}

TEST_F(TakeoffDefaultsTest, WithoutTheRightNothingChangesOnThePageAndNothingReachesTheDisk)
{
    // The administrator right alone does not allow editing here. OK is still accepted, but it
    // writes no file.
    TheUser().rights = RightAdministrator;
    // Both start as false, so the test also fails if the step never runs.
    bool disabled = false, buttonsUsable = false;
    EXPECT_TRUE(runPage([&](TakeoffDefaultsPage& page) {
        disabled = !IsWindowEnabled(GetDlgItem(page.handle(), TakeoffDefaultsPage::ItemSegments)) &&
                   !IsWindowEnabled(GetDlgItem(page.handle(), 3172)) && !IsWindowEnabled(GetDlgItem(page.handle(), 2711));
        buttonsUsable = IsWindowEnabled(GetDlgItem(page.handle(), TakeoffDefaultsPage::ItemDiameters)) &&
                        IsWindowEnabled(GetDlgItem(page.handle(), TakeoffDefaultsPage::ItemStraights));
    }));
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(buttonsUsable);
    EXPECT_FALSE(exists("TAKEOFF.BRX"));
}

// The straight-duct dialog over copies: what the step does, then OK or Cancel.
struct DialogRun {
    std::function<void(HWND)> step;
    // Clicked after the step, IDOK or IDCANCEL. It has to close the dialog, because run() returns
    // only then.
    int button;
};

// Runs the dialog modally over the caller's copies. The script has to be started first, since
// dialog.run() blocks: it waits until the window exists, performs the step and then clicks the
// button. The check of finished() catches a dialog that closed before the script was through.
void RunDialog(TakeoffDefaultsDialog::Kind kind, TakeoffDefaultValues& values, const DialogRun& run)
{
    TakeoffDefaultsDialog dialog(nullptr, kind, values);
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr; }).then([&] {
        run.step(dialog.handle());
        ClickItem(dialog.handle(), run.button);
        return true;
    });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
}

TEST_F(TakeoffDefaultsTest, TheStraightsDialogKeepsTheLengthsAboveZeroAndCancelKeepsTheCopies)
{
    TakeoffDefaultValues values = TakeoffDefaultValues::from(settings());
    // Zeros before and between the real lengths show that OK removes each of them and keeps the
    // order of the rest, while Cancel leaves even the zeros in place.
    values.lengths = {0, 3.5, 0, 2};
    values.of(&TakeoffSettings::storedValueA) = 7;

    // Cancel: neither a typed value nor an added length reaches the copies.
    RunDialog(TakeoffDefaultsDialog::Straights, values, {[](HWND dialog) {
                  SetDlgItemTextA(dialog, 3286, "99");
                  ClickItem(dialog, 3285);
              }, IDCANCEL});
    EXPECT_EQ(values.lengths, (std::vector<double>{0, 3.5, 0, 2}));
    EXPECT_EQ(values.of(&TakeoffSettings::storedValueA), 7);

    // OK: the added length (0) goes with the other zeros.
    RunDialog(TakeoffDefaultsDialog::Straights, values, {[](HWND dialog) {
                  SetDlgItemTextA(dialog, 3286, "99");
                  ClickItem(dialog, 3285);
              }, IDOK});
    EXPECT_EQ(values.lengths, (std::vector<double>{3.5, 2}));
    EXPECT_EQ(values.of(&TakeoffSettings::storedValueA), 99);

    // A count of seams outside 3 to 10 keeps the dialog open; Cancel then leaves the copy.
    values.of(&TakeoffSettings::seamMode) = 4;
    // The step's own click on OK is the refused one, with 11 just above the limit. The IDCANCEL
    // that follows closes the dialog; had OK been accepted, the copy would now be 11.
    RunDialog(TakeoffDefaultsDialog::Seams, values, {[](HWND dialog) {
                  SetDlgItemTextA(dialog, 3058, "11");
                  ClickItem(dialog, IDOK);
              }, IDCANCEL});
    EXPECT_EQ(values.of(&TakeoffSettings::seamMode), 4);
}

TEST_F(TakeoffDefaultsTest, TheListingHoldsDiameterAndLengthLinesOnlyWhereThereAreSome)
{
    TakeoffDefaultValues values = TakeoffDefaultValues::from(settings());
    values.lengths.clear();
    TakeoffDefaultChoiceTexts choices;
    choices.notch = "Pittsburgh";
    DiameterTable diameters(true);

    TablePrintout empty("Takeoff");
    PrintTakeoffDefaults(empty, values, choices, &diameters);
    const std::vector<std::string> lines = Lines(empty);
    ASSERT_EQ(lines.size(), 99u) << "68 lines of the page, 15 of the insulation, 16 of the straights";
    EXPECT_EQ(lines[3], "    " + Text(1604) + "    48");
    EXPECT_EQ(lines[4], Text(3746)) << "no diameter lines";
    EXPECT_EQ(lines[7], Text(3747) + "    Pittsburgh");
    // The title is searched for, not given by a fixed index. The loop stops at the end of the
    // list, and the assertion after it keeps lines[title + 1] within bounds.
    size_t title = 0;
    while (title < lines.size() && lines[title] != "      " + Text(120))
        ++title;
    ASSERT_LT(title + 1, lines.size());
    EXPECT_EQ(lines[title + 1], "    " + Text(6011) + "    0.000") << "no length lines";

    // Parameter 1001 holds the diameter, printed with three decimals, and 4100 the segment count,
    // printed as a whole number.
    for (auto [bound, count] : {std::pair{200.0, 24.0}, std::pair{400.5, 48.0}}) {
        ParameterList* row = diameters.segmentRows->insertList(-1);
        row->value(1001) = bound;
        row->value(4100) = count;
    }
    values.lengths = {3.5, 2};
    TablePrintout full("Takeoff");
    PrintTakeoffDefaults(full, values, choices, &diameters);
    const std::vector<std::string> more = Lines(full);
    // 99 lines as before, two for the diameters and two for the lengths.
    ASSERT_EQ(more.size(), 103u);
    EXPECT_EQ(more[4], "    200.000    24");
    EXPECT_EQ(more[5], "    400.500    48");
    // The two diameter lines push the title down to title + 2, so the first length is at title +
    // 3. The lengths are printed in their stored order, not sorted.
    EXPECT_EQ(more[title + 3], "        3.500");
    EXPECT_EQ(more[title + 4], "        2.000");
}

} // namespace
