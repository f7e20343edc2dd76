// The typed commands of the catalogue view: batch changes to the selected item files. Each file is loaded
// under its ".lok" lock and written back only when the command changed it; a file whose lock another
// user holds is skipped, named on the console and left as it was.

#include "controls/ShellModeWindow.h"
#include "foundation/File.h"
#include "frame/ShellCommands.h"
#include "framework/Application.h"
#include "items/model/Item.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "jobs/JobItem.h"
#include "windows/items/CatalogueItemList.h"
#include "windows/items/CatalogueView.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemsView.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a command does to one loaded item: 1 changed (written back), 0 unchanged, -1 failed (not written).
using ItemChange = std::function<int(JobItem& item, const String& path)>;

// A file that fails to load, is left unchanged or cannot be saved appears in neither member. Of
// five files with one locked, one unchanged and three saved, written is 3 and locked holds one
// path.
struct BatchResult {
    int written = 0;
    std::vector<String> locked;
};

// Each file gets a fresh JobItem, locked before it is loaded so that the contents read are still
// current when written back. The && chain fixes the order load, change, save: an answer of 0 or -1
// from change skips the save, and the altered item is dropped with the loop pass. The lock is
// released on every path, after a failed attempt as well.
BatchResult ChangeItemFiles(const std::vector<String>& paths, const ItemChange& change)
{
    BatchResult result;
    for (const String& path : paths) {
        auto item = std::make_unique<JobItem>();
        if (!item->lock(nullptr, path.c_str())) {
            item->unlock();
            result.locked.push_back(path);
            continue;
        }
        if (item->loadFromFile(path.c_str(), 0, 0, false) && change(*item, path) > 0 &&
            item->saveToFile(path.c_str(), 0))
            ++result.written;
        item->unlock();
    }
    return result;
}

// The word "+L" or "-L" cut out of the text: 1 lock, 0 unlock, -1 neither.
int TakeLockWord(String& text)
{
    // The words are tried in the order of the array, so "+L" wins over "-L" wherever they stand,
    // and one occurrence is cut. "2 150 +L" becomes "2 150" and answers 1; without a lock word the
    // text stays untouched.
    std::string s(text.c_str());
    for (const char* word : {"+L", "+l", "-L", "-l"}) {
        const size_t at = s.find(word);
        if (at != std::string::npos) {
            s.erase(at, 2);
            text = String(s.c_str());
            text.trim();
            return word[0] == '+' ? 1 : 0;
        }
    }
    return -1;
}

}  // namespace

int CatalogueView::onConsoleCommand(ConsoleLine* line)
{
    return line && runTypedCommand(line->console, line->text.c_str()) ? 1 : 0;
}

// The first word picks the command, in upper or lower case, and the rest is its argument. The
// answer says whether the word is one of the view's, so wrong arguments, after the usage text, and
// a missing list still give true.
bool CatalogueView::runTypedCommand(Window* console, const char* text)
{
    String rest(text ? text : "");
    rest.trim();
    const String word = rest.takeToken();
    rest.trim();
    static const char* const Words[] = {"changeicon", "changedim", "changeoption", "explore", "uncatalogue",
                                        "setpipework", "removecustom"};
    bool known = false;
    for (const char* w : Words)
        known = known || word.equalsNoCase(w);
    if (!known || !list)
        return known;

    std::vector<String> paths;
    // The paths are copied out before a command runs, because report refreshes the list
    // afterwards. Folder rows are left out, and an entry with a target contributes that path
    // instead of its own.
    for (int row = list->nextItem(-1, LVNI_SELECTED); row >= 0; row = list->nextItem(row, LVNI_SELECTED))
        if (ItemFileEntry* entry = list->entryAt(row); entry && !entry->isFolder())
            paths.push_back(entry->target.isEmpty() ? entry->path : entry->target);

    // The format must hold exactly one %i, which receives the number of files written. Locked
    // files are named before that total.
    auto report = [&](const BatchResult& result, const char* format) {
        for (const String& path : result.locked)
            ConsolePrintf(console, "\n%s: in use elsewhere, not changed", path.c_str());
        ConsolePrintf(console, format, result.written);
        list->refresh(false);
    };
    // The busy cursor is pushed and popped around the whole batch, so the two calls have to stay
    // paired.
    auto busy = [&](const ItemChange& change) {
        if (Application* app = TheApp())
            app->pushBusyCursor(this);
        BatchResult result = ChangeItemFiles(paths, change);
        if (Application* app = TheApp())
            app->popBusyCursor(this);
        return result;
    };

    // Works on the folder shown and ignores the selected rows; without a folder nothing opens.
    if (word.equalsNoCase("explore")) {
        if (ItemFolder* folder = list->shownFolder())
            ShellExploreRoutine()(AsFolderPath(folder->path.c_str()).c_str());
        return true;
    }
    if (word.equalsNoCase("changeicon")) {
        if (rest.isEmpty()) {
            ConsolePrintf(console, "%s", "\nUsage: changeicon <newbitmap>");
            return true;
        }
        // For "default" the picture stays empty. Any other name has its extension replaced, so
        // both "duct" and "duct.png" become "duct.bmp".
        String picture;
        if (!rest.equalsNoCase("default")) {
            picture = rest;
            CutExtension(picture);
            picture.append(".bmp");
        }
        // The change always answers 1, so each item that loads is saved, even if it had this icon
        // already.
        report(busy([&](JobItem& item, const String& path) {
                   item.setIconPath(picture.c_str(), path.c_str());
                   return 1;
               }),
               "\n%i Item(s) changed");
        return true;
    }
    if (word.equalsNoCase("changedim") || word.equalsNoCase("changeoption")) {
        const bool dimension = word.equalsNoCase("changedim");
        // The lock word is cut out before the numbers are read. "3 450 +L" leaves "3 450" with
        // lock 1, then index 3 and value 450. The later test for a value relies on toInt having
        // taken the index off the front of numbers.
        const int lock = dimension ? TakeLockWord(rest) : -1;
        String numbers(rest.c_str());
        const int index = numbers.isEmpty() ? 0 : numbers.toInt();
        numbers.trim();
        if (index < 1) {
            ConsolePrintf(console, "%s", "\nUsage: changedim/changeoption <index 1-n> [value] [+-L if dim to change lock]");
            return true;
        }
        const bool hasValue = !numbers.isEmpty();
        const double value = hasValue ? numbers.toDouble() : 0;
        if (dimension && !hasValue && lock < 0)
            return true;   // nothing to change, nothing written
        report(busy([&](JobItem& item, const String&) -> int {
                   Item* model = item.item;
                   if (!model)
                       return 0;
                   item.refreshFromItem(0, 0);
                   model->ensureCalculated();
                   bool changed = false;
                   if (dimension) {
                       // The order is rebuilt before it is looked up. The typed index counts from
                       // 1 and parameterInOrder from 0, so index 3 asks for 2; a null answer
                       // leaves the file unwritten.
                       model->rebuildParameterOrder(1);
                       Parameter* parameter = model->parameterInOrder(index - 1);
                       if (!parameter)
                           return 0;
                       // Value and lock are compared first, so a file that already has both as
                       // asked is not rewritten. A lock of -1 means that none was typed and the
                       // lock is left alone.
                       if (hasValue && parameter->value != value) {
                           parameter->value = value;
                           changed = true;
                       }
                       if (lock >= 0 && parameter->isLocked() != (lock == 1)) {
                           parameter->locked.value = lock;
                           changed = true;
                       }
                   } else {
                       // Only active options are counted. With the first inactive and the next two
                       // active, index 2 reaches the third option. The counter keeps rising after
                       // the match, so no second option can be hit.
                       int active = 0;
                       for (int k = 0; k < model->options.count(); ++k) {
                           Option* option = model->option(k);
                           if (!option || !option->isActive())
                               continue;
                           if (++active == index && option->value != value) {
                               option->value = value;
                               changed = true;
                           }
                       }
                   }
                   if (!changed)
                       return 0;
                   // An item with a mode other than 0 must recalculate with the new value before
                   // it is saved. If that fails, -1 keeps the file as it was and out of the total.
                   if (item.mode != 0 && !item.recalculate(1, 0, 0)) {
                       ConsolePrintf(console, "\nUnable to Develop item %s with the new dimension value",
                                     item.itemName.c_str());
                       return -1;
                   }
                   return 1;
               }),
               "\n%i Item(s) changed");
        return true;
    }
    if (word.equalsNoCase("uncatalogue")) {
        report(busy([](JobItem& item, const String&) {
                   item.setMode(0);
                   return 1;
               }),
               "\n%i Item(s) changed");
        return true;
    }
    if (word.equalsNoCase("setpipework")) {
        const int on = rest.toInt();
        // SetPipework's answer decides whether the file is written and counted.
        report(busy([on](JobItem& item, const String&) { return SetPipework(item, on) ? 1 : 0; }),
               "\nPipework Status changed on %i items");
        return true;
    }
    // removecustom: the custom data types are not kept by the database yet; listing them lists none.
    if (rest.isEmpty()) {
        ConsolePrintf(console, "%s", "\nUser Defined Types:");
        return true;
    }
    ConsolePrintf(console, "\nCustom Data removed from %i items", 0);
    return true;
}
