// The frame's export commands: the export window of each kind over the open job, and the export settings
// sheet with the user options and the shop's job stages.

#include "frame/MainFrame.h"

#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/UserOptions.h"
#include "exchange/exports/JobStagesPage.h"
#include "exchange/exports/NestScheduleExport.h"
#include "exchange/exports/SelectionExportWindow.h"
#include "exchange/exports/UserOptionsPage.h"
#include "foundation/Dictionary.h"
#include "jobs/DatedRecord.h"
#include "layouts/JobInfoDialogs.h"

namespace {
enum : int { TextExportSettings = 4391 };
}

int MainFrame::openExportWindow(int kind)
{
    // No list hands over a selection yet: the window exports every record of the kind.
    RunSelectionExportWindow(this, jobIsOpen() ? &job : nullptr, {}, kind);
    return 1;
}

int MainFrame::writeNestSchedule()
{
    if (jobIsOpen())
        NestScheduleCommand(this, job);
    return 1;
}

int MainFrame::editExportSettings()
{
    Database& database = GetDatabase();
    Setup& setup = database.setup();
    CursorList<DatedRecord> stages;
    for (Persistent* step : setup.datedRecords)
        if (const auto* record = dynamic_cast<const DatedRecord*>(step))
            stages.insertAt(*record);
    UserOptions options;
    options = database.userOptions();
    String caption(DictionaryText(TextExportSettings));
    // The menu text's dots are the menu's, not the sheet's.
    while (!caption.isEmpty() && caption.lastChar() == '.')
        caption.dropRight(1);
    PropertySheet sheet(this, caption.c_str(), PSH_NOAPPLYNOW, false);
    auto* optionsPage = new UserOptionsPage(&sheet, options);
    optionsPage->editLayout = [this, optionsPage] { EditJobInfoLayout(optionsPage, jobIsOpen() ? &job : nullptr); };
    sheet.addPage(optionsPage);
    sheet.addPage(new JobStagesPage(&sheet, stages));
    sheet.run(1);
    if (!sheet.allAccepted())
        return 1;
    setup.datedRecords.deleteAllObjects();
    for (int i = 0; i < stages.count(); ++i)
        setup.datedRecords.insertAt(new DatedRecord(stages.at(i)), -1);
    setup.save();
    if (jobIsOpen()) {
        MergeSteps(stages, job.header.datedRecords);
    }
    database.userOptions() = options;
    database.userOptions().save();
    return 1;
}
