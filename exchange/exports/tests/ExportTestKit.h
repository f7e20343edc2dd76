/*
 * Builds a small job and a fixed set of report fields so that an export can be run and its output
 * compared as text. SetUp empties the global table registry and fills it with ContextField
 * objects, whose functions read the record, owner, sheet or placement of a RecordContext. A test
 * then adds items or sheets to the job, picks columns by field id, runs an export and reads the
 * written file back. The registry, the program paths and the locale characters are shared by the
 * whole process, so a derived fixture has to call this SetUp and TearDown from its own.
 */
#pragma once
// What the export tests share: a job record fixture with nesting's classes, the reports folder under the
// scratch folder, and report fields that read a job item's name, description and quantity, a sheet's name
// and a placed part's layout and copy, registered afresh for each test.

#include "exchange/exports/ExportSettings.h"

#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/tests/JobRecordKit.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace exporttest {

// A field whose text and number come from functions of the record context.
class ContextField : public ReportField {
public:
    using Text = std::function<std::string(const RecordContext&)>;
    using Number = std::function<double(const RecordContext&)>;

    // Text fields pass a text function and no kind flags; numeric ones pass a null text, the kind
    // flags and a number function. valueText picks its source by the flags, not by which function
    // is set.
    ContextField(int id, const char* caption, int typeFlags, Text text, Number number = nullptr)
        : ReportField(id, caption, "", typeFlags), text(std::move(text)), number(std::move(number))
    {
    }
    ReportField* clone() const override { return new ContextField(*this); }
    double numericValue(int, int, UnitCode, int) const override
    {
        // Without a context or a number function the value is 0, so an empty std::function, which
        // would throw, is not called.
        return context && number ? number(*context) : 0.0;
    }
    void valueText(String& out, int, int index, UnitCode unit, int) const override
    {
        // Cleared first, so a missing context leaves an empty string and not whatever the caller's
        // string held before.
        out = "";
        if (!context)
            return;
        if (hasValueKind())
            format(out, numericValue(-1, index, unit, 0), unit);
        else if (text)
            out = text(*context).c_str();
    }

    Text text;
    Number number;
};

// The cast is unchecked: record has to be null or point to a JobItem. Null stays null, and the
// item fields turn it into an empty text or 0.
inline const JobItem* ItemOf(const RecordContext& context)
{
    return static_cast<const JobItem*>(context.record);
}

// Field ids as the catalogue files them: 43 item name, 80 item description, 40 and 20 and 6 item numbers,
// 1 the job's name, 45 and 65 a sheet's name and layout count, 94 the placed part.
enum : int {
    ItemName = 43, ItemText = 80, ItemQuantity = 40, ItemHalf = 20, ItemZero = 6, JobName = 1, SheetName = 45,
    SheetLayouts = 65, PlacedPart = 94
};

class ExportTest : public jobtest::JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        nesttest::RegisterNestingTestClasses();
        RegisterExportClasses();
        // Keeps the trailing slash so that file names can be appended directly; the same folder is
        // registered as PathReports without it.
        reports = folder.path.plus("mis/");
        File(reports.c_str()).createFolder();
        TheProgramPaths().addPath(PathReports, folder.path.plus("mis").c_str());
        TableRegistry& registry = GetTableRegistry();
        // Emptied before filling, so the ids below stand for these fields alone, whatever was
        // registered earlier.
        registry.reset();
        const int number = FieldKindPlainNumber | FieldNumeric;
        registry.add(new ContextField(ItemName, "Name", 0, [](const RecordContext& c) {
            return ItemOf(c) ? std::string(ItemOf(c)->itemName.c_str()) : std::string();
        }));
        registry.add(new ContextField(ItemText, "Description", 0, [](const RecordContext& c) {
            return ItemOf(c) ? std::string(ItemOf(c)->extraText.c_str()) : std::string();
        }));
        registry.add(new ContextField(ItemQuantity, "Quantity", number, nullptr, [](const RecordContext& c) {
            return ItemOf(c) ? double(ItemOf(c)->quantity) : 0.0;
        }));
        // Dividing by 2.0 keeps the fraction: a quantity of 3 comes out as 1.5.
        registry.add(new ContextField(ItemHalf, "Half", number, nullptr, [](const RecordContext& c) {
            return ItemOf(c) ? ItemOf(c)->quantity / 2.0 : 0.0;
        }));
        registry.add(new ContextField(ItemZero, "Zero", number, nullptr, [](const RecordContext&) { return 0.0; }));
        registry.add(new ContextField(JobName, "Job", 0, [](const RecordContext& c) {
            return c.owner ? std::string(c.owner->header.name.c_str()) : std::string();
        }));
        registry.add(new ContextField(SheetName, "Sheet", 0, [](const RecordContext& c) {
            return c.sheet ? std::string(c.sheet->sheetName().c_str()) : std::string();
        }));
        registry.add(new ContextField(SheetLayouts, "Layouts", number, nullptr, [](const RecordContext& c) {
            return c.sheet ? double(c.sheet->count()) : 0.0;
        }));
        // Shows which part of the context was filled in: a cut placement with layoutIndex 2 gives
        // P2+cut, while no placement, layoutIndex 0 and partIndex 1 give L0/1.
        registry.add(new ContextField(PlacedPart, "Part", 0, [](const RecordContext& c) {
            String text;
            if (c.placement)
                text.format("P%d%s", c.placement->layoutIndex, c.placement->cut ? "+cut" : "");
            else
                text.format("L%d/%d", c.layoutIndex, c.partIndex);
            return std::string(text.c_str());
        }));
        job.header.name = "JOB1";
    }
    void TearDown() override
    {
        // Both are global, so a field or locale character changed by one test would otherwise
        // reach the next.
        GetTableRegistry().reset();
        TheLocaleChars() = savedLocale;
        JobRecordTest::TearDown();
    }

    JobItem* addItem(const char* name, int quantity, const char* text = "")
    {
        auto* item = new JobItem();
        item->itemName = name;
        item->quantity = quantity;
        item->extraText = text;
        job.items.insertAt(item);
        return item;
    }
    // Each layout gets an item and a part of its own, so a sheet with 3 layouts also adds 3 items
    // named P to the job. The layouts start at x = 10 and step by 200: 10, 210, 410. A refused
    // layout is recorded as a failure, but the sheet is still added and returned.
    Sheet* addSheet(const char* name, int layouts, int copies, int stripMode)
    {
        auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(2500, 1250, name), nullptr, nullptr);
        sheet->stripSettings.mode = stripMode;
        for (int i = 0; i < layouts; ++i) {
            auto* item = addItem("P", 1);
            auto* part = new JobPart(item, nesttest::SquarePart(100), 0, 0, 1, copies, 0);
            part->number = 1;
            item->parts.insertAt(part);
            EXPECT_GT(sheet->layouts.addLayout(part, Point3(200.0 * i + 10, 10), 0, true, copies, 150, 0), 0);
        }
        job.sheets.insertAt(sheet);
        return sheet;
    }
    // The order of calls is the column order: ItemName and then ItemQuantity put the name before
    // the quantity.
    static FilterTerm* column(ExportSettings& settings, int fieldId)
    {
        auto* term = new FilterTerm(fieldId);
        settings.columns.columns.insertAt(term);
        return term;
    }
    // The bytes are taken as they are, so expected texts have to spell out each \r\n.
    static std::string read(const String& path)
    {
        std::vector<uint8_t> bytes = archivetest::ReadFileBytes(path.c_str());
        return std::string(bytes.begin(), bytes.end());
    }

    Job job;
    String reports;
    // Taken when the fixture object is built, before SetUp runs, so it holds the characters in
    // force before the test.
    LocaleChars savedLocale = TheLocaleChars();
};

} // namespace exporttest
