// Part files read by a machine's post-processor plug-in: the plug-in parses the file (text lines, or one
// binary buffer when it says it reads binary files), and the NC program reader makes the job item of it:
// its quantity, mark, contract and material from the file, its part from the contours the program cuts.

#include "costing/imports/DosPartFileImporter.h"
#include "database/Database.h"
#include "foundation/NumberText.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Part.h"
#include "geometry/PartOutlineBuilder.h"
#include "geometry/PathElement.h"
#include "exchange/PartImport.h"
#include "jobs/JobItem.h"
#include "nc/NcProgramReader.h"
#include "nc/PostProcessorModule.h"
#include "plugins/common/PluginAbi.h"
#include "tables/machines/Machine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ends closer than this are one outline; farther apart the next element begins a new one.
constexpr double OutlineGap = 0.01;

// The part the reader made, as the import keeps it: each of its contours (one from every tool on to its tool
// off, rip cuts left out) through the outline builder, which tells holes from outlines once all are known,
// makes whole circles of full turns and, unless raw, gives the layers' leads. Islands that hold no line or arc
// (marks, texts) stay as the reader made them. Null when nothing is cut.
Part* ImportedPart(const Part& made, bool raw)
{
    PartOutlineBuilder builder(raw ? 0 : 1);
    builder.beginPart();
    std::vector<const Island*> kept;
    int elements = 0;
    for (const Island* island : made.islands) {
        if (!island)
            continue;
        bool cuts = false;
        for (const IslandPath* path : island->paths) {
            if (path && path->name.length() > 0)
                builder.pathLayer = path->name;
            for (int e = 0; path && e < path->count(); ++e) {
                const PathElement* element = path->element(e);
                int added = 0;
                switch (element->kind) {
                case KindLine: added = builder.addLine(element->startPoint(), element->endPoint(), 0); break;
                case KindArc: {
                    auto* arc = static_cast<const ArcElement*>(element);
                    added = builder.addArc(Point3(arc->cx, arc->cy), arc->r, arc->angleStart, arc->angleEnd,
                                           arc->clockwise, 0);
                    break;
                }
                case KindCircle: {
                    auto* circle = static_cast<const CircleElement*>(element);
                    added = builder.addCircle(Point3(circle->cx, circle->cy), circle->r, circle->angleStart,
                                              circle->clockwise, 0);
                    break;
                }
                default: break;
                }
                if (added) {
                    cuts = true;
                    ++elements;
                }
            }
        }
        if (cuts)
            builder.closeOutline(1);
        else
            kept.push_back(island);
    }
    Part* part = builder.takePart();
    if (part && elements == 0) {
        delete part;
        return nullptr;
    }
    for (const Island* island : kept)
        if (Island* copy = island->clone())
            part->appendIsland(copy);
    return part;
}

}  // namespace

JobItem* PartImport::ImportPartsThroughPostProcessor(const char* path, Machine* machine, volatile int* cancelFlag,
                                                PartImportProgress* progress)
{
    filterPlugin = false;
    NcProgramReader reader(machine, false);
    PostProcessorModule* module = reader.module();
    if (!machine || !reader.plugin().isLoaded() || !module) {
        errorText.appendFormat("\nInvalid Post Processor [%s]", machine ? machine->name.c_str() : "");
        return nullptr;
    }
    bool binary = false;
    if (module->callWithValues("PPLBinary", nullptr, {0.0}) && module->args())
        binary = int(module->args()->value(0)) != 0;
    filterPlugin = module->PPLToolSupport().equalsNoCase("*FILTER*");

    std::ifstream in(path ? path : "", binary ? std::ios::binary : std::ios::in);
    if (!in) {
        errorText.appendFormat("\nUnable to open [%s]", path ? path : "");
        return nullptr;
    }
    // The bar counts the file's bytes.
    in.seekg(0, std::ios::end);
    const std::streamoff size = std::max<std::streamoff>(0, in.tellg());
    in.seekg(0, std::ios::beg);
    const int steps = int(std::min<std::streamoff>(size, INT_MAX));
    if (progress)
        progress->pushStage(std::max(1, steps));
    int parsed = 0;
    if (binary) {
        const std::vector<unsigned char> buffer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (progress)
            progress->setPosition(steps);
        if (!isCancelled(cancelFlag))
            parsed = reader.parseBinary(buffer, cancelFlag);
    } else {
        std::vector<String> lines;
        std::string line;
        while (!isCancelled(cancelFlag) && std::getline(in, line)) {
            String trimmed(line.c_str());
            trimmed.trim(0);
            lines.push_back(trimmed);
            if (progress && in.tellg() >= 0)
                progress->setPosition(int(std::min<std::streamoff>(in.tellg(), steps)));
        }
        lines.emplace_back("END*OF*FILE");
        if (!isCancelled(cancelFlag))
            parsed = reader.parseText(lines, cancelFlag, false);
    }
    if (progress)
        progress->popStage();
    if (isCancelled(cancelFlag))
        return nullptr;
    if (parsed <= 0) {
        errorText.appendFormat("\nUnable to parse [%s]", path);
        return nullptr;
    }
    reader.buildElements();
    if (reader.beyondRangeCommand() >= 0) {
        errorText.appendFormat("\nA coordinate beyond the working range of %.0f in command %i of [%s]", CoordinateLimit,
                               reader.beyondRangeCommand() + 1, path);
        return nullptr;
    }
    std::unique_ptr<JobItem> item(reader.makeItem(true));
    Part* part = item && item->parts.count() > 0 && item->parts.at(0) && item->parts.at(0)->geometry
                     ? ImportedPart(*item->parts.at(0)->geometry, raw)
                     : nullptr;
    if (!part) {
        errorText.appendFormat("\nUnable to make item from [%s]", path);
        return nullptr;
    }
    item->parts.deleteAllObjects();
    // The file's mark names the item, its contract is the order; without a mark the file's name stays.
    const String mark = item->itemName;
    item->setNamesFromPath(path, false);
    if (!mark.isEmpty())
        item->itemName = mark;
    item->categoryBits |= JobCategoryPartItem;
    // The file's material is taken when the database holds it as named; nobody is asked here (this runs on
    // the import's worker), so an unknown one is named in the summary and left for the material question.
    messageText = reader.description();
    int material = -1, gauge = -1;
    const String& named = reader.materialNameText();
    if (!named.isEmpty() &&
        !GetDatabase().resolveMaterial(named.c_str(), reader.materialThickness(), 0, &material, &gauge, 0)) {
        material = gauge = -1;
        messageText.appendFormat("\n%s: %s", item->fullName().c_str(), reader.materialDescription().c_str());
    }
    item->material = material;
    item->gauge = gauge;
    item->addPart(part, material, gauge, 1);
    return item.release();
}

JobItem* PartImport::importDstv(const char* path, volatile int* cancelFlag, PartImportProgress* progress)
{
    Database& database = GetDatabase();
    importMachine = nullptr;
    for (int i = 0; i < database.machineCount() && !importMachine; ++i) {
        Machine* machine = database.machine(i);
        if (machine && std::strstr(machine->pluginPath.c_str(), "steelpost"))
            importMachine = machine;
    }
    return ImportPartsThroughPostProcessor(path, importMachine, cancelFlag, progress);
}
