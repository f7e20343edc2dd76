// The ancillaries export: one row per ancillary an item's attachments use, the item and the use both in
// the row's context; an item that uses none writes no row.

#include "costing/tests/ItemCostingKit.h"
#include "exchange/exports/tests/ExportTestKit.h"

#include "foundation/ProgramPaths.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/AirturnReference.h"
#include "tables/further/AirturnTable.h"

#include <string>

namespace exporttest {
namespace {

class AncillaryExportTest : public costtest::ItemCostingTest {};

TEST_F(AncillaryExportTest, OneRowPerAncillaryUse)
{
    // A static local is initialised once, so the table is registered a single time even if the
    // test is repeated in one process.
    static const bool airturns = (RegisterAirturnTable(), true);
    (void)airturns;
    auto* vane = new Ancillary(AncillaryKindFixing, "Vane");
    vane->applyKind();
    vane->values[RatePiecePrice] = 2;
    auto* record = new Airturn;
    record->name = "Turns";
    record->vanePitch = 100;
    // The value add() returns is what links the records: the airturn keeps the one for the vane,
    // and the reference is built from the one for the airturn.
    record->ancillary3 = AncillariesOf(*db)->add(vane);
    auto* reference = new AirturnReference(AirturnsOf(*db)->add(record));
    reference->valueA = 300;
    reference->valueB = 400;
    reference->valueC = 90;
    reference->valueD = 200;
    job.airturns.insertAt(reference);
    job.itemName = "BEND";
    auto* plain = new JobItem();
    plain->itemName = "PLAIN";

    TableRegistry& registry = GetTableRegistry();
    registry.reset();
    registry.add(new ContextField(ItemName, "Name", 0, [](const RecordContext& c) {
        return ItemOf(c) ? std::string(ItemOf(c)->itemName.c_str()) : std::string();
    }));
    registry.add(new ContextField(474, "Count", FieldKindPlainNumber | FieldNumeric, nullptr,
                                  [](const RecordContext& c) {
                                      // Without a use in the context the column gives -1, so a row
                                      // written for an item alone would stand out from a real
                                      // count.
                                      const auto* use = static_cast<const AncillaryUse*>(c.ancillaryUse);
                                      return use ? use->quantity : -1.0;
                                  }));
    Job exported;
    // Here job is the fixture's JobItem, only lent to this list by address. It has to be taken out
    // again before exported is destroyed, while plain was made with new and stays in the list.
    exported.items.insertAt(&job);
    exported.items.insertAt(plain);
    ExportSettings settings(ExportKindAex, "ancillaries");
    settings.columns.columns.insertAt(new FilterTerm(ItemName));
    settings.columns.columns.insertAt(new FilterTerm(474));
    const String out = folder.path.plus("ANC.TXT");
    settings.setOutputFile(out.c_str());
    // Two items go in and one row comes out, since PLAIN has no attachments. EXPECT rather than
    // ASSERT lets a wrong count still reach the removal below.
    EXPECT_EQ(RunExport(settings, &exported), 1);
    exported.items.removeAt(0, false);   // the fixture's own item
    std::vector<uint8_t> bytes = archivetest::ReadFileBytes(out.c_str());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\"Name\",\"Count\",\r\n\"BEND\",4,\r\n");
    registry.reset();
}

} // namespace
} // namespace exporttest
