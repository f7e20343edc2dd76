/*
 * Checks the life of the request records sent to a frame: the code each kind is built with, its
 * place in the live set, the path lists it owns and who deletes it when there is no receiver. A
 * table drives the first test, which builds, looks up and deletes one record of each listed kind
 * through the base pointer. The live set is shared by the whole process, so a record must be gone
 * from it as soon as it is deleted.
 */
#include "frame/FrameRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct RequestKindCase {
    int32_t code;
    // Answers a new record that the caller owns and has to delete.
    std::function<FrameRequest*()> make;
};

// Every kind carries its own code, is live while it exists and leaves the live set when it goes, whatever
// pointer type it is deleted through.
TEST(FrameRequestRecords, EveryKindCarriesItsCodeAndLeavesTheLiveSet)
{
    // Codes 15 and 17 have no row. The list is kept by hand, so a new kind is tested only once it
    // gets a row here.
    const std::vector<RequestKindCase> kinds = {
        {1, [] { return new AddItemsRequest(); }},
        {2, [] { return new AddItemFilesRequest(); }},
        {3, [] { return new EditItemsRequest(); }},
        {4, [] { return new EditItemPartRequest(nullptr, 1); }},
        {5, [] { return new OpenItemRequest(nullptr, "C:/x.ITM", 0, 0); }},
        {6, [] { return new ShowSheetRequest(nullptr); }},
        {7, [] { return new RemoveItemsRequest(1, 1); }},
        {8, [] { return new DeleteSheetsRequest(); }},
        {9, [] { return new SaveItemsRequest(); }},
        {10, [] { return new ClearSheetsRequest(); }},
        {11, [] { return new ImportPartsRequest("", "C:/f/", "", 0, 16); }},
        {12, [] { return new CreateRemnantsRequest(); }},
        {13, [] { return new ShowNcProgramRequest("C:/a.nc", nullptr); }},
        {14, [] { return new ExportPartsDxfRequest(); }},
        {16, [] { return new WriteSheetsNcRequest(1); }},
        {18, [] { return new ShowCatalogueFolderRequest(nullptr, 1); }},
        {19, [] { return new AutoNestRequest(); }},
        {20, [] { return new ExportSelectionRequest(2); }},
        {21, [] { return new ReplaceItemRequest(nullptr, nullptr, 1); }},
        {22, [] { return new PrintReportsRequest(1, 0, 0); }},
        {23, [] { return new DeleteNcFilesRequest(1); }},
        {24, [] { return new AutoNestQueryRequest(); }},
        {25, [] { return new RefreshItemsRequest(nullptr); }},
        {26, [] { return new ShowRemnantRequest("C:/r.rem"); }},
        {27, [] { return new SheetDialogRequest(1); }},
        {28, [] { return new TakePartsOffRequest(nullptr); }},
    };
    for (const RequestKindCase& kind : kinds) {
        FrameRequest* request = kind.make();
        EXPECT_EQ(request->code, kind.code);
        EXPECT_TRUE(FrameRequest::isLive(request)) << kind.code;
        // Kept only as an address to look up; the record behind it is gone, so nothing may be read
        // through it.
        const FrameRequest* gone = request;
        delete request;
        EXPECT_FALSE(FrameRequest::isLive(gone)) << kind.code;
    }
}

TEST(FrameRequestRecords, OwningPathListsAndTheOneMeaningOfRemoval)
{
    // The path lists of codes 2 and 14 go with their record.
    auto* add = new AddItemFilesRequest();
    add->paths.insertAt(new String("C:/a.ITM"));
    add->paths.insertAt(new String("C:/b.ITM"));
    delete add;
    auto* dxf = new ExportPartsDxfRequest();
    dxf->paths.insertAt(new String("C:/a.ITM"));
    delete dxf;

    // The second argument is 1 in both, so the first alone decides: 1 takes the whole item, 0 a
    // revision.
    RemoveItemsRequest whole(1, 1);
    RemoveItemsRequest revision(0, 1);
    EXPECT_FALSE(whole.revisionRemoval());
    EXPECT_TRUE(revision.revisionRemoval());
}

TEST(FrameRequestRecords, ARequestWithoutAReceiverIsDeletedByTheSender)
{
    auto* request = new AddItemFilesRequest();
    // By the time false comes back the record is already deleted, so the caller must neither
    // delete nor use it.
    EXPECT_FALSE(PostFrameRequest(nullptr, request));
    EXPECT_FALSE(FrameRequest::isLive(request));
    EXPECT_EQ(SendFrameRequest(nullptr, new AutoNestQueryRequest()), 0);
}

}  // namespace
