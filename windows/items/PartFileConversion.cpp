#include "windows/items/PartFileConversion.h"

#include "controls/MessageWindow.h"
#include "controls/ProgressBox.h"
#include "costing/imports/DosPartFileImporter.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/WorkProgress.h"
#include "framework/Bitmap.h"
#include "framework/CommonDialogs.h"
#include "framework/MessageBox.h"
#include "framework/Window.h"
#include "frame/FrameRequest.h"
#include "frame/ItemCollection.h"
#include "geometry/PartChecker.h"
#include "jobs/ItemFile.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/TaggedTextImporter.h"
#include "windows/items/ItemFolderSettings.h"

#include <windows.h>

namespace {

enum : int {
    ConversionMsgPartFiles = 2314,
    ConversionMsgPartFilesSecond = 2315,
    ConversionMsgChooseTitle = 2316,
    ConversionMsgFoldersMade = 2317,
    ConversionMsgItemsWritten = 2318,
    ConversionMsgReading = 789,
    ConversionMsgConverting = 2959,
    ConversionMsgChecking = 1102,
    ConversionMsgWriting = 879,
    ConversionMsgDone = 2323,
    ConversionMsgErrors = 1636,
    ConversionMsgNotComplete = 2327,
    ConversionMsgCancelled = 2325,
    ConversionMsgNoItems = 2319,
    ConversionMsgFolderNotMade = 2326,
    ConversionMsgNotWritten = 738,
    ConversionMsgUnnamed = 136,
};

constexpr int ConversionPictureSide = 64;
constexpr int ConversionPathPartsFirst = 6;
constexpr int ConversionPathPartsSecond = 7;

bool ConversionStopped(const std::atomic<int>* stop)
{
    return stop && stop->load() != 0;
}

bool ConversionIsFolderPath(const String& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

String ConversionStartFolder(int form)
{
    String folder;
    ProgramPaths::pathString(folder, form ? ConversionPathPartsSecond : ConversionPathPartsFirst);
    if (folder.isEmpty())
        ProgramPaths::pathString(folder, PathParts);
    return folder.isEmpty() ? folder : AsFolderPath(folder.c_str());
}

}  // namespace

PartFileConversion::PartFileConversion(Window* owner, ItemFolderSettings* settings, const char* folderPath,
                                       int form, Window* requestTarget)
    : target(AsFolderPath(folderPath ? folderPath : "")), settings(settings), targetFolder(nullptr),
      form(form), owner(owner), requestTarget(requestTarget)
{
    if (settings && !target.isEmpty())
        targetFolder = settings->folderForPath(target.c_str());
}

PartFileConversion::~PartFileConversion() = default;

int PartFileConversion::takeFiles(const std::vector<String>& paths, bool hidden)
{
    files.deleteAllObjects();
    for (const String& path : paths)
        if (FileExists(path.c_str()))
            files.insertAt(new String(path), -1);
    if (hidden)
        hiddenImporter = std::make_unique<TaggedTextImporter>();
    else
        hiddenImporter.reset();
    return files.count();
}

int PartFileConversion::chooseFiles()
{
    String type;
    type.format("%s (*.PRT)", DictionaryText(form ? ConversionMsgPartFilesSecond : ConversionMsgPartFiles));
    const char* filters[] = {type.c_str(), "*.PRT", nullptr};
    OpenFileDialog dialog(owner, DictionaryText(ConversionMsgChooseTitle), ConversionStartFolder(form).c_str(), filters, 0, true);
    if (!dialog.chosen)
        return 0;
    const bool hidden = KeyHeldNow(VK_SHIFT) && KeyHeldNow(VK_CONTROL);
    std::vector<String> chosen;
    for (int n = 0; n < dialog.fileCount(); ++n)
        chosen.push_back(dialog.fileNameAt(n));
    return takeFiles(chosen, hidden);
}

int PartFileConversion::runBox()
{
    ProgressBox progressBox(owner, this, &PartFileConversion::work, 0);
    progressBox.run(1);
    return itemsWritten;
}

int PartFileConversion::work(std::atomic<int>* stop, void* progressBox)
{
    box = ProgressBox::of(progressBox);
    run(stop, box);
    box = nullptr;
    return 0;
}

void PartFileConversion::setStatus(WorkProgress* progress, const char* text, bool asTitle)
{
    if (progress)
        progress->status(text);
    if (asTitle && box && progress == static_cast<WorkProgress*>(box))
        box->sendTitle(text);
}

int PartFileConversion::run(std::atomic<int>* stop, WorkProgress* progress)
{
    foldersMade = 0;
    itemsWritten = 0;
    unnamedCount = 0;
    errors = String();
    if (progress)
        progress->progress(files.count(), 0);
    int done = 0;
    for (String* path : files) {
        if (ConversionStopped(stop))
            break;
        if (path) {
            std::unique_ptr<ItemCollection> batch(readFile(path->c_str(), stop, progress));
            if (batch)
                saveItems(*batch, stop, progress);
        }
        if (progress)
            progress->progress(files.count(), ++done);
    }
    setStatus(progress, "", false);
    if (progress)
        progress->progress(1, 1);
    return itemsWritten;
}

ItemCollection* PartFileConversion::readFile(const char* path, std::atomic<int>* stop, WorkProgress* progress)
{
    String base = FileNamePart(path, false);
    CutExtension(base);
    String line;
    line.format("%s \"%s\"", DictionaryText(ConversionMsgReading), base.c_str());
    setStatus(progress, line.c_str(), true);

    DosPartFileImporter importer(path, true);
    if (progress)
        progress->pushStage(1);
    while (!ConversionStopped(stop) && importer.isOpen() && importer.run(false))
        if (progress)
            progress->progress(importer.fileSize(), importer.filePosition());
    if (progress)
        progress->popStage();

    DynPtrArray<JobItem> result(true);
    for (JobItem*& slot : importer.items()) {
        if (ConversionStopped(stop))
            break;
        JobItem* item = slot;
        slot = nullptr;
        if (!item)
            continue;
        if (!item->isComplete(1))
            errors.appendFormat("\n[%s] \"%s\" - %s", base.c_str(), item->fullName().c_str(),
                                DictionaryText(ConversionMsgNotComplete));
        bool converted = false;
        if (hiddenImporter) {
            line.format("%s %s", DictionaryText(ConversionMsgConverting), item->fullName().c_str());
            setStatus(progress, line.c_str(), false);
            converted = hiddenImporter->convertLegacyItem(*item) != 0;
        }
        if (!converted) {
            line.format("%s %s", DictionaryText(ConversionMsgChecking), item->fullName().c_str());
            setStatus(progress, line.c_str(), false);
            for (JobPart* part : item->parts)
                if (part && part->geometry) {
                    PartChecker checker(part->geometry);
                    part->checkFlags = checker.run(-2, true);
                }
        }
        result.insertAt(item, -1);
    }
    if (ConversionStopped(stop))
        result.deleteAllObjects();
    if (result.isEmpty()) {
        if (ConversionStopped(stop))
            errors.appendFormat("\n%s", DictionaryText(ConversionMsgCancelled));
        else
            errors.appendFormat("\n[%s] - %s", base.c_str(), DictionaryText(ConversionMsgNoItems));
        return nullptr;
    }
    auto* batch = new ItemCollection(form ? base.c_str() : "");
    if (!form)
        batch->path = base;
    for (JobItem*& item : result) {
        batch->items.insertAt(item, -1);
        item = nullptr;
    }
    return batch;
}

String PartFileConversion::freeFileName(const JobItem* item, std::vector<String>& taken)
{
    String name = SafeFileName(item->itemName.c_str());
    name.trim(0);
    if (name.isEmpty())
        name.format("%s%i", DictionaryText(ConversionMsgUnnamed), unnamedCount++);
    // Two items of one name would write one file twice: the later ones take a number.
    String candidate = name;
    for (int number = 2;; ++number) {
        bool clash = false;
        for (const String& used : taken)
            if (used.equalsNoCase(candidate.c_str()))
                clash = true;
        if (!clash)
            break;
        candidate.format("%s-%i", name.c_str(), number);
    }
    taken.push_back(candidate);
    return candidate;
}

int PartFileConversion::saveItems(ItemCollection& batch, std::atomic<int>* stop, WorkProgress* progress)
{
    String folder = target.plusString(batch.path);
    const bool asCollection = batch.isCollectionFile || !targetFolder;
    if (asCollection && !batch.isCollectionFile)
        folder.append(ColFileExtension(false).c_str());
    folder = AsFolderPath(folder.c_str());
    ItemFolder* shown = nullptr;
    if (!asCollection && settings) {
        for (ItemFolder* child : targetFolder->children)
            if (child && AsFolderPath(child->path.c_str()).equalsNoCase(folder.c_str()))
                shown = child;
        if (!shown)
            shown = settings->addFolder(targetFolder, batch.path.c_str(), folder.c_str(), 1);
    } else {
        shown = targetFolder;
    }
    if (!ConversionIsFolderPath(folder) && !CreateDirectoryA(folder.c_str(), nullptr)) {
        errors.appendFormat("\n%s:\n  [%s]", DictionaryText(ConversionMsgFolderNotMade), folder.c_str());
        return 0;
    }
    ++foldersMade;
    int result = 1;
    std::vector<String> taken;
    for (JobItem* item : batch.items) {
        if (ConversionStopped(stop))
            break;
        if (!item)
            continue;
        const String fileName = freeFileName(item, taken);
        const String path = folder.plusString(fileName).plusString(ItemFileExtension(false));
        String line;
        line.format("%s %s", DictionaryText(ConversionMsgWriting), path.c_str());
        setStatus(progress, line.c_str(), false);
        item->itemName = "";
        if (item->isComplete(1))
            item->setMode(1);
        item->extraText = fileName;
        String picturePath(path);
        ChangeExtension(".BMP", picturePath);
        if (item->heldItem() || item->hasCategory32())
            item->setIconPath(picturePath.c_str(), path.c_str());
        if (!item->saveToFile(path.c_str(), 0)) {
            errors.appendFormat("\n%s:\n  [%s]", DictionaryText(ConversionMsgNotWritten), path.c_str());
            result = 0;
            continue;
        }
        ++itemsWritten;
        // Drawn into a memory bitmap: the worker opens no window.
        std::unique_ptr<Bitmap> picture(
            item->makeThumbnail(IntPoint(ConversionPictureSide, ConversionPictureSide), Colour(255, 255, 255), nullptr, false));
        if (picture)
            picture->saveAs(picturePath.c_str(), 24);
    }
    if (requestTarget)
        SendFrameRequest(requestTarget, new ShowCatalogueFolderRequest(shown, 1));
    return result;
}

String PartFileConversion::summary() const
{
    String text;
    text.format("%i %s, %i %s", foldersMade, DictionaryText(ConversionMsgFoldersMade), itemsWritten,
                DictionaryText(ConversionMsgItemsWritten));
    if (!errors.isEmpty())
        text.appendFormat("\n\n%s", DictionaryText(ConversionMsgErrors));
    return text;
}

void PartFileConversion::report(Window* reportOwner)
{
    const String text = summary();
    if (!errors.isEmpty()) {
        MessageQuery query(reportOwner, text.c_str(), errors.c_str(), DictionaryText(ConversionMsgDone), MB_ICONINFORMATION);
        return;
    }
    MessageAnswer answer;
    ShowMessageBox(answer, reportOwner, text.c_str(), DictionaryText(ConversionMsgDone), MB_OK | MB_ICONINFORMATION);
}
