#pragma once
// The modal dialog in which the user steps through the flat parts an item has developed: each part drawn
// in a preview, with its name as the title, its size and area, its place in the list, and the material
// and gauge thickness it is cut from. It changes nothing.

#include "controls/FormDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "items/model/PartPreviewTexts.h"

class DialogItem;
class ItemOwner;
class JobItem;
class Part;
class PartListPreview;

class ItemPartsPreviewDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2523;

    // The parts (not owned; the list is copied) and the job item they belong to, seen by the item as its
    // owner; viewOption asks the preview to fit each part on a sheet. labelItem (may be null) gives the
    // edge labels their reference numbers.
    ItemPartsPreviewDialog(Window* parent, const DynPtrArray<Part>& parts, const ItemOwner* owner, int viewOption,
                           const JobItem* labelItem = nullptr);
    ~ItemPartsPreviewDialog() override;

    int onInit(WindowMessage& m) override;
    // The drawing area keeps its distances to the dialog's edges; the buttons follow the bottom edge and the
    // values the right edge.
    int onSize(WindowMessage& m) override;
    // The maximising asked for by the takeoff settings, after the dialog has been shown.
    void onDeferred(LPARAM what) override;
    int onShown(WindowMessage& m);

    int onNext(WindowMessage& m);
    int onPrevious(WindowMessage& m);
    // The texts of the part the preview shows; nothing while it shows none.
    void fillValues();

    PartListPreview* preview() const { return previewView; }
    int partCount() const { return count; }

private:
    DynPtrArray<Part> parts{false};    // not owned
    const ItemOwner* owner;            // not owned
    const JobItem* labelItem;          // not owned
    int count;
    int viewOption;
    PartListPreview* previewView = nullptr;   // a child window of the frame
    // Children of the dialog: the drawing area, the stepping buttons, the labels and values.
    DialogItem* frame = nullptr;
    DialogItem* nextButton = nullptr;
    DialogItem* previousButton = nullptr;
    DialogItem* valueItems[12] = {};
    int widthMargin = 0;
    int heightMargin = 0;
    IntPoint clientSize;
    bool maximiseWhenShown = false;
};
