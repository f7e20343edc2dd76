// The frame's dispatch of deferred requests with recording actions: what each code reaches, which records
// are deleted, and that a pointer the program never made is neither read nor deleted.

#include "frame/DeferredRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Covers how the frame turns a posted message into a call: the dispatcher takes the code and the
// record's address from the message, calls the matching action and deletes the record. The
// recording actions note each call as a line that starts with the request's code, followed by
// fields of the record, so one comparison of the list checks the target, the contents and the
// order. Their answers come from fields a test can set, which shows that the dispatcher passes
// them back. FrameRequest::isLive tells afterwards whether a record is gone.
class RecordingFrameActions : public FrameRequestActions {
public:
    int addItems(AddItemsRequest& r) override
    {
        heard.push_back("1 items " + std::to_string(r.items.count()) + " split " + std::to_string(r.splitQuantities));
        return 1;
    }
    int addItemFiles(AddItemFilesRequest& r) override
    {
        // An empty list is noted as "2 " instead of reading an element that is not there. Only the
        // first path is noted.
        heard.push_back("2 " + std::string(r.paths.count() ? r.paths.at(0)->c_str() : ""));
        return 1;
    }
    int editItems(EditItemsRequest& r) override
    {
        heard.push_back("3 items " + std::to_string(r.items.count()));
        return 1;
    }
    int editItemPart(EditItemPartRequest& r) override
    {
        heard.push_back("4 target " + std::to_string(r.target));
        return 1;
    }
    int openItem(OpenItemRequest& r) override
    {
        heard.push_back("5 " + std::string(r.path.c_str()) + " " + std::to_string(r.fromCatalogue) + " " +
                        std::to_string(r.partEditorOnly));
        return 1;
    }
    int removeItems(RemoveItemsRequest& r) override
    {
        heard.push_back("7 rows " + std::to_string(r.rows.count()) + " whole " + std::to_string(r.whole));
        return 1;
    }
    int saveItems(SaveItemsRequest& r) override
    {
        heard.push_back("9 " + std::string(r.path.c_str()));
        // Answers a count where most actions answer 1, so a test can tell a value passed through
        // from a fixed success.
        return savedFiles;
    }
    int importParts(ImportPartsRequest& r) override
    {
        heard.push_back("11 " + std::string(r.folder.c_str()) + " kinds " + std::to_string(r.kinds));
        return 1;
    }
    int exportPartsDxf(ExportPartsDxfRequest& r) override
    {
        heard.push_back("14 paths " + std::to_string(r.paths.count()));
        return 1;
    }
    int exportSelection(ExportSelectionRequest& r) override
    {
        heard.push_back("20 kind " + std::to_string(r.kind));
        return 1;
    }
    int replaceItem(ReplaceItemRequest& r) override
    {
        heard.push_back("21 flag " + std::to_string(r.flag));
        return 1;
    }
    int writeSheetsNc(WriteSheetsNcRequest& r) override
    {
        heard.push_back("16 jobSheets " + std::to_string(r.jobSheets));
        return 1;
    }
    int showCatalogueFolder(ShowCatalogueFolderRequest& r) override
    {
        heard.push_back("18 folder " + std::string(r.folder ? "given" : "none") + " refresh " +
                        std::to_string(r.refreshFolders));
        return 1;
    }
    int runAutoNest(AutoNestRequest& r) override
    {
        heard.push_back("19 items " + std::to_string(r.items.count()));
        return 1;
    }
    int printReports(PrintReportsRequest& r) override
    {
        heard.push_back("22 " + std::to_string(r.selection) + " " + std::to_string(r.option) + " " +
                        std::to_string(r.value) + " rows " + std::to_string(r.rows.count()));
        return 1;
    }
    int deleteSheetNcFiles(DeleteNcFilesRequest& r) override
    {
        heard.push_back("23 ask " + std::to_string(r.ask) + " rows " + std::to_string(r.rows.count()));
        return 1;
    }
    int isAutoNestRunning() override
    {
        heard.push_back("24");
        return nestWindowOpen ? 1 : 0;
    }
    int refreshItemWindows(RefreshItemsRequest& r) override
    {
        heard.push_back("25 items " + std::to_string(r.items.count()) + " active " + std::to_string(r.activeOnly));
        return 1;
    }
    int showNcProgram(ShowNcProgramRequest& r) override
    {
        // A null machine is noted as the current one, so the line tells whether the sender named a
        // machine.
        heard.push_back("13 " + std::string(r.path.c_str()) + (r.machine ? " machine" : " current machine"));
        return 1;
    }
    int showSheet(ShowSheetRequest& r) override
    {
        heard.push_back(std::string("6 ") + (r.sheet ? "sheet" : "no sheet"));
        return 1;
    }
    int deleteSheets(DeleteSheetsRequest& r) override
    {
        heard.push_back("8 rows " + std::to_string(r.rows.count()));
        return 1;
    }
    int clearSheets(ClearSheetsRequest& r) override
    {
        heard.push_back("10 rows " + std::to_string(r.rows.count()));
        return 1;
    }
    int createRemnants(CreateRemnantsRequest& r) override
    {
        heard.push_back("12 rows " + std::to_string(r.rows.count()));
        return 1;
    }
    int showSheetDialog(SheetDialogRequest& r) override
    {
        heard.push_back("27 sheets " + std::to_string(r.sheets.count()));
        return 1;
    }
    int showRemnant(ShowRemnantRequest& r) override
    {
        heard.push_back("26 " + std::string(r.path.c_str()));
        return 1;
    }
    int takePartsOff(TakePartsOffRequest& r) override
    {
        heard.push_back(std::string("28 ") + (r.item ? "item" : "none"));
        return partsTakenOff;
    }

    std::vector<std::string> heard;
    bool nestWindowOpen = false;
    int savedFiles = 2;
    int partsTakenOff = 1;
};

// Dispatches directly, with no window and no message queue. The record must come from new, as the
// dispatcher deletes it; afterwards the caller may use the pointer only as an address to ask
// isLive about.
intptr_t Deliver(RecordingFrameActions& actions, FrameRequest* request)
{
    return DispatchFrameRequest(actions, DeferredRequest(nullptr, request).message());
}

// Stand-ins for the job's objects: the lists hold them without owning them.
JobItem* FakeItem(int n)
{
    // Gives distinct addresses that are not null, 0x1010 for 1 and 0x1020 for 2. No object lives
    // there, so an action may count these pointers or test them for null but must not follow them.
    return reinterpret_cast<JobItem*>(static_cast<intptr_t>(0x1000 + 16 * n));
}

// Sends a mixed series and compares all that was heard in one go, so an action called twice, left
// out or out of turn fails as well as a wrong field.
TEST(FrameRequestDispatch, EachCodeReachesItsActionWithItsFieldsAndItsRecordIsDeleted)
{
    RecordingFrameActions actions;
    std::vector<FrameRequest*> sent;

    auto* add = new AddItemsRequest();
    add->items.insertAt(FakeItem(1), -1);
    add->items.insertAt(FakeItem(2), -1);
    add->splitQuantities = 1;
    sent.push_back(add);
    auto* files = new AddItemFilesRequest();
    files->paths.insertAt(new String("C:/cat/STRAIGHT.ITM"), -1);
    sent.push_back(files);
    auto* edit = new EditItemsRequest();
    edit->items.insertAt(FakeItem(4), -1);
    edit->items.insertAt(FakeItem(6), -1);
    sent.push_back(edit);
    sent.push_back(new WriteSheetsNcRequest(1));
    auto* nest = new AutoNestRequest();
    nest->items.insertAt(FakeItem(3), -1);
    sent.push_back(nest);
    // The three arguments become selection, option and value, and the two rows added below are
    // noted by number, not by content: "22 2 1 1 rows 2".
    auto* print = new PrintReportsRequest(2, 1, 1);
    print->rows.insertAt(0);
    print->rows.insertAt(2);
    sent.push_back(print);
    auto* wipe = new DeleteNcFilesRequest(1);
    wipe->rows.insertAt(4);
    sent.push_back(wipe);
    // One item given to the constructor arrives as a list of one, with activeOnly at 0.
    sent.push_back(new RefreshItemsRequest(FakeItem(5)));
    sent.push_back(new ShowNcProgramRequest("C:/cnc/12.B3", nullptr));

    for (FrameRequest* request : sent) {
        EXPECT_EQ(Deliver(actions, request), 1);
        // The record is already deleted here; its address is looked up, not read.
        EXPECT_FALSE(FrameRequest::isLive(request)) << "the frame deletes what it handled";
    }
    const std::vector<std::string> expected = {
        "1 items 2 split 1", "2 C:/cat/STRAIGHT.ITM", "3 items 2", "16 jobSheets 1", "19 items 1", "22 2 1 1 rows 2",
        "23 ask 1 rows 1", "25 items 1 active 0", "13 C:/cnc/12.B3 current machine",
    };
    EXPECT_EQ(actions.heard, expected);
}

// The requests of the item windows and lists on items and item files, each to its action; the save answers
// how many files were written.
TEST(FrameRequestDispatch, TheItemRequestsReachTheirActions)
{
    RecordingFrameActions actions;
    std::vector<FrameRequest*> sent;
    sent.push_back(new EditItemPartRequest(FakeItem(1), 1));
    // The last two arguments are fromCatalogue 0 and partEditorOnly 1, which gives the ending "0
    // 1" in the expected line.
    sent.push_back(new OpenItemRequest(nullptr, "C:/cat/PLATE.ITM", 0, 1));
    auto* remove = new RemoveItemsRequest(0, 1);
    remove->rows.insertAt(2);
    sent.push_back(remove);
    // The second argument is the folder that is noted, and 15 arrives as kinds.
    sent.push_back(new ImportPartsRequest("", "C:/cat/", "", 0, 15));
    auto* dxf = new ExportPartsDxfRequest();
    dxf->paths.insertAt(new String("C:/cat/PLATE.ITM"));
    sent.push_back(dxf);
    sent.push_back(new ExportSelectionRequest(2));
    sent.push_back(new ReplaceItemRequest(FakeItem(1), FakeItem(2), 1));
    sent.push_back(new ShowCatalogueFolderRequest(nullptr, 1));
    sent.push_back(new ShowSheetRequest(nullptr));
    // The three requests share the rows of SheetRowsRequest, so one loop fills them through that
    // base. The casts to FrameRequest give the braced list a single element type.
    for (FrameRequest* rowsRequest : {static_cast<FrameRequest*>(new DeleteSheetsRequest()),
                                      static_cast<FrameRequest*>(new ClearSheetsRequest()),
                                      static_cast<FrameRequest*>(new CreateRemnantsRequest())}) {
        static_cast<SheetRowsRequest*>(rowsRequest)->rows.insertAt(3);
        sent.push_back(rowsRequest);
    }
    sent.push_back(new SheetDialogRequest(1));
    sent.push_back(new ShowRemnantRequest("C:/rem/136.rem"));
    for (FrameRequest* request : sent) {
        EXPECT_EQ(Deliver(actions, request), 1);
        EXPECT_FALSE(FrameRequest::isLive(request));
    }
    // Kept out of the loop above, which expects 1 from each request, because a save answers with
    // the number of files.
    auto* save = new SaveItemsRequest();
    save->path = "C:/cat/";
    EXPECT_EQ(Deliver(actions, save), 2) << "the number of files written";
    actions.savedFiles = 0;
    // The path is left empty, so this call is noted as "9 " with nothing after the blank.
    EXPECT_EQ(Deliver(actions, new SaveItemsRequest()), 0) << "nothing written: the sender keeps its state";
    EXPECT_EQ(Deliver(actions, new TakePartsOffRequest(FakeItem(1))), 1);
    // The same request now answers 0, and the action is heard both times: the sender learns from
    // the answer, not from whether the call was made.
    actions.partsTakenOff = 0;
    EXPECT_EQ(Deliver(actions, new TakePartsOffRequest(FakeItem(1))), 0) << "still placed: the editor keeps its copy";
    const std::vector<std::string> expected = {
        "4 target 1", "5 C:/cat/PLATE.ITM 0 1", "7 rows 1 whole 0", "11 C:/cat/ kinds 15", "14 paths 1",
        "20 kind 2", "21 flag 1", "18 folder none refresh 1", "6 no sheet", "8 rows 1", "10 rows 1", "12 rows 1", "27 sheets 0", "26 C:/rem/136.rem", "9 C:/cat/", "9 ",
        "28 item", "28 item",
    };
    EXPECT_EQ(actions.heard, expected);
}

// The answer is the action's own and not a mark of delivery: 1 while the window is open, 0 after
// it closes. The record is deleted although the request only asks.
TEST(FrameRequestDispatch, TheAutoNestQuestionAnswersWhatTheFrameSees)
{
    RecordingFrameActions actions;
    actions.nestWindowOpen = true;
    auto* asked = new AutoNestQueryRequest();
    EXPECT_EQ(Deliver(actions, asked), 1);
    EXPECT_FALSE(FrameRequest::isLive(asked));
    actions.nestWindowOpen = false;
    EXPECT_EQ(Deliver(actions, new AutoNestQueryRequest()), 0) << "after the window closed";
}

TEST(FrameRequestDispatch, CodesWithoutActionDeleteTheirRecordUnreadAndCodeZeroDeletesNothing)
{
    RecordingFrameActions actions;
    // 15 and 17 never have an action; the others wait for the pieces of the frame that own them.
    const std::vector<int32_t> withoutAction = {15, 17};
    // Goes through each code from 1 to 28, so giving a code an action or taking one away without
    // changing the list above fails here.
    for (int32_t code = 1; code <= 28; ++code) {
        const bool listed = std::find(withoutAction.begin(), withoutAction.end(), code) != withoutAction.end();
        EXPECT_EQ(RequestCodeWithoutAction(code), listed) << code;
    }
    for (int32_t code : withoutAction) {
        auto* request = new FrameRequest(code);
        // Answers 1 though no action is called: the message counts as handled and the record is
        // deleted, so the sender has nothing left to free.
        EXPECT_EQ(Deliver(actions, request), 1) << code;
        EXPECT_FALSE(FrameRequest::isLive(request)) << code;
    }
    EXPECT_TRUE(actions.heard.empty());

    // Code 25 with nothing to refresh refreshes nothing, and its record still goes.
    auto* empty = new RefreshItemsRequest(nullptr);
    // The null item leaves the list empty, and the dispatcher answers 1 without calling the
    // action; the empty heard list below proves it.
    EXPECT_EQ(Deliver(actions, empty), 1);
    EXPECT_FALSE(FrameRequest::isLive(empty));
    EXPECT_TRUE(actions.heard.empty());

    // A record sent with code 0 stays its sender's.
    AddItemsRequest kept;
    // Built by hand, with the record's address second and the code third, because the code has to
    // differ from the record's own. The record is a local object, so deleting it here would be an
    // error.
    const WindowMessage zero(nullptr, reinterpret_cast<LPARAM>(&kept), 0, MsgFrameRequest);
    EXPECT_EQ(DispatchFrameRequest(actions, zero), 1);
    EXPECT_TRUE(FrameRequest::isLive(&kept));
}

// Separates two refusals. An address that holds no live request answers 0 and is left alone, while
// a live record under a wrong code answers 1 and is deleted without reaching an action.
TEST(FrameRequestDispatch, APointerThatIsNoLiveRequestIsNeitherUsedNorDeleted)
{
    RecordingFrameActions actions;
    // What another program could post: an address that holds no request of this one.
    struct ForeignBlock {
        // The second word equals the code posted with it, so the block's contents do not give it
        // away; the address has to be checked before anything is read from it.
        intptr_t words[8] = {0, 2, 0, 0, 0, 0, 0, 0};
    } foreign;
    const WindowMessage posted(nullptr, reinterpret_cast<LPARAM>(&foreign), 2, MsgFrameRequest);
    EXPECT_EQ(DispatchFrameRequest(actions, posted), 0);
    // A request that was deleted already looks the same.
    auto* gone = new AutoNestRequest();
    // The address is taken as a number before the delete, since the value of a deleted pointer
    // should not be used.
    const LPARAM goneAddress = reinterpret_cast<LPARAM>(gone);
    delete gone;
    // The code 19 is the right one for this kind of request, so only the record's absence can lead
    // to the answer 0.
    const WindowMessage stale(nullptr, goneAddress, 19, MsgFrameRequest);
    EXPECT_EQ(DispatchFrameRequest(actions, stale), 0);
    // A live record under another code's number is not read as that code's record.
    auto* mislabelled = new AutoNestQueryRequest();
    // The record belongs to code 24 but is sent as 2. Reading it as a list of files would use
    // fields it does not have, so neither action may be called.
    const WindowMessage wrong(nullptr, reinterpret_cast<LPARAM>(mislabelled), 2, MsgFrameRequest);
    EXPECT_EQ(DispatchFrameRequest(actions, wrong), 1);
    EXPECT_FALSE(FrameRequest::isLive(mislabelled));
    EXPECT_TRUE(actions.heard.empty());
    // The foreign block must come through unchanged, not merely undeleted.
    EXPECT_EQ(foreign.words[1], 2);
}

} // namespace
