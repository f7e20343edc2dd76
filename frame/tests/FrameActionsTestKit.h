/*
 * FrameActions calls back into its host through virtual functions, and here each callback either
 * returns a field the test set or appends to a field the test reads afterwards. A test therefore
 * sets the answers first, runs one action, then compares the records; nothing clears them between
 * two actions of one test. What may be deleted in the meantime is mostly recorded as copied text,
 * not as a pointer. Work that would need a progress box runs directly on the calling thread, so
 * its results are there when the action returns.
 */
#pragma once
// The frame's actions without a frame: a host that records what the actions asked of it and answers as a
// test scripts it, and the fixture of a scratch database with a job the actions work on.

#include "frame/FrameActions.h"

#include "foundation/Dictionary.h"
#include "foundation/ItemWindowRequest.h"
#include "frame/FrameRequest.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "nesting/windows/AutoNestWindow.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace frametest {

class ActionsRecordingHost : public FrameActionHost {
public:
    Job* openJob() override { return job; }
    Window* ownerWindow() override { return owner; }
    Window* mdiClient() override { return client; }
    NcFileNaming* sheetNaming() override { return naming; }
    NestOptions* nestOptions() override { return options; }

    // The window can be destroyed behind the host's back, so the stored handle is tested and the
    // perhaps dangling pointer is never followed. A null handle also fails IsWindow and clears the
    // pointer.
    void refreshWindowPointers() override
    {
        if (autoNest && !IsWindow(autoNestHandle))
            autoNest = nullptr;
    }
    AutoNestWindow* autoNestWindow() override { return autoNest; }
    void setAutoNestWindow(AutoNestWindow* window) override
    {
        autoNest = window;
        // Read once, while the window surely exists. If handle() gave null here, the next
        // refreshWindowPointers() would drop the window again.
        autoNestHandle = window ? window->handle() : nullptr;
        // Passing null clears the pointer but leaves the count, so it tells how many windows were
        // set in the whole test.
        autoNestWindowsMade += window ? 1 : 0;
    }
    const Sheet* sheetsWindowSheet() override { return shownSheet; }
    bool sheetsWindowExists() override { return sheetsWindowOpen; }
    void showInSheetsWindow(int index) override
    {
        sheetsWindowCalls.push_back("show " + std::to_string(index));
        Job* job = openJob();
        // With two sheets, index 1 shows the second, while -1, 2 or a missing job leave no sheet
        // shown. The call is logged in each case.
        shownSheet = job && index >= 0 && index < job->sheets.count() ? dynamic_cast<const Sheet*>(job->sheets.at(index))
                                                                      : nullptr;
    }
    void activateSheetsWindow() override { sheetsWindowCalls.push_back("activate"); }
    int openSheetsWindow(Sheet* sheet) override
    {
        sheetsWindowCalls.push_back("open");
        sheetsWindowOpen = true;
        shownSheet = sheet;
        return 1;
    }
    int closeSheetsWindow() override
    {
        // A refusal must leave the sheet and the open flag untouched, as tests check that the
        // sheet is still shown afterwards.
        if (sheetsWindowRefuses)
            return 0;
        shownSheet = nullptr;
        sheetsWindowOpen = false;
        return 1;
    }

    int autoSaveJob(bool) override { return 1; }
    int saveJob(bool forced) override
    {
        // Only forced saves are counted; an unforced one succeeds without a trace.
        saves += forced ? 1 : 0;
        return 1;
    }
    int quickSave() override
    {
        ++quickSaves;
        return 1;
    }
    void refreshJobWindows() override { ++jobRefreshes; }
    void refreshItemWindows(const DynPtrArray<JobItem>& items, bool activeOnly) override
    {
        // Names are copied because a test may delete the items before it compares. Each call adds
        // one list, so the number of refreshes can be checked too.
        std::vector<std::string> names;
        for (const JobItem* item : items)
            names.push_back(item ? item->itemName.c_str() : "");
        refreshed.push_back(names);
        EXPECT_TRUE(activeOnly);
    }
    JobItem* loadItemFile(const char* path) override
    {
        loaded.push_back(path);
        // Without a loader every path yields no item. The path is recorded first, so failed loads
        // show up as well.
        return loader ? loader(path) : nullptr;
    }
    void insertIntoActiveItemList(JobItem* item, bool) override { inserted.push_back(item); }
    int openItemWindow(const ItemWindowRequest& request) override
    {
        // Kind and path are copied before the item goes; the caller must not touch request.item
        // after this call.
        openedKinds.push_back(request.kind);
        openedPaths.push_back(request.path.c_str());
        // The window takes the item; this one has nothing to show it in.
        delete request.item;
        return 1;
    }

    // The part editor takes what the order gives it: an item of a file or a new one it deletes once done
    // (here at once), an item of the job it leaves to the job.
    int openPartEditor(const PartEditorOrder& order) override
    {
        editorOrders.push_back(order);
        // The name has to be taken before the delete below, which may free the item.
        editorItems.push_back(order.item ? order.item->itemName.c_str() : "");
        if (order.item && (order.addToJob || !order.path.isEmpty()))
            delete order.item;
        // The recorded order would otherwise keep a pointer to an item that may be gone. It is
        // cleared for the job's own items too, so tests compare editorItems instead.
        editorOrders.back().item = nullptr;
        return editorOpens ? 1 : 0;
    }
    int editItem(JobItem* item) override
    {
        propertiesOf.push_back(item);
        return 1;
    }
    String chooseItemFile(const char* title, const char* suggestion, const char*) override
    {
        fileDialogs.push_back(suggestion ? suggestion : "");
        EXPECT_STREQ(title, TheDictionary().text(752));
        // Answers are used up front to back, one a dialog; once they run out, each further dialog
        // returns an empty path.
        if (fileAnswers.empty())
            return String();
        String answer(fileAnswers.front().c_str());
        fileAnswers.pop_front();
        return answer;
    }
    String chooseFolder(const char*, const char*) override
    {
        ++folderDialogs;
        return String(folderAnswer.c_str());
    }
    void refreshActiveItemFiles() override { ++fileListRefreshes; }
    std::unique_ptr<FrameStatus> openStatus(const char*) override { return nullptr; }
    void showLines(const char* text, const char* lines, const char* caption, unsigned) override
    {
        shownLines.push_back(std::string(text) + "|" + lines + "|" + caption);
    }
    int runPartImport(PartImportChoice& choice, DynPtrArray<JobItem>& items) override
    {
        importKinds.push_back(choice.kinds);
        if (!importer)
            return 0;
        // Set before the importer runs, and only when there is one; without an importer the choice
        // and the items stay as they came.
        choice.check = importCheck;
        return importer(items);
    }
    void renameDuplicates(const std::vector<JobItem*>& group, int) override
    {
        std::vector<std::string> names;
        for (const JobItem* item : group)
            names.push_back(item->itemName.c_str());
        renamedGroups.push_back(names);
    }
    // The item material dialog, closed without a choice: the items it was over, and over how many each time.
    void chooseItemMaterials(const std::vector<JobItem*>& items) override
    {
        // Calls over 2 and then 3 items give a sum of 5 here and {2, 3} in materialAsks.
        itemMaterialDialogs += int(items.size());
        materialAsks.push_back(items.size());
    }
    void choosePartMaterials(const std::vector<JobItem*>& items, int total) override
    {
        partMaterialItems += int(items.size());
        partMaterialTotal = total;
    }
    void runPartListImport(FrameActions& actions) override
    {
        // Nothing sets this flag during the call, so the import runs to its end.
        std::atomic<int> stop{0};
        actions.BifImportWork(&stop, nullptr);
    }

    int runNcOptions(NcFileNaming& numbering, Job& onJob, int& useJobNumbers) override
    {
        if (realNcOptions)
            return FrameActionHost::runNcOptions(numbering, onJob, useJobNumbers);
        ++ncOptionsShown;
        // Zero declines the job's recorded range, so an attended run takes its numbers from the
        // numbering. The real dialog, when switched on, is not counted in ncOptionsShown.
        useJobNumbers = 0;
        return 1;
    }
    int runNcProgress(FrameActions& actions) override
    {
        if (realNcProgress)
            return FrameActionHost::runNcProgress(actions);
        std::atomic<int> stop{0};
        // The writer's nonzero result becomes -1 and its zero stays 0, the values this function
        // hands back in place of the box.
        return actions.WriteSheetsNcWork(&stop, nullptr) ? -1 : 0;
    }

    void partNcQuestions(SheetNcWriter::Questions& questions) override
    {
        if (partQuestions)
            partQuestions(questions);
    }

    int runSheetDialog(Job&, std::vector<Sheet*>& sheets) override
    {
        std::string names;
        for (Sheet* sheet : sheets)
            names += (names.empty() ? "" : ",") + std::string(sheet->name().c_str());
        // Sheets A and B are recorded as the single entry "A,B", which keeps one entry for each
        // dialog.
        sheetDialogs.push_back(names);
        return sheetDialogAnswer;
    }

    std::vector<std::string> sheetDialogs;   // the sheets' names, one entry a dialog
    int sheetDialogAnswer = 1;
    std::function<void(SheetNcWriter::Questions&)> partQuestions;
    Job* job = nullptr;
    Window* owner = nullptr;
    Window* client = nullptr;
    NcFileNaming* naming = nullptr;
    NestOptions* options = nullptr;
    AutoNestWindow* autoNest = nullptr;
    // Kept beside the pointer so that the window's existence can be tested without following it.
    HWND autoNestHandle = nullptr;
    int autoNestWindowsMade = 0;
    const Sheet* shownSheet = nullptr;
    bool sheetsWindowOpen = false;
    std::vector<std::string> sheetsWindowCalls;
    bool sheetsWindowRefuses = false;
    bool realNcOptions = false;
    bool realNcProgress = false;
    int ncOptionsShown = 0;
    int saves = 0;
    int quickSaves = 0;
    int jobRefreshes = 0;
    std::vector<std::vector<std::string>> refreshed;
    std::vector<std::string> loaded;
    // Not owned, and an item may since have been deleted: compare these pointers, don't follow
    // them.
    std::vector<JobItem*> inserted;
    std::vector<int> openedKinds;
    std::vector<size_t> materialAsks;
    std::vector<std::string> openedPaths;
    std::function<JobItem*(const char*)> loader;
    std::vector<PartEditorOrder> editorOrders;   // their items gone
    std::vector<std::string> editorItems;
    bool editorOpens = true;
    std::vector<JobItem*> propertiesOf;
    std::vector<std::string> fileDialogs;        // the suggestions
    std::deque<std::string> fileAnswers;
    int folderDialogs = 0;
    std::string folderAnswer;
    int fileListRefreshes = 0;
    std::vector<std::string> shownLines;         // "text|lines|caption"
    std::vector<int> importKinds;
    std::function<int(DynPtrArray<JobItem>&)> importer;
    int importCheck = 0;
    std::vector<std::vector<std::string>> renamedGroups;
    int itemMaterialDialogs = 0;
    int partMaterialItems = 0;
    int partMaterialTotal = 0;
};

class FrameActionsTest : public nesttest::NestingTest {
protected:
    void SetUp() override
    {
        NestingTest::SetUp();
        // A job with locking on can answer 0 to canModify(), and addItems() then takes nothing;
        // tests of that case switch it on themselves.
        job.setLockingEnabled(0);
        job.reset();
        host.job = &job;
        host.options = &options();
    }

    // A developed rectangular item, as the job item window hands one over.
    static JobItem* ReadyItem(const char* name, int quantity = 1)
    {
        auto* item = new JobItem;
        item->itemName = name;
        // Both this and the mode below are needed: the checks in addItems() drop an item whose
        // category bits or mode are 0.
        item->categoryBits = JobCategoryRectangular;
        item->mode = 1;
        item->quantity = quantity;
        return item;
    }
    std::vector<std::string> jobNames() const
    {
        std::vector<std::string> names;
        for (const JobItem* item : job.items)
            names.push_back(item->itemName.c_str());
        return names;
    }
    bool shownOnce(int message) const
    {
        const std::string text = TheDictionary().text(message);
        int n = 0;
        // Each box adds 0 or 1, however often the text occurs in it, so two boxes with the text
        // make the answer false just as none does.
        for (size_t i = 0; i < messages.count(); ++i)
            n += messages[i].text.find(text) != std::string::npos;
        return n == 1;
    }

    // Must stay declared before actions, which is constructed on a reference to it and is
    // destroyed first.
    ActionsRecordingHost host;
    FrameActions actions{host};
};

}  // namespace frametest
