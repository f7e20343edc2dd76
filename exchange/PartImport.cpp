/*
 * Turns part files and part lists into job items gathered in the imported list. importFiles and
 * importPartList are the two runs: each picks a reader for the file or line, sends the parts
 * through checkParts unless the run is raw, and puts the islands in order when a part was flagged.
 * Some items then pass the machine's import filters, which compare them with the items already
 * imported. Both runs set fileCount before the first file is read, because importDxf asks about
 * layer tools only when it is 1. They share finish, which empties the imported list after a
 * cancel.
 */
#include "exchange/PartImport.h"
#include "exchange/ImportLeadFilter.h"

#include "costing/imports/DosPartFileImporter.h"
#include "costing/imports/LegacyBytes.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/NumberText.h"
#include "framework/MessageBox.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/Machine.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "tables/machines/RectangleParts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

enum : int {
    TextNotAFile = 523,
    TextIsDevice = 11011,
    TextListNotOpened = 660,
    TextReading = 661,
    TextChecking = 1102,
    TextImporting = 1637,
    TextBadFieldCount = 3925,
    TextListTitle = 4296
};

// Only the first line of a list is held to these limits. Later lines may be shorter, and their
// missing fields read as empty.
constexpr int MinListFields = 4;
constexpr int MaxListFields = 10;

// The part list's fields, counted from 1 as the list's writers count them.
enum : size_t {
    FieldKind = 1,
    FieldName = 2,
    FieldMaterial = 3,
    FieldThickness = 4,
    FieldQuantity = 5,
    // Read for every kind of line but RECT, which names no file and gives width and length
    // instead.
    FieldPath = 6,
    FieldWidth = 7,
    FieldLength = 8
};

// Answers a reference, so a missing field needs the static empty string to refer to. With four
// fields, number 1 is fields[0] and number 6 is the empty string. The reference is good only as
// long as the vector.
const String& Field(const std::vector<String>& fields, size_t number)
{
    static const String empty;
    return number >= 1 && number <= fields.size() ? fields[number - 1] : empty;
}

// A missing or unreadable number becomes 0. The callers count on that: importRectangle refuses a
// zero side and applyListFields leaves the quantity alone.
double FieldNumber(const std::vector<String>& fields, size_t number)
{
    double value = 0;
    return LegacyNumber(Field(fields, number).c_str(), value) ? value : 0;
}

// Each part's islands in the order the checker gives a checked part.
void SortIslands(JobItem& item)
{
    for (JobPart* part : item.parts)
        if (part && part->geometry)
            part->geometry->orderIslands(nullptr);
}

}  // namespace

bool PartFileType::matches(const char* path) const
{
    // The two texts are compared whole and no wildcard is expanded. "plate.dxf" becomes "*.dxf"
    // and equals "*.DXF", but a pattern such as "P*.DXF" would match no file name.
    String wanted("*");
    wanted.appendString(FileExtension(path));
    // Windows file names ignore case: "plate.dxf" is a "*.DXF" file.
    return wanted.equalsNoCase(pattern.c_str());
}

PartImport::PartImport(const char* partListPath) : listPath(partListPath ? partListPath : "")
{
    if (!listPath.isEmpty()) {
        listFile = std::make_unique<File>(listPath);
        // A list that cannot be opened leaves no file object. Nothing is reported here;
        // importPartList tests the pointer and tells the user.
        if (!listFile->open(FileRead | FileText))
            listFile.reset();
    }
}

PartImport::~PartImport() = default;

PartFileType* PartImport::typeForFile(const char* path) const
{
    // The order in which the types were added decides when two machines share an extension: the
    // earlier one reads the file.
    for (PartFileType* type : types)
        if (type && type->matches(path))
            return type;
    return nullptr;
}

int PartImport::importFiles(volatile int* cancelFlag, PartImportProgress* progress)
{
    // No stage has been pushed yet, so this return needs no popStage.
    if (files.empty())
        return 0;
    Dictionary& dictionary = TheDictionary();
    messageText = "";
    // importDxf reads this count to decide whether the layer tools are confirmed, so it is set
    // before the first file.
    fileCount = int(files.size());
    if (progress) {
        progress->status(dictionary.text(TextImporting));
        progress->pushStage(fileCount);
    }
    for (size_t i = 0; i < files.size() && !isCancelled(cancelFlag); ++i) {
        if (progress)
            progress->setPosition(int(i));
        const char* path = files[i].c_str();
        // A drawing named AUX.DXF or COM1.DXF opens a device, which may never answer.
        if (IsDeviceName(path)) {
            errorText.appendFormat("\n%s [%s]", dictionary.text(TextIsDevice), path);
            continue;
        }
        // The device test has to stay ahead of this probe, since looking up the name already
        // touches the file system.
        File probe(path);
        if (!FileExists(path) || probe.isFolder()) {
            errorText.appendFormat("%s [%s]", dictionary.text(TextNotAFile), path);
            continue;
        }
        PartFileType* type = types.at(chosenType);
        if (!type || !type->matches(path))
            type = typeForFile(path);
        // A raw run passes over a file of no known type. A checked run goes on without an item,
        // and the stage pushed next is popped at the end of the loop.
        if (!type && raw)
            continue;
        // Pushed after the last continue of the loop, so each push meets its popStage.
        if (!raw && progress)
            progress->pushStage(3);
        // There is an item only when there is a type, which is why type->kind is read below
        // without another test.
        JobItem* item = type ? importOne(path, type, cancelFlag, progress) : nullptr;
        bool flagged = false;
        if (item && !raw) {
            if (progress) {
                String line;
                line.format("%s %s", dictionary.text(TextChecking), item->fullName().c_str());
                progress->status(line.c_str());
            }
            flagged = checkParts(*item, type->kind, cancelFlag, progress) > 0;
        }
        if (item && !isCancelled(cancelFlag)) {
            // Raw parts never went through the checker, so they are put in order here. Parts that
            // were checked without a flag stay as the checker left them.
            if (flagged || raw)
                SortIslands(*item);
            // The item joins the list before its filters run. The match search therefore has to
            // skip it by address, or it would be found to match itself.
            imported.insertAt(item, -1);
            if (!raw && type->kind == PartFileFilter)
                applyImportFilters(*item, type->machine);
        } else {
            delete item;
        }
        if (!raw && progress)
            progress->popStage();
    }
    return finish(cancelFlag, progress);
}

// Pops the one stage the run pushed for its files or lines, so a run calls this once, after its
// own inner stages are closed. The caller reads finishedWithoutCancel to tell a cancelled run from
// one that imported nothing.
int PartImport::finish(volatile int* cancelFlag, PartImportProgress* progress)
{
    if (progress)
        progress->popStage();
    finishedWithoutCancel = !isCancelled(cancelFlag);
    // A cancelled run keeps nothing: the caller would not know which of the files came in whole.
    if (!finishedWithoutCancel)
        imported.deleteAllObjects();
    return imported.count();
}

// Answers a new item that the caller owns, or null. Kinds other than DXF and profile go to the
// plug-in of the type's machine, so such a type has to carry one.
JobItem* PartImport::importOne(const char* path, PartFileType* type, volatile int* cancelFlag,
                               PartImportProgress* progress)
{
    if (progress) {
        progress->status(TheDictionary().text(TextReading));
        progress->title(FileNamePart(path, false).c_str());
    }
    switch (type->kind) {
    case PartFileDxf: return importDxf(path, cancelFlag, progress);
    case PartFileProfile: return importProfile(path);
    default:
        importMachine = type->machine;
        return ImportPartsThroughPostProcessor(path, type->machine, cancelFlag, progress);
    }
}

JobItem* PartImport::importDxf(const char* path, volatile int* cancelFlag, PartImportProgress* progress)
{
    // The reader is a member, so the previous drawing's reader and whatever it still holds go away
    // when the next one is made.
    lastDxf = std::make_unique<DxfImport>(path, !raw);
    lastDxf->read(cancelFlag, progress);
    if (isCancelled(cancelFlag))
        return nullptr;
    lastDxf->makeJobItem();
    // From here the steps depend on each other: the converted item must exist before layer tools
    // are resolved, and they are resolved before they can be confirmed and applied.
    if (!lastDxf->isConverted()) {
        errorText.appendFormat("\nError Loading [%s]\n  *%s*", path, lastDxf->statusText().c_str());
        return nullptr;
    }
    // A raw run gets a copy and leaves the original with the reader. It returns before any layer
    // tool is resolved, so the confirmer is never reached.
    if (raw) {
        auto* copy = new JobItem;
        copy->copyFrom(*lastDxf->jobItem(), true);
        return copy;
    }
    lastDxf->resolveLayerTools(cancelFlag);
    // Several drawings take their layer tools as they are; nobody is asked while nobody can answer.
    if (fileCount == 1 && !NobodyAnswers())
        lastDxf->confirmLayerTools(cancelFlag, confirmer);
    // Both calls above were given the cancel flag. A cancel during either ends here, before any
    // tool is applied, and the item stays with the reader.
    if (isCancelled(cancelFlag))
        return nullptr;
    lastDxf->applyLayerTools();
    return lastDxf->takeJobItem();
}

JobItem* PartImport::importProfile(const char* path)
{
    // The importer is local and holds the items it read. The first one present is taken out and
    // its slot emptied, so that it outlives the importer; further items stay behind.
    DosPartFileImporter importer(path, true);
    if (!importer.run(raw))
        return nullptr;
    JobItem* taken = nullptr;
    for (int i = 0; i < importer.items().count(); ++i) {
        JobItem*& slot = importer.items().at(i);
        if (!taken && slot) {
            taken = slot;
            slot = nullptr;
        }
    }
    messageText = importer.description();
    return taken;
}

JobItem* PartImport::importRectangle(const char* name, double width, double length)
{
    // Written as a negated comparison so that a NaN is refused along with zero and negative sides.
    // A RECT line without a width arrives here as 0 and gives no item.
    if (!(width > 0) || !(length > 0))
        return nullptr;
    const Setup& setup = GetDatabase().setup();
    JobItem* item = NewPartJobItem(name);
    Part* part = MakeRectanglePart(Extent::fromBounds(0, 0, width, length), IslandOuter, setup.defaultLayer.c_str(),
                                   setup.defaultCompensation);
    item->addPart(part, -1, -1, 1);
    return item;
}

// Stores the checker's result in each part and counts those that are not clean. After a cancel the
// remaining parts keep their old flags and the count covers only the parts reached, so the callers
// test the cancel flag before they keep the item.
int PartImport::checkParts(JobItem& item, int kind, volatile int* cancelFlag, PartImportProgress* progress)
{
    (void)kind;
    if (progress)
        progress->pushStage(std::max(1, item.parts.count()));
    int flagged = 0;
    int step = 0;
    for (JobPart* part : item.parts) {
        if (isCancelled(cancelFlag))
            break;
        // The step advances for parts without geometry too, so the position keeps pace with the
        // total taken from parts.count().
        if (progress)
            progress->setPosition(step++);
        if (!part || !part->geometry)
            continue;
        // The checker reads the flag only; the run's flag is the caller's, which a cancel sets.
        PartChecker checker(part->geometry, const_cast<int*>(cancelFlag));
        const int result = checker.runRounds(true);
        part->checkFlags = result;
        if (result != CheckClean)
            ++flagged;
    }
    if (progress)
        progress->popStage();
    return flagged;
}

// There is no quoting, so a name or path cannot contain a comma. " RECT , A1,,2" gives "RECT",
// "A1", "" and "2", and an empty line gives one empty field.
std::vector<String> PartImport::splitLine(const String& line)
{
    std::vector<String> fields;
    String field;
    const char* text = line.c_str();
    for (int i = 0;; ++i) {
        const char c = text[i];
        // The terminating zero closes a field just as a comma does; otherwise the last field would
        // be lost.
        if (c == ',' || c == 0) {
            field.trim(0);
            fields.push_back(field);
            field = "";
            if (c == 0)
                break;
        } else {
            field.appendChar(c);
        }
    }
    return fields;
}

void PartImport::reportBadList(int messageNumber)
{
    Dictionary& dictionary = TheDictionary();
    String text;
    text.format("%s - %s", listPath.c_str(), dictionary.text(messageNumber));
    FoundationMessage(text.c_str(), dictionary.text(TextListTitle), HookOk | HookIconError);
}

// Reads the list three times from the start: the first line to test the format, all lines to count
// them, and all lines again to import. Items of an earlier run are deleted first, so the caller
// must have taken them by then.
int PartImport::importPartList(volatile int* cancelFlag, PartImportProgress* progress)
{
    imported.deleteAllObjects();
    if (!listFile) {
        reportBadList(TextListNotOpened);
        return 0;
    }
    String line;
    listFile->seekTo(0);
    listFile->readLine(line);
    line.trim(0);
    const size_t firstFields = splitLine(line).size();
    // An empty first line splits into one field and so fails the test as well.
    if (firstFields < MinListFields || firstFields > MaxListFields) {
        reportBadList(TextBadFieldCount);
        return 0;
    }
    int lines = 0;
    listFile->seekTo(0);
    for (;;) {
        // The line is counted before the answer is tested, because the last line may hold text
        // without a line end. The import loop below follows the same order.
        const int more = listFile->readLine(line);
        line.trim(0);
        if (!line.isEmpty())
            ++lines;
        if (!more)
            break;
    }
    // Blank lines are not counted, so a list with a single drawing still counts as one file and
    // its layer tools may be confirmed.
    fileCount = lines;
    if (progress)
        progress->pushStage(std::max(1, lines));

    Database& database = GetDatabase();
    Dictionary& dictionary = TheDictionary();
    listFile->seekTo(0);
    int lineCount = 0;
    for (bool more = true; more && !isCancelled(cancelFlag);) {
        more = listFile->readLine(line) != 0;
        line.trim(0);
        if (line.isEmpty())
            continue;
        ++lineCount;
        const std::vector<String> fields = splitLine(line);
        const String& kind = Field(fields, FieldKind);
        // A RECT line is exempt because its sixth field is not used as a path.
        if (!kind.equalsNoCase("RECT") && IsDeviceName(Field(fields, FieldPath).c_str())) {
            errorText.appendFormat("\n%s [%s]", dictionary.text(TextIsDevice), Field(fields, FieldPath).c_str());
            continue;
        }
        JobItem* item = nullptr;
        int checkKind = PartFileDxf;
        // Cleared for each line, since it is tested below whatever the kind. Without this a
        // drawing could take the answer of an earlier line's plug-in and be filtered.
        filterPlugin = false;
        if (kind.equalsNoCase("DXF")) {
            item = importDxf(Field(fields, FieldPath).c_str(), cancelFlag, progress);
        } else if (kind.equalsNoCase("RECT")) {
            const String& name = Field(fields, FieldName);
            item = importRectangle(name.c_str(), FieldNumber(fields, FieldWidth), FieldNumber(fields, FieldLength));
            checkKind = PartFilePostProcessor;
        } else if (kind.equalsNoCase("DSTV")) {
            item = importDstv(Field(fields, FieldPath).c_str(), cancelFlag, progress);
            checkKind = PartFilePostProcessor;
        } else {
            // The machine changes only when the line names one that exists.
            const int index = database.findMachine(kind.c_str());
            if (index >= 0)
                importMachine = database.machine(index);
            item = ImportPartsThroughPostProcessor(Field(fields, FieldPath).c_str(), importMachine, cancelFlag, progress);
            checkKind = filterPlugin ? PartFileFilter : PartFilePostProcessor;
        }
        if (item && !isCancelled(cancelFlag)) {
            if (progress) {
                String status;
                status.format("%s %s", dictionary.text(TextChecking), item->fullName().c_str());
                progress->status(status.c_str());
            }
            // A raw run takes the parts as read (the raw flag says so for every run).
            const bool flagged = !raw && checkParts(*item, checkKind, cancelFlag, progress) > 0;
            // The material has to be set before the filters run, because the rectangle test looks
            // up the item's material and gauge.
            applyListFields(*item, fields);
            if (flagged)
                SortIslands(*item);
            // Drawings and files of plug-ins that are no filters keep their own tools.
            if (!raw && (kind.equalsNoCase("RECT") || kind.equalsNoCase("DSTV") || filterPlugin))
                applyImportFilters(*item, importMachine);
            imported.insertAt(item, -1);
        } else {
            delete item;
        }
        if (progress)
            progress->setPosition(lineCount);
    }
    return finish(cancelFlag, progress);
}

// Lays the line's fields over what the file gave. Empty name and material fields leave the item's
// own values in place.
void PartImport::applyListFields(JobItem& item, const std::vector<String>& fields)
{
    const String& name = Field(fields, FieldName);
    if (!name.isEmpty()) {
        item.itemName = name;
        item.extraText = name;
    }
    const String& materialName = Field(fields, FieldMaterial);
    if (!materialName.isEmpty()) {
        const double thickness = FieldNumber(fields, FieldThickness);
        int material = -1, gauge = -1;
        const bool ask = !NobodyAnswers();
        // When the material is not resolved, both indexes go back to -1 and are still handed to
        // changeMaterial, so the item does not keep a material the list did not name.
        if (!GetDatabase().resolveMaterial(materialName.c_str(), thickness, 0, &material, &gauge, ask ? 1 : 0)) {
            material = -1;
            gauge = -1;
            messageText.appendFormat("\n%s: %s %g", item.fullName().c_str(), materialName.c_str(), thickness);
        }
        item.changeMaterial(material, gauge);
    }
    int quantity = 0;
    // changeQuantity takes a difference: an item with quantity 1 and a list value of 5 gets 4. A
    // value that is missing, 0 or out of range leaves the quantity as it was.
    if (IntegerInRange(FieldNumber(fields, FieldQuantity), 1, INT_MAX, quantity))
        item.changeQuantity(quantity - item.quantity, nullptr);
}

namespace {

// The file name of an item's source without folder and extension.
String ItemFileName(const JobItem& item)
{
    return item.fileName.isEmpty() ? item.itemName : item.fileName;
}

// Whether the two parts have the same shape (turned, or mirrored when asked); neither part changes.
bool SameShape(const Part& part, Part& other, bool mirrored)
{
    // The alignment is done on a clone, which is thrown away afterwards, so the imported part
    // keeps its position.
    std::unique_ptr<Part> probe(part.clone());
    return mirrored ? probe->alignMirroredTo(&other, 0, false) != 0 : probe->alignTo(&other, 0, false) != 0;
}

}  // namespace

// Two independent groups of steps, each behind its own machine switch: changes to the islands with
// the search for equal parts, then the rectangle test. Without a machine nothing happens.
void PartImport::applyImportFilters(JobItem& item, const Machine* machine)
{
    if (!machine)
        return;
    if (machine->modifyImportOn) {
        // Options 72 and 73 ask for short and exact leads, value 76 is their length; text 74 names the
        // islands the machine keeps apart.
        OutlineLeadTest leads;
        leads.shortLeads = machine->importOption72 != 0;
        leads.exactLeads = machine->importOption73 != 0;
        leads.length = machine->importValue76;
        for (JobPart* part : item.parts)
            if (part && part->geometry)
                DetectOutlineLeads(*part->geometry, leads);
        if (!machine->importToolList.isEmpty())
            for (JobPart* part : item.parts)
                if (part && part->geometry)
                    part->geometry->excludeIslandsByName(machine->importToolList.c_str());
        // Comes after the exclusion by name, so that step still sees the names the islands had
        // before small holes were renamed.
        if (machine->importValue75 > 0 && !machine->importToolStem.isEmpty())
            for (JobPart* part : item.parts)
                if (part && part->geometry)
                    part->geometry->renameSmallHoles(machine->importValue75, machine->importToolStem.c_str());
        // Turned matches are tried first, under option 79, then mirrored ones under option 80. The
        // first match ends the whole search, so an item adds at most one line to the matches text.
        for (bool mirrored : {false, true}) {
            if (!(mirrored ? machine->importOption80 : machine->importOption79))
                continue;
            bool found = false;
            for (int p = item.parts.count() - 1; p >= 0 && !found; --p) {
                JobPart* part = item.parts.at(p);
                if (!part || !part->geometry)
                    continue;
                for (JobItem* earlier : imported) {
                    if (!earlier || earlier == &item)
                        continue;
                    for (JobPart* other : earlier->parts)
                        if (other && other->geometry && SameShape(*part->geometry, *other->geometry, mirrored)) {
                            matchesText.appendFormat("%s matches %s \n", ItemFileName(item).c_str(),
                                                     ItemFileName(*earlier).c_str());
                            found = true;
                            break;
                        }
                    if (found)
                        break;
                }
            }
            if (found)
                break;
        }
    }
    if (!machine->rectangleTestOn)
        return;
    // Unless the machine tests all materials, the item's material name and gauge thickness must be
    // in the machine's list. An item whose material or gauge is not found in the table is left
    // unmarked.
    if (!machine->rectangleTestAllMaterials) {
        MaterialTable* table = MaterialsOf(GetDatabase());
        const Material* material = table ? table->materialSlot(item.material) : nullptr;
        const Gauge* gauge = table ? table->gauge(item.material, item.gauge) : nullptr;
        if (!material || !gauge ||
            !const_cast<MaterialGaugeList&>(machine->rectangleTestMaterials).find(material->name.c_str(),
                                                                                  gauge->thickness))
            return;
    }
    // Starts false for an item without parts, so an empty item never gets the item type set below.
    bool every = item.parts.count() > 0;
    for (JobPart* part : item.parts) {
        if (!part || !part->geometry)
            continue;
        Extent box;
        part->geometry->extents(box, MaskNoLeads);
        const double boxArea = box.isValid() ? box.width() * box.height() : 0;
        // A part that fills its box (within the machine's percentage) is cut as a plain rectangle.
        if (boxArea > 0 && std::fabs(part->geometry->area()) >= boxArea * machine->fillPercentage / 100) {
            part->partKind = PartKindSeparate;
        } else {
            every = false;
        }
    }
    if (every)
        item.itemType = 8;
}
