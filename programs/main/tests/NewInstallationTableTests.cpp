// The new installation's catalogue table against the item classes the program registers: every class with a
// factory has a row or is left out by name, each left-out row is still refused for the dimension it names
// (so a mended class shows here until its row is added), and a row that does not calculate is named.

#include "programs/main/CatalogueRows.h"
#include "programs/main/NewInstallationTable.h"

#include "database/Database.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "frame/RunApplication.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "windows/items/FolderLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// The classes registered as the programs register them, on a database of the tables' defaults.
class CatalogueTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AddClassRegistration({"item windows", &RegisterItemWindowClasses});
        RegisterAllPersistentClasses();
    }
    void SetUp() override
    {
        CreateDirectoryA((folder / "database").c_str(), nullptr);
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        paths.addPath(PathDatabase, (folder / "database").c_str());
        paths.loaded = 1;
        SetCurrentDatabase(&database);
        database.loadAll(0);
    }
    void TearDown() override
    {
        SetCurrentDatabase(nullptr);
        TheProgramPaths().reset();
    }

    testkit::ScratchFolder folder;
    Database database;
};

TEST_F(CatalogueTable, EveryClassWithAFactoryHasACatalogueRow)
{
    std::map<int, int> rows;
    std::set<std::pair<int, int>> seen;
    for (const newinstall::CatalogueFitting& row : newinstall::CatalogueFittings) {
        ++rows[row.classId];
        EXPECT_TRUE(seen.insert({row.classId, row.pattern}).second) << row.classId << " pattern " << row.pattern << " twice";
    }
    int count = 0;
    const ItemClassEntry* classes = ItemClassTable(count);
    std::set<int> withFactory;
    for (int i = 0; i < count; ++i) {
        if (!classes[i].factory)
            continue;
        withFactory.insert(classes[i].classId);
        EXPECT_TRUE(rows.count(classes[i].classId)) << "class " << classes[i].classId << " has no catalogue row";
    }
    EXPECT_EQ(withFactory.size(), 165u);
    for (const auto& [classId, n] : rows)
        EXPECT_TRUE(withFactory.count(classId)) << "a row of class " << classId << ", which has no factory";
}

TEST_F(CatalogueTable, FilesHaveTheirFamilysFolderAndPlainNamesWithThePatternWhereAClassHasSeveral)
{
    std::map<int, int> rows;
    for (const newinstall::CatalogueFitting& row : newinstall::CatalogueFittings)
        ++rows[row.classId];
    std::set<std::string> files;
    for (const newinstall::CatalogueFitting& row : newinstall::CatalogueFittings) {
        ASSERT_GE(row.family, 0);
        ASSERT_LT(row.family, int(std::size(newinstall::CatalogueFamilies)));
        const String file = CatalogueFittingFile(row);
        EXPECT_TRUE(files.insert(file.c_str()).second) << file.c_str() << " twice";
        const std::string name(row.name);
        EXPECT_EQ(name.find_first_of("\\/:*?\"<>|"), std::string::npos) << name;
        const std::string bracket = " (" + std::to_string(row.pattern) + ")";
        const bool bracketed = name.size() > bracket.size() && name.compare(name.size() - bracket.size(), bracket.size(), bracket) == 0;
        EXPECT_EQ(bracketed, rows[row.classId] > 1) << name;
    }
}

// The round family holds what a shop takes for round: a fitting whose every section is rectangular, or
// that starts rectangular and ends round, stands with the rectangular fittings or the transitions.
TEST_F(CatalogueTable, TheRoundFamilyHoldsNoRectangularFitting)
{
    for (const newinstall::CatalogueFitting& row : newinstall::CatalogueFittings) {
        if (row.family != newinstall::FamilyRound)
            continue;
        Item* item = MakeItemOfClass(row.classId, row.pattern);
        ASSERT_TRUE(item) << row.name;
        const int category = item->category();
        delete item;
        EXPECT_NE(category, int(CategoryRectangular)) << row.name << " is rectangular";
    }
}

TEST_F(CatalogueTable, EveryRowCalculatesAndARowThatDoesNotIsNamedWithItsDimension)
{
    std::FILE* report = std::tmpfile();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(CatalogueRowsCalculate(newinstall::CatalogueFittings, std::size(newinstall::CatalogueFittings), report));
    const newinstall::CatalogueFitting refused[] = {
        {1010, 40, newinstall::FamilyRound, "Round straight (40)"},
        {1232, 127, newinstall::FamilyRound, "Rectangular end cap (127)"},
        {1217, 1, newinstall::FamilyRectangular, "Rectangular taper (1)"},
    };
    EXPECT_FALSE(CatalogueRowsCalculate(refused, std::size(refused), report));
    std::rewind(report);
    char text[512] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, report);
    std::fclose(report);
    EXPECT_EQ(std::string(text, length),
              "make_database: class 1232 pattern 127 (Rectangular end cap (127)) does not calculate with its "
              "defaults: dimension D\n");

    String why;
    char letter = '?';
    EXPECT_FALSE(CatalogueRowCalculates(4242, 1, why, letter));
    EXPECT_STREQ(why.c_str(), "no item");
}

} // namespace
