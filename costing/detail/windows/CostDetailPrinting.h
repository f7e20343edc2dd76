#pragma once
// What the pages of the cost detail sheet print: the job's head lines, then a list as it stands on the
// screen, through the print window's hook (database/TablePrintout.h).

#include "database/TablePrintout.h"

class Job;
class ListView;

// "Job name: ...", "Reference: ..." and "Customer: ..." of the job, each on a line of its own.
void AddCostDetailJobHead(TablePrintout& printout, const Job& job);
// The list's columns (their shown widths as shares of the page) over its lines, the headings first.
TablePrintGrid CostDetailListGrid(ListView& list);
