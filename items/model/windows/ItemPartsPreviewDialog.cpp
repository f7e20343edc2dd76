/*
 * Steps through a list of flat parts, showing each in a preview child with its values as text.
 * onInit makes the controls, gets the preview from a hook and measures the layout that onSize
 * later keeps. onNext and onPrevious move the preview first and then call fillValues, which reads
 * the index back from it, so the preview holds the only current position. Maximising goes from
 * onShown through a posted message to onDeferred. Without a preview the dialog still opens, but
 * stepping and filling do nothing.
 */
#include "items/model/windows/ItemPartsPreviewDialog.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "framework/LayoutRule.h"
#include "geometry/Part.h"
#include "geometry/windows/DrawingView.h"
#include "items/model/ItemOwner.h"
#include "items/model/PartPreviewHooks.h"

#include <windows.h>

namespace {

enum : int {
    NextButton = 2524,
    PreviousButton = 2525,
    DrawingFrame = 2526,
    WidthText = 2534,
    HeightText = 2535,
    AreaText = 2536,
    PositionText = 2537,
    ThicknessText = 2539,
    MaterialText = 2540,
};

// The values and their labels, which keep to the right edge.
const int ValueItems[12] = {3816, WidthText, 3817, HeightText, 3815, AreaText,
                            3818, PositionText, 3828, MaterialText, 3827, ThicknessText};

// The deferred call that maximises the dialog.
constexpr LPARAM MaximiseLater = 1;

// Shifts a child in its parent's coordinates, keeping its size and its place in the stacking
// order. A null child or a zero shift is ignored.
void MoveBy(Window* item, int dx, int dy)
{
    if (!item || (dx == 0 && dy == 0))
        return;
    IntRect r = item->layoutRule()->windowRectInParent();
    r.offset(IntPoint(dx, dy));
    item->setWindowPos(SWP_NOZORDER | SWP_NOACTIVATE, false, &r);
}

} // namespace

// Only the pointers are copied, so the parts must outlive the dialog. count is taken from the
// argument because the member list is still empty while the initialisers run.
ItemPartsPreviewDialog::ItemPartsPreviewDialog(Window* parent, const DynPtrArray<Part>& list, const ItemOwner* itemOwner,
                                               int option, const JobItem* item)
    : FormDialog(parent, ResourceRef(TemplateId), 0, 1), owner(itemOwner), labelItem(item), count(list.count()),
      viewOption(option)
{
    parts.appendAll(list);
}

ItemPartsPreviewDialog::~ItemPartsPreviewDialog()
{
    // The view was given this dialog for its zoom commands in onInit, so the tie is undone while
    // the dialog is still whole.
    if (previewView)
        previewView->view()->unbindZoomCommands();
}

int ItemPartsPreviewDialog::onInit(WindowMessage&)
{
    nextButton = new DialogItem(this, NextButton);
    previousButton = new DialogItem(this, PreviousButton);
    onButton(this, &ItemPartsPreviewDialog::onNext, NextButton);
    onButton(this, &ItemPartsPreviewDialog::onPrevious, PreviousButton);
    frame = new DialogItem(this, DrawingFrame);

    // The hook may be unset or may return null. previewView then stays null, which the other
    // methods test for.
    if (auto create = ThePartPreviewHooks().createPartListPreview) {
        previewView = create(frame, new FillLayoutRule(), WS_EX_CLIENTEDGE, parts, labelItem, 0, viewOption);
        if (previewView) {
            frame->layoutRule()->arrange();
            DrawingView* view = previewView->view();
            view->bindZoomCommands(this);
            view->show(SW_SHOW);
        }
    }
    for (int i = 0; i < 12; ++i)
        valueItems[i] = new DialogItem(this, ValueItems[i]);

    IntRect client;
    clientRect(client);
    const IntRect area = frame->layoutRule()->windowRectInParent();
    // The space around the drawing area: a client area of 600 by 400 with a frame of 400 by 300
    // gives margins of 200 and 100.
    widthMargin = client.width() - area.width();
    heightMargin = client.height() - area.height();
    clientSize = IntPoint(client.width(), client.height());

    fillValues();
    // Maximised once shown: the modal loop shows the dialog in its normal state, which would restore one
    // maximised here.
    maximiseWhenShown = GetDatabase().takeoff().previewOption != 0;
    if (maximiseWhenShown)
        addHandler(this, &ItemPartsPreviewDialog::onShown, WM_SHOWWINDOW);
    return 1;
}

int ItemPartsPreviewDialog::onSize(WindowMessage& m)
{
    // A size message can arrive before onInit has made the frame. A minimised window has no client
    // area, and laying out for it would collapse the frame.
    if (!frame || !handle() || m.wParam == SIZE_MINIMIZED)
        return 0;
    IntRect client;
    clientRect(client);
    // The change since the last layout. Going from 600 by 400 to 650 by 420 gives 50 and 20: the
    // buttons move down 20, the values move right 50, and with margins of 200 and 100 the frame
    // becomes 450 by 320.
    const int dw = client.width() - clientSize.x, dh = client.height() - clientSize.y;
    if (dw == 0 && dh == 0)
        return 0;
    clientSize = IntPoint(client.width(), client.height());

    IntRect area = frame->layoutRule()->windowRectInParent();
    area.right = area.left + client.width() - widthMargin;
    area.bottom = area.top + client.height() - heightMargin;
    frame->setWindowPos(SWP_NOZORDER | SWP_NOACTIVATE, false, &area);
    frame->layoutRule()->arrange();
    MoveBy(nextButton, 0, dh);
    MoveBy(previousButton, 0, dh);
    MoveBy(cancelButton(), 0, dh);
    for (DialogItem* item : valueItems)
        MoveBy(item, dw, 0);
    invalidate();
    return 0;
}

int ItemPartsPreviewDialog::onShown(WindowMessage& m)
{
    // wParam is nonzero when the window is being shown. The flag is cleared so that a later
    // showing does not maximise the dialog again, and the message is posted so that the maximising
    // waits until this one has been handled.
    if (m.wParam && maximiseWhenShown) {
        maximiseWhenShown = false;
        PostMessageA(handle(), MsgDeferredCall, 0, MaximiseLater);
    }
    return 0;
}

void ItemPartsPreviewDialog::onDeferred(LPARAM what)
{
    if (what == MaximiseLater)
        show(SW_SHOWMAXIMIZED);
}

int ItemPartsPreviewDialog::onNext(WindowMessage&)
{
    if (previewView) {
        previewView->showNext();
        fillValues();
    }
    return 1;
}

int ItemPartsPreviewDialog::onPrevious(WindowMessage&)
{
    if (previewView) {
        previewView->showPrevious();
        fillValues();
    }
    return 1;
}

void ItemPartsPreviewDialog::fillValues()
{
    if (!previewView)
        return;
    // A negative index means that no part is current. The method then returns and leaves the
    // earlier texts standing.
    const int index = previewView->currentIndex();
    Part* part = index >= 0 ? parts.at(index) : nullptr;
    Part* drawn = previewView->drawnPart();
    if (!part || !drawn)
        return;
    const PartPreviewTexts t = PreviewTextsOf(*part, *drawn, index, count, owner);
    setText(t.title.c_str());
    HWND h = handle();
    SetDlgItemTextA(h, WidthText, t.width.c_str());
    SetDlgItemTextA(h, HeightText, t.height.c_str());
    SetDlgItemTextA(h, AreaText, t.area.c_str());
    SetDlgItemTextA(h, PositionText, t.position.c_str());
    SetDlgItemTextA(h, MaterialText, t.material.c_str());
    SetDlgItemTextA(h, ThicknessText, t.thickness.c_str());
}
