// drive_fixture: puts what a driven run of TWMAIN starts from into an installation, with the program's own
// code and start-up. Usage (paths in either separator):
//   drive_fixture INSTALLATION job NAME ITEMFILE...   the job drawings/NAME.BXJ of those catalogue items, two
//                                                     of each, in the installation's first material
//   drive_fixture INSTALLATION archive-job NAME ITEMFILE...  as job, as the archive job drawings/NAME.ESJ that
//                                                     carries the tables with it
//   drive_fixture INSTALLATION process NAME           a stored process NAME that nests and writes NC (no print)
//   drive_fixture INSTALLATION merged ORIGIN          a copy of the first seam, as merged in from ORIGIN
//   drive_fixture INSTALLATION count JOBFILE          prints "items I sheets S" of the job file
//   drive_fixture INSTALLATION sheets JOBFILE         prints "sheet W x H parts P" for every sheet of the job file
//   drive_fixture INSTALLATION outlines JOBFILE       prints every sheet's placed parts as NC output cuts them,
//                                                     for catalogue_nest_check.py (nesting/tests/PlacedOutlineKit.h)
//   drive_fixture INSTALLATION overlap JOBFILE        on the first sheet of the job file that holds two different
//                                                     parts, the second moved onto the first (their boxes'
//                                                     centres together), as the sheets window would never leave
//                                                     them; prints "sheet N" (its place among the sheets), then
//                                                     both parts as NC output names them, one a line
//   drive_fixture INSTALLATION stock W H              every gauge of the first material stocks sheets W x H
//   drive_fixture INSTALLATION groups                 prints "machines M, in a machine group G"
//   drive_fixture INSTALLATION nc-read PROGRAM        prints "program commands C elements E length L" of the
//                                                     NC program read back through the current machine's
//                                                     post-processor; 1 when it reads no cut
//   drive_fixture INSTALLATION formed-job NAME ITEMFILE...  as job, one of each, its parts formed apart
//   drive_fixture INSTALLATION formed JOBFILE         prints "formed W x H angle A length L number N file
//                                                     PATH" for every separately formed part of the job file
//                                                     (its size and length as it is cut, allowances drawn)
//   drive_fixture INSTALLATION barcodes NAME ITEMFILE...  the job as job makes it with the item numbers
//                                                     1001, 1002 ... (printed one a line), barcode.brx
//                                                     choosing Code 128 with quiet zones, and the item list's
//                                                     item number column printed as barcodes
//   drive_fixture INSTALLATION labels NAME ITEMFILE...    the job as barcodes makes it with its parts placed on
//                                                     one sheet, a part label layout (item number, part
//                                                     number, item number as Code 128 bars) and a label
//                                                     stock of 2 x 4 labels from the paper's edge for the
//                                                     part labels; prints the expected labels, one a line:
//                                                     "ITEMNUMBER PARTLABEL"
//   drive_fixture INSTALLATION placed-job NAME ITEMFILE...  the job of labels without any label layout or stock:
//                                                     its parts placed on one sheet
//   drive_fixture INSTALLATION decoiler-labels NAME ITEMFILE...  the same job, its last item with a blank
//                                                     list made a straight of three sections of two pieces,
//                                                     and a decoiler label layout (item number, decoiler
//                                                     piece, item number as Code 128 bars) on the same
//                                                     stock; prints the expected decoiler labels, one a
//                                                     line: "ITEMNUMBER PIECE"
//   drive_fixture INSTALLATION decoiler-order NAME ITEMFILE...  the same label layout and stock, every item
//                                                     of a blank list a straight of one piece, their gauges
//                                                     taking turns; prints the item number of each decoiler
//                                                     label in the order of key 5 turned round
//   drive_fixture INSTALLATION nest-report NAME ITEMFILE...  the job as barcodes makes it with each item's
//                                                     parts placed on a sheet of its own, and the nest report
//                                                     one sheet a page under a page frame of the job's name
//                                                     and "Page n", its pictures labelling each part with its
//                                                     item; prints "ITEMNUMBER PARTLABEL" per part
//   drive_fixture INSTALLATION nest-listing NAME ITEMFILE...  the same, its pictures unlabelled, with a part
//                                                     report of the item number and the part label as the
//                                                     nest report's listing
//   drive_fixture INSTALLATION nest-road NAME ITEMFILE...  the job as barcodes makes it, not nested, and the
//                                                     nest report of nest-report
//   drive_fixture INSTALLATION worksheets NAME ITEMFILE...  the job as barcodes makes it (its item numbers
//                                                     printed one a line) and a job worksheet template of the
//                                                     item number on a stock of 2 x 4 labels from the paper's
//                                                     edge, one worksheet per item
//   drive_fixture INSTALLATION detail-option N        the user option choosing the window jobs open in
//   drive_fixture INSTALLATION jobinfo FILE           a job information layout of two fields
//   drive_fixture INSTALLATION jobinfo-read FILE      prints "fields F" of the layout; 1 when it does not read
//   drive_fixture INSTALLATION template-read FILE     prints "copies by quantity C" of the report template;
//                                                     1 when it does not read
//   drive_fixture INSTALLATION specs FILE             a specification exchange file (".mst") of one
//                                                     specification whose row names a connector the
//                                                     installation does not have
//   drive_fixture INSTALLATION material-specs NAME  the specification NAME with two rows for the first material
//                                                     and one for the second (a copy of the first named
//                                                     "Second" when there is none), saved with the shop's
//                                                     specifications
//   drive_fixture INSTALLATION spec-rows NAME        prints "material M rows N" for each material that rows of
//                                                     the specification NAME name, in material order
//   drive_fixture INSTALLATION collection FOLDER ITEMFILE...  the catalogue items developed and written into
//                                                     the collection folder FOLDER, without material or gauge
//   drive_fixture INSTALLATION remnant NAME W H       a W x H remnant of the first material and gauge in the
//                                                     remnant folder
//   drive_fixture INSTALLATION remnant-read NAME      prints "remnant W x H regions R material M copies C area A
//                                                     region area B" of the stored remnant; 1 when it does
//                                                     not read
//   drive_fixture INSTALLATION renames ITEMFILE OUT  the catalogue item developed in the first material, named
//                                                     "Steel", the first specification, named "Medium", and
//                                                     the price list "A B" of a new supplier "Sup", written to
//                                                     OUT and as the job drawings/Renames.BXJ; then the
//                                                     shop's three records renamed "Mild", "Middle" and "C"
//                                                     and their tables saved
//   drive_fixture INSTALLATION untimed ITEMFILE OUT  the catalogue item written to OUT naming a fabrication time
//                                                     record the shop does not have
//   drive_fixture INSTALLATION plate OUT              a catalogue item of one 600 x 300 flat part and no item
//                                                     object, written to OUT
//   drive_fixture INSTALLATION names FILE             prints "material M spec S price list SUPPLIER:LIST" of
//                                                     the item file, or of the job file's first item
//   drive_fixture INSTALLATION terminals ITEMFILE     prints "terminals service C button B product P" of the
//                                                     item file
//   drive_fixture INSTALLATION quantity ITEMFILE      prints "quantity Q" of the item file
//   drive_fixture INSTALLATION materials JOBFILE      prints "item NAME material M gauge T" for every item of the
//                                                     job file (T its gauge's thickness), "-" for none, and
//                                                     after it "part material M gauge T" for each of its parts
// Answers 0 when it was written, 1 otherwise (saying why).

#include "../MainProgramParts.h"

#include "barcodes/BarcodeSettings.h"
#include "database/ColumnSet.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "costing/imports/CostExchange.h"
#include "costing/ServiceOptions.h"
#include "tables/materials/CustomFields.h"
#include "database/DatabaseMerger.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "exchange/ProcessTable.h"
#include "foundation/File.h"
#include "frame/StartupLogin.h"
#include "frame/tests/FrameTestKit.h"
#include "framework/User.h"
#include "jobs/Job.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "database/SelectionSet.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nc/NcProgramReader.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPicture.h"
#include "nesting/NestOptions.h"
#include "nesting/tests/PlacedOutlineKit.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialTable.h"
#include "database/RecordContext.h"
#include "reports/PictureElements.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/ReportSettings.h"
#include "reports/fields/LabelPieceFields.h"
#include "tables/machines/RectangleParts.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "database/TakeoffSettings.h"
#include "database/TextStyle.h"
#include "database/UserOptions.h"
#include "nesting/RemnantRecord.h"
#include "foundation/ProgramPaths.h"
#include "tables/components/PartLabel.h"
#include "layouts/DefaultReports.h"
#include "layouts/JobInfoLayout.h"
#include "layouts/LabelLayout.h"
#include "layouts/LabelPrintout.h"
#include "layouts/LayoutReference.h"
#include "layouts/ListReport.h"
#include "layouts/ReportTemplate.h"
#include "layouts/ReportTemplateReader.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"
#include "tables/further/SpecTable.h"
#include "tables/machines/DecoilerSettings.h"
#include "tables/machines/LinkSettings.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineGroups.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/MaterialEditing.h"
#include "tables/materials/MaterialSpecifications.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

int Failed(const std::string& why)
{
    std::fprintf(stderr, "drive_fixture: %s\n", why.c_str());
    return 1;
}

String Slashed(const char* path)
{
    File file(path);
    file.normaliseSlashes();
    return file.name;
}

// Every part of the job placed on one sheet, or each item's parts on a sheet of its own, as nesting would
// leave them.
void PlaceOnSheets(Job& job, bool sheetPerItem)
{
    auto newSheet = [&](const char* name) {
        auto* sheet = new Sheet(-1, -1, MakeRectanglePart(Extent::fromBounds(0, 0, 3000, 1500), IslandOuter, "CT", 0),
                                nullptr, nullptr);
        sheet->setName(name, false, nullptr);
        job.sheets.insertAt(sheet);
        return sheet;
    };
    Sheet* sheet = sheetPerItem ? nullptr : newSheet("LABELS");
    for (JobItem* item : job.items) {
        if (sheetPerItem)
            sheet = newSheet(item->itemNumber.c_str());
        double x = 10;
        for (JobPart* part : item->parts)
            if (part && part->geometry && sheet->layouts.addLayout(part, Point3(x, 10), 0, false, 1, 0, 0)) {
                // Every piece the item needs, in the one layout.
                const int pieces = part->perItem * item->quantity;
                sheet->layouts.layout(sheet->layouts.count() - 1)->parts.entries.at(0)->count = pieces;
                part->placed = pieces;
                part->remaining = 0;
                x += 10;
            }
    }
}

// The decoiler straights a job is given: none, its last item of a blank list cut into sections, or every
// such item a straight of one piece, the items' gauges taking turns; the decoiler labels printed.
enum DecoilerMaking { NoStraights, LastStraightInSections, EveryItemAStraight };

// EveryItemAStraight: "ITEMNUMBER" of each decoiler label as the item keys of the first decoiler settings
// would have them with key 5 turned round (the order the driven run chooses on the item sort page); fails
// when that is the order key 5 gives too.
int PrintReversedDecoilerOrder(const Job& job)
{
    // The sort keys are report fields.
    RegisterReportFields(FieldGroupAll);
    DecoilerSettings* settings = FirstDecoilerSettings(GetDatabase());
    if (!settings)
        return Failed("the installation has no decoiler settings");
    const std::vector<int32_t> kept = settings->optionsA;
    std::string orders[2];
    for (int turned = 0; turned < 2; ++turned) {
        settings->optionsA = {turned ? -5 : 5};
        for (const DecoilerLabelEntry& entry : DecoilerLabelSequence(job, false))
            orders[turned] += std::string(job.itemAt(entry.item)->itemNumber.c_str()) + "\n";
    }
    settings->optionsA = kept;
    if (orders[0] == orders[1])
        return Failed("key 5 turned round gives the labels the same order");
    std::printf("%s", orders[1].c_str());
    return 0;
}

// numbers: the first item number, 0 for none; formedApart: one of each item, its parts formed apart;
// placed: the parts placed on a sheet and their labels printed (PlacedOnOneSheet), or a sheet per item and
// "ITEMNUMBER PARTLABEL" of each part printed (PlacedSheetPerItem); decoiler: the decoiler straights made.
enum Placing { NotPlaced, PlacedOnOneSheet, PlacedSheetPerItem };
int WriteJob(const String& installation, int argc, char** argv, int numbers = 0, bool formedApart = false,
             Placing placed = NotPlaced, DecoilerMaking decoiler = NoStraights, bool revised = false,
             bool archive = false)
{
    if (argc < 5)
        return Failed("job needs a name and item files");
    const String folder = installation.plus("drawings");
    CreateDirectoryA(folder.c_str(), nullptr);
    const String path = folder.plus("/").plus(argv[3]).plus(archive ? ".ESJ" : ".BXJ");
    Job job;
    job.createNew(folder.c_str(), argv[3], archive ? 1 : 0);
    for (int i = 4; i < argc; ++i) {
        auto* item = new JobItem();
        const String itemFile = Slashed(argv[i]);
        if (!item->loadFromFile(itemFile.c_str(), 0, 3, false)) {
            delete item;
            return Failed(std::string("the item file does not load: ") + itemFile.c_str());
        }
        item->quantity = formedApart ? 1 : 2;
        item->separateFormedParts = formedApart ? 1 : 0;
        if (!item->rebuild()) {
            delete item;
            return Failed(std::string("the item does not develop: ") + itemFile.c_str());
        }
        item->changeMaterial(0, 2);
        if (numbers) {
            item->itemNumber.format("%d", numbers + i - 4);
            if (!placed && decoiler == NoStraights)
                std::printf("%s\n", item->itemNumber.c_str());
        }
        job.addItem(item, false, true);
    }
    if (placed == PlacedSheetPerItem) {
        PlaceOnSheets(job, true);
        for (JobItem* item : job.items)
            for (JobPart* part : item->parts)
                if (part && part->placed > 0)
                    std::printf("%s %s\n", item->itemNumber.c_str(), part->label().c_str());
    } else if (placed == PlacedOnOneSheet) {
        PlaceOnSheets(job, false);
        for (const PartLabelEntry& entry : PartLabelSequence(job, false, false, LabelSwitches())) {
            RecordContext context(&job);
            context.locateLayout(&job, entry.runningLayout, entry.instance);
            const auto* item = static_cast<const JobItem*>(context.record);
            const NestLayout* layout = context.layout;
            const auto* part = reinterpret_cast<const NestPartEntry*>(context.part);
            if (!item || !layout || !part || !part->part)
                return Failed("a label has no part");
            std::printf("%s %s\n", item->itemNumber.c_str(), part->part->label().c_str());
        }
    }
    if (decoiler == EveryItemAStraight) {
        int made = 0;
        for (JobItem* item : job.items)
            if (item && item->blankList) {
                item->itemType = 2;
                item->changeMaterial(0, 1 + made++ % 2);
                item->blankList->fullSections = 1;
                item->blankList->remainder = 0;
                item->blankList->pieces.deleteAllObjects();
                item->blankList->addPiece(600, {}, 1);
            }
        if (made < 2)
            return Failed("fewer than two items with a blank list");
        if (const int failed = PrintReversedDecoilerOrder(job))
            return failed;
    } else if (decoiler == LastStraightInSections) {
        // The last item with a blank list becomes a straight cut into two full sections and a remainder,
        // two pieces round its girth: its labels come before those of the earlier decoiler items.
        for (int i = job.itemCount() - 1; i >= 0; --i)
            if (JobItem* item = job.itemAt(i); item && item->blankList) {
                item->itemType = 2;
                item->blankList->fullSections = 2;
                item->blankList->remainder = 150;
                item->blankList->pieces.deleteAllObjects();
                item->blankList->addPiece(600, {}, 1);
                item->blankList->addPiece(600, {}, 2);
                break;
            }
        for (const DecoilerLabelEntry& entry : DecoilerLabelSequence(job, false))
            std::printf("%s %s\n", job.itemAt(entry.item)->itemNumber.c_str(), entry.piece.text().c_str());
    }
    if (revised) {
        // A second revision, the current one: the job's revision commands show.
        job.revisions.insertAt(job.newRevision(0));
        if (!job.setCurrentRevision(1))
            return Failed("the job takes no second revision");
    }
    const int saved = job.save(nullptr, path.c_str(), false);
    job.reset();
    return saved ? 0 : Failed(std::string("the job is not saved: ") + path.c_str());
}

int WriteCollection(int argc, char** argv)
{
    if (argc < 5)
        return Failed("collection needs a folder and item files");
    const String folder = Slashed(argv[3]);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int i = 4; i < argc; ++i) {
        JobItem item;
        const String itemFile = Slashed(argv[i]);
        if (!item.loadFromFile(itemFile.c_str(), 0, 3, false))
            return Failed(std::string("the item file does not load: ") + itemFile.c_str());
        if (!item.rebuild())
            return Failed(std::string("the item does not develop: ") + itemFile.c_str());
        item.material = item.gauge = -1;
        for (JobPart* part : item.parts)
            if (part)
                part->material = part->gauge = -1;
        const String target = folder.plus("/").plus(FileNamePart(itemFile.c_str(), false).c_str());
        if (!item.saveToFile(target.c_str(), 0))
            return Failed(std::string("the item file is not written: ") + target.c_str());
    }
    return 0;
}

int WriteUntimed(const char* itemFile, const char* out)
{
    JobItem item;
    if (!item.loadFromFile(Slashed(itemFile).c_str(), 0, 3, false))
        return Failed(std::string("the item file does not load: ") + itemFile);
    item.fabricationTimeIndex = -1;
    item.fabricationTimeName = "Gone times";
    item.setNamesFromPath(Slashed(out).c_str(), false);
    return item.saveToFile(Slashed(out).c_str(), 0) ? 0 : Failed(std::string("the item file is not written: ") + out);
}

int WritePlate(const char* out)
{
    JobItem plate;
    plate.setNamesFromPath(Slashed(out).c_str(), false);
    plate.addPart(MakeRectanglePart(Extent::fromBounds(0, 0, 600, 300), IslandOuter, "CT", 0), 0, 0);
    return plate.saveToFile(Slashed(out).c_str(), 0) ? 0 : Failed(std::string("the item file is not written: ") + out);
}

// A job of two 400 x 300 plates placed side by side on one sheet, each outline held by two stitches, as
// the sheets window's link tools find them.
int WriteStitchedJob(const String& installation, const char* name)
{
    const String folder = installation.plus("drawings");
    CreateDirectoryA(folder.c_str(), nullptr);
    Job job;
    job.createNew(folder.c_str(), name, 0);
    auto* item = new JobItem();
    item->itemName = "STITCHED";
    Part* plate = MakeRectanglePart(Extent::fromBounds(0, 0, 400, 300), IslandOuter, "CT", 0);
    plate->island(0)->setGaps(40, 2, 0, nullptr);
    item->addPart(plate, 0, 0);
    item->quantity = 2;
    item->changeMaterial(0, 2);
    job.addItem(item, false, true);
    auto* sheet = new Sheet(-1, -1, MakeRectanglePart(Extent::fromBounds(0, 0, 3000, 1500), IslandOuter, "CT", 0),
                            nullptr, nullptr);
    sheet->setName("STITCHES", false, nullptr);
    job.sheets.insertAt(sheet);
    JobPart* part = item->parts.at(0);
    for (double x : {200.0, 800.0})
        if (!sheet->layouts.addLayout(part, Point3(x, 400), 0, false, 1, 0, 0))
            return Failed("a plate is not placed");
    part->placed = 2;
    part->remaining = 0;
    const String path = folder.plus("/").plus(name).plus(".BXJ");
    const int saved = job.save(nullptr, path.c_str(), false);
    job.reset();
    return saved ? 0 : Failed(std::string("the job is not saved: ") + path.c_str());
}

// A machine definition of the part import whose input filter is the installation's plug-in of that name,
// reading files of the extension.
int WriteFilterDefinition(const String& installation, const char* name, const char* plugin, const char* extension)
{
    auto* definition = new Machine;
    definition->name = name;
    definition->pluginPath = installation.plus(plugin).plus(".VPL");
    definition->ncExtension = extension;
    DefinitionsOf(GetDatabase()).machines.insertAt(definition);
    return definition->writeDefinitionFile() ? 0 : Failed("the machine definition is not written");
}

int WriteProcess(const char* name)
{
    ProcessTable table;
    table.load();
    auto* process = new ProcessDefinition(name);
    process->runNesting = 1;
    process->runNcOutput = 1;
    if (const Machine* machine = GetDatabase().currentMachine())
        process->machineName = machine->name;
    table.add(process);
    return table.save() ? 0 : Failed("the process table is not saved");
}

int WriteMergedSeam(const char* origin)
{
    SeamTable* seams = SeamsOf(GetDatabase());
    const Seam* first = seams ? seams->recordOrNull(seams->firstIndex()) : nullptr;
    if (!first)
        return Failed("the installation has no seam");
    Seam* merged = first->clone();
    merged->origin = origin;
    seams->add(merged);
    return seams->save() ? 0 : Failed("the seam table is not saved");
}

// The shop's barcode choice and the item list that prints its item numbers with it.
int WriteBarcodeReport(const String& installation)
{
    BarcodeSettings& settings = BarcodeSettingsOf(GetDatabase());
    settings.type = BarcodeCode128;
    settings.quietZones = 1;
    if (!GetDatabase().saveMember(MemberBarcode))
        return Failed("barcode.brx is not saved");
    const String path = installation.plus("mis/").plus(DefaultItemReportFile);
    ListReport report;
    if (!report.load(path.c_str()))
        return Failed(std::string("the item list does not load: ") + path.c_str());
    FilterTerm* numbers = nullptr;
    FilterTerm* names = nullptr;
    for (ColumnSet* section : report.sections)
        for (FilterTerm* column : section->columns) {
            if (column->fieldId == 20 && !numbers)
                numbers = column;
            if (column->fieldId == 3 && !names)
                names = column;
        }
    if (!numbers || !names)
        return Failed("the item list has no item number or name column");
    // Room for the bars and their quiet zones, taken from the names.
    numbers->record()->barcode = 1;
    numbers->width += 10;
    names->width -= 10;
    return report.save(path.c_str(), true) == 1 ? 0 : Failed("the item list is not saved");
}

// The job file without a lock (the run's TWMAIN may hold it).
bool LoadJobFile(Job& job, const char* path)
{
    job.setLockingEnabled(0);
    return job.load(nullptr, Slashed(path).c_str()) != 0;
}

// Each job item of the current revision: name, quantity, specification, measure.
int ListItems(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path))
        return Failed(std::string("the job does not load: ") + path);
    // The items the current revision holds: a replaced one stays in the earlier revision only.
    for (JobItem* item : job.items)
        if (item && item->isPresentInRevision(job.currentRevision))
            std::printf("item %s quantity %d specification %d measure %.1f\n", item->itemName.c_str(),
                        int(item->quantity), int(item->specificationIndex), item->itemObjectMeasure());
    job.reset();
    return 0;
}

// Each part's angles as the job keeps them: its output angle, its set angle and its rotation step.
int ListPartAngles(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path))
        return Failed(std::string("the job does not load: ") + path);
    for (JobItem* item : job.items) {
        if (!item)
            continue;
        for (JobPart* part : item->parts)
            if (part)
                std::printf("part %s %d output %.1f set %.1f step %.1f\n", item->itemName.c_str(), int(part->number),
                            part->outputAngle(), part->setAngle, part->rotationStep);
    }
    job.reset();
    return 0;
}

// The job's first item takes a part whose outline does not close, one the part check reports.
int AddFaultyPart(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path))
        return Failed(std::string("the job does not load: ") + path);
    JobItem* item = job.itemCount() > 0 ? job.itemAt(0) : nullptr;
    if (!item)
        return Failed("the job has no item");
    auto* open = new Part;
    auto* island = new Island(IslandOpen);
    auto* outline = new IslandPath("CT", 0);
    outline->append(LineElement::fromPoints(Point3(0, 0), Point3(300, 0)));
    outline->append(LineElement::fromPoints(Point3(300, 0), Point3(300, 200)));
    island->appendPath(outline);
    open->appendIsland(island);
    item->addPart(open, item->material, item->gauge);
    const int saved = job.save(nullptr, path, false);
    job.reset();
    return saved ? 0 : Failed(std::string("the job is not saved: ") + path);
}

int MoveOntoAnother(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path))
        return Failed(std::string("the job does not load: ") + path);
    int place = 0;
    for (JobSheet* each : job.sheets) {
        auto* sheet = dynamic_cast<Sheet*>(each);
        if (!sheet)
            continue;
        ++place;
        NestLayout* fixed = sheet->layouts.layout(0);
        NestLayout* moved = nullptr;
        // Two different parts, so that the notice must tell them apart.
        for (int l = 1; fixed && !moved && l < sheet->layouts.count(); ++l)
            if (sheet->layouts.layout(l)->part() != fixed->part())
                moved = sheet->layouts.layout(l);
        if (!moved)
            continue;
        const Extent to = fixed->extent(false);
        const Extent from = moved->extent(false);
        moved->move(&sheet->layouts.cutPaths, Point3((to.minX() + to.maxX() - from.minX() - from.maxX()) / 2,
                                                     (to.minY() + to.maxY() - from.minY() - from.maxY()) / 2));
        moved->resetMeasures();
        std::printf("sheet %d\n", place);
        for (NestLayout* layout : {fixed, moved}) {
            const JobPart* part = layout->part();
            std::printf("%s - %s\n", part && part->owner ? part->owner->fullName().c_str() : "?",
                        part ? part->label().c_str() : "?");
        }
        const int saved = job.save(nullptr, Slashed(path).c_str(), false);
        job.reset();
        return saved ? 0 : Failed(std::string("the job is not saved: ") + path);
    }
    return Failed(std::string("no sheet of the job holds two different parts: ") + path);
}

int CountJob(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path))
        return Failed(std::string("the job does not load: ") + path);
    std::printf("items %d sheets %d\n", job.itemCount(), job.sheets.count());
    job.reset();
    return 0;
}

int ListSheets(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path))
        return Failed(std::string("the job does not load: ") + path);
    for (JobSheet* entry : job.sheets)
        if (auto* sheet = dynamic_cast<Sheet*>(entry)) {
            const Extent box = sheet->extent(false);
            std::printf("sheet %.4f x %.4f parts %d\n", box.width(), box.height(), sheet->placedCount());
        }
    job.reset();
    return 0;
}

// The program as the NC program window reads it: the machine's own parser, then the drawn cuts.
int ReadNcProgram(const char* path)
{
    NcProgramReader reader(nullptr, false);
    std::vector<String> lines;
    if (!NcProgramReader::readProgramLines(Slashed(path).c_str(), lines))
        return Failed(std::string("the program does not read: ") + path);
    reader.prepare(Slashed(path).c_str());
    reader.parseText(lines, nullptr, true);
    const int elements = reader.buildElements();
    std::printf("program commands %d elements %d length %.1f\n", reader.commandCount(), elements,
                reader.totalLength());
    return elements > 0 && reader.totalLength() > 0 ? 0 : Failed(std::string("no cut read back: ") + path);
}

int ListPlacedOutlines(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path))
        return Failed(std::string("the job does not load: ") + path);
    const NestOptions& options = InstalledNestOptions();
    int place = 0;
    for (JobSheet* entry : job.sheets)
        if (auto* sheet = dynamic_cast<Sheet*>(entry)) {
            const std::string name = "sheet " + std::to_string(++place);
            std::printf("%s", placedoutlines::SheetLine(*sheet, name, options.edgeMargin, options.partGap).c_str());
            for (const placedoutlines::PlacedOutline& p : placedoutlines::PlacedOutlines(*sheet, name, 0.01))
                std::printf("%s", p.line.c_str());
        }
    job.reset();
    return 0;
}

int WriteStockSize(const char* width, const char* height)
{
    MaterialTable* table = MaterialsOf(GetDatabase());
    if (!table)
        return Failed("the installation has no material table");
    for (int g = 0; table->gauge(0, g); ++g) {
        table->gauge(0, g)->sheetSizes = {Size(std::atof(width), std::atof(height))};
        table->gauge(0, g)->selectedSheet = 0;
    }
    return GetDatabase().saveMember(MemberMaterials) ? 0 : Failed("the material table is not saved");
}

int CountGroupedMachines()
{
    Database& database = GetDatabase();
    const MachineGroups& groups = MachineGroupsOf(database);
    int grouped = 0;
    for (int i = 0; i < database.machineCount(); ++i) {
        const Machine* machine = database.machine(i);
        bool found = false;
        for (const MachineGroup* group : groups.groups) {
            if (!group || !machine)
                continue;
            for (const String& name : group->machineNames)
                found = found || name.equalsNoCase(machine->name.c_str());
        }
        grouped += found;
    }
    std::printf("machines %d, in a machine group %d\n", database.machineCount(), grouped);
    return 0;
}

int ListFormedParts(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path))
        return Failed(std::string("the job does not load: ") + path);
    for (const JobItem* item : job.items) {
        if (!item)
            continue;
        for (const JobPart* part : item->parts) {
            const auto* label =
                part && part->geometry ? dynamic_cast<const PartLabel*>(part->geometry->attachment) : nullptr;
            if (!label || label->mode != 5)
                continue;
            // Developed as it is cut: its end allowances drawn out, no tools.
            std::unique_ptr<Part> developed(part->geometry->clone(0));
            PartPreparation how;
            developed->prepare(how);
            developed->invalidate(false, false, true);
            Extent box;
            developed->extents(box, MaskNoLeads);
            std::printf("formed %.4f x %.4f angle %g length %.4f number %d file %s\n", box.width(), box.height(),
                        label->angle, developed->length(MaskNoLeads), label->number, label->text.c_str());
        }
    }
    job.reset();
    return 0;
}

// The installation's own label layouts and nest page frame go but for the kept kind's (none kept: no label
// kind and no nest report is left), so that the selection offers a run's kind alone, where its clicks find
// it.
int RemoveShippedLayouts(ReportSettings& setup, const ReportKind* kept)
{
    for (const ReportKind* kind : setup.kinds) {
        const auto* labels = dynamic_cast<const LabelKind*>(kind);
        const auto* nests = dynamic_cast<const NestPrintoutKind*>(kind);
        const String& shipped = labels ? labels->zoneFile : nests ? nests->zoneFile : String();
        if (kind != kept && !shipped.isEmpty() && FileExists(shipped.c_str()) && !DeleteFileA(shipped.c_str()))
            return Failed(std::string("the installation's layout is not removed: ") + shipped.c_str());
    }
    return 0;
}

// The print set-up saved with no definition ticked and the kept kind alone offered: the run's click ticks
// the one it prints.
int SaveUnticked(ReportSettings& setup, const ReportKind* kept)
{
    for (ReportKind* kind : setup.kinds)
        if (kind)
            kind->active = 0;
    if (const int failed = RemoveShippedLayouts(setup, kept))
        return failed;
    return setup.save() ? 0 : Failed("the print set-up is not saved");
}

// An installation without label layouts or a nest report yet: the files the installation ships go, its
// print set-up (the item list ticked) is left as it is.
int WriteBareReports(const String& installation)
{
    const String reports = installation.plus("mis/DEFAULT");
    std::vector<String> shipped = {reports.plus(".CZN")};
    for (int type : {ReportTypePartLabels, ReportTypeOversizeLabels, ReportTypeItemLabels, ReportTypeNestLabels,
                     ReportTypeDecoilerLabels, ReportTypeAirturnLabels})
        shipped.push_back(reports.plus(LabelKind(nullptr, type).extension.c_str()));
    for (const String& path : shipped)
        if (FileExists(path.c_str()) && !DeleteFileA(path.c_str()))
            return Failed(std::string("the installation's layout is not removed: ") + path.c_str());
    return 0;
}

// The labels of one kind (part labels: item number, part segment, item number as bars; decoiler labels:
// item number, piece and the item number as bars): the layout, the stock and the print set-up naming both; the other kinds
// have no layout, so the selection offers this one alone.
int WriteLabelSetup(const String& installation, int type, std::vector<int> fields = {})
{
    RegisterReportFields(FieldGroupAll);
    BarcodeSettings& barcodes = BarcodeSettingsOf(GetDatabase());
    barcodes.type = BarcodeCode128;
    barcodes.quietZones = 1;
    if (!GetDatabase().saveMember(MemberBarcode))
        return Failed("barcode.brx is not saved");
    const String reports = installation.plus("mis/");
    const bool parts = type == ReportTypePartLabels;
    if (fields.empty())
        fields = {20, parts ? 21 : DecoilerPieceFieldId, 20};
    const int rows = int(fields.size());
    LabelLayout layout;
    for (int guide : {25, 50})
        layout.horizontalGuides.insertAt(new LayoutGuide(guide));
    for (int c = 0; c < rows; ++c) {
        auto* cell = layout.cells.insertAt(new LayoutCell());
        cell->guides[EdgeTop] = c == 0 ? layout.defaultGuide(EdgeTop) : layout.horizontalGuides.at(c - 1);
        cell->guides[EdgeBottom] = c == rows - 1 ? layout.defaultGuide(EdgeBottom) : layout.horizontalGuides.at(c);
        cell->guides[EdgeLeft] = layout.defaultGuide(EdgeLeft);
        cell->guides[EdgeRight] = layout.defaultGuide(EdgeRight);
        cell->fieldId = fields[c];
        cell->makeElement(nullptr);
        if (!cell->element)
            return Failed("a label field makes no element");
        cell->element->barcode = c == rows - 1 ? 1 : 0;
    }
    const String zone = reports.plus(parts ? "PARTS.LZN" : "DECOIL.DZN");
    if (!layout.save(zone.c_str()))
        return Failed("the label layout is not written");
    // Two across and four down, measured from the paper's edge.
    LayoutReference stock(0, nullptr);
    stock.fromPaperEdge = 1;
    stock.offset = Point3(8, 10, 0);
    stock.labelSize = Size(90, 60);
    stock.pitch = Size(95, 65);
    if (!stock.save(reports.plus("PARTS.LBL").c_str()))
        return Failed("the label stock is not written");
    std::unique_ptr<ReportSettings> setup(PrintSetup(installation.plus("PRINT96.INI").c_str()));
    if (setup)
        setup->listReportTemplates(true);
    auto* labels = setup ? dynamic_cast<LabelKind*>(setup->findKind(type)) : nullptr;
    if (!labels)
        return Failed("the print set-up has no such labels");
    labels->zoneFile = zone;
    labels->custom = 1;
    labels->customFile = reports.plus("PARTS.LBL");
    return SaveUnticked(*setup, labels);
}

// The nest report, one sheet a page, under the page frame of the default item list (the job's name above,
// "Page n" below); with a listing, each sheet's parts (item number, part label) listed below its picture.
int WriteNestReportSetup(const String& installation, bool withListing)
{
    RegisterReportFields(FieldGroupAll);
    ListReport list;
    if (!BuildDefaultItemReport(list))
        return Failed("the page frame has no fields");
    const String frame = installation.plus("mis/NEST.CZN");
    if (!list.headerLayout.save(frame.c_str()))
        return Failed("the page frame is not written");
    String listingName;
    if (withListing) {
        InstallReportTemplateReaders();
        ListReport parts;
        parts.title = "Sheet parts";
        auto* section = parts.sections.insertAt(new ColumnSet());
        section->columns.insertAt(new FilterTerm(20, 30));
        section->columns.insertAt(new FilterTerm(21, 30));
        if (!parts.save(installation.plus("mis/SHEET PARTS.PRP").c_str(), false))
            return Failed("the listing template is not written");
    }
    std::unique_ptr<ReportSettings> setup(PrintSetup(installation.plus("PRINT96.INI").c_str()));
    if (setup)
        setup->listReportTemplates(true);
    auto* nests = setup ? dynamic_cast<NestPrintoutKind*>(setup->findKind(ReportTypeNestPrintout)) : nullptr;
    if (!nests)
        return Failed("the print set-up has no nest report");
    nests->zoneFile = frame;
    nests->perPage = 1;
    nests->perPageText = "1";
    nests->listingName = "";
    // Without a listing the pictures name their parts: the print shows each sheet's items.
    nests->picture->overlay = withListing ? SheetOverlayNone : SheetOverlayItemAndPart;
    if (withListing) {
        for (ReportKind* kind : setup->kinds)
            if (kind && kind->typeCode == ReportTypeParts)
                nests->listingName = kind->name;
        if (!nests->listingReport())
            return Failed("the listing template is not listed");
    }
    return SaveUnticked(*setup, nests);
}

// A job worksheet template of the item number on the part labels' stock (2 x 4 from the paper's edge), one
// worksheet per item.
int WriteWorksheetSetup(const String& installation)
{
    RegisterReportFields(FieldGroupAll);
    InstallReportTemplateReaders();
    std::unique_ptr<ReportSettings> setup(PrintSetup(installation.plus("PRINT96.INI").c_str()));
    if (!setup)
        return Failed("the print set-up does not read");
    ReportTemplate sheet(ReportTypeItemWorksheet, "Item sheets");
    auto* cell = sheet.layout.cells.insertAt(new LayoutCell());
    cell->fieldId = 20;
    cell->makeElement(nullptr);
    sheet.labelStockUsed = 1;
    sheet.labelStock.fromPaperEdge = 1;
    sheet.labelStock.offset = Point3(8, 10, 0);
    sheet.labelStock.labelSize = Size(90, 60);
    sheet.labelStock.pitch = Size(95, 65);
    const String path = setup->reportsFolder.plus("ITEMS.WZN");
    if (!sheet.save(path.c_str()))
        return Failed(std::string("the worksheet template is not written: ") + path.c_str());
    setup->listReportTemplates(true);
    if (!setup->findKind(ReportTypeItemWorksheet))
        return Failed("the worksheet template is not listed");
    return SaveUnticked(*setup, setup->findKind(ReportTypeItemWorksheet));
}

int WriteJobInfo(const char* path)
{
    JobInfoLayout layout;
    layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 68, 18), 59), -1);
    layout.items.insertAt(new JobInfoItem(IntRect(8, 24, 68, 34), 60), -1);
    return layout.save(Slashed(path).c_str()) ? 0 : Failed(std::string("the layout is not written: ") + path);
}

int WriteMaterialSpecs(const char* name)
{
    Database& database = GetDatabase();
    SpecTable* specs = SpecificationsOf(database);
    MaterialTable* materials = MaterialsOf(database);
    if (!specs || !materials || !materials->materialSlot(0))
        return Failed("the installation has no specification table or no material");
    // A new installation has one material: a second one, a copy, for the row that must stay its own.
    if (!materials->materialSlot(1)) {
        Material* second = MakeNewMaterial(materials->materialSlot(0), MaterialSheet);
        second->name = "Second";
        if (materials->addMaterial(second) != 1 || !database.saveMember(MemberMaterials))
            return Failed("the second material is not saved");
    }
    auto* set = new ParameterSet(0, name);
    for (int material : {0, 0, 1}) {
        ParameterList* row = set->insertList(-1);
        row->value(1000) = 2;
        row->value(MaterialConditionId) = material;
    }
    specs->add(set);
    return database.saveMember(MemberSpecifications) ? 0 : Failed("the specifications are not saved");
}

int PrintSpecRows(const char* name)
{
    SpecTable* specs = SpecificationsOf(GetDatabase());
    if (!specs)
        return Failed("the installation has no specification table");
    if (const ParameterSet* set = specs->recordOrNull(specs->findByName(name))) {
        std::map<int, int> rows;
        for (int r = 0; r < set->listCount(); ++r)
            if (const ParameterList* row = set->list(r))
                ++rows[int(row->valueOf(MaterialConditionId))];
        for (const auto& [material, count] : rows)
            std::printf("material %d rows %d\n", material, count);
        return 0;
    }
    return Failed(std::string("no specification named ") + name);
}

// The set-up's chain and bridge values, as the set-up sheet's Links page left them in SETUP.BRX.
int PrintLinkDefaults()
{
    const Setup& setup = GetDatabase().setup();
    const auto* chain = dynamic_cast<const LinkSettings*>(setup.chainSettings);
    const auto* bridge = dynamic_cast<const LinkSettings*>(setup.bridgeSettings);
    if (!chain || !bridge)
        return Failed("the set-up holds no chain or bridge values");
    std::printf("chain %g %g bridge %g %g\n", chain->size, chain->overcut, bridge->size, bridge->overcut);
    return 0;
}

int ReadJobInfo(const char* path)
{
    JobInfoLayout layout;
    if (!layout.load(Slashed(path).c_str()))
        return Failed(std::string("the layout does not read: ") + path);
    std::printf("fields %d\n", layout.items.count());
    return 0;
}

int ReadTemplateCopies(const char* path)
{
    ReportTemplate sheet;
    if (!sheet.load(Slashed(path).c_str(), true))
        return Failed(std::string("the template does not read: ") + path);
    std::printf("copies by quantity %d\n", int(sheet.copiesByQuantity));
    return 0;
}

int WriteSpecFile(const char* path)
{
    ConnectorTable* connectors = ConnectorsOf(GetDatabase());
    if (!connectors)
        return Failed("the installation has no connector table");
    // In memory only: the file carries the connector, the installation never sees it.
    const int connector = connectors->add(new RectangularConnector("Fixture slip"));
    SpecTable specs;
    auto* set = new ParameterSet(0, "Imported spec", "IMP");
    ParameterList* row = set->insertList(-1);
    row->value(1000) = 2000;
    row->value(2000) = connector;
    specs.add(set);
    return WriteExchangeFile(Slashed(path).c_str(), specs) ? 0 : Failed("the specification file is not written");
}

int WriteRemnant(int argc, char** argv)
{
    if (argc < 6)
        return Failed("usage: drive_fixture INSTALLATION remnant NAME W H");
    String folder;
    ProgramPaths::pathString(folder, PathRemnants, nullptr, false, true);
    const double w = std::atof(argv[4]), h = std::atof(argv[5]);
    Part* outline = MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "", 0);
    outline->name = argv[3];
    Sheet sheet(0, 0, outline, nullptr, nullptr);
    RemnantRecord record(sheet);
    record.count = 1;
    const String path = folder.plus("/").plus(argv[3]).plus(RemnantExtension);
    return sheet.writeRemnantFile(path.c_str(), &record, 0) ? 0 : Failed(std::string("not written: ") + path.c_str());
}

int ReadRemnant(const char* name)
{
    String folder;
    ProgramPaths::pathString(folder, PathRemnants, nullptr, false, false);
    const String path = folder.plus("/").plus(name).plus(RemnantExtension);
    Sheet sheet;
    RemnantRecord record;
    if (!sheet.readRemnantFile(path.c_str(), &record) || !sheet.outline)
        return Failed(std::string("the remnant does not read: ") + path.c_str());
    Extent box;
    sheet.outline->extents(box, MaskAllPaths);
    double regionArea = 0;
    for (int i = 0; sheet.occupiedParts && i < sheet.occupiedParts->count(); ++i)
        if (Part* region = sheet.occupiedParts->part(i))
            regionArea += std::abs(region->area());
    std::printf("remnant %g x %g regions %d material %s copies %d area %.3f region area %.3f\n", box.width(),
                box.height(), sheet.occupiedParts ? sheet.occupiedParts->count() : 0, record.materialName.c_str(),
                record.count, std::abs(sheet.outline->area()), regionArea);
    return 0;
}

} // namespace

int WriteRenamedRecords(const String& installation, const char* source, const char* out)
{
    Database& database = GetDatabase();
    MaterialTable* materials = MaterialsOf(database);
    SpecTable* specs = SpecificationsOf(database);
    if (!materials || !materials->materialSlot(0) || !specs)
        return Failed("the installation has no material or no specification table");
    Material& material = *materials->materialSlot(0);
    // An installation without specifications gets one.
    if (!specs->recordOrNull(1))
        specs->add(new ParameterSet(0, "Medium"));
    ParameterSet& spec = *specs->recordOrNull(1);
    material.name = "Steel";
    spec.name = "Medium";
    SupplierTable* suppliers = SuppliersOf(database);
    if (!suppliers)
        return Failed("the installation has no supplier table");
    const int supplierIndex = suppliers->add(new Supplier("Sup"));
    auto* priceList = new SupplierItem;
    priceList->code = "A B";
    const int priceListIndex = suppliers->recordOrNull(supplierIndex)->addItem(priceList);
    auto* item = new JobItem();
    if (!item->loadFromFile(Slashed(source).c_str(), 0, 3, false) || !item->rebuild()) {
        delete item;
        return Failed(std::string("the item file does not develop: ") + source);
    }
    item->changeMaterial(0, 2);
    item->specificationIndex = 1;
    item->supplierIndex = supplierIndex;
    item->supplierItemIndex = priceListIndex;
    if (!item->saveToFile(Slashed(out).c_str(), 0)) {
        delete item;
        return Failed(std::string("the item file is not written: ") + out);
    }
    const String folder = installation.plus("drawings");
    Job job;
    job.createNew(folder.c_str(), "Renames", 0);
    job.addItem(item, false, true);
    const int saved = job.save(nullptr, folder.plus("/Renames.BXJ").c_str(), false);
    job.reset();
    if (!saved)
        return Failed("the job is not saved");
    // What an editor of the tables leaves behind: the records renamed, the stored files still naming the old.
    material.name = "Mild";
    spec.name = "Middle";
    priceList->code = "C";
    return database.saveMember(MemberMaterials) && database.saveMember(MemberSpecifications) &&
                   database.saveMember(MemberSuppliers)
               ? 0
               : Failed("the tables are not saved");
}

int PrintNames(const char* path)
{
    Job job;
    std::unique_ptr<JobItem> own;
    JobItem* item = nullptr;
    if (FileExtension(path).equalsNoCase(".ITM")) {
        own = std::make_unique<JobItem>();
        if (!own->loadFromFile(Slashed(path).c_str(), 0, 0, false))
            return Failed(std::string("the item file does not load: ") + path);
        item = own.get();
    } else {
        if (!LoadJobFile(job, path) || job.itemCount() < 1)
            return Failed(std::string("the job does not load: ") + path);
        item = job.itemAt(0);
    }
    const Material* material = MaterialsOf(GetDatabase())->material(item->material, true);
    item->bindRecordNames(1, true, true);
    std::printf("material %s spec %s price list %s:%s\n", material ? material->name.c_str() : "-",
                item->specificationName.c_str(), item->supplierName.c_str(), item->supplierItemName.c_str());
    job.reset();
    return 0;
}

// The material and gauge of each job item and of each of its parts, by name and thickness.
int PrintMaterials(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path))
        return Failed(std::string("the job does not load: ") + path);
    const MaterialTable* table = MaterialsOf(GetDatabase());
    const auto named = [&](int materialIndex, int gaugeIndex) {
        const Material* material = table ? table->material(materialIndex, true) : nullptr;
        const Gauge* gauge = material && gaugeIndex >= 0 && gaugeIndex < material->gaugeCount()
                                 ? material->gauges.at(gaugeIndex)
                                 : nullptr;
        return std::string("material ") + (material ? material->name.c_str() : "-") + " gauge " +
               (gauge ? std::to_string(gauge->thickness) : std::string("-"));
    };
    for (JobItem* item : job.items) {
        if (!item || !item->isPresentInRevision(job.currentRevision))
            continue;
        std::printf("item %s %s\n", item->itemName.c_str(), named(item->material, item->gauge).c_str());
        for (const JobPart* part : item->parts)
            if (part)
                std::printf("part %s\n", named(part->material, part->gauge).c_str());
    }
    job.reset();
    return 0;
}

// The service code and barcode terminal numbers an item file holds.
int PrintTerminals(const char* path)
{
    JobItem item;
    if (!item.loadFromFile(Slashed(path).c_str(), 0, 0, false))
        return Failed(std::string("the item file does not load: ") + path);
    std::printf("terminals service %i button %i product %i\n", int(item.serviceCode), int(item.terminalButton),
                int(item.terminalProduct));
    return 0;
}

// Two service records, and an item field that every job item then carries (so that the item properties
// show their further fields' page).
int WriteServiceRecords()
{
    Database& database = GetDatabase();
    ServiceOptions* options = ServiceOptionsOf(database);
    CustomFieldDefinitions* fields = ItemFieldDefinitions(database);
    if (!options || !fields)
        return Failed("no service options or item fields");
    options->records.records = {ServiceRecord(0, "Extract"), ServiceRecord(1, "Supply air")};
    auto* zone = new CustomFieldDefinition(CustomFieldText);
    zone->name = "Zone";
    zone->defaultValue.fieldNumber = fields->nextNumber();
    fields->definitions.insertAt(zone);
    return options->save() && database.saveMember(MemberSetup) ? 0 : Failed("the records are not saved");
}

// The service record the job's first item names, with the record's name in the installation's database.
int PrintServiceRecord(const char* path)
{
    Job job;
    if (!LoadJobFile(job, path) || job.itemCount() < 1)
        return Failed(std::string("the job does not load: ") + path);
    const int number = job.itemAt(0)->serviceRecord;
    std::printf("service record %i %s\n", number, ServiceRecordName(number).c_str());
    job.reset();
    return 0;
}

// The ends and seams an item file's job item keeps, and its category bits and pattern.
int PrintEnds(const char* path)
{
    JobItem item;
    if (!item.loadFromFile(Slashed(path).c_str(), 0, 0, false))
        return Failed(std::string("the item file does not load: ") + path);
    std::printf("ends %i seams %i category %i pattern %i\n", item.connectors.count(), item.seams.count(),
                int(item.categoryBits), int(item.patternNumber));
    return 0;
}

int PrintQuantity(const char* path)
{
    JobItem item;
    if (!item.loadFromFile(Slashed(path).c_str(), 0, 0, false))
        return Failed(std::string("the item file does not load: ") + path);
    std::printf("quantity %i\n", int(item.quantity));
    return 0;
}

// The item file's own choice of record fields: "fields" and their numbers, or "fields none".
int PrintOwnFields(const char* path)
{
    JobItem item;
    if (!item.loadFromFile(Slashed(path).c_str(), 0, 0, false))
        return Failed(std::string("the item file does not load: ") + path);
    std::vector<int> ids;
    if (item.ownFields)
        item.ownFields->fieldIds(ids);
    std::string line = "fields";
    for (int id : ids)
        line += " " + std::to_string(id);
    std::printf("%s\n", item.ownFields ? line.c_str() : "fields none");
    return 0;
}

// A round straight whose girth needs three of its gauge's sheets, cut on the nesting machine rather than
// the coil line, written as a catalogue item of its own; the set-up looks for oversize parts as items enter a
// job and asks; an empty job to take it; part labels of the section (field 111, "1/3") and of the whole part's
// name (115) over the item number's bars. Prints the part's name.
int WritePartGroupSetup(const String& installation, const char* jobName, const char* source, const char* out)
{
    JobItem wide;
    if (!wide.loadFromFile(Slashed(source).c_str(), 0, 0x1, true) || !wide.item)
        return Failed(std::string("the item file does not load: ") + source);
    wide.changeMaterial(0, 2);
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const Gauge* gauge = materials ? materials->gauge(wide.material, wide.gauge) : nullptr;
    if (!gauge)
        return Failed("the item's material has no gauge");
    const Size sheet = gauge->sheetSize();
    // Two and a half sheets round, so equal sections make three; short enough to lie across a sheet.
    wide.item->setParameter(0, 2.5 * std::max(sheet.width(), sheet.height()) / 3.14159265358979);
    wide.item->setParameter(1, 0.6 * std::min(sheet.width(), sheet.height()));
    wide.item->ensureCalculated();
    wide.itemName = "Wide straight";
    wide.itemType = 1;
    wide.afterLoad(0x1, Slashed(out).c_str(), true);
    if (!wide.saveToFile(Slashed(out).c_str(), 0))
        return Failed(std::string("the item file is not written: ") + out);

    JobItem developed;
    if (!developed.loadFromFile(Slashed(out).c_str(), 0, 3, false) || !developed.rebuild())
        return Failed("the written item does not develop");
    if (developed.itemType != 1)
        return Failed("the written item is not cut on the nesting machine");
    // The part as the whole part field names it.
    for (JobPart* part : developed.parts)
        if (part && part->geometry)
            std::printf("part %s\n", part->geometry->name.c_str());

    TakeoffSettings& takeoff = GetDatabase().takeoff();
    takeoff.jobItemOptionB = 1;
    takeoff.jobItemOptionC = 0;
    if (!GetDatabase().saveMember(MemberTakeoff))
        return Failed("the take-off settings are not saved");
    const String folder = installation.plus("drawings");
    CreateDirectoryA(folder.c_str(), nullptr);
    Job job;
    job.createNew(folder.c_str(), jobName, 0);
    const String path = folder.plus("/").plus(jobName).plus(".BXJ");
    const int saved = job.save(nullptr, path.c_str(), false);
    job.reset();
    if (!saved)
        return Failed(std::string("the job is not saved: ") + path.c_str());
    return WriteLabelSetup(installation, ReportTypePartLabels, {111, 115, 20});
}

int main(int argc, char** argv)
{
    if (argc < 3)
        return Failed("usage: drive_fixture INSTALLATION KIND ...");
    String installation = Slashed(argv[1]);
    if (installation.lastChar() != '/')
        installation.append("/");
    FrameTestApplication();
    InstallMainProgramParts();
    PrepareFrameStart(installation);
    InstallDatabaseMerger();
    TheUser().rights = RightsAll;
    ConnectUserRights();
    LoadDatabaseAfterLogin();
    const std::string kind = argv[2];
    if (kind == "service-records")
        return WriteServiceRecords();
    if (kind == "link-defaults")
        return PrintLinkDefaults();
    if (argc < 4 && kind != "groups")
        return Failed("usage: drive_fixture INSTALLATION KIND ARGUMENT...");
    if (kind == "job" || kind == "formed-job")
        return WriteJob(installation, argc, argv, 0, kind == "formed-job");
    if (kind == "archive-job")
        return WriteJob(installation, argc, argv, 0, false, NotPlaced, NoStraights, false, true);
    if (kind == "revised-job")
        return WriteJob(installation, argc, argv, 0, false, NotPlaced, NoStraights, true);
    if (kind == "items")
        return ListItems(argv[3]);
    if (kind == "faulty-part")
        return AddFaultyPart(argv[3]);
    if (kind == "angles")
        return ListPartAngles(argv[3]);
    if (kind == "sheets")
        return ListSheets(argv[3]);
    if (kind == "outlines")
        return ListPlacedOutlines(argv[3]);
    if (kind == "overlap")
        return MoveOntoAnother(argv[3]);
    if (kind == "stock" && argc >= 5)
        return WriteStockSize(argv[3], argv[4]);
    if (kind == "groups")
        return CountGroupedMachines();
    if (kind == "nc-read")
        return ReadNcProgram(argv[3]);
    if (kind == "formed")
        return ListFormedParts(argv[3]);
    if (kind == "process")
        return WriteProcess(argv[3]);
    if (kind == "collection")
        return WriteCollection(argc, argv);
    if (kind == "plate" && argc >= 4)
        return WritePlate(argv[3]);
    if (kind == "untimed" && argc >= 5)
        return WriteUntimed(argv[3], argv[4]);
    if (kind == "merged")
        return WriteMergedSeam(argv[3]);
    if (kind == "count")
        return CountJob(argv[3]);
    if (kind == "barcodes") {
        if (const int failed = WriteJob(installation, argc, argv, 1001))
            return failed;
        return WriteBarcodeReport(installation);
    }
    if (kind == "labels") {
        if (const int failed = WriteJob(installation, argc, argv, 1001, false, PlacedOnOneSheet))
            return failed;
        return WriteLabelSetup(installation, ReportTypePartLabels);
    }
    if (kind == "part-groups" && argc >= 6)
        return WritePartGroupSetup(installation, argv[3], argv[4], argv[5]);
    if (kind == "stitched-job" && argc >= 4)
        return WriteStitchedJob(installation, argv[3]);
    if (kind == "filter-definition" && argc >= 6)
        return WriteFilterDefinition(installation, argv[3], argv[4], argv[5]);
    if (kind == "placed-job") {
        if (const int failed = WriteJob(installation, argc, argv, 1001, false, PlacedOnOneSheet))
            return failed;
        return WriteBareReports(installation);
    }
    if (kind == "decoiler-labels" || kind == "decoiler-order") {
        const DecoilerMaking making = kind == "decoiler-order" ? EveryItemAStraight : LastStraightInSections;
        if (const int failed = WriteJob(installation, argc, argv, 1001, false, NotPlaced, making))
            return failed;
        return WriteLabelSetup(installation, ReportTypeDecoilerLabels);
    }
    if (kind == "nest-report" || kind == "nest-listing") {
        if (const int failed = WriteJob(installation, argc, argv, 1001, false, PlacedSheetPerItem))
            return failed;
        return WriteNestReportSetup(installation, kind == "nest-listing");
    }
    if (kind == "nest-road") {
        if (const int failed = WriteJob(installation, argc, argv, 1001))
            return failed;
        return WriteNestReportSetup(installation, false);
    }
    if (kind == "worksheets") {
        if (const int failed = WriteJob(installation, argc, argv, 1001))
            return failed;
        return WriteWorksheetSetup(installation);
    }
    if (kind == "detail-option") {
        // When the shop opens its jobs in the quantities window (1) or the items view (0).
        GetDatabase().userOptions().detailOption = std::atoi(argv[3]);
        return GetDatabase().saveMember(MemberUserOptions) ? 0 : Failed("the user options are not saved");
    }
    if (kind == "origin-mode") {
        // Whether the installation's machines take a picked origin through their own transform (1 fixes it).
        Database& database = GetDatabase();
        for (int i = 0; i < database.machineCount(); ++i)
            if (Machine* machine = database.machine(i)) {
                machine->originMode = std::atoi(argv[3]);
                if (!machine->saveToFolder(false))
                    return Failed("the machine " + std::string(machine->name.c_str()) + " is not saved");
            }
        return database.machineCount() > 0 ? 0 : Failed("no machine");
    }
    if (kind == "jobinfo")
        return WriteJobInfo(argv[3]);
    if (kind == "jobinfo-option") {
        // The shop's jobs are made and edited on the job information form.
        GetDatabase().userOptions().jobInfoOption = 1;
        return GetDatabase().saveMember(MemberUserOptions) ? 0 : Failed("the user options are not saved");
    }
    if (kind == "jobinfo-read")
        return ReadJobInfo(argv[3]);
    if (kind == "template-read")
        return ReadTemplateCopies(argv[3]);
    if (kind == "specs")
        return WriteSpecFile(argv[3]);
    if (kind == "material-specs")
        return WriteMaterialSpecs(argv[3]);
    if (kind == "spec-rows")
        return PrintSpecRows(argv[3]);
    if (kind == "remnant")
        return WriteRemnant(argc, argv);
    if (kind == "remnant-read")
        return ReadRemnant(argv[3]);
    if (kind == "renames" && argc >= 5)
        return WriteRenamedRecords(installation, argv[3], argv[4]);
    if (kind == "names")
        return PrintNames(argv[3]);
    if (kind == "terminals")
        return PrintTerminals(argv[3]);
    if (kind == "quantity")
        return PrintQuantity(argv[3]);
    if (kind == "own-fields")
        return PrintOwnFields(argv[3]);
    if (kind == "ends")
        return PrintEnds(argv[3]);
    if (kind == "service-record")
        return PrintServiceRecord(argv[3]);
    if (kind == "materials")
        return PrintMaterials(argv[3]);
    return Failed("unknown kind " + kind);
}
