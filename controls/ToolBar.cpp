#include "controls/ToolBar.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/IntroWindow.h"
#include "controls/ToolTip.h"
#include "foundation/FontEnumerator.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageCache.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <mutex>
#include <vector>

// ---- Layout without a window

IntRect LayoutToolItems(const std::vector<IntPoint>& sizes, bool vertical, int availableWidth, bool measureOnly,
                        std::vector<IntRect>* rects)
{
    const int n = static_cast<int>(sizes.size());
    std::vector<IntRect> placed(static_cast<size_t>(n));
    auto hasSize = [&](int i) { return sizes[size_t(i)].x != 0 || sizes[size_t(i)].y != 0; };
    int maxRight = 0, maxBottom = 0;
    if (vertical) {
        int top = 2;
        for (int i = 0; i < n; ++i) {
            if (!hasSize(i))
                continue;
            const IntPoint s = sizes[size_t(i)];
            placed[size_t(i)] = IntRect(2, top, 2 + s.x, top + s.y);
            top += s.y + 2;
        }
    } else {
        int top = 2, previousRight = 0, rowHeight = 0;
        for (int i = 0; i < n; ++i) {
            if (!hasSize(i))
                continue;
            const IntPoint s = sizes[size_t(i)];
            int left = previousRight + 2;
            int right = left + s.x;
            int bottom = top + s.y;
            if (s.y >= rowHeight)
                rowHeight = s.y;
            if (right > availableWidth - 2 && i > 0) {
                // The row height already counts this item.
                left = 2;
                right = s.x + 2;
                top += rowHeight + 2;
                bottom = top + s.y;
                rowHeight = s.y;
            }
            placed[size_t(i)] = IntRect(left, top, right, bottom);
            previousRight = right;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!hasSize(i))
            continue;
        maxRight = std::max(maxRight, placed[size_t(i)].right);
        maxBottom = std::max(maxBottom, placed[size_t(i)].bottom);
    }
    if (!measureOnly && rects) {
        // Separators become the line between their neighbours: under the previous item when the next one
        // starts lower, else along the previous item's right edge; at the end, or before a gap, nothing.
        for (int i = 0; i < n; ++i) {
            if (hasSize(i) || i + 1 >= n || !hasSize(i + 1))
                continue;
            int previous = i - 1;
            while (previous >= 0 && !hasSize(previous))
                --previous;
            if (previous < 0)
                continue;
            const IntRect& p = placed[size_t(previous)];
            const IntRect& next = placed[size_t(i + 1)];
            if (p.bottom < next.top)
                placed[size_t(i)] = IntRect(2, p.bottom, availableWidth - 2, p.bottom);
            else if (p.right < next.left)
                placed[size_t(i)] = IntRect(p.right, p.top, p.right, p.bottom);
        }
        *rects = placed;
    }
    return IntRect(0, 0, maxRight + 2, maxBottom + 2);
}

int ToolBarThickness(int imageHeight, const std::vector<IntPoint>& sizes, int baseHeight)
{
    int tallest = imageHeight;
    for (const IntPoint& s : sizes)
        tallest = std::max(tallest, s.y);
    return tallest + 4 * baseHeight / 8;
}

// ---- ToolBar

ToolBar::ToolBar(Window* parent, int barId, const IntPoint* size)
    : Panel(parent, new LayoutRule(), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0)
{
    dockable = 1;
    setUp(barId, size);
}

ToolBar::ToolBar(Window* parent, LayoutRule* rule, unsigned style, int barId, const IntPoint* size)
    : Panel(parent, rule, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0)
{
    setUp(barId, size);
}

void ToolBar::setUp(int barId, const IntPoint* size)
{
    setKind(KindToolBar);
    id = barId;
    if (size)
        buttonSize = *size;
    LogFont status;
    setFont(new Font(SystemLogFont(status, SystemFontStatus)), false, true);
    commandTarget = ancestorWithHandle();
    setText("ToolBar");
}

ToolBar::~ToolBar()
{
    delete toolTip;
    toolTip = nullptr;
    items.deleteAllObjects();
    if (ownsImages && imageList) {
        imageList->destroy();
        delete imageList;
    }
    imageList = nullptr;
    dropDerivedImages();
}

// -- items

ToolButton* ToolBar::insertItem(ToolButton* item, int index, bool relayoutNow)
{
    if (!item)
        return nullptr;
    item->setBar(this);
    items.insertAt(item, index < 0 ? -1 : index);
    if (relayoutNow)
        relayout();
    return item;
}

void ToolBar::removeItem(int index, bool relayoutNow)
{
    if (index < 0 || index >= items.count())
        return;
    if (hotIndex == index)
        hotIndex = -1;
    else if (hotIndex > index)
        --hotIndex;
    items.removeAt(index, true);
    if (relayoutNow)
        relayout();
}

ImageToolButton* ToolBar::addButton(int command, int image, const char* text, bool checked)
{
    return static_cast<ImageToolButton*>(insertItem(new ImageToolButton(command, image, text, checked, buttonSize), -1, true));
}

TextToolButton* ToolBar::addTextButton(const char* text, int width, int textAlign)
{
    if (width < 0) {
        DrawContext* context = drawContext();
        context->begin();
        width = context->textExtent(text ? text : "").x + IntPair(8, 0).inPixels().x;
        context->end();
    }
    return static_cast<TextToolButton*>(insertItem(new TextToolButton(text, width, textAlign), -1, true));
}

void ToolBar::addSeparator()
{
    insertItem(new ToolButton(), -1, true);
}

ControlToolButton* ToolBar::addHosted(ControlToolButton* item)
{
    if (!item->control()) {
        delete item;
        return nullptr;
    }
    insertItem(item, -1, true);
    return item;
}

ComboToolButton* ToolBar::addCombo(int controlId, int* variable, const char* text, unsigned style, int width)
{
    auto* combo = new ComboBox(this, LayoutRule::constructWithRect(IntRect()), style | WS_CHILD | WS_VSCROLL,
                               controlId, variable);
    return static_cast<ComboToolButton*>(addHosted(new ComboToolButton(this, combo, true, width, text)));
}

EditToolButton* ToolBar::addEdit(int controlId, String* variable, const char* text, unsigned style, int width)
{
    auto* edit = new EditBox(this, LayoutRule::constructWithRect(IntRect()), style | WS_CHILD | ES_AUTOHSCROLL,
                             controlId, variable);
    return static_cast<EditToolButton*>(addHosted(new EditToolButton(this, edit, true, width, text)));
}

ComboToolButton* ToolBar::addHostedCombo(ComboBox* combo, int width, const char* text)
{
    return combo ? static_cast<ComboToolButton*>(addHosted(new ComboToolButton(this, combo, false, width, text)))
                 : nullptr;
}

EditToolButton* ToolBar::addHostedEdit(EditBox* edit, int width, const char* text)
{
    return edit ? static_cast<EditToolButton*>(addHosted(new EditToolButton(this, edit, false, width, text)))
                : nullptr;
}

int ToolBar::indexOf(int itemId) const
{
    for (int i = 0; i < items.count(); ++i)
        if (items.at(i)->id() == itemId)
            return i;
    return -1;
}

template <class Change> int ToolBar::changeItems(int itemId, Change change)
{
    int changed = 0;
    for (int i = 0; i < items.count(); ++i) {
        ToolButton* item = items.at(i);
        if (item->id() != itemId || !change(item))
            continue;
        ++changed;
        redrawItem(i);
    }
    return changed;
}

int ToolBar::enableButton(int itemId, bool on)
{
    return changeItems(itemId, [&](ToolButton* item) { return item->setEnabled(on ? 1 : 0); });
}

int ToolBar::checkButton(int itemId, bool on)
{
    return changeItems(itemId, [&](ToolButton* item) { return item->setChecked(on ? 1 : 0); });
}

// -- layout

IntPoint ToolBar::availableSize()
{
    IntRect client;
    clientRect(client);
    if (client.width() > 0 && client.height() > 0)
        return IntPoint(client.width(), client.height());
    // Not sized yet: dockable bars measure themselves against the main window, others their rule.
    if (dockable) {
        Application* app = TheApp();
        IntRect main;
        if (app && app->mainWindow)
            app->mainWindow->clientRect(main);
        return IntPoint(main.width(), main.height());
    }
    const LayoutRule* rule = layoutRule();
    return rule->isUnset() ? IntPoint() : IntPoint(rule->rectangle().width(), rule->rectangle().height());
}

IntRect ToolBar::layoutItems(const IntPoint* available, bool measureOnly)
{
    const IntPoint size = available ? *available : availableSize();
    std::vector<IntPoint> sizes;
    sizes.reserve(size_t(items.count()));
    for (ToolButton* item : items)
        sizes.push_back(item->preferredSize());
    std::vector<IntRect> rects;
    const IntRect box = LayoutToolItems(sizes, barOrientation() == CCS_VERT, size.x, measureOnly, &rects);
    if (measureOnly)
        return box;
    for (int i = 0; i < items.count(); ++i)
        items.at(i)->setRect(rects[size_t(i)]);
    layoutRect = box;
    laidOut = 1;
    return box;
}

void ToolBar::relayout()
{
    laidOut = 0;
    layoutItems(nullptr, false);
}

int ToolBar::thickness()
{
    std::vector<IntPoint> sizes;
    for (ToolButton* item : items)
        sizes.push_back(item->preferredSize());
    return ToolBarThickness(imageSize().y, sizes, HIWORD(GetDialogBaseUnits()));
}

void ToolBar::convertPoint(IntPoint& out, const IntPoint& offered)
{
    const IntRect box = layoutItems(&offered, true);
    out = IntPoint(box.right, box.bottom);
}

void ToolBar::defaultBarSize(IntPoint& out, int)
{
    Application* app = TheApp();
    IntRect main;
    if (app && app->mainWindow)
        app->mainWindow->clientRect(main);
    const IntPoint offered(main.width(), main.height());
    const IntRect box = layoutItems(&offered, true);
    out = IntPoint(box.right, box.bottom);
}

int ToolBar::onSize(WindowMessage&)
{
    relayout();
    invalidate();
    return 0;
}

void ToolBar::layout()
{
    if (!dockable) {
        auto* dock = dynamic_cast<DockLayoutRule*>(layoutRule());
        if (dock && (dock->side() == DockTop || (dock->side() == DockBottom && dock->size() == 0)))
            dock->setSize(thickness());
    }
    userClosed = 0;
    if (!toolTip) {
        toolTip = new ToolTip(this, 0);
        toolTip->addTool(this, nullptr);
    }
    show(SW_SHOW);
}

void ToolBar::close()
{
    delete toolTip;
    toolTip = nullptr;
    show(SW_HIDE);
}

void ToolBar::closeByUser()
{
    userClosed = 1;
    close();
    WindowMessage notice(handle(), 0, static_cast<WPARAM>(id), MsgToolBarClosed);
    dispatch(notice);
}

// -- painting

int ToolBar::eraseBackground(WindowMessage&)
{
    DrawContext* context = drawContext();
    IntRect client;
    clientRect(client);
    Brush face(SystemColour(COLOR_BTNFACE));
    context->fillRect(client, &face);
    const int wanted = pairedImages ? 2 * imageCount() : imageCount();
    if (imageList && (!derivedImages || derivedImages->count() != wanted))
        rebuildDerivedImages(false);
    return 1;
}

int ToolBar::paint(WindowMessage& m)
{
    DrawContext* context = drawContext();
    const auto* ps = reinterpret_cast<const PAINTSTRUCT*>(m.lParam);
    IntRect update;
    if (ps)
        update = IntRect(ps->rcPaint.left, ps->rcPaint.top, ps->rcPaint.right, ps->rcPaint.bottom);
    Pen highlight(SystemColour(COLOR_BTNHIGHLIGHT));
    Pen shadow(SystemColour(COLOR_BTNSHADOW));
    const bool clipped = update.width() > 0 && update.height() > 0;
    for (ToolButton* item : items) {
        const IntRect r = item->rect();
        // Separator lines have no area but must still be drawn.
        const IntRect reach(r.left, r.top, r.right + 2, r.bottom + 2);
        if (r.equals(IntRect()) || (clipped && !reach.intersects(update)))
            continue;
        item->paint(*context, &highlight, &shadow);
    }
    return 1;
}

int ToolBar::redrawItem(int index)
{
    ToolButton* item = items.at(index);
    DrawContext* context = drawContext();
    if (!item || !handle() || item->rect().equals(IntRect()) || context->beginCount() > 0)
        return 0;
    context->begin();
    Brush face(SystemColour(COLOR_BTNFACE));
    context->fillRect(item->rect(), &face);
    Pen highlight(SystemColour(COLOR_BTNHIGHLIGHT));
    Pen shadow(SystemColour(COLOR_BTNSHADOW));
    const int answer = item->paint(*context, &highlight, &shadow);
    context->end();
    return answer;
}

int ToolBar::paintItemFrame(int index)
{
    ToolButton* item = items.at(index);
    DrawContext* context = drawContext();
    if (!item || !handle() || context->beginCount() > 0)
        return 0;
    context->begin();
    const int answer = item->paintFrame(*context);
    context->end();
    return answer;
}

void ToolBar::onSysColorChange()
{
    rebuildDerivedImages(true);
    invalidate();
}

// -- mouse

int ToolBar::hitTest(const IntPoint& p) const
{
    for (int i = 0; i < items.count(); ++i) {
        ToolButton* item = items.at(i);
        if (item->id() >= 0 && item->rect().containsPoint(p))
            return i;
    }
    return -1;
}

int ToolBar::track(const IntPoint& p, bool pressing)
{
    const int i = hitTest(p);
    int repaint = 0;
    ToolButton* current = items.at(hotIndex);
    if (i == hotIndex && current) {
        const int wasDown = current->isDown();
        current->pressed = pressing ? 1 : 0;
        if (current->enabled) {
            current->hot = 1;
        } else {
            current->hot = 0;
            hotIndex = -1;
        }
        repaint = (current->isDown() != 0) == (wasDown != 0) ? paintItemFrame(i) : redrawItem(i);
    } else {
        if (current) {
            const int wasDown = current->isDown();
            current->hot = 0;
            current->pressed = 0;
            if (wasDown)
                redrawItem(hotIndex);
            else
                paintItemFrame(hotIndex);
        }
        ToolButton* next = items.at(i);
        if (next && next->enabled) {
            next->hot = 1;
            next->pressed = pressing ? 1 : 0;
            repaint = next->isDown() ? redrawItem(i) : paintItemFrame(i);
            hotIndex = i;
        } else {
            hotIndex = -1;
        }
    }
    updateCapture(hotIndex >= 0 ? repaint : 0);
    return hotIndex;
}

void ToolBar::updateCapture(int repaintAnswer)
{
    HWND h = handle();
    if (!h)
        return;
    // A press held on an item keeps the capture too, so that its release is seen wherever it happens.
    if (repaintAnswer || pressedOnItem) {
        if (GetCapture() != h)
            SetCapture(h);
    } else if (GetCapture() == h) {
        ReleaseCapture();
    }
}

intptr_t ToolBar::fire(ToolButton* item)
{
    if (!item)
        return 0;
    const int c = item->command();
    if (c == 0 || handleCommand(c) || !commandTarget || !commandTarget->handle())
        return 0;
    return SendMessageA(commandTarget->handle(), WM_COMMAND, MAKEWPARAM(c & 0xFFFF, 1), reinterpret_cast<LPARAM>(handle()));
}

int ToolBar::handleCommand(int) { return 0; }

int ToolBar::onMessage(WindowMessage& m)
{
    const IntPoint p(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    switch (m.message) {
    case WM_MOUSEMOVE:
        if (toolTip && !p.equals(tipPoint))
            toolTip->pop();
        track(p, pressedOnItem != 0);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The panel's class takes double clicks: a quick second click on a button is a click of its own.
        if (toolTip)
            toolTip->pop();
        // A disabled item takes the press without becoming pressed; only an empty part moves the bar.
        if (track(p, true) >= 0) {
            pressedOnItem = 1;
            updateCapture(1);
            return 0;
        }
        if (hitTest(p) >= 0)
            return 0;
        if (dockable && parent() && parent()->handle()) {
            POINT q{p.x, p.y};
            MapWindowPoints(handle(), parent()->handle(), &q, 1);
            SendMessageA(parent()->handle(), WM_LBUTTONDOWN, m.wParam, MAKELPARAM(q.x, q.y));
            return 1;
        }
        return 0;
    case WM_LBUTTONUP: {
        if (toolTip)
            toolTip->pop();
        const int hit = track(p, pressedOnItem != 0);
        if (hit >= 0 && pressedOnItem) {
            pressedOnItem = 0;
            fire(items.at(hit));
            if (handle())
                track(screenToClient(cursorPos()), false);
        }
        pressedOnItem = 0;
        if (handle() && hotIndex < 0 && GetCapture() == handle())
            ReleaseCapture();
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Someone else took the mouse: a held press no longer ends in a click here.
        if (reinterpret_cast<HWND>(m.lParam) != handle())
            pressedOnItem = 0;
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        if (toolTip)
            toolTip->pop();
        return 0;
    default:
        return 0;
    }
}

int ToolBar::tooltipText(String& out, const IntPoint& point)
{
    ToolButton* item = items.at(hitTest(point));
    if (!item)
        return 0;
    const String name = item->name();
    if (name.isEmpty())
        return 0;
    tipPoint = point;
    // Buttons share their menu items' texts; a tip has no key to mark.
    out = Menu::plainText(name.c_str());
    return 1;
}

// -- images

namespace {

// The button text colour, or black when the derived list holds only the disabled images.
bool PairsImages()
{
    return SystemColour(COLOR_BTNTEXT).notEquals(Colour(0, 0, 0));
}

// From image `first` of `source` on: the image in the button text colour (when paired), then the disabled one.
void DeriveImages(const ImageList& source, int first, ImageList& into, bool paired)
{
    const Colour face = SystemColour(COLOR_BTNFACE);
    for (int i = first; i < source.count(); ++i) {
        if (paired)
            into.addBitmap(source.textColourBitmap(i), nullptr, true, face);
        into.addBitmap(source.disabledBitmap(i), nullptr, true, face);
    }
}

// The standard images, after a program's own strip (bitmap `leading`) when one is named.
ImageList* NewStandardStrip(int leading = 0)
{
    auto* list = new ImageList(IntPoint(16, 16), ILC_COLOR4 | ILC_MASK, 0, 1);
    // The resource bitmaps are shared: deleting the object leaves the handle alone.
    if (leading)
        list->addStrip(new Bitmap(ResourceRef(leading)), IntPoint(16, 16), 0, -1, true, Colour(192, 192, 192));
    list->addStrip(new Bitmap(ResourceRef(ToolBarImagesBitmap)), IntPoint(16, 16), 0, -1, true, Colour(192, 192, 192));
    return list;
}

// Every editor opens with three bars of the forty standard images, and deriving their greyed and
// text-coloured images cost more than the rest of opening it: the process keeps one strip, and its
// derived images once for each set of button colours, for as long as it runs.
class StandardImageStore {
public:
    // One strip for each leading strip (0: the standard images alone).
    ImageList* strip(int leading = 0)
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const auto& [id, list] : strips)
            if (id == leading)
                return list;
        strips.emplace_back(leading, NewStandardStrip(leading));
        return strips.back().second;
    }
    ImageList* derived(bool paired, int leading = 0)
    {
        const COLORREF key[4] = {SystemColour(COLOR_BTNFACE).value, SystemColour(COLOR_BTNTEXT).value,
                                 SystemColour(COLOR_BTNHIGHLIGHT).value, SystemColour(COLOR_BTNSHADOW).value};
        ImageList* source = strip(leading);
        std::lock_guard<std::mutex> hold(lock);
        for (const Entry& entry : lists)
            if (std::equal(key, key + 4, entry.key) && entry.paired == paired && entry.leading == leading)
                return entry.list;
        auto* list = new ImageList(source->size(), ILC_COLORDDB | ILC_MASK, 0, 1);
        DeriveImages(*source, 0, *list, paired);
        lists.push_back(Entry{{key[0], key[1], key[2], key[3]}, paired, leading, list});
        return list;
    }

private:
    struct Entry {
        COLORREF key[4];
        bool paired;
        int leading;
        ImageList* list;
    };
    std::mutex lock;
    std::vector<std::pair<int, ImageList*>> strips;
    std::vector<Entry> lists;
};

StandardImageStore& StandardImages()
{
    static StandardImageStore* store = new StandardImageStore;   // never freed: bars may outlive statics
    return *store;
}

} // namespace

void ToolBar::dropDerivedImages()
{
    if (derivedImages && !standardImages) {
        derivedImages->destroy();
        delete derivedImages;
    }
    derivedImages = nullptr;
}

// Before the bar changes its images: a copy of the standard ones of its own.
void ToolBar::ownStandardImages()
{
    if (!standardImages)
        return;
    derivedImages = nullptr;
    standardImages = 0;
    imageList = NewStandardStrip(leadingStrip);
    ownsImages = 1;
    rebuildDerivedImages(true);
}

void ToolBar::setImageList(ImageList* list, bool owned)
{
    if (ownsImages && imageList && imageList != list) {
        imageList->destroy();
        delete imageList;
    }
    dropDerivedImages();
    standardImages = 0;
    imageList = list;
    ownsImages = owned ? 1 : 0;
}

int ToolBar::useSharedImages()
{
    Application* app = TheApp();
    ImageList* shared = app ? app->imageList() : nullptr;
    if (imageList || !shared)
        return 0;
    setImageList(shared, false);
    rebuildDerivedImages(true);
    return 1;
}

int ToolBar::loadStandardImages(int leading)
{
    if (!imageList) {
        leadingStrip = leading;
        setImageList(StandardImages().strip(leading), false);
        leadingImages = imageList->count() - StandardImages().strip()->count();
        standardImages = 1;
        rebuildDerivedImages(true);
        return 1;
    }
    ownStandardImages();
    // The resource bitmap is shared: deleting the object leaves the handle alone.
    imageList->addStrip(new Bitmap(ResourceRef(ToolBarImagesBitmap)), IntPoint(16, 16), 0, -1, true,
                        Colour(192, 192, 192));
    rebuildDerivedImages(false);
    return 1;
}

int ToolBar::addBitmap(Bitmap* bitmap, bool deleteBitmap, Colour mask)
{
    if (!imageList) {
        if (deleteBitmap)
            delete bitmap;
        return -1;
    }
    ownStandardImages();
    const int index = imageList->addBitmap(bitmap, nullptr, deleteBitmap, mask);
    rebuildDerivedImages(false);
    return index;
}

int ToolBar::addIcon(Icon* icon, bool deleteIcon)
{
    if (!imageList) {
        if (deleteIcon)
            delete icon;
        return -1;
    }
    ownStandardImages();
    const int index = imageList->addIcon(icon, deleteIcon);
    rebuildDerivedImages(false);
    return index;
}

IntPoint ToolBar::imageSize() const
{
    return imageList ? imageList->size() : IntPoint();
}

int ToolBar::imageCount() const
{
    return imageList ? imageList->count() : 0;
}

void ToolBar::rebuildDerivedImages(bool full)
{
    if (!imageList) {
        dropDerivedImages();
        return;
    }
    if (standardImages) {
        // The standard images never grow; a full rebuild follows changed colours.
        if (full || !derivedImages) {
            pairedImages = PairsImages() ? 1 : 0;
            derivedImages = StandardImages().derived(pairedImages != 0, leadingStrip);
        }
        return;
    }
    int first = 0;
    if (full || !derivedImages) {
        dropDerivedImages();
        derivedImages = new ImageList(imageList->size(), ILC_COLORDDB | ILC_MASK, 0, 1);
        pairedImages = PairsImages() ? 1 : 0;
    } else {
        first = pairedImages ? derivedImages->count() / 2 : derivedImages->count();
    }
    DeriveImages(*imageList, first, *derivedImages, pairedImages != 0);
}

void ToolBar::drawImage(DrawContext& context, const IntPoint& at, int index, bool enabledImage)
{
    if (index < 0 || !imageList)
        return;
    if (pairedImages && derivedImages)
        derivedImages->drawEx(context, 2 * index + (enabledImage ? 0 : 1), at.x, at.y, ImageColourNone,
                              ImageColourNone, ILD_NORMAL);
    else if (enabledImage)
        imageList->drawEx(context, index, at.x, at.y, ImageColourNone, ImageColourNone, ILD_NORMAL);
    else if (derivedImages)
        derivedImages->drawEx(context, index, at.x, at.y, ImageColourNone, ImageColourNone, ILD_NORMAL);
}
