/*
 * Turns a view settings record into plain control values and back, and runs the page that edits
 * them. The page's constructor fills choices from the record, the controls and buttons change
 * choices, and validate() writes them to the record once the controls are accepted. The text
 * colour is picked in the font dialog, the other four colours with their own buttons. Each swatch
 * is painted with a brush that the page owns and makes anew when the colour changes.
 */
#include "windows/items/View3DSettingsSheet.h"

#include "controls/Button.h"
#include "foundation/Dictionary.h"
#include "framework/CommonDialogs.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "items/model/View3DSettings.h"
#include "windows/items/View3DWindow.h"

#include <windows.h>

#include <memory>

namespace {

constexpr int MsgView3DSheetTitle = 1918;
constexpr int MsgView3DPageCaption = 2100;

// The radio index of each view code, and back; the opposite codes are the plain ones shifted by three bits.
const int View3DRadioCodes[] = {1, 2, 4, 0};

// Code 16 is 8 or more, so opposite becomes 1 and 16 >> 3 = 2 gives radio 1. Code 0, and a plain
// code that is not in the table, end at radio 3.
int View3DRadioOfCode(int code, int& opposite)
{
    opposite = code >= 8 ? 1 : 0;
    const int plain = opposite ? code >> 3 : code;
    for (int i = 0; i < 4; ++i)
        if (View3DRadioCodes[i] == plain)
            return i;
    return 3;
}

// The swatch beside each colour button, in the order of View3DPageChoices::colours.
const int View3DSwatchItems[] = {View3DSettingsPage::ItemBackSwatch, View3DSettingsPage::ItemLineSwatch,
                                 View3DSettingsPage::ItemFaceSwatch, View3DSettingsPage::ItemTextSwatch,
                                 View3DSettingsPage::ItemDimSwatch};
// The 0 keeps the text colour's place, so that one index serves colours, swatches and buttons
// alike; onInit skips it.
const int View3DColourButtons[] = {View3DSettingsPage::ItemBackColour, View3DSettingsPage::ItemLineColour,
                                   View3DSettingsPage::ItemFaceColour, 0, View3DSettingsPage::ItemDimColour};

}  // namespace

View3DPageChoices View3DChoicesOf(const View3DSettings& settings, bool rotating)
{
    View3DPageChoices c;
    c.view = View3DRadioOfCode(settings.viewCode, c.opposite);
    c.rotate = rotating ? 1 : 0;
    c.annotate = settings.annotate;
    c.lines = settings.drawLines;
    c.faces = settings.drawFaces;
    // The radio index runs against the flag: solidFaces 1 is index 0.
    c.solid = settings.solidFaces ? 0 : 1;
    c.colours[0] = settings.backColour;
    c.colours[1] = settings.lineColour;
    c.colours[2] = settings.faceColour;
    c.colours[3] = settings.textColour;
    c.colours[4] = settings.dimLineColour;
    c.font.assign(settings.font);
    return c;
}

void ApplyView3DChoices(View3DSettings& settings, const View3DPageChoices& c, bool coloursOnly)
{
    settings.backColour = c.colours[0];
    settings.lineColour = c.colours[1];
    settings.faceColour = c.colours[2];
    settings.textColour = c.colours[3];
    settings.dimLineColour = c.colours[4];
    settings.font.assign(c.font);
    if (coloursOnly)
        return;
    settings.drawLines = c.lines;
    settings.drawFaces = c.faces;
    settings.solidFaces = c.solid == 0 ? 1 : 0;
    settings.mirror = c.opposite;
    settings.annotate = c.annotate;
    settings.autoRotate = c.rotate;
    // An index outside 0 to 3 falls back to 3, which is code 0. Index 1 with opposite set passes
    // the plain code 2 and the opposite flag separately.
    settings.setViewCode(View3DRadioCodes[c.view >= 0 && c.view < 4 ? c.view : 3], c.opposite);
    // A model drawn with neither would show nothing.
    if (!settings.drawLines && !settings.drawFaces)
        settings.drawLines = 1;
}

// The page points into the window's own record, so the window must outlive it. Without a window
// settings stays null: choices keep their defaults and validate() writes nothing.
View3DSettingsPage::View3DSettingsPage(PropertySheet* sheet, View3DWindow* window, bool coloursOnly)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(MsgView3DPageCaption)), window(window),
      settings(window ? &window->settings() : nullptr), coloursOnly(coloursOnly)
{
    if (settings)
        choices = View3DChoicesOf(*settings, window->isAutoRotating());
}

View3DSettingsPage::View3DSettingsPage(PropertySheet* sheet, View3DSettings* settings, bool coloursOnly)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(MsgView3DPageCaption)), window(nullptr),
      settings(settings), coloursOnly(coloursOnly)
{
    if (settings)
        choices = View3DChoicesOf(*settings, false);
}

View3DSettingsPage::~View3DSettingsPage()
{
    // The swatches only borrow these brushes while painting, so the page deletes them.
    for (HBRUSH__* brush : swatchBrushes)
        if (brush)
            DeleteObject(brush);
}

int View3DSettingsPage::onInit(WindowMessage&)
{
    // The controls are given pointers into choices, which the constructor has filled. Ids 2504 to
    // 2507 span the view radios, matching index 0 to 3, and 2502 to 2503 the solid and see-through
    // pair.
    Control* viewGroup = new RadioGroup(this, ItemViewGroup, ItemFront, ItemFree, &choices.view);
    Control* solidGroup = new RadioGroup(this, ItemDrawGroup, ItemSolid, ItemSeeThrough, &choices.solid);
    Control* switches[] = {
        new CheckBox(this, ItemOpposite, &choices.opposite), new CheckBox(this, ItemRotate, &choices.rotate),
        new CheckBox(this, ItemAnnotate, &choices.annotate), new CheckBox(this, ItemDraw, &choices.lines),
        new CheckBox(this, ItemFaces, &choices.faces),
    };
    for (int item : View3DColourButtons)
        if (item)
            onButton(this, &View3DSettingsPage::onColourButton, item);
    onButton(this, &View3DSettingsPage::onFontButton, ItemFont);
    addHandler(this, &View3DSettingsPage::onSwatchDraw, WM_CTLCOLORSTATIC);
    firstInvalidControl();   // loads every control from its choice
    // Disabled here are the choices that ApplyView3DChoices skips for coloursOnly; the colour and
    // font buttons stay usable.
    if (coloursOnly) {
        viewGroup->disableWindow();
        solidGroup->disableWindow();
        for (Control* box : switches)
            box->disableWindow();
    }
    return 1;
}

int View3DSettingsPage::onSwatchDraw(WindowMessage& m)
{
    const HWND control = reinterpret_cast<HWND>(m.lParam);
    for (int i = 0; i < 5; ++i) {
        if (GetDlgItem(handle(), View3DSwatchItems[i]) != control)
            continue;
        const COLORREF wanted = RGB(choices.colours[i].red(), choices.colours[i].green(), choices.colours[i].blue());
        // The null test is needed for black: RGB(0, 0, 0) is 0, the value swatchMade starts with,
        // so comparing colours alone would leave a black swatch without a brush.
        if (!swatchBrushes[i] || swatchMade[i] != wanted) {
            if (swatchBrushes[i])
                DeleteObject(swatchBrushes[i]);
            swatchBrushes[i] = CreateSolidBrush(wanted);
            swatchMade[i] = wanted;
        }
        return static_cast<int>(reinterpret_cast<intptr_t>(swatchBrushes[i]));
    }
    return 0;
}

// Repainting makes the swatch send WM_CTLCOLORSTATIC again, and onSwatchDraw then notices the new
// colour.
void View3DSettingsPage::paintSwatch(int item)
{
    if (HWND swatch = GetDlgItem(handle(), item))
        InvalidateRect(swatch, nullptr, TRUE);
}

int View3DSettingsPage::onColourButton(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    for (int i = 0; i < 5; ++i) {
        if (View3DColourButtons[i] != id)
            continue;
        ColourChoice chosen;
        ChooseColour(chosen, this, choices.colours[i], true);
        if (chosen.chosen) {
            choices.colours[i] = chosen.colour;
            paintSwatch(View3DSwatchItems[i]);
        }
    }
    return 1;
}

int View3DSettingsPage::onFontButton(WindowMessage&)
{
    std::unique_ptr<Font> font(choices.font.createFont(nullptr, 1));
    FontDialog dialog(this, font.get(), choices.colours[3], false);
    // The effects give the font dialog its colour choice, which is read back below as the text
    // colour.
    dialog.setEffects(true);
    if (!dialog.run())
        return 1;
    const LogFont& chosen = dialog.logFont();
    choices.font.face = chosen.faceName();
    choices.font.height = dialog.pointSize();
    choices.font.bold = dialog.isBold() ? 1 : 0;
    choices.font.italic = dialog.isItalic() ? 1 : 0;
    choices.colours[3] = dialog.colour();
    paintSwatch(ItemTextSwatch);
    return 1;
}

int View3DSettingsPage::validate()
{
    // The base check comes first; its refusal is passed on with the record untouched.
    const int refused = CaptionedDialog::validate();
    if (refused || !settings)
        return refused;
    ApplyView3DChoices(*settings, choices, coloursOnly);
    return 0;
}

// PSH_NOAPPLYNOW leaves out the Apply button, so the user commits the page with OK.
View3DSettingsSheet::View3DSettingsSheet(View3DWindow* window, bool coloursOnly)
    : PropertySheet(window, DictionaryText(MsgView3DSheetTitle), PSH_NOAPPLYNOW, false)
{
    page = new View3DSettingsPage(this, window, coloursOnly);
    addPage(page);
}
