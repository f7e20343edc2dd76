// The table, attachment, composite and bitmap pages in their sheet on the test display, driven by control
// id: the table's options shown by the element, the composite's entries added, removed and moved with the
// width edit following the chosen one, the bitmap's preview at its size or scaled down, OK writing the page
// into the element and Cancel leaving it, and the fields adding their pages.

#include "reports/pages/ElementPages.h"

#include "controls/IntroWindow.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "reports/fields/AttachmentSummaryField.h"
#include "reports/fields/CompositeField.h"
#include "reports/fields/HeaderValueField.h"
#include "reports/fields/TableField.h"
#include "reports/pages/TextStylePage.h"
#include "reports/templates/FieldFormatPage.h"
#include "reports/LayoutElements.h"
#include "reports/PictureElements.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/fields/BitmapField.h"
#include "reports/tests/PageSheetKit.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ElementPagesOnScreen : PageSheetOnScreen {
    void SetUp() override
    {
        PageSheetOnScreen::SetUp();
        RegisterReportFields(FieldGroupAll);
    }
};

bool ElementItemVisible(HWND page, int id)
{
    return IsWindowVisible(GetDlgItem(page, id)) != 0;
}

bool ElementItemEnabled(HWND page, int id)
{
    return IsWindowEnabled(GetDlgItem(page, id)) != 0;
}

std::string ElementItemText(HWND page, int id)
{
    char text[128] = {};
    GetWindowTextA(GetDlgItem(page, id), text, sizeof(text));
    return text;
}

// A list box row chosen by a click on it.
void ChooseRow(HWND page, int list, int row)
{
    ClickListRow(GetDlgItem(page, list), row);
}

// The row of a list whose item data is the field id.
int RowOf(HWND page, int list, int fieldId)
{
    HWND box = GetDlgItem(page, list);
    const int n = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < n; ++row)
        if (SendMessageA(box, LB_GETITEMDATA, static_cast<WPARAM>(row), 0) == fieldId)
            return row;
    return -1;
}

std::vector<int> EntryIds(const CompositeFieldElement& e)
{
    std::vector<int> ids;
    for (const CompositeFieldPart* part : e.parts)
        ids.push_back(part->fieldId);
    return ids;
}

TEST_F(ElementPagesOnScreen, ATableElementShowsOnlyItsOptions)
{
    using T = TablePage;
    for (int button : {PSBTN_OK, PSBTN_CANCEL}) {
        SCOPED_TRACE(button == PSBTN_OK ? "OK" : "Cancel");
        OptionFieldElement6 element; // two options, rows down first
        PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
        auto* page = new T(&sheet, &element);
        sheet.addPage(page);
        std::vector<bool> shown;
        std::string first, second;
        bool downChecked = false;
        runPage(sheet, page, [&](HWND h) {
            for (int id : T::OptionItems)
                shown.push_back(ElementItemVisible(h, id));
            first = ElementItemText(h, T::OptionItems[0]);
            second = ElementItemText(h, T::OptionItems[1]);
            downChecked = IsDlgButtonChecked(h, T::ItemDownFirst) == BST_CHECKED;
            ClickControlCentre(GetDlgItem(h, T::OptionItems[1]));
            ClickControlCentre(GetDlgItem(h, T::ItemAcrossFirst));
            SendMessageA(GetDlgItem(h, T::ItemSwapColours), BM_CLICK, 0, 0);
            if (button == PSBTN_OK)
                SaveScreenshot("table-page");
        }, button);
        EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
        EXPECT_EQ(first, TheDictionary().text(3178));
        EXPECT_EQ(second, TheDictionary().text(3179));
        EXPECT_TRUE(downChecked);
        const bool ok = button == PSBTN_OK;
        EXPECT_EQ(element.options[0], 1);
        EXPECT_EQ(element.options[1], ok ? 0 : 1);
        EXPECT_EQ(element.fillDown, ok ? 0 : 1);
        EXPECT_EQ(element.headerInverted, ok ? 0 : 1);
    }
    // Four options show all four boxes.
    OptionFieldElement8 seams;
    PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
    auto* page = new T(&sheet, &seams);
    sheet.addPage(page);
    std::vector<bool> shown;
    runPage(sheet, page, [&](HWND h) {
        for (int id : T::OptionItems)
            shown.push_back(ElementItemVisible(h, id));
    }, PSBTN_CANCEL);
    EXPECT_EQ(shown, std::vector<bool>(4, true));
}

TEST_F(ElementPagesOnScreen, TheAttachmentPageEditsEachSection)
{
    using A = AttachmentPage;
    SummaryTextElement element;
    PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
    auto* page = new A(&sheet, &element);
    sheet.addPage(page);
    int insulationStyles = 0, damperStyles = 0;
    bool dampersShown = true;
    runPage(sheet, page, [&](HWND h) {
        insulationStyles = static_cast<int>(SendMessageA(GetDlgItem(h, A::StyleItems[0]), CB_GETCOUNT, 0, 0));
        damperStyles = static_cast<int>(SendMessageA(GetDlgItem(h, A::StyleItems[4]), CB_GETCOUNT, 0, 0));
        dampersShown = IsDlgButtonChecked(h, A::ShownItems[4]) == BST_CHECKED;
        SendMessageA(GetDlgItem(h, A::ShownItems[1]), BM_CLICK, 0, 0);
        SetWindowTextA(GetDlgItem(h, A::CaptionItems[0]), "INS");
        SendMessageA(GetDlgItem(h, A::StyleItems[0]), CB_SETCURSEL, 2, 0);
        SendMessageA(GetDlgItem(h, A::StyleItems[3]), CB_SETCURSEL, 1, 0);
        SaveScreenshot("attachment-page");
    }, PSBTN_OK);
    EXPECT_EQ(insulationStyles, 3);
    EXPECT_EQ(damperStyles, 2);
    EXPECT_FALSE(dampersShown);
    EXPECT_EQ(element.sections[1].shown, 0);
    EXPECT_STREQ(element.sections[0].label.c_str(), "INS");
    EXPECT_EQ(element.sections[0].mode, 2);
    EXPECT_EQ(element.sections[3].mode, 1);
    EXPECT_EQ(element.sections[4].shown, 0);
}

// Removing the only entry leaves none chosen and the width edit greyed; OK stores no entries, Cancel keeps it.
TEST_F(ElementPagesOnScreen, RemovingTheOnlyCompositeEntryGreysTheWidth)
{
    using C = CompositePage;
    for (int button : {PSBTN_OK, PSBTN_CANCEL}) {
        SCOPED_TRACE(button == PSBTN_OK ? "OK" : "Cancel");
        CompositeCodeElement element;
        element.parts.insertAt(new CompositeFieldPart(22, 5));
        PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
        auto* page = new C(&sheet, &element);
        sheet.addPage(page);
        bool widthOnBefore = false, widthOnAfter = true, removeOnAfter = true;
        std::string widthShown;
        int rowsAfter = -1, chosenAfter = 0;
        runPage(sheet, page, [&](HWND h) {
            widthOnBefore = ElementItemEnabled(h, C::ItemWidth);
            widthShown = ElementItemText(h, C::ItemWidth);
            ClickControlCentre(GetDlgItem(h, C::ItemRemove));
            rowsAfter = static_cast<int>(SendMessageA(GetDlgItem(h, C::ItemChosen), LB_GETCOUNT, 0, 0));
            chosenAfter = static_cast<int>(SendMessageA(GetDlgItem(h, C::ItemChosen), LB_GETCURSEL, 0, 0));
            widthOnAfter = ElementItemEnabled(h, C::ItemWidth);
            removeOnAfter = ElementItemEnabled(h, C::ItemRemove);
        }, button);
        EXPECT_TRUE(widthOnBefore);
        EXPECT_EQ(widthShown, "5");
        EXPECT_EQ(rowsAfter, 0);
        EXPECT_EQ(chosenAfter, LB_ERR);
        EXPECT_FALSE(widthOnAfter);
        EXPECT_FALSE(removeOnAfter);
        EXPECT_EQ(EntryIds(element), button == PSBTN_OK ? std::vector<int>{} : std::vector<int>{22});
    }
}

// With the last entry chosen Add appends; with the first chosen it inserts before it. The width typed for
// an entry stays with it when the entries move, and the separator is kept.
TEST_F(ElementPagesOnScreen, AddingAfterTheLastAppendsAndAfterTheFirstInsertsBeforeIt)
{
    using C = CompositePage;
    ASSERT_NE(GetTableRegistry().find(29), nullptr);
    ASSERT_NE(GetTableRegistry().find(13), nullptr);
    CompositeCodeElement element;
    element.parts.insertAt(new CompositeFieldPart(22, 0));
    element.parts.insertAt(new CompositeFieldPart(23, 0));
    element.parts.insertAt(new CompositeFieldPart(99999, 0)); // not registered
    PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
    auto* page = new C(&sheet, &element);
    sheet.addPage(page);
    std::vector<int> afterAppend, afterInsert;
    std::string unknownRow, offeredFirst;
    std::vector<std::string> offeredRows;
    bool upOnFirst = true, downOnLast = true;
    runPage(sheet, page, [&](HWND h) {
        HWND chosenList = GetDlgItem(h, C::ItemChosen);
        char row[128] = {};
        SendMessageA(chosenList, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(row));
        unknownRow = row;
        SendMessageA(GetDlgItem(h, C::ItemOffered), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
        offeredFirst = row;
        const int offeredCount = int(SendMessageA(GetDlgItem(h, C::ItemOffered), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < offeredCount; ++i) {
            SendMessageA(GetDlgItem(h, C::ItemOffered), LB_GETTEXT, i, reinterpret_cast<LPARAM>(row));
            offeredRows.push_back(row);
        }
        upOnFirst = ElementItemEnabled(h, C::ItemUp);
        ChooseRow(h, C::ItemChosen, 2);
        downOnLast = ElementItemEnabled(h, C::ItemDown);
        ChooseRow(h, C::ItemOffered, RowOf(h, C::ItemOffered, 29));
        ClickControlCentre(GetDlgItem(h, C::ItemAdd));
        for (int i = 0; i < page->entryCount(); ++i)
            afterAppend.push_back(page->entry(i).fieldId);
        ChooseRow(h, C::ItemChosen, 0);
        ChooseRow(h, C::ItemOffered, RowOf(h, C::ItemOffered, 13));
        ClickControlCentre(GetDlgItem(h, C::ItemAdd));
        for (int i = 0; i < page->entryCount(); ++i)
            afterInsert.push_back(page->entry(i).fieldId);
        // The new first entry is chosen: its width typed, then moved down one.
        SetWindowTextA(GetDlgItem(h, C::ItemWidth), "12");
        ClickControlCentre(GetDlgItem(h, C::ItemDown));
        SetWindowTextA(GetDlgItem(h, C::ItemSeparator), "/");
        SaveScreenshot("composite-page");
    }, PSBTN_OK);
    EXPECT_EQ(unknownRow, TheDictionary().text(251));
    EXPECT_FALSE(offeredFirst.empty());
    EXPECT_EQ(offeredRows.size(), CompositePage::OfferedFieldIds().size()) << "every field is offered";
    for (const std::string& offered : offeredRows)
        EXPECT_FALSE(offered.empty()) << "every offered field has a name";
    EXPECT_FALSE(upOnFirst);
    EXPECT_FALSE(downOnLast);
    EXPECT_EQ(afterAppend, (std::vector<int>{22, 23, 99999, 29}));
    EXPECT_EQ(afterInsert, (std::vector<int>{13, 22, 23, 99999, 29}));
    EXPECT_EQ(EntryIds(element), (std::vector<int>{22, 13, 23, 99999, 29}));
    EXPECT_EQ(element.parts.at(1)->width, 12);
    EXPECT_EQ(element.parts.at(0)->width, 0);
    EXPECT_STREQ(element.separator.c_str(), "/");
}

TEST(BitmapPagePreview, FitsOrScalesDownCentred)
{
    struct Case {
        int w, h;
        IntRect expected;
    };
    const IntRect panel(0, 0, 200, 50);
    const Case cases[] = {
        {100, 40, IntRect(50, 5, 150, 45)},  // fits: its own size
        {400, 40, IntRect(0, 15, 200, 35)},  // twice as wide: halved
        {100, 100, IntRect(75, 0, 125, 50)}, // twice as tall
        {200, 50, IntRect(0, 0, 200, 50)},   // exactly the panel
        {0, 40, IntRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        const IntRect r = BitmapPage::PreviewRect(IntPoint(c.w, c.h), panel);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

// A 24-bit BMP of one colour.
void WriteSolidBmp(const std::string& path, int w, int h, COLORREF colour)
{
    const int rowBytes = (w * 3 + 3) & ~3;
    std::vector<unsigned char> file(54 + static_cast<size_t>(rowBytes) * h, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &file[54 + static_cast<size_t>(y) * rowBytes + x * 3];
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
}

// The preview in the panel on the screen: a 100 x 40 bitmap at its own size, a 400 x 40 one scaled into
// the panel's width; a damaged file gives no preview. OK stores the chosen name, Cancel the element's own.
TEST_F(ElementPagesOnScreen, TheBitmapPreviewAndTheChosenFile)
{
    const std::string folder = std::string(BINARY_DIR) + "/reports/bitmap-page";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string small = folder + "/small.bmp", wide = folder + "/wide.bmp", cut = folder + "/cut.bmp";
    WriteSolidBmp(small, 100, 40, RGB(200, 0, 0));
    WriteSolidBmp(wide, 400, 40, RGB(200, 0, 0));
    FILE* f = std::fopen(cut.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite("BM\x10\x00", 1, 4, f);
    std::fclose(f);

    struct Case {
        const std::string* file;
        bool loaded;
        int button;
    };
    const Case cases[] = {{&small, true, PSBTN_OK}, {&wide, true, PSBTN_CANCEL}, {&cut, false, PSBTN_OK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.file);
        BitmapElement element;
        element.path = c.file->c_str();
        PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
        auto* page = new BitmapPage(&sheet, &element);
        sheet.addPage(page);
        bool hadPreview = !c.loaded;
        std::vector<bool> red; // centre, the drawn rectangle's corner inside, just outside its top
        IntPoint size, panelSize;
        IntRect drawnRect;
        runPage(sheet, page, [&](HWND) {
            hadPreview = page->preview() != nullptr;
            if (page->preview())
                size = page->preview()->size();
            // The panel made 200 x 50 inside its border.
            HWND panel = page->previewPanel()->handle();
            RECT outer, client;
            GetWindowRect(panel, &outer);
            GetClientRect(panel, &client);
            SetWindowPos(panel, nullptr, 0, 0, 200 + (outer.right - outer.left - client.right),
                         50 + (outer.bottom - outer.top - client.bottom), SWP_NOMOVE | SWP_NOZORDER);
            InvalidateRect(panel, nullptr, TRUE);
            UpdateWindow(panel);
            GetClientRect(panel, &client);
            panelSize = IntPoint(client.right, client.bottom);
            const IntRect drawn = BitmapPage::PreviewRect(size, IntRect(0, 0, client.right, client.bottom));
            HDC dc = GetDC(panel);
            auto isRed = [&](int x, int y) { return GetPixel(dc, x, y) == RGB(200, 0, 0); };
            drawnRect = drawn;
            red = {isRed(client.right / 2, client.bottom / 2), isRed(drawn.left + 1, drawn.top + 1),
                   isRed(client.right / 2, drawn.top - 2), isRed(drawn.left - 2, client.bottom / 2)};
            ReleaseDC(panel, dc);
            std::string shot = "bitmap-page-" + std::to_string(size.x);
            SaveScreenshot(shot.c_str());
            if (c.file == &small) {
                page->chooseFile((folder + "/wide.bmp").c_str());
                hadPreview = hadPreview && page->preview() && page->preview()->size().x == 400;
            }
        }, c.button);
        EXPECT_EQ(hadPreview, c.loaded);
        EXPECT_EQ(panelSize.x, 200);
        EXPECT_EQ(panelSize.y, 50);
        if (c.loaded) {
            EXPECT_EQ(red, (std::vector<bool>{true, true, false, false}));
            EXPECT_EQ(size.y, 40);
            // At its own size, or halved to the panel's width.
            EXPECT_EQ(drawnRect.width(), size.x == 100 ? 100 : 200);
            EXPECT_EQ(drawnRect.height(), size.x == 100 ? 40 : 20);
        }
        const std::string stored = c.file == &small ? folder + "/wide.BMP" : *c.file;
        EXPECT_STREQ(element.path.c_str(),
                     c.button == PSBTN_OK ? BitmapElement::relativePath(stored.c_str()).c_str() : c.file->c_str());
    }
}

TEST_F(ElementPagesOnScreen, EachFieldAddsItsPageForItsElement)
{
    BitmapField bitmap(323, "", "Bitmap", 3);
    AttachmentSummaryField summary(335, "", "Summary", 0);
    CompositeField composite(336, "", "Code", 0);
    ParameterTableField parameters(28, "", "Parameters", 17);
    BitmapElement bitmapElement;
    SummaryTextElement summaryElement;
    CompositeCodeElement codeElement;
    CompositeFieldElement plainComposite;
    OptionFieldElement5 optionElement;
    FieldElement plain;
    struct Case {
        ReportField* field;
        TextStyle* element;
        int kind;
        int pages;
        std::function<bool(CaptionedDialog*)> isItsPage;
    };
    const Case cases[] = {
        {&bitmap, &bitmapElement, 3, 3, [](CaptionedDialog* p) { return dynamic_cast<BitmapPage*>(p) != nullptr; }},
        {&bitmap, &plain, 3, 2, nullptr},
        {&summary, &summaryElement, 3, 3,
         [](CaptionedDialog* p) { return dynamic_cast<AttachmentPage*>(p) != nullptr; }},
        {&composite, &codeElement, 3, 4,
         [](CaptionedDialog* p) { return dynamic_cast<CompositePage*>(p) != nullptr; }},
        {&composite, &plainComposite, 3, 3, nullptr},
        {&parameters, &optionElement, 3, 4, [](CaptionedDialog* p) { return dynamic_cast<TablePage*>(p) != nullptr; }},
        {&parameters, &optionElement, 0, 1, nullptr},
        {&parameters, &plain, 3, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->id);
        PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
        EXPECT_EQ(c.field->editProperties(&sheet, c.element, nullptr, c.kind), c.pages);
        ASSERT_EQ(sheet.pageCount(), c.pages);
        // The field's own page first; the alignment and text style pages of every element last, for kind 3.
        if (c.isItsPage) {
            EXPECT_TRUE(c.isItsPage(sheet.page(0)));
        }
        if (c.kind == 3) {
            EXPECT_NE(dynamic_cast<TextStyleFramePage*>(sheet.page(c.pages - 2)), nullptr);
            EXPECT_NE(dynamic_cast<TextStylePage*>(sheet.page(c.pages - 1)), nullptr);
        }
        // A field element's format page follows the field's own page.
        const bool formatted = dynamic_cast<FieldElement*>(c.element) && c.field != &bitmap;
        if (formatted) {
            EXPECT_NE(dynamic_cast<FieldFormatPage*>(sheet.page(c.isItsPage ? 1 : 0)), nullptr);
        }
    }
}

}  // namespace
