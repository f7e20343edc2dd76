/*
 * Turns the older item files into new JobItem objects, looking up their materials, seams and
 * connectors in the current database. The text reader loads all lines at once and walks a line
 * index; readHeader or seekItem must give it a position before readItem(-1) can go from item to
 * item. The record readers keep a file open and count records, and each readCurrent must move that
 * count on after a whole record, because seekRecord relies on it. InstallLegacyItemReaders puts
 * the text reader behind the service through which the jobs open such files.
 */
#include "costing/imports/LegacyItemFiles.h"

#include "costing/imports/LegacyBytes.h"
#include "costing/imports/OutItemText.h"
#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/RecordTable.h"
#include "foundation/CommonTexts.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/NumberText.h"
#include "framework/MessageBox.h"
#include "jobs/JobHeader.h"
#include "jobs/JobItem.h"
#include "jobs/TaggedTextImporter.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SeamTable.h"
#include "tables/materials/NoteTable.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Dictionary numbers of the messages. The first two are shown at once by the record reader; the
// others are collected in leftOut until reportLeftOut. Of those, only TextFieldOutOfRange goes
// with a refused item; the other two note a value that was replaced.
enum : int {
    TextRecordFileNotOpened = 896,
    TextRecordFileError = 897,
    TextFieldOutOfRange = 9605,
    TextFieldTakenAsZero = 9609,
    TextNoQuantity = 11031
};

// An empty dimension line of a ".out" file stands for "no value".
constexpr double NoDimension = 1000000.0;
// In ".out" files these counts limit how many lines are read. In ".itm" records they must also
// agree with the fixed offsets: 20 dimensions of 4 bytes from 50 end at 130, 5 seams of 20 bytes
// end at 230, 5 connectors of 22 bytes at 340 and 5 attributes of 4 bytes at 360. A larger count
// would read into the next block.
constexpr int DimensionCount = 20;
constexpr int AttributeCount = 5;
constexpr int DatabaseValueCount = 10;
constexpr int SeamGroups = 5;
constexpr int ConnectorGroups = 5;

// Part-file items: their records hold no seams, connectors or attributes.
bool IsPartPattern(int pattern)
{
    return pattern == 997 || pattern == 998;
}

// The older files' cut type 4 was "not cut": the item is only modelled and stays out of cutting.
void ApplyCutType(JobItem& item, int cutType)
{
    if (cutType == 4) {
        item.itemType = ItemTypeModelOnly;
        item.excludedFromCutting = 1;
    } else {
        // Any other cut type is taken over unchanged as the item type, and excludedFromCutting
        // keeps the value the new item came with.
        item.itemType = cutType;
    }
}

// The seam is found by its name (and, with the set-up's match mode, its allowances); the older files'
// numbering within shape groups does not survive the table's own order.
void AddLegacySeam(JobItem& item, const String& name, double first, double second)
{
    SeamTable* table = SeamsOf(GetDatabase());
    if (!table || name.isEmpty())
        return;
    // Without a positive index the item simply gets no seam. A seam added is numbered by its place
    // in the item, so a seam that is not found leaves no gap in the numbering.
    const int index = table->findOrCreate(name.c_str(), first, second, LegacyMayAsk());
    if (index > 0)
        item.seams.insertAt(new SeamReference(index, 0, item.seams.count() + 1, name.c_str()), -1);
}

// Adds a connector of type 0 to 2 to the item; another type or an empty name adds nothing. The
// table is searched by name and type first, and the sizes first and second matter only when the
// user is asked about a connector not found. While nobody can answer, such a connector is dropped.
void AddLegacyConnector(JobItem& item, int type, const String& name, double first, double second, double offsetA,
                        double offsetB)
{
    ConnectorTable* table = ConnectorsOf(GetDatabase());
    if (!table || name.isEmpty() || type < 0 || type > 2)
        return;
    int index = table->findByName(name.c_str(), type + 1);
    if (index <= 0 && LegacyMayAsk())
        index = table->findOrAsk(type, name.c_str(), first, second, 0, 0, 0);
    if (index <= 0)
        return;
    // The item's list takes the new reference at its end. The two offsets come from ".out" files;
    // the ".itm" reader passes 0 for both.
    auto* reference = new ConnectorReference(index, name.c_str(), type + 1, 1);
    reference->setEndSize(offsetA, offsetB);
    item.connectors.insertAt(reference, -1);
}

String NoteText(int index)
{
    // The type is compared before the cast, so a database without a note table, or with another
    // member in that place, gives an empty note.
    Persistent* member = GetDatabase().member(MemberNotes);
    if (!member || member->typeId() != NoteTable::TypeId)
        return String();
    return static_cast<NoteTable*>(member)->note(index);
}

// The category word of a group number (1 to 3 in ".itm", 1 to 4 in ".out").
int CategoryOfGroup(int group)
{
    // An unknown group gives 0. The ".itm" reader relies on this to choose a category from the
    // pattern number instead.
    switch (group) {
    case 1: return JobCategoryRectangular;
    case 2: return JobCategoryRound;
    case 3: return JobCategoryOval;
    case 4: return JobCategoryNonDuct;
    default: return 0;
    }
}

}  // namespace

int LegacyMayAsk()
{
    // The answer goes to the lookups as their permission to ask, so an unattended run leaves out
    // what is not found and does not wait.
    return NobodyAnswers() ? 0 : 1;
}

// ------------------------------------------------------------------------------------------- ".out" files

TaggedPartFileReader::TaggedPartFileReader(const char* path) : filePath(path ? path : "")
{
    File file(filePath);
    if (!file.open(FileRead))
        return;
    opened = true;
    const int32_t total = file.size();
    std::string bytes(size_t(std::max<int32_t>(total, 0)), '\0');
    // The text is cut to the bytes really read, so a short read does not leave zero bytes at its
    // end to be split into lines.
    const int got = total > 0 ? file.read(bytes.data(), total) : 0;
    bytes.resize(size_t(std::max(got, 0)));
    file.close();
    for (const std::string& text : OutFileLines(bytes))
        lines.push_back(String(text.c_str()));
}

String TaggedPartFileReader::next()
{
    // Reading at the end gives an empty text and does not move, so the field readers need no end
    // check of their own.
    if (atEnd())
        return String();
    return lines[line++];
}

void TaggedPartFileReader::skip(int count)
{
    for (int i = 0; i < count && !atEnd(); ++i)
        ++line;
}

bool TaggedPartFileReader::skipTo(const char* keyword)
{
    // The index moves with every comparison, so a miss leaves the reader at the end. readHeader
    // and seekItem ignore the answer and test atEnd() afterwards.
    while (!atEnd())
        if (lines[line++].equalsNoCase(keyword))
            return true;
    return false;
}

// Reads one line as a whole number within the limits. With ofItem a bad line marks the whole item
// as refused, and readItem deletes it later; without it, as for the header numbers, the 0 stands
// and is only noted. The line is used up in either case, so the following fields stay in step.
int TaggedPartFileReader::nextInt(const char* keyword, int lowest, int highest, bool ofItem)
{
    const String text = next();
    int result = 0;
    // A blank line, or one the older programs read as 0, where 0 fits is still 0.
    if (ReadOutCount(text.c_str(), lowest, highest, result) != OutCount::Refused)
        return result;
    if (!ofItem) {
        leftOut.push_back(String().format(DictionaryText(TextFieldTakenAsZero), int(line), keyword, text.c_str(),
                                          lowest, highest));
    } else if (!refusing) {
        // Only the first bad field of an item is noted; the later ones return 0 silently, since
        // the item is lost already.
        refusing = true;
        leftOut.push_back(String().format(DictionaryText(TextFieldOutOfRange), int(line), keyword, text.c_str(),
                                          lowest, highest));
    }
    return 0;
}

double TaggedPartFileReader::nextNumber(double blankValue)
{
    // A blank line, or none left, gives blankValue, while a text that is no number gives 0. For a
    // dimension the two therefore differ: blank is NoDimension, unreadable is 0.
    if (atEnd())
        return blankValue;
    const String text = next();
    if (text.isEmpty())
        return blankValue;
    double value = 0;
    return LegacyNumber(text.c_str(), value) ? value : 0;
}

void TaggedPartFileReader::readValues(std::vector<double>& values, int count)
{
    // The old values are dropped first, and fewer than count remain when the lines run out. Blank
    // attributes and database values get NoDimension as well, not just blank dimensions.
    values.clear();
    for (int i = 0; i < count && !atEnd(); ++i)
        values.push_back(nextNumber(NoDimension));
}

int TaggedPartFileReader::readHeader(JobHeader* header)
{
    // Reading starts from the first line each time, so the call may be repeated; seekItem uses
    // this to go back.
    line = 0;
    if (!opened)
        return 0;
    if (header) {
        skip(1);
        skipTo("START_DRAWING");
        // The fields are found by their distance from a keyword: after START_DRAWING six lines are
        // passed, the seventh is the date, four more are passed, and then come process, reference,
        // customer name and customer address. One skip changed here shifts all that follow up to
        // COMPANY_NAME.
        skip(6);
        header->date.parse(next().c_str());
        skip(4);
        header->process = next();
        header->reference = next();
        header->customerAddress.clear();
        header->customerAddress.name = next();
        header->customerAddress.postalAddress = next();
        skipTo("COMPANY_NAME");
        header->companyAddress.clear();
        header->companyAddress.name = next();
        String address;
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                address.appendChar('\n');
            address.appendString(next());
        }
        header->companyAddress.postalAddress = address;
        skipTo("HEADER");
        // A header number past its field reads 0 and is told with the items left out.
        for (int i = 0; i < 5; ++i)
            header->auxValues[i] = nextInt("HEADER", INT_MIN, INT_MAX, false);
    } else {
        // Passing five lines ends at the same place as reading the five header numbers above, but
        // notes nothing, so going back for an item does not report a bad header number again.
        skipTo("HEADER");
        skip(5);
    }
    current = atEnd() ? -1 : 0;
    return atEnd() ? 0 : 1;
}

int TaggedPartFileReader::seekItem(int n)
{
    if (n >= 0 && opened) {
        if (n == current && !atEnd())
            return 1;
        // Items can only be passed forwards. With current at 2, item 5 is reached by passing three
        // START_ITEM and END_ITEM pairs; for item 1 the header is passed again and then one item.
        if (current < 0 || n < current)
            readHeader(nullptr);
        if (current < 0)
            current = 0;
        while (!atEnd() && current < n) {
            skipTo("START_ITEM");
            skipTo("END_ITEM");
            ++current;
        }
        // The answer 1 means only that lines remain at this position. Whether an item really
        // starts there is found out by readItem.
        if (!atEnd())
            return 1;
    }
    line = 0;
    current = -1;
    return 0;
}

int TaggedPartFileReader::findKey(const char* keyword, bool report)
{
    // The search uses its own index, so a miss leaves the position alone and an optional field can
    // be tried without cost. It stops at END_ITEM, which keeps a missing keyword from being found
    // in the next item.
    for (size_t i = line; i < lines.size(); ++i) {
        if (lines[i].equalsNoCase("END_ITEM"))
            break;
        if (lines[i].equalsNoCase(keyword)) {
            line = i + 1;
            return 1;
        }
    }
    if (report) {
        Dictionary& dictionary = TheDictionary();
        String message;
        message.format("%s %s\n%s %s", dictionary.text(241), keyword, dictionary.text(242), filePath.c_str());
        FoundationMessage(message.c_str(), dictionary.text(243), HookOk | HookIconInformation);
    }
    return 0;
}

// The caller owns the item returned. For -1 the reading goes on from the current position, so
// without an earlier readHeader or seekItem the answer is null.
JobItem* TaggedPartFileReader::readItem(int n)
{
    if (n >= 0 && !seekItem(n))
        return nullptr;
    // The rest of the file is read as before: the next item stands in for a refused one read in turn.
    for (;;) {
        if (current < 0 || atEnd())
            return nullptr;
        if (!skipTo("START_ITEM")) {
            current = -1;
            line = 0;
            return nullptr;
        }
        auto* item = new JobItem;
        // The mark is cleared for each item, so a refusal does not carry over to the item read in
        // its place.
        refusing = false;
        itemLine = int(line);
        readItemFields(*item);
        if (!skipTo("END_ITEM")) {
            // A file cut inside an item ends the reading: nothing after it can be trusted.
            item->categoryBits = 0;
            // The ++current below turns -2 into -1, the state without a position, so the next
            // readItem(-1) answers null. The cut item itself is still returned with category 0,
            // even if one of its fields was refused, because the mark is cleared here.
            line = 0;
            current = -2;
            refusing = false;
        }
        ++current;
        if (!refusing)
            return item;
        delete item;
        refusing = false;
        // current has already moved past the item, so its own number is one less.
        leftOutItems.push_back(current - 1);
        // An item asked for by number is not replaced by its neighbour; wasLeftOut(n) tells this
        // null from the one at the end of the file.
        if (n >= 0)
            return nullptr;
    }
}

bool TaggedPartFileReader::wasLeftOut(int n) const
{
    return std::find(leftOutItems.begin(), leftOutItems.end(), n) != leftOutItems.end();
}

void TaggedPartFileReader::reportLeftOut()
{
    // Clearing the notes makes a second call tell nothing new. leftOutItems is kept, so wasLeftOut
    // still answers afterwards.
    TellLinesLeftOut(filePath.c_str(), leftOut);
    leftOut.clear();
}

// The keywords must be asked for in the order they have in the file: a hit moves the position on
// and findKey does not look back. A keyword standing before the last one found counts as absent,
// and its field keeps the value of the new item.
void TaggedPartFileReader::readItemFields(JobItem& item)
{
    if (findKey("ITEM_NO", false))
        item.itemNumber = next();
    if (findKey("CATALOG_NO", false))
        item.fileName = next();
    // An item without its count (the keyword damaged, or never written) would make nothing: one is made,
    // and the user told.
    if (findKey("NO_OFF", false)) {
        item.quantity = nextInt("NO_OFF", 1, INT_MAX);
    } else {
        item.quantity = 1;
        leftOut.push_back(String().format(DictionaryText(TextNoQuantity), itemLine, "NO_OFF"));
    }
    if (findKey("USER_NO", false))
        item.sourceKind = nextInt("USER_NO", INT_MIN, INT_MAX);
    if (findKey("CUT_TYPE", false))
        ApplyCutType(item, nextInt("CUT_TYPE", INT_MIN, INT_MAX));
    if (findKey("BLANKS", false))
        item.blanks = nextInt("BLANKS", 0, INT_MAX);
    int group = 0;
    if (findKey("PAT_GROUP", false)) {
        group = nextInt("PAT_GROUP", INT_MIN, INT_MAX);
        item.categoryBits = CategoryOfGroup(group);
    }
    if (findKey("PATTERN_NO", false))
        item.patternNumber = nextInt("PATTERN_NO", INT_MIN, INT_MAX);
    // The three lines after the pattern number are read whether or not the keyword was there.
    if (item.patternNumber == 997) {
        skip(1);
        item.categoryBits = JobCategoryPartItem;
        item.itemName = next();
    } else if (item.patternNumber == 998) {
        skip(1);
        item.categoryBits = JobCategoryPartItem;
        item.fileName = next();
        item.itemName = next();
    } else {
        item.itemName = next();
        skip(2);
    }
    String materialName;
    if (findKey("MATERIAL_NO", false)) {
        skip(1);
        materialName = next();
    }
    skip(1);
    double gauge = 0;
    if (findKey("GAUGE", false))
        gauge = nextNumber(0);
    int wireGauge = 0;
    if (findKey("WIRE_GAUGE", false)) {
        // The index is kept before the value is read, because the message needs the text and the
        // number of that line, and the unit line after it is read before the value is judged.
        const size_t valueLine = line;
        const double value = nextNumber(0);
        if (!next().equalsNoCase("REAL")) {
            // A wire gauge number is a whole number of its table: one past an int is no gauge.
            if (!IntegerInRange(value, 0, INT_MAX, wireGauge) && !refusing) {
                refusing = true;
                leftOut.push_back(String().format(DictionaryText(TextFieldOutOfRange), int(valueLine + 1),
                                                  "WIRE_GAUGE", lines[valueLine].c_str(), 0, INT_MAX));
            }
        } else if (gauge == 0) {
            // A wire gauge marked REAL is a thickness, not a table number, and is used only when
            // GAUGE gave none.
            gauge = value;
        }
    }
    item.material = -1;
    item.gauge = -1;
    // The lookup needs a name and at least one of the two gauges. Its results go into locals
    // first, so the item keeps -1 for both when nothing is found.
    if (!materialName.isEmpty() && (gauge != 0 || wireGauge != 0)) {
        int material = -1, gaugeIndex = -1;
        if (GetDatabase().resolveMaterial(materialName.c_str(), gauge, wireGauge, &material, &gaugeIndex, LegacyMayAsk())) {
            item.material = material;
            item.gauge = gaugeIndex;
        }
    }
    if (findKey("SPEC_NAME", false))
        item.specificationName = next();
    if (findKey("DIMS", false))
        readValues(item.parameterValues, DimensionCount);
    // Each hit moves past its keyword, so the loop ends. All seams have to stand before the
    // connectors: the search for a further SEAM would run past a CONNECTOR, which the loop below
    // could then no longer find.
    while (findKey("SEAM", false)) {
        // The number is read to use up its line and to refuse an item where it is unreadable; the
        // seam itself is found by name.
        const int number = nextInt("SEAM", INT_MIN, INT_MAX);
        const String name = next();
        const double first = nextNumber(0);
        const double second = nextNumber(0);
        (void)number;
        AddLegacySeam(item, name, first, second);
    }
    while (findKey("CONNECTOR", false)) {
        // The number picks the connector's type by forties: it cannot lie below the first.
        const int number = nextInt("CONNECTOR", 0, INT_MAX);
        const String name = next();
        const double first = nextNumber(0);
        const double second = nextNumber(0);
        skip(1);
        const double offsetA = nextNumber(0);
        const double offsetB = nextNumber(0);
        // Numbers 1 to 40 take their type from the item's group, higher ones from the number: 12
        // in group 3 gives type 2, while 45 gives 44 / 40 = 1 in any group. Group 4 or no group
        // gives 3 or -1 for the low numbers, and AddLegacyConnector drops these.
        const int type = (number - 1) / 40 == 0 ? group - 1 : (number - 1) / 40;
        AddLegacyConnector(item, type, name, first, second, offsetA, offsetB);
    }
    if (findKey("PAT_ATTRIBUTE", false))
        readValues(item.optionValues, AttributeCount);
    if (findKey("TIME", false)) {
        item.extraFabricationTime = nextNumber(0);
        item.extraErectionTime = nextNumber(0);
    }
    if (findKey("INSULATION", false)) {
        const String side = next();
        if (side.equalsNoCase("INSIDE"))
            item.insulation.side = InsulationInside;
        else if (side.equalsNoCase("OUTSIDE"))
            item.insulation.side = InsulationOutside;
        const double thickness = nextNumber(0);
        const String name = next();
        int material = -1, gaugeIndex = -1;
        // The last argument is 0 here, so an insulation material that is not found is left out
        // without a question, even when the user could answer.
        if (!name.isEmpty() && GetDatabase().resolveMaterial(name.c_str(), thickness, 0, &material, &gaugeIndex, 0)) {
            item.insulation.materialIndex = material;
            item.insulation.gaugeIndex = gaugeIndex;
        }
    }
    if (findKey("DATABASE", false))
        readValues(item.legacyValues, DatabaseValueCount);
    if (findKey("NOTES", false))
        item.notes = next();
    if (findKey("ORDER", false))
        item.orderNumber = next();
    if (findKey("PALLET", false))
        item.pallet = next();
    // The first keyword found ends the test and leaves the position after itself, so the two lines
    // read next belong to that keyword.
    if (findKey("HAND_ROLLED", false) || findKey("STANDARD_STRAIGHT", false) || findKey("TUBE_STRAIGHT", false)) {
        skip(1);
        item.setBlankLength(nextNumber(0));
    }
}

// ------------------------------------------------------------------------------------ fixed-record files

RecordFileReader::RecordFileReader(const char* path, int recordSize, bool report)
    : size(recordSize), reporting(report)
{
    reopen(path, recordSize, report);
}

bool RecordFileReader::reopen(const char* path, int newSize, bool report)
{
    // One reader can go through several files in turn. The position is reset to -1, so a record
    // must be sought before the first read, and the new size applies to all later offsets. The
    // report argument covers this opening only; fail follows the setting given to the constructor.
    file.close();
    filePath = path ? path : "";
    size = newSize;
    file.setName(filePath.c_str());
    valid = file.open(FileRead) != 0;
    current = -1;
    if (!valid && report) {
        Dictionary& dictionary = TheDictionary();
        String message;
        message.format("%s\n\n%s", filePath.c_str(), dictionary.text(TextRecordFileNotOpened));
        FoundationMessage(message.c_str(), dictionary.text(TextInformationTitle), HookOk | HookIconInformation);
    }
    return valid;
}

void RecordFileReader::fail(const char* errorText)
{
    if (reporting) {
        String message, caption;
        message.format("%s\n\n%s", filePath.c_str(), errorText);
        // The caption names the current record, so it is built before current is reset below. Once
        // the file is closed, seekRecord answers 0 without another message.
        caption.format("%s %i", TheDictionary().text(TextRecordFileError), current);
        FoundationMessage(message.c_str(), caption.c_str(), HookOk | HookIconInformation);
    }
    file.close();
    valid = false;
    current = -1;
}

int RecordFileReader::seekRecord(int n)
{
    // No seek is made when the count already stands at n, which holds only because readCurrent
    // moves current on together with the file. Reading in sequence past the last record therefore
    // gets through here and is reported by readExactly.
    if (n == current && n >= 0)
        return 1;
    if (!file.isOpen() || n < 0)
        return 0;
    // The product is formed in 64 bits, so a large n cannot overflow before it is compared with
    // the file size. With records of 435 bytes a file of 870 holds records 0 and 1; record 2 would
    // start at 870 and fails.
    const int64_t offset = int64_t(n) * size;
    if (offset >= file.size()) {
        fail("Past end of file looking for record");
        return 0;
    }
    file.seekTo(int32_t(offset));
    current = n;
    return 1;
}

JobItem* RecordFileReader::readRecord(int n)
{
    if (!seekRecord(n))
        return nullptr;
    return readCurrent();
}

bool RecordFileReader::readExactly(std::vector<unsigned char>& bytes)
{
    bytes.assign(size_t(size), 0);
    if (!file.isOpen()) {
        fail("Read past end of file");
        return false;
    }
    const int got = file.read(bytes.data(), size);
    // A partial record counts as a failure like an empty read, so the decoders see either a full
    // record or nothing.
    if (got != size) {
        fail("Read past end of file");
        return false;
    }
    return true;
}

// Decodes one record at fixed offsets; the last field, 9 bytes at 426, ends exactly at the record
// size of 435. The item is created only after the whole record was read, so a failed read leaves
// nothing to delete.
JobItem* ItmFileReader::readCurrent()
{
    std::vector<unsigned char> bytes;
    if (!readExactly(bytes))
        return nullptr;
    const LegacyBytes r(bytes);
    auto* item = new JobItem;
    item->itemNumber = r.counted(0, 9);
    item->patternNumber = r.i16(9);
    const String folder = r.counted(11, 21);
    if (!folder.isEmpty())
        item->folder = folder;
    item->sourceKind = r.i16(32);
    const int materialNumber = r.i16(34);
    const double gauge = r.f32(36);
    int material = -1, gaugeIndex = -1;
    if (materialNumber > 0 &&
        GetDatabase().resolveMaterialByNumber(materialNumber, gauge, &material, &gaugeIndex, LegacyMayAsk())) {
        item->material = material;
        item->gauge = gaugeIndex;
    }
    item->quantity = r.i16(42);
    item->blanks = r.i16(44);
    ApplyCutType(*item, r.i16(46));
    const int group = r.i16(48);
    // Only groups 1 to 3 count here, so a 4 is treated like an unknown group. The pattern number
    // then decides between part item and non-duct.
    const int category = CategoryOfGroup(group > 3 ? 0 : group);
    item->categoryBits = category ? category : IsPartPattern(item->patternNumber) ? JobCategoryPartItem
                                                                                     : JobCategoryNonDuct;
    item->parameterValues.clear();
    for (int i = 0; i < DimensionCount; ++i)
        item->parameterValues.push_back(r.f32(50 + 4 * i));
    if (!IsPartPattern(item->patternNumber)) {
        for (int k = 0; k < SeamGroups; ++k) {
            // Each seam takes 20 bytes: a name of 10 bytes at 2 and two sizes at 12 and 16. The
            // third one (k = 2) starts at 170, with its name at 172 and its sizes at 182 and 186.
            const int at = 130 + 20 * k;
            AddLegacySeam(*item, r.counted(at + 2, 10), r.f32(at + 12), r.f32(at + 16));
        }
        for (int k = 0; k < ConnectorGroups; ++k) {
            const int at = 230 + 22 * k;
            const int number = r.i16(at);
            AddLegacyConnector(*item, (number - 1) / 40, r.counted(at + 2, 10), r.f32(at + 12), r.f32(at + 16), 0, 0);
        }
        item->optionValues.clear();
        for (int i = 0; i < AttributeCount; ++i)
            item->optionValues.push_back(r.f32(340 + 4 * i));
    }
    item->extraFabricationTime = r.f32(360);
    item->extraErectionTime = r.f32(364);
    // The remainder keeps the side within 0 to 2 whatever the byte holds; a 5 becomes 2.
    item->insulation.side = r.u8(368) % 3;
    item->legacyValues.clear();
    for (int i = 0; i < DatabaseValueCount; ++i)
        item->legacyValues.push_back(r.f32(373 + 4 * i));
    item->notes = NoteText(r.i32(413));
    item->orderNumber = r.counted(417, 9);
    item->pallet = r.counted(426, 9);
    // The file now stands at the next record, and current has to say the same for seekRecord.
    ++current;
    return item;
}

// ------------------------------------------------------------------------------------ older estimates

CostrunEstimateReader::CostrunEstimateReader(const char* headerPath, const char* databaseFolder, bool report)
    : RecordFileReader(headerPath, HeaderSize, report), headerPath(headerPath ? headerPath : "")
{
    // The three files are opened one after another through the same File, so each of the first two
    // is read whole and closed before the next is opened. The first failure leaves the reader
    // invalid and the later files untouched.
    if (!valid || !readWhole(headerBytes, HeaderSize)) {
        valid = false;
        return;
    }
    String description(databaseFolder ? databaseFolder : "");
    // A separator is added only when the folder does not end in one of either kind; an empty
    // folder gets none, so the bare file name is then opened.
    if (!description.isEmpty() && description.c_str()[description.length() - 1] != '/' &&
        description.c_str()[description.length() - 1] != '\\')
        description.appendChar('/');
    description.append("descript.inf");
    if (!reopen(description.c_str(), DescriptionSize, report) || !readWhole(descriptionBytes, DescriptionSize)) {
        valid = false;
        return;
    }
    reopen(itemFileName(headerPath).c_str(), ItemSize, report);
}

bool CostrunEstimateReader::readWhole(std::vector<unsigned char>& bytes, int wanted)
{
    bytes.assign(size_t(wanted), 0);
    const int got = file.read(bytes.data(), wanted);
    file.close();
    if (got == wanted)
        return true;
    // The buffer is emptied on a short read, so header() and description() hold either a full
    // block or nothing.
    bytes.clear();
    fail("Read past end of file");
    return false;
}

String CostrunEstimateReader::itemFileName(const char* headerPath)
{
    String folder = FolderPart(headerPath, false);
    String name = FileNamePart(headerPath, false);
    CutExtension(name);
    std::string base(name.c_str());
    // resize cuts as well as pads: "ESTIMATE.HDR" becomes "ESTIMAT" and so "ESTIMATI.000", which
    // keeps the name within the 8 characters of a DOS file name.
    base.resize(7, 'X');
    String result(folder);
    result.append(base.c_str());
    result.append("I.000");
    return result;
}

JobItem* CostrunEstimateReader::readCurrent()
{
    if (!readExactly(record))
        return nullptr;
    ++current;
    // Null is also the answer after a good read, so readRecord cannot show success here. The bytes
    // are in lastRecord(), and current has moved on only if the record was complete.
    return nullptr;
}

int AddUniqueString(CursorList<String>& list, const char* text)
{
    // The comparison is exact, so texts differing only in case are both kept. New texts go to the
    // end, which keeps the order of first appearance.
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i).equals(String(text)))
            return 0;
    list.insertAt(String(text), -1);
    return 1;
}

namespace {

// Passes the service's calls on to a reader of its own. readHeader has to come before
// readNextItem, since the reader starts without a position.
class TaggedItemSource : public LegacyItemSource {
public:
    explicit TaggedItemSource(const char* path) : reader(path) {}
    bool isOpen() const { return reader.isOpen(); }
    int readHeader(JobHeader* header) override { return reader.readHeader(header); }
    JobItem* readNextItem() override { return reader.readItem(-1); }
    void reportLeftOut() override { reader.reportLeftOut(); }

private:
    TaggedPartFileReader reader;
};

}  // namespace

void InstallLegacyItemReaders()
{
    // The caller gets a new source, or null when the file could not be opened; in that case the
    // source is deleted here. A file that opens but holds no items still gives a source, and its
    // readHeader then answers 0.
    TheLegacyItemSourceService().open = [](const char* path) -> LegacyItemSource* {
        auto* source = new TaggedItemSource(path);
        if (source->isOpen())
            return source;
        delete source;
        return nullptr;
    };
}
