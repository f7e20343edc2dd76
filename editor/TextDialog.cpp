/*
 * Turns typed text into outline islands and previews them while the controls change. A control's
 * notice goes through onChanged() to changed(), which stores the controls and calls regenerate()
 * for a coarse build; the timer's tick() asks for a finer one once the edits pause. The same
 * island pointers sit in both the caller's output list and the preview part, so dropIslands() and
 * validate() settle who deletes them. The busy flag keeps notices and timer passes from starting a
 * second build inside the first.
 */
#include "editor/TextDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/TrackBar.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/FontEnumerator.h"
#include "foundation/LogFont.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Timer.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "tables/machines/ColourTable.h"

#include <windows.h>

#include <algorithm>

namespace {

// The box the preview fits: the outlines' contours, whatever their layer's state.
constexpr uint32_t TextPreviewExtentMask = MaskContour;
constexpr int TextPreviewDrawMask = 1025;
// The text edit's face: 10 points.
constexpr int TextEditPoints = 10;
// A share of the box's longer side: text 200 wide and 50 high is inflated by 10.
constexpr double TextPreviewMargin = 0.05;
constexpr double TextMaximumHeight = 1e6;

}  // namespace

TextPreview::TextPreview(Window* parent, LayoutRule* rule)
    : DrawingView(parent, rule, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE)
{
    setBackgroundColour(ColoursOf(GetDatabase()).colourByName("NC_SH"), false);
    ShowScrollBar(handle(), SB_BOTH, FALSE);
}

// Fits the view to the part's contours. With no part, or one without a valid box, the view keeps
// its old extents and only a repaint is asked for.
void TextPreview::show(Part* shown)
{
    part = shown;
    Extent box;
    if (part)
        part->extents(box, TextPreviewExtentMask);
    if (part && box.isValid()) {
        const double grow = TextPreviewMargin * std::max(box.width(), box.height());
        // A box without size offers nothing to take a share of, so it grows by 1 instead of
        // staying a point.
        box.inflate(grow > 0 ? grow : 1);
        setExtents(box, false, nullptr);
        ShowScrollBar(handle(), SB_BOTH, FALSE);
    }
    invalidate();
}

// Leaves before begin() when there is nothing to show, so that begin() and end() stay paired.
int TextPreview::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!part || !dc)
        return 1;
    dc->begin();
    // Every contour in the tool colours' outline colour: a path's own tool colour may be the background's.
    Pen pen(ColoursOf(GetDatabase()).colourByName("TC_CT_O"));
    dc->pushPen(&pen);
    part->draw(&transform, nullptr, nullptr, 0, 0, 0, TextPreviewDrawMask);
    dc->popPen();
    dc->end();
    return 1;
}

// Null entries, entries without a LogFont and other font types are passed over. The names are
// copied, so the caller may delete the font list afterwards.
std::vector<std::string> TrueTypeFaces(const DynPtrArray<EnumeratedFont>& fonts)
{
    std::vector<std::string> out;
    for (const EnumeratedFont* font : fonts)
        if (font && font->logFont && (font->fontType & EnumeratedFont::TrueTypeFont))
            out.push_back(font->logFont->faceName().c_str());
    return out;
}

TextDialog::TextDialog(Window* parent, DynPtrArray<Island>* output, TextSettings* settings)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), output(output), settings(settings)
{
    // Islands already in the caller's list lie below this index and are left alone: with 3 there
    // beforehand, the dialog's own start at index 3.
    outputBase = output ? output->count() : 0;
    timer = new Timer(this, &TextDialog::onTimer, 100);
    DynPtrArray<EnumeratedFont> fonts;
    FontEnumerator enumerator;
    enumerator.enumerateAll(fonts);
    faceNames = TrueTypeFaces(fonts);
    fonts.deleteAllObjects();
}

// The busy flag and the stopped timer come first, so that no timer pass works on members already
// deleted. The islands are dropped before the preview part goes, because that part lists them too.
TextDialog::~TextDialog()
{
    busy = true;
    if (timer)
        timer->stop();
    delete timer;
    // Until OK they are the dialog's; after it, the caller's.
    if (!released)
        dropIslands(true);
    delete preview;
    delete textFont;
}

// Binds the controls to settings and workingText, then fills them through offerFaces(). The busy
// flag stays set meanwhile: a notice sent while a control is filled would otherwise reach
// changed(), which would store half-filled controls back into the settings.
int TextDialog::onInit(WindowMessage&)
{
    busy = true;
    HWND h = handle();
    fontList = new ComboBox(this, ItemFont);
    // A height of 0 would fold every outline into a point.
    heightEdit = new NumberEdit(this, ItemHeight, &settings->height, 0, 6, Units::smallDistance(), TextMaximumHeight);
    textEdit = new EditBox(this, ItemText, &workingText);
    spareChoice = new EditComboBox(this, ItemSpareChoice, &settings->spareChoice);
    spareChoice->enable(false);
    weightBar = new TrackBar(this, ItemWeight, &settings->weightStep, 1, 9);
    widthBar = new TrackBar(this, ItemWidth, &settings->widthStep, 0, 40);
    qualityBar = new TrackBar(this, ItemQuality, &settings->quality, 1, 15);
    italicCheck = new CheckBox(this, ItemItalic, &settings->italic);
    reversedCheck = new CheckBox(this, ItemReversed, &settings->reversed);
    stackedCheck = new CheckBox(this, ItemStacked, &settings->stacked);
    groupCheck = new CheckBox(this, ItemGroupAfter, &settings->groupAfter);

    fontList->onSelect(this, &TextDialog::onChanged);
    heightEdit->onChange(this, &TextDialog::onChanged);
    textEdit->onChange(this, &TextDialog::onChanged);
    spareChoice->onEditChange(this, &TextDialog::onChanged);
    for (TrackBar* bar : {weightBar, widthBar, qualityBar})
        bar->onScroll(this, &TextDialog::onChanged);
    for (int id : {int(ItemItalic), int(ItemReversed), int(ItemStacked), int(ItemGroupAfter)})
        onCommand(this, &TextDialog::onChanged, id);

    preview = new Part;
    // The template's item only lends its rectangle to the panel created on the next line.
    ShowWindow(GetDlgItem(h, ItemPreview), SW_HIDE);
    panel = new TextPreview(this, LayoutRule::constructWithRect(DialogItemRect(h, ItemPreview)));
    // Has to come before offerFaces(), whose loadControls() puts workingText into the edit.
    workingText = settings->text;
    offerFaces(faceNames);
    busy = false;
    // The font-chosen rule once: everything stored, a coarse preview, the text in its face.
    changed();
    return 1;
}

// Finds the font index again by name, ignoring case, because a face's position depends on the
// fonts offered. When the name is absent the old index stays, and namesFace() tells whether it
// still points at a face.
void TextDialog::offerFaces(const std::vector<std::string>& names)
{
    faceNames = names;
    if (!fontList)
        return;
    // The former value is put back at the end, not false: onInit() calls this with the flag set
    // and still needs it afterwards.
    const bool wasBusy = busy;
    busy = true;
    fontList->clear();
    for (size_t i = 0; i < faceNames.size(); ++i) {
        fontList->addString(faceNames[i].c_str(), static_cast<intptr_t>(i));
        if (_stricmp(faceNames[i].c_str(), settings->faceName.c_str()) == 0)
            settings->fontIndex = static_cast<int32_t>(i);
    }
    loadControls();
    busy = wasBusy;
}

void TextDialog::loadControls()
{
    const bool wasBusy = busy;
    busy = true;
    if (fontList) {
        // The item data holds the index into faceNames, so the row a face has in the list does not
        // matter. An index that names no face clears the selection.
        fontList->setCurSel(namesFace(settings->fontIndex) ? fontList->findData(settings->fontIndex) : -1);
    }
    for (Control* control : std::initializer_list<Control*>{heightEdit, textEdit, spareChoice, weightBar, widthBar,
                                                            qualityBar, italicCheck, reversedCheck, stackedCheck,
                                                            groupCheck})
        if (control)
            control->load();
    busy = wasBusy;
}

void TextDialog::storeControls()
{
    // A field that fails its check keeps the value it had.
    for (Control* control : std::initializer_list<Control*>{heightEdit, textEdit, spareChoice, weightBar, widthBar,
                                                            qualityBar, italicCheck, reversedCheck, stackedCheck,
                                                            groupCheck})
        if (control && control->validate())
            control->save();
    if (fontList) {
        const int index = fontList->getCurSel();
        // No selection stores -1, which namesFace() refuses, so regenerate() then builds nothing.
        settings->fontIndex = index >= 0 ? static_cast<int32_t>(fontList->itemData(index)) : -1;
    }
}

int TextDialog::onChanged(WindowMessage&)
{
    changed();
    return 0;
}

bool TextDialog::namesFace(int index) const
{
    return index >= 0 && index < static_cast<int>(faceNames.size());
}

// Setting ticks back to 0 postpones the fine build, so steady typing costs only builds at quality
// 1. Notices raised by the steps below come back here and end at the busy test.
void TextDialog::changed()
{
    if (busy)
        return;
    busy = true;
    storeControls();
    ticks = 0;
    quality = 1;
    regenerate(true);
    showTextInFace();
    busy = false;
}

void TextDialog::showTextInFace()
{
    if (!textEdit || !namesFace(settings->fontIndex))
        return;
    // Stands in when there is no screen context: -10 * 96 / 72 gives -13 in whole numbers. Windows
    // takes a negative font height as character height, a positive one as cell height.
    int height = -TextEditPoints * 96 / 72;
    if (HDC screen = GetDC(nullptr)) {
        height = -MulDiv(TextEditPoints, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
    }
    Font* face = Font::constructFromFace(faceNames[static_cast<size_t>(settings->fontIndex)].c_str(),
                                         IntPoint(0, height), 400, 0, 0, settings->italic ? FontItalic : 0);
    if (!face || !face->hfont()) {
        delete face;
        return;
    }
    // The edit gets the new font before the old one is deleted, since a control goes on drawing
    // with the handle it was given.
    SendMessageA(textEdit->handle(), WM_SETFONT, reinterpret_cast<WPARAM>(face->hfont()), TRUE);
    delete textFont;
    textFont = face;
}

int TextDialog::islandsMade() const
{
    return output ? output->count() - outputBase : 0;
}

// Empties the preview's list without deleting, then takes islands off the end of the output list
// down to outputBase. An island held by both lists is thus deleted once, and a second call finds
// nothing left to drop.
void TextDialog::dropIslands(bool deleteThem)
{
    if (preview)
        preview->islands.setSize(0);
    if (!output)
        return;
    while (output->count() > outputBase) {
        Island* island = output->removeAt(output->count() - 1, false);
        if (deleteThem)
            delete island;
    }
}

// Builds at the quality the caller has put in the quality field, not the one in settings. The
// builder appends to the output list, and what lies from outputBase on is then shared with the
// preview part. No usable face, empty text or no output list leaves the preview empty; before
// onInit() has made the panel, nothing happens.
void TextDialog::regenerate(bool resetTimer)
{
    if (!panel)
        return;
    timer->stop();
    dropIslands(true);
    if (namesFace(settings->fontIndex) && !workingText.isEmpty() && output) {
        builder.build(*settings, faceNames[static_cast<size_t>(settings->fontIndex)].c_str(), workingText.c_str(),
                      quality, *output);
        for (int i = outputBase; i < output->count(); ++i)
            preview->appendIsland(output->at(i));
    }
    preview->invalidate(true, true, true);
    panel->show(preview->islandCount() > 0 ? preview : nullptr);
    if (resetTimer)
        ticks = 0;
    timer->start();
}

int TextDialog::onTimer(void* self)
{
    static_cast<TextDialog*>(self)->tick();
    return 0;
}

// After a change, passes 1 to 11 see ticks at 0 to 10 and build nothing; the twelfth sees 11,
// about 1.2 seconds on, and builds at the chosen quality. After that fullQualityDone holds off
// further builds, until a change sets ticks back to 0 and the next pass clears the flag.
void TextDialog::tick()
{
    if (busy)
        return;
    if (ticks == 1)
        quality = 1;
    if (ticks > FullQualityTicks && !fullQualityDone) {
        busy = true;
        quality = settings->quality;
        // Passing false lets ticks run on. Set back to 0, it would clear fullQualityDone again and
        // the fine build would repeat over and over.
        regenerate(false);
        fullQualityDone = true;
        busy = false;
    } else if (ticks < FullQualityTicks) {
        fullQualityDone = false;
    }
    ++ticks;
}

int TextDialog::validate()
{
    busy = true;
    storeControls();
    // What is cut is built at the chosen quality, even when OK comes before the timer's full pass.
    quality = settings->quality;
    regenerate(false);
    // regenerate() has started the timer again, and a later pass would rebuild and drop islands
    // that now belong to the caller.
    timer->stop();
    accepted = preview && preview->islandCount() > 0 ? 1 : 0;
    // The preview part lets go of the islands without deleting them, so destroying it leaves the
    // caller's list intact.
    if (preview)
        preview->islands.setSize(0);
    released = true;
    settings->text = workingText;
    // The name is kept beside the index because offerFaces() goes by it in the next run.
    if (namesFace(settings->fontIndex))
        settings->faceName = faceNames[static_cast<size_t>(settings->fontIndex)].c_str();
    busy = false;
    return 0;
}

// The released flag stays false here, so the destructor drops again and finds nothing above
// outputBase.
int TextDialog::onCancel()
{
    busy = true;
    timer->stop();
    dropIslands(true);
    busy = false;
    return FormDialog::onCancel();
}
