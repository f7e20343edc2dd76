#include "controls/Button.h"

#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Timer.h"

#include <windows.h>

namespace {

constexpr int ButtonSetFocus = 6;  // BN_SETFOCUS
constexpr int ButtonKillFocus = 7; // BN_KILLFOCUS
constexpr int HandCursorResource = 1027;

// The font the button shows, as a borrowed Font the caller deletes; the GUI font when it has none.
Font* buttonFont(HWND h)
{
    HFONT font = h ? reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)) : nullptr;
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return Font::constructFromHandle(font);
}

HCURSOR handCursor()
{
    static HCURSOR cursor = [] {
        Cursor* fromResource = Cursor::constructFromResource(ResourceRef(HandCursorResource, ResourceModule().c_str()));
        HCURSOR c = fromResource && fromResource->isValid() ? fromResource->hcursor() : nullptr;
        if (fromResource)
            fromResource->borrowed = 1; // kept for the program's life
        delete fromResource;
        // Without the program's own hand the system's serves.
        return c ? c : LoadCursorA(nullptr, IDC_HAND);
    }();
    return cursor;
}

IntRect itemRect(const DRAWITEMSTRUCT* d)
{
    return IntRect(d->rcItem.left, d->rcItem.top, d->rcItem.right, d->rcItem.bottom);
}

} // namespace

// --- Button

Button::Button(Window* parent, int controlId) : Button(parent, controlId, ValueNone) {}

Button::Button(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : Button(parent, rule, style, controlId, ValueNone)
{
}

Button::Button(Window* parent, int controlId, int controlKind)
    : Control(parent, -1, ButtonSetFocus, ButtonKillFocus, controlKind)
{
    setControlClass("BUTTON");
    // Bound only now: the class name must be set before the item is looked up.
    controlIdValue = controlId;
    if (controlId >= 0)
        create();
}

Button::Button(Window* parent, LayoutRule* rule, unsigned style, int controlId, int controlKind)
    : Control(parent, rule, style, controlId, ButtonSetFocus, ButtonKillFocus, controlKind)
{
    setControlClass("BUTTON");
}

int Button::checkState()
{
    if (!handle())
        return 0;
    switch (SendMessageA(handle(), BM_GETCHECK, 0, 0)) {
    case BST_CHECKED: return 1;
    case BST_INDETERMINATE: return -1;
    default: return 0;
    }
}

int Button::isThreeState()
{
    if (!handle())
        return 0;
    const unsigned s = static_cast<unsigned>(GetWindowLongA(handle(), GWL_STYLE));
    return ((s & 5) == 5 || (s & 6) == 6) ? 1 : 0;
}

int Button::setCheck(int state)
{
    if (state < 0 && !isThreeState())
        state = 0;
    if (!handle())
        return 0;
    const WPARAM check = state < 0 ? BST_INDETERMINATE : (state ? BST_CHECKED : BST_UNCHECKED);
    return static_cast<int>(SendMessageA(handle(), BM_SETCHECK, check, 0));
}

// --- PushButton

PushButton::PushButton(Window* parent, int controlId) : Button(parent, controlId)
{
    addDialogCodes();
}

PushButton::PushButton(Window* parent, LayoutRule* rule, unsigned style, const char* text, int controlId)
    : Button(parent, rule, style, controlId)
{
    create();
    if (text)
        setText(text);
    addDialogCodes();
}

PushButton::~PushButton()
{
    delete flashTimer;
}

void PushButton::addDialogCodes()
{
    unsigned codes = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if ((cachedStyle() & 0x0B) == 0)
        codes |= DLGC_DEFPUSHBUTTON;
    setDialogCode(dialogCode() | codes);
}

int PushButton::onFlash(void* self)
{
    PushButton* button = static_cast<PushButton*>(self);
    button->highlighted = !button->highlighted;
    button->invalidate(nullptr, true);
    return 1;
}

void PushButton::startFlash(unsigned interval)
{
    if (flashTimer) {
        delete flashTimer;
        flashTimer = nullptr;
    } else {
        highlighted = 1;
        invalidate(nullptr, true);
    }
    flashTimer = new Timer(this, &PushButton::onFlash, interval, true);
}

void PushButton::stopFlash()
{
    if (!flashTimer)
        return;
    delete flashTimer;
    flashTimer = nullptr;
    if (highlighted) {
        highlighted = 0;
        invalidate(nullptr, true);
    }
}

void PushButton::drawFrame(DrawContext* context, IntRect& r, unsigned itemState)
{
    const bool selected = (itemState & ODS_SELECTED) != 0;
    const bool focused = (itemState & ODS_FOCUS) != 0;
    const bool disabled = (itemState & ODS_DISABLED) != 0;
    const int d = selected ? 1 : 0;
    if (context->openTheme(this, "BUTTON")) {
        const int state = selected ? 3 : (focused ? 2 : 0);
        context->drawThemeBackground(1, state, r);
        r = context->themeContentRect(1, state, r);
        context->closeTheme();
    } else {
        RECT rr{r.left, r.top, r.right, r.bottom};
        unsigned flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
        if (disabled)
            flags |= DFCS_INACTIVE;
        if (selected)
            flags |= DFCS_PUSHED;
        if (HDC dc = context->hdc())
            DrawFrameControl(dc, &rr, DFC_BUTTON, flags);
        r = IntRect(rr.left, rr.top, rr.right, rr.bottom);
        if (focused)
            context->focusRect(IntRect(r.left + d, r.top + d, r.right + d - 1, r.bottom + d - 1));
    }
    r.offsetX(d);
    r.offsetY(d);
}

void PushButton::drawText(DrawContext* context, const IntRect& r, unsigned itemState, const char* text, int hAlign,
                          int vAlign)
{
    context->setBkMode(TRANSPARENT);
    if (itemState & ODS_DISABLED) {
        // Etched: a light copy one pixel down and right under the shadow-coloured text.
        IntRect shifted = r;
        shifted.offsetX(1);
        shifted.offsetY(1);
        const Colour light = SystemColour(COLOR_BTNHIGHLIGHT);
        const Colour shadow = SystemColour(COLOR_BTNSHADOW);
        context->drawWrappedText(shifted, text, hAlign, vAlign, &light);
        context->drawWrappedText(r, text, hAlign, vAlign, &shadow);
        return;
    }
    context->drawWrappedText(r, text, hAlign, vAlign);
}

int PushButton::drawItem(void* record)
{
    const DRAWITEMSTRUCT* d = static_cast<const DRAWITEMSTRUCT*>(record);
    if (!d || d->CtlType != ODT_BUTTON)
        return 0;
    if (!d->hDC)
        return 1;
    DrawContext* context = new DrawContext();
    context->begin(d->hDC, 1);
    Font* font = buttonFont(handle());
    context->pushFont(font);
    paintButton(*context, itemRect(d), d->itemState);
    context->popFont();
    delete font;
    context->end();
    delete context;
    return 1;
}

void PushButton::paintButton(DrawContext& context, IntRect r, unsigned itemState)
{
    drawFrame(&context, r, itemState);
    if (highlighted) {
        context.setTextColor(SystemColour(COLOR_HIGHLIGHTTEXT));
        Brush fill(SystemColour(COLOR_HIGHLIGHT));
        context.fillRect(r, &fill);
    } else {
        context.setTextColor(SystemColour(COLOR_BTNTEXT));
    }
    const String caption = text();
    drawText(&context, r, itemState, caption.c_str(), 0, 0);
}

// --- LinkButton

LinkButton::LinkButton(Window* parent, LayoutRule* rule, unsigned style, const char* text, int controlId)
    // The link draws itself: whatever button type the caller named becomes owner-drawn.
    : Button(parent, rule, (style & ~0x0Fu) | BS_OWNERDRAW, controlId)
{
    create();
    if (text)
        setText(text);
    unsigned codes = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if ((cachedStyle() & 0x0B) == 0)
        codes |= DLGC_DEFPUSHBUTTON;
    setDialogCode(dialogCode() | codes);
}

int LinkButton::hitText(const IntPoint& point)
{
    if (!isEnabled())
        return 0;
    DrawContext* context = beginDraw();
    if (!context)
        return 0;
    Font* font = buttonFont(handle());
    context->pushFont(font);
    const String caption = text();
    const IntPoint extent = context->textExtent(caption);
    context->popFont();
    delete font;
    endDraw(context);
    IntRect client;
    clientRect(client);
    const unsigned s = cachedStyle();
    int left;
    if (s & BS_RIGHT && !(s & BS_LEFT))
        left = client.right - extent.x;
    else if (s & BS_LEFT && !(s & BS_RIGHT))
        left = client.left;
    else
        left = client.left + (client.right - extent.x - client.left) / 2;
    const int top = client.top + (client.bottom - client.top - extent.y) / 2;
    return IntRect(left, top, left + extent.x, top + extent.y).containsPoint(point) ? 1 : 0;
}

void LinkButton::setHover(bool flag)
{
    if ((hover != 0) == flag)
        return;
    hover = flag ? 1 : 0;
    invalidate(nullptr, true);
    update();
    if (flag) {
        SetCursor(handCursor());
        if (handle())
            SetCapture(handle());
    } else {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        if (handle() && GetCapture() == handle())
            ReleaseCapture();
    }
}

int LinkButton::onMouseMove(WindowMessage& m)
{
    if (isEnabled()) {
        const IntPoint p(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
        setHover(hitText(p) != 0);
    } else {
        setHover(false);
    }
    return 0;
}

int LinkButton::onButtonDown(WindowMessage& m)
{
    if (hover && m.isButton(1) && isEnabled()) {
        setHover(false);
        WindowMessage record;
        WindowMessage::command(record, reinterpret_cast<LPARAM>(handle()), controlId(), 0);
        Window* target = ancestorWithHandle();
        record.hwnd = target ? target->handle() : nullptr;
        Window::sendMessage(target, record);
    }
    return 1;
}

int LinkButton::onButtonUp(WindowMessage&)
{
    return 1;
}

int LinkButton::drawItem(void* record)
{
    const DRAWITEMSTRUCT* d = static_cast<const DRAWITEMSTRUCT*>(record);
    if (!d || d->CtlType != ODT_BUTTON)
        return 0;
    if (!d->hDC)
        return 1;
    DrawContext* context = new DrawContext();
    context->begin(d->hDC, 1);
    const IntRect item = itemRect(d);
    Brush face(SystemColour(COLOR_BTNFACE));
    context->fillRect(item, &face);
    Colour colour = SystemColour(COLOR_BTNTEXT);
    if (d->itemState & ODS_DISABLED)
        colour = SystemColour(COLOR_BTNSHADOW);
    else if (hover)
        colour = SystemColour(COLOR_HIGHLIGHT);
    const int previousMode = context->setBkMode(TRANSPARENT);
    Font* base = buttonFont(handle());
    LogFont underlined = base->logFont();
    delete base;
    underlined.lfUnderline = 1;
    Font* font = new Font(underlined);
    context->pushFont(font);
    IntRect client;
    clientRect(client);
    const unsigned s = cachedStyle();
    int hAlign = 0;
    if (s & BS_RIGHT && !(s & BS_LEFT))
        hAlign = 1;
    else if (s & BS_LEFT && !(s & BS_RIGHT))
        hAlign = 2;
    const String caption = text();
    context->drawWrappedText(client, caption.c_str(), hAlign, 0, &colour);
    context->popFont();
    delete font;
    context->setBkMode(previousMode);
    if (d->itemState & ODS_FOCUS)
        context->focusRect(IntRect(client.left + 2, client.top + 2, client.right - 3, client.bottom - 3));
    context->end();
    delete context;
    return 1;
}

// --- RadioButton

RadioButton::RadioButton(Window* parent, int controlId) : Button(parent, controlId) {}

RadioButton::RadioButton(Window* parent, LayoutRule* rule, unsigned style, const char* text, int controlId)
    : Button(parent, rule, style | BS_RADIOBUTTON, controlId)
{
    create();
    if (text)
        setText(text);
}

// --- CheckBox

CheckBox::CheckBox(Window* parent, int controlId, int* variable) : Button(parent, controlId, ValueInt)
{
    bindInt(variable);
    load();
}

CheckBox::CheckBox(Window* parent, LayoutRule* rule, unsigned style, const char* text, int* variable, int controlId)
    : Button(parent, rule, style | BS_CHECKBOX, controlId, ValueInt)
{
    create();
    if (text)
        setText(text);
    bindInt(variable);
    load();
}

int CheckBox::save()
{
    intValue = checkState();
    return ValueLink::save();
}

int CheckBox::load()
{
    const int answer = ValueLink::load();
    if (answer)
        setCheck(intValue);
    return answer;
}

// --- RadioGroup

RadioGroup::RadioGroup(Window* parent, int groupId, int first, int last, int* variable)
    : Control(parent, groupId, -1, -1, ValueInt)
{
    const int low = first < last ? first : last;
    const int high = first < last ? last : first;
    firstId = low;
    for (int id = low; id <= high; ++id) {
        RadioButton* b = new RadioButton(parent, id);
        b->setHandler(this, &RadioGroup::onButtonClick);
        buttons.insertAt(b, -1);
    }
    buttonCount = buttons.count();
    finishConstruction(variable);
}

RadioGroup::RadioGroup(Window* parent, unsigned style, int groupId, const DynPtrArray<RadioButton>& list, int* variable)
    : Control(parent, new LayoutRule(), style, groupId, -1, -1, ValueInt)
{
    for (RadioButton* b : list) {
        if (!b)
            continue;
        b->setHandler(this, &RadioGroup::onButtonClick);
        buttons.insertAt(b, -1);
    }
    buttonCount = buttons.count();
    // An empty list gives a group of no buttons that never selects anything.
    firstId = buttonCount ? buttons.at(0)->controlId() : 0;
    finishConstruction(variable);
}

RadioGroup::~RadioGroup()
{
    // The buttons may be gone already (their parent deletes its children one by one); the relay is taken
    // off those that are still there, so that none calls into a deleted group.
    Window* owner = parent();
    for (RadioButton* b : buttons)
        if (owner && owner->children().indexOf(b) >= 0)
            b->removeCommand(this, &RadioGroup::onButtonClick, b->controlId(), 0, b->handle());
    buttons.setSize(0);
}

void RadioGroup::finishConstruction(int* variable)
{
    selected = -1;
    intValue = -1;
    bindInt(variable);
    load();
}

RadioButton* RadioGroup::button(int index) const
{
    return index >= 0 && index < buttonCount ? buttons.at(index) : nullptr;
}

int RadioGroup::select(int index)
{
    if (index < 0 || index >= buttonCount)
        index = -1;
    if (index != selected) {
        if (RadioButton* old = button(selected))
            old->setCheck(0);
        selected = index;
        if (RadioButton* now = button(selected))
            now->setCheck(1);
    }
    return selected >= 0 ? 1 : 0;
}

int RadioGroup::onButtonClick(WindowMessage& m)
{
    // Only clicks: the focus notices of BS_NOTIFY buttons reach this list too and must not deselect.
    if (HIWORD(m.wParam) != BN_CLICKED)
        return 0;
    const int answer = select(static_cast<int>(LOWORD(m.wParam)) - firstId);
    WindowMessage record;
    WindowMessage::command(record, reinterpret_cast<LPARAM>(handle()), controlId(), 0);
    record.hwnd = handle();
    dispatchCommand(record);
    return answer;
}

int RadioGroup::save()
{
    intValue = selected;
    return ValueLink::save();
}

int RadioGroup::load()
{
    const int answer = ValueLink::load();
    select(intValue);
    return answer;
}

void RadioGroup::enableWindow()
{
    for (RadioButton* b : buttons)
        b->enableWindow();
    if (handle())
        EnableWindow(handle(), TRUE);
}

void RadioGroup::disableWindow()
{
    for (RadioButton* b : buttons)
        b->disableWindow();
    if (handle())
        EnableWindow(handle(), FALSE);
}
