/*
 * Turns a DXF drawing into a job item in stages that hand on their results through members. The
 * reader calls back into partForInsertion while read runs, so finished parts gather in the parts
 * list and the layers in drawingLayers. The stages rely on this order: read, makeJobItem,
 * resolveLayerTools, confirmLayerTools, applyLayerTools, and takeJobItem last, because the
 * confirming and applying steps return at once when no job item is held. The reader has to outlive
 * read, since its blocks, error detail and record of islands are used by the later stages.
 */
#include "exchange/DxfImport.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

enum : int {
    TextDxfNone = 38,
    TextDxfNotOpened = 844,
    TextDxfDamaged = 845,
    TextDxfUnknownBlock = 846,
    TextDxfRead = 848
};

constexpr int DxfPatternNumber = 998;

// Only the first two characters count, so "CT5" is looked up as "CT" and answers true, while "NT0"
// answers false. Codes shorter than two characters are turned away first, because strstr would
// find an empty string or a lone "C" in the list.
bool DxfOuterCode(const String& code)
{
    if (code.length() < 2)
        return false;
    const char head[3] = {code.c_str()[0], code.c_str()[1], 0};
    return std::strstr("CT,BT", head) != nullptr;
}

}  // namespace

DxfImportHooks& TheDxfImportHooks()
{
    static DxfImportHooks hooks;
    return hooks;
}

DxfImport::DxfImport(const char* path, bool buildOutlines) : path(path ? path : ""), outlinesOff(!buildOutlines)
{
    setupValues.loadFromDatabase();
}

DxfImport::~DxfImport()
{
    // The reader goes first: it was given this object and the address of drawingLayers.
    reader.reset();
    delete receiving;
    parts.deleteAllObjects();
    drawingLayers.deleteAllObjects();
}

int DxfImport::read(const volatile int* cancelFlag, DxfProgress* progress)
{
    // Everything left from an earlier reading is dropped first, so the same import can read again
    // without mixing two drawings.
    reader.reset();
    status = "";
    parts.deleteAllObjects();
    drawingLayers.deleteAllObjects();
    delete receiving;
    receiving = nullptr;
    reader = std::make_unique<DxfReader>(path.c_str(), this, cancelFlag, progress, outlinesOff, &drawingLayers,
                                         setupValues);
    if (reader->error() == DxfNoError) {
        receiving = new Part;
        if (reader->hasNestedInsertions())
            reader->expandNestedInsertions();
        // The member is passed afresh on each round because partForInsertion may have put a new
        // part in its place during the last one.
        while (reader->readEntity(receiving, &drawingLayers)) {
        }
        if (cancelFlag && *cancelFlag) {
            // Only the part still being filled is dropped here; parts that partForInsertion
            // already finished stay in the list.
            delete receiving;
        } else {
            reader->dropEmptyLayers();
            Extent box;
            receiving->extents(box, MaskSelectableAll);
            parts.insertAt(receiving, -1);
        }
        // By now the part is either deleted or owned by the list, so the pointer must be cleared
        // or the destructor would delete it a second time.
        receiving = nullptr;
    }
    // Asked after the loop, so that an error met halfway through the entities is caught as well as
    // one from opening.
    errorCode = reader->error();
    return errorCode;
}

// Answers null outside a reading. An insertion with part data closes the current part and starts a
// new one, but only if the current one holds something; so three such insertions in a row, each
// with geometry, give three parts and no empty one in front.
Part* DxfImport::partForInsertion(const DxfPartData* partData)
{
    if (!receiving)
        return nullptr;
    if (partData && receiving->hasElements(MaskAll)) {
        Extent box;
        receiving->extents(box, MaskSelectableAll);
        parts.insertAt(receiving, -1);
        receiving = new Part;
    }
    return receiving;
}

int DxfImport::makeJobItem()
{
    Dictionary& dictionary = TheDictionary();
    switch (errorCode) {
    case DxfFileNotOpened:
        status.format("%s %s!", dictionary.text(TextDxfNotOpened), path.c_str());
        break;
    case DxfDamaged:
    case DxfUnknownBlock:
        status = dictionary.text(errorCode == DxfDamaged ? TextDxfDamaged : TextDxfUnknownBlock);
        if (reader && !reader->errorDetail().isEmpty())
            status.appendFormat(" (%s)", reader->errorDetail().c_str());
        break;
    default:
        status = dictionary.text(TextDxfRead);
        break;
    }
    if (errorCode != DxfNoError)
        return 0;

    item = std::make_unique<JobItem>();
    item->setNamesFromPath(path.c_str(), false);
    item->material = -1;
    item->gauge = -1;
    item->quantity = 1;
    item->blanks = 1;
    item->patternNumber = DxfPatternNumber;
    item->categoryBits = JobCategoryPartItem;
    for (int i = 0; i < parts.count(); ++i) {
        Part* part = parts.at(i);
        if (!part)
            continue;
        if (!part->hasElements(MaskAll)) {
            delete part;
            continue;
        }
        // Copied before the hand-over, because the job item owns the part from then on and may
        // merge it with an equal one.
        const String name = part->name;
        const int index = item->addPart(part, -1, -1, 1);
        applyPartData(index, name);
    }
    // The parts now belong to the job item or are deleted, so the list must forget them without
    // deleting. Owning is switched on again for the next reading.
    parts.setOwns(false);
    parts.setSize(0);
    parts.setOwns(true);
    converted = true;
    return 1;
}

// Finds the block by the part's name, the first match counting. A part without such a block, or
// whose block has no part data, keeps the values addPart gave it.
void DxfImport::applyPartData(int partIndex, const String& partName)
{
    JobPart* part = item ? item->parts.at(partIndex) : nullptr;
    if (!part || !reader)
        return;
    const DxfBlock* block = nullptr;
    for (const DxfBlock* b : reader->blocks())
        if (b && b->name().equals(partName)) {
            block = b;
            break;
        }
    if (!block || !block->partData)
        return;
    const DxfPartData& data = *block->partData;
    // The material and gauge the drawing names; without them the part waits for the user's choice.
    int material = -1, gauge = -1;
    MaterialTable* table = MaterialsOf(GetDatabase());
    if (table && table->findGauge(data.text1.c_str(), data.real2, material, gauge) && gauge >= 0) {
        part->material = material;
        part->gauge = gauge;
    } else {
        status.appendFormat("\n%s: %s %g", partName.c_str(), data.text1.c_str(), data.real2);
    }
    // A missing or negative quantity counts as 1. With integer3 at 4 and the item quantity of 1
    // set in makeJobItem, perItem and remaining both become 4.
    const int quantity = std::max(1, data.integer3);
    part->perItem = quantity;
    part->remaining = quantity * std::max(1, item->quantity);
}

JobItem* DxfImport::takeJobItem()
{
    return item.release();
}

void DxfImport::resolveLayerTools(volatile int* cancelFlag)
{
    const String none = TheDictionary().text(TextDxfNone);
    for (LayerToolAssignment* layer : drawingLayers) {
        if (cancelFlag && *cancelFlag)
            return;
        if (!layer)
            continue;
        // Defaults for a layer that the set-up does not list; a matching import record overwrites
        // them below.
        layer->layerRef = none;
        layer->tool = setupValues.outlineToolCode;
        layer->option1 = setupValues.toolNumbers[0];
        layer->option2 = setupValues.toolNumbers[1];
        layer->option3 = setupValues.toolNumbers[2];
        const LayerToolAssignment* listed = nullptr;
        for (const LayerToolAssignment* record : setupValues.layerList)
            if (record && record->recordKind == LayerKindImport && record->name.equals(layer->name)) {
                listed = record;
                break;
            }
        if (!listed)
            continue;
        // The third option is not copied, so it keeps the set-up's value whichever record is
        // taken.
        auto take = [&](const LayerToolAssignment& from) {
            layer->layerRef = from.layerRef;
            layer->setEnabled(from.enabled);
            layer->tool = from.tool;
            layer->option1 = from.option1;
            layer->option2 = from.option2;
        };
        take(*listed);
        // A layer switched off stops here, since taking the table record as well would overwrite
        // its enabled state.
        if (!listed->enabled)
            continue;
        for (const LayerToolAssignment* record : setupValues.layerTable)
            if (record && record->layerRef.equals(listed->layerRef)) {
                take(*record);
                break;
            }
    }
}

void DxfImport::confirmLayerTools(volatile int* cancelFlag, DxfLayerConfirmer* confirmer)
{
    if (!confirmer)
        confirmer = TheDxfImportHooks().confirmer;
    JobPart* first = item ? item->parts.at(0) : nullptr;
    if (!confirmer || !first || !first->geometry || drawingLayers.count() <= 1)
        return;
    // The confirmer edits drawingLayers in place, which is how the user's changes reach
    // applyLayerTools.
    if (!confirmer->confirm(drawingLayers, *first->geometry, path.c_str()) && cancelFlag)
        *cancelFlag = 1;
}

void DxfImport::applyLayerTools()
{
    if (!item || !reader)
        return;
    // The islands the reader made, found again in the parts the job item kept (equal parts were merged).
    std::unordered_map<const Island*, const DxfReader::MadeIsland*> madeBy;
    for (const DxfReader::MadeIsland& made : reader->islandsMade())
        madeBy[made.island] = &made;
    struct Held {
        Part* part;
        Island* island;
        const DxfReader::MadeIsland* made;
    };
    std::vector<Held> held;
    for (JobPart* jobPart : item->parts)
        if (jobPart && jobPart->geometry)
            for (Island* island : jobPart->geometry->islands) {
                // The search runs from the islands the job item still holds to the reader's
                // records. The address of an island lost in a merge is thus compared but never
                // followed.
                auto found = island ? madeBy.find(island) : madeBy.end();
                if (found != madeBy.end() && found->second->part != nullptr)
                    held.push_back({jobPart->geometry, island, found->second});
            }

    for (LayerToolAssignment* layer : drawingLayers) {
        if (!layer)
            continue;
        // Pointers into held stay valid because nothing is added to it after the loop above.
        std::vector<Held*> islands;
        for (Held& h : held)
            if (h.island && h.made->layer.equals(layer->name))
                islands.push_back(&h);
        if (islands.empty())
            continue;
        const LayerToolAssignment* listed = setupValues.findLayer(layer->name.c_str(), 0);
        const String toolName = listed ? listed->layerRef : layer->layerRef;
        // Positions count from 1, so position 1 is record 0 of the table; a found record's tool
        // replaces the layer's own.
        const int position = setupValues.findTableRecord(toolName.c_str());
        if (position > 0)
            layer->tool = setupValues.layerTable.at(position - 1)->tool;
        for (Held* h : islands)
            h->island->setLayer(position);
        const int32_t numbers[DxfClassCount] = {layer->option1, layer->option2, layer->option3};
        for (Held* h : islands) {
            // The island's class picks the number: class 0 takes option1, class 1 option2. The
            // clamp keeps a class outside the range from reading past the array.
            const int32_t number = numbers[std::clamp(h->made->islandClass, 0, DxfClassCount - 1)];
            if (!layer->enabled || number == 0) {
                h->part->islands.eraseValue(h->island, true);
                h->part->invalidate(true, true, true);
                // Cleared so that a later layer of the same name passes over the erased island.
                h->island = nullptr;
                continue;
            }
            // With tool "CT5", number 1 gives "CT5" and an outer island, and number 2 gives "NT0"
            // and an open one. Other numbers, and 1 when the layer has no tool, fall back to the
            // outline tool.
            String code = number == 1 && !layer->tool.isEmpty() ? layer->tool
                          : number == 2                          ? String("NT0")
                                                                 : setupValues.outlineToolCode;
            const int side = setupValues.toolSide ? setupValues.toolSide(code.c_str()) : 0;
            h->island->kind = DxfOuterCode(code) ? IslandOuter : IslandOpen;
            for (IslandPath* islandPath : h->island->paths)
                if (islandPath) {
                    islandPath->name = code;
                    islandPath->directionCode = side;
                }
            h->island->invalidate(true);
        }
    }
}
