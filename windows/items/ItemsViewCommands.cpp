// The typed commands of the items view: batch changes to the open job's items and the selected rows.

#include "controls/ShellModeWindow.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "frame/ShellCommands.h"
#include "framework/Application.h"
#include "items/model/Item.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "windows/items/ConditionFilterDialog.h"
#include "windows/items/ItemsView.h"
#include "windows/jobs/JobItemListView.h"
#include "windows/jobs/SheetListView.h"

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The wait cursor over the view while a command runs.
class BusyScope {
public:
    // Construction and destruction pair the push with the pop, so the cursor is restored on every
    // way out of a command.
    explicit BusyScope(Window* window) : window(window)
    {
        if (Application* app = TheApp())
            app->pushBusyCursor(window);
    }
    ~BusyScope()
    {
        if (Application* app = TheApp())
            app->popBusyCursor(window);
    }
    // A copy would pop the cursor a second time for a single push.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Window* window;
};

// Keeps the closing separator and accepts either kind: "C:/jobs/a.x" gives "C:/jobs/". A path
// without a separator gives an empty string, which typedExplore takes as nothing to open.
String FolderOf(const String& path)
{
    std::string text(path.c_str());
    const size_t cut = text.find_last_of("/\\");
    return cut == std::string::npos ? String() : String(text.substr(0, cut + 1).c_str());
}

bool FolderExists(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    // A plain file of that name also has attributes, so the directory bit is tested too.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The report fields the filter offers, ended by 0.
const int FilterFields[] = {43, 40, 480, 20, 286, 39, 107, 3, 41, 23, 22, 26, 27, 29, 8, 30, 500,
                            501, 138, 550, 19, 142, 143, 145, 146, 420, 5027, 174, 9, 176, 178, 177, 179,
                            330, 433, 229, 341, 359, 387, 230, 300, 76, 77, 17, 5019, 5025, 5026, 491, 492,
                            448, 0};

// The filters typed in this run of the program, newest first.
std::vector<String>& FilterHistory()
{
    // Created on first use and shared by all views; the reference lets the dialog and
    // RememberFilterText work on the same list.
    static std::vector<String> history;
    return history;
}

}  // namespace

// Exchanges one category bit for the other and leaves the remaining bits alone. An item with
// neither bit, or already in the wanted state, is unchanged and answers false, so callers can
// count real changes.
bool SetPipework(JobItem& item, int on)
{
    if (on && (item.categoryBits & JobCategoryRound)) {
        item.categoryBits = (item.categoryBits & ~JobCategoryRound) | JobCategoryRoundAlternative;
        return true;
    }
    if (!on && (item.categoryBits & JobCategoryRoundAlternative)) {
        item.categoryBits = (item.categoryBits & ~JobCategoryRoundAlternative) | JobCategoryRound;
        return true;
    }
    return false;
}

int ItemsView::onConsoleCommand(ConsoleLine* line)
{
    if (!line)
        return 0;
    return runTypedCommand(line->console, line->text.c_str()) ? 1 : 0;
}

bool ItemsView::runTypedCommand(Window* console, const char* text)
{
    String rest(text ? text : "");
    rest.trim();
    // takeToken removes the command word from rest, so what is left after the second trim is the
    // argument text.
    const String word = rest.takeToken();
    rest.trim();
    if (word.equalsNoCase("ICONPATH"))
        typedIconPath(console, rest);
    else if (word.equalsNoCase("extraover"))
        typedExtraOver(console, rest);
    else if (word.equalsNoCase("costby"))
        typedCostBy(console, rest);
    else if (word.equalsNoCase("prices"))
        typedPrices(console, rest);
    else if (word.equalsNoCase("nesticonsize"))
        sheetsList->setThumbnailSize(rest.toInt());
    else if (word.equalsNoCase("explore"))
        typedExplore();
    else if (word.equalsNoCase("setpipework"))
        typedSetPipework(console, rest);
    else if (word.equalsNoCase("filter"))
        typedFilter();
    else
        return false;
    // Also true when the arguments were wrong: the command has then printed its own message, and
    // the line still counts as handled.
    return true;
}

void ItemsView::typedIconPath(Window* console, const String& rest)
{
    String folder(rest.c_str());
    if (folder.isEmpty() || !FolderExists(folder.c_str())) {
        ConsolePrintf(console, "%s", "\nUsage:\nICONPATH <new path of bitmaps> for all items");
        return;
    }
    // The file name is appended directly below, so the folder must end in a separator.
    if (folder.lastChar() != '/' && folder.lastChar() != '\\')
        folder.appendChar('/');
    // The worker is stopped before the items' picture paths change.
    itemsList->stopIconWorker();
    int changed = 0;
    // Goes through the whole job, not the selection. With folder "C:/pics/" and file name "bend"
    // it looks for "C:/pics/bend.bmp"; an item without such a file keeps its icon.
    for (JobItem* item : job->items) {
        if (!item)
            continue;
        String picture;
        picture.format("%s%s.bmp", folder.c_str(), item->fileName.c_str());
        if (FileExists(picture.c_str())) {
            item->setIconPath(picture.c_str(), nullptr);
            ++changed;
        }
    }
    ConsolePrintf(console, "\nChanged icons of %i items", changed);
    itemsList->rebuild(1);
    itemsList->loadOrUpdate(0);
}

void ItemsView::typedExtraOver(Window* console, const String& rest)
{
    const bool on = rest.equalsNoCase("on");
    if (!on && !rest.equalsNoCase("off")) {
        ConsolePrintf(console, "\nUnknown parameter \"%s\"; use \"on\" or \"off\"", rest.c_str());
        return;
    }
    BusyScope busy(this);
    int attempted = 0, succeeded = 0;
    // Items already in the wanted state are not counted as attempts. costState is read again after
    // the refresh because the change may not hold: of five selected items with two already on and
    // one falling back, the report says 2/3.
    for (JobItem* item : itemsList->selectedItems()) {
        if (on) {
            if (item->costState == 1)
                continue;
            item->setState(1);
            job->refreshItem(item);
            ++attempted;
            succeeded += item->costState == 1 ? 1 : 0;
        } else if (item->costState == 1) {
            item->setState(0);
            job->refreshItem(item);
            ++attempted;
            succeeded += item->costState != 1 ? 1 : 0;
        }
    }
    ConsolePrintf(console, "\n%i/%i of item(s) attempted were successfully set to extra over \"%s\"", succeeded,
                  attempted, rest.c_str());
    // Without a success no row has a new state to show, so the list keeps its rows.
    if (succeeded > 0) {
        itemsList->rebuild(1);
        itemsList->loadOrUpdate(0);
    }
}

void ItemsView::typedCostBy(Window* console, const String& rest)
{
    const bool byMeasure = rest.equalsNoCase("length");
    if (!byMeasure && !rest.equalsNoCase("qty")) {
        ConsolePrintf(console, "\nUnknown parameter \"%s\"; use \"qty\" or \"length\"", rest.c_str());
        return;
    }
    BusyScope busy(this);
    // Both sides are compared as 0 or 1, and only items that differ are changed and refreshed.
    for (JobItem* item : itemsList->selectedItems())
        if (item->costByMeasure() != (byMeasure ? 1 : 0)) {
            item->attachmentParameters.byMeasure = byMeasure ? 1 : 0;
            job->refreshItem(item);
        }
    itemsList->rebuild(1);
    itemsList->loadOrUpdate(0);
}

// Prices the first selected item over a range of sizes. All the sizes are set on a working copy,
// so the job's item keeps its own dimensions.
void ItemsView::typedPrices(Window* console, const String& text)
{
    std::vector<JobItem*> selected = itemsList->selectedItems();
    if (selected.empty() || !selected.front()->item)
        return;
    String rest(text.c_str());
    // The three calls read the numbers in the order typed: from, to, step.
    double from = rest.toDouble();
    double to = rest.toDouble();
    double step = rest.toDouble();
    // The lower limit also catches a step that is zero or negative, with which the loops below
    // would never end.
    if (step < 10)
        step = 10;
    // The loops count upwards, so limits typed the other way round are exchanged.
    if (to < from)
        std::swap(from, to);
    JobItem& source = *selected.front();
    ConsolePrintf(console, "\nPrices for Item %s (Pattern %i)", source.fullName().c_str(),
                  source.patternNumber);
    auto copy = std::make_unique<JobItem>();
    copy->copyFrom(source, true);
    // The working copy is on no sheet: what the job's item has nested stays the job's.
    copy->resetPartQuantities();
    const bool round = (copy->categoryBits & JobCategoryMask) == JobCategoryRound;
    // Items that take no outside value by kind take it as their first and second dimensions.
    auto setValue = [&](int kind, double value) {
        if (!copy->item->setValueByKind(kind, value, 0, 0))
            copy->item->setParameter(kind, value);
    };
    auto price = [&]() {
        // The costs are added up only after the copy has been recalculated for the new size; a
        // size that fails prints "error" and the run goes on.
        if (copy->recalculate(1, 0, 0)) {
            const double sum = copy->addCostLines(0xffffff, nullptr);
            ConsolePrintf(console, "\xA3%1.2f", sum);
        } else {
            ConsolePrintf(console, "%s", "error");
        }
    };
    // Repeated addition of a fractional step can land just above the upper limit. The small
    // allowance keeps that last size: for a step of 100 it is 0.0000001.
    const double eps = step * 1e-9;
    for (double q = from; q <= to + eps; q += step) {
        if (round) {
            ConsolePrintf(console, "\n%1.1f = ", q);
            setValue(0, q);
            price();
            continue;
        }
        // Starting at q prices each pair of sides once, the larger first. From 100 to 300 by 100
        // that makes six prices: 100x100, 200x100, 300x100, 200x200, 300x200 and 300x300.
        for (double w = q; w <= to + eps; w += step) {
            ConsolePrintf(console, "\n%1.1fx%1.1f = ", w, q);
            setValue(0, w);
            setValue(1, q);
            price();
        }
    }
}

void ItemsView::typedSetPipework(Window* console, const String& text)
{
    String rest(text.c_str());
    const int on = rest.toInt();
    int changed = 0;
    for (JobItem* item : itemsList->selectedItems())
        changed += SetPipework(*item, on) ? 1 : 0;
    // Reports only items whose category really changed, not the size of the selection.
    ConsolePrintf(console, "\nPipework Status changed on %i items", changed);
    if (changed) {
        itemsList->rebuild(1);
        itemsList->loadOrUpdate(0);
    }
}

void ItemsView::typedExplore()
{
    // The folder comes from the job's path; when that has no folder part the command does nothing.
    const String folder = FolderOf(job->header.path);
    if (!folder.isEmpty())
        ShellExploreRoutine()(folder.c_str());
}

void ItemsView::typedFilter()
{
    String text;
    ConditionFilterDialog dialog(this, FilterFields, text, FilterHistory());
    dialog.run(1);
    if (!dialog.accepted)
        return;
    const std::vector<JobItem*> matched = ConditionFilterDialog::Matching(*job, text);
    // Remembered before the result is looked at, so a filter that matched nothing can be picked
    // again and corrected.
    RememberFilterText(FilterHistory(), text);
    // Leaves before the selection is cleared, so a filter without matches keeps the user's
    // selection.
    if (matched.empty()) {
        FoundationMessage("\xABNo Items Matched\xBB", "Bad Filter", HookOk | HookIconInformation);
        return;
    }
    // Row -1 selects nothing and so clears the old selection; the matches are then added one by
    // one.
    itemsList->selectOnly(-1, false);
    int last = -1;
    // A matched item may have no row in the list, and such items are skipped. last stays -1 when
    // none has a row, and then nothing is scrolled.
    for (JobItem* item : matched)
        if (const int row = itemsList->rowOfItem(item); row >= 0) {
            itemsList->selectItems(itemsList->itemIndex(row), false);
            last = row;
        }
    if (last >= 0)
        itemsList->ensureVisible(last, false);
}
