#pragma once
// The item list a new installation starts with: item number, name, quantity, material, gauge and sizes of
// every job item, the job's name at the top of each page and "Page n" at its foot.

class HeaderFooterLayout;
class LabelLayout;
class ListReport;
class String;

constexpr const char* DefaultItemReportFile = "DEFAULT.IRP";
constexpr const char* DefaultNestReportFile = "DEFAULT.NRP";

// Fills report (cleared first) with the default item list; false when a field of the page's header or foot
// has no element to show it (the report fields are not registered): the footer's word and the cells'
// settings would be lost, and every page would print the fields' captions instead.
bool BuildDefaultItemReport(ListReport& report);
// The default item list saved at path; false when it cannot be built or written.
bool SaveDefaultItemReport(const char* path);

// The nest report template a new installation starts with, "SHEETS": a line a sheet (its NC program,
// material and gauge, size and the share the parts use) under the item list's page frame.
bool BuildDefaultNestReport(ListReport& report);
bool SaveDefaultNestReport(const char* path);

// The layout a new installation gives the labels of a type (part, oversize, item, nest, decoiler and air-turn
// labels): the fields that say what the label is for, one a row with its caption, and below them the number
// the shop scans as a barcode. False for another type, or when a field has no element (the report fields are
// not registered).
bool BuildDefaultLabelLayout(int labelType, LabelLayout& layout);
// The page frame of the default item list (the job's name above, "Page n" below), which the nest report
// starts with too.
bool BuildDefaultPageFrame(HeaderFooterLayout& frame);
