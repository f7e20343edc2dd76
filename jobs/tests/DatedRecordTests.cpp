/*
 * Builds DatedRecord steps in memory and checks copying, merging and an archive round trip against
 * expected values. Step and Steps make the inputs, and Names flattens a list into one string, so
 * that a merge result can be compared in a single expectation. The merge cases hand MergeSteps a
 * shop list and a job list and look at the job list, which it changes in place. The storage case
 * writes one step to a file in the temp folder, checks the order of the texts in the raw bytes,
 * then registers the type and reads the step back.
 */
#include "jobs/DatedRecord.h"

#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/File.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

DatedRecord Step(const char* name, int done = 0, const char* exportName = "")
{
    DatedRecord step(done);
    step.name.assign(name);
    step.exportName.assign(exportName);
    return step;
}

CursorList<DatedRecord> Steps(std::initializer_list<DatedRecord> steps)
{
    CursorList<DatedRecord> list;
    for (const DatedRecord& step : steps)
        list.insertAt(step);
    return list;
}

// A done step carries a plus and every name is followed by a space: A done and B open give "A+ B
// ", trailing space included, so the expected strings must end in one too.
std::string Names(CursorList<DatedRecord>& list)
{
    std::string names;
    for (const DatedRecord& step : list)
        names += std::string(step.name.c_str()) + (step.done ? "+" : "") + " ";
    return names;
}

}  // namespace

TEST(DatedRecord, CopyAssignAndCopySettings)
{
    DatedRecord shop = Step("Cut", 0, "cutlist.rep");
    shop.copyJob = 2;
    shop.copyFolder.assign("C:/archive/");
    shop.runExport = 1;
    shop.stepOption = 1;

    // The job starts done and with a date of its own, so the checks after copySettings can tell
    // settings, which are copied, from progress, which is not.
    DatedRecord job(1);
    job.doneDate.year = 2024;
    job.doneDate.month = 3;
    job.doneDate.day = 15;
    shop.copySettings(job);
    EXPECT_STREQ(job.name.c_str(), "Cut");
    EXPECT_STREQ(job.exportName.c_str(), "cutlist.rep");
    EXPECT_STREQ(job.copyFolder.c_str(), "C:/archive/");
    EXPECT_EQ(job.copyJob, 2);
    EXPECT_EQ(job.runExport, 1);
    EXPECT_EQ(job.stepOption, 1);
    EXPECT_EQ(job.done, 1);                 // the job's own progress stays
    EXPECT_EQ(job.doneDate.year, 2024);

    DatedRecord copy(job);
    EXPECT_EQ(copy.done, 1);
    EXPECT_EQ(copy.doneDate, job.doneDate);
    EXPECT_STREQ(copy.exportName.c_str(), "cutlist.rep");
    DatedRecord assigned;
    assigned.assign(job);
    EXPECT_EQ(assigned.doneDate, job.doneDate);
    EXPECT_EQ(assigned.typeId(), 19100101);

    // A read out of range answers a fresh default step, whatever was written into the last one.
    CursorList<DatedRecord> list;
    // The list is empty, so index 5 is out of range; the name written here must not show in the
    // next answer.
    list.at(5).name.assign("scribbled");
    EXPECT_TRUE(list.at(5).name.isEmpty());
    EXPECT_EQ(list.at(-1).done, 0);
}

TEST(DatedRecord, MergeStepsTable)
{
    struct Case {
        const char* what;
        CursorList<DatedRecord> shop, job;
        std::string names;
    };
    std::vector<Case> cases;
    cases.push_back({"empty shop list empties the job", {}, Steps({Step("A", 1), Step("B")}), ""});
    // A is done in the job and open in the shop, and the job's state wins. B exists in the shop
    // alone and comes in with the shop's done mark.
    cases.push_back({"new shop steps are appended with the shop's done",
                     Steps({Step("A"), Step("B", 1)}), Steps({Step("A", 1)}), "A+ B+ "});
    cases.push_back({"renamed step: new one not done, old one gone",
                     Steps({Step("B")}), Steps({Step("A", 1)}), "B "});
    cases.push_back({"names match in any case of a-z", Steps({Step("cut")}), Steps({Step("CUT", 1)}), "cut+ "});
    // Both job steps match the one shop step by name, so neither is dropped and their done marks,
    // one set and one not, stay apart.
    cases.push_back({"duplicates in the job stay while the shop has the name",
                     Steps({Step("A")}), Steps({Step("A", 1), Step("A")}), "A+ A "});
    for (Case& c : cases) {
        // The return value is the length of the job list after the merge, not the number of
        // changes: the duplicates case returns 2 though nothing was added.
        int count = MergeSteps(c.shop, c.job);
        EXPECT_EQ(count, c.job.count()) << c.what;
        EXPECT_EQ(Names(c.job), c.names) << c.what;
    }

    // A done step keeps its progress while the shop's settings reach it.
    CursorList<DatedRecord> shop = Steps({Step("Weld", 0, "new.rep")});
    CursorList<DatedRecord> job = Steps({Step("Weld", 1, "old.rep")});
    job.at(0).doneDate.year = 2024;
    MergeSteps(shop, job);
    EXPECT_EQ(job.at(0).done, 1);
    EXPECT_EQ(job.at(0).doneDate.year, 2024);
    EXPECT_STREQ(job.at(0).exportName.c_str(), "new.rep");
    // Only the first of two same-named job steps takes the shop's settings.
    CursorList<DatedRecord> twice = Steps({Step("A", 0, "old"), Step("A", 0, "old")});
    MergeSteps(Steps({Step("A", 0, "new")}), twice);
    EXPECT_STREQ(twice.at(0).exportName.c_str(), "new");
    EXPECT_STREQ(twice.at(1).exportName.c_str(), "old");
}

TEST(DatedRecord, StoresAndReadsItsFieldsInOrder)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    String path;
    // The process id keeps test programs that run at the same time from writing to the same file.
    path.format("%sdatedrecord-%lu.dat", temp, GetCurrentProcessId());

    DatedRecord step = Step("Fold", 1, "fold.rep");
    step.doneDate.year = 2024;
    step.doneDate.month = 3;
    step.doneDate.day = 15;
    step.doneDate.hour = 9;
    step.copyJob = 1;
    step.copyFolder.assign("D:/done/");
    step.runExport = 1;
    step.stepOption = 1;
    {
        // The inner scope ends the writing archive before the same path is opened again for the
        // raw read.
        Archive out(path.c_str(), ArchiveWrite, 3);
        ASSERT_EQ(out.error(), 0);
        EXPECT_EQ(out.writeObject(&step), 1);
        EXPECT_EQ(out.close(), 1);
    }
    // The three texts follow each other in the stored order.
    File raw(path);
    ASSERT_TRUE(raw.open(FileRead));
    std::string bytes(size_t(raw.size()), '\0');
    raw.read(bytes.data(), raw.size());
    raw.close();
    size_t name = bytes.find("Fold"), folder = bytes.find("D:/done/"), report = bytes.find("fold.rep");
    // One test against npos covers the three texts: a missing name or folder would be npos too,
    // the largest size_t, and fail its less-than below.
    ASSERT_NE(report, std::string::npos);
    EXPECT_LT(name, folder);
    EXPECT_LT(folder, report);

    RegisterDatedRecord();
    Archive in(path.c_str(), ArchiveRead, 3);
    ASSERT_EQ(in.error(), 0);
    Persistent* object = in.readObject();
    // The caller owns the object that was read and deletes it below. The cast gives null for
    // another type, and the assertion stops the test before back is used.
    auto* back = dynamic_cast<DatedRecord*>(object);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->name.c_str(), "Fold");
    EXPECT_EQ(back->done, 1);
    EXPECT_EQ(back->doneDate, step.doneDate);
    EXPECT_EQ(back->copyJob, 1);
    EXPECT_STREQ(back->copyFolder.c_str(), "D:/done/");
    EXPECT_EQ(back->runExport, 1);
    EXPECT_STREQ(back->exportName.c_str(), "fold.rep");
    EXPECT_EQ(back->stepOption, 1);
    delete object;
    in.close();
    DeleteFileA(path.c_str());
}
