// A job's stages in reports: the tick with and without a date, the done choice, the date and the name of
// each stage as one instance, and nothing without a job.

#include "database/RecordContext.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/Dictionary.h"
#include "jobs/DatedRecord.h"
#include "jobs/Job.h"
#include "reports/fields/JobRecordListField.h"
#include "reports/tests/FieldValueKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class JobRecordListFieldTest : public dbtest::DatabaseFolderTest {};

TEST_F(JobRecordListFieldTest, StagesAsInstances)
{
    Job job;
    // The constructor's argument decides the tick: 1 shows as [X] even without a date, 0 as [ ].
    DatedRecord dated(1);
    dated.name = "Cut";
    dated.doneDate.year = 2024;
    dated.doneDate.month = 3;
    dated.doneDate.day = 12;
    DatedRecord ticked(1);
    ticked.name = "Folded";
    DatedRecord open(0);
    open.name = "Delivered";
    // The insertion order gives the instance indices used below: dated is 0, ticked 1 and open 2.
    for (const DatedRecord& stage : {dated, ticked, open})
        job.header.datedRecords.insertAt(stage);
    RecordContext row(&job);
    const std::string date = dated.doneDate.dateText().c_str();
    // Stops the test if the date text lacks its day, since the expected texts below are built from
    // it.
    ASSERT_NE(date.find("12"), std::string::npos) << date;

    using fieldkit::NumberOf;
    using fieldkit::TextOf;
    // As a number the date is packed, year first and day last: (2024 * 256 + 3) * 256 + 12 =
    // 132645644, so a later date gives a larger number. The undated stage gives 0, and so does
    // index 3, one past the last stage.
    const struct {
        int id;
        int index;
        std::string text;
        double number;
    } cases[] = {
        {458, 0, "[X] " + date, 1},
        {458, 1, "[X]", 1},
        {458, 2, "[ ]", 0},
        {5001, 0, DictionaryText(4692), 1},
        {5001, 2, DictionaryText(4693), 0},
        {5002, 0, date, double((2024 * 256 + 3) * 256 + 12)},
        {5002, 1, "", 0},
        {5013, 2, "Delivered", 0},
        {458, 3, "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextOf<JobRecordListField>(row, c.id, c.index, 0x10), c.text) << c.id << " #" << c.index;
        EXPECT_EQ(NumberOf<JobRecordListField>(row, c.id, c.index, 0, 0x10), c.number) << c.id << " #" << c.index;
    }
    JobRecordListField choice(5001, "Done", "", 0x10);
    choice.setContext(&row);
    EXPECT_EQ(choice.instanceCount(-1), 3);
    // Choices count from 0, and choice 1 is the text that a ticked stage shows for the same id.
    EXPECT_EQ(choice.choiceCount(), 2);
    String text;
    choice.choiceText(text, 1);
    EXPECT_STREQ(text.c_str(), DictionaryText(4692));

    // Built without a document, so there is no job to take stages from: values come back empty or
    // 0 and the instance count is 0.
    RecordContext none;
    EXPECT_EQ(TextOf<JobRecordListField>(none, 458, 0, 0), "");
    EXPECT_EQ(NumberOf<JobRecordListField>(none, 458, 0, 0, 0), 0);
    JobRecordListField alone(458, "Stage", "", 0);
    alone.setContext(&none);
    EXPECT_EQ(alone.instanceCount(-1), 0);
}

} // namespace
