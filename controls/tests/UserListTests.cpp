// Users and their files: the stored bytes, the checks a read makes, the older scrambled files that log in
// once and are written again hashed, the first administrator of an empty users folder, and the login
// dialog with its failures. Hashes here use a low iteration count (the test-only setting) so the many
// logins stay quick; one file is written at the product's count for the cross-check by Python.

#include "ControlHost.h"

#include "controls/UserDialogs.h"
#include "controls/UserList.h"
#include "foundation/CursorList.h"
#include "foundation/DebugLog.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "framework/PasswordHash.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using testkit::ReadBytes;
using testkit::ScratchFolder;
using testkit::WriteBytes;

const uint8_t CountingSalt[PasswordSaltBytes] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

std::string FromHex(const char* hex)
{
    std::string bytes;
    for (; hex[0] && hex[1]; hex += 2)
        bytes.push_back(char(std::stoi(std::string(hex, 2), nullptr, 16)));
    return bytes;
}

// A users folder of its own, hashes at a low count, and the unattended boxes captured.
struct Users : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        RegisterType<User>(User::TypeId);
        previousCount = SetPasswordIterationsForTests(1000);
        CreateDirectoryA(usersPath().c_str(), nullptr);
        list().setFolder(usersPath().c_str());
        SetUnattended(true, &boxes);
    }
    void TearDown() override
    {
        while (list().isLoaded())
            list().clear();
        list().setFolder("");
        SetPasswordIterationsForTests(previousCount);
        SetUnattended(true, nullptr);
        TheUser().rights = 0;
        TheUser().name = "";
    }
    static UserList& list() { return TheUserList(); }
    String usersPath() const { return scratch / "users/"; }
    String userFile(int id) { return list().fileName(id); }

    // Writes a user the way the user editor does.
    void store(int id, const char* name, const char* password, unsigned rights)
    {
        User user(id);
        user.name = name;
        user.rights = rights;
        String typed(password);
        ASSERT_EQ(user.setPassword(typed), 1);
        ASSERT_EQ(list().save(user), 1);
    }
    // Writes a user in the older form: the password scrambled, the older check value.
    void storeOlder(int id, const char* name, const char* password, unsigned rights)
    {
        User user(id);
        user.name = name;
        user.rights = rights;
        user.password = password;
        user.scramble();
        ASSERT_TRUE(user.hasScrambledPassword());
        ASSERT_EQ(list().save(user), 1);
    }
    // Whether a box said this (the unattended boxes print instead of showing).
    bool said(const char* text) const { return boxes.find(text) > 0; }
    bool tryLogin(const char* name, const char* password, User& typed)
    {
        typed.name = name;
        typed.password = password;
        return list().authenticate(typed);
    }

    ScratchFolder scratch;
    String boxes;
    int previousCount = 0;
};

TEST_F(Users, AUserFileHoldsThePartsInTheirOrderWithTheCrcOfTheFirst)
{
    // Reckoned independently (Python: hashlib.pbkdf2_hmac, zlib.crc32) from the layout of a user block:
    // file type 1, the header tags, the block of type 20039801 with part 1 (name, password, rights, id)
    // and part 2 (the check value).
    const std::string golden = FromHex(
        "01000000b5eb040174c6240079c83101950000008900000004000000416e6e007500000070626b6466322d7368613235"
        "3624313030302430303031303230333034303530363037303830393061306230633064306530662432313835656437"
        "663561653761343430613833356430376434353134386530643339393533636133323931376638316336333833313866"
        "666561373232323033000300000007000000040000003865e6b3");
    User user(7);
    user.name = "Ann";
    user.rights = RightAdministrator | RightChangeShared;
    ASSERT_TRUE(HashPasswordWithSalt(String("Tr0ub4dor&3"), CountingSalt, 1000, user.password));
    ASSERT_EQ(list().save(user), 1);
    EXPECT_EQ(ReadBytes(userFile(7).c_str()), golden);

    // Read back through the list, it is the same user and its password opens it.
    ASSERT_EQ(list().load(), 1);
    User* read = list().at(0);
    EXPECT_STREQ(read->name.c_str(), "Ann");
    EXPECT_EQ(read->id, 7);
    EXPECT_EQ(read->rights, 3u);
    EXPECT_TRUE(VerifyPassword(read->password, String("Tr0ub4dor&3")));
    EXPECT_FALSE(VerifyPassword(read->password, String("tr0ub4dor&3")));
    list().clear();
    EXPECT_FALSE(list().isLoaded());
}

TEST_F(Users, AFileChangedByHandIsNotLoadedAndItsUserCannotLogIn)
{
    store(1, "Ann", "first", RightChangeShared);
    store(2, "Bob", "second", 0);
    storeOlder(3, "Cleo", "third", 0);

    // Bob gives himself the administrator's bits; Cleo, in an older file, does too.
    for (int id : {2, 3}) {
        std::string bytes = ReadBytes(userFile(id).c_str());
        const size_t rights = bytes.size() - 4 - 4 - 4 - 4;
        ASSERT_EQ(bytes[rights + 4], char(id)) << "the id follows the rights";
        bytes[rights] = char(0xff);
        ASSERT_TRUE(WriteBytes(userFile(id).c_str(), bytes));
    }
    // Ann's file is cut short.
    std::string cut = ReadBytes(userFile(1).c_str());
    ASSERT_TRUE(WriteBytes(usersPath().plus("9.idu").c_str(), cut.substr(0, cut.size() - 6)));

    ASSERT_EQ(list().load(), 1) << "only Ann's own file reads";
    EXPECT_STREQ(list().at(0)->name.c_str(), "Ann");
    list().clear();

    User typed;
    EXPECT_FALSE(tryLogin("Bob", "second", typed));
    EXPECT_FALSE(tryLogin("Cleo", "third", typed));
    EXPECT_TRUE(tryLogin("Ann", "first", typed));
}

// Every single-bit flip of a user file, and every value of its two part lengths, loads the user as it was
// written or does not load it, and nothing damaged logs in with an empty password. The older form's check
// value covers the id, the rights and the lengths of the texts but not their characters: there a flipped
// character loads as that changed text, and nothing else changes.
TEST_F(Users, DamagedFilesLoadTheUserUnchangedOrNotAtAll)
{
    const unsigned rights = RightChangeShared | RightLocks;
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older form" : "hashed");
        // The older user's short password leaves a part 2 of three bytes when part 1 is cut after the name.
        if (older)
            storeOlder(7, "Ann", "ab", rights);
        else
            store(7, "Ann", "s3cret", rights);
        const std::string good = ReadBytes(userFile(7).c_str());
        ASSERT_EQ(list().load(), 1);
        const std::string name = list().at(0)->name.c_str(), password = list().at(0)->password.c_str();
        list().clear();

        // File type, the two header tags, the block's type id and total length; then part 1 (name,
        // password, rights, id) and part 2 (the check value), each after its length.
        const size_t part1 = 20;
        uint32_t part1Length = 0;
        std::memcpy(&part1Length, good.data() + part1, 4);
        const size_t part2 = part1 + 4 + part1Length;
        ASSERT_EQ(part2 + 8, good.size());
        const size_t nameAt = part1 + 8, passwordAt = nameAt + name.size() + 1 + 4;
        auto inText = [&](size_t at) {
            return (at >= nameAt && at < nameAt + name.size()) || (at >= passwordAt && at < passwordAt + password.size());
        };

        struct Variant {
            std::string bytes;
            size_t flipped; // the byte with the flipped bit; npos for a part length
        };
        std::vector<Variant> variants;
        for (size_t at = 0; at < good.size(); ++at)
            for (int bit = 0; bit < 8; ++bit) {
                variants.push_back({good, at});
                variants.back().bytes[at] = char(good[at] ^ (1 << bit));
            }
        for (const size_t field : {part1, part2}) {
            std::vector<uint32_t> values = {0x7fffffffu, 0x80000000u, 0xfffffffcu, 0xffffffffu};
            for (uint32_t value = 0; value <= good.size(); ++value)
                values.push_back(value);
            for (const uint32_t value : values) {
                variants.push_back({good, std::string::npos});
                std::memcpy(&variants.back().bytes[field], &value, 4);
            }
        }

        int loaded = 0;
        for (const Variant& v : variants) {
            ASSERT_TRUE(WriteBytes(userFile(7).c_str(), v.bytes));
            const int count = list().load();
            ASSERT_LE(count, 1);
            std::string loadedName;
            if (count == 1) {
                ++loaded;
                const User& user = *list().at(0);
                loadedName = user.name.c_str();
                const bool same = user.name.c_str() == name && user.password.c_str() == password &&
                                  user.rights == rights && user.id == 7;
                if (!same) {
                    EXPECT_TRUE(older && v.flipped != std::string::npos && inText(v.flipped))
                        << "byte " << v.flipped << " of " << v.bytes.size() << " changed the user";
                    EXPECT_EQ(user.name.length() + user.password.length(), int(name.size() + password.size()));
                    EXPECT_EQ(user.rights, rights);
                    EXPECT_EQ(user.id, 7);
                }
            }
            list().clear();
            if (count == 1) {
                User typed;
                EXPECT_FALSE(tryLogin(loadedName.c_str(), "", typed));
            }
        }
        EXPECT_GT(loaded, 0) << "the unchanged file among the variants loads";
        DeleteFileA(userFile(7).c_str());
    }
}

// A stored hash count outside 1 to 10,000,000 is damage, even under a correct check value: one login
// check at 2^31 - 1 rounds would take over an hour.
TEST_F(Users, AHashCountOutOfBoundsIsDamage)
{
    struct Case {
        const char* count;
        bool loads;
    } const cases[] = {{"0", false}, {"1", true}, {"10000000", true}, {"10000001", false}, {"2147483647", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        User user(7);
        user.name = "Ann";
        user.password.format("pbkdf2-sha256$%s$000102030405060708090a0b0c0d0e0f$%s", c.count, std::string(64, 'a').c_str());
        ASSERT_EQ(list().save(user), 1) << "written with the check value of what it holds";
        EXPECT_EQ(list().load(), c.loads ? 1 : 0);
        list().clear();
        if (!c.loads) {
            User typed;
            EXPECT_FALSE(tryLogin("Ann", "", typed));
        }
    }
    String refused;
    EXPECT_FALSE(HashPasswordWithSalt(String("x"), CountingSalt, MaxPasswordIterations + 1, refused));
}

TEST_F(Users, AnOlderScrambledFileLogsInOnceAndIsThenFoundHashed)
{
    storeOlder(4, "Dev", "older secret", RightChangeShared | RightLocks);
    const std::string older = ReadBytes(userFile(4).c_str());
    EXPECT_EQ(older.find("older secret"), std::string::npos) << "even the older form is not plain text";

    User typed;
    EXPECT_FALSE(tryLogin("Dev", "older secreT", typed));
    EXPECT_EQ(ReadBytes(userFile(4).c_str()), older) << "a failed attempt changes nothing";

    ASSERT_TRUE(tryLogin("Dev", "older secret", typed));
    EXPECT_EQ(typed.id, 4);
    EXPECT_EQ(typed.rights, RightChangeShared | RightLocks);
    EXPECT_TRUE(IsHashedPassword(typed.password)) << "the typed text is gone from the record";

    ASSERT_EQ(list().load(), 1);
    User* stored = list().at(0);
    EXPECT_TRUE(IsHashedPassword(stored->password));
    EXPECT_EQ(stored->rights, RightChangeShared | RightLocks);
    EXPECT_TRUE(VerifyPassword(stored->password, String("older secret")));
    list().clear();

    User again;
    EXPECT_TRUE(tryLogin("Dev", "older secret", again));
    EXPECT_FALSE(tryLogin("Dev", "older secreT", again));
}

TEST_F(Users, RightsChangeOnlyByAnAdministrator)
{
    User editor(1), clerk(2), target(3);
    editor.rights = RightAdministrator;
    clerk.rights = RightChangeShared | RightOwnPassword;
    target.rights = RightMenus;

    EXPECT_EQ(target.setRights(RightsAll, RightsAll, clerk), 0);
    EXPECT_EQ(target.rights, unsigned(RightMenus));
    EXPECT_EQ(target.setRights(RightChangeShared, RightChangeShared | RightMenus, editor), 1);
    EXPECT_EQ(target.rights, unsigned(RightChangeShared));
    EXPECT_TRUE(target.hasRights(RightChangeShared));
    EXPECT_FALSE(target.hasRights(RightChangeShared | RightMenus));
    EXPECT_TRUE(target.hasRights(0));
}

TEST_F(Users, WithoutAUsersFolderNobodyIsAsked)
{
    list().setFolder((scratch / "absent/users/").c_str());
    EXPECT_TRUE(list().hasNoUsersFolder());
    ModalScript script;
    bool dialogSeen = false;
    script.then([&] {
        dialogSeen = dialogSeen || FindThreadWindow("#32770") != nullptr;
        return false;
    });
    script.start(20, 1000);
    EXPECT_EQ(list().load(), 0);
    User typed;
    EXPECT_FALSE(list().login(nullptr, "Login", typed, 3));
    PumpMessages(100);
    EXPECT_FALSE(dialogSeen);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.c_str();
    list().clear();
}

TEST_F(Users, NewUsersTakeTheFirstFreeIdAndCannotLogInBeforeTheirPasswordIsSet)
{
    store(0, "Ann", "first", 0);
    WriteBytes(userFile(1).c_str(), "not a user");
    ASSERT_EQ(list().load(), 1);
    User* made = list().newUser();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->id, 2) << "0 is Ann's, and a file already holds 1";
    EXPECT_STREQ(made->name.c_str(), "New User");
    EXPECT_EQ(made->rights, 0u);
    EXPECT_FALSE(FileExists(userFile(2).c_str())) << "the trial file is gone again";
    ASSERT_EQ(list().save(*made), 1);
    list().clear();

    User typed;
    for (const char* guess : {"", "New User", "password"})
        EXPECT_FALSE(tryLogin("New User", guess, typed)) << guess;
}

// The dialogs, driven through their modal loops.
struct UserDialogs : Users {
    // Fills the edits of the dialog on top and presses OK; null texts are left alone.
    static ModalScript::Step fill(int firstItem, const char* first, int secondItem, const char* second,
                                  int thirdItem = 0, const char* third = nullptr)
    {
        return [=] {
            HWND dialog = FindThreadWindow("#32770");
            if (!dialog)
                return false;
            SetDlgItemTextA(dialog, firstItem, first);
            SetDlgItemTextA(dialog, secondItem, second);
            if (third)
                SetDlgItemTextA(dialog, thirdItem, third);
            ClickItem(dialog, IDOK);
            return true;
        };
    }
    static ModalScript::Step waitForNoDialog()
    {
        return [] { return FindThreadWindow("#32770") == nullptr; };
    }
};

TEST_F(UserDialogs, AnEmptyUsersFolderAsksForTheFirstAdministrator)
{
    std::string title;
    bool passwordsHidden = false;
    ModalScript script;
    script.then([&] {
              HWND dialog = FindThreadWindow("#32770");
              if (!dialog)
                  return false;
              title = WindowText(dialog);
              passwordsHidden = (GetWindowLongA(GetDlgItem(dialog, ItemNewPassword), GWL_STYLE) & ES_PASSWORD) &&
                                (GetWindowLongA(GetDlgItem(dialog, ItemVerification), GWL_STYLE) & ES_PASSWORD);
              SaveScreenshot("first-administrator-dialog");
              return true;
          })
        // Passwords that differ are refused and the dialog stays.
        .then(fill(ItemUserName, "Chief", ItemNewPassword, "Kettle 9", ItemVerification, "Kettle 8"))
        .then([] { return FindThreadWindow("#32770") != nullptr; })
        .then(fill(ItemUserName, "Chief", ItemNewPassword, "Kettle 9", ItemVerification, "Kettle 9"));
    script.start();
    EXPECT_EQ(list().load(), 1);
    script.stop();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(title, "First Administrator");
    EXPECT_TRUE(passwordsHidden);
    EXPECT_TRUE(said("must be the same")) << "the refusal was told";

    User* chief = list().at(0);
    EXPECT_EQ(chief->id, 0);
    EXPECT_TRUE(chief->isAdministrator());
    list().clear();
    ASSERT_TRUE(FileExists(userFile(0).c_str()));
    const std::string bytes = ReadBytes(userFile(0).c_str());
    EXPECT_EQ(bytes.find("Kettle"), std::string::npos);
    EXPECT_NE(bytes.find("pbkdf2-sha256$"), std::string::npos);

    User typed;
    EXPECT_TRUE(tryLogin("Chief", "Kettle 9", typed));
    EXPECT_TRUE(typed.isAdministrator());
}

TEST_F(UserDialogs, CancellingTheFirstAdministratorLeavesNoUserAndNoLogin)
{
    ModalScript script;
    script.then([] {
        HWND dialog = FindThreadWindow("#32770");
        if (dialog)
            ClickItem(dialog, IDCANCEL);
        return dialog != nullptr;
    });
    script.start();
    EXPECT_EQ(list().load(), 0);
    User typed;
    EXPECT_FALSE(list().login(nullptr, "Login", typed, 3));
    script.stop();
    list().clear();
    EXPECT_FALSE(FileExists(userFile(0).c_str()));
    EXPECT_TRUE(said("There are no users defined on this system.")) << boxes.c_str();
}

TEST_F(UserDialogs, TheLoginGrantsTheStoredUserAndRefusesEverythingElse)
{
    static const char* const AnsweredMark = "answered by the test";
    store(5, "Ann", "first light", RightChangeShared | RightOwnPassword);
    TheDebugLog().setPath((scratch / "debug.log").c_str());

    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> attempts; // null name: Cancel
        bool granted;
        int failures;
    } cases[] = {
        {"the right name and password", {{"Ann", "first light"}}, true, 0},
        {"the name in other case", {{"ann", "first light"}, {"ANN", "first light"}, {"aNN", "first light"}}, false, 3},
        {"three wrong passwords", {{"Ann", "first"}, {"Ann", "First light"}, {"Ann", ""}}, false, 3},
        {"two wrong, then right", {{"Ann", "x"}, {"Bob", "first light"}, {"Ann", "first light"}}, true, 2},
        {"Cancel", {{nullptr, nullptr}}, false, 0},
    };
    for (const Case& c : cases) {
        boxes.free();
        ModalScript script;
        std::string title;
        HWND focusAtStart = nullptr;
        for (size_t i = 0; i < c.attempts.size(); ++i) {
            // Each attempt waits for a dialog it has not answered yet: after a quick refusal the next one may
            // be up before the script looks again.
            script.then([&, name = c.attempts[i].first, password = c.attempts[i].second] {
                HWND dialog = FindThreadWindow("#32770");
                if (!dialog || GetPropA(dialog, AnsweredMark))
                    return false;
                SetPropA(dialog, AnsweredMark, HANDLE(1));
                title = WindowText(dialog);
                focusAtStart = GetFocus();
                if (!name) {
                    ClickItem(dialog, IDCANCEL);
                    return true;
                }
                SetDlgItemTextA(dialog, ItemUserName, name);
                SetDlgItemTextA(dialog, ItemUserPassword, password);
                ClickItem(dialog, IDOK);
                return true;
            });
        }
        script.start();
        User& user = TheUser();
        user.name = "Ann";
        user.password = "";
        user.rights = 0;
        ASSERT_EQ(list().load(), 1);
        const bool granted = list().login(nullptr, "User Login", user, 3);
        list().clear();
        script.stop();
        EXPECT_TRUE(script.finished()) << c.what;
        EXPECT_EQ(granted, c.granted) << c.what;
        EXPECT_EQ(title, "User Login") << c.what;
        if (HoldsActivation()) {
            EXPECT_EQ(GetDlgCtrlID(focusAtStart), ItemUserPassword) << c.what << ": a preset name starts in the password";
        }
        EXPECT_EQ(user.rights, c.granted ? RightChangeShared | RightOwnPassword : 0u) << c.what;
        EXPECT_EQ(user.password.find("first"), 0) << c.what << ": no typed text stays in the record";
        int failures = 0;
        for (int at = boxes.find("Failed to login requested user"); at > 0;
             at = boxes.find("Failed to login requested user", at + 1))
            ++failures;
        EXPECT_EQ(failures, c.failures) << c.what;
        user.name = "Ann";
    }

    // Nothing typed is found in the users folder, the debug log or what the boxes printed.
    CursorList<String> files;
    ListFolder(usersPath().c_str(), "*", ListFiles, files);
    std::string everything = boxes.c_str();
    for (const String& file : files)
        everything += ReadBytes(usersPath().plusString(file).c_str());
    everything += ReadBytes((scratch / "debug.log").c_str());
    for (const char* typed : {"first light", "First light", "first"})
        EXPECT_EQ(everything.find(typed), std::string::npos) << typed;
    TheDebugLog().setPath(DebugLog::DefaultPath);
}

TEST_F(UserDialogs, TheLoginDialogHidesThePasswordAndStartsInTheNameWithoutOne)
{
    store(5, "Ann", "first light", 0);
    bool hidden = false, focusInName = false;
    std::string text;
    ModalScript script;
    script.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        hidden = (GetWindowLongA(GetDlgItem(dialog, ItemUserPassword), GWL_STYLE) & ES_PASSWORD) != 0;
        focusInName = !HoldsActivation() || GetDlgCtrlID(GetFocus()) == ItemUserName;
        text = WindowText(GetDlgItem(dialog, ItemUserText));
        SetDlgItemTextA(dialog, ItemUserName, "Ann");
        SetDlgItemTextA(dialog, ItemUserPassword, "first light");
        SaveScreenshot("login-dialog");
        ClickItem(dialog, IDOK);
        return true;
    });
    script.start();
    User user;
    ASSERT_EQ(list().load(), 1);
    EXPECT_TRUE(list().login(nullptr, nullptr, user, 3));
    list().clear();
    script.stop();
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(focusInName);
    EXPECT_EQ(text, "Please enter your user name and password.");
    EXPECT_EQ(user.id, 5);
}

TEST_F(UserDialogs, ThePasswordDialogStartsEmptyKeepsThePasswordWhenLeftSoAndWantsBothFieldsEqual)
{
    store(6, "Eve", "old one", RightOwnPassword);
    ASSERT_EQ(list().load(), 1);
    User* eve = list().at(0);
    const String before(eve->password);

    std::string heading, startPassword = "?", startVerification = "?";
    ModalScript script;
    script.then([&] {
              HWND dialog = FindThreadWindow("#32770");
              if (!dialog)
                  return false;
              heading = WindowText(GetDlgItem(dialog, ItemUserTitle));
              startPassword = WindowText(GetDlgItem(dialog, ItemNewPassword));
              startVerification = WindowText(GetDlgItem(dialog, ItemVerification));
              ClickItem(dialog, IDOK);
              return true;
          })
        .then(waitForNoDialog());
    script.start();
    EXPECT_TRUE(list().editUser(nullptr, *eve));
    script.stop();
    EXPECT_EQ(heading, "User: \"Eve\" (6)");
    EXPECT_EQ(startPassword, "");
    EXPECT_EQ(startVerification, "");
    EXPECT_TRUE(eve->password.equals(before)) << "empty keeps the password";

    ModalScript change;
    change.then(fill(ItemNewPassword, "new one", ItemVerification, "new onE"))
        .then([] { return FindThreadWindow("#32770") != nullptr; })
        .then(fill(ItemNewPassword, "new one", ItemVerification, "new one"))
        .then(waitForNoDialog());
    change.start();
    EXPECT_TRUE(list().editUser(nullptr, *eve));
    change.stop();
    EXPECT_TRUE(said("You must enter the same password in both password and verification fields"));
    list().clear();

    User typed;
    EXPECT_FALSE(tryLogin("Eve", "old one", typed));
    EXPECT_TRUE(tryLogin("Eve", "new one", typed));
    EXPECT_EQ(ReadBytes(userFile(6).c_str()).find("new one"), std::string::npos);

    // Without the right to change the password both fields are read-only.
    ASSERT_EQ(list().load(), 1);
    User* fixed = list().at(0);
    fixed->rights = 0;
    bool readOnly = false;
    ModalScript look;
    look.then([&] {
            HWND dialog = FindThreadWindow("#32770");
            if (!dialog)
                return false;
            readOnly = (GetWindowLongA(GetDlgItem(dialog, ItemNewPassword), GWL_STYLE) & ES_READONLY) &&
                       (GetWindowLongA(GetDlgItem(dialog, ItemVerification), GWL_STYLE) & ES_READONLY);
            ClickItem(dialog, IDCANCEL);
            return true;
        })
        .then(waitForNoDialog());
    look.start();
    EXPECT_FALSE(list().editUser(nullptr, *fixed));
    look.stop();
    EXPECT_TRUE(readOnly);
    list().clear();
}

// Left for the Python cross-check (tests/check_user_file.py): a user file hashed at the product's own
// count, and the password it was made from.
TEST_F(Users, AFileAtTheProductsCountForTheCrossCheck)
{
    SetPasswordIterationsForTests(0);
    EXPECT_GE(PasswordIterations(), 600000);
    const String folder(BINARY_DIR "/controls/user-check/");
    CreateDirectoryA(BINARY_DIR "/controls/user-check", nullptr);
    list().setFolder(folder.c_str());
    DeleteFileA(list().fileName(3).c_str());
    store(3, "Checked", "pbkdf2 check 600k", RightChangeShared);
    EXPECT_TRUE(FileExists(list().fileName(3).c_str()));
}

} // namespace
