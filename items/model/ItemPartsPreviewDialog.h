#pragma once
// The modal dialog in which the user steps through the flat parts an item has developed: each part drawn
// in a preview, with its name as the title, its size and area, its place in the list, and the material
// and gauge thickness it is cut from. It changes nothing.

#include "controls/FormDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class DialogItem;
class ItemOwner;
class JobItem;
class Part;
class PartListPreview;

// The value texts of one part, as the dialog shows them.
struct PartPreviewTexts {
    String title;      // the part's name
    String width;      // " %10.3f" in the length unit
    String height;
    String area;       // " %10.3f" in the larger square unit
    String position;   // " %i / %i", 1-based
    String material;   // empty without a material
    String thickness;  // " %5.5f"; empty without a material or gauge
};

// The texts of the part at the 0-based index of count. drawn is the part the preview draws (its area is
// shown); the part's gauge (-1) and material (-2) are the owner's when the part keeps its owner's, looked
// up in the material table.
PartPreviewTexts PreviewTextsOf(Part& part, Part& drawn, int index, int count, const ItemOwner* owner);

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
