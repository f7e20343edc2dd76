// Part naming: the fields a text gives its elements, PARTNAME.BRX against its layout, and a damaged file
// that is reported and kept, never written over.

#include "tables/further/PartNaming.h"

#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <string>
#include <vector>

namespace {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

class PartNamingTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static bool registered = [] {
            RegisterPartNaming();
            return true;
        }();
        (void)registered;
        db->loaded = 1;
    }
    PartNaming& naming() { return *PartNamingOf(*db); }
};

// Every field the elements of one text take, in order, until the first element that takes nothing.
std::vector<std::string> NameFields(const PartNaming& naming, const char* text)
{
    std::vector<std::string> got;
    int index = 0;
    String value;
    int attribute = -1;
    while (naming.nextField(String(text), index, value, attribute))
        got.push_back(std::to_string(attribute) + "=" + value.c_str());
    return got;
}

TEST_F(PartNamingTest, FieldsAreFoundByPositionFromEitherEnd)
{
    struct Case {
        const char* text;
        int separator;
        int position;
        const char* value;   // null: no field
    } cases[] = {
        {"J12_GALV_1.2_5", 0, 2, "GALV"},
        {"J12_GALV_1.2_5", 0, -1, "5"},
        {"J12_GALV_1.2_5", 0, 5, nullptr},
        {"A__B", 0, 2, nullptr},            // an empty field gives nothing
        {"A__B", 0, 3, "B"},
        {"A_B_", 0, -1, "B"},               // a separator at the end opens no field
        {" A  B ", 4, 1, nullptr},          // fields: empty, A, empty, B
        {" A  B ", 4, 2, "A"},
        {" A  B ", 4, 3, nullptr},
        {" A  B ", 4, 4, "B"},
        {" A  B ", 4, -4, nullptr},
        {"x-\tY -z", 1, 2, "Y"},            // blanks and tabs trimmed
        {"J12_GALV", 0, 0, nullptr},        // position 0 takes nothing
    };
    for (const Case& c : cases) {
        PartNaming settings;
        settings.separator = c.separator;
        settings.addElement(new PartNameElement(0, 1, c.position));
        int index = 0;
        String value;
        int attribute = -1;
        const bool found = settings.nextField(String(c.text), index, value, attribute);
        EXPECT_EQ(found, c.value != nullptr) << c.text << " @" << c.position;
        EXPECT_EQ(index, 1) << "every element but the end advances";
        if (c.value) {
            EXPECT_STREQ(value.c_str(), c.value) << c.text << " @" << c.position;
        }
    }

    // The job item stops at the first element that takes nothing.
    PartNaming settings;
    settings.addElement(new PartNameElement(0, 1, 1));
    settings.addElement(new PartNameElement(1, 0, 2));
    settings.addElement(new PartNameElement(2, 1, 3));
    EXPECT_EQ(NameFields(settings, "GALV_1.2_5"), (std::vector<std::string>{"0=GALV"}));
    int end = 3;
    String value;
    int attribute = -1;
    EXPECT_FALSE(settings.nextField(String("GALV"), end, value, attribute));
    EXPECT_EQ(end, 3) << "the end leaves the index";
    EXPECT_STREQ(PartNaming::separatorName(3), "Point");
    EXPECT_EQ(PartNaming::separatorCharOf(2), ',');
}

TEST_F(PartNamingTest, PartnameBrxMatchesItsLayoutAndRoundTripsByteForByte)
{
    const Bytes element = Block(PartNameElement::TypeId, {Bytes().i32(10).i32(0).i32(-2)});
    const Bytes golden = Header(1).add(Block(PartNaming::TypeId,
        {Bytes().i32(1).str("PN:").i32(1).i32(4).i32(0).i32(3).i32(0).add(element).i32(1).i32(0)
             .add(Block(PartNameElement::TypeId, {Bytes().i32(2).i32(1).i32(3)})).i32(0)}));
    const std::string folder = std::string(BINARY_DIR) + "/tables/further/golden";
    CreateDirectoryA(folder.c_str(), nullptr);
    dbtest::WriteBytes((folder + "/PartName.golden").c_str(), archivetest::AsString(golden));

    dbtest::WriteBytes(path(PartNaming::FileName).c_str(), archivetest::AsString(golden));
    ASSERT_TRUE(naming().load(1));
    EXPECT_EQ(naming().enabled, 1);
    EXPECT_STREQ(naming().searchText.c_str(), "PN:");
    EXPECT_EQ(naming().useAnyText, 1);
    EXPECT_EQ(naming().separatorChar(), ' ');
    EXPECT_EQ(naming().keepText, 0);
    EXPECT_EQ(naming().removeSearchText, 0);
    ASSERT_EQ(naming().elements.count(), 3);
    EXPECT_EQ(naming().element(1), nullptr) << "an empty slot stays";
    EXPECT_EQ(naming().element(0)->position, -2);
    EXPECT_EQ(naming().element(2)->attribute, 2);

    PartNaming copy(naming());
    ASSERT_NE(copy.element(2), naming().element(2)) << "copies own their elements";
    ASSERT_TRUE(copy.save());
    const std::string rewritten = dbtest::ReadBytes(path(PartNaming::FileName).c_str());
    EXPECT_EQ(rewritten, archivetest::AsString(golden));
    dbtest::WriteBytes((folder + "/PartName.rewritten").c_str(), rewritten);

    // An older block without the last field keeps its default.
    const Bytes older = Header(1).add(Block(PartNaming::TypeId, {Bytes().i32(0).str("").i32(0).i32(0).i32(1).i32(0)}));
    dbtest::WriteBytes(path(PartNaming::FileName).c_str(), archivetest::AsString(older));
    ASSERT_TRUE(naming().load(1));
    EXPECT_EQ(naming().removeSearchText, 1);
    EXPECT_EQ(naming().elements.count(), 0);
}

// A file that is there but cannot be read: reported, the defaults in force, and the file itself set aside
// unchanged before the settings are written again.
TEST_F(PartNamingTest, ADamagedFileIsReportedAndSetAsideUnchanged)
{
    const std::string damaged =
        archivetest::AsString(Header(1).add(Bytes().i32(PartNaming::TypeId).u32(300).i32(1).i32(7)));
    dbtest::WriteBytes(path(PartNaming::FileName).c_str(), damaged);
    EXPECT_FALSE(naming().load(1));
    EXPECT_GE(messages.count(), 1u) << "the damage is reported";
    EXPECT_EQ(naming().enabled, 0);
    EXPECT_EQ(naming().elements.count(), 0);
    EXPECT_EQ(dbtest::ReadBytes(path(PartNaming::FileName).c_str()), damaged) << "nothing written over it";

    ASSERT_TRUE(naming().save());
    ASSERT_TRUE(exists("PARTNAME.BAD"));
    EXPECT_EQ(dbtest::ReadBytes(path("PARTNAME.BAD").c_str()), damaged);

    // A missing file is no damage: the defaults, silently.
    DeleteFileA(path(PartNaming::FileName).c_str());
    const size_t shown = messages.count();
    EXPECT_FALSE(naming().load(0));
    EXPECT_EQ(messages.count(), shown);
}

} // namespace
