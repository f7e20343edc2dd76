#include "layouts/DefaultReports.h"

#include "database/ColumnSet.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "layouts/LabelLayout.h"
#include "layouts/ListReport.h"
#include "reports/ReportSettings.h"
#include "reports/fields/LabelPieceFields.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

enum : int {
    DefaultItemNumberField = 20, DefaultNameField = 3, DefaultQuantityField = 29, DefaultMaterialField = 22,
    DefaultGaugeField = 23, DefaultSizesField = 385, DefaultJobNameField = 59, DefaultPageNumberField = 12,
    DefaultFreeTextField = 109
};

enum : int {
    LabelItemNumberField = 20, LabelNameField = 3, LabelPartField = 21, LabelPartSizeField = 94,
    LabelItemSizesField = 28, LabelMaterialGaugeField = 5, LabelGroupMemberField = 111,
    LabelGroupSourceField = 115, LabelAirturnField = 119, LabelNcProgramField = 45,
    LabelSheetMaterialField = 50, LabelSheetSizeField = 55, LabelUsedPercentField = 65
};

// Per label type the fields of the text rows, top down, and the field of the barcode below them: the
// item number the shop works to, or for a nest label the NC program the machine runs.
struct DefaultLabelRow {
    int type;
    int rows[4];
    int barcode;
};

constexpr DefaultLabelRow DefaultLabels[] = {
    {ReportTypePartLabels, {LabelItemNumberField, LabelNameField, LabelPartField, LabelPartSizeField},
     LabelItemNumberField},
    {ReportTypeOversizeLabels, {LabelItemNumberField, LabelNameField, LabelGroupMemberField, LabelGroupSourceField},
     LabelItemNumberField},
    {ReportTypeItemLabels, {LabelItemNumberField, LabelNameField, LabelItemSizesField, LabelMaterialGaugeField},
     LabelItemNumberField},
    {ReportTypeNestLabels, {LabelNcProgramField, LabelSheetMaterialField, LabelSheetSizeField, LabelUsedPercentField},
     LabelNcProgramField},
    {ReportTypeDecoilerLabels, {LabelItemNumberField, LabelNameField, DecoilerPieceFieldId, LabelMaterialGaugeField},
     LabelItemNumberField},
    {ReportTypeAirturnLabels, {LabelItemNumberField, LabelNameField, LabelAirturnField, LabelMaterialGaugeField},
     LabelItemNumberField},
};

// Each text row takes this share of the label's height; the barcode has the rest, tall enough to scan.
constexpr int LabelTextRowPercent = 15;
// Sizes in the printout's character cells: the text a little larger than a report's, the bars wide and
// tall enough for a hand scanner at arm's length.
constexpr double LabelTextSize = 1.2, LabelBarsSize = 2.0;

// A cell between two vertical guides of the band, its element made for the field and shown without the
// field's caption.
FieldElement* AddBandCell(LabelLayout& band, int fieldId, LayoutGuide* left, LayoutGuide* right, int hAlign)
{
    auto* cell = band.cells.insertAt(new LayoutCell());
    cell->fieldId = fieldId;
    cell->guides[EdgeLeft] = left;
    cell->guides[EdgeRight] = right;
    cell->guides[EdgeTop] = band.defaultGuide(EdgeTop);
    cell->guides[EdgeBottom] = band.defaultGuide(EdgeBottom);
    cell->findIndices(band);
    cell->makeElement(nullptr);
    if (!cell->element)
        return nullptr;
    cell->element->hAlign = hAlign;
    cell->element->extraFlag = 0;
    return cell->element->kind == 1 ? static_cast<FieldElement*>(cell->element) : nullptr;
}

} // namespace

namespace {

struct DefaultColumn {
    int field;
    double width;
    int alignment;
};

// A report of one column group under the default page frame: the job's name above, "Page n" below.
// The title is the report's name in the print set-up, the same in every language.
bool BuildDefaultReport(ListReport& report, const char* title, std::initializer_list<DefaultColumn> columns)
{
    report.clear();
    report.title = title;
    auto* section = report.sections.insertAt(new ColumnSet());
    for (const DefaultColumn& column : columns)
        section->columns.insertAt(new FilterTerm(column.field, column.width, column.alignment));

    HeaderFooterLayout& frame = report.headerLayout;
    frame.headerHeight = 2;
    FieldElement* jobName = AddBandCell(frame.header, DefaultJobNameField, frame.header.defaultGuide(EdgeLeft),
                                        frame.header.defaultGuide(EdgeRight), -1);
    frame.footerHeight = 2;
    LayoutGuide* middle = frame.footer.verticalGuides.insertAt(new LayoutGuide(50));
    FieldElement* word = AddBandCell(frame.footer, DefaultFreeTextField, frame.footer.defaultGuide(EdgeLeft), middle, 1);
    if (word)
        word->caption = "^665";
    FieldElement* page = AddBandCell(frame.footer, DefaultPageNumberField, middle, frame.footer.defaultGuide(EdgeRight), -1);
    return jobName && word && page;
}

} // namespace

bool BuildDefaultItemReport(ListReport& report)
{
    // Named as its file.
    return BuildDefaultReport(report, "DEFAULT",
                              {{DefaultItemNumberField, 10, -1}, {DefaultNameField, 24, -1},
                               {DefaultQuantityField, 14, 1}, {DefaultMaterialField, 18, -1},
                               {DefaultGaugeField, 10, 1}, {DefaultSizesField, 24, -1}});
}

bool BuildDefaultNestReport(ListReport& report)
{
    // Named apart from the item list: the print set-up ticks its reports by name.
    return BuildDefaultReport(report, "SHEETS",
                              {{LabelNcProgramField, 20, -1}, {LabelSheetMaterialField, 36, -1},
                               {LabelSheetSizeField, 26, -1}, {LabelUsedPercentField, 18, 1}});
}

bool SaveDefaultNestReport(const char* path)
{
    ListReport report;
    return BuildDefaultNestReport(report) && report.save(path, false) == 1;
}

bool SaveDefaultItemReport(const char* path)
{
    ListReport report;
    return BuildDefaultItemReport(report) && report.save(path, false) == 1;
}

bool BuildDefaultLabelLayout(int labelType, LabelLayout& layout)
{
    layout.clear();
    const auto* row = std::find_if(std::begin(DefaultLabels), std::end(DefaultLabels),
                                   [&](const DefaultLabelRow& r) { return r.type == labelType; });
    if (row == std::end(DefaultLabels))
        return false;
    // Split as the editor splits, so the rows merge and move there as the user's own would.
    constexpr int span = 1000;
    layout.setTargetRect(IntRect(0, 0, span, span));
    const int textRows = int(std::size(row->rows));
    for (int r = 1; r <= textRows; ++r)
        if (!layout.splitHorizontally(IntPoint(span / 2, r * LabelTextRowPercent * span / 100), 0))
            return false;
    std::vector<LayoutCell*> topDown(layout.cells.begin(), layout.cells.end());
    std::sort(topDown.begin(), topDown.end(), [&](const LayoutCell* a, const LayoutCell* b) {
        return layout.cellRect(a).top < layout.cellRect(b).top;
    });
    for (int r = 0; r <= textRows; ++r) {
        LayoutCell* cell = topDown[r];
        const bool barcode = r == textRows;
        cell->fieldId = barcode ? row->barcode : row->rows[r];
        cell->findIndices(layout);
        cell->makeElement(nullptr);
        if (!cell->element)
            return false;
        cell->element->barcode = barcode ? 1 : 0;
        // The bars carry the number without its caption, centred for the scanner.
        cell->element->extraFlag = barcode ? 0 : 1;
        cell->element->hAlign = barcode ? 0 : -1;
        const double size = barcode ? LabelBarsSize : LabelTextSize;
        cell->element->size = Point3(size, size, 0);
    }
    layout.setTargetRect(IntRect());
    return true;
}

bool BuildDefaultPageFrame(HeaderFooterLayout& frame)
{
    ListReport report;
    if (!BuildDefaultItemReport(report))
        return false;
    frame.assign(report.headerLayout);
    return true;
}
