/*
 * Provides the fixtures of the item window tests: registered classes, sample fittings, item files,
 * a catalogue folder and a part with known geometry. Fittings are made from the item class table
 * by class id and pattern, and reach the disk through a JobItem. The catalogue folder is put
 * together from such files. CatalogueRecorder takes the place of the frame, copying what a request
 * carries and then deleting it, so a test can look at the records afterwards.
 */
#include "ItemWindowsTestKit.h"

#include "controls/TextOutputWindow.h"
#include "framework/LayoutRule.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "frame/RunApplication.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/model/Option.h"
#include "jobs/JobItem.h"
#include "reports/ReportFieldCatalogue.h"
#include "windows/items/ItemFolderSettings.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace itemtests {

void RegisterItemWindowTestClasses()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work begins, so a further call returns at once and nothing is registered
    // twice.
    done = true;
    RegisterAllFrameworkTypes();
    // Added before RegisterAllPersistentClasses runs, so that the item window classes are among
    // those it registers.
    AddClassRegistration({"item windows", &RegisterItemWindowClasses});
    RegisterAllPersistentClasses();
    TheDictionary().openWithLanguage(BINARY_DIR "/diction.ary", Dictionary::BaseLanguage);
    RegisterReportFields(FieldGroupAll);
}

const std::vector<DetailOwnershipCase>& DetailOwnershipCases()
{
    // Modes 1, 2 and 6 delete the source whatever the outcome and mode 3 never does. Mode 4 keeps
    // it only when accepted, since a refused hand-over ends in a cancel.
    static const std::vector<DetailOwnershipCase> cases = {
        {1, DetailAccepted, true}, {1, DetailCancelled, true}, {1, DetailRefused, true},
        {2, DetailAccepted, true}, {2, DetailCancelled, true}, {2, DetailRefused, true},
        {3, DetailAccepted, false}, {3, DetailCancelled, false}, {3, DetailRefused, false},
        {4, DetailAccepted, false}, {4, DetailCancelled, true}, {4, DetailRefused, true},
        {6, DetailAccepted, true}, {6, DetailCancelled, true}, {6, DetailRefused, true},
    };
    return cases;
}

Part* DimensionFixturePart()
{
    auto* part = new Part;
    // Wraps the elements in one path on one island and appends it to the part, so each call below
    // makes a separate island. The caller receives the part as a raw pointer.
    auto island = [&](int32_t kind, std::initializer_list<PathElement*> elements) {
        auto* made = new Island(kind);
        auto* path = new IslandPath("CT");
        for (PathElement* e : elements)
            path->append(e);
        made->appendPath(path);
        part->appendIsland(made);
    };
    // Each line starts where the one before ended and the last returns to the origin, so the
    // outline is closed.
    island(IslandOuter, {new LineElement(0, 0, 200, 0), new LineElement(200, 0, 200, 100),
                         new LineElement(200, 100, 0, 100), new LineElement(0, 100, 0, 0)});
    island(IslandInner, {new CircleElement(50, 50, 20, 0, 0)});
    island(IslandInner, {new ArcElement(150, 50, 30, 0, 60, 0)});
    return part;
}

std::string TypedTranscript(Window* owner, const std::function<void(Window* console)>& run)
{
    // Created without WS_VISIBLE, so the pane does not appear on the owner while the command
    // writes to it.
    auto* pane = new TextOutputWindow(owner, LayoutRule::constructWithRect(IntRect(0, 0, 10, 10)), WS_CHILD, 4096);
    run(pane);
    std::string text;
    // An empty first line adds nothing, so a pane that starts with one and a pane that does not
    // give the same text: the lines "", "a", "b" and the lines "a", "b" both become "\na\nb".
    for (int i = 0; i < pane->lineCount(); ++i)
        text.append(i == 0 && pane->line(0).isEmpty() ? "" : "\n").append(pane->line(i).c_str());
    DestroyWindow(pane->handle());
    return text;
}

Item* MakeFixtureFitting(int classId, int pattern)
{
    int count = 0;
    const ItemClassEntry* rows = ItemClassTable(count);
    Item* item = nullptr;
    // Rows without a factory are passed over. The search ends at the first item made, and the
    // result is null when no row with the class id yields one.
    for (int i = 0; i < count && !item; ++i)
        if (rows[i].classId == classId && rows[i].factory)
            item = rows[i].factory(pattern);
    if (item)
        item->ensureCalculated();
    return item;
}

std::unique_ptr<Item> OptionGridItem()
{
    std::unique_ptr<Item> item(itemtests::MakeFixtureFitting(1010, 40));
    // The fitting's own options are removed first, so that the five added below stand at positions
    // 0 to 4.
    item->options.deleteAllObjects();
    item->addOption(new RangeOption(0, 5, 0, 10, 4096));
    auto* hidden = new RangeOption(1, 0, 0, 10, 4096);
    hidden->kind = OptionKindInactive;
    item->addOption(hidden);
    auto* kept = new RangeOption(2, 3, 0, 10, 4096);
    kept->keepsValue = 1;
    item->addOption(kept);
    auto* locked = new RangeOption(3, 4, 0, 10, 4096);
    locked->locked.value = 1;
    item->addOption(locked);
    // The -1 ends the list of choices, as the constructor is given no count.
    const int32_t choices[] = {1923, 1924, -1};
    item->addOption(new ChoiceOption(4, 0, 4096, choices));
    return item;
}

// A catalogue item of a fitting class as the catalogue saves it: named after its file.
bool WriteFixtureFitting(const String& path, int classId, int pattern)
{
    Item* item = MakeFixtureFitting(classId, pattern);
    if (!item)
        return false;
    JobItem jobItem;
    jobItem.setItem(item);
    // Must come before the save, because the item takes its name from the path passed here.
    jobItem.afterLoad(0x1, path.c_str(), true);
    return jobItem.saveToFile(path.c_str(), 0) != 0;
}

bool WriteFixturePlainItem(const String& path, const char* name)
{
    // Here the name is given separately, so it need not agree with the file name.
    JobItem item;
    item.itemName = name;
    return item.saveToFile(path.c_str(), 0) != 0;
}

void WriteFixtureCatalogue(const String& folder)
{
    WriteFixtureFitting(folder.plus("Round straight.ITM"), 1010, 40);
    WriteFixtureFitting(folder.plus("Taper.ITM"), 1217, 1);
    // The directory has to exist before the two items can be saved into it.
    CreateDirectoryA(folder.plus("Ducts.COL").c_str(), nullptr);
    WriteFixturePlainItem(folder.plus("Ducts.COL/First in ducts.ITM"), "First in ducts");
    WriteFixturePlainItem(folder.plus("Ducts.COL/Second in ducts.ITM"), "Second in ducts");
    CreateDirectoryA(folder.plus("More.CAL").c_str(), nullptr);
    testkit::WriteShortcut(folder.plus("Link.LNK").c_str(), folder.plus("Taper.ITM").c_str());
    // Has the extension of a catalogue folder but is a plain file, so code that goes by the name
    // alone would wrongly list it as a folder.
    testkit::WriteBytes(folder.plus("X.CAL").c_str(), "a file, not a catalogue folder");
}

int CatalogueRecorder::onRequest(WindowMessage& m)
{
    auto* request = reinterpret_cast<FrameRequest*>(m.lParam);
    // The pointer arrives as a bare number in lParam, so it is checked before it is used. A
    // request that is not live is neither recorded nor deleted, and 0 is returned.
    if (!FrameRequest::isLive(request))
        return 0;
    RecordedCatalogueRequest record;
    record.code = request->code;
    // Each cast gives null unless the request is of that type, so a request of another kind is
    // recorded with its code alone.
    if (auto* add = dynamic_cast<AddItemFilesRequest*>(request))
        for (String* path : add->paths)
            record.paths.push_back(path->c_str());
    if (auto* open = dynamic_cast<OpenItemRequest*>(request)) {
        record.paths.push_back(open->path.c_str());
        record.mode = open->fromCatalogue;
        record.flag = open->partEditorOnly;
        // The record takes over the item, and the copy put into records shares it, so it outlives
        // the request.
        record.item.reset(open->item);
    }
    if (auto* dxf = dynamic_cast<ExportPartsDxfRequest*>(request))
        for (String* path : dxf->paths)
            record.paths.push_back(path->c_str());
    if (auto* save = dynamic_cast<SaveItemsRequest*>(request)) {
        record.paths.push_back(save->path.c_str());
        record.flag = save->askOverwrite;
        // For a save, mode holds the number of items rather than a mode.
        record.mode = save->items.count();
    }
    if (auto* import = dynamic_cast<ImportPartsRequest*>(request)) {
        record.paths.push_back(import->folder.c_str());
        record.flag = import->kinds;
    }
    if (auto* show = dynamic_cast<ShowCatalogueFolderRequest*>(request)) {
        // A request without a folder is recorded as an empty path, so a test still sees that it
        // came.
        record.paths.push_back(show->folder ? show->folder->path.c_str() : "");
        record.flag = show->refreshFolders;
    }
    records.push_back(record);
    // Safe only at this point, after the paths have been copied into the record as strings.
    delete request;
    return 1;
}

}  // namespace itemtests
