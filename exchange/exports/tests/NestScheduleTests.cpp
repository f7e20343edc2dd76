// The nest schedule export: part names from job and item names, the files of a run and their contents,
// orientation codes, the name length limit, a stopped or failing run that leaves none of its files, and
// names that would lead out of the job's folder. The outside check reads the kept run with xmllint,
// ezdxf and awk.

#include "exchange/exports/NestScheduleExport.h"
#include "exchange/exports/tests/ExportTestKit.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace exporttest {
namespace {

// Answers the export's questions from a prepared queue and keeps the texts of questions and
// messages apart, so a test can check both the wording and the number of each.
class RecordingPrompts : public NestSchedulePrompts {
public:
    bool askContinue(const String& text) override
    {
        asked.push_back(text.c_str());
        // With no answers left the reply is false, which stops the run, so an unexpected question
        // shows up as a failed export instead of passing unnoticed.
        return answers.empty() ? false : [this] {
            bool a = answers.front();
            answers.erase(answers.begin());
            return a;
        }();
    }
    void inform(const String& text) override { told.push_back(text.c_str()); }

    // Used from the front, one for each question, so the order has to match the order in which the
    // export asks.
    std::vector<bool> answers;
    std::vector<std::string> asked;
    std::vector<std::string> told;
};

class NestScheduleTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        db->loaded = 1;
        // Two thicknesses for GALV: the parts built by addPartsItem use index 1, which is why the
        // expected files show 1.250.
        materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("GALV", {{0.8}, {1.25}})});
        jobFolder = folder.path.plus("jobs/");
        File(jobFolder.c_str()).createFolder();
        job.header.baseFolder = jobFolder;
        // Replaces the kit's JOB1. The underscore matters: part names turn it into a dash, JOB-1,
        // while the schedule and data files keep job_1.
        job.header.name = "job_1";
    }
    void TearDown() override
    {
        // The setup belongs to the global database, so the imperial test's change has to be undone
        // here.
        GetDatabase().setup().unitSystem = 0;
        ExportTest::TearDown();
    }
    // Adds one part for each angle, so the number of angles decides whether the item has one part
    // or several. The size uses number before it is raised and the part number after: sizes 100,
    // 110, 120 go with parts 1, 2, 3.
    JobItem* addPartsItem(const char* name, int quantity, std::vector<double> fixedAngles)
    {
        JobItem* item = addItem(name, quantity);
        int number = 0;
        for (double angle : fixedAngles) {
            auto* part = new JobPart(item, nesttest::SquarePart(100 + 10 * number, 20), 0, 1, 2, 0, 0);
            part->number = ++number;
            part->geometry->name.format("SQUARE %d", number);
            // Below 0: free rotation.
            if (angle >= 0) {
                // With a step of 0 the fixed angle decides the orientation code; a part left at
                // its default step counts as free.
                part->rotationStep = 0;
                part->fixedAngle = angle;
            }
            item->parts.insertAt(part);
        }
        return item;
    }
    std::vector<std::string> files() const
    {
        CursorList<String> names;
        ListFolder(jobFolder.c_str(), "*", ListFiles, names);
        std::vector<std::string> out;
        for (int i = 0; i < names.count(); ++i)
            out.push_back(names.at(i).c_str());
        // Sorted by byte value so that the result can be compared with a literal list: capitals
        // come before small letters, and job-1 before job_1.
        std::sort(out.begin(), out.end());
        return out;
    }

    String jobFolder;
    RecordingPrompts prompts;
};

// Item duct has a single part and gets no number, while the three parts of bend^a get -1 to -3 and
// their ^ becomes ~. Symbol files are in capitals and drawings in small letters.
TEST_F(NestScheduleTest, ScheduleNamesAndFilesOfARun)
{
    addPartsItem("duct", 3, {-1});
    addPartsItem("bend^a", 1, {180, 270, 45});
    ASSERT_EQ(NestScheduleExport(job, &prompts), 1);
    EXPECT_TRUE(prompts.asked.empty());
    // Four parts with a symbol and a drawing each make 8 files, and the two data files and the
    // schedule bring them to 11.
    EXPECT_EQ(files(), (std::vector<std::string>{"JOB-1-BEND~A-1.sym", "JOB-1-BEND~A-2.sym", "JOB-1-BEND~A-3.sym",
                                                 "JOB-1-DUCT.sym", "job-1-bend~a-1.dxf", "job-1-bend~a-2.dxf",
                                                 "job-1-bend~a-3.dxf", "job-1-duct.dxf", "job_1-nest_cpt_data.txt",
                                                 "job_1-nest_mat_data.txt", "job_1.rns"}));
    // The count is the item's quantity times the 2 pieces of each part: 3 * 2 = 6 for duct and 1 *
    // 2 = 2 for each bend.
    EXPECT_EQ(read(jobFolder.plus("job_1-nest_cpt_data.txt")),
              "JOB-1-DUCT                                                         6  0  9  n\r\n"
              "JOB-1-BEND~A-1                                                     2  0  9  n\r\n"
              "JOB-1-BEND~A-2                                                     2  0  9  n\r\n"
              "JOB-1-BEND~A-3                                                     2  0  9  n\r\n");
    // The number after the thickness is the orientation code: free gives 8, 180 gives 5, 270 gives
    // 6 and 45 gives 8.
    EXPECT_EQ(read(jobFolder.plus("job_1-nest_mat_data.txt")),
              "JOB-1-DUCT                          GALV                   1.250 mm    8   0 \r\n"
              "JOB-1-BEND~A-1                      GALV                   1.250 mm    5   0 \r\n"
              "JOB-1-BEND~A-2                      GALV                   1.250 mm    6   0 \r\n"
              "JOB-1-BEND~A-3                      GALV                   1.250 mm    8   0 \r\n");
    const std::string schedule = read(jobFolder.plus("job_1.rns"));
    EXPECT_NE(schedule.find("<Parts count=\"4\">"), std::string::npos) << schedule;
    EXPECT_NE(schedule.find(std::string("<Symbol>") + jobFolder.c_str() + "JOB-1-DUCT.sym</Symbol>"),
              std::string::npos);
    EXPECT_NE(schedule.find("<Thickness>1.25</Thickness>"), std::string::npos);
    EXPECT_NE(schedule.find("<ThickUnits>mm</ThickUnits>"), std::string::npos);

    // Kept for xmllint, ezdxf and awk.
    const String kept(BINARY_DIR "/exchange/exports/out/nest-schedule/");
    // Emptied first so that files of an earlier test run are not checked along with this one.
    File::removeFolder(kept.c_str());
    File(kept.c_str()).createFolder();
    for (const std::string& name : files()) {
        archivetest::Bytes bytes;
        const std::vector<uint8_t> raw = archivetest::ReadFileBytes(jobFolder.plus(name.c_str()).c_str());
        bytes.raw(raw.data(), raw.size());
        archivetest::WriteFileBytes(kept.plus(name.c_str()).c_str(), bytes);
    }

    // A second run replaces the first run's drawings.
    job.items.at(1)->parts.removeAt(2, true);
    ASSERT_EQ(NestScheduleExport(job, &prompts), 1);
    // Three parts are left, so 3 * 2 + 3 = 9. The symbol and drawing of the removed part have to
    // go, or 11 files would remain.
    EXPECT_EQ(files().size(), 9u);
}

TEST_F(NestScheduleTest, OrientationCodes)
{
    struct Case {
        double angle;   // below 0 free
        int code;
    };
    // Half turns share code 5 and quarter turns code 6, with -90 counting as a quarter turn like
    // 270. Other angles and free parts give 8.
    const Case cases[] = {{0, 5}, {180, 5}, {90, 6}, {270, 6}, {45, 8}, {-90, 6}, {-1, 8}};
    for (const Case& c : cases) {
        JobPart part;
        // Here -1 alone means free, since -90 is a real fixed angle; addPartsItem, by contrast,
        // takes every negative angle as free.
        if (c.angle != -1) {
            part.rotationStep = 0;
            part.fixedAngle = c.angle;
        }
        EXPECT_EQ(NestScheduleOrientation(part), c.code) << c.angle;
    }
    JobPart restricted;
    // A step of 90 limits the rotation but fixes no angle, so the part gets the same code as a
    // free one.
    restricted.rotationStep = 90;
    EXPECT_EQ(NestScheduleOrientation(restricted), 8);
}

// The unit system changes the label only: the thickness stays 1.250 and is not converted.
TEST_F(NestScheduleTest, ImperialThicknessUnits)
{
    GetDatabase().setup().unitSystem = 1;
    addPartsItem("duct", 1, {-1});
    ASSERT_EQ(NestScheduleExport(job, &prompts), 1);
    EXPECT_NE(read(jobFolder.plus("job_1.rns")).find("<ThickUnits>in</ThickUnits>"), std::string::npos);
    EXPECT_NE(read(jobFolder.plus("job_1-nest_mat_data.txt")).find(" 1.250 in "), std::string::npos);
}

// 35 characters pass; 36 stop the run after that part, and a stopped run leaves none of its files.
TEST_F(NestScheduleTest, LongNamesStopTheRunAndLeaveNothing)
{
    // A one-letter job name makes the prefix J- just 2 characters long, so the item's name sets
    // the total length exactly.
    job.header.name = "J";
    addPartsItem(std::string(33, 'A').c_str(), 1, {-1});   // "J-" and 33: 35
    ASSERT_EQ(NestScheduleExport(job, &prompts), 1);
    EXPECT_TRUE(prompts.told.empty());

    // 2 + 34 = 36, one over the limit. LATER follows to show that the run ends at the long name
    // and reports it once.
    addPartsItem(std::string(34, 'B').c_str(), 1, {-1});
    addPartsItem("LATER", 1, {-1});
    EXPECT_EQ(NestScheduleExport(job, &prompts), 0);
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_EQ(prompts.told[0], "FileName J-" + std::string(34, 'B') + " exceeds 35 characters");
    // The first run's files are gone too, because the stopped run covers the same names. The
    // streamed text is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(files().empty()) << files().front();
}

// The space makes a name unfit. The two parts of one pass without a question, and the run ends at
// two words before three is reached.
TEST_F(NestScheduleTest, RefusedNamesStopTheRun)
{
    addPartsItem("one", 1, {-1, -1});
    addPartsItem("two words", 1, {-1});
    addPartsItem("three", 1, {-1});
    prompts.answers = {false};
    EXPECT_EQ(NestScheduleExport(job, &prompts), 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0], "File Name - JOB-1-two words - Not Compatible with the Nesting System");
    EXPECT_TRUE(files().empty()) << files().front();

    // The job's name is asked about before the part names: two words is still among the items, yet
    // the refusal leaves a single question.
    job.header.name = "job 1";
    prompts.asked.clear();
    prompts.answers = {false};
    EXPECT_EQ(NestScheduleExport(job, &prompts), 0);
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"Job Name - job 1 - Not Compatible with the Nesting System"}));
    EXPECT_TRUE(files().empty());
}

// Accepted as they stand, names with separators still write only into the job's folder.
TEST_F(NestScheduleTest, NamesThatClimbOutStayInTheFolder)
{
    job.header.name = "..\\..\\evil";
    addPartsItem("..\\x", 1, {-1});
    // Two yeses, for the job's name and the item's name; a further question would be answered with
    // no.
    prompts.answers = {true, true};
    ASSERT_EQ(NestScheduleExport(job, &prompts), 1);
    for (const std::string& name : files())
        EXPECT_EQ(name.find_first_of("\\/"), std::string::npos) << name;
    EXPECT_FALSE(files().empty());
    CursorList<String> outside;
    // Lists files and not folders, so the mis and jobs folders beside them do not count.
    ListFolder(folder.path.c_str(), "*", ListFiles, outside);
    EXPECT_EQ(outside.count(), 0);
    EXPECT_FALSE(FileExists(folder.path.plus("evil.rns").c_str()));
}

TEST_F(NestScheduleTest, UnwritableFolderFailsWithThePath)
{
    // This folder is not created, so the first drawing cannot be written. The run has to end there
    // with one message that holds the full path.
    job.header.baseFolder = folder.path.plus("absent/");
    addPartsItem("duct", 1, {-1});
    EXPECT_EQ(NestScheduleExport(job, &prompts), 0);
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_NE(prompts.told[0].find("absent/job-1-duct.dxf"), std::string::npos) << prompts.told[0];
}

} // namespace
} // namespace exporttest
