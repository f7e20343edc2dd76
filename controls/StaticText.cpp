#include "controls/StaticText.h"

#include "controls/PromptDialog.h"

#include "framework/Bitmap.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Timer.h"

#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int HandCursorResource = 1027;
constexpr unsigned HoverDelay = 1000;

HCURSOR noteCursor()
{
    static HCURSOR cursor = [] {
        Cursor* fromResource = Cursor::constructFromResource(ResourceRef(HandCursorResource, ResourceModule().c_str()));
        HCURSOR c = fromResource && fromResource->isValid() ? fromResource->hcursor() : nullptr;
        if (fromResource)
            fromResource->borrowed = 1; // kept for the program's life
        delete fromResource;
        return c ? c : LoadCursorA(nullptr, IDC_HAND);
    }();
    return cursor;
}

} // namespace

// --- StaticText

StaticText::StaticText(Window* parent, int controlId) : Control(parent, controlId, -1, -1, ValueNone)
{
    setControlClass("STATIC");
}

StaticText::StaticText(Window* parent, LayoutRule* rule, unsigned style, const char* text, int controlId)
    : Control(parent, rule, style, controlId, -1, -1, ValueNone)
{
    setControlClass("STATIC");
    create();
    if (text)
        setText(text);
}

// --- IconStatic

IconStatic::IconStatic(Window* parent, int controlId, Icon* icon, bool owns)
    : Control(parent, controlId, -1, -1, ValueText)
{
    setControlClass("ICON");
    init();
    setIcon(icon, owns);
}

IconStatic::IconStatic(Window* parent, int controlId, Bitmap* bitmap, bool deleteBitmap, const IntPoint& size,
                       Colour mask)
    : Control(parent, controlId, -1, -1, ValueText)
{
    setControlClass("ICON");
    init();
    setIconFromBitmap(bitmap, deleteBitmap, size, mask);
}

IconStatic::IconStatic(Window* parent, LayoutRule* rule, unsigned style, int controlId, Bitmap* bitmap,
                       bool deleteBitmap, const IntPoint& size, Colour mask)
    : Control(parent, rule, style | SS_ICON, controlId, -1, -1, ValueText)
{
    setControlClass("STATIC");
    create();
    init();
    setIconFromBitmap(bitmap, deleteBitmap, size, mask);
}

IconStatic::~IconStatic()
{
    endHover();
    if (ownsIcon)
        delete iconObject;
    iconObject = nullptr;
    delete hoverTimer;
}

void IconStatic::init()
{
    bindString(nullptr);
    readOnly = 0;
    hoverTimer = new OneShotTimer(this, &IconStatic::onHoverTimer, HoverDelay);
}

Icon* IconStatic::setIcon(Icon* icon, bool owns)
{
    Icon* previous = iconObject;
    const int previousOwned = ownsIcon;
    ownsIcon = owns ? 1 : 0;
    iconObject = icon;
    if (handle())
        SendMessageA(handle(), STM_SETICON, reinterpret_cast<WPARAM>(icon ? icon->hicon() : nullptr), 0);
    if (previous && previousOwned && previous != icon) {
        delete previous;
        return nullptr;
    }
    return previous;
}

void IconStatic::setIconFromBitmap(Bitmap* bitmap, bool deleteBitmap, const IntPoint& size, Colour mask)
{
    if (!bitmap) {
        setIcon(nullptr, false);
        return;
    }
    IntPoint s = size;
    if (s.x < 1 || s.y < 1)
        s = bitmap->size();
    HIMAGELIST list = s.x > 0 && s.y > 0 ? ImageList_Create(s.x, s.y, ILC_COLORDDB | ILC_MASK, 0, 1) : nullptr;
    HICON made = nullptr;
    if (list) {
        if (bitmap->hbitmap() && ImageList_AddMasked(list, bitmap->hbitmap(), mask.value) >= 0)
            made = ImageList_GetIcon(list, 0, ILD_NORMAL);
        ImageList_Destroy(list);
    }
    if (deleteBitmap)
        delete bitmap;
    if (made)
        setIcon(Icon::constructFromHandle(made, true), true);
}

void IconStatic::setIconFromList(int index, void* imageList, bool destroyList)
{
    HIMAGELIST list = static_cast<HIMAGELIST>(imageList);
    if (!list || index < 0) {
        setIcon(nullptr, false);
        return;
    }
    HICON made = ImageList_GetIcon(list, index, ILD_NORMAL);
    setIcon(made ? Icon::constructFromHandle(made, true) : nullptr, made != nullptr);
    if (destroyList)
        ImageList_Destroy(list);
}

void IconStatic::setPrompt(const char* captionText, const char* promptText, String* variable, int lineCount,
                           const char* hintText)
{
    bindString(variable);
    if (variable)
        load();
    else
        textValue = "";
    caption = captionText ? captionText : "";
    prompt = promptText ? promptText : "";
    lines = lineCount;
    hint = hintText ? hintText : "";
}

int IconStatic::setReadOnly(int flag)
{
    const int previous = readOnly;
    readOnly = flag;
    return previous;
}

bool IconStatic::isHovering() const
{
    return hoverTimer && hoverTimer->isRunning();
}

void IconStatic::endHover()
{
    if (!hoverTimer || !hoverTimer->isRunning())
        return;
    hoverTimer->stop();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (handle() && GetCapture() == handle())
        ReleaseCapture();
}

int IconStatic::onMouseMove(WindowMessage& m)
{
    if (!boundVariable() || !hoverTimer)
        return 0;
    if (hoverTimer->isRunning()) {
        IntRect client;
        clientRect(client);
        const IntPoint p(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
        if (client.containsPoint(p))
            hoverTimer->restart();
        else
            endHover();
        return 0;
    }
    hoverTimer->restart();
    hoverTimer->start(false);
    SetCursor(noteCursor());
    if (handle())
        SetCapture(handle());
    return 0;
}

int IconStatic::onHoverTimer(void* self)
{
    IconStatic* icon = static_cast<IconStatic*>(self);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (icon->handle() && GetCapture() == icon->handle())
        ReleaseCapture();
    if (!icon->boundVariable())
        return 1;
    String note(icon->textValue);
    if (note.isEmpty())
        note = icon->hint;
    if (!note.isEmpty())
        icon->showNote(note);
    return 1;
}

int IconStatic::onButtonDown(WindowMessage&)
{
    endHover();
    if (readOnly || !boundVariable())
        return 0;
    editNote();
    return 0;
}

// --- StaticGroup

StaticGroup::StaticGroup(Window* parent, int controlId) : Control(parent, controlId, -1, -1, ValueNone)
{
    setControlClass("STATIC");
}

int StaticGroup::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(m.wParam) == handle())
            return 1;
        break;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_COMMAND:
        if (Window* above = parent())
            Window::sendMessage(above, m);
        break;
    default:
        break;
    }
    return Control::onMessage(m);
}

void IconStatic::showNote(const String& note)
{
    // The popup is the icon's child and goes by itself (or with the icon at the latest).
    new NotePopup(this, note.c_str(), true);
}

void IconStatic::editNote()
{
    // Edits the text value; the bound variable receives it when the control saves.
    PromptDialog* prompt = new PromptDialog(parent(), caption.c_str(), this->prompt.c_str(), &textValue, lines);
    prompt->run(1);
    delete prompt;
}
