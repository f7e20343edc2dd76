// The editor's rules without a window: access texts and legend, the list's order, the two right lists of
// the details dialog, and the refusals that keep accounts distinguishable and an administrator in place.

#include "controls/UserList.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"
#include "framework/PasswordHash.h"
#include "framework/User.h"
#include "programs/usereditor/UserRights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a mask from bit numbers: bits({0, 2, 6}) is 1 + 4 + 64 = 69. The numbers must lie in 0 to
// 31, and the unsigned 1 keeps the shift to bit 31 well defined.
unsigned bits(std::initializer_list<int> list)
{
    unsigned mask = 0;
    for (int b : list)
        mask |= 1u << b;
    return mask;
}

TEST(AccessText, KeyLettersInBitOrderWithBlanksForUnnamedBits)
{
    // A bit that is not set adds nothing, while a set bit without a letter adds one blank: bits 1
    // and 8 give "D" and a blank. The order of the arguments does not matter, so bits 6 and 3
    // still read "LU".
    const struct {
        unsigned mask;
        const char* text;
    } cases[] = {
        {bits({0, 2, 6}), "ARU"},
        {bits({1, 8}), "D "},
        {0, ""},
        {bits({0, 1, 2, 3, 4, 5, 6}), "ADRLPBU"},
        {bits({6, 3}), "LU"},
        // Bit 31 is never shown; bits 7 to 30 are blanks.
        {bits({31}), ""},
        {0xffffffffu, "ADRLPBU                        "},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(AccessText(c.mask).c_str(), c.text) << std::hex << c.mask;
    // Seven letters and 24 blanks make 31. The length is checked on its own because a miscounted
    // blank is hard to see in the literal.
    EXPECT_EQ(AccessText(0xffffffffu).length(), 31);
}

TEST(AccessText, TheLegendNamesExactlyTheSevenRightsOneLineEach)
{
    // The whole text is compared, so the order of the lines, the indent and the missing line break
    // after the last line all count.
    EXPECT_STREQ(AccessKeyLegend().c_str(), "Access:\n"
                                            "  A = Administrator\n"
                                            "  D = Edit Database\n"
                                            "  R = Edit Reports\n"
                                            "  L = Change Password\n"
                                            "  P = Change Pattern Defaults\n"
                                            "  B = Break File Locks\n"
                                            "  U = Purge Database");
}

TEST(UserOrder, EachColumnComparesItsOwnKey)
{
    // The ids run against the names on purpose: user2 has id 7 and User10 has id 1, so a column
    // that compared the wrong key would give the wrong sign.
    User ann(3), bob(12), file2(7), file10(1), admin(20);
    ann.name = "ann";
    bob.name = "Bob";
    file2.name = "user2";
    file10.name = "User10";
    admin.name = "Admin";
    admin.rights = RightAdministrator | RightChangeShared;
    // Ann gets every right of RightsAll except the administrator's, while Admin has just two.
    // Admin must still compare greater, which rules out comparing the masks by size or by number
    // of rights.
    ann.rights = RightsAll & ~unsigned(RightAdministrator);
    const struct {
        const User& a;
        const User& b;
        int column;
        int sign;
    } cases[] = {
        {ann, bob, ColumnUser, -1},       // case does not count
        {bob, ann, ColumnUser, 1},
        {file2, file10, ColumnUser, -1},  // numbers compare as numbers
        {ann, ann, ColumnUser, 0},
        {ann, bob, ColumnId, -1},
        {bob, file2, ColumnId, 1},
        {file10, file10, ColumnId, 0},
        {admin, ann, ColumnAccess, 1},    // only the administrator bit counts
        {ann, bob, ColumnAccess, 0},
        {bob, admin, ColumnAccess, -1},
    };
    for (const auto& c : cases) {
        const int result = CompareUsers(c.a, c.b, c.column);
        // CompareUsers promises only a sign, so the result is reduced to -1, 0 or 1 before it is
        // compared.
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << c.a.name.c_str() << " / " << c.b.name.c_str() << " by column " << c.column;
    }
}

TEST(RightLists, FillGrantAndTakeBack)
{
    EXPECT_EQ(GrantableRights(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The administrator bit and the unnamed bits are left out of the granted list: bits 1, 8, 30
    // and 31 leave just 1.
    const struct {
        unsigned mask;
        std::vector<int> granted;
    } fills[] = {
        {0, {}},
        {RightAdministrator, {}},
        {bits({0, 2, 6}), {2, 6}},
        {bits({1, 8, 30, 31}), {1}},
    };
    for (const auto& f : fills)
        EXPECT_EQ(GrantedRights(f.mask), f.granted) << std::hex << f.mask;

    // ">>" only for a selected right that is not granted yet; "<<" only with a granted right selected.
    const std::vector<int> granted{2, 6};
    const struct {
        int selected;
        bool mayGrant;
    } grants[] = {{-1, false}, {2, false}, {6, false}, {1, true}, {5, true}};
    for (const auto& g : grants)
        EXPECT_EQ(MayGrant(g.selected, granted), g.mayGrant) << g.selected;
    EXPECT_TRUE(MayGrant(3, {}));
    // MayTakeBack is given a row position, not a bit number as MayGrant is: -1 means no selection,
    // and 0 is the first row and therefore valid.
    EXPECT_FALSE(MayTakeBack(-1));
    EXPECT_TRUE(MayTakeBack(0));
}

// A users folder holding two administrators and two users, written and read through the user list.
struct Refusals : ::testing::Test {
    void SetUp() override
    {
        RegisterType<User>(User::TypeId);
        previousCount = SetPasswordIterationsForTests(1000);
        list().setFolder((scratch / "users/").c_str());
        CreateDirectoryA((scratch / "users").c_str(), nullptr);
        store(0, "Ann", RightAdministrator);
        store(1, "Bob", RightAdministrator | RightChangeShared);
        store(2, "Cleo", RightChangeShared);
        store(3, "Dan", 0);
        // Also catches a store that failed, because an ASSERT inside store ends only that call and
        // SetUp would otherwise go on.
        ASSERT_EQ(list().load(), 4);
    }
    void TearDown() override
    {
        while (list().isLoaded())
            list().clear();
        list().setFolder("");
        SetPasswordIterationsForTests(previousCount);
    }
    static UserList& list() { return TheUserList(); }
    void store(int id, const char* name, unsigned rights)
    {
        User user(id);
        user.name = name;
        user.rights = rights;
        String typed("pass");
        ASSERT_EQ(user.setPassword(typed), 1);
        ASSERT_EQ(list().save(user), 1);
    }
    // Answers the list's own record, not a copy. The name must exist, and the reference ends when
    // that user is deleted or the list is cleared.
    User& named(const char* name) { return *list().find(name); }

    testkit::ScratchFolder scratch;
    int previousCount = 0;
};

TEST_F(Refusals, NamesMustBeGivenAndTellUsersApart)
{
    // Names are compared without case and without surrounding blanks, so " Bob " collides with Bob
    // and three blanks count as empty. The user being edited is left out of the comparison, which
    // is why Dan may become "dan".
    const struct {
        const char* name;
        const char* editing;
        bool refused;
    } cases[] = {
        {"", "Dan", true},    {"   ", "Dan", true},  {"ann", "Dan", true},   {"CLEO", "Dan", true},
        {" Bob ", "Dan", true}, {"Dan", "Dan", false}, {"dan", "Dan", false}, {"Eve", "Dan", false},
        {"Ann", "Ann", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameRefusal(String(c.name), named(c.editing), list()) != nullptr, c.refused)
            << "\"" << c.name << "\" for " << c.editing;
    // A new record, not yet stored, is checked against every stored user.
    User* fresh = list().newUser();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(NameRefusal(String("Bob"), *fresh, list()), nullptr);
    // The new record's own name is no collision with itself, so the suggested name can be kept.
    EXPECT_EQ(NameRefusal(String("New User"), *fresh, list()), nullptr);
}

TEST_F(Refusals, TheLastAdministratorKeepsTheBitAndIsNeverDeleted)
{
    User& ann = named("Ann");
    User& bob = named("Bob");
    User& cleo = named("Cleo");
    // Two administrators: either may lose the bit or go; nobody may delete himself.
    EXPECT_EQ(RightsRefusal(bob, RightChangeShared, list()), nullptr);
    EXPECT_EQ(DeletionRefusal(bob, ann, list()), nullptr);
    EXPECT_NE(DeletionRefusal(ann, ann, list()), nullptr);
    EXPECT_EQ(DeletionRefusal(cleo, ann, list()), nullptr);
    EXPECT_EQ(RightsRefusal(cleo, 0, list()), nullptr);

    // Bob goes: Ann is the last administrator now.
    ASSERT_EQ(list().deleteUser(&bob), 1);
    EXPECT_FALSE(FileExists(list().fileName(1).c_str()));
    EXPECT_NE(RightsRefusal(ann, RightChangeShared, list()), nullptr);
    EXPECT_EQ(RightsRefusal(ann, RightAdministrator | RightLocks, list()), nullptr);
    // Cleo is the one deleting here, so the refusal cannot come from the rule against deleting
    // oneself; only the last-administrator rule is left.
    EXPECT_NE(DeletionRefusal(ann, cleo, list()), nullptr);
    EXPECT_EQ(DeletionRefusal(named("Dan"), ann, list()), nullptr);
}

TEST_F(Refusals, AFileThatCannotBeRemovedKeepsItsUser)
{
    const String file = list().fileName(3);
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    // The answer 0 means that the file could not be removed, and then the record has to stay as
    // well; otherwise the user would vanish from the list and come back with the next load.
    EXPECT_EQ(list().deleteUser(&named("Dan")), 0);
    EXPECT_NE(list().find("Dan"), nullptr);
    EXPECT_TRUE(FileExists(file.c_str()));
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    // The same call succeeds once the attribute is lifted, so the failed attempt left the record
    // fit for another try.
    EXPECT_EQ(list().deleteUser(&named("Dan")), 1);
    EXPECT_EQ(list().find("Dan"), nullptr);
    EXPECT_EQ(list().count(), 3);
}

} // namespace
