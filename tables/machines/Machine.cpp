/*
 * Keeps one machine: its settings, its tool tables and the defaults drawn from those tables.
 * Loading reads the settings, then one file per tool table, takes the machine's name from the
 * folder and ends in ensureDefaultTools, which brings the default stems and the tool order in line
 * with the tables present. Saving writes the settings and, when asked, the tables into the
 * machine's folder, while a definition file holds the settings alone. Tool tables are owned by the
 * machine and found by their stem, whose first two letters give the type.
 */
#include "tables/machines/Machine.h"

#include "database/DataFile.h"
#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/ArchiveLists.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "tables/machines/RecordName.h"
#include "tables/machines/ToolTable.h"

#include <cstring>

namespace {

enum : int { TextNewMachine = 136, TextFirstToolType = 218 };

// The position in this array is the tool type. It also indexes the saved default stems and the
// dictionary texts of the type names, so a new order would change what existing files mean. The
// last entry doubles as the type for text that matches none.
const char* const ToolTypeCodes[ToolTypeCount] = {"CT", "MT", "PT", "BT", "DT", "TT", "NT"};
constexpr const char* EmptyToolStem = "NT0";
constexpr const char* EmptyToolName = "NULL TOOL";

// The null tool's stem also begins with NT, so it passes as a table of that type. Searches for a
// real tool have to rule it out with this test.
bool IsEmptyTool(const ToolTable* table)
{
    return table && table->stem.equalsNoCase(EmptyToolStem);
}

// Only the first two letters count, and case matters. The type is used as an index unchecked, so
// callers must pass one within the range.
bool StemIsOfType(const ToolTable* table, int type)
{
    return table && std::strncmp(table->stem.c_str(), ToolTypeCodes[type], 2) == 0;
}

}  // namespace

Machine::~Machine()
{
    deleteToolTables();
}

void Machine::deleteToolTables()
{
    toolTables.deleteAllObjects();
}

int Machine::io(Archive& archive)
{
    // The same calls read and write, so their order and types are the file layout: moving,
    // dropping or retyping one shifts whatever is read after it. The endFixedPart calls belong to
    // that layout, and the reserved fields are streamed to keep their places. The tool tables are
    // not part of this block; they have files of their own.
    archive.ioString(name);
    archive.ioInt(cornerEntryShown);
    archive.ioInt(fourthCornerOn);
    archive.ioInt(startCorner);
    archive.ioInt(cornerEntry4);
    archive.ioInt(endOptionOn);
    archive.ioDouble(endOptionValue);
    archive.ioInt(firstModeOn);
    archive.ioInt(secondModeOn);
    archive.ioDouble(firstModeValue);
    archive.ioDouble(secondModeValue);
    archive.ioInt(homeCorner);
    archive.ioInt(cornerEntry3);
    archive.ioDouble(sizeX);
    archive.ioDouble(sizeY);
    archive.ioInt(ncDecimals);
    archive.ioInt(ncOption1);
    archive.ioInt(reserved18);
    archive.ioInt(sequencingMode);
    archive.ioInt(ncOption4);
    archive.ioInt(sequencingOff);
    archive.ioInt(preKerfed);
    archive.ioInt(coordinateMode);
    archive.ioInt(unitsForced);
    archive.ioInt(ncUnits);
    archive.ioDouble(scale);
    archive.ioString(pluginPath);
    archive.ioString(ncExtension);
    archive.ioInt(reserved29);
    archive.ioInt(reserved30);
    IoList(archive, defaultToolStems);
    archive.ioString(ncPrefix);
    archive.ioByte(reserved33);
    archive.endFixedPart();

    archive.ioInt(toolOrderOn);
    IoList(archive, toolOrder);
    archive.endFixedPart();

    archive.ioInt(markingTextOn);
    IoList(archive, markingTextItems);
    archive.endFixedPart();

    archive.ioDouble(defaultFeed);
    archive.ioInt(autoLoad);
    archive.ioInt(active);
    archive.ioDouble(originX);
    archive.ioDouble(originY);
    archive.ioString(enabledFeatures);
    archive.ioInt(remarksOff);
    IoList(archive, remarkItems);
    archive.endFixedPart();

    archive.ioInt(webCutOn);
    archive.ioInt(endOptionChoice);
    archive.ioInt(firstModeChoiceA);
    archive.ioInt(firstModeChoiceB);
    archive.ioInt(secondModeChoiceA);
    archive.ioInt(secondModeChoiceB);
    archive.ioInt(firstModeExtra);
    archive.ioInt(secondModeExtra);
    archive.ioInt(webCutOption);
    archive.ioInt(webCutByCount);
    archive.ioInt(webCutCountX);
    archive.ioInt(webCutCountY);
    archive.ioDouble(webCutSpacingX);
    archive.ioDouble(webCutSpacingY);
    archive.ioInt(webCutChoice);
    archive.ioDouble(webCutValue);
    archive.endFixedPart();

    archive.ioInt(featureOptionA);
    archive.ioInt(featureOptionB);
    archive.ioInt(exclusiveSwitch);
    archive.ioInt(cornerEntry5);
    archive.endFixedPart();

    archive.ioInt(rectangleTestOn);
    archive.ioInt(rectangleTestAllMaterials);
    archive.ioObject(&rectangleTestMaterials);
    archive.ioDouble(fillPercentage);
    archive.endFixedPart();

    archive.ioInt(modifyImportOn);
    archive.ioDouble(reserved71);
    archive.ioInt(importOption72);
    archive.ioInt(importOption73);
    archive.ioString(importToolList);
    archive.ioDouble(importValue75);
    archive.ioDouble(importValue76);
    archive.ioString(importToolStem);
    archive.ioInt(ncOption7);
    archive.ioInt(importOption79);
    archive.ioInt(importOption80);
    archive.endFixedPart();

    archive.ioInt(featureOptionC);
    archive.endFixedPart();

    archive.ioInt(alignToCorner);
    archive.ioInt(originMode);
    // The rip settings and NC switches are streamed field by field within this block, so a field
    // added to either struct is saved only once it is listed here.
    archive.ioInt(rip.ripY);
    archive.ioInt(rip.ripX);
    archive.ioDouble(rip.ripYLimit);
    archive.ioDouble(rip.ripXLimit);
    archive.ioInt(rip.ripYAtBottom);
    archive.ioInt(rip.ripYSecond);
    archive.ioInt(rip.ripXAtRight);
    archive.ioInt(rip.ripXSecond);
    archive.ioInt(rip.ripYProfile);
    archive.ioInt(rip.ripXProfile);
    archive.ioInt(ncSwitches.homeAtSheetOrigin);
    archive.ioInt(ncSwitches.markAllFirst);
    archive.ioInt(ncSwitches.fullCircles);
    archive.ioInt(ncSwitches.noArcStubs);
    archive.ioDouble(ncSwitches.traverseSpeed);
    return archive.endBlock();
}

// ------------------------------------------------------------------------------------------------
// Files

String Machine::folderPath() const
{
    // The closing slash lets callers append a file name directly.
    String folder = DatabaseFilePath(name.c_str());
    folder.append(FolderExtension);
    folder.appendChar('/');
    return folder;
}

String Machine::filePath(const char* fileName) const
{
    String path;
    ProgramPaths::pathString(path, PathCnc);
    path.appendChar('/');
    // Prefix and extension are trimmed as copies, which leaves the settings as typed. Prefix P,
    // file name 12 and extension nc give P12.nc in the CNC folder; an extension that trims to
    // nothing adds no dot.
    String prefix(ncPrefix);
    path.appendString(prefix.trim(0));
    path.append(fileName);
    String extension(ncExtension);
    if (!extension.trim(0).isEmpty()) {
        path.appendChar('.');
        path.appendString(extension);
    }
    return path;
}

String Machine::filtersFolder(bool create)
{
    // An empty answer means that there is no database folder or that the folder could not be
    // created. Without create, the path comes back whether or not the folder exists.
    if (DatabaseFolder().isEmpty())
        return String();
    String folder = DatabaseFilePath("FILTERS/");
    File file(folder);
    if (create && !file.isFolder() && !file.createFolder())
        return String();
    return folder;
}

void Machine::makeUniqueName(bool definition)
{
    String base(TheDictionary().text(TextNewMachine));
    String candidate(base);
    // A name counts as taken when its file or folder exists on disk, so a machine that was not
    // saved yet does not block its name.
    auto taken = [&](const String& text) {
        String path = definition ? filtersFolder(false).plusString(text)
                                 : DatabaseFilePath(text.c_str()).plus(FolderExtension);
        return FileExists(path.c_str());
    };
    // The plain text is tried first and then numbered from 1: with the base New, the candidates
    // are New, New1, New2 and so on.
    for (int n = 1; taken(candidate); ++n)
        candidate.format("%s%i", base.c_str(), n);
    name = candidate;
}

int Machine::load(const char* folder)
{
    deleteToolTables();
    String base(folder);
    String path = base.plus(FileName);
    UseLegacyFileName(path, ".INF");
    int read = ReadDataFile(path.c_str(), 1, 0, 0, [this](Archive& archive) { archive.ioObject(this); });
    // What a damaged file left half read is no setting of the shop's.
    if (read == DataFileDamaged)
        static_cast<MachineRecord&>(*this) = MachineRecord();
    // The tables are read even when the settings were damaged, so a bad settings file costs only
    // the settings. The answer is still 0 then, although the machine has its tools.
    loadToolTables(base);

    // The folder names the machine: a folder copied under another name is that machine.
    String folderName(base);
    // With a separator left at the end, the last part of the path would be empty and so would the
    // name.
    while (folderName.lastChar() == '/' || folderName.lastChar() == '\\')
        folderName.dropRight(1);
    folderName = FileNamePart(folderName.c_str(), false);
    if (EndsWithNoCase(folderName, FolderExtension))
        folderName.dropRight(int(std::strlen(FolderExtension)));
    if (!folderName.equals(name))
        name = folderName;
    // This has to follow the reading of the tables, because stems without a table are replaced or
    // dropped.
    ensureDefaultTools();
    return read == DataFileRead;
}

void Machine::loadToolTables(const String& folder)
{
    CursorList<String> files;
    // The older files are looked for only when the folder has no table under the new extension; in
    // a mixed folder the new ones alone are listed.
    if (ListFolder(folder.c_str(), "?T*.BRX", ListFiles, files) == 0)
        ListFolder(folder.c_str(), "?T?.INF", ListFiles, files);
    for (const String& file : files) {
        // A listed CT1.INF becomes the path CT1.BRX, which is what UseLegacyFileName expects. The
        // list is complete before any file is touched, so a change of name cannot disturb it.
        String path = folder.plusString(file);
        CutExtension(path);
        path.append(".BRX");
        UseLegacyFileName(path, ".INF");
        ToolTable* table = nullptr;
        int read = ReadDataFile(path.c_str(), 0, 0, 0,
                                [&table](Archive& archive) { table = archive.readObjectAs<ToolTable>(); });
        // The callback may have created a table before the read failed. Such a table is deleted,
        // not kept half filled; deleting null does nothing.
        if (read == DataFileRead && table)
            toolTables.insertAt(table);
        else
            delete table;
    }
}

int Machine::saveToFolder(bool withToolTables)
{
    // The name becomes a folder name, so it is checked before any path is built from it.
    if (!GetDatabase().maySaveTables() || !CheckRecordName(name.c_str(), true))
        return 0;
    String folder = folderPath();
    File folderFile(folder);
    if (!folderFile.isFolder() && !folderFile.createFolder())
        return 0;
    int written = WriteDataFile(folder.plus(FileName).c_str(), 1, *this);
    if (!withToolTables)
        return written;
    for (ToolTable* table : toolTables) {
        if (!table)
            continue;
        // A stem names a file too; one read from a damaged table must not write elsewhere.
        if (!CheckRecordName(table->stem.c_str(), true)) {
            // One unusable stem makes the whole save answer 0, but the remaining tables are still
            // written.
            written = 0;
            continue;
        }
        // The operator keeps an earlier failure and still runs each write, where a logical "and"
        // would skip the writes after the first failure. It works on bits, so the results must be
        // 0 or 1.
        written &= WriteDataFile(folder.plusString(table->fileName()).c_str(), 0, *table);
    }
    return written;
}

int Machine::readDefinitionFile(const char* path)
{
    // A definition has no tool tables, and ensureDefaultTools is not run here. Until tables are
    // added, findToolTable answers -1 even with the fallback.
    deleteToolTables();
    int read = ReadDataFile(path, 1, 0, 0, [this](Archive& archive) { archive.ioObject(this); });
    if (read == DataFileDamaged)
        static_cast<MachineRecord&>(*this) = MachineRecord();
    // The file name wins over the name stored inside, so a definition copied under another name
    // goes by the new one.
    name = FileNamePart(path, false);
    return read == DataFileRead;
}

int Machine::writeDefinitionFile()
{
    if (!GetDatabase().maySaveTables() || !CheckRecordName(name.c_str(), true))
        return 0;
    // The folder is created on the first write; an empty answer leaves nowhere to write to.
    String folder = filtersFolder(true);
    if (folder.isEmpty())
        return 0;
    return WriteDataFile(folder.plusString(name).c_str(), 1, *this);
}

void Machine::assign(const Machine& other)
{
    if (&other == this)
        return;
    // The default stems and tool order follow from the tables; the rest kept here belong to the pages
    // that edit them.
    MachineRecord kept = *this;
    // The cast limits the assignment to the settings. The tool tables are owned pointers, and both
    // machines would delete the same ones if the pointers were copied.
    static_cast<MachineRecord&>(*this) = other;
    defaultToolStems = kept.defaultToolStems;
    toolOrderOn = kept.toolOrderOn;
    toolOrder = kept.toolOrder;
    markingTextOn = kept.markingTextOn;
    markingTextItems = kept.markingTextItems;
    defaultFeed = kept.defaultFeed;
    autoLoad = kept.autoLoad;
    originX = kept.originX;
    originY = kept.originY;
    enabledFeatures = kept.enabledFeatures;
    remarksOff = kept.remarksOff;
    remarkItems = kept.remarkItems;
    firstModeChoiceA = kept.firstModeChoiceA;
    firstModeChoiceB = kept.firstModeChoiceB;
    secondModeChoiceA = kept.secondModeChoiceA;
    secondModeChoiceB = kept.secondModeChoiceB;
    firstModeExtra = kept.firstModeExtra;
    secondModeExtra = kept.secondModeExtra;
    featureOptionA = kept.featureOptionA;
    featureOptionB = kept.featureOptionB;
    exclusiveSwitch = kept.exclusiveSwitch;
    importToolList = kept.importToolList;
    for (const ToolTable* table : other.toolTables)
        if (table)
            toolTables.insertAt(table->clone());
    // The kept stems and order may name tables that are not here, and the new tables may be
    // missing from them, so both are matched again.
    ensureDefaultTools();
}

// ------------------------------------------------------------------------------------------------
// Tool tables

void Machine::ensureDefaultTools()
{
    // A machine has at least the null tool, so a search with the fallback finds something after
    // this.
    if (toolTables.isEmpty()) {
        ToolTable* empty = new ToolTable(EmptyToolName);
        empty->stem = EmptyToolStem;
        toolTables.insertAt(empty);
    }
    // The list has the length its file gave it and is only ever lengthened, so that each type has
    // an entry to index.
    if (defaultToolStems.size() < std::size_t(ToolTypeCount))
        defaultToolStems.resize(std::size_t(ToolTypeCount));
    for (int type = 0; type < ToolTypeCount; ++type) {
        String& entry = defaultToolStems[std::size_t(type)];
        // An entry stays while its table exists. A bare code such as CT is too short for
        // findToolTable without the fallback, so it is looked at again on each run and gives way
        // to a real stem once a table of that type is there. With the tables CT1 and NT0, empty
        // entries become CT1, MT, PT, BT, DT, TT and NT0.
        if (!entry.isEmpty() && findToolTable(entry.c_str(), false) >= 0)
            continue;
        int first = firstToolTableOfType(type);
        entry = first >= 0 ? toolTables.at(first)->stem.c_str() : ToolTypeCodes[type];
    }
    for (const ToolTable* table : toolTables) {
        if (!table || IsEmptyTool(table))
            continue;
        // Tables not yet in the order go to its end, in table order; the null tool is not added.
        bool listed = false;
        for (const String& stem : toolOrder)
            listed = listed || stem.equals(table->stem);
        if (!listed)
            toolOrder.push_back(table->stem);
    }
    // From the end, so that of repeated stems the last one keeps its place.
    for (int i = int(toolOrder.size()) - 1; i >= 0; --i) {
        // With tables for all three stems, the order CT1, MT1, CT1, PT1 becomes MT1, CT1, PT1.
        // Going down also keeps the index valid, since an erase moves only entries already dealt
        // with.
        const String& stem = toolOrder[std::size_t(i)];
        bool repeated = false;
        for (std::size_t later = std::size_t(i) + 1; later < toolOrder.size(); ++later)
            repeated = repeated || toolOrder[later].equals(stem);
        if (repeated || findToolTable(stem.c_str(), false) < 0)
            toolOrder.erase(toolOrder.begin() + i);
    }
}

int Machine::findToolTable(const char* stem, bool fallback) const
{
    // The comparison minds case, unlike the one in toolTableNameByStem.
    auto exact = [this](const String& wanted) {
        for (int i = 0; i < toolTables.count(); ++i)
            if (toolTables.at(i) && toolTables.at(i)->stem.equals(wanted))
                return i;
        return -1;
    };
    String wanted(stem);
    // Text of up to two letters is a type code, not a stem, so it has no exact match and without
    // the fallback finds nothing. A longer stem is looked up as it stands, and only with the
    // fallback does a miss go on to its type: CT9 can end at CT1.
    if (wanted.length() > 2) {
        int found = exact(wanted);
        if (found >= 0 || !fallback)
            return found;
    } else if (!fallback) {
        return -1;
    }
    // With the flag at 0, unknown text counts as the last type, so the result can be used as an
    // index.
    int type = toolTypeIndex(stem, 0);
    // The type's default comes first. An entry that is only a bare code names no table and is
    // passed over.
    if (std::size_t(type) < defaultToolStems.size() && defaultToolStems[std::size_t(type)].length() > 2) {
        int found = exact(defaultToolStems[std::size_t(type)]);
        if (found >= 0)
            return found;
    }
    // Next comes the first table of the type. The null tool is left out so that a real NT table
    // goes before it.
    for (int i = 0; i < toolTables.count(); ++i)
        if (StemIsOfType(toolTables.at(i), type) && !IsEmptyTool(toolTables.at(i)))
            return i;
    for (int i = toolTables.count() - 1; i >= 0; --i)
        if (IsEmptyTool(toolTables.at(i)))
            return i;
    return -1;
}

int Machine::firstToolTableOfType(int type) const
{
    if (type < 0 || type >= ToolTypeCount)
        return -1;
    // Unlike the search in findToolTable, this one accepts the null tool for the NT type, which
    // lets it become that type's default.
    for (int i = 0; i < toolTables.count(); ++i)
        if (StemIsOfType(toolTables.at(i), type))
            return i;
    return -1;
}

String Machine::toolTableNameByStem(const char* stem) const
{
    for (const ToolTable* table : toolTables)
        if (table && table->stem.equalsNoCase(stem))
            return table->name;
    return String();
}

bool Machine::cuttingKerf(int material, int gauge, double& kerf) const
{
    // The fallback ends at the null tool when there is no cutting table: that is no cutting table either.
    const int index = findToolTable("CT", true);
    ToolTable* table = index >= 0 ? toolTable(index) : nullptr;
    // Type 0 is CT. The test also turns down a default stem that names a table of another type.
    if (!table || !StemIsOfType(table, 0))
        return false;
    const ToolMaterialRecord* record = table->selectMaterial(material, gauge, 0);
    // The kerf is to be used only when the answer is true.
    return table->findTool("TI04", kerf, 0.0, record) != 0;
}

ToolTable* Machine::textToolTable() const
{
    // The code is the outer loop, so a PT table that fits wins over an MT table even when it
    // stands later in the list.
    for (const char* code : {"PT", "MT"})
        for (ToolTable* table : toolTables) {
            // Reset for each table, so that a height found in one cannot count for the next. A
            // table with a height of zero is passed over like one without the value.
            double height = 0.0;
            if (table && std::strncmp(table->stem.c_str(), code, 2) == 0
                && table->findTool("TI22", height, 0.0, nullptr) && height > 0.0)
                return table;
        }
    return nullptr;
}

const char* Machine::toolTypeCode(int type)
{
    // An unknown type gives an empty text, not null, so the result can be used as a string without
    // a test.
    return type >= 0 && type < ToolTypeCount ? ToolTypeCodes[type] : "";
}

String Machine::toolTypeName(int type)
{
    // The names are consecutive dictionary texts in the order of the codes: type 2 is text 220.
    return String(type >= 0 && type < ToolTypeCount ? TheDictionary().text(TextFirstToolType + type) : "");
}

int Machine::toolTypeIndex(const char* text, int flag)
{
    // Only the first two letters are compared, so CT12 gives 0. Null and shorter text go straight
    // to the answer for no match.
    if (text && std::strlen(text) >= 2)
        for (int type = 0; type < ToolTypeCount; ++type)
            if (std::strncmp(text, ToolTypeCodes[type], 2) == 0)
                return type;
    // A nonzero flag lets the caller tell unknown text apart; with 0 it passes for NT, the last
    // type.
    return flag ? ToolTypeUnknown : ToolTypeCount - 1;
}
