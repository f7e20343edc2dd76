// The rules behind the layout dialogs that need no screen: the nest height's track bar step, the listing
// kept with more than one nest a page, where the page frame dialog starts, when label previews are
// possible, and what a layout or stock save may write.

#include "layouts/tests/ReportKit.h"

#include "database/DatabaseHooks.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "layouts/JobInfoLayout.h"
#include "layouts/LabelLayout.h"
#include "layouts/PageFrameDialog.h"
#include "layouts/windows/LabelLayoutDialog.h"
#include "layouts/windows/LabelSheetDialog.h"
#include "layouts/windows/NestReportSheet.h"
#include "layouts/windows/PageLayoutDialog.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace reportkit;
using testkit::ScratchFolder;

namespace {

std::string Bytes(const String& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void Write(const String& path, const std::string& bytes)
{
    std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

// Takes the right to change templates away for its lifetime.
struct WithoutTemplateRight {
    decltype(TheDatabaseHooks().hasRights) saved = TheDatabaseHooks().hasRights;
    WithoutTemplateRight() { TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & 4u) == 0; }; }
    ~WithoutTemplateRight() { TheDatabaseHooks().hasRights = saved; }
};

class LayoutDialogRules : public ReportFixture {
protected:
    // A layout of two cells, one showing a field.
    static void FillLayout(LabelLayout& layout)
    {
        layout.setTargetRect(IntRect(0, 0, 400, 100));
        ASSERT_EQ(layout.splitVertically(IntPoint(200, 50), 0), 1);
        layout.cells.at(0)->fieldId = NameField;
        layout.cells.at(0)->makeElement(nullptr);
    }
    ScratchFolder folder;
};

TEST(NestReportRules, TheTrackBarTakesTheNearestHeightAndTheFirstOfTwoEquallyNear)
{
    struct {
        int percent, step;
    } const cases[] = {{55, 4}, {56, 5}, {50, 4}, {45, 3}, {15, 0}, {0, 0}, {100, 8}, {-20, 0}, {94, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(NestHeightStep(c.percent), c.step) << c.percent;
        EXPECT_EQ(NestHeightSteps[NestHeightStep(c.percent)], NestHeightSteps[c.step]);
    }
}

TEST(NestReportRules, MoreThanOneNestAPageKeepsNoListing)
{
    EXPECT_EQ(NestListingToKeep(1, 3), 3);
    EXPECT_EQ(NestListingToKeep(1, -1), -1);
    EXPECT_EQ(NestListingToKeep(4, 3), -1);
    EXPECT_EQ(NestListingToKeep(16, 0), -1);
}

TEST_F(LayoutDialogRules, APageFrameThatIsMissingStartsOnTheDefaultInTheReportsFolder)
{
    const String reports = folder.path;
    const String own = folder / "OWN.CZN";
    EXPECT_STREQ(NestPageFrameStart(own.c_str(), reports.c_str()).c_str(), (folder / "DEFAULT.CZN").c_str());
    EXPECT_STREQ(NestPageFrameStart("", reports.c_str()).c_str(), (folder / "DEFAULT.CZN").c_str());
    Write(own, "frame");
    EXPECT_STREQ(NestPageFrameStart(own.c_str(), reports.c_str()).c_str(), own.c_str());
}

TEST(LabelPreviewRules, ALabelKindPreviewsOnlyWhatItsLabelsAreMadeFrom)
{
    struct {
        int type;
        bool job;
        int cells, sheets, items;
        bool possible;
    } const cases[] = {
        {ReportTypeItemLabels, true, 1, 3, 0, false},  // item labels of a job without items
        {ReportTypeItemLabels, true, 1, 0, 2, true},
        {ReportTypePartLabels, true, 2, 0, 5, false},  // part labels need a sheet
        {ReportTypePartLabels, true, 2, 1, 0, true},
        {ReportTypeNestLabels, true, 1, 1, 0, true},
        {ReportTypeDecoilerLabels, true, 1, 1, 0, false},
        {ReportTypeAirturnLabels, true, 1, 0, 1, true},
        {ReportTypeOversizeLabels, true, 0, 1, 1, false}, // a layout without cells
        {ReportTypeOversizeLabels, false, 1, 1, 1, false}, // no job
        {ReportTypeItemWorksheet, true, 1, 1, 1, false},   // not a label kind
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelPreviewPossible(c.type, c.job, c.cells, c.sheets, c.items), c.possible)
            << c.type << " " << c.cells << " " << c.sheets << " " << c.items;
}

TEST(LabelPreviewRules, EveryLabelKindOffersFieldsAndOtherTypesNone)
{
    for (int type : {3, 7, 8, 10, 11, 12}) {
        const int* table = LabelFieldTable(type);
        ASSERT_NE(table, nullptr) << type;
        // Groups of a heading and at least one field, each ending in 0, a further 0 ending the list. The
        // source job's fields (its date first) go under a heading of their own, never a menu command's
        // text that shares their number, and the sheet's (its NC program first) under the nest's.
        int groups = 0;
        bool sourceJob = false;
        while (*table) {
            const int heading = *table++;
            ASSERT_NE(*table, 0) << type;
            if (*table == 344 || *table == 362) {
                EXPECT_EQ(heading, SourceJobHeading) << type;
                sourceJob = true;
            }
            if (*table == 45)
                EXPECT_EQ(heading, NestFieldsHeading) << type;
            while (*table)
                ++table;
            ++table;
            ++groups;
        }
        EXPECT_GE(groups, 4) << type;
        EXPECT_TRUE(sourceJob) << type;
    }
    EXPECT_EQ(LabelFieldTable(1), nullptr);
    EXPECT_EQ(LabelFieldTable(9), nullptr);
}

namespace {
// What is wrong with a shown field or heading: a bare number (its texts missing from the dictionary), a
// menu command's text, or nothing at all.
std::string ShownFault(const String& shown)
{
    const std::string text = shown.c_str();
    if (text.empty())
        return "empty";
    bool digits = true;
    for (char c : text)
        digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits)
        return "a number";
    if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0)
        return "a menu text";
    return {};
}

// Every heading and field a tree of ReportFieldTree::fill's form shows, with what is wrong with each.
void ExpectNamedFields(const char* tree, const int* table, std::vector<std::string>& faults)
{
    while (*table) {
        const int heading = *table++;
        // The general page fields and the job's fields have headings of their own: these two numbers
        // belong to the printer page and to a menu command.
        if (heading == 1860 || heading == 864)
            faults.push_back(std::string(tree) + ": heading " + std::to_string(heading) + " is another use's text");
        const std::string headingFault = ShownFault(FieldGroupHeading(heading));
        if (!headingFault.empty())
            faults.push_back(std::string(tree) + ": heading " + std::to_string(heading) + " shows " + headingFault);
        for (; *table; ++table) {
            const ReportField* field = GetTableRegistry().find(*table);
            if (!field)
                continue;
            const std::string fault = ShownFault(ShownFieldName(*field));
            if (!fault.empty())
                faults.push_back(std::string(tree) + ": field " + std::to_string(*table) + " shows " + fault);
        }
        ++table;
    }
}
} // namespace

// The layout editors' field trees name every field and heading in words of their own.
TEST(LayoutFieldTrees, EveryOfferedFieldAndHeadingHasAName)
{
    String commandLine;
    RegisterFrameworkTypes();
    ASSERT_NE(TheDictionary().open(BINARY_DIR "/diction.ary", commandLine), 0);
    RegisterReportFields(FieldGroupAll);
    std::vector<std::string> faults;
    for (int type : {3, 7, 8, 10, 11, 12})
        ExpectNamedFields(("label type " + std::to_string(type)).c_str(), LabelFieldTable(type), faults);
    ExpectNamedFields("page frame", PageFrameFieldTable(false), faults);
    ExpectNamedFields("nest report page frame", PageFrameFieldTable(true), faults);
    ExpectNamedFields("job worksheet", WorksheetLayoutFieldTable(ReportTypeItemWorksheet), faults);
    ExpectNamedFields("part worksheet", WorksheetLayoutFieldTable(ReportTypePartWorksheet), faults);
    for (const JobInfoFieldGroup& group : JobInfoOfferedFields()) {
        std::vector<int> table{group.title};
        table.insert(table.end(), group.fields.begin(), group.fields.end());
        table.insert(table.end(), {0, 0});
        ExpectNamedFields("job information", table.data(), faults);
    }
    std::string all;
    for (const std::string& fault : faults)
        if (all.find(fault) == std::string::npos)
            all += fault + "\n";
    EXPECT_EQ(all, "");
    TheDictionary().clear();
    RegisterReportFields(FieldGroupAll);
}

TEST_F(LayoutDialogRules, ALayoutIsWrittenOnlyWithCellsTheRightAndAWritableFile)
{
    const String path = folder / "PART.LZN";
    LabelLayout empty;
    EXPECT_EQ(SaveLabelLayoutFile(empty, path.c_str()), 0);
    EXPECT_FALSE(FileExists(path.c_str()));

    LabelLayout filled;
    FillLayout(filled);
    {
        WithoutTemplateRight without;
        EXPECT_EQ(SaveLabelLayoutFile(filled, path.c_str()), 0);
        EXPECT_FALSE(FileExists(path.c_str()));
    }
    ASSERT_EQ(SaveLabelLayoutFile(filled, path.c_str()), 1);
    LabelLayout read;
    ASSERT_EQ(read.load(path.c_str()), 1);
    EXPECT_EQ(read.cells.count(), 2);
    EXPECT_EQ(read.cells.at(0)->fieldId, NameField);

    // An existing file stays as it was when the layout has no cells, and a read-only one whatever it holds.
    const std::string before = Bytes(path);
    EXPECT_EQ(SaveLabelLayoutFile(empty, path.c_str()), 0);
    EXPECT_EQ(Bytes(path), before);
    LabelLayout other;
    FillLayout(other);
    other.cells.at(1)->fieldId = NumberField;
    other.cells.at(1)->makeElement(nullptr);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(SaveLabelLayoutFile(other, path.c_str()), 0);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(LayoutDialogRules, AStockIsWrittenOnlyWithTheRightAndAFailedWriteKeepsTheFile)
{
    const String path = folder / "STOCK.LBL";
    LayoutReference stock(0, nullptr);
    stock.labelSize = Size(50, 30);
    stock.pitch = Size(52, 32);
    {
        WithoutTemplateRight without;
        EXPECT_EQ(SaveLabelStockFile(stock, path.c_str()), 0);
        EXPECT_FALSE(FileExists(path.c_str()));
    }
    ASSERT_EQ(SaveLabelStockFile(stock, path.c_str()), 1);
    const std::string before = Bytes(path);
    // A file that cannot be replaced: the write fails and the stock file stays as it was.
    LayoutReference changed(0, nullptr);
    changed.labelSize = Size(70, 40);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(SaveLabelStockFile(changed, path.c_str()), 0);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Bytes(path), before);
    LayoutReference read;
    ASSERT_TRUE(read.loadFile(path.c_str()));
    EXPECT_DOUBLE_EQ(read.labelSize.x, 50);
    EXPECT_DOUBLE_EQ(read.pitch.y, 32);
}

TEST_F(LayoutDialogRules, TheNestPicturesOverlayOptionsAndFontGoThroughThePrintSetUp)
{
    const String reports = folder / "mis/";
    CreateDirectoryA(reports.c_str(), nullptr);
    const String ini = folder / "PRINT96.INI";
    {
        std::unique_ptr<ReportSettings> setup(PrintSetupIn(ini.c_str(), reports.c_str(), folder.path.c_str()));
        ASSERT_NE(setup, nullptr);
        auto* nest = dynamic_cast<NestPrintoutKind*>(setup->findKind(ReportTypeNestPrintout));
        ASSERT_NE(nest, nullptr);
        nest->readSettings();
        EXPECT_EQ(nest->picture->overlay, 0) << "a section without the key reads no overlay";
        EXPECT_STREQ(nest->picture->face.c_str(), "Arial");
        nest->picture->overlay = 4;
        nest->picture->piercesShown = 1;
        nest->picture->face = "Courier New";
        nest->picture->bold = 1;
        std::unique_ptr<NestPrintoutKind> copy(nest->clone(setup.get()));
        EXPECT_EQ(copy->picture->overlay, 4);
        EXPECT_STREQ(copy->picture->face.c_str(), "Courier New");
        setup->save();
    }
    std::unique_ptr<ReportSettings> again(PrintSetupIn(ini.c_str(), reports.c_str(), folder.path.c_str()));
    auto* nest = dynamic_cast<NestPrintoutKind*>(again->findKind(ReportTypeNestPrintout));
    ASSERT_NE(nest, nullptr);
    nest->readSettings();
    EXPECT_EQ(nest->picture->overlay, 4);
    EXPECT_EQ(nest->picture->piercesShown, 1);
    EXPECT_EQ(nest->picture->stitchesShown, 1);
    EXPECT_STREQ(nest->picture->face.c_str(), "Courier New");
    EXPECT_EQ(nest->picture->bold, 1);
}

} // namespace
