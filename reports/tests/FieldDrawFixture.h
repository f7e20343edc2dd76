#pragma once
// The fields a label or report cell draws in the tests (job name 59, quantity 29, material 5), registered with
// the captions they show, and a job with one item of four for them to read.

#include "database/RecordContext.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "reports/ReportFieldCatalogue.h"

struct FieldDrawFixture {
    FieldDrawFixture()
    {
        Dictionary& dictionary = TheDictionary();
        dictionary.storeText("Job name", 1211);
        dictionary.storeText("Job", 1210);
        dictionary.storeText("Quantity", 1237);
        dictionary.storeText("Item quantity", 1238);
        dictionary.storeText("Material", 134);
        dictionary.storeText("Material and gauge", 1213);
        RegisterReportFields(FieldGroupAll);
        job.header.name = "Tower 7";
        item.quantity = 4;
        context.setRecord(&item);
    }
    FieldDrawFixture(const FieldDrawFixture&) = delete;
    FieldDrawFixture& operator=(const FieldDrawFixture&) = delete;

    Job job;
    JobItem item;
    RecordContext context{&job};
};
