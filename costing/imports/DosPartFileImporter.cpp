/*
 * Reads parts drawn by older DOS programs from a file of fixed-size records and hangs them on job
 * items. Each call of run reads on from where the last one stopped and delivers at most one part:
 * runPart feeds lines, arcs and commands to an outline builder, while a header record chooses
 * material, gauge and job item. Items come from a ".out" or ".itm" file beside a ".prt" file, or
 * are made with default values. Items are remembered by number, so parts naming the same number
 * share one. Parts and elements left out are collected and told when the importer is destroyed.
 */
#include "costing/imports/DosPartFileImporter.h"

#include "costing/imports/LegacyBytes.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/DebugLog.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/NumberText.h"
#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "geometry/PartOutlineBuilder.h"
#include "geometry/PathElement.h"
#include "jobs/JobItem.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <climits>

namespace {

// Numbers of dictionary texts. The three that tell of left-out elements, parts and records are
// each formatted with two ints, so their placeholders must fit.
enum : int {
    TextUnknownUser = 333,
    TextPartFileMissing = 892,
    TextItemFileMissing = 893,
    TextItemFileDefaults = 894,
    TextRecordError = 895,
    TextItemNotFound = 1578,
    TextPartWithoutElements = 11100,
    TextElementsOutsidePart = 11101,
    TextRecordsLeftOutTitle = 11102,
    TextRecordsLeftOut = 11103
};

// Values of a record's first byte. Other values are skipped, though inside a part they still count
// towards its declared number of records.
enum : int {
    RecordPartStart = 0,
    RecordLine = 1,
    RecordArc = 2,
    RecordContourEnd = 3,
    RecordCommand = 4,
    RecordPartHeader = 21
};

// The value the DOS programs wrote into a line or arc that belongs to a lead.
constexpr int LeadMarkerValue = 1896;
constexpr int DefaultPattern = 998;

// Takes its argument by value, so the caller's string is left alone. The result is used to label
// items, which is why blank text is replaced.
String TrimmedOrUnknown(String text)
{
    text.trim(0);
    if (text.isEmpty())
        text = TheDictionary().text(TextUnknownUser);
    return text;
}

}  // namespace

struct DosPartFileImporter::Record {
    explicit Record(const unsigned char* bytes) : r(bytes, RecordSize) {}
    int type() const { return r.u8(0); }
    LegacyBytes r;
};

DosPartFileImporter::DosPartFileImporter(const char* path, bool reportMissing) : file(path), filePath(path ? path : "")
{
    Dictionary& dictionary = TheDictionary();
    // When the file does not open, construction still completes; run then finds the file closed
    // and answers 0.
    if (!file.open(FileRead)) {
        if (reportMissing)
            FoundationMessage(filePath.c_str(), dictionary.text(TextPartFileMissing), HookOk | HookIconInformation);
    } else {
        // Set only for an opened file; other extensions get no item file, and their parts go on
        // default items.
        isPrt = FileExtension(filePath.c_str()).equalsNoCase(".prt");
    }
    if (file.isOpen() && isPrt) {
        String stem(filePath);
        CutExtension(stem);
        String outPath(stem), itmPath(stem);
        outPath.append(".out");
        itmPath.append(".itm");
        // A ".out" file wins over an ".itm" file, and at most one of the two readers exists
        // afterwards. The rest of the class relies on that when it picks a reader.
        if (FileExists(outPath.c_str())) {
            taggedItems = std::make_unique<TaggedPartFileReader>(outPath.c_str());
        } else {
            recordItems = std::make_unique<ItmFileReader>(itmPath.c_str(), true);
            if (!recordItems->isValid())
                recordItems.reset();
        }
        // Reached when there is no ".out" file and the ".itm" reader was dropped. The import goes
        // on, with each part getting a default item. This message does not depend on
        // reportMissing.
        if (!taggedItems && !recordItems) {
            String message;
            message.format("%s\n%s", dictionary.text(TextItemFileMissing), dictionary.text(TextItemFileDefaults));
            FoundationMessage(message.c_str(), filePath.c_str(), HookOk | HookIconInformation);
        }
    }
    // Both texts are later written into every item loaded from the item file, so that it names the
    // part file as its origin.
    folderText = TrimmedOrUnknown(FolderPart(filePath.c_str(), false));
    String name = FileNamePart(filePath.c_str(), false);
    CutExtension(name);
    baseName = TrimmedOrUnknown(name);
}

DosPartFileImporter::~DosPartFileImporter()
{
    // The importer lives for one file's import: the items its item file gave wrongly are told at its end.
    if (taggedItems)
        taggedItems->reportLeftOut();
    if (!leftOut.empty())
        TellLeftOut(filePath.c_str(), leftOut,
                    String().format(TheDictionary().text(TextRecordsLeftOut), partsRead, int(leftOut.size())).c_str(),
                    TheDictionary().text(TextRecordsLeftOutTitle));
}

void DosPartFileImporter::recordError(const char* text)
{
    // The caption carries the record's place within its part, where the part-start record is 1.
    String message, caption;
    message.format("%s\n\n%s", filePath.c_str(), text);
    caption.format("%s %i", TheDictionary().text(TextRecordError), counter);
    FoundationMessage(message.c_str(), caption.c_str(), HookOk | HookIconInformation);
    // Closing the file ends the whole import: the reading loop stops and later calls of run answer
    // 0, since the place of the next record can no longer be relied on.
    file.close();
}

int DosPartFileImporter::run(bool describeOnly)
{
    // A part that comes out empty (its count or its records damaged) is told with the others left out,
    // and the reading goes on: the callers read until a run answers 0, and the parts after it were lost
    // without a word.
    for (;;) {
        // A pass that makes no part is repeated only if it added a line to leftOut, which tells a
        // dropped part from the end of the data.
        const size_t told = leftOut.size();
        const int made = runPart(describeOnly);
        if (made || leftOut.size() == told || !file.isOpen() || file.atEnd())
            return made;
    }
}

int DosPartFileImporter::runPart(bool describeOnly)
{
    // Material, gauge, item and rotation do not carry over from the previous part, so a header
    // record works only for the part read in the same pass.
    describedText = "";
    // 2 means that no edge coded 3 or 4 has been met yet; the first such edge sets 0 or 1 in
    // annotate.
    driveSlipState = 2;
    driveSlipToggle = 0;
    rotation = 0;
    grain = 0;
    material = -1;
    gauge = -1;
    currentItem = nullptr;
    builder = std::make_unique<PartOutlineBuilder>(isPrt ? 0 : 1);
    counter = 0;
    declared = 0;

    bool partOpen = false;
    bool failed = false;
    int startRecord = 0;
    int outside = 0;
    int firstOutside = 0;
    unsigned char bytes[RecordSize];
    // The declared count includes the part-start record itself; the part ends when that many are read.
    while (!failed && file.isOpen() && !file.atEnd() && (!partOpen || counter < declared)) {
        const int got = file.read(bytes, RecordSize);
        if (got == 0)
            break;
        ++recordNumber;
        // Only records after the part start are counted here; the start itself sets the counter to
        // 1. A declared count of 5 thus reads four more records, and a count of 1 or less ends the
        // part at once.
        if (partOpen)
            ++counter;
        if (got != RecordSize) {
            recordError("Record cut short");
            failed = true;
            break;
        }
        const Record record(bytes);
        const LegacyBytes& r = record.r;
        switch (record.type()) {
        case RecordPartStart:
            // A second start means that the first part's count is wrong, so the part is given up
            // instead of mixing two outlines.
            if (partOpen) {
                recordError("Multiple/Recursive Part Definition");
                failed = true;
                break;
            }
            builder->beginPart();
            partOpen = true;
            counter = 1;
            declared = r.i32(14);
            startRecord = recordNumber;
            break;
        case RecordLine: {
            const int marker = r.i16(28) == LeadMarkerValue ? 1 : 0;
            // The label is written only when the line was added; otherwise lastElement could give
            // an earlier element, whose label would be overwritten.
            if (builder->addLine(Point3(r.f32(10), r.f32(14)), Point3(r.f32(18), r.f32(22)), marker))
                annotate(record, builder->lastElement());
            break;
        }
        case RecordArc: {
            const int marker = r.i16(33) == LeadMarkerValue ? 1 : 0;
            builder->addArc(Point3(r.f32(10), r.f32(14)), r.f32(18), r.f32(22), r.f32(26), r.u8(30), marker);
            PathElement* last = builder->lastElement();
            if (last)
                annotate(record, last);
            else
                TheDebugLog().printf("Failed to add arc annotation in file %s\n", filePath.c_str());
            break;
        }
        case RecordContourEnd:
            if (!builder->closeOutline(1)) {
                recordError("No part definition");
                failed = true;
            }
            break;
        case RecordCommand:
            runCommand(record);
            break;
        case RecordPartHeader:
            // Sets the current item, whose category annotate uses for edge labels, so edges read
            // before the header are labelled as those of a part item.
            readHeaderRecord(record, describeOnly);
            break;
        default:
            break;
        }
        // Counts lines and arcs met while no part is open; the increment after the comparison lets
        // only the first one store its record number.
        if (!partOpen && (record.type() == RecordLine || record.type() == RecordArc) && outside++ == 0)
            firstOutside = recordNumber;
    }
    // The loop also ends at the end of the file, so a part still short of its count here was cut
    // off.
    if (!failed && partOpen && counter < declared) {
        recordError("The part has fewer records than it declares");
        failed = true;
    }
    if (failed) {
        // Nothing of a damaged part is kept.
        builder.reset();
        return 0;
    }

    std::unique_ptr<Part> part(partOpen ? builder->takePart() : nullptr);
    builder.reset();
    // A part with a start record but no elements is dropped here, and its start record and
    // declared count are noted below.
    if (part && !part->hasElements(MaskAll))
        part.reset();
    // Noted even when the part itself is good; run still returns that part, and the note waits for
    // the destructor.
    if (outside > 0)
        leftOut.push_back(String().format(TheDictionary().text(TextElementsOutsidePart), firstOutside, outside));
    if (partOpen && !part)
        leftOut.push_back(String().format(TheDictionary().text(TextPartWithoutElements), startRecord, declared));
    if (!part)
        return 0;
    Extent box;
    part->extents(box, MaskSelectableAll);
    // No header record, no item file, or an item number that was not found all lead here.
    if (!currentItem)
        currentItem = makeDefaultItem();
    part->auxValue = rotation;
    part->auxFlag = grain;
    // release gives the part away to the item, so it must not be used through the pointer
    // afterwards.
    currentItem->addPart(part.release(), material, gauge, 1);
    ++partsRead;
    return 1;
}

void DosPartFileImporter::runCommand(const Record& record)
{
    const LegacyBytes& r = record.r;
    // A code past an int is no command of the older programs.
    int code = 0;
    // The code is stored as a float, so it is checked to fit an int before it is used.
    if (!IntegerInRange(r.f32(10), INT_MIN, INT_MAX, code))
        return;
    const double first = r.f32(14);
    const double second = r.f32(18);
    // Only the last three digits choose the layer: 1005 and 5 both set layer 5, and 1012 goes back
    // to the default layer. The switch below compares the full code, so 1101 does not act as 101.
    const int tool = code % 1000;
    if (tool >= 1 && tool <= 10)
        builder->setLayerCode(tool);
    else if (tool >= 11 && tool <= 20)
        builder->useDefaultLayer();
    switch (code) {
    case 23: builder->leadsOn(); break;
    case 24: builder->leadsOff(); break;
    case 40:
    case 41:
    case 42: builder->setCompensation(code - 40); break;
    // Codes 101 and 104 set a lead-in from the first value; 102, 103 and 105 also set a lead-out
    // from the second. The leads are switched on once their values are set.
    case 101:
        builder->setLeadIn(1, first);
        builder->leadsOn();
        break;
    case 102:
        builder->setLeadIn(4, first);
        builder->setLeadOut(4, second, 0);
        builder->leadsOn();
        break;
    case 103:
    case 105:
        builder->setLeadIn(3, first);
        builder->setLeadOut(3, second, 0);
        builder->leadsOn();
        break;
    case 104:
        builder->setLeadIn(3, first);
        builder->leadsOn();
        break;
    default: break;
    }
}

void DosPartFileImporter::readHeaderRecord(const Record& record, bool describeOnly)
{
    const LegacyBytes& r = record.r;
    const int flags = r.u8(10);
    const int materialNumber = r.i32(11);
    const double thickness = r.f32(15);
    const int itemNumber = r.i32(19);
    // Either of the two lowest bits sets the grain flag. The rotation needs a matching pair, bits
    // 0 and 2 or bits 1 and 3: flags 5 and 10 give 90, flags 6 and 9 give 0.
    grain = (flags & 0x3) ? 1 : 0;
    rotation = ((flags & 0x1) && (flags & 0x4)) || ((flags & 0x2) && (flags & 0x8)) ? 90 : 0;
    material = -1;
    gauge = -1;
    // Without a positive material number and a thickness of at least 0, both indices stay -1 and
    // the description stays empty.
    if (materialNumber > 0 && thickness >= 0) {
        Database& database = GetDatabase();
        // When only describing, the name is looked up in the old material table and nothing is
        // resolved, so the user is not asked. Numbers count from 1 and slots from 0; an unknown
        // number leaves the name blank before the " x ".
        if (describeOnly) {
            MaterialTable* older = OldMaterialsOf(database);
            const Material* entry = older ? older->materialSlot(materialNumber - 1) : nullptr;
            describedText.format("%s x %s", entry ? entry->name.c_str() : "", DisplayNumber(thickness).c_str());
        } else {
            database.resolveMaterialByNumber(materialNumber, thickness, &material, &gauge, LegacyMayAsk());
        }
    }
    if (taggedItems || recordItems) {
        // A null result is allowed: runPart makes a default item once the part is complete.
        currentItem = itemForNumber(itemNumber);
        // An item left out for its own lines is told with the others; it is not missing from the file.
        if (!currentItem && !(taggedItems && taggedItems->wasLeftOut(itemNumber))) {
            String message;
            message.format("%s %s (%i)\n%s", TheDictionary().text(TextItemNotFound), taggedItems ? ".OUT" : ".ITM",
                           itemNumber, filePath.c_str());
            FoundationMessage(message.c_str(), TheDictionary().text(TextInformationTitle), HookOk | HookIconInformation);
        }
    }
}

JobItem* DosPartFileImporter::itemForNumber(int number)
{
    // The two lists run in parallel, one index serving both. A number already loaded returns the
    // same item, so several parts can gather on it and the item file is not read again.
    for (size_t i = 0; i < loadedNumbers.size(); ++i)
        if (loadedNumbers[i] == number && loadedItems.at(int(i)))
            return loadedItems.at(int(i));
    JobItem* item = nullptr;
    if (recordItems) {
        item = recordItems->readRecord(number);
    } else if (taggedItems && number >= 0) {
        item = taggedItems->readItem(number);
        // An item with no category counts as not found; it is deleted here because it has not yet
        // been put in the list.
        if (item && item->categoryBits == 0) {
            delete item;
            item = nullptr;
        }
    }
    if (!item)
        return nullptr;
    item->folder = folderText;
    item->fileName = baseName;
    // Both lists must grow together, or the search above would pair a number with the wrong item.
    loadedNumbers.push_back(number);
    loadedItems.insertAt(item, -1);
    return item;
}

JobItem* NewPartJobItem(const char* path)
{
    // Made with one piece and no material; the caller takes the pointer and fills in what it
    // knows.
    auto* item = new JobItem;
    item->setNamesFromPath(path, false);
    item->material = -1;
    item->gauge = -1;
    item->quantity = 1;
    item->itemType = 1;
    item->blanks = 1;
    item->categoryBits = JobCategoryPartItem;
    item->patternNumber = DefaultPattern;
    return item;
}

JobItem* DosPartFileImporter::makeDefaultItem()
{
    JobItem* item = NewPartJobItem(filePath.c_str());
    // The header's material and gauge still apply even when its item could not be found.
    item->material = material;
    item->gauge = gauge;
    // A default item has no number in an item file; -1 fills its place so that the two lists stay
    // the same length.
    loadedNumbers.push_back(-1);
    loadedItems.insertAt(item, -1);
    return item;
}

void DosPartFileImporter::annotate(const Record& record, PathElement* element)
{
    if (!element)
        return;
    int code = record.r.i16(5);
    const int letter = record.r.u8(9);
    String suffix;
    // The tens digit becomes a small letter behind the mark: code 23 gives char(96 + 2), "b", and
    // code 3, so the label is "Mb"; code 14 gives "Fa". Plain 3 and 4 get no suffix.
    if ((code % 10 == 3 || code % 10 == 4) && code > 10) {
        suffix.appendChar(char(96 + code / 10));
        code %= 10;
    }
    String text;
    switch (code) {
    case 3:
        text = "M";
        // Only the first of these edges in a part decides the state; later ones find it already
        // set.
        if (driveSlipState == 2)
            driveSlipState = 0;
        break;
    case 4:
        text = "F";
        if (driveSlipState == 2)
            driveSlipState = 1;
        break;
    case 5: text = "M*"; break;
    case 6: text = "F*"; break;
    case 1:
    case 2: {
        // Part items and rectangular or non-duct items mark a male edge "-" and a female one "+"; the
        // others "f" and "m".
        const int category = currentItem ? currentItem->categoryBits : JobCategoryPartItem;
        const bool plain = category == JobCategoryPartItem || category == JobCategoryRectangular ||
                           category == JobCategoryNonDuct;
        // Three runs of five letters map onto A to E: "C" gives "C-" or "Cf", "H" is five further
        // on and gives "C+" or "Cm", and "M" is ten further on and gives a bare "C".
        if (letter >= 'A' && letter <= 'E') {
            text.appendChar(char(letter));
            text.append(plain ? "-" : "f");
        } else if (letter >= 'F' && letter <= 'J') {
            text.appendChar(char(letter - 5));
            text.append(plain ? "+" : "m");
        } else if (letter >= 'K' && letter <= 'O') {
            text.appendChar(char(letter - 10));
        }
        // The connector records carry no drive or slip style, so no edge earns a " (DRIVE)" or " (SLIP)"
        // mark and the toggle stays clear.
        driveSlipToggle = 0;
        break;
    }
    default: break;
    }
    // Other codes and letters outside A to O leave the element's label untouched.
    if (text.isEmpty())
        return;
    text.appendString(suffix);
    element->setLabel(text.c_str());
}
