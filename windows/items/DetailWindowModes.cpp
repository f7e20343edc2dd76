/*
 * Sets how the job item window behaves in the mode it is opened in, mainly from a table with one
 * row per mode. ApplyDetailModeDefaults completes the copy of the item, and BuildHandOverRequest
 * turns the item into a request to save, add or refresh it. Whether the source item is deleted
 * depends on the mode and on how the window was closed. The last functions derive tabs and view
 * counts from the item itself.
 */
#include "windows/items/DetailWindowModes.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "foundation/File.h"
#include "frame/FrameRequest.h"
#include "items/model/Item.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"

namespace {

constexpr int32_t AllFields = -1;
// Every bit set except bit 16.
constexpr int32_t AllFieldsButCatalogue = ~0x10000;

// One row per mode the window opens in; mode 5 has none.
const DetailModeRow DetailModeRows[] = {
    // mode, status, lock, field mask, develops, picture, DXF, hand-over
    {1, 814, true, 0x297D0, false, true, false, DetailHandOverSave},
    {2, 815, true, 0xDB1E, true, true, false, DetailHandOverSave},
    {3, 816, false, AllFieldsButCatalogue, true, false, true, DetailHandOverRefresh},
    {4, 817, false, AllFields, true, false, true, DetailHandOverAdd},
    {6, 819, false, 0xDB1E, true, false, false, DetailHandOverSave},
};

void TakeDefaultSpecification(JobItem& copy)
{
    copy.specificationIndex = GetDatabase().takeoff().categoryDefault(copy.mainCategory());
}

}  // namespace

const DetailModeRow* DetailMode(int mode)
{
    for (const DetailModeRow& row : DetailModeRows)
        if (row.mode == mode)
            return &row;
    return nullptr;
}

bool IsCatalogueDetailMode(int mode)
{
    return mode == 1 || mode == 2 || mode == 6;
}

ItemWindowSwitches& TheItemWindowSwitches()
{
    return GetDatabase().setup().switches.itemWindows;
}

// A mode without a row, such as 5, gets the empty mask 0.
int32_t DetailFieldMask(int mode)
{
    const DetailModeRow* row = DetailMode(mode);
    return row ? row->fieldMask : 0;
}

void ApplyDetailModeDefaults(const ItemWindowRequest& request, JobItem& copy)
{
    Job* job = request.job;
    // One missing value is enough to replace both: material 3 with gauge -1 takes the job's
    // template material and gauge, not just the gauge.
    if (copy.mode == 0 && job && copy.usesMaterial() && (copy.material < 0 || copy.gauge < 0)) {
        // Both go together: a gauge belongs to its material.
        copy.material = job->templateMaterial();
        copy.gauge = job->templateGauge();
    }
    if (copy.quantity < 1)
        copy.quantity = 1;
    if (request.kind == 4 && job)
        job->applyItemDefaults(copy, false);

    // A catalogue item opened in mode 6 is treated as if it were being added, provided its own
    // mode is 0. The specification default is set after applyItemDefaults and so has the last
    // word.
    const bool likeAdd = request.kind == 4 || (request.kind == 6 && copy.mode == 0);
    // This comes after the template values were filled in above, so an item of kind 1 ends with
    // material and gauge at -1 whatever the job offers.
    if (request.kind == 1) {
        copy.specificationIndex = 0;
        copy.material = -1;
        copy.gauge = -1;
        copy.refreshFromItem(0, 0);
    } else if (likeAdd) {
        TakeDefaultSpecification(copy);
        copy.refreshFromItem(1, 1);
    } else if (copy.mode != 0) {
        copy.refreshDeveloped();
    } else {
        copy.refreshFromItem(0, 0);
    }
}

// The request is newly allocated and passes to the caller; a kind without a row gives null, so the
// result has to be checked.
FrameRequest* BuildHandOverRequest(const ItemWindowRequest& request, int addSwitch)
{
    const DetailModeRow* row = DetailMode(request.kind);
    if (!row)
        return nullptr;
    switch (row->handOver) {
    case DetailHandOverSave: {
        auto* save = new SaveItemsRequest;
        save->items.insertAt(request.item);
        // Mode 6 saves to the folder part of the path, asks before overwriting whatever
        // confirmReplace says, and writes the picture as well.
        if (request.kind == 6) {
            save->path = FolderPart(request.path.c_str(), false);
            save->askOverwrite = 1;
            save->writePicture = 1;
        } else {
            save->path = request.path;
            save->askOverwrite = request.confirmReplace;
            save->writePicture = 0;
        }
        return save;
    }
    case DetailHandOverAdd: {
        auto* add = new AddItemsRequest;
        add->items.insertAt(request.item);
        add->splitQuantities = addSwitch;
        return add;
    }
    default:
        return new RefreshItemsRequest(request.item);
    }
}

// Cancelling is tested first and outweighs accepted. Cancelled, mode 4 owns its source and mode 3
// does not; accepted, modes 1, 2 and 6 own it; with neither set the source is left alone.
bool DetailWindowOwnsSource(int mode, bool accepted, bool cancelled)
{
    if (cancelled)
        return mode != 3;
    return accepted && IsCatalogueDetailMode(mode);
}

void ReleaseDetailSource(int mode, bool accepted, bool cancelled, JobItem*& source)
{
    if (!DetailWindowOwnsSource(mode, accepted, cancelled))
        return;
    delete source;
    // The caller's pointer is cleared through the reference, so a second call deletes nothing.
    source = nullptr;
}

// The numbers are the tab ids of DetailWindowTabDefaults in rising order. An item without options,
// category 32 or a second side gets 1, 3, 4.
std::vector<int> DetailTabKinds(const JobItem& copy)
{
    std::vector<int> kinds{1};
    if (copy.hasCategory32() || (copy.item && copy.item->hasOptions()))
        kinds.push_back(2);
    kinds.push_back(3);
    kinds.push_back(4);
    if (DetailHasSecondSide(copy))
        kinds.push_back(5);
    return kinds;
}

bool DetailHasSecondSide(const JobItem& copy)
{
    // The thickness mode builds its second pass from the lining, not from a second side.
    return copy.item && copy.item->wantsSecondPass() == 1 && GetDatabase().takeoff().thicknessMode == 0 &&
           copy.secondPassEnabled != 0;
}

// Counts other than 1 and 2 become 4, so 0 and 3 both give 4.
int DetailViewCount(int itemViewCount)
{
    return itemViewCount == 1 || itemViewCount == 2 ? itemViewCount : 4;
}

bool ItemHasFixedModel(const Item* item)
{
    return item && item->modelHintB != 0;
}

// A null item counts as having no fixed model and gets 4 views.
int ItemViewCount(const Item* item)
{
    return ItemHasFixedModel(item) ? 1 : 4;
}
