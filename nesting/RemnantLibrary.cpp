// The remnant library's records, pairs and folder operations (see RemnantLibrary.h).

#include "nesting/RemnantLibrary.h"
#include "foundation/CommonTexts.h"
#include "nesting/Sheet.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "geometry/Part.h"
#include "tables/machines/RecordName.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

namespace {

enum : int {
    LibraryTextNewName = 136,
    LibraryTextNameTitle = 290,
    LibraryTextInformation = 274,
    LibraryTextUsed = 769,
    LibraryTextUnused = 8323,
    LibraryTextCopyOf = 1136,
    LibraryTextNotLocked = 4471,
    LibraryTextReplaceQuestion = 4529,
    LibraryTextRemnantExists = 275,
    LibraryTextNotRenamed = 8320,
    LibraryTextLockLost = 8321,
    LibraryTextErrorTitle = 8322
};

// A ".rem" file of the folder as the listing found it.
struct ListedLibraryFile {
    String title;   // without extension
    FileTime time;
    bool matched = false;
};

std::vector<ListedLibraryFile> ListLibraryFiles(const String& folder)
{
    std::vector<ListedLibraryFile> listed;
    WIN32_FIND_DATAA found;
    const String pattern = folder.plus("/*").plus(RemnantExtension);
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return listed;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        // "*.rem" also matches longer extensions in short-name form: keep only ".rem" itself.
        String title(found.cFileName);
        if (!FileExtension(title.c_str()).equalsNoCase(RemnantExtension))
            continue;
        CutExtension(title);
        ListedLibraryFile one;
        one.title = title;
        one.time.low = found.ftLastWriteTime.dwLowDateTime;
        one.time.high = found.ftLastWriteTime.dwHighDateTime;
        listed.push_back(std::move(one));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return listed;
}

int TellLibraryUser(const String& text, int title, unsigned type)
{
    return FoundationMessage(text.c_str(), TheDictionary().text(title), type);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Filter and records

bool RemnantFilter::passes(const RemnantRecord& record) const
{
    if (!record.materialName.equals(material) || record.thickness != thickness)
        return false;
    switch (mode) {
    case RemnantsUnused: return record.usedPercent == 0;
    case RemnantsUsed: return record.usedPercent != 0;
    default: return true;
    }
}

RemnantFolderRecords::RemnantFolderRecords(const char* folder) : folderPath(folder ? folder : "")
{
    while (folderPath.length() > 1 && (folderPath.c_str()[folderPath.length() - 1] == '/' ||
                                       folderPath.c_str()[folderPath.length() - 1] == '\\'))
        folderPath.dropRight(1);
}

bool RemnantFolderRecords::folderExists() const
{
    const DWORD attributes = GetFileAttributesA(folderPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

String RemnantFolderRecords::pathOf(const String& name) const
{
    return folderPath.plus("/").plus(name.c_str()).plus(RemnantExtension);
}

RemnantRecord* RemnantFolderRecords::record(int index) const
{
    return index >= 0 && index < count() ? records[std::size_t(index)].get() : nullptr;
}

RemnantRecord* RemnantFolderRecords::findRecord(const String& fileName) const
{
    for (const auto& one : records)
        if (one->fileName.equalsNoCase(fileName.c_str()))
            return one.get();
    return nullptr;
}

void RemnantFolderRecords::clear()
{
    records.clear();
    pairNames.clear();
    pairThicknesses.clear();
}

int RemnantFolderRecords::addPair(const String& name, double thickness)
{
    std::size_t at = 0;
    for (; at < pairNames.size(); ++at) {
        const int order = pairNames[at].compareNatural(name.c_str(), true);
        if (order > 0)
            continue;
        if (order < 0)
            break;
        if (pairThicknesses[at] == thickness)
            return 0;
        if (pairThicknesses[at] > thickness)
            break;
    }
    pairNames.insert(pairNames.begin() + std::ptrdiff_t(at), name);
    pairThicknesses.insert(pairThicknesses.begin() + std::ptrdiff_t(at), thickness);
    return 1;
}

int RemnantFolderRecords::scan(RemnantRows* rows, const RemnantFilter& filter, bool* pairsGained)
{
    std::vector<ListedLibraryFile> listed = ListLibraryFiles(folderPath);
    bool gained = false;
    // The listing is sorted ignoring case by the file system only sometimes: look titles up by exact name.
    auto findListed = [&listed](const String& title) -> ListedLibraryFile* {
        for (ListedLibraryFile& one : listed)
            if (!one.matched && one.title.equals(title))
                return &one;
        return nullptr;
    };
    for (std::size_t i = 0; i < records.size();) {
        RemnantRecord& known = *records[i];
        ListedLibraryFile* file = findListed(known.fileName);
        if (!file) {
            if (rows && rows->hasRow(known))
                rows->removeRow(known);
            records.erase(records.begin() + std::ptrdiff_t(i));
            continue;
        }
        file->matched = true;
        ++i;
        if (file->time.compare(known.fileTime) == 0)
            continue;
        known.fileTime = file->time;
        // A file another workstation is rewriting may not read yet: its record and row stay as they were.
        RemnantRecord fresh;
        if (!Sheet::readRemnantRecord(pathOf(known.fileName).c_str(), &fresh))
            continue;
        known.materialName = fresh.materialName;
        known.thickness = fresh.thickness;
        known.usedPercent = fresh.usedPercent;
        known.size = fresh.size;
        known.count = fresh.count;
        gained = addPair(known.materialName, known.thickness) || gained;
        if (!rows)
            continue;
        const bool shown = rows->hasRow(known);
        if (filter.passes(known))
            shown ? rows->updateRow(known) : rows->addRow(known);
        else if (shown)
            rows->removeRow(known);
    }
    for (ListedLibraryFile& file : listed) {
        if (file.matched)
            continue;
        auto fresh = std::make_unique<RemnantRecord>();
        fresh->fileName = file.title;
        fresh->fileTime = file.time;
        if (!Sheet::readRemnantRecord(pathOf(file.title).c_str(), fresh.get()))
            continue;
        gained = addPair(fresh->materialName, fresh->thickness) || gained;
        records.push_back(std::move(fresh));
        if (rows && filter.passes(*records.back()))
            rows->addRow(*records.back());
    }
    if (pairsGained)
        *pairsGained = gained;
    return count();
}

// ------------------------------------------------------------------------------------------------
// Names and questions

String RemnantPairText(const String& name, double thickness)
{
    if (const MaterialTable* table = MaterialsOf(GetDatabase())) {
        int material = -1;
        int gauge = -1;
        if (table->findGauge(name.c_str(), thickness, material, gauge) && gauge >= 0)
            return table->describe(material, gauge, -1);
    }
    int shown = 0;
    CurrentUnits().decimals(&shown, nullptr);
    String number;
    number.setFixed(thickness, 0, shown);
    String text;
    text.format("\"%s x %s\"", name.c_str(), number.c_str());
    return text;
}

bool CheckRemnantName(const String& name, bool tell)
{
    return CheckRecordName(name.c_str(), tell);
}

String CopiedRemnantName(const String& oldName)
{
    String name;
    name.format("%s %s", TheDictionary().text(LibraryTextCopyOf), oldName.c_str());
    return name;
}

String RemnantDeleteQuestion(int leftOut, int count, const String& oneName, bool forGood)
{
    String question;
    if (leftOut > 0)
        question.format("%i %s\n\n", leftOut, TheDictionary().text(LibraryTextNotLocked));
    if (forGood) {
        if (count == 1)
            question.appendFormat("Are you sure you want to delete \"%s\"?", oneName.c_str());
        else
            question.appendFormat("Are you sure you want to delete these %i items?", count);
    } else if (count == 1) {
        question.appendFormat("Are you sure you want to send \"%s\" to the Recycle Bin?", oneName.c_str());
    } else {
        question.appendFormat("Are you sure you want to send %i items to the Recycle Bin?", count);
    }
    return question;
}

std::vector<int> RemnantPageGroups(int selected)
{
    std::vector<int> groups;
    for (int left = selected; left > 0; left -= RemnantPagesPerSheet)
        groups.push_back(left < RemnantPagesPerSheet ? left : RemnantPagesPerSheet);
    return groups;
}

int StoreRemnantAs(const String& folder, const String& oldName, const String& newName, const String& material,
                   double thickness, bool deleteOld, HWND owner)
{
    // Both names become paths in the shared folder: neither may lead out of it.
    if (!CheckRemnantName(oldName, false) || !CheckRemnantName(newName, true))
        return 0;
    const RemnantFolderRecords place(folder.c_str());
    const String oldPath = place.pathOf(oldName);
    const String newPath = place.pathOf(newName);
    RemnantRecord record;
    if (!record.lock(oldPath.c_str(), owner))
        return 0;
    int written = 0;
    Sheet sheet;
    if (sheet.readRemnantFile(oldPath.c_str(), &record)) {
        if (const MaterialTable* table = MaterialsOf(GetDatabase())) {
            int materialIndex = -1;
            int gaugeIndex = -1;
            if (table->findGauge(material.c_str(), thickness, materialIndex, gaugeIndex) && gaugeIndex >= 0) {
                sheet.materialIndex = materialIndex;
                sheet.gaugeIndex = gaugeIndex;
            }
        }
        if (sheet.outline)
            sheet.outline->name = newName;
        record.materialName = material;
        record.thickness = thickness;
        const bool samePath = newPath.equals(oldPath);
        RemnantRecord target;
        bool go = true;
        if (!samePath && FileExists(newPath.c_str())) {
            go = target.lock(newPath.c_str(), owner) != 0;
            if (go) {
                String question;
                question.format("%s \"%s\"?", TheDictionary().text(LibraryTextReplaceQuestion), newName.c_str());
                go = TellLibraryUser(question, LibraryTextInformation, HookYesNo | HookIconWarning) == AnswerYes;
            }
        }
        if (go && sheet.writeRemnantFile(newPath.c_str(), &record, 1)) {
            written = 1;
            if (deleteOld && !samePath)
                DeleteFileA(oldPath.c_str());
        }
        target.unlock();
    }
    record.unlock();
    return written;
}

// ------------------------------------------------------------------------------------------------
// The properties page's remnant

RemnantEdit::RemnantEdit(const char* path, HWND owner) : owns(true), filePath(path ? path : "")
{
    edited = new Sheet;
    stock = new RemnantRecord;
    if (edited->readRemnantFile(filePath.c_str(), stock)) {
        remnantName = FileNamePart(filePath.c_str(), false);
        CutExtension(remnantName);
        if (edited->outline)
            edited->outline->name = remnantName;
        readOnly = !stock->lock(filePath.c_str(), owner);
        loaded = true;
    } else {
        // Nothing was read: OK must not write an empty remnant over the file.
        readOnly = true;
    }
}

RemnantEdit::RemnantEdit(Sheet& sheet, RemnantRecord& record) : edited(&sheet), stock(&record)
{
    if (sheet.outline)
        remnantName = sheet.outline->name;
}

RemnantEdit::~RemnantEdit()
{
    if (loaded && stock)
        stock->unlock();
    if (owns) {
        delete edited;
        delete stock;
    }
}

String RemnantEdit::title() const
{
    return remnantName.isEmpty() ? String(TheDictionary().text(LibraryTextNewName)) : remnantName;
}

String RemnantEdit::sizeText() const
{
    const Extent box = edited ? edited->extent(false) : Extent();
    String text;
    text.format("%s x %s", DisplayNumber(box.isValid() ? box.width() : 0.0).c_str(),
                DisplayNumber(box.isValid() ? box.height() : 0.0).c_str());
    if (stock && stock->usedPercent != 0)
        text.appendFormat(" (%2.1f%c %s)", stock->usedPercent, '%', TheDictionary().text(LibraryTextUsed));
    else
        text.appendFormat(" (%s)", TheDictionary().text(LibraryTextUnused));
    return text;
}

bool RemnantEdit::checkName(const String& text) const
{
    return readOnly || CheckRemnantName(text, true);
}

int RemnantEdit::apply(const String& newName, HWND owner)
{
    if (readOnly)
        return 1;
    if (!CheckRemnantName(newName, true))
        return 0;
    if (!owns) {
        if (edited->outline)
            edited->outline->name = newName;
        remnantName = newName;
        return 1;
    }
    // The page may have stood open for long: another workstation can have broken the lock and taken the
    // file since. Writing needs the lock now.
    if (!stock->retakeLock(filePath.c_str(), owner)) {
        String text;
        text.format("%s\n\n%s", TheDictionary().text(LibraryTextLockLost), filePath.c_str());
        TellLibraryUser(text, LibraryTextErrorTitle, HookOk | HookIconError);
        return 0;
    }
    String folder = FolderPart(filePath.c_str(), false);
    const String newPath = folder.plus(newName.c_str()).plus(RemnantExtension);
    if (!newPath.equals(filePath)) {
        if (FileExists(newPath.c_str())) {
            String text;
            text.format("\"%s\" %s", newName.c_str(), TheDictionary().text(LibraryTextRemnantExists));
            TellLibraryUser(text, TextWarningTitle, HookOk | HookIconWarning);
            return 0;
        }
        // The lock file follows the remnant: take the new name's lock before the file moves.
        RemnantRecord moved;
        if (!moved.lock(newPath.c_str(), owner))
            return 0;
        if (!MoveFileA(filePath.c_str(), newPath.c_str())) {
            moved.unlock();
            String text;
            text.format("%s\n\n%s\n->\n%s", TheDictionary().text(LibraryTextNotRenamed), filePath.c_str(), newPath.c_str());
            TellLibraryUser(text, LibraryTextNameTitle, HookOk | HookIconError);
            return 0;
        }
        renamed = true;
        stock->unlock();
        stock->takeLockOf(moved);
        filePath = newPath;
    }
    if (const MaterialTable* table = MaterialsOf(GetDatabase()))
        table->lookup(edited->materialIndex, edited->gaugeIndex, &stock->materialName, &stock->thickness);
    remnantName = newName;
    if (edited->outline)
        edited->outline->name = newName;
    return edited->writeRemnantFile(filePath.c_str(), stock, 1);
}
