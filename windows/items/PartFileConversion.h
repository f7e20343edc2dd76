#pragma once
// Older part files (.PRT) as catalogue items: each chosen file becomes a folder named after it inside the
// catalogue folder, holding an item file and a 64 x 64 picture for every item the file gave. The work runs on
// a progress box's worker; after each file the frame is asked (synchronously) to show the folder, and a
// summary with every file, folder or item that failed ends the run. Held Shift and Ctrl at the file choice
// turn the items into parametric catalogue items where their template is found.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <atomic>
#include <memory>
#include <vector>

class ItemCollection;
class ItemFolder;
class ItemFolderSettings;
class JobItem;
class ProgressBox;
class TaggedTextImporter;
class Window;
class WorkProgress;

class PartFileConversion {
public:
    // form 0 or 1: the two entries of the catalogue's menu (their file type text and start folder).
    // requestTarget: the frame's client, told of each folder; none in tests.
    PartFileConversion(Window* owner, ItemFolderSettings* settings, const char* folderPath, int form,
                       Window* requestTarget);
    ~PartFileConversion();
    PartFileConversion(const PartFileConversion&) = delete;
    PartFileConversion& operator=(const PartFileConversion&) = delete;

    // The open-file dialog (several files); answers the number of existing files taken.
    int chooseFiles();
    // The existing ones of paths; hidden makes the parametric importer.
    int takeFiles(const std::vector<String>& paths, bool hidden);
    // The progress box over run; answers the items written.
    int runBox();
    // The work: every file read and written, until stop is set.
    int run(std::atomic<int>* stop, WorkProgress* progress);
    int work(std::atomic<int>* stop, void* box);
    // The items of one file as a collection named after the file; none when it gave none (the error text
    // says why).
    ItemCollection* readFile(const char* path, std::atomic<int>* stop, WorkProgress* progress);
    // The collection's items as item files in its folder; answers 1 when every one was written.
    int saveItems(ItemCollection& batch, std::atomic<int>* stop, WorkProgress* progress);
    // "n folders made, m items written", and the error text after it when there is one.
    String summary() const;
    void report(Window* reportOwner);

    DynPtrArray<String> files{true};   // owning
    String target;                     // the catalogue folder, ending with '/'
    ItemFolderSettings* settings;      // not owned: the frame's
    ItemFolder* targetFolder;          // the settings' folder of the target, or none
    int form;
    Window* owner;
    Window* requestTarget;
    int foldersMade = 0;
    int itemsWritten = 0;
    int unnamedCount = 0;
    String errors;
    std::unique_ptr<TaggedTextImporter> hiddenImporter;

private:
    void setStatus(WorkProgress* progress, const char* text, bool asTitle);
    // A file name of the item's name that no file of this batch has taken yet.
    String freeFileName(const JobItem* item, std::vector<String>& taken);

    ProgressBox* box = nullptr;        // while the box's work runs
};
