/*
 * Builds four property pages whose controls are constructed over the addresses of fields in the
 * edited element, so the element has to stay alive as long as its page. Each constructor narrows
 * the element to the kind its page handles and otherwise keeps null, on which onInit returns 0
 * before creating a control. The pen index and the label mode go through members of the page:
 * onInit fills them, and validate copies them to the element after the base class check has
 * returned 0.
 */
#include "reports/pages/PicturePages.h"

#include "controls/Button.h"
#include "controls/TrackBar.h"
#include "foundation/Dictionary.h"
#include "reports/PictureElements.h"

#include <windows.h>

namespace {

// PicturePenLast bounds both the track bars and PicturePageShownPen, so the two stay in step when
// the range changes.
enum : int { PicturePageCaption = 508, PicturePenLast = 4 };

// The pen index the track bar shows: an index it cannot show draws as the thinnest pen, so it shows as 0.
int PicturePageShownPen(int penIndex)
{
    return penIndex >= 0 && penIndex <= PicturePenLast ? penIndex : 0;
}

// The null test comes first because kind is read through the pointer; the cast then confirms the
// class, so a mismatch in either gives null.
PictureElement* PicturePageElement(TextStyle* element)
{
    return element && element->kind == ElementKindPicture ? dynamic_cast<PictureElement*>(element) : nullptr;
}

}  // namespace

// ---- the annotated pages

AnnotatedPicturePage::AnnotatedPicturePage(PropertySheet* sheet, int templateId)
    : CaptionedDialog(sheet, ResourceRef(templateId), TheDictionary().text(PicturePageCaption))
{
}

AnnotatedPicturePage::~AnnotatedPicturePage()
{
    // The boxes are the page's children: the list lets go of them before the page deletes them.
    dependants.setSize(0);
}

// The derived pages create their own boxes first and call this last, so that firstInvalidControl
// finds the complete set of controls.
void AnnotatedPicturePage::bindAnnotations(const AnnotationItems& items, int* annotate, DisplayFlags& flags,
                                           int* penIndex)
{
    annotateItem = items.annotate;
    new CheckBox(this, items.annotate, annotate);
    onButton(this, &AnnotatedPicturePage::onAnnotate, items.annotate);
    // The order has to match the dependants each page lists: entry n of one is paired with entry n
    // of the other, so dependants[2], the connector numbers box, gets showConnectorNumbers.
    int32_t* switches[] = {&flags.showSeamNumbers, &flags.showSeamNames, &flags.showConnectorNumbers,
                           &flags.showConnectorNames, &flags.showConnectorOffsets};
    for (int n = 0; n < 5; ++n)
        dependants.insertAt(new CheckBox(this, items.dependants[n], switches[n]), -1);
    pen = penIndex;
    // The track bar keeps the address of shownPen, which is why it is a member and not a local. A
    // stored index of 7 shows as 0, and accepting the page then stores 0.
    shownPen = PicturePageShownPen(*penIndex);
    new TrackBar(this, items.pen, &shownPen, 0, PicturePenLast);
    firstInvalidControl();
    // Comes after the load, because the state is read from the annotate box on screen.
    followAnnotate();
}

int AnnotatedPicturePage::onAnnotate(WindowMessage&)
{
    followAnnotate();
    return 0;
}

// Asks the window and not the bound int, so the dependants follow a click at once. Disabling a box
// leaves its check mark alone, so the five choices survive switching annotations off and on again.
void AnnotatedPicturePage::followAnnotate()
{
    const bool on = annotateItem && IsDlgButtonChecked(handle(), annotateItem) == BST_CHECKED;
    for (CheckBox* box : dependants)
        EnableWindow(box->handle(), on ? TRUE : FALSE);
}

int AnnotatedPicturePage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    // pen stays null when onInit left early for want of an element. A refusal above returns before
    // this write, so the element keeps its old index.
    if (pen)
        *pen = shownPen;
    return 0;
}

// ---- part picture

PartPicturePage::PartPicturePage(PropertySheet* sheet, TextStyle* element)
    : AnnotatedPicturePage(sheet, TemplateId), picture(PicturePageElement(element))
{
}

int PartPicturePage::onInit(WindowMessage&)
{
    if (!picture)
        return 0;
    PictureElement& e = *picture;
    new CheckBox(this, ItemSize, &e.sizeShown);
    new CheckBox(this, ItemNumber, &e.numberShown);
    new CheckBox(this, ItemDerived, &e.derivedShape);
    new CheckBox(this, ItemStartMarks, &e.startMarks);
    // The caption switch lives among the annotation flags but is not one of the dependants, so it
    // stays usable while annotations are off.
    new CheckBox(this, ItemCaption, &e.flags.showPartCaption);
    new CheckBox(this, ItemRefresh, &e.refreshAttachments);
    new CheckBox(this, ItemFineOutput, &e.fineOutput);
    bindAnnotations({ItemAnnotate, {ItemSeamNumbers, ItemSeamNames, ItemConnectorNumbers, ItemConnectorNames,
                                    ItemConnectorOffsets}, ItemPen},
                    &e.annotationsShown, e.flags, &e.penIndex);
    return 1;
}

// ---- part group picture

GroupPicturePage::GroupPicturePage(PropertySheet* sheet, TextStyle* element)
    : AnnotatedPicturePage(sheet, TemplateId),
      drawing(element && element->kind == ElementKindPartDrawing ? dynamic_cast<PartDrawingElement*>(element)
                                                                 : nullptr)
{
}

// Works on a PartDrawingElement, a different class from the one the part and piece pages edit, so
// it binds the same kinds of settings from its own element.
int GroupPicturePage::onInit(WindowMessage&)
{
    if (!drawing)
        return 0;
    PartDrawingElement& e = *drawing;
    new CheckBox(this, ItemStartMarks, &e.startMarks);
    new CheckBox(this, ItemCaption, &e.flags.showPartCaption);
    bindAnnotations({ItemAnnotate, {ItemSeamNumbers, ItemSeamNames, ItemConnectorNumbers, ItemConnectorNames,
                                    ItemConnectorOffsets}, ItemPen},
                    &e.annotationsShown, e.flags, &e.penIndex);
    return 1;
}

// ---- duct piece picture

PiecePicturePage::PiecePicturePage(PropertySheet* sheet, TextStyle* element)
    : AnnotatedPicturePage(sheet, TemplateId), picture(PicturePageElement(element))
{
}

int PiecePicturePage::onInit(WindowMessage&)
{
    if (!picture)
        return 0;
    PictureElement& e = *picture;
    new CheckBox(this, ItemNumber, &e.numberShown);
    new CheckBox(this, ItemSize, &e.sizeShown);
    // Edits the same field as the ItemDerived box of the part page; a change to what derivedShape
    // means affects both pages.
    new CheckBox(this, ItemFullWidth, &e.derivedShape);
    bindAnnotations({ItemAnnotate, {ItemSeamNumbers, ItemSeamNames, ItemConnectorNumbers, ItemConnectorNames,
                                    ItemConnectorOffsets}, ItemPen},
                    &e.annotationsShown, e.flags, &e.penIndex);
    return 1;
}

// ---- nest sheet picture

namespace {

// The label mode each button from 4985 on saves; a mode not listed shows on the first button.
constexpr int SheetPictureLabelModes[] = {0, 4, 1, 2, 3};

}  // namespace

SheetPicturePage::SheetPicturePage(PropertySheet* sheet, TextStyle* element)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(PicturePageCaption)),
      sheetPicture(element && element->kind == ElementKindSheetPicture ? dynamic_cast<SheetPictureElement*>(element)
                                                                       : nullptr)
{
}

// Searches the table by value: mode 4 is found at button 1 and mode 1 at button 2. An unlisted
// mode such as 7 shows on button 0 and is saved as 0 if the page is accepted.
int SheetPicturePage::ButtonOfLabelMode(int mode)
{
    for (int b = 0; b < 5; ++b)
        if (SheetPictureLabelModes[b] == mode)
            return b;
    return 0;
}

// Inverse of ButtonOfLabelMode for buttons 0 to 4. The range test keeps a group without a valid
// choice from reading outside the table.
int SheetPicturePage::LabelModeOfButton(int button)
{
    return button >= 0 && button < 5 ? SheetPictureLabelModes[button] : 0;
}

int SheetPicturePage::onInit(WindowMessage&)
{
    if (!sheetPicture)
        return 0;
    SheetPictureElement& e = *sheetPicture;
    labelButton = ButtonOfLabelMode(e.overlay);
    // The group works with an index counted from ItemLabelNone, so the item numbers must stay
    // consecutive and in the order of SheetPictureLabelModes.
    new RadioGroup(this, ItemLabelGroup, ItemLabelNone, ItemLabelRunning, &labelButton);
    new CheckBox(this, ItemRemnant, &e.remnantShown);
    new CheckBox(this, ItemTraverses, &e.traversesShown);
    new CheckBox(this, ItemPierces, &e.piercesShown);
    new CheckBox(this, ItemConditional, &e.conditionalOverlays);
    new CheckBox(this, ItemStitches, &e.stitchesShown);
    new CheckBox(this, ItemFilledMarks, &e.filledMarks);
    shownPen = PicturePageShownPen(e.penIndex);
    new TrackBar(this, ItemPen, &shownPen, 0, PicturePenLast);
    firstInvalidControl();
    return 1;
}

int SheetPicturePage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    // Both values were translated for display, so they are translated or copied back here; the
    // check boxes are bound to the element's fields and need no step of their own.
    if (sheetPicture) {
        sheetPicture->overlay = LabelModeOfButton(labelButton);
        sheetPicture->penIndex = shownPen;
    }
    return 0;
}
