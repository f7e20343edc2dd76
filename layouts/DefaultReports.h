#pragma once
// The item list a new installation starts with: item number, name, quantity, material, gauge and sizes of
// every job item, the job's name at the top of each page and "Page n" at its foot.

class ListReport;
class String;

constexpr const char* DefaultItemReportFile = "DEFAULT.IRP";

// Fills report (cleared first) with the default item list; false when a field of the page's header or foot
// has no element to show it (the report fields are not registered): the footer's word and the cells'
// settings would be lost, and every page would print the fields' captions instead.
bool BuildDefaultItemReport(ListReport& report);
// The default item list saved at path; false when it cannot be built or written.
bool SaveDefaultItemReport(const char* path);
