#pragma once
// The nest report's settings: nests per page, the listing part report and the height of the nest picture
// (one nest a page only), the page frame file, and the picture's overlay options and font. The pages edit
// the report definition itself only in their OK; the caller saves the set-up.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "foundation/String.h"

#include <memory>

class ComboBox;
class NestPrintoutKind;
class PrinterDC;
class ReportSettings;
class TrackBar;

// The heights the track bar offers, in per cent of the page.
inline constexpr int NestHeightSteps[] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
// The step nearest to a height (the first of two equally near).
int NestHeightStep(int percent);
// The listing the definition keeps: the chosen one with one nest a page, none (-1) with more.
int NestListingToKeep(int perPage, int chosen);
// Where the page frame dialog starts: the definition's file when it exists, else "DEFAULT.CZN" in the
// reports folder.
String NestPageFrameStart(const char* pageFrameFile, const char* reportsFolder);

class NestReportPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4060;
    enum : int {
        ItemPageFrame = 4651, ItemPerPage = 4650, ItemPerPageLabel = 4654, ItemListing = 4652,
        ItemListingLabel = 4655, ItemHeight = 5526
    };

    NestReportPage(PropertySheet* sheet, NestPrintoutKind& definition, ReportSettings& settings);
    ~NestReportPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // What the page shows; read by the tests.
    const String& pageFrameFile() const { return pageFrame; }
    int heightPosition() const { return trackPosition; }

private:
    int onPerPage(WindowMessage& m);
    int onPageFrame(WindowMessage& m);
    void followPerPage();
    int shownPerPage();

    NestPrintoutKind& definition;
    ReportSettings& settings;
    String pageFrame;
    int perPage = 1;
    int chosenIndex = 0;      // the listing list's index remembered while it shows "None"
    int trackPosition = -1;
    int steps = 9;
    bool listingDisabled = false;
    ComboBox* listing = nullptr;
    TrackBar* height = nullptr;
};

class NestReportSheet : public PropertySheet {
public:
    NestReportSheet(Window* parent, NestPrintoutKind& definition, ReportSettings& settings);
    ~NestReportSheet() override;

    NestReportPage* reportPage() const { return page; }

private:
    std::unique_ptr<PrinterDC> printer;
    NestReportPage* page = nullptr;
};

// The sheet on the settings' nest report definition, its entries read first; when accepted the definition
// keeps the changes and its entries are written. 1 accepted.
int RunNestReportSettings(Window* parent, ReportSettings& settings);
