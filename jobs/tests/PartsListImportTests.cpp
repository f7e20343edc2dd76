// The parts list a customer sends as comma-separated text: its header, revision and columns as files written
// by Python's csv module read, numbers read the same whatever the user's decimal separator, the row and
// column edits, the stored form, and a row applied to a job item's round straight.

#include "jobs/tests/JobDevelopmentKit.h"

#include "foundation/Archive.h"
#include "foundation/Hooks.h"
#include "foundation/Trig.h"
#include "foundation/tests/TestKit.h"
#include "jobs/PartsListImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using jobtest::JobDevelopmentTest;

String ListFile(const char* name)
{
    String path(BINARY_DIR "/jobs/parts-lists/");
    path.append(name);
    return path;
}

std::vector<double> Dimensions(const PartsListImport& list, int row)
{
    return list.rows.at(row) ? list.rows.at(row)->dimensions : std::vector<double>{};
}

TEST(PartsListImport, FilesReadAsTheirHeadersSay)
{
    PartsListImport list;
    ASSERT_EQ(list.read(ListFile("header_area.csv").c_str()), 1);
    EXPECT_STREQ(list.revision.c_str(), "B");
    EXPECT_EQ(list.dimensionColumnCount(), 2);
    EXPECT_TRUE(list.hasAreaColumn());
    EXPECT_FALSE(list.hasWeightColumn());
    ASSERT_EQ(list.rows.count(), 1);
    EXPECT_STREQ(list.rows.at(0)->name.c_str(), "P1");
    EXPECT_EQ(Dimensions(list, 0), (std::vector<double>{100, 200}));
    EXPECT_DOUBLE_EQ(list.rows.at(0)->area, 0.5);

    // Without a header every field after the name is a dimension.
    ASSERT_EQ(list.read(ListFile("no_header.csv").c_str()), 1);
    EXPECT_TRUE(list.revision.isEmpty());
    EXPECT_EQ(Dimensions(list, 0), (std::vector<double>{100, 200, 300}));

    // A row longer than the header widens every row and the template.
    ASSERT_EQ(list.read(ListFile("wider_row.csv").c_str()), 1);
    EXPECT_EQ(Dimensions(list, 0), (std::vector<double>{7, 0, 0}));
    EXPECT_EQ(Dimensions(list, 1), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(list.templateRow.dimensions.size(), 3u);

    // A name alone is no row; the list read before is gone.
    EXPECT_EQ(list.read(ListFile("name_alone.csv").c_str()), 0);
    EXPECT_EQ(list.rows.count(), 0);

    // The first REVISION line counts wherever it stands; a later one is a row of its own.
    ASSERT_EQ(list.read(ListFile("late_revision.csv").c_str()), 1);
    EXPECT_STREQ(list.revision.c_str(), "C");
    ASSERT_EQ(list.rows.count(), 1) << "REVISION=D is a name alone";
    EXPECT_EQ(Dimensions(list, 0), (std::vector<double>{4}));

    // Comments, blank lines, CR LF ends, a skipped column, options and every text column.
    ASSERT_EQ(list.read(ListFile("all_columns.csv").c_str()), 1);
    EXPECT_EQ(list.dimensionColumnCount(), 2);
    EXPECT_EQ(list.optionColumnCount(), 1);
    EXPECT_TRUE(list.hasWeightColumn() && list.hasAliasColumn() && list.hasOrderColumn() && list.hasCadBlockColumn());
    EXPECT_FALSE(list.hasAreaColumn());
    ASSERT_EQ(list.rows.count(), 2);
    const PartsListRow& first = *list.rows.at(0);
    EXPECT_EQ(first.dimensions, (std::vector<double>{400, 1200}));
    EXPECT_EQ(first.options, (std::vector<double>{2}));
    EXPECT_DOUBLE_EQ(first.weight, 3.5);
    EXPECT_STREQ(first.alias.c_str(), "AL1");
    EXPECT_STREQ(first.order.c_str(), "O-77");
    EXPECT_STREQ(first.blockName.c_str(), "BLK");
    EXPECT_EQ(list.findRow("A-2"), 1) << "names match with case ignored";
    EXPECT_EQ(list.findRow("A-3"), -1);
    DynPtrArray<String> names;
    EXPECT_EQ(list.rowNames(names), 2);
    EXPECT_STREQ(names.at(1)->c_str(), "a-2");

    // A file that cannot be opened leaves the list empty.
    EXPECT_EQ(list.read(ListFile("missing.csv").c_str()), 0);
    EXPECT_EQ(list.rows.count(), 0);
    EXPECT_FALSE(list.hasWeightColumn());
}

TEST(PartsListImport, NumbersReadWithAPointWhateverTheUsersSeparator)
{
    LocaleChars& chars = TheLocaleChars();
    const char saved = chars.decimal;
    chars.decimal = ',';
    PartsListImport list;
    ASSERT_EQ(list.read(ListFile("decimal_point.csv").c_str()), 1);
    EXPECT_EQ(Dimensions(list, 0), (std::vector<double>{1.5, 2.25}));
    EXPECT_EQ(chars.decimal, ',') << "the user's separator is back";
    chars.decimal = saved;
}

// What spreadsheets write: exponents and quoted numbers are read as the numbers they are; a field that is no
// number (the old reading took "12mm" as 12 and a word as 0, without a word) leaves its whole row out, and the
// user is told the file, the line and the column.
TEST(PartsListImport, NumbersAreReadWholeOrTheirRowIsLeftOut)
{
    dbtest::Prepare();
    testkit::ScratchFolder folder;
    testkit::Messages messages;
    const String path = folder / "exponents.csv";
    const std::string text = "NAME,DIM,DIM,AREA\n"
                             "A-1,1.5e3,1200,2.5E-1\n"
                             "A-2,1.2E+03,1e9,\n"
                             "A-3,\"400\", -7 ,+0.5\n"
                             "B-1,12mm,5\n"
                             "B-2,1,word\n"
                             "B-3,1,2,1e309\n"
                             "B-4,1e308,2\n"
                             "B-5,1,-1.5e9\n";
    ASSERT_TRUE(testkit::WriteBytes(path.c_str(), text));
    PartsListImport list;
    ASSERT_EQ(list.read(path.c_str()), 1);
    ASSERT_EQ(list.rows.count(), 3);
    const struct {
        const char* name;
        std::vector<double> dimensions;
        double area;
    } rows[] = {{"A-1", {1500, 1200}, 0.25}, {"A-2", {1200, 1e9}, 0}, {"A-3", {400, -7}, 0.5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(list.rows.at(i)->name.c_str(), rows[i].name);
        EXPECT_EQ(Dimensions(list, i), rows[i].dimensions) << rows[i].name;
        EXPECT_EQ(list.rows.at(i)->area, rows[i].area) << rows[i].name;
    }
    ASSERT_EQ(messages.count(), 1u) << "one box for the file";
    const std::string& shown = messages[0].text;
    EXPECT_NE(shown.find(path.c_str()), std::string::npos) << shown;
    EXPECT_NE(shown.find("5 line(s)"), std::string::npos) << shown;
    // Dimensions past the working range read, but no part is that size (1e308 mm was taken).
    for (const char* line : {"Line 5, column 2: \"12mm\"", "Line 6, column 3: \"word\"", "Line 7, column 4: \"1e309\"",
                             "Line 8, column 2: \"1e308\" is beyond the working range",
                             "Line 9, column 3: \"-1.5e9\" is beyond the working range"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    EXPECT_EQ(testkit::ReadBytes(path.c_str()), text) << "the file is only read";

    // A list whose every row is refused has none.
    ASSERT_TRUE(testkit::WriteBytes(path.c_str(), "P1,abc\n"));
    EXPECT_EQ(list.read(path.c_str()), 0);
    EXPECT_EQ(list.rows.count(), 0);
}

TEST(PartsListImport, RowsAndColumnsMoveWithinTheList)
{
    PartsListImport list;
    for (const char* name : {"A", "B", "C", "D"})
        list.addRow(name);
    auto order = [&] {
        std::string s;
        for (const PartsListRow* row : list.rows)
            s += row->name.c_str();
        return s;
    };
    const struct {
        int index, by, answer;
        const char* after;
    } moves[] = {
        {3, 1, 0, "ABCD"},  {0, -1, 0, "ABCD"}, {1, 0, 0, "ABCD"},  {4, -1, 0, "ABCD"},
        {-1, 1, 0, "ABCD"}, {2, 2, 0, "ABCD"},  {0, 1, 1, "BACD"},  {0, 3, 1, "ACDB"},
        {3, -3, 1, "BACD"}, {2, -1, 1, "BCAD"},
    };
    for (const auto& m : moves) {
        EXPECT_EQ(list.moveRow(m.index, m.by), m.answer) << m.index << " by " << m.by;
        EXPECT_EQ(order(), m.after) << m.index << " by " << m.by;
    }
    EXPECT_EQ(list.removeRows({3, 0, 9, 0, -2}), 2) << "each listed row once, outside ones ignored";
    EXPECT_EQ(order(), "CA");

    // Columns change in the template and in every row alike.
    EXPECT_EQ(list.addDimensionColumns(2), 2);
    EXPECT_EQ(list.appendDimensionColumn(5), 3);
    list.rows.at(0)->dimensions = {1, 2, 3};
    EXPECT_EQ(list.moveDimensionColumn(0, 5), 1) << "clamped to the end";
    EXPECT_EQ(list.rows.at(0)->dimensions, (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(list.rows.at(1)->dimensions, (std::vector<double>{0, 5, 0}));
    EXPECT_EQ(list.templateRow.dimensions, (std::vector<double>{0, 5, 0}));
    EXPECT_EQ(list.removeDimensionColumns({1, 7}), 2);
    EXPECT_EQ(list.rows.at(0)->dimensions, (std::vector<double>{2, 1}));
    EXPECT_EQ(list.addOptionColumns(1), 1);
    EXPECT_EQ(list.rows.at(1)->options.size(), 1u);
    list.setWeight(2.5);
    EXPECT_DOUBLE_EQ(list.rows.at(1)->weight, 2.5);
    EXPECT_EQ(list.clearWeight(), 1);
    EXPECT_EQ(list.clearWeight(), 0);
}

TEST_F(JobDevelopmentTest, StoredPartsListReadsBackEqual)
{
    PartsListImport list;
    ASSERT_EQ(list.read(ListFile("all_columns.csv").c_str()), 1);
    list.revision.assign("R7");
    testkit::ScratchFolder folder;
    const String name = folder / "list.brx";
    {
        Archive archive(name.c_str(), ArchiveWrite, 1);
        archive.writeObject(&list);
    }
    Archive archive(name.c_str(), ArchiveRead, 1);
    std::unique_ptr<PartsListImport> back(archive.readObjectAs<PartsListImport>());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == list);
    std::unique_ptr<PartsListImport> copy(list.clone());
    EXPECT_TRUE(*copy == list);
    copy->rows.at(1)->weight = 1;
    EXPECT_TRUE(*copy != list) << "the clone owns rows of its own";
    PartsListImport assigned;
    assigned = list;
    EXPECT_TRUE(assigned == list);
}

// A row's diameter drives the round straight's blank: pi D wide plus both seam allowances; the row's texts and
// weight go to the job item.
TEST_F(JobDevelopmentTest, APartsListRowDrivesTheItemsDimensions)
{
    job.setItem(jobtest::RoundStraight().release());
    ASSERT_EQ(job.rebuild(), 1);
    EXPECT_EQ(job.applyPartsListRow(0, 1), 0) << "the list is off";
    job.setPartsListActive(1);
    ASSERT_EQ(job.partsListRows->read(ListFile("round_straights.csv").c_str()), 1);
    EXPECT_EQ(job.applyPartsListRow(2, 1), 0) << "no such row";
    for (int row : {0, 1}) {
        const double D = row == 0 ? 315 : 500;
        ASSERT_EQ(job.applyPartsListRow(row, 1), 1);
        EXPECT_STREQ(job.itemName.c_str(), row == 0 ? "R-315" : "R-500");
        ASSERT_EQ(job.parts.count(), 1);
        Extent box;
        job.parts.at(0)->geometry->extents(box, MaskContour);
        // One side the girth, the other the row's length.
        const double girth = Pi * D + FixtureSeamM + FixtureSeamF, length = row == 0 ? 1200 : 1000;
        const bool across = std::fabs(box.width() - girth) < 0.01 && std::fabs(box.height() - length) < 1;
        const bool along = std::fabs(box.height() - girth) < 0.01 && std::fabs(box.width() - length) < 1;
        EXPECT_TRUE(across || along) << D << ": " << box.width() << " x " << box.height();
        EXPECT_STREQ(job.itemReference.c_str(), row == 0 ? "AL1" : "AL2");
        EXPECT_STREQ(job.orderNumber.c_str(), row == 0 ? "O-77" : "O-78");
        EXPECT_STREQ(job.cadBlock.c_str(), row == 0 ? "BLK" : "BLK2");
        EXPECT_DOUBLE_EQ(job.attachmentParameters.slots[2].value, row == 0 ? 3.5 : 5);
        EXPECT_EQ(job.attachmentParameters.slots[2].locked, 1);
    }
    job.mode = 0;
    EXPECT_EQ(job.applyPartsListRow(0, 1), 0) << "catalogue state";
    EXPECT_STREQ(job.itemName.c_str(), "R-500") << "nothing changed";
}

} // namespace
