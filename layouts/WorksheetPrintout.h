#pragma once
// Worksheets: one sheet or label per job item, per unit of its quantity or per job part, laid out through
// a worksheet template on its label stock (several to a page) or one to a page.

#include "foundation/Point3.h"
#include "layouts/PagePanel.h"
#include "layouts/ReportTemplate.h"

#include <memory>
#include <vector>

class Job;
class LabelLayout;
class RecordContext;
class ReportKind;
class StatusPopup;

// One worksheet: the item's index in the job and the part's within the item (-1 for the whole item).
struct WorksheetEntry {
    int item = -1;
    int part = -1;
    bool operator==(const WorksheetEntry& other) const = default;
};
// The items present in the current revision that the template's condition takes, sorted by its fields;
// per item its quantity of copies when the template copies by quantity, else one; per copy one worksheet,
// or with a part worksheet template one per part of the item.
std::vector<WorksheetEntry> WorksheetSequence(Job& job, const ReportTemplate& layout);

class WorksheetPrintout : public PagePanel {
public:
    // templatePath: the definition's worksheet template; the printer is the one the template chooses from
    // the owner's print set-up.
    WorksheetPrintout(Window* parent, ReportKind* definition, const char* templatePath, Job* job, StatusPopup* popup);
    ~WorksheetPrintout() override;

    int paint(WindowMessage& m) override;
    int eraseBackground(WindowMessage& m) override;
    void printingFinished() override;

    int countLabels();
    bool hasPrinter() const { return printer != nullptr; }
    int labels() const { return int(entries.size()); }
    int labelsPerPage() const { return perPage; }
    // The worksheet position cell shows on the page last painted; -1 when it is empty.
    int shownAt(int cell) const { return cell >= 0 && size_t(cell) < shown.size() ? shown[size_t(cell)] : -1; }
    const ReportTemplate& layoutTemplate() const { return *sheet; }

private:
    WorksheetPrintout(Window* parent, ReportKind* definition, std::unique_ptr<ReportTemplate> loaded, Job* job,
                      StatusPopup* popup);
    Extent positionRect(int cell);

    Window* owner;                       // not owned: the print dialog
    ReportKind* definition;              // not owned
    Job* job;                            // not owned
    std::unique_ptr<ReportTemplate> sheet;
    std::unique_ptr<PrinterDC> printer;
    std::vector<WorksheetEntry> entries;
    std::vector<std::unique_ptr<LabelLayout>> cells;
    std::vector<std::unique_ptr<RecordContext>> contexts;
    std::vector<int> shown;
    Extent printable;
    Extent textUnit;
    int perPage = 1;
    int pageNumber = 0;
    int lastPainted = -1;
};
