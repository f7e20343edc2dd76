/*
 * Turns the data of an older DOS estimating database into this program's job items, time records
 * and supplier items. An estimate goes through OpenCostrunHdrFile, which sets up a reader; each
 * readNextItem then takes one fixed-size record and MakeCostrunItem turns it into a job item, held
 * by the file object until takeItems hands it over. Cost groups go through ImportCostrunGroups,
 * where "descript.inf" is read first because its names decide which group files are opened and
 * what the results are called. Both paths cut values out of raw bytes at fixed offsets, so sizes
 * are checked before anything is read.
 */
#include "costing/imports/CostrunImport.h"

#include "costing/imports/LegacyBytes.h"
#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/ValueTable.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "jobs/JobItem.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <cmath>

namespace {

// Numbers of dictionary texts. TextOutOfRange is formatted with the item name, the gauge and the
// group, in that order, and TextShortGroupFile with a path, so the dictionary's placeholders must
// match.
enum : int { TextNoName = 333, TextFileMissing = 892, TextReaderFailed1 = 893, TextReaderFailed2 = 894,
             TextOutOfRange = 9360, TextShortGroupFile = 9361 };

// Gauge numbers count from 1, so the highest one, 2361, reads bytes 9440 to 9443, the last float
// of the header.
constexpr int MaxGauge = CostrunEstimateReader::HeaderSize / 4;   // 2361 floats

String Joined(const char* folder, const char* name)
{
    // A separator goes in only when the folder has text and does not already end in either kind of
    // slash; a null or empty folder gives the bare name.
    String path(folder ? folder : "");
    if (!path.isEmpty() && path.c_str()[path.length() - 1] != '/' && path.c_str()[path.length() - 1] != '\\')
        path.appendChar('/');
    path.append(name);
    return path;
}

// Exactly size bytes from the start of the file; false for a file that is missing or shorter.
bool ReadWhole(const char* path, int size, std::vector<unsigned char>& bytes)
{
    // Bytes past size are ignored, so a longer file passes. On failure the vector is emptied,
    // which keeps a half-filled buffer from being taken for data.
    bytes.assign(size_t(size), 0);
    File file(path);
    if (!file.open(FileRead)) {
        bytes.clear();
        return false;
    }
    const int got = file.read(bytes.data(), size);
    file.close();
    if (got != size) {
        bytes.clear();
        return false;
    }
    return true;
}

void Lock(AttachmentParameter& slot, double value)
{
    // The amount still remaining starts out equal to the value, so both have to be set together.
    slot.value = value;
    slot.remaining = value;
    slot.locked = 1;
}

}  // namespace

// ------------------------------------------------------------------------------------------ settings

int CostrunSettings::io(Archive& archive)
{
    // The same calls serve reading and writing, so the order of the two strings is the file's
    // layout; swapping them would exchange the folders of files already saved.
    archive.ioString(estimatesFolder);
    archive.ioString(databaseFolder);
    return archive.endBlock();
}

bool CostrunSettings::load()
{
    const String path = DatabaseFilePath(FileName);
    if (!FileExists(path.c_str()))
        return true;
    Archive archive(path.c_str(), ArchiveRead);
    if (archive.failed())
        return false;
    // Read into a separate object, so that an archive failing halfway leaves the folders held here
    // unchanged.
    CostrunSettings read;
    archive.ioObject(&read);
    if (archive.failed())
        return false;
    estimatesFolder = read.estimatesFolder;
    databaseFolder = read.databaseFolder;
    return true;
}

bool CostrunSettings::save()
{
    if (!GetDatabase().maySaveTables())
        return false;
    Archive archive(DatabaseFilePath(FileName).c_str(), ArchiveWrite);
    if (archive.failed())
        return false;
    archive.ioObject(this);
    // The answer comes from close, so a failure that shows up only while the archive is being
    // finished still counts as not saved.
    return archive.close() != 0;
}

void RegisterCostrunSettings()
{
    // Ties the type id to the class, so that the archive can recognise the settings object by its
    // id.
    RegisterType<CostrunSettings>(CostrunSettings::TypeId);
}

// ------------------------------------------------------------------------------------- description

String CostrunDescription::materialName(int group) const
{
    // Names lie 21 bytes apart from offset 2760. Group 105 starts at 2760 + 21 * 104 = 4944 and
    // ends at 4965, exactly the size of the description, so a higher number would read past it.
    if (group < 1 || group > MaterialNames)
        return String();
    return LegacyBytes(bytes).counted(2760 + 21 * (group - 1), 21);
}

int CostrunDescription::typeBase(int group) const
{
    // Forty 32-bit numbers from offset 2600; the last starts at 2756 and ends at 2760, where the
    // material names begin.
    if (group < 1 || group > Groups)
        return 0;
    return LegacyBytes(bytes).i32(2600 + 4 * (group - 1));
}

String CostrunDescription::groupName(int row, int column) const
{
    // A row holds six names of 21 bytes, hence the stride of 126. Row 2, column 3 starts at 252 +
    // 63 = 315.
    if (row < 0 || row >= 20 || column < 0 || column >= 6)
        return String();
    return LegacyBytes(bytes).counted(126 * row + 21 * column, 21);
}

// ---------------------------------------------------------------------------------------- estimates

JobItem* MakeCostrunItem(const std::vector<unsigned char>& record, const std::vector<unsigned char>& header,
                         const CostrunDescription& description, int position, int fileNumber, bool ask,
                         std::vector<String>& problems)
{
    const LegacyBytes r(record);
    // Handed back as a plain pointer, so the caller has to delete it or pass it on.
    auto* item = new JobItem;
    for (int i = 0; i < 3; ++i)
        item->legacyDimensions.push_back(double(r.i32(4 * i)));
    const int gauge = r.i32(12);
    item->extraFabricationTime = r.f32(20);
    item->extraErectionTime = r.f32(24);
    AttachmentParameters& costs = item->attachmentParameters;
    // The record's order is not the order of the slots: bytes 28, 32 and 36 fill slots 0, 3 and 5,
    // and bytes 72 and 76 fill slots 1 and 2.
    Lock(costs.slots[0], r.f32(28));
    Lock(costs.slots[3], r.f32(32));
    Lock(costs.slots[5], r.f32(36));
    const double quantity = r.f32(68);
    // Converting a float that does not fit an int is undefined in C++, so infinities, NaN and
    // magnitudes from 2e9 up become 0. Fractions are cut off: 2.7 gives 2.
    item->quantity = std::isfinite(quantity) && std::fabs(quantity) < 2e9 ? int32_t(quantity) : 0;
    Lock(costs.slots[1], r.f32(72));
    Lock(costs.slots[2], r.f32(76));
    item->itemName = r.counted(92, 11);
    if (item->itemName.isEmpty())
        item->itemName.format("%i", position);
    // Taken as unsigned, so a stored 0xFFFF becomes 65535 and fails the range checks below instead
    // of turning up as -1.
    const int group = uint16_t(r.i16(103));
    const int type = uint16_t(r.i16(105));
    if (r.u8(127))
        item->setState(1);
    item->extraText = r.counted(281, 164);

    // Numbers outside the tables would read past the header's and the description's buffers.
    const bool gaugeKnown = gauge >= 1 && gauge <= MaxGauge;
    // Two limits apply because there are more names than type bases. Group 50 has a name but no
    // base: with a known gauge its material and thickness are still read, the base stays 0, and a
    // problem line is added.
    const bool groupNamed = group >= 1 && group <= CostrunDescription::MaterialNames;
    const bool groupBased = group >= 1 && group <= CostrunDescription::Groups;
    double thickness = 0;
    String material;
    int base = 0;
    if (gaugeKnown && groupNamed) {
        // The header is an array of floats indexed by gauge number less one: gauge 3 reads the
        // float at byte 8.
        thickness = LegacyBytes(header).f32(4 * (gauge - 1));
        material = description.materialName(group);
        base = groupBased ? description.typeBase(group) : 0;
    }
    if (!gaugeKnown || !groupBased) {
        String line;
        line.format(TheDictionary().text(TextOutOfRange), item->itemName.c_str(), gauge, group);
        problems.push_back(line);
    }
    // Bases count from 1 in blocks of sixty: base 3 with type 7 gives 180 + 7 - 60 = 127.
    item->patternNumber = base * 60 + type - 60;
    // Both indices stay -1 when there is no material name or no positive thickness, as the
    // database is then not asked at all.
    int materialIndex = -1, gaugeIndex = -1;
    if (!material.isEmpty() && thickness > 0)
        GetDatabase().resolveMaterial(material.c_str(), thickness, 0, &materialIndex, &gaugeIndex, ask ? 1 : 0);
    item->material = materialIndex;
    item->gauge = gaugeIndex;
    // Counted from 1 here, so an item from the ".000" file gets 1.
    item->partFileNumber = fileNumber + 1;
    item->categoryBits = 32;
    item->estimateImport = 1;
    return item;
}

JobItem* CostrunEstimateReader::nextItem(bool ask)
{
    for (;;) {
        // Once the file is closed and no next one could be opened, further calls end here with
        // null.
        if (!file.isOpen()) {
            if (fileNumber > 0 || !valid)
                return nullptr;
            return nullptr;
        }
        if (file.position() >= file.size()) {
            // This item file is done: the estimate may go on in the next one.
            file.close();
            ++fileNumber;
            // The last three characters of the first item file's name are replaced by the number:
            // a name ending in "000" becomes one ending in "001", then "002".
            String next = itemFileName(headerPath.c_str());
            String number;
            number.format("%03i", fileNumber);
            next = String(std::string(next.c_str(), next.length() - 3).c_str()).plus(number.c_str());
            // Back to 0, so that the first record of the new file is again taken as its header and
            // positions start over.
            recordCount = 0;
            filePath = next;
            file.setName(next.c_str());
            // A number without a file is the normal end of the estimate and is not reported.
            if (!file.open(FileRead))
                return nullptr;
            continue;
        }
        if (!readExactly(record))
            return nullptr;
        // The first record of each item file describes the file and yields no item. The count is 1
        // after it, so the first real item is given position 1.
        if (recordCount == 0) {
            fileHeader = record;
            recordCount = 1;
            continue;
        }
        CostrunDescription description{descriptionBytes};
        JobItem* item = MakeCostrunItem(record, headerBytes, description, recordCount, fileNumber, ask, found);
        ++recordCount;
        return item;
    }
}

CostrunHdrFile::~CostrunHdrFile()
{
    // Only items not yet taken are still in the list, so nothing handed to a caller is deleted
    // here.
    for (JobItem* item : items)
        delete item;
}

bool CostrunHdrFile::readNextItem()
{
    if (!reader)
        return false;
    // Whether the user may be asked about an unknown material is looked up for each item, so a
    // change during the import takes effect.
    JobItem* item = reader->nextItem(LegacyMayAsk() != 0);
    if (!item)
        return false;
    items.push_back(item);
    return true;
}

std::vector<JobItem*> CostrunHdrFile::takeItems()
{
    // Swapping empties the member list, which passes ownership on; items read later start a new
    // list.
    std::vector<JobItem*> taken;
    taken.swap(items);
    return taken;
}

const std::vector<String>& CostrunHdrFile::problems() const
{
    // The empty member list stands in when there is no reader, so callers need not check for one
    // first.
    return reader ? reader->problems() : noProblems;
}

std::unique_ptr<CostrunHdrFile> OpenCostrunHdrFile(const char* path, bool report)
{
    // The result of load is not needed: after a failure the database folder is simply empty and is
    // passed on as such.
    CostrunSettings settings;
    settings.load();
    return OpenCostrunHdrFile(path, settings.databaseFolder.c_str(), report);
}

std::unique_ptr<CostrunHdrFile> OpenCostrunHdrFile(const char* path, const char* databaseFolder, bool report)
{
    Dictionary& dictionary = TheDictionary();
    // Opened only to learn whether the file can be read, and closed again before the reader opens
    // it for itself.
    File probe(path ? path : "");
    if (!path || !probe.open(FileRead)) {
        if (report)
            FoundationMessage(path ? path : "", dictionary.text(TextFileMissing), HookOk | HookIconWarning);
        return nullptr;
    }
    probe.close();
    auto hdr = std::make_unique<CostrunHdrFile>();
    hdr->path = path;
    hdr->folder = FolderPart(path, true);
    hdr->name = FileNamePart(path, true);
    if (hdr->folder.isEmpty())
        hdr->folder = dictionary.text(TextNoName);
    if (hdr->name.isEmpty())
        hdr->name = dictionary.text(TextNoName);
    // Both spellings are compared, so the test holds whether the extension comes with its dot or
    // without.
    if (FileExtension(path).equalsNoCase("hdr") || FileExtension(path).equalsNoCase(".hdr")) {
        hdr->reader = std::make_unique<CostrunEstimateReader>(path, databaseFolder, report);
        // When the reader fails, the object is still returned, without a reader. Callers must look
        // at hasReader, since a non-null result alone does not mean that items can be read.
        if (!hdr->reader->isValid()) {
            hdr->reader.reset();
            if (report) {
                String text;
                text.format("%s\n%s", dictionary.text(TextReaderFailed1), dictionary.text(TextReaderFailed2));
                FoundationMessage(text.c_str(), path, HookOk | HookIconWarning);
            }
        }
    }
    return hdr;
}

// ------------------------------------------------------------------------------------------ groups

namespace {

// State of one group import: the target tables, the mode, and whether anything was added. Only the
// table that the mode uses has to be non-null.
struct GroupImport {
    TimeTable* times;
    SupplierTable* suppliers;
    int mode;
    std::vector<String>* problems;
    bool added = false;

    void tellShort(const String& path)
    {
        if (!problems)
            return;
        String line;
        line.format(TheDictionary().text(TextShortGroupFile), path.c_str());
        problems->push_back(line);
    }

    // The rows whose value is 0 go (one-column tables).
    static void dropZeroRows(ValueTable& table)
    {
        // Runs from the last row up, because removing a row moves the later ones down and a
        // forward loop would skip some.
        for (int row = table.rowCount() - 1; row >= 0; --row)
            if (table.cell(0, row) == 0)
                table.removeRows(row, 1);
    }

    void addTime(const String& name, ValueTable& values, int columnKind, int rowKind)
    {
        auto* record = new TimeRecord(UnitCode(0x20100));
        record->name = name;
        record->values = values;
        record->resultUnit = UnitCode(0x20200);
        record->rowKind = rowKind;
        record->rowUnit = TimeRecord::unitForKind(rowKind);
        // A column kind of 0 marks a one-column table; the record then keeps the column kind and
        // unit it was constructed with.
        if (columnKind) {
            record->columnKind = columnKind;
            record->columnUnit = TimeRecord::unitForKind(columnKind);
        }
        times->add(record);
        added = true;
    }

    Supplier& supplierNamed(const String& name)
    {
        // A result of 0 means no such supplier. A new one is added to the table at once, so later
        // items of the same group find it instead of creating a second.
        if (const int found = suppliers->findByName(name.c_str()))
            if (Supplier* existing = suppliers->recordOrNull(found))
                return *existing;
        auto* made = new Supplier(name.c_str());
        suppliers->add(made);
        return *made;
    }

    void addSupplierItem(Supplier& supplier, const String& name, ValueTable& values, int columnKind, int rowKind)
    {
        auto* item = new SupplierItem;
        item->code = name;
        // The values go into the item's first table.
        item->table(0) = values;
        item->rowKind = rowKind;
        item->rowUnit = SupplierItem::unitForKind(rowKind);
        if (columnKind) {
            item->columnKind = columnKind;
            item->columnUnit = SupplierItem::unitForKind(columnKind);
        }
        supplier.addItem(item);
        added = true;
    }

    // Manufactured (28 rows of three floats) and bought-out (21 rows of two) files.
    void readListed(const String& path, const String& group, bool manufactured)
    {
        // Twenty names of 21 bytes fill the first 420 bytes, then come twenty tables, then the row
        // keys. For bought-out files 420 + 20 * 168 = 3780 is where the keys start, and 21 keys of
        // four bytes end at 3864, the file size.
        const int size = manufactured ? 7892 : 3864;
        const int rows = manufactured ? 28 : 21;
        const int tableSize = manufactured ? 336 : 168;
        const int rowSize = manufactured ? 12 : 8;
        const int keys = manufactured ? 7700 : 3780;
        // Manufactured files are passed over for suppliers and bought-out files for fabrication
        // times, so installation times are the one mode that reads both.
        if (manufactured ? mode == CostrunSuppliers : mode == CostrunFabricationTimes)
            return;
        std::vector<unsigned char> bytes;
        if (!ReadWhole(path.c_str(), size, bytes)) {
            // A missing file is passed over without a word; only one that exists but could not be
            // read whole is added to the problems.
            if (FileExists(path.c_str()))
                tellShort(path);
            return;
        }
        const LegacyBytes b(bytes);
        // Picks the float within a row: the first for fabrication times and suppliers, the second
        // for installation times. In a manufactured file, the installation value of table 1, row 3
        // (both from 0) is at 420 + 336 + 36 + 4 = 796.
        const bool valueA = mode == CostrunFabricationTimes || mode == CostrunSuppliers;
        for (int t = 0; t < 20; ++t) {
            const String tableName = b.counted(21 * t, 21);
            if (tableName.isEmpty())
                continue;
            ValueTable values;
            values.resize(1, rows, false);
            values.columnKey(0) = 0;
            for (int row = 0; row < rows; ++row) {
                // The keys are stored once per file, not per table, which is why the offset does
                // not depend on t.
                values.rowKey(row) = b.i32(keys + 4 * row);
                values.cell(0, row) = b.f32(420 + tableSize * t + rowSize * row + (valueA ? 0 : 4));
            }
            dropZeroRows(values);
            // A named table with nothing but zeros gives no entry. As the supplier is looked up
            // only after this check, such a table does not create an empty supplier either.
            if (values.rowCount() == 0)
                continue;
            if (mode == CostrunSuppliers) {
                addSupplierItem(supplierNamed(group), tableName, values, 0, 13);
            } else {
                String name;
                name.format("%s: %s", group.c_str(), tableName.c_str());
                addTime(name, values, 0, 2);
            }
        }
    }

    void readTwoDimensional(const String& path, const String& block, const String& group)
    {
        if (mode == CostrunFabricationTimes)
            return;
        std::vector<unsigned char> bytes;
        // 20 columns of 42 rows with two floats each take 6720 bytes; 42 row keys follow up to
        // 6888 and 20 column keys up to 6968.
        if (!ReadWhole(path.c_str(), 6968, bytes)) {
            if (FileExists(path.c_str()))
                tellShort(path);
            return;
        }
        const LegacyBytes b(bytes);
        const bool valueA = mode == CostrunSuppliers;
        ValueTable values;
        values.resize(20, 42, false);
        for (int column = 0; column < 20; ++column) {
            values.columnKey(column) = b.i32(6888 + 4 * column);
            for (int row = 0; row < 42; ++row)
                values.cell(column, row) = b.f32(336 * column + 8 * row + (valueA ? 0 : 4));
        }
        for (int row = 0; row < 42; ++row)
            values.rowKey(row) = b.i32(6720 + 4 * row);
        // Here a zero key, not a zero value, marks an unused column or row, so zeros inside a used
        // row are kept. Both loops run backwards so that removals do not shift what is still to be
        // checked.
        for (int column = values.columnCount() - 1; column >= 0; --column)
            if (values.columnKey(column) == 0)
                values.removeColumns(column, 1);
        for (int row = values.rowCount() - 1; row >= 0; --row)
            if (values.rowKey(row) == 0)
                values.removeRows(row, 1);
        if (values.columnCount() == 0 || values.rowCount() == 0)
            return;
        // For suppliers the block is the supplier and the group its item; for times both go into
        // one name, as in "2D GROUP #1: " followed by the group.
        if (mode == CostrunSuppliers) {
            addSupplierItem(supplierNamed(block), group, values, 14, 13);
        } else {
            String name;
            name.format("%s: %s", block.c_str(), group.c_str());
            addTime(name, values, 3, 2);
        }
    }
};

}  // namespace

bool ImportCostrunGroups(const char* folder, TimeTable* times, SupplierTable* suppliers, int mode,
                         std::vector<String>* problems)
{
    // Each mode needs its own table, and a mode outside the three is refused before any file is
    // touched.
    if (mode == CostrunSuppliers ? !suppliers : (mode == CostrunFabricationTimes || mode == CostrunInstallationTimes) ? !times : true)
        return false;
    CostrunDescription description;
    if (!folder || !*folder || !ReadWhole(Joined(folder, "descript.inf").c_str(), CostrunEstimateReader::DescriptionSize,
                                          description.bytes))
        return false;
    GroupImport run{times, suppliers, mode, problems};
    String name;
    for (int row = 0; row < 20; ++row) {
        const String group = description.groupName(row, 0);
        if (!group.isEmpty()) {
            // The number comes from the row, not from a count of named groups, so an empty name
            // leaves a gap: row 4 is "man-5.INF" even when row 3 has no name.
            name.format("man-%i.INF", row + 1);
            run.readListed(Joined(folder, name.c_str()), group, true);
        }
    }
    for (int row = 0; row < 20; ++row) {
        const String group = description.groupName(row, 1);
        if (!group.isEmpty()) {
            name.format("Bo1-%i.INF", row + 1);
            run.readListed(Joined(folder, name.c_str()), group, false);
        }
    }
    for (int block = 1; block <= 4; ++block) {
        String blockText;
        blockText.format("2D GROUP #%i", block);
        for (int row = 0; row < 20; ++row) {
            const String group = description.groupName(row, 1 + block);
            if (group.isEmpty())
                continue;
            // The four blocks share one run of numbers, twenty to a block: block 3, row 4 gives 2
            // * 20 + 4 + 1 = 45, so "Bo2-45.INF".
            name.format("Bo2-%i.INF", (block - 1) * 20 + row + 1);
            run.readTwoDimensional(Joined(folder, name.c_str()), blockText, group);
        }
    }
    // False here can also mean that the files were read but held no values; the problems list
    // tells of short files.
    return run.added;
}
