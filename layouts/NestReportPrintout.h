#pragma once
// The nest report: a picture of every nested sheet of the job. With one nest a page and a listing part
// report chosen, each sheet gets its page or pages: the picture, then the sheet's part listing (the listing
// form); else several sheets go to a page in a grid of cells, each cell under the header and over the
// footer of the report's page frame (the grid form). Only the sheets of the page shown hold their part
// lists, so a job of hundreds of sheets pages without building them all at once.

#include "layouts/LabelLayout.h"
#include "layouts/LabelPrintout.h"
#include "layouts/LayoutReference.h"
#include "layouts/ReportPanel.h"

#include <memory>
#include <vector>

class Job;
class NestPrintoutKind;
class RecordContext;
class Sheet;
class SheetPictureElement;
class StatusPopup;

// Nests per page as the grid takes it: 0 and below behave as 1, above 16 as 16.
int NestsPerPage(int setting);
// The listing form's picture height in whole millimetres: percent of the page height left by the bands.
int NestPictureHeight(double pageHeightMm, double bandsMm, int percent);

// One sheet's picture in the listing form, as wide as the printable page and millimetres high, drawn with
// the report's picture options (none: the sheet picture's defaults). A sheet whose part list is not held
// draws nothing.
class SheetPictureItem : public VerticalGapItem {
public:
    SheetPictureItem(int millimetres, Sheet* sheet, const SheetPictureElement* options);
    int draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft) override;

    Sheet* sheet;                     // not owned
    const SheetPictureElement* options; // not owned
    IntRect drawn;                    // where the last draw put the picture; empty when it drew nothing
};

class NestReportPrintout : public ReportPanel {
public:
    // printerDefinition: the report's printer definition file (empty: the default printer).
    NestReportPrintout(Window* parent, NestPrintoutKind* definition, const char* printerDefinition, Job* job,
                       StatusPopup* popup);
    ~NestReportPrintout() override;

    int paint(WindowMessage& m) override;
    int eraseBackground(WindowMessage& m) override;
    void printingFinished() override;

    int nestsPerPage() const { return perPage; }
    // Job sheet indexes of the sheets printed, in job order.
    const std::vector<int>& sheets() const { return sheetList; }
    // The job sheet indexes whose part lists are held; -1, -1 when none.
    std::pair<int, int> acquiredSheets() const { return hold.range(); }
    // The cell rectangle of position cell in millimetres, and where the last paint drew its picture.
    Extent cellRect(int cell) { return grid.labelRect(cell); }
    const std::vector<IntRect>& drawnPictures() const { return pictures; }
    bool hasPageFrame() const { return frameLoaded; }
    bool listingForm() const { return listing; }
    // The sheet whose picture starts page or the last one before it; null when there is none.
    SheetPictureItem* pagePicture(int page) const;

private:
    // Holds the part lists of the sheets page shows and points the context at the page's first sheet.
    void preparePage(int page);
    void buildListing(StatusPopup* popup);

    NestPrintoutKind* definition;     // not owned
    LayoutReference grid;
    std::unique_ptr<RecordContext> context;
    std::vector<int> sheetList;
    HeaderFooterLayout frame;
    bool frameLoaded = false;
    bool listing = false;
    int perPage = 1;
    int pageShown = 0;                // for the page number fields of the bands
    std::vector<IntRect> pictures;
    SheetRangeHold hold;
};
