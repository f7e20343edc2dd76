// Item files: one job item per file with the records it uses behind it, the summary read of catalogue
// browsers, the names and picture an item takes from its file, and the DXF export of its parts.

#include "jobs/ItemFile.h"

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTransfer.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/materials/CustomFields.h"

namespace {

// Gives folders one form, so that two can be compared and a file name appended directly. An empty
// path stays empty and is not turned into a folder.
String ItemFolderOf(const char* path)
{
    File folder(path ? path : "");
    if (folder.name.isEmpty())
        return String();
    folder.asFolder();
    return folder.name;
}

String ProgramFolder(int kind)
{
    String folder;
    ProgramPaths::pathString(folder, kind);
    return ItemFolderOf(folder.c_str());
}

String BaseName(const char* path)
{
    String name = FileNamePart(path, false);
    CutExtension(name);
    return name;
}

}  // namespace

String ColFileExtension(bool pattern)
{
    return String(pattern ? "*.COL" : ".COL");
}

String CalFileExtension(bool pattern)
{
    return String(pattern ? "*.CAL" : ".CAL");
}

String ItemFileExtension(bool pattern)
{
    return String(pattern ? "*.ITM" : ".ITM");
}

String LinkFileExtension(bool pattern)
{
    return String(pattern ? "*.LNK" : ".LNK");
}

int JobItem::saveToFile(const char* path, int archiveOptions)
{
    // loadFromFile derives the same choice from partsListRows, so both directions pass matching
    // arguments to bindRecordNames and remapRecords.
    const bool withSpecification = partsListRows != nullptr;
    bindRecordNames(1, !withSpecification, true);
    attachmentParameters.reset(mode != 0, false);
    int saved = 0;
    {
        Archive archive(path, ArchiveWrite, ItemFileTypeId, archiveOptions);
        if (!archive.failed())
            saved = TransferWithRecords(
                archive, [this](Archive& a) { return a.writeObject(this); },
                [this, withSpecification](DatabaseMerger& merger) { remapRecords(merger, withSpecification, false); });
        // A failed close turns even a completed transfer into 0, so the answer covers the end of
        // the writing too.
        if (!archive.close())
            saved = 0;
    }
    return saved;
}

int JobItem::loadFromFile(const char* path, int archiveOptions, int loadFlags, bool nameFromFile,
                          const std::function<void(Database&)>& fileRecords)
{
    int loaded = 0;
    {
        // The end of the file is accepted only after the item block: an item cut short is a failed read.
        Archive archive(path, ArchiveRead, ItemFileTypeId, archiveOptions & ~ArchiveEndOfFile);
        // Leaves before any names are bound or afterLoad runs.
        if (archive.failed())
            return 0;
        String origin = nameFromFile ? BaseName(path) : String();
        loaded = TransferWithRecords(
            archive,
            [this](Archive& a) {
                int ok = a.ioObject(this);
                // Switched on only once the item block has been read, so the leniency covers just
                // the records that follow it.
                a.setOptions(a.options() | ArchiveEndOfFile);
                return ok;
            },
            [this](DatabaseMerger& merger) { remapRecords(merger, partsListRows != nullptr, false); }, origin.c_str(),
            fileRecords);
        bindRecordNames(2, partsListRows == nullptr, true);
    }
    // afterLoad needs a completely read item, so a failed read skips it, although the record names
    // have been bound by then.
    if (loaded)
        afterLoad(loadFlags, path, true);
    return loaded;
}

// Reads only the summary, so the end of the file is accepted from the start. afterLoad and
// bindRecordNames run whatever the error bits say: after an answer of 0 the item may already be
// changed, and a caller should not go on using it as if untouched.
int JobItem::loadSummaryFromFile(const char* path, int archiveOptions, int loadFlags)
{
    int loaded = 0;
    {
        Archive archive(path, ArchiveRead, ItemFileTypeId, archiveOptions | ArchiveEndOfFile);
        if (archive.failed())
            return 0;
        archive.ioObjectSummary(this);
        afterLoad(loadFlags, path, false);
        // A summary answers 1 only for a file without any fault, the end of the file included.
        loaded = archive.errorBits() == 0;
    }
    bindRecordNames(2, true, true);
    return loaded;
}

// Bit 0x1 of loadFlags takes the names from the path and bit 0x2 refreshes and calculates the
// item; 3 does both. fromFile is false for a summary, which then leaves the custom values
// unsynchronised.
void JobItem::afterLoad(int loadFlags, const char* path, bool fromFile)
{
    resetPartQuantities();
    for (double& factor : attachmentParameters.factors)
        factor = 1.0;
    if ((loadFlags & 0x1) && path && *path)
        setNamesFromPath(path, true);
    modeAtLoad = mode;
    if (fromFile)
        syncCustomValues(false);
    // Values the file stored win: the pattern number and type are filled from the item object only
    // while they are 0. The category is taken from it unless the run-time parameter bit is set.
    if (item) {
        if (patternNumber == 0)
            patternNumber = item->patternNumber;
        if (itemType == 0)
            itemType = item->kind();
        if (!(categoryBits & JobCategoryRunTimeParameters))
            categoryBits = item->category();
    }
    if (loadFlags & 0x2) {
        if (mode) {
            refreshDeveloped();
            if (item)
                item->prepareOwnerParts(1);
        } else {
            refreshFromItem(0, 0);
        }
        if (item)
            item->ensureCalculated();
    }
}

// For "Bend.ITM" both fileName and itemName become "Bend". With nameOnly, an item that has neither
// an item object nor run-time parameters gets itemName alone and keeps its folder and fileName.
void JobItem::setNamesFromPath(const char* path, bool nameOnly)
{
    String full(path ? path : "");
    String name = FileNamePart(full.c_str(), false);
    String folderPart = FolderPart(full.c_str(), false);
    CutExtension(name);
    if (nameOnly && !item && !(categoryBits & JobCategoryRunTimeParameters)) {
        itemName = name;
        return;
    }
    folder = folderPart;
    fileName = name;
    itemName = name;
}

// Stores the shortest form that iconPath can resolve again: nothing for a picture named like the
// item file beside it, "./" and the name for another picture in that folder, a bare name for one
// in the program's image or database folder, and otherwise the path as given. Beside "Bend.ITM",
// "Bend.bmp" stores nothing and "Other.bmp" stores "./Other.bmp". A change to these forms must be
// made in iconPath too.
void JobItem::setIconPath(const char* picture, const char* itemFilePath)
{
    String pictureFolder = ItemFolderOf(FolderPart(picture, false).c_str());
    String pictureName = FileNamePart(picture, false);
    if (pictureFolder.comparePath(ItemFolderOf(FolderPart(itemFilePath, false).c_str()).c_str()) == 0) {
        if (BaseName(picture).equalsNoCase(BaseName(itemFilePath).c_str()))
            storedIconPath.free();
        else
            storedIconPath = String("./").plusString(pictureName);
        return;
    }
    if (pictureFolder.comparePath(ProgramFolder(PathImages).c_str()) == 0 ||
        pictureFolder.comparePath(ProgramFolder(PathDatabase).c_str()) == 0) {
        storedIconPath = pictureName;
        return;
    }
    storedIconPath = picture;
}

// Resolves the forms setIconPath stores, then falls back to a ".bmp" named after the item. A
// caller's exists replaces the disk test throughout.
String JobItem::iconPath(const char* itemFilePath, const std::function<bool(const char*)>& exists) const
{
    auto there = [&](const char* path) { return exists ? exists(path) : FileExists(path); };
    String found;
    if (!storedIconPath.isEmpty()) {
        String folderPart = FolderPart(storedIconPath.c_str(), false);
        String name = FileNamePart(storedIconPath.c_str(), false);
        if (folderPart.isEmpty()) {
            // A bare name does not tell which of the two folders it came from, so the image folder
            // wins when both hold the name.
            for (int kind : {int(PathImages), int(PathDatabase)}) {
                String candidate = ProgramFolder(kind).plusString(name);
                if (there(candidate.c_str())) {
                    found = candidate;
                    break;
                }
            }
        } else if (folderPart.equalsNoCase("./") || folderPart.equalsNoCase(".\\")) {
            String candidate = ItemFolderOf(FolderPart(itemFilePath, false).c_str()).plusString(name);
            if (there(candidate.c_str()))
                found = candidate;
        } else if (there(storedIconPath.c_str())) {
            found = storedIconPath;
        }
    }
    // Reached with no stored picture and also when the stored one is gone, so a missing picture
    // still falls back to the default one.
    if (found.isEmpty()) {
        if (itemFilePath && *itemFilePath) {
            found = itemFilePath;
            ChangeExtension(".bmp", found);
        } else if (item || (categoryBits & JobCategoryRunTimeParameters)) {
            found = folder.plusString(fileName).plus(".bmp");
            // Items of a calculated collection can share one picture named after the collection
            // folder: for a folder ending in "Hall.CAL/" it is "Hall.bmp" inside that folder. The
            // trailing slash goes first, since otherwise no file name would be left to take the
            // base from.
            if (!there(found.c_str()) && isInCollection(false, true)) {
                String collection(folder);
                if (collection.lastChar() == '/')
                    collection.dropRight(1);
                found = folder.plusString(BaseName(collection.c_str())).plus(".bmp");
            }
        }
    }
    // The default names above were only composed, so this last test ensures that the answer is
    // empty or names an existing picture.
    if (found.isEmpty() || !there(found.c_str()))
        return String();
    return found;
}

int JobItem::isInCollection(bool collection, bool calculated) const
{
    // A match at position 0 does not count: something must stand before the extension.
    return (collection && folder.find(".COL") > 0) || (calculated && folder.find(".CAL") > 0) ? 1 : 0;
}

// With rebuild the values are created from the definitions, otherwise the existing ones are
// synchronised with them. Without definitions they stay as they are.
void JobItem::syncCustomValues(bool rebuild)
{
    CustomFieldDefinitions* definitions = ItemFieldDefinitions(GetDatabase());
    if (!definitions)
        return;
    if (rebuild)
        definitions->createValues(customValues);
    else
        definitions->syncValues(customValues);
}

int JobItem::exportPartsDxf(const char* basePath, int dxfOptions)
{
    String base(basePath ? basePath : "");
    if (base.isEmpty())
        base = ProgramFolder(PathDxf).plusString(MakeValidFileName(itemNumber.c_str(), true));
    int written = 0;
    for (int i = 0; i < parts.count(); ++i) {
        JobPart* part = parts.at(i);
        if (!part)
            continue;
        String name;
        // The number is the part's position in the list, not a count of files: with base "A" and
        // three parts of which the second is null, the files are "A-1.DXF" and "A-3.DXF". A lone
        // part gets no number.
        if (parts.count() < 2)
            name.format("%s.DXF", base.c_str());
        else
            name.format("%s-%i.DXF", base.c_str(), i + 1);
        Part* output = part->makeOutputPart(3);
        if (!output)
            continue;
        // A failed write only lowers the count and the remaining parts are still tried. The output
        // part belongs to this loop and is deleted either way.
        written += output->writeDxf(name.c_str(), (dxfOptions & 1) != 0) ? 1 : 0;
        delete output;
    }
    return written;
}
