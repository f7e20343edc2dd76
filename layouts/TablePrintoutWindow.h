#pragma once
// The table editors' printouts into the print window: the hook that the tables call to print, installed
// at start-up.

class TablePrintList;
class TablePrintout;

// Appends every piece of the printout to the list (begun with its title).
void FillTablePrintList(TablePrintList& list, const TablePrintout& printout);
// The tables' print hook opens a print window over the owner and runs it.
void InstallTablePrinting();
