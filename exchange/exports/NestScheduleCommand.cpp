// The window side of the nest schedule export: the sheet with the layer-to-tool page before the run.

#include "exchange/exports/NestScheduleExport.h"

#include "controls/PropertySheet.h"
#include "foundation/Dictionary.h"
#include "tables/machines/LayerAssignmentPage.h"

namespace {
enum : int { TextScheduleSheet = 2953 };
}

int NestScheduleCommand(Window* owner, Job& job)
{
    PropertySheet sheet(owner, DictionaryText(TextScheduleSheet), PSH_NOAPPLYNOW, false);
    sheet.addPage(new LayerAssignmentPage(&sheet, true, nullptr));
    sheet.run(1);
    if (!sheet.allAccepted())
        return 0;
    return NestScheduleExport(job);
}
