#pragma once
// The item list a new installation starts with: item number, name, quantity, material, gauge and sizes of
// every job item, the job's name at the top of each page and "Page n" at its foot.

class ListReport;
class String;

constexpr const char* DefaultItemReportFile = "DEFAULT.IRP";

// Fills report (cleared first) with the default item list.
void BuildDefaultItemReport(ListReport& report);
// The default item list saved at path; false when it cannot be written.
bool SaveDefaultItemReport(const char* path);
