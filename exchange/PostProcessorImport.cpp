// Part files read by a machine's post-processor plug-in: the plug-in parses the file (text lines, or one
// binary buffer when it says it reads binary files), the NC program reader turns the parsed commands into
// elements, and the cut elements become the outlines of one part.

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
#include <string>

namespace {

// Ends closer than this are one outline; farther apart the next element begins a new one.
constexpr double OutlineGap = 0.01;

enum : int32_t { CommandToolOn = 2, CommandToolOff = 3 };

// The cut elements of the program, an outline for every cut (or every run of joined elements when the
// program never switches a tool on); traverses are left out. Null when nothing was cut.
Part* ProgramPart(const NcProgramReader& reader, bool raw)
{
    bool anyToolOn = false;
    for (int c = 0; c < reader.commandCount() && !anyToolOn; ++c)
        anyToolOn = reader.command(c)->code == CommandToolOn;

    PartOutlineBuilder builder(raw ? 0 : 1);
    builder.beginPart();
    bool cutting = !anyToolOn;
    bool open = false;
    Point3 lastEnd;
    int elements = 0;
    int previousLast = -1;
    for (int c = 0; c < reader.commandCount(); ++c) {
        const PplArgs* command = reader.command(c);
        const int last = reader.elementRange(c, true);
        const int first = previousLast + 1;
        previousLast = std::max(previousLast, last);
        if (command->code == CommandToolOn) {
            if (open)
                builder.closeOutline(1);
            open = false;
            cutting = true;
            if (command->text && command->text[0])
                builder.pathLayer = command->text;
            continue;
        }
        if (command->code == CommandToolOff) {
            if (open)
                builder.closeOutline(1);
            open = false;
            cutting = false;
            continue;
        }
        if (!cutting)
            continue;
        for (int e = first; e <= last; ++e) {
            PathElement* element = reader.element(e);
            if (!element)
                continue;
            if (open && element->startPoint().distanceTo(lastEnd) > OutlineGap) {
                builder.closeOutline(1);
                open = false;
            }
            int added = 0;
            switch (element->kind) {
            case KindLine: added = builder.addLine(element->startPoint(), element->endPoint(), 0); break;
            case KindArc: {
                auto* arc = static_cast<ArcElement*>(element);
                added = builder.addArc(Point3(arc->cx, arc->cy), arc->r, arc->angleStart, arc->angleEnd,
                                       arc->clockwise, 0);
                break;
            }
            case KindCircle: {
                auto* circle = static_cast<CircleElement*>(element);
                added = builder.addCircle(Point3(circle->cx, circle->cy), circle->r, circle->angleStart,
                                          circle->clockwise, 0);
                // A circle is an outline of its own.
                if (added) {
                    builder.closeOutline(1);
                    ++elements;
                    continue;
                }
                break;
            }
            default: break;  // marks and texts are not part of the outline
            }
            if (added) {
                open = true;
                lastEnd = element->endPoint();
                ++elements;
            }
        }
    }
    Part* part = builder.takePart();
    if (part && elements == 0) {
        delete part;
        part = nullptr;
    }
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
    Part* part = ProgramPart(reader, raw);
    if (!part) {
        errorText.appendFormat("\nUnable to make item from [%s]", path);
        return nullptr;
    }
    JobItem* item = NewPartJobItem(path);
    item->addPart(part, -1, -1, 1);
    messageText = reader.description();
    return item;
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
