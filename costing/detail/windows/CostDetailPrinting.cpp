/*
 * Copies a job's head fields into a table printout and turns the current contents of a list
 * control into a grid of rows and column shares that can be printed.
 */
#include "costing/detail/windows/CostDetailPrinting.h"

#include "controls/ListView.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"

namespace {

enum : int { MsgJobName = 8941, MsgJobReference = 3625, MsgJobCustomer = 1208 };

} // namespace

void AddCostDetailJobHead(TablePrintout& printout, const Job& job)
{
    printout.printf("%s: %s\n", DictionaryText(MsgJobName), job.header.name.c_str());
    printout.printf("%s: %s\n", DictionaryText(MsgJobReference), job.header.reference.c_str());
    printout.printf("%s: %s\n", DictionaryText(MsgJobCustomer), job.header.customerAddress.name.c_str());
}

TablePrintGrid CostDetailListGrid(ListView& list)
{
    TablePrintGrid grid;
    int total = 0;
    for (int c = 0; c < list.columnCount(); ++c)
        total += list.columnWidth(c);
    std::vector<String> headings;
    for (int c = 0; c < list.columnCount(); ++c) {
        // A column's share is its shown width over the sum of widths: 80, 80 and 40 give 40, 40
        // and 20 percent. When the sum is 0 the page is split evenly, which also avoids dividing
        // by zero.
        grid.widthPercent.push_back(total > 0 ? 100.0 * list.columnWidth(c) / total : 100.0 / list.columnCount());
        headings.push_back(list.columnText(c));
    }
    grid.rows.push_back(headings);
    for (int line = 0; line < list.itemCount(); ++line) {
        std::vector<String> cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells.push_back(list.cellText(line, c));
        grid.rows.push_back(cells);
    }
    // Many columns ask for the narrow face.
    grid.lineSpacing = list.columnCount() > 8 ? 0.5 : 1.0;
    return grid;
}
