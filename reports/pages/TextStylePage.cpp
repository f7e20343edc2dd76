/*
 * Edits a text style on two pages, one for face and size, one for alignment, frame and colours.
 * The first works on a copy and leaves the size decisions to TextStyleChoice: a handler passes the
 * new position to the chooser, and the controls are refreshed from its answer. Its validate
 * carries the fields over to the style once the page is accepted. The second binds two switches to
 * the style itself and holds alignments and colours in members until then.
 */
#include "reports/pages/TextStylePage.h"

#include "controls/Button.h"
#include "controls/ColourPickerButton.h"
#include "controls/IconComboBox.h"
#include "controls/PropertySheet.h"
#include "controls/TrackBar.h"
#include "foundation/Dictionary.h"
#include "foundation/FontEnumerator.h"
#include "foundation/LogFont.h"

#include <windows.h>

namespace {
enum : int { MsgTextStyleCaption = 310, MsgFramePageCaption = 7640 };
}

TextStylePage::TextStylePage(PropertySheet* sheet, TextStyle* style, DrawContext* dc, const char* caption)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), caption ? caption : TheDictionary().text(MsgTextStyleCaption)),
      target(style), device(dc)
{
    if (style)
        copy.assign(*style);
    // Face and fixed switch must be in the copy before the chooser is built, because its
    // constructor reads them once and keeps its own values.
    copy.face = style ? style->faceName() : copy.face;
    copy.fixed = style ? style->fixed : 0;
    chooser = std::make_unique<TextStyleChoice>(copy);
}

TextStylePage::~TextStylePage() = default;

int TextStylePage::onInit(WindowMessage&)
{
    if (!target)
        return 0;
    std::vector<FaceOffer> offers;
    {
        DynPtrArray<EnumeratedFont> fonts;
        FontEnumerator enumerator(device);
        enumerator.enumerateAll(fonts);
        for (const EnumeratedFont* font : fonts) {
            if (!font)
                continue;
            const IntPoint size = font->size();
            offers.push_back(FaceOffer{font->faceName(), int(font->fontType), FaceSize{size.x, size.y}});
        }
        // The offers hold their own names and sizes by now, so the enumerated fonts are no longer
        // needed.
        fonts.deleteAllObjects();
    }
    chooser->setFaces(MergeFaces(std::move(offers)));
    faceChoice = chooser->face;
    faces = new IconComboBox(this, ItemFace, &faceChoice);
    // Items go in with the order of chooser->faces, because onFace hands the selected index
    // straight to chooseFace.
    for (const FaceEntry& face : chooser->faces) {
        auto* item = new IconComboItem;
        item->text = face.name;
        item->icon = face.icon();
        faces->insertItem(item, -1);
    }
    faces->select(faceChoice);
    // Attached after the initial selection: onFace leads to showSizes, which needs the two track
    // bars created further down.
    faces->setHandler(this, &TextStylePage::onFace);
    new CheckBox(this, ItemBarcode, &copy.barcode);
    new CheckBox(this, ItemBold, &copy.bold);
    new CheckBox(this, ItemItalic, &copy.italic);
    new CheckBox(this, ItemUnderline, &copy.underlined);
    widthBar = new TrackBar(this, ItemWidth, &widthPosition, 0, TextScaleCount - 1);
    heightBar = new TrackBar(this, ItemHeight, &heightPosition, 0, TextScaleCount - 1);
    widthBar->onScroll(this, &TextStylePage::onWidth);
    heightBar->onScroll(this, &TextStylePage::onHeight);
    firstInvalidControl();
    // Runs last, since the bars were created with the range of the factor table and a device face
    // needs its own range and position.
    showSizes();
    return 1;
}

// Copies the chooser's state to the bars, texts and enabled groups. While showing is set the three
// handlers return at once, so moving the bars from here is not taken for a choice by the user.
void TextStylePage::showSizes()
{
    showing = true;
    const bool device = chooser->deviceFace();
    const int widthLast = device ? std::max(int(chooser->widthsOffered.size()) - 1, 0) : TextScaleCount - 1;
    const int heightLast = device ? std::max(int(chooser->heightsOffered.size()) - 1, 0) : TextScaleCount - 1;
    widthPosition = chooser->widthIndex;
    heightPosition = chooser->heightIndex;
    // A range of one position has none: the bar stays at its start.
    widthBar->setRange(0, std::max(widthLast, 1), true);
    // The range is set before the position, because a track bar limits a position to its current
    // range: going from three heights to the nine factors, position 6 would otherwise be cut to 2.
    // A single height gives the range 0 to 1, with its group disabled.
    heightBar->setRange(0, std::max(heightLast, 1), true);
    widthBar->setPosition(widthPosition, true, false);
    heightBar->setPosition(heightPosition, true, false);
    SetDlgItemTextA(handle(), ItemWidthText, chooser->widthText().c_str());
    SetDlgItemTextA(handle(), ItemHeightText, chooser->heightText().c_str());
    for (int id : WidthGroup)
        EnableWindow(GetDlgItem(handle(), id), chooser->widthGroupEnabled);
    for (int id : HeightGroup)
        EnableWindow(GetDlgItem(handle(), id), chooser->heightGroupEnabled);
    showing = false;
}

int TextStylePage::onFace(WindowMessage&)
{
    if (showing)
        return 1;
    chooser->chooseFace(faces->selectedIndex());
    showSizes();
    return 1;
}

// A width affects nothing but its own text, so the full refresh is left out here.
int TextStylePage::onWidth(WindowMessage&)
{
    if (showing)
        return 1;
    chooser->chooseWidth(widthBar->position());
    SetDlgItemTextA(handle(), ItemWidthText, chooser->widthText().c_str());
    return 1;
}

int TextStylePage::onHeight(WindowMessage&)
{
    if (showing)
        return 1;
    chooser->chooseHeight(heightBar->position());
    // For a device face a new height brings another list of widths, so the width bar, its text and
    // its group have to be refreshed too.
    showSizes();
    return 1;
}

// Writes the style's fields one by one and not the copy as a whole: the frame page edits the same
// style, and a whole copy would put back the alignments and colours from when this page was
// constructed.
int TextStylePage::validate()
{
    const int result = CaptionedDialog::validate();
    if (!target || !accepted)
        return result;
    chooser->writeBack(copy);
    target->face = copy.face;
    target->fixed = copy.fixed;
    target->size = copy.size;
    target->bold = copy.bold;
    target->italic = copy.italic;
    target->underlined = copy.underlined;
    target->barcode = copy.barcode;
    return result;
}

TextStyleFramePage::TextStyleFramePage(PropertySheet* sheet, TextStyle* style)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(MsgFramePageCaption)), target(style)
{
    if (style) {
        horizontal = choiceOf(style->hAlign);
        vertical = choiceOf(style->vAlign);
        textColour = style->textColour;
        backColour = style->backColour;
    }
}

// Alignment 0 becomes choice 1, alignment 1 choice 2, and anything else choice 0.
int TextStyleFramePage::choiceOf(int32_t align)
{
    return align == 0 ? 1 : align == 1 ? 2 : 0;
}

// Subtracts one, so choices 0, 1 and 2 store -1, 0 and 1. An alignment of 5 shows as choice 0 and
// is stored as -1 on acceptance; a choice outside 0 to 2 keeps the old value.
int32_t TextStyleFramePage::alignOf(int choice, int32_t unchanged)
{
    return choice >= 0 && choice <= 2 ? choice - 1 : unchanged;
}

int TextStyleFramePage::onInit(WindowMessage&)
{
    if (!target)
        return 0;
    new CheckBox(this, ItemCaptionFirst, &target->extraFlag);
    new CheckBox(this, ItemFrame, &target->frame);
    new ColourPickerButton(this, ItemTextColour, &textColour, nullptr, nullptr);
    new ColourPickerButton(this, ItemBackColour, &backColour, nullptr, nullptr);
    new RadioGroup(this, ItemHorizontal, ItemLeft, ItemRight, &horizontal);
    new RadioGroup(this, ItemVertical, ItemTop, ItemBottom, &vertical);
    firstInvalidControl();
    return 1;
}

int TextStyleFramePage::validate()
{
    const int result = CaptionedDialog::validate();
    if (!target || !accepted)
        return result;
    // The old alignment is passed in as the fallback, so a group without a valid choice leaves it
    // alone.
    target->hAlign = alignOf(horizontal, target->hAlign);
    target->vAlign = alignOf(vertical, target->vAlign);
    target->textColour = textColour;
    target->backColour = backColour;
    return result;
}

// Answers how many pages were added: 2 for kind 3, otherwise 0 with the sheet untouched. The text
// page keeps dc until its onInit enumerates the fonts, so the context has to remain valid until
// then.
int AddElementBasePages(PropertySheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    if (!sheet || !element || kind != 3)
        return 0;
    sheet->addPage(new TextStyleFramePage(sheet, element));
    sheet->addPage(new TextStylePage(sheet, element, dc));
    return 2;
}
