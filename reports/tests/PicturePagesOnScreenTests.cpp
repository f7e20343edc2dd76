// The picture property pages in their sheet on the test display, driven by control id: annotate switching
// its five boxes at once, the sheet picture's label modes, OK writing the page's values into the element
// and Cancel leaving it, a page given an element of another kind, and each picture field adding its page.

#include "reports/pages/PicturePages.h"
#include "reports/pages/TextStylePage.h"
#include "reports/ReportFieldCatalogue.h"

#include "reports/PictureElements.h"
#include "reports/fields/DuctPiecePictureField.h"
#include "reports/fields/ItemPartsPictureField.h"
#include "reports/fields/PartGroupPictureField.h"
#include "reports/fields/PartPictureField.h"
#include "reports/fields/SheetPictureField.h"
#include "reports/tests/PageSheetKit.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Each test puts an element and one or more pages into a PropertySheet over the fixture's host
// window and checks how the two affect each other. Where the sheet is run, a callback or script
// works the controls while the windows exist and copies what it sees into locals. Those locals and
// the element's fields are compared after the sheet has closed, when OK or Cancel has had its
// effect. The last test never runs its sheet and looks only at the pages the fields add. Elements
// are declared before the sheet, so they outlive it and the pages' pointers to them stay valid.
struct PicturePagesOnScreen : PageSheetOnScreen {};

// An id with no control on the page gives a null handle, which reads as disabled here. A missing
// dependant therefore fails the check made after annotate is clicked, not the one before it.
bool PictureItemEnabled(HWND page, int id)
{
    return IsWindowEnabled(GetDlgItem(page, id)) != 0;
}

// Only a full check counts: an indeterminate box, or an id the page lacks, reads as unchecked.
bool PictureItemChecked(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

// Each page whose annotate box governs five others: opened with annotate off, the five are greyed; a click on
// annotate enables them at once; OK keeps annotate on, the pen moved and one switch turned, Cancel nothing.
TEST_F(PicturePagesOnScreen, AnnotateEnablesItsFiveSwitchesAndOnlyOkWritesThePage)
{
    struct Case {
        const char* name;
        int annotate;
        std::vector<int> dependants;
        int pen;
        int turned; // a dependant turned on (seam numbers start off)
    };
    using P = PartPicturePage;
    using G = GroupPicturePage;
    using D = PiecePicturePage;
    // The annotate id also serves below as the key that picks the page class and element type, so
    // it must differ between the three pages.
    const Case cases[] = {
        {"part-picture-page", P::ItemAnnotate,
         {P::ItemSeamNumbers, P::ItemSeamNames, P::ItemConnectorNumbers, P::ItemConnectorNames,
          P::ItemConnectorOffsets},
         P::ItemPen, P::ItemSeamNumbers},
        {"group-picture-page", G::ItemAnnotate,
         {G::ItemSeamNumbers, G::ItemSeamNames, G::ItemConnectorNumbers, G::ItemConnectorNames,
          G::ItemConnectorOffsets},
         G::ItemPen, G::ItemSeamNumbers},
        {"piece-picture-page", D::ItemAnnotate,
         {D::ItemSeamNumbers, D::ItemSeamNames, D::ItemConnectorNumbers, D::ItemConnectorNames,
          D::ItemConnectorOffsets},
         D::ItemPen, D::ItemSeamNumbers},
    };
    for (const Case& c : cases) {
        // Everything is built afresh for each button, so the Cancel pass cannot inherit values
        // that the OK pass wrote.
        for (int button : {PSBTN_OK, PSBTN_CANCEL}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(button == PSBTN_OK ? "OK" : "Cancel");
            PictureElement picture;
            PartDrawingElement drawing;
            picture.annotationsShown = drawing.annotationsShown = 0;
            // Cancel must leave this 7 alone even though the track bar displays position 0. A page
            // that wrote back its displayed position would turn 7 into 0, or into 3 after the move
            // below.
            picture.penIndex = drawing.penIndex = 7; // outside the track bar: drawn as the thinnest pen
            // The group page edits a PartDrawingElement while the part and piece pages edit a
            // PictureElement. Both objects exist in every pass, and this pointer later tells which
            // one to read the results from.
            TextStyle* element = c.annotate == G::ItemAnnotate ? static_cast<TextStyle*>(&drawing) : &picture;
            PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
            CaptionedDialog* page = c.annotate == P::ItemAnnotate   ? static_cast<CaptionedDialog*>(new P(&sheet, element))
                                    : c.annotate == G::ItemAnnotate ? static_cast<CaptionedDialog*>(new G(&sheet, element))
                                                                    : new D(&sheet, element);
            sheet.addPage(page);
            std::vector<bool> before, after;
            // The pen flag starts false so that it fails if the callback never runs. The annotate
            // flag starts true, but the two vectors cover that case: they would stay empty and not
            // match five entries.
            bool annotateShownOff = true, penShownThin = false;
            runPage(sheet, page, [&](HWND h) {
                annotateShownOff = !PictureItemChecked(h, c.annotate);
                penShownThin = SendMessageA(GetDlgItem(h, c.pen), TBM_GETPOS, 0, 0) == 0;
                // The states must be read before the click on annotate, since the click changes
                // them while the sheet is still open.
                for (int id : c.dependants)
                    before.push_back(PictureItemEnabled(h, id));
                ClickControlCentre(GetDlgItem(h, c.annotate));
                for (int id : c.dependants)
                    after.push_back(PictureItemEnabled(h, id));
                // This comes after annotate is on, because the seam number box is greyed until
                // then.
                SendMessageA(GetDlgItem(h, c.turned), BM_CLICK, 0, 0);
                // TBM_SETPOS moves the thumb without sending the page a scroll notification, so
                // the 3 expected after OK has to come from the control's position itself.
                SendMessageA(GetDlgItem(h, c.pen), TBM_SETPOS, TRUE, 3);
                // Both passes would use the same picture name, so only the OK pass takes one.
                if (button == PSBTN_OK)
                    SaveScreenshot(c.name);
            }, button);
            EXPECT_TRUE(annotateShownOff);
            EXPECT_TRUE(penShownThin);
            EXPECT_EQ(before, std::vector<bool>(5, false));
            EXPECT_EQ(after, std::vector<bool>(5, true));
            const int annotations = element == &drawing ? drawing.annotationsShown : picture.annotationsShown;
            const int pen = element == &drawing ? drawing.penIndex : picture.penIndex;
            const int seamNumbers = element == &drawing ? drawing.flags.showSeamNumbers : picture.flags.showSeamNumbers;
            if (button == PSBTN_OK) {
                EXPECT_EQ(annotations, 1);
                EXPECT_EQ(pen, 3);
                EXPECT_EQ(seamNumbers, 1);
            } else {
                EXPECT_EQ(annotations, 0);
                EXPECT_EQ(pen, 7);
                EXPECT_EQ(seamNumbers, 0);
            }
        }
    }
}

// The part picture's own switches go to their settings; the others keep theirs.
TEST_F(PicturePagesOnScreen, ThePartPicturePagesSwitchesReachTheirSettings)
{
    using P = PartPicturePage;
    PictureElement picture;
    PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
    auto* page = new P(&sheet, &picture);
    sheet.addPage(page);
    bool sizeShownOn = false, fineShownOn = false;
    runPage(sheet, page, [&](HWND h) {
        sizeShownOn = PictureItemChecked(h, P::ItemSize);
        fineShownOn = PictureItemChecked(h, P::ItemFineOutput);
        // One click inverts each box, so the expected values are the opposites of the defaults:
        // size, fine output and caption go from 1 to 0, refresh from 0 to 1.
        for (int id : {P::ItemSize, P::ItemRefresh, P::ItemFineOutput, P::ItemCaption})
            SendMessageA(GetDlgItem(h, id), BM_CLICK, 0, 0);
    }, PSBTN_OK);
    EXPECT_TRUE(sizeShownOn);
    EXPECT_TRUE(fineShownOn);
    EXPECT_EQ(picture.sizeShown, 0);
    EXPECT_EQ(picture.refreshAttachments, 1);
    EXPECT_EQ(picture.fineOutput, 0);
    EXPECT_EQ(picture.flags.showPartCaption, 0);
    // These three boxes are not clicked and must keep their default of 1, which would catch a
    // click that reached the wrong setting.
    EXPECT_EQ(picture.numberShown, 1);
    EXPECT_EQ(picture.startMarks, 1);
    EXPECT_EQ(picture.derivedShape, 1);
}

// Label mode 7 opens on the first button and is saved as 0; each button saves its own mode; the six
// switches follow their boxes.
TEST_F(PicturePagesOnScreen, TheSheetPicturesLabelModesAndSwitches)
{
    using S = SheetPicturePage;
    struct Case {
        int stored;
        int shownButton;
        int clicked; // 0: none
        int saved;
    };
    // Button order and stored mode are separate things: the item part button saves 1, the running
    // button 3 and the item name button 4. In the first row nothing is clicked, so OK alone turns
    // the stored 7 into 0.
    const Case cases[] = {
        {7, S::ItemLabelNone, 0, 0},
        {2, S::ItemLabelNumber, S::ItemLabelItemName, 4},
        {0, S::ItemLabelNone, S::ItemLabelItemPart, 1},
        {4, S::ItemLabelItemName, S::ItemLabelRunning, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SheetPictureElement element;
        element.overlay = c.stored;
        PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
        auto* page = new S(&sheet, &element);
        sheet.addPage(page);
        int shown = 0;
        runPage(sheet, page, [&](HWND h) {
            // Relies on the label buttons having consecutive, nonzero ids from the first to the
            // last. The result is 0 if no button is checked, the id if exactly one is, and -1 if
            // two or more are, so a broken radio group cannot match an expected id.
            for (int id = S::ItemLabelNone; id <= S::ItemLabelRunning; ++id)
                if (PictureItemChecked(h, id))
                    shown = shown ? -1 : id;
            if (c.clicked)
                ClickControlCentre(GetDlgItem(h, c.clicked));
            // The switches do not depend on the label mode, so one row is enough to exercise them.
            if (c.stored == 7) {
                for (int id : {S::ItemRemnant, S::ItemTraverses, S::ItemPierces, S::ItemConditional, S::ItemStitches,
                               S::ItemFilledMarks})
                    SendMessageA(GetDlgItem(h, id), BM_CLICK, 0, 0);
                SendMessageA(GetDlgItem(h, S::ItemPen), TBM_SETPOS, TRUE, 2);
                SaveScreenshot("sheet-picture-page");
            }
        }, PSBTN_OK);
        EXPECT_EQ(shown, c.shownButton);
        EXPECT_EQ(element.overlay, c.saved);
        if (c.stored == 7) {
            // Each clicked switch ends opposite to its default, so remnant and stitches, which
            // start on, end at 0. Arrows has no click here and must stay 0.
            EXPECT_EQ(element.remnantShown, 0);
            EXPECT_EQ(element.traversesShown, 1);
            EXPECT_EQ(element.piercesShown, 1);
            EXPECT_EQ(element.conditionalOverlays, 1);
            EXPECT_EQ(element.stitchesShown, 0);
            EXPECT_EQ(element.filledMarks, 1);
            EXPECT_EQ(element.arrowsShown, 0);
            EXPECT_EQ(element.penIndex, 2);
        }
    }
}

// A page given an element of another kind binds nothing: its boxes stay clear and OK changes nothing.
TEST_F(PicturePagesOnScreen, APageForAnotherKindOfElementChangesNothing)
{
    SheetPictureElement sheetPicture;
    PictureElement picture;
    PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
    // The elements are crossed on purpose: each page gets the one the other page could edit, so a
    // single sheet covers both mismatches.
    auto* partPage = new PartPicturePage(&sheet, &sheetPicture);
    auto* sheetPage = new SheetPicturePage(&sheet, &picture);
    sheet.addPage(partPage);
    sheet.addPage(sheetPage);
    EXPECT_EQ(partPage->element(), nullptr);
    EXPECT_EQ(sheetPage->element(), nullptr);
    // Both start true so that a script which stops early fails the checks below.
    bool anyChecked = true, radioChecked = true;
    ModalScript script;
    script.then([&] { return partPage->handle() != nullptr; })
        .then([&] {
            anyChecked = PictureItemChecked(partPage->handle(), PartPicturePage::ItemSize) ||
                         PictureItemChecked(partPage->handle(), PartPicturePage::ItemAnnotate);
            SendMessageA(GetDlgItem(partPage->handle(), PartPicturePage::ItemSize), BM_CLICK, 0, 0);
            sheet.selectPage(1, true);
            return true;
        })
        .then([&] { return sheetPage->handle() != nullptr; })
        .then([&] {
            radioChecked = PictureItemChecked(sheetPage->handle(), SheetPicturePage::ItemLabelNone);
            ClickItem(sheetPage->handle(), SheetPicturePage::ItemLabelRunning);
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    // The script has to be started before the sheet runs, because its last step is what presses OK
    // and lets the run end.
    script.start(40, 8000);
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(anyChecked);
    EXPECT_FALSE(radioChecked);
    // The clicks aimed at other values: the running button stands for mode 3 and the size box
    // would have gone to 0. Both elements still hold their defaults.
    EXPECT_EQ(sheetPicture.overlay, 2);
    EXPECT_EQ(sheetPicture.remnantShown, 1);
    EXPECT_EQ(picture.sizeShown, 1);
}

// Each picture field adds its page for an element and nothing without one.
TEST_F(PicturePagesOnScreen, EachPictureFieldAddsItsPage)
{
    RegisterReportFields(FieldGroupAll); // installs the base pages
    struct Case {
        std::unique_ptr<ReportField> field;
        std::function<bool(CaptionedDialog*)> isItsPage;
    };
    std::vector<Case> cases;
    // The cases are pushed one at a time because each owns its field through a unique_ptr, and a
    // braced initializer list would need to copy them.
    cases.push_back({std::make_unique<PartPictureField>(10, "", "Part", 0),
                     [](CaptionedDialog* p) { return dynamic_cast<PartPicturePage*>(p) != nullptr; }});
    cases.push_back({std::make_unique<ItemPartsPictureField>(150, "", "Parts", 0),
                     [](CaptionedDialog* p) { return dynamic_cast<PartPicturePage*>(p) != nullptr; }});
    cases.push_back({std::make_unique<PartGroupPictureField>(110, "", "Group", 0),
                     [](CaptionedDialog* p) { return dynamic_cast<GroupPicturePage*>(p) != nullptr; }});
    cases.push_back({std::make_unique<DuctPiecePictureField>(165, "", "Piece", 0),
                     [](CaptionedDialog* p) { return dynamic_cast<PiecePicturePage*>(p) != nullptr; }});
    cases.push_back({std::make_unique<SheetPictureField>(153, "", "Sheet", 0),
                     [](CaptionedDialog* p) { return dynamic_cast<SheetPicturePage*>(p) != nullptr; }});
    for (Case& c : cases) {
        SCOPED_TRACE(c.field->id);
        std::unique_ptr<TextStyle> element(c.field->makeElement());
        PropertySheet sheet(host.get(), "Properties", PSH_NOAPPLYNOW, false);
        // Without an element or without a sheet the call returns 0. The page count is checked
        // before the real call because that call uses the same sheet.
        EXPECT_EQ(c.field->editProperties(&sheet, nullptr, nullptr, 3), 0);
        EXPECT_EQ(c.field->editProperties(nullptr, element.get(), nullptr, 3), 0);
        EXPECT_EQ(sheet.pageCount(), 0);
        // Its own page, then the alignment and text style pages of every element.
        EXPECT_EQ(c.field->editProperties(&sheet, element.get(), nullptr, 3), 3);
        // Stops the test here if the count is wrong, since the lines below index pages 0 to 2.
        ASSERT_EQ(sheet.pageCount(), 3);
        EXPECT_TRUE(c.isItsPage(sheet.page(0)));
        EXPECT_NE(dynamic_cast<TextStyleFramePage*>(sheet.page(1)), nullptr);
        EXPECT_NE(dynamic_cast<TextStylePage*>(sheet.page(2)), nullptr);
    }
}

}  // namespace
