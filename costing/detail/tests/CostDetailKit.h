#pragma once
// What the cost detail tests share: the costing fixture with a whole job of a few duct items, each a
// rectangle of GALV 0.8 costed by the job item costing, with a fabrication and an installation amount
// the user fixed (locked slots), and fixed-cost items as the fixed costs page makes them.

#include "costing/detail/CostDetailTable.h"
#include "costing/tests/ItemCostingKit.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "jobs/Job.h"
#include "jobs/JobRevision.h"

#include <string>
#include <vector>

namespace detailtest {

class CostDetailTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        shop.setLockingEnabled(0);
        shop.reset();
    }
    void TearDown() override
    {
        shop.clear(true);
        ItemCostingTest::TearDown();
    }
    // A duct of w x h per piece, with fabrication and installation amounts (and 30 and 10 minutes) fixed
    // per piece.
    JobItem* addDuct(double w, double h, int quantity, double fabrication = 20.0, double installation = 5.0,
                     const char* name = "Duct")
    {
        auto* item = new JobItem;
        item->itemName = name;
        item->material = Galv;
        item->gauge = Gauge08;
        item->quantity = quantity;
        item->itemType = 1;
        item->attachmentParameters.byMeasure = 0;
        auto* part = new JobPart(item, jobtest::RectanglePart(w, h), Galv, Gauge08, 1, quantity, 0);
        part->number = ++item->partCount;
        part->check(false);
        item->parts.insertAt(part);
        Lock(*item, SlotFabricationCost, fabrication);
        Lock(*item, SlotInstallationCost, installation);
        Lock(*item, SlotFabricationTime, 30);
        Lock(*item, SlotInstallationTime, 10);
        EXPECT_EQ(shop.addItem(item, false, false), 1);
        return item;
    }
    // A fixed-cost item of that amount, as the fixed costs page builds it.
    static JobItem* FixedCost(double amount, const char* description = "Crane")
    {
        auto* item = new JobItem;
        item->itemName = "Fixed cost";
        item->extraText = description;
        item->itemType = ItemTypeNotMade;
        item->quantity = 1;
        item->categoryBits |= JobCategoryRunTimeParameters;
        item->setMode(1);
        Lock(*item, SlotMaterial, amount);
        return item;
    }
    static void Lock(JobItem& item, int slot, double amount)
    {
        AttachmentParameter& s = item.attachmentParameters.slots[slot];
        s.locked = 1;
        s.value = s.remaining = amount;
    }
    // Every job item taken, then the rows built and refreshed.
    void open()
    {
        shop.costAllItems(0);
        table.setJob(&shop);
        table.entries.clear();
        for (int i = 0; i < shop.itemCount(); ++i)
            table.entries.push_back(i);
        table.initialise(nullptr);
    }
    // The rows as "members of row 0 | members of row 1 ...", members by item index.
    std::string rowsText() const
    {
        std::string out;
        for (int r = 0; r < table.rowCount(); ++r) {
            if (r)
                out += " | ";
            for (size_t m = 0; m < table.row(r)->members.size(); ++m)
                out += (m ? " " : "") + std::to_string(table.entries[size_t(table.row(r)->members[m])]);
        }
        return out;
    }
    double rowsTotal(unsigned options) const
    {
        double sum = 0;
        for (int r = 0; r < table.rowCount(); ++r)
            sum += table.rowTotal(r, options);
        return sum;
    }
    std::vector<int> allRows() const
    {
        std::vector<int> list;
        for (int r = 0; r < table.rowCount(); ++r)
            list.push_back(r);
        return list;
    }

    Job shop;
    CostDetailTable table;
};

// A text field of the catalogue that gives a job item's description, as the group-by fields do.
class DescriptionField : public ReportField {
public:
    DescriptionField(int id, const char* caption) : ReportField(id, caption, "", 0) {}
    ReportField* clone() const override { return new DescriptionField(*this); }
    void valueText(String& out, int, int, UnitCode, int) const override
    {
        const RecordContext* own = recordContext();
        const auto* item = own ? static_cast<const JobItem*>(own->record) : nullptr;
        out = item ? item->extraText : String();
    }
};

// Answers the lowering question as told and keeps what it was told.
class RecordedPrompts : public DistributionPrompts {
public:
    explicit RecordedPrompts(bool answer = true) : answer(answer) {}
    bool confirmLowering() override
    {
        ++questions;
        return answer;
    }
    void reportRemainder(double remainder) override { remainders.push_back(remainder); }

    bool answer;
    int questions = 0;
    std::vector<double> remainders;
};

} // namespace detailtest
