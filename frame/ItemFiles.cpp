// Job items written out of the job: as item files for the catalogue, each with its picture, and their flat
// parts as DXF files. Both write copies; the job keeps its items as they are. Names of items come from
// outside (drawing texts, parts lists, tagged-text jobs): every file written stays in the folder chosen.

#include "frame/FrameActions.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "framework/Bitmap.h"
#include "jobs/ItemFile.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <windows.h>

#include <memory>
#include <string>

namespace {

enum : int {
    FilesTextSaveTitle = 752,
    FilesTextReplace = 753,
    FilesTextItemFiles = 1378,
    FilesTextEmptyCollection = 1094,
    FilesTextNotDeveloped = 1401,
    FilesTextLeftOutTitle = 2107,
    FilesTextLeftOutCaption = 2106,
    FilesTextDxfTitle = 1179,
    FilesTextWriting = 1181,
    FilesTextDxfDone = 1180,
    FilesTextOutsideFolder = 9903,
};

constexpr int PictureSide = 64;

// The file's path, then the question.
int AskReplace(const String& path)
{
    String question;
    question.format("%s\n\n%s", path.c_str(), DictionaryText(FilesTextReplace));
    return FoundationMessage(question.c_str(), DictionaryText(TextWarningTitle), HookYesNo | HookIconQuestion);
}

// An empty path counts as ended: adding '/' to it would turn a relative name into one at the root
// of the drive. saveItemFile also relies on this to treat an empty target as a folder still to be
// chosen.
bool EndsWithSeparator(const String& path)
{
    return path.isEmpty() || path.lastChar() == '/' || path.lastChar() == '\\';
}

// The name a file of the item takes: its name, else its description.
String FileBaseOf(const JobItem& item)
{
    return item.itemName.isEmpty() ? item.extraText : item.itemName;
}

String ItemFileType()
{
    String type;
    type.format("%s (%s)", DictionaryText(FilesTextItemFiles), ItemFileExtension(true).c_str());
    return type;
}

// The full path with '/' separators, "." and ".." resolved, for comparing places.
std::string FullPath(const char* path)
{
    char full[MAX_PATH * 2] = "";
    // GetFullPathNameA answers 0 on failure and the size it needs when the buffer is too small, so
    // only a length between the two means that full holds the resolved path.
    const DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    std::string text(length > 0 && length < sizeof full ? full : (path ? path : ""));
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

// Compares resolved paths, ignoring case. For the folder "C:/items/" the path
// "C:/items/../other/a" resolves to "C:/other/a", whose first nine characters are "C:/other/", so
// it lies outside.
bool LiesInFolder(const char* folder, const char* path)
{
    std::string base = FullPath(folder);
    // The closing separator keeps a sibling out: without it "C:/items2/a" would begin with
    // "C:/items" and pass as inside.
    if (!base.empty() && base.back() != '/')
        base += '/';
    const std::string full = FullPath(path);
    // The path has to be longer than the folder, so the folder itself does not count as lying in
    // it.
    return full.size() > base.size() && String(full.substr(0, base.size()).c_str()).equalsNoCase(base.c_str());
}

}  // namespace

// Joins folder, name and extension in two rounds: first with the name as given, only to test where
// it leads, then with the name made valid. A refused name is reported here and answered with an
// empty string, which callers must test before they write.
String FrameActions::ItemPathInFolder(const char* folder, const char* name, const char* extension)
{
    String base(folder ? folder : "");
    if (!EndsWithSeparator(base))
        base.appendChar('/');
    // A name that would lead out of the folder is refused whole: made harmless it would name another file
    // than the user meant, where nobody looks for it.
    const String asGiven = base.plus(name ? name : "").plus(extension ? extension : "");
    if (!LiesInFolder(base.c_str(), asGiven.c_str())) {
        String text;
        text.format("%s\n%s", DictionaryText(FilesTextOutsideFolder), asGiven.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
        return String();
    }
    return base.plusString(MakeValidFileName(name ? name : "", true)).plus(extension ? extension : "");
}

// Loops until the file is written or the user cancels the file dialog. A target that names a
// folder, a refused overwrite and a failed write all lead back to the dialog. The answer is the
// path written, or an empty string. The item stays the caller's after a successful save; after a
// cancel it is deleted when deleteIfUnsaved is set, so the caller must not touch it then.
String FrameActions::saveItemFile(JobItem* item, const char* path, int deleteIfUnsaved, int askOverwrite,
                                  int writePicture, int refresh)
{
    if (!item)
        return String();
    String target(path ? path : "");
    bool namesFolder = EndsWithSeparator(target);
    bool again = false;
    String written;
    for (;;) {
        if (namesFolder || again) {
            // A caller's leave to overwrite covered only the path it gave. For a path picked in
            // the dialog the question is put in any case, also because the extension is changed
            // after the dialog has closed and the result may be another, existing file.
            askOverwrite = 1;
            String suggestion = target;
            // A folder gets the item's own file name as suggestion; after a refusal or a failed
            // write the last target is offered again.
            if (namesFolder)
                suggestion = target.plusString(FileBaseOf(*item)).plusString(ItemFileExtension(false));
            const String chosen = host.chooseItemFile(DictionaryText(FilesTextSaveTitle), suggestion.c_str(),
                                                      ItemFileType().c_str());
            if (chosen.isEmpty())
                break;
            target = chosen;
            ChangeExtension(ItemFileExtension(false).c_str(), target);
            namesFolder = false;
            again = false;
        }
        // Refusing to replace the file is no cancel: it reopens the dialog, and only leaving that
        // one empty ends the loop.
        if (askOverwrite && FileExists(target.c_str()) &&
            AskReplace(target) != AnswerYes) {
            again = true;
            continue;
        }
        if (item->isComplete(1) && item->isPartItem())
            item->setMode(1);
        // The file holds a catalogue item: no name of its own (the file gives it one), its pieces all given.
        JobItem copy;
        copy.assign(*item);
        copy.itemName = "";
        copy.setState(0);
        for (JobPart* part : copy.parts)
            if (part)
                part->takeQuantity(part->remaining, 0);
        if (copy.saveToFile(target.c_str(), 0)) {
            // The picture goes beside the item file under the same name with .BMP. It is drawn
            // from the item itself, not from the copy with its name removed. When no thumbnail can
            // be made, the item file still counts as written.
            if (writePicture) {
                std::unique_ptr<Bitmap> picture(
                    item->makeThumbnail(IntPoint(PictureSide, PictureSide), Colour(255, 255, 255), nullptr, false));
                String picturePath(target);
                ChangeExtension(".BMP", picturePath);
                if (picture)
                    picture->saveAs(picturePath.c_str(), 24);
            }
            written = target;
            break;
        }
        // The write failed: the next round shows the dialog with the same target, so the user can
        // pick another place or give up.
        again = true;
    }
    if (written.isEmpty()) {
        if (deleteIfUnsaved)
            delete item;
        return written;
    }
    if (refresh) {
        host.refreshWindowPointers();
        host.refreshActiveItemFiles();
    }
    return written;
}

// Saves item by item and answers how many were written. With deleteIfUnsaved set, an item that was
// refused or cancelled is deleted, while the caller's list is not changed here, so its pointers to
// such items must not be used again.
int FrameActions::saveItemFiles(const DynPtrArray<JobItem>& items, const char* folder, int deleteIfUnsaved,
                                int askOverwrite, int writePicture, int refresh)
{
    std::vector<JobItem*> list;
    for (JobItem* item : items)
        if (item)
            list.push_back(item);
    String into(folder ? folder : "");
    if (into.isEmpty()) {
        if (list.empty())
            return 0;
        // Without a folder the user picks a file, but only its folder is used: each item is saved
        // under its own name.
        const String chosen =
            host.chooseItemFile(DictionaryText(FilesTextSaveTitle), "", ItemFileType().c_str());
        if (chosen.isEmpty())
            return 0;
        into = FolderPart(chosen.c_str(), false);
    }
    int count = 0;
    for (JobItem* item : list) {
        const String path = ItemPathInFolder(into.c_str(), FileBaseOf(*item).c_str(), ItemFileExtension(false).c_str());
        // The name led out of the folder and the user has been told. saveItemFile is not reached
        // for this item, so its deletion on failure has to be done here.
        if (path.isEmpty()) {
            if (deleteIfUnsaved)
                delete item;
            continue;
        }
        // Refresh is passed as 0, so the windows are refreshed once after the loop and not after
        // each file.
        if (!saveItemFile(item, path.c_str(), deleteIfUnsaved, askOverwrite, writePicture, 0).isEmpty())
            ++count;
    }
    if (count > 0 && refresh) {
        host.refreshWindowPointers();
        host.refreshActiveItemFiles();
    }
    return count;
}

// Loads the items of all paths into a temporary owning list, exports them together and deletes
// them. A collection or catalogue path is read as a folder of item and link files:
// "C:/cat/doors.COL" gives the folder "C:/cat/doors.COL/" and the folder name "doors".
int FrameActions::exportItemFilesDxf(const DynPtrArray<String>& paths)
{
    DynPtrArray<JobItem> collected(true);
    {
        // The block ends the busy cursor before exportItemsDxf opens its dialogs.
        FrameBusyCursor busy(host.ownerWindow());
        for (const String* each : paths) {
            if (!each)
                continue;
            const String extension = FileExtension(each->c_str());
            if (!extension.equalsNoCase(ColFileExtension(false).c_str()) &&
                !extension.equalsNoCase(CalFileExtension(false).c_str())) {
                if (JobItem* item = host.loadItemFile(each->c_str()))
                    collected.insertAt(item);
                continue;
            }
            String folderName = FileNamePart(each->c_str(), false);
            CutExtension(folderName);
            String folder(*each);
            if (!EndsWithSeparator(folder))
                folder.appendChar('/');
            int loaded = 0;
            for (const String& pattern : {ItemFileExtension(true), LinkFileExtension(true)}) {
                CursorList<String> names;
                ListFolder(folder.c_str(), pattern.c_str(), ListFiles, names);
                for (const String& name : names) {
                    JobItem* item = host.loadItemFile(folder.plusString(name).c_str());
                    if (!item)
                        continue;
                    // FileBaseOf falls back on this text when the item has no name, so the files
                    // of such items carry the name of their collection.
                    item->extraText.format("[%s] \"%s\"", folderName.c_str(), item->fullName().c_str());
                    collected.insertAt(item);
                    ++loaded;
                }
            }
            // An empty collection is reported, and the remaining paths are still loaded.
            if (loaded == 0) {
                String text;
                text.format("%s - %s\n", folderName.c_str(), DictionaryText(FilesTextEmptyCollection));
                FoundationMessage(text.c_str(), DictionaryText(TextWarningTitle), HookOk | HookIconWarning);
            }
        }
    }
    const int written = exportItemsDxf(collected);
    collected.deleteAllObjects();
    return written;
}

// Sorts out the items that cannot be drawn, asks once for a folder and writes the rest there. The
// items are only borrowed. Answers 0 when nothing is left to draw or no folder is chosen.
int FrameActions::exportItemsDxf(const DynPtrArray<JobItem>& items)
{
    std::vector<JobItem*> list;
    String leftOut;
    for (JobItem* item : items) {
        if (!item)
            continue;
        // An item whose parts were never made has nothing to draw.
        if ((item->hasCategoryBits() && item->mode == 0) || item->parts.isEmpty()) {
            leftOut.appendFormat("\"%s\" - %s\n", item->fullName().c_str(), DictionaryText(FilesTextNotDeveloped));
            continue;
        }
        list.push_back(item);
    }
    // Shown before the folder is asked for, so the user can still cancel on learning what will be
    // missing.
    if (!leftOut.isEmpty())
        host.showLines(DictionaryText(FilesTextLeftOutTitle), leftOut.c_str(), DictionaryText(FilesTextLeftOutCaption),
                       HookIconInformation);
    if (list.empty())
        return 0;
    String start;
    ProgramPaths::pathString(start, PathDxf);
    const String folder = host.chooseFolder(DictionaryText(FilesTextDxfTitle), start.c_str());
    if (folder.isEmpty())
        return 0;
    int written = 0;
    {
        // The block closes the status window and the busy cursor before the final message appears.
        FrameBusyCursor busy(host.ownerWindow());
        std::unique_ptr<FrameStatus> status = host.openStatus(DictionaryText(FilesTextDxfTitle));
        int done = 0;
        for (JobItem* item : list) {
            // The description of a collection's item holds quotes: it too is made a valid file name.
            const String base = folder.plusString(MakeValidFileName(FileBaseOf(*item).c_str(), true));
            // The export also runs when no status window could be had.
            if (status) {
                String line;
                line.format("%s\n%s, %s", DictionaryText(FilesTextDxfTitle), DictionaryText(FilesTextWriting),
                            base.c_str());
                status->text(line.c_str());
                // Reports the items finished so far, not the one being written: with four items it
                // goes from 0 to 3.
                status->progress(done, int(list.size()));
            }
            // Counts items and not files: an item adds 1 however many drawings it gave.
            written += item->exportPartsDxf(base.c_str(), 0) > 0 ? 1 : 0;
            ++done;
        }
    }
    String caption;
    caption.format("%s: %s", DictionaryText(FilesTextDxfTitle), folder.c_str());
    FoundationMessage(DictionaryText(FilesTextDxfDone), caption.c_str(), HookOk | HookIconInformation);
    return written;
}
