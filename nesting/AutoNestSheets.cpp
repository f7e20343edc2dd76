// The sheets of an automatic nesting run: where each sheet of a group comes from (a borrowed empty job sheet,
// a stored remnant or a new stock sheet), and where the sheets go when the run ends or is stopped.

#include "nesting/AutoNestEngine.h"

#include "database/Database.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/NestViewSenders.h"
#include "nesting/Sheet.h"
#include "tables/machines/Machine.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <memory>

namespace {

// Material and gauge decide, not the size: a borrowed sheet of any size serves the group.
bool SheetOfGroup(const Sheet& sheet, const NestGroup& group)
{
    return sheet.materialIndex == group.material && sheet.gaugeIndex == group.gauge;
}

} // namespace

// Tries a stored remnant first if the options say so, then makes a new sheet of the group's size
// or one the user gives. The caller takes over the sheet; null means the group can get none and
// ends.
Sheet* AutoNestEngine::findStockSheet(NestGroup& group)
{
    const NestOptions& o = runOptions;
    const bool ripShear = group.isRipShear();
    const bool interactive = reporter && reporter->asks();
    // Source 1 asks the user for the size of each new sheet, source 2 looks for a stored remnant
    // first. Rip-shear groups skip the remnants.
    bool askSize = o.sheetSource == 1;
    if (!ripShear && o.sheetSource == 2) {
        const String previous = NestStatusPrintf(view, "Looking for Stock Sheet (%s)", group.describe().c_str());
        Sheet* stored = PickRemnantSheet(remnants, group.material, group.gauge, o.stockValue);
        if (!stored && interactive) {
            reporter->showBox(false);
            const int answer = FoundationMessage(
                "Unable to secure a stock sheet\n\nWould you like to use the default size instead?",
                DictionaryText(TextWarningTitle), HookYesNo | HookIconError);
            reporter->showBox(true);
            // Yes goes on with the default size, No leads to the sheet dialog below. An unattended
            // run goes on with the default size unasked.
            askSize = answer == AnswerNo;
        }
        // The status from before the search is put back whether or not a remnant was found.
        if (view)
            NestViewSetStatus(view, previous.c_str());
        if (stored) {
            stored->groupName = group.label;
            return stored;
        }
    }
    const Point3 size = group.sheetSizeAsked();
    const bool sized = size.x > 0 && size.y > 0;
    // Unattended, a size without width or height makes no sheet: nobody is there to give one.
    if (!sized && !interactive)
        return nullptr;
    // Without a size the sheet starts with no outline; only an interactive run gets this far, and
    // the dialog must then supply one. The unique_ptr frees the sheet on the early return below.
    auto sheet = std::make_unique<Sheet>(
        group.material, group.gauge,
        sized ? MakeRectanglePart(Extent::fromBounds(0, 0, size.x, size.y), IslandOuter, "CT", 0) : nullptr, nullptr,
        nullptr);
    if (ripShear)
        sheet->kind = Sheet::KindRipShear;
    if (!ripShear) {
        sheet->applyDefaultStripSettings();
        // Outside layout mode the default strip length follows the group's smallest part, measured
        // with the run's widened gap.
        if (!InstalledNestOptions().strips.isLayoutMode())
            sheet->setDefaultStripLength(group.smallestPartHeight(o.partGap, 1));
    }
    if (interactive && (askSize || !sized)) {
        reporter->showBox(false);
        bool given = false;
        // Cancelling the dialog brings up the stop question; if the user does not stop, the dialog
        // comes back. The loop thus ends with a confirmed sheet or a stop.
        while (!given) {
            given = reporter->askSheet(*sheet, DictionaryText(TextNestSheetTitle));
            if (!given && reporter->askStop())
                break;
        }
        reporter->showBox(true);
        Extent box;
        if (sheet->outline)
            sheet->outline->extents(box, MaskSelectableAll);
        // Stopped, or a sheet still without a size: no sheet for the group.
        if (!given || !sheet->outline || !(box.width() > 0) || !(box.height() > 0))
            return nullptr;
        if (!ripShear)
            sheet->applyStripSettings();
    }
    sheet->groupName = group.label;
    return sheet.release();
}

// A fitting borrowed sheet goes ahead of remnants and new stock. Whatever its source, the sheet is
// entered in usedSheets, from where finish or restoreSheets settles what becomes of it.
Sheet* AutoNestEngine::sheetForGroup(NestGroup& group)
{
    Sheet* sheet = nullptr;
    auto spare = std::find_if(spareSheets.begin(), spareSheets.end(),
                              [&](const Sheet* s) { return SheetOfGroup(*s, group); });
    if (spare != spareSheets.end()) {
        sheet = *spare;
        // It leaves spareSheets but stays in borrowedSheets, so nestGroup and restoreSheets still
        // know it as the job's and do not delete it.
        spareSheets.erase(spare);
    } else {
        sheet = findStockSheet(group);
    }
    if (!sheet)
        return nullptr;
    sheet->applyStripSettings();
    usedSheets.push_back(sheet);
    return sheet;
}

// Takes the unused, empty sheets of the group's kind out of the job and returns their number.
// Material and gauge are not tested here, so sheets that do not suit the group come along too and
// go back through returnBorrowedSheets.
int AutoNestEngine::borrowEmptyJobSheets(const NestGroup& group)
{
    int n = 0;
    for (int i = 0; i < job->sheets.count(); ++i) {
        auto* sheet = dynamic_cast<Sheet*>(job->sheets.at(i));
        if (!sheet || sheet->kind != group.kind || sheet->partListUses != 0 || sheet->layouts.count() != 0)
            continue;
        // Removal moves the next sheet into this place, so the index steps back: after taking out
        // sheet 2 the loop looks at place 2 again, where the former sheet 3 now is.
        job->sheets.removeAt(i--, false);
        spareSheets.push_back(sheet);
        borrowedSheets.push_back(sheet);
        ++n;
    }
    return n;
}

// Only sheets no group has taken are still in spareSheets. borrowedSheets keeps its entries,
// because restoreSheets needs them to recognise the job's own sheets among the used ones.
void AutoNestEngine::returnBorrowedSheets()
{
    for (Sheet* sheet : spareSheets)
        job->sheets.insertAt(sheet);
    spareSheets.clear();
}

// Borrowed sheets of another material or gauge do not count, though they are held in the same
// list.
int AutoNestEngine::countSpareSheets(const NestGroup& group) const
{
    return int(std::count_if(spareSheets.begin(), spareSheets.end(), [&](const Sheet* s) { return SheetOfGroup(*s, group); }));
}

// Undoes a stopped run: each used sheet is emptied, then goes back to the job or is deleted.
void AutoNestEngine::restoreSheets()
{
    for (size_t i = 0; i < usedSheets.size(); ++i) {
        Sheet* sheet = usedSheets[i];
        sheet->removeLayouts(nullptr, true);
        const bool borrowed = std::find(borrowedSheets.begin(), borrowedSheets.end(), sheet) != borrowedSheets.end();
        // The tests run in this order so that returnRemnant is called only for a stored remnant.
        // If the return fails, the sheet goes to the job instead of being deleted, so the remnant
        // is not lost.
        const bool keptRemnant = sheet->hasRemnantName() && sheet->remnantStored() && !sheet->returnRemnant();
        if (borrowed || keptRemnant)
            job->sheets.insertAt(sheet);
        else
            delete sheet;
    }
    usedSheets.clear();
    returnBorrowedSheets();
}

// Sorted first, since the numbers follow the order of the sheets.
void AutoNestEngine::numberSheets()
{
    job->sortSheets(false);
    job->numberSheets();
}

// Goes through all sheets of the job, not just those of this run, and passes over rip-shear sheets
// without layouts.
void AutoNestEngine::ripShearSheets()
{
    // The shear rips across first, then along what is left; strips up to the options' stock value stay on.
    Machine shear;
    shear.name = "RIP SHEAR";
    shear.rip.ripY = 1;
    shear.rip.ripX = 1;
    shear.rip.ripXSecond = 1;
    shear.rip.ripYLimit = options->stockValue;
    shear.rip.ripXLimit = options->stockValue;
    for (JobSheet* entry : job->sheets)
        if (auto* sheet = dynamic_cast<Sheet*>(entry); sheet && sheet->kind == Sheet::KindRipShear && sheet->layouts.count() > 0)
            sheet->ripShear(&shear);
}
