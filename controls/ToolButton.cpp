#include "controls/ToolButton.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ToolBar.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <windows.h>

namespace {

// Labels and hosted controls are 12 dialog units high.
int itemHeight()
{
    return IntPair(0, 12).inPixels().y;
}

// A line that includes both end points (the context's line leaves out the last pixel).
void edge(DrawContext& context, Pen* pen, IntPoint from, IntPoint to)
{
    context.pushPen(pen);
    if (from.x == to.x)
        to.y += to.y >= from.y ? 1 : -1;
    else
        to.x += to.x >= from.x ? 1 : -1;
    context.line(from, to);
    context.popPen();
}

} // namespace

// ---- ToolButton: the separator

String ToolButton::name() const { return String("Separator"); }
int ToolButton::image() const { return -1; }
int ToolButton::id() const { return -1; }
int ToolButton::command() const { return id(); }
int ToolButton::isDown() const { return pressed; }
int ToolButton::setChecked(int) { return 0; }
IntPoint ToolButton::preferredSize() const { return IntPoint(0, 0); }
IntRect ToolButton::rect() const { return itemRect; }
void ToolButton::setRect(const IntRect& r) { itemRect = r; }
void ToolButton::setBar(ToolBar* bar) { owner = bar; }

int ToolButton::setEnabled(int state)
{
    const int changed = (state != 0) != (enabled != 0);
    enabled = state ? 1 : 0;
    return changed;
}

int ToolButton::paint(DrawContext& context, Pen* highlight, Pen* shadow)
{
    const IntRect& r = itemRect;
    if (r.left == r.right && r.top != r.bottom) {
        context.pushPen(shadow);
        context.line(IntPoint(r.left, r.top), IntPoint(r.right, r.bottom));
        context.popPen();
        context.pushPen(highlight);
        context.line(IntPoint(r.left + 1, r.top), IntPoint(r.right + 1, r.bottom));
        context.popPen();
    } else if (r.top == r.bottom && r.left != r.right) {
        context.pushPen(shadow);
        context.line(IntPoint(r.left, r.top), IntPoint(r.right, r.bottom));
        context.popPen();
        context.pushPen(highlight);
        context.line(IntPoint(r.left, r.top + 1), IntPoint(r.right, r.bottom + 1));
        context.popPen();
    }
    return 0;
}

int ToolButton::paintFrame(DrawContext&) { return 0; }
void ToolButton::adjustControlRect(IntRect&) {}
void ToolButton::attachHandlers() {}
void ToolButton::detachHandlers() {}
Control* ToolButton::control() const { return nullptr; }

// ---- TextToolButton

TextToolButton::TextToolButton(const char* label, int itemWidth, int align)
    : text(label ? label : ""), textAlign(align), width(itemWidth)
{
}

IntPoint TextToolButton::preferredSize() const
{
    return IntPoint(width, itemHeight());
}

int TextToolButton::paint(DrawContext& context, Pen*, Pen*)
{
    const int mode = context.setBkMode(TRANSPARENT);
    const Colour previous = context.setTextColor(SystemColour(COLOR_BTNTEXT));
    // The wrapped text's alignment codes are the label's: 0 centred, 1 right, others left.
    context.drawWrappedText(itemRect, text.c_str(), textAlign, 0);
    context.setTextColor(previous);
    context.setBkMode(mode);
    return 0;
}

// ---- ImageToolButton

ImageToolButton::ImageToolButton(int command, int imageNumber, const char* tip, bool isChecked, const IntPoint& units)
    : imageIndex(imageNumber), size(units), text(tip ? tip : ""), commandId(command), checked(isChecked ? 1 : 0)
{
}

int ImageToolButton::setChecked(int state)
{
    const int changed = (state != 0) != (checked != 0);
    checked = state ? 1 : 0;
    return changed;
}

IntPoint ImageToolButton::preferredSize() const
{
    const IntPair pixels = IntPair(size.x, size.y).inPixels();
    return IntPoint(pixels.x, pixels.y);
}

int ImageToolButton::paintFrame(DrawContext& context)
{
    // The frame's pixels run from left/top to one short of right/bottom.
    const IntPoint a(itemRect.left, itemRect.top);
    const IntPoint b(itemRect.right - 1, itemRect.bottom - 1);
    if (isDown() || hot) {
        Pen light(SystemColour(COLOR_BTNHIGHLIGHT));
        Pen dark(SystemColour(COLOR_BTNSHADOW));
        Pen* topLeft = isDown() ? &dark : &light;
        Pen* bottomRight = isDown() ? &light : &dark;
        edge(context, topLeft, a, IntPoint(a.x, b.y));
        edge(context, topLeft, a, IntPoint(b.x, a.y));
        edge(context, bottomRight, IntPoint(b.x, a.y), b);
        edge(context, bottomRight, IntPoint(a.x, b.y), b);
    } else {
        Brush face(SystemColour(COLOR_BTNFACE));
        context.frameRect(itemRect, &face);
    }
    return 1;
}

int ImageToolButton::paint(DrawContext& context, Pen*, Pen*)
{
    paintFrame(context);
    if (checked)
        context.hatchRect(IntRect(itemRect.left + 1, itemRect.top + 1, itemRect.right - 1, itemRect.bottom - 1),
                          SystemColour(COLOR_BTNHIGHLIGHT));
    if (imageIndex >= 0 && owner) {
        const IntPoint imageArea = owner->imageSize();
        IntPoint at(itemRect.left + (itemRect.width() - imageArea.x) / 2,
                    itemRect.top + (itemRect.height() - imageArea.y) / 2);
        if (isDown())
            at.add(IntPoint(1, 1));
        owner->drawImage(context, at, imageIndex, enabled != 0);
    }
    return 1;
}

// ---- ControlToolButton

ControlToolButton::~ControlToolButton()
{
    if (ownsControl)
        delete hosted;
    hosted = nullptr;
}

void ControlToolButton::setControl(ToolBar* bar, Control* newControl, bool owns, int itemWidth, const char* itemText)
{
    if (hosted) {
        detachHandlers();
        if (ownsControl)
            delete hosted;
    }
    hosted = newControl;
    ownsControl = owns ? 1 : 0;
    width = itemWidth;
    text = itemText ? itemText : "";
    owner = bar;
    if (!hosted) {
        controlId = -1;
        return;
    }
    controlId = hosted->controlId();
    attachHandlers();
    if (hosted->parent() != bar)
        setBar(bar);
    hosted->show(SW_SHOW);
}

IntPoint ControlToolButton::preferredSize() const
{
    return IntPoint(width, itemHeight());
}

void ControlToolButton::setRect(const IntRect& r)
{
    itemRect = r;
    if (!hosted)
        return;
    const int preferred = preferredSize().y;
    IntRect placed(r.left, r.top + (r.height() - preferred) / 2, r.right, 0);
    placed.bottom = placed.top + preferred;
    adjustControlRect(placed);
    hosted->setRect(placed, true);
}

void ControlToolButton::setBar(ToolBar* bar)
{
    owner = bar;
    if (!hosted || !bar)
        return;
    detachHandlers();
    hosted->setParent(bar, false, false);
    hosted->recreate();
    attachHandlers();
}

int ControlToolButton::setEnabled(int state)
{
    if ((state != 0) == (enabled != 0))
        return 0;
    if (hosted)
        hosted->enable(state != 0);
    enabled = state ? 1 : 0;
    return 1;
}

int ControlToolButton::paint(DrawContext&, Pen*, Pen*)
{
    return 0;
}

// ---- ComboToolButton

ComboToolButton::ComboToolButton(ToolBar* bar, ComboBox* combo, bool owns, int itemWidth, const char* itemText)
{
    setControl(bar, combo, owns, itemWidth, itemText);
}

ComboToolButton::~ComboToolButton()
{
    detachHandlers();
}

ComboBox* ComboToolButton::combo() const
{
    return static_cast<ComboBox*>(control());
}

void ComboToolButton::adjustControlRect(IntRect& r)
{
    r.bottom = r.top + 150;
}

void ComboToolButton::attachHandlers()
{
    if (ComboBox* c = combo())
        c->onSelect(this, &ComboToolButton::onSelectionChange);
}

void ComboToolButton::detachHandlers()
{
    if (ComboBox* c = combo())
        c->removeSelChange(this, &ComboToolButton::onSelectionChange);
}

int ComboToolButton::onSelectionChange(WindowMessage&)
{
    combo()->save();
    if (owner)
        owner->fire(this);
    return 0;
}

// ---- EditToolButton

EditToolButton::EditToolButton(ToolBar* bar, EditBox* field, bool owns, int itemWidth, const char* itemText)
{
    setControl(bar, field, owns, itemWidth, itemText);
}

EditToolButton::~EditToolButton()
{
    detachHandlers();
}

EditBox* EditToolButton::edit() const
{
    return static_cast<EditBox*>(control());
}

void EditToolButton::attachHandlers()
{
    if (EditBox* e = edit()) {
        e->addHandler(this, &EditToolButton::onCharacter, WM_CHAR);
        e->onChange(this, &EditToolButton::onTextChange);
    }
}

void EditToolButton::detachHandlers()
{
    if (EditBox* e = edit()) {
        e->removeHandler(this, &EditToolButton::onCharacter, WM_CHAR);
        e->removeOnChange(this, &EditToolButton::onTextChange);
    }
}

int EditToolButton::onCharacter(WindowMessage& m)
{
    if ((m.wParam == ')' || m.wParam == '\r') && owner)
        owner->fire(this);
    return 0;
}

int EditToolButton::onTextChange(WindowMessage&)
{
    edit()->save();
    return 0;
}
