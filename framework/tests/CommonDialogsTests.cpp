// The file dialogs' request (folder and name from a '/' path, the filter list), reading a multiple choice,
// the colour dialog's custom-colour slot, and the system dialogs run for real with the key commands
// resting meanwhile.

#include "ModalScript.h"
#include "TestWindows.h"

#include "framework/CommonDialogs.h"
#include "framework/GdiObject.h"

#include <commdlg.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// GetTempPathA ends the path with a backslash, so callers append a name directly.
std::string tempFolder()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return folder;
}

// Takes its argument by value and changes that copy, so the caller keeps the backslash form for
// comparison.
std::string slashes(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

TEST(FileDialog, StartsInTheFolderOfThePathWithItsNameWhenTheFolderExists)
{
    const std::string folder = tempFolder() + "h13data";
    // The folder must exist, or the dialog gives no starting folder at all. The result is not
    // checked because a folder left from an earlier run serves as well.
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = slashes(folder) + "/job1.txt";

    FileDialog dialog(nullptr, "Open Job", path.c_str(), nullptr, 0, false);
    ASSERT_NE(dialog.initialFolder(), nullptr);
    // The path went in with '/' but the folder must come back with backslashes, the form the
    // system dialog expects.
    EXPECT_EQ(std::string(dialog.initialFolder()), folder);
    EXPECT_STREQ(dialog.buffer(), "job1.txt");
    // Masking checks that both flags are set without tying the test to the other flags of the
    // dialog.
    EXPECT_EQ(dialog.flags() & (OFN_NOCHANGEDIR | OFN_HIDEREADONLY), unsigned(OFN_NOCHANGEDIR | OFN_HIDEREADONLY));
    // The buffer already holds the proposed name, but fileName is the answer and stays empty until
    // a choice is made.
    EXPECT_EQ(dialog.fileName().length(), 0) << "nothing before the user chose";

    FileDialog missing(nullptr, "Open Job", "C:/no/such/folder/job1.txt", nullptr, 0, false);
    EXPECT_EQ(missing.initialFolder(), nullptr) << "the system chooses where to start";
    EXPECT_STREQ(missing.buffer(), "job1.txt");
    RemoveDirectoryA(folder.c_str());
}

TEST(FileDialog, FilterListsArePairsEndedByASecondNul)
{
    FileDialog plain(nullptr, "t", "a.txt", nullptr, 3, false);
    // The array's size includes the NUL that the compiler adds to the literal. Together with the
    // written one it forms the double NUL that ends the list, and memcmp is needed because a
    // string comparison would stop after the first part.
    const char allFiles[] = "All Files (*.*)\0*.*\0";
    EXPECT_EQ(std::memcmp(plain.filterList(), allFiles, sizeof(allFiles)), 0);
    // The requested index 3 is not kept when no filter list was given.
    EXPECT_EQ(plain.filterIndex(), 0);

    // Pairs of description and pattern, ended by a null pointer; the dialog turns them into the
    // NUL-separated form.
    const char* const filters[] = {"Jobs (*.job)", "*.job", "Text (*.txt)", "*.txt", nullptr};
    FileDialog own(nullptr, "t", "a.txt", filters, 2, true);
    const char expected[] = "Jobs (*.job)\0*.job\0Text (*.txt)\0*.txt\0";
    EXPECT_EQ(std::memcmp(own.filterList(), expected, sizeof(expected)), 0);
    EXPECT_EQ(own.filterIndex(), 2);
    EXPECT_EQ(own.bufferSize(), FileDialog::MultipleFileBufferSize);
    EXPECT_TRUE(own.flags() & OFN_ALLOWMULTISELECT);
}

TEST(FileDialog, AMultipleChoiceGivesOneFullPathOrTheFolderJoinedToEachName)
{
    struct Case {
        const char* buffer;
        size_t size;
        int count;
        const char* second;
    };
    // The sizes count the NULs. The single path has 16 characters and one NUL, 17 in all. The
    // multiple choice has 8 bytes of folder, three names of 6 bytes each and the closing NUL, 27
    // in all.
    const Case cases[] = {
        {"C:\\Data\\job1.txt\0", 17, 1, "C:\\Data\\job1.txt"},
        {"C:\\Data\0a.txt\0b.txt\0c.txt\0", 27, 3, "C:\\Data\\b.txt"},
        {"\0", 1, 0, ""},
    };
    for (const Case& c : cases) {
        FileDialog dialog(nullptr, "t", "", nullptr, 0, true);
        std::memcpy(dialog.buffer(), c.buffer, c.size);
        // Sets up by hand the state after a confirmed dialog: constructing a FileDialog shows
        // nothing, so buffer and answer are filled in here.
        dialog.chosen = 1;
        EXPECT_EQ(dialog.fileCount(), c.count) << c.second;
        // Index 1 is the second file of a multiple choice. With a single path the same index still
        // gives that path, and with an empty buffer it gives an empty string.
        EXPECT_STREQ(dialog.fileNameAt(1).c_str(), c.second);
    }
    FileDialog single(nullptr, "t", "x.txt", nullptr, 0, false);
    // A dialog for one file counts 1 even though nothing has been chosen here.
    EXPECT_EQ(single.fileCount(), 1);
}

TEST(ChooseColour, KeepsTheStartingColourInTheHighestBlackSlot)
{
    // Red is in the lowest byte, as in the system's COLORREF, so 0x0000FF is red and not blue.
    const unsigned long red = 0x0000FF, green = 0x00FF00, grey = 0x808080;
    struct Case {
        const char* name;
        unsigned long colour;
        int blackSlots[2];
        unsigned long atSlot4;
        int slot;
    };
    // A slot of -1 means that nothing needs to be stored, because the colour is black or already
    // in the table. Otherwise the highest black slot is taken, 9 out of 3 and 9, and with no black
    // slot the last one, 15.
    const Case cases[] = {
        {"red with slots 3 and 9 black", red, {3, 9}, grey, 9},
        {"no black slot", red, {-1, -1}, grey, 15},
        {"already there", green, {3, 9}, green, -1},
        {"black changes nothing", 0, {3, 9}, grey, -1},
    };
    for (const Case& c : cases) {
        unsigned long custom[16];
        for (unsigned long& v : custom)
            v = grey;
        custom[4] = c.atSlot4;
        for (int s : c.blackSlots)
            if (s >= 0)
                custom[s] = 0;
        EXPECT_EQ(CustomColourSlot(custom, Colour::fromValue(c.colour)), c.slot) << c.name;
    }
}

// Sets the red, green and blue fields of the system colour dialog and confirms it.
void chooseInColourDialog(HWND dialog, int red, int green, int blue)
{
    SetDlgItemInt(dialog, 706, static_cast<UINT>(red), FALSE);
    SetDlgItemInt(dialog, 707, static_cast<UINT>(green), FALSE);
    SetDlgItemInt(dialog, 708, static_cast<UINT>(blue), FALSE);
    // Sent with the button's handle, as a real click on OK reports itself, after all three fields
    // are filled.
    SendMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

TEST(ChooseColour, AConfirmedChoiceReplacesTheStartingColourInItsSlot)
{
    TestApp();
    unsigned long custom[16];
    for (unsigned long& v : custom)
        v = 0x808080;
    // Two black slots, so that the test sees both that 9 is used and that 3 is left alone.
    custom[3] = custom[9] = 0;
    unsigned long slot9During = 0;
    ModalScript script;
    // Answers false until the dialog is there, which leaves the step to be tried again.
    script.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        // Must be read before confirming, since the confirmed colour then overwrites the slot.
        slot9During = custom[9];
        chooseInColourDialog(dialog, 0, 0, 255);
        return true;
    });
    // The script has to be running before ChooseColour is called, because that call does not
    // return until the dialog is closed.
    script.start();
    ColourChoice choice;
    ChooseColour(choice, nullptr, Colour(255, 0, 0), true, custom);
    EXPECT_EQ(slot9During, 0x0000FFu) << "red was kept in slot 9 while the dialog was open";
    ASSERT_EQ(choice.chosen, 1);
    EXPECT_EQ(choice.colour.value, Colour(0, 0, 255).value);
    EXPECT_EQ(custom[9], Colour(0, 0, 255).value);
    EXPECT_EQ(custom[3], 0u);
}

TEST(FileDialog, TheOpenDialogRestsTheKeyCommandsAndACancelChoosesNothing)
{
    TestWindow owner;
    owner.create();
    owner.addKeyCommand(700, 'O', KeyCtrl);
    // The command just added is the last in the application's list.
    KeyCommand* command = TestApp()->keyCommandAt(TestApp()->keyCommandCount() - 1);
    // Starts at -1 so that a step that never ran is not mistaken for a resting command, which
    // reads 0.
    int enabledDuring = -1;
    ModalScript script;
    script.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        enabledDuring = command->enabled;
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    script.start();
    // The constructor runs the dialog to its end, so the answers can be checked right after it.
    OpenFileDialog dialog(&owner, "Open Job", "C:/job1.txt");
    EXPECT_EQ(enabledDuring, 0);
    EXPECT_EQ(command->enabled, 1);
    EXPECT_EQ(dialog.chosen, 0);
    EXPECT_EQ(dialog.fileName().length(), 0);
    // The commands live in the shared application, so they are taken out while their owner still
    // exists.
    TestApp()->removeKeyCommands(&owner);
}

} // namespace

namespace {

TEST(FontDialog, StartsFromTheGivenFontAndAnswersNothingWhenCancelled)
{
    TestApp();
    // The last TrueType family by name: one the dialog lists, and not the one it would choose anyway.
    std::string face;
    HDC screen = GetDC(nullptr);
    LOGFONTA any{};
    // DEFAULT_CHARSET makes the enumeration cover the fonts of all character sets.
    any.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(
        screen, &any,
        [](const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM last) -> int {
            auto* name = reinterpret_cast<std::string*>(last);
            // Keeps the greatest name so far: Arial, Verdana, Tahoma in that order would leave
            // Verdana. Names starting with '@' are the variants for vertical writing and are
            // passed over.
            if ((type & TRUETYPE_FONTTYPE) && font->lfFaceName[0] != '@' && *name < font->lfFaceName)
                *name = font->lfFaceName;
            return 1;
        },
        reinterpret_cast<LPARAM>(&face), 0);
    ReleaseDC(nullptr, screen);
    ASSERT_FALSE(face.empty());
    // Weight 700 is bold, which isBold must report after OK.
    Font* start = Font::constructFromFace(face.c_str(), IntPoint(0, -16), 700);
    for (int button : {IDOK, IDCANCEL}) {
        ModalScript script;
        script.then([&] {
            HWND dialog = FindThreadWindow("#32770");
            if (!dialog)
                return false;
            SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(button), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
            return true;
        });
        script.start();
        FontDialog dialog(nullptr, start, Colour(255, 0, 0), true);
        EXPECT_TRUE(dialog.flags() & CF_INITTOLOGFONTSTRUCT);
        EXPECT_TRUE(dialog.flags() & CF_SCREENFONTS);
        Font* chosen = dialog.font();
        if (button == IDCANCEL) {
            EXPECT_EQ(dialog.chosen, 0);
            EXPECT_EQ(chosen, nullptr);
        } else {
            ASSERT_EQ(dialog.chosen, 1);
            ASSERT_NE(chosen, nullptr);
            // OK is pressed without touching a field, so face, weight and colour must be those the
            // dialog was started with.
            EXPECT_EQ(std::string(dialog.logFont().lfFaceName), face);
            EXPECT_TRUE(dialog.isBold());
            EXPECT_EQ(dialog.colour().value, Colour(255, 0, 0).value);
        }
        // The caller owns the font it is given; after a cancel the pointer is null and deleting it
        // does nothing.
        delete chosen;
    }
    delete start;
}

} // namespace
