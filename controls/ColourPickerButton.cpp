#include "controls/ColourPickerButton.h"

#include "controls/ToolTip.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/CommonDialogs.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/Menu.h"

#include <windows.h>

namespace {

constexpr int OtherColourMessage = 145; // the free-choice entry, shown with "..."
constexpr int ArrowSpace = 9;            // the drop-down arrow's column, left of the right edge

// 16 x 8 dialog units.
IntPoint swatchSize()
{
    const IntPair pixels = IntPair(16, 8).inPixels();
    return IntPoint(pixels.x, pixels.y);
}

} // namespace

ColourPickerButton::ColourPickerButton(Window* dialog, int itemId, Colour* bound, const char* caption,
                                       ToolTip* tooltip)
    : PushButton(dialog, itemId), target(bound)
{
    if (caption && *caption)
        setTextF("%s", caption);
    setUp(tooltip);
}

ColourPickerButton::ColourPickerButton(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                       Colour* bound, const char* caption, ToolTip* tooltip)
    : PushButton(parent, rule, style | BS_OWNERDRAW, caption, controlId), target(bound)
{
    setUp(tooltip);
}

void ColourPickerButton::setUp(ToolTip* tooltip)
{
    if (target)
        colour = *target;
    if (tooltip) {
        const String caption = text();
        if (!caption.isEmpty())
            tooltip->addTool(this, caption.c_str());
    }
    setHandler(this, &ColourPickerButton::onClicked);
}

ColourPickerButton::~ColourPickerButton()
{
    names.deleteAllObjects();
    colours.clear();
}

int ColourPickerButton::save()
{
    if (!target)
        return 0;
    *target = colour;
    return 1;
}

int ColourPickerButton::load()
{
    if (!target)
        return 0;
    if (target->value != colour.value)
        setColour(*target);
    return 1;
}

void ColourPickerButton::setColour(Colour value)
{
    colour = value;
    invalidate();
}

void ColourPickerButton::onSysColorChange()
{
    invalidate();
}

void ColourPickerButton::addColour(Colour value, const char* name)
{
    if (colours.isEmpty()) {
        colours.insertAt(colour, -1);
        names.insertAt(new String(String().format("%s...", TheDictionary().text(OtherColourMessage))), -1);
    }
    const int before = colours.count() - 1;
    colours.insertAt(value, before);
    names.insertAt(new String(name ? name : ""), before);
}

void ColourPickerButton::paintButton(DrawContext& context, IntRect r, unsigned itemState)
{
    drawFrame(&context, r, itemState);
    const bool disabled = (itemState & ODS_DISABLED) != 0;
    IntRect swatch = r;
    if (!colours.isEmpty()) {
        const int y = r.top + (r.height() - 6) / 2;
        IntPoint arrow[3] = {IntPoint(r.right - 8, y), IntPoint(r.right - 5, y + 6), IntPoint(r.right - 2, y)};
        Brush fill(SystemColour(disabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
        Pen edge(fill.colour);
        context.pushPen(&edge);
        context.fillPolygon(arrow, 3, &fill);
        context.popPen();
        swatch.right -= ArrowSpace;
    }
    const String caption = text();
    if (!caption.isEmpty()) {
        const IntPoint s = swatchSize();
        const IntPoint t = context.textExtent(caption);
        // Under the swatch when both fit, else to its right when that fits, else no text.
        IntRect textArea;
        if (s.x < swatch.width() && s.y + t.y + 4 < swatch.height()) {
            textArea = IntRect(swatch.left, swatch.top + s.y + 2, swatch.right, swatch.bottom);
            swatch.bottom = swatch.top + s.y;
            context.setTextColor(SystemColour(COLOR_BTNTEXT));
            drawText(&context, textArea, itemState, caption.c_str(), 0, 2);
        } else if (t.x + s.x + 12 < swatch.width() && t.y < swatch.height()) {
            textArea = IntRect(swatch.right - t.x - 10, swatch.top, swatch.right, swatch.bottom);
            swatch.right = swatch.right - t.x - 12;
            context.setTextColor(SystemColour(COLOR_BTNTEXT));
            drawText(&context, textArea, itemState, caption.c_str(), 2, 0);
        }
    }
    const IntRect box(swatch.left + 2, swatch.top + 2, swatch.right - 3, swatch.bottom - 3);
    // An outline in the text colour would vanish around a swatch of that very colour.
    const Colour windowText = SystemColour(COLOR_WINDOWTEXT);
    Pen outline(colour.value == windowText.value ? SystemColour(COLOR_WINDOW) : windowText);
    Brush fill(colour);
    context.pushPen(&outline);
    context.pushBrush(&fill);
    context.rectangle(box);
    context.popBrush();
    context.popPen();
}

void ColourPickerButton::chooseInDialog()
{
    ColourChoice choice;
    Application* app = TheApp();
    ChooseColour(choice, this, colour, false, app ? app->customColourTable() : nullptr);
    if (choice.chosen)
        setColour(choice.colour);
}

int ColourPickerButton::onClicked(WindowMessage&)
{
    if (colours.isEmpty()) {
        chooseInDialog();
        return 1;
    }
    const int n = colours.count();
    colours.at(n - 1) = colour;
    IntRect r;
    windowRect(r);
    PopupMenu menu(this, IntPoint(r.left, r.bottom));
    for (int i = 0; i < n; ++i)
        menu.appendOwnerDraw(new OwnerDrawMenuItem(colours.at(i), names.at(i)->c_str()), FirstCommand + i);
    unsigned flags = TPM_LEFTALIGN;
    IntPoint at(r.left, r.bottom);
    // Near the bottom of the screen the menu opens upwards, from the button's top.
    if (at.y + menu.menuHeight() > WorkArea().bottom) {
        at = IntPoint(r.left, r.top);
        flags |= TPM_BOTTOMALIGN;
    }
    const int chosen = menu.track(true, flags, &at) - FirstCommand;
    if (chosen == n - 1)
        chooseInDialog();
    else if (chosen >= 0 && chosen < n)
        setColour(colours.at(chosen));
    return 1;
}
