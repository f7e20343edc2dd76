#include "layouts/DefaultReports.h"

#include "database/ColumnSet.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "layouts/LabelLayout.h"
#include "layouts/ListReport.h"

namespace {

enum : int {
    DefaultItemNumberField = 20, DefaultNameField = 3, DefaultQuantityField = 29, DefaultMaterialField = 22,
    DefaultGaugeField = 23, DefaultSizesField = 385, DefaultJobNameField = 59, DefaultPageNumberField = 12,
    DefaultFreeTextField = 109
};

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

bool BuildDefaultItemReport(ListReport& report)
{
    report.clear();
    // Named as its file, in every language.
    report.title = "DEFAULT";
    auto* section = report.sections.insertAt(new ColumnSet());
    const struct {
        int field;
        double width;
        int alignment;
    } columns[] = {{DefaultItemNumberField, 10, -1}, {DefaultNameField, 24, -1}, {DefaultQuantityField, 14, 1},
                   {DefaultMaterialField, 18, -1}, {DefaultGaugeField, 10, 1}, {DefaultSizesField, 24, -1}};
    for (const auto& column : columns)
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

bool SaveDefaultItemReport(const char* path)
{
    ListReport report;
    return BuildDefaultItemReport(report) && report.save(path, false) == 1;
}
