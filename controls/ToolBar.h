#pragma once
// The program's own tool bar: a panel holding a row (or, turned vertical by a rebar, a column) of tool
// buttons, labels, separators and hosted combo boxes and edit fields. A click on a button sends its command
// to the nearest handled ancestor the bar was made under, as WM_COMMAND with code 1 and the bar as sender.
// Bars made for frames (dockable) live in rebars and floating windows; a press on an empty part of such a
// bar goes to its host, which starts dragging it.

#include "controls/Panel.h"
#include "controls/ToolButton.h"
#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"

#include <vector>

class Bitmap;
class ComboBox;
class EditBox;
class Icon;
class ImageList;
class ToolTip;

// The program message a bar sends itself when the user closes it with its floating window: wParam the
// bar's id.
constexpr unsigned MsgToolBarClosed = 0x8065;

// The layout of a bar's items, without a window: each item's preferred size (0 x 0 for a separator) laid
// out in a bar of the available width, horizontally in rows or vertically in one column. rects (when not
// measuring) gets each item's rectangle, separators as the lines they are drawn as. Answers the box (0, 0)
// to the largest right and bottom plus 2.
IntRect LayoutToolItems(const std::vector<IntPoint>& sizes, bool vertical, int availableWidth, bool measureOnly,
                        std::vector<IntRect>* rects);
// The thickness of a bar: its image height or tallest item, whichever is larger, plus 4 vertical dialog
// units at the given dialog base height.
int ToolBarThickness(int imageHeight, const std::vector<IntPoint>& sizes, int baseHeight);

class ToolBar : public Panel {
public:
    // A dockable bar for a frame: created hidden; buttonSize (dialog units) null for 12 x 12.
    ToolBar(Window* parent, int id, const IntPoint* buttonSize = nullptr);
    // A bar in a window's own layout.
    ToolBar(Window* parent, LayoutRule* rule, unsigned style, int id, const IntPoint* buttonSize = nullptr);
    ~ToolBar() override;

    void close() override;
    void onSysColorChange() override;
    int onSize(WindowMessage& m) override;
    int paint(WindowMessage& m) override;
    int eraseBackground(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    // The size the bar needs when offered a size.
    void convertPoint(IntPoint& out, const IntPoint& offered) override;
    // The size the bar needs in the main window's client area, in its own orientation.
    void defaultBarSize(IntPoint& out, int orientation) override;
    int tooltipText(String& out, const IntPoint& point) override;
    // Nonzero keeps the command from being sent.
    virtual int handleCommand(int command);

    // Items; every add appends and lays the bar out again. Null when the item could not be made.
    ImageToolButton* addButton(int command, int image, const char* text, bool checked = false);
    // A negative width: the text's width in the bar's font plus 8 horizontal dialog units.
    TextToolButton* addTextButton(const char* text, int width, int textAlign);
    void addSeparator();
    ComboToolButton* addCombo(int id, int* variable, const char* text, unsigned style, int width);
    EditToolButton* addEdit(int id, String* variable, const char* text, unsigned style, int width);
    // Existing controls, not owned.
    ComboToolButton* addHostedCombo(ComboBox* combo, int width, const char* text);
    EditToolButton* addHostedEdit(EditBox* edit, int width, const char* text);
    // Ignores null; a negative index appends.
    ToolButton* insertItem(ToolButton* item, int index, bool relayout);
    void removeItem(int index, bool relayout);
    int indexOf(int id) const;
    int itemCount() const { return items.count(); }
    ToolButton* item(int index) const { return items.at(index); }
    // Each answers the number of items whose state changed; only those are redrawn.
    int enableButton(int id, bool enabled);
    int checkButton(int id, bool checked);

    // On screen: a bar docked at the top (or, while its size is 0, the bottom) of its parent's layout takes
    // its thickness there; the tooltip is made and the bar shown.
    void layout();
    // Marks the bar closed by the user, closes it and tells handlers on the bar (MsgToolBarClosed).
    void closeByUser();
    void relayout();
    // With an available size, else the bar's client size (before it has one: the main window's client size
    // for dockable bars, the rule's rectangle for others).
    IntRect layoutItems(const IntPoint* available, bool measureOnly);
    int thickness();

    // The first item with an id of 0 or more under the point, -1 for none.
    int hitTest(const IntPoint& p) const;
    // Makes the item under the point hot (pressed when pressing); answers the hot index.
    int track(const IntPoint& p, bool pressing);
    // Sends the item's command; answers the target's answer, 0 when nothing was sent.
    intptr_t fire(ToolButton* item);
    // Fills the item's rectangle and lets it paint itself; 0 for an item without a rectangle.
    int redrawItem(int index);

    // Images.
    void setImageList(ImageList* list, bool owned);
    int useSharedImages();
    // The program's 16 x 16 tool-bar images (bitmap 1010): a bar without images of its own takes the
    // process's one copy of them and of their derived images; added images go into a copy of the bar's own.
    // With a leading strip (a bitmap of 16 x 16 images) its images come first and the standard ones after
    // them, shared the same way.
    int loadStandardImages(int leading = 0);
    // The images of the leading strip before the standard ones.
    int leadingImageCount() const { return leadingImages; }
    int addBitmap(Bitmap* bitmap, bool deleteBitmap, Colour mask);
    int addIcon(Icon* icon, bool deleteIcon);
    ImageList* images() const { return imageList; }
    IntPoint imageSize() const;
    int imageCount() const;
    // From the derived list for disabled images, and for enabled ones too when the button text colour is
    // not black.
    void drawImage(DrawContext& context, const IntPoint& at, int index, bool enabled);
    void rebuildDerivedImages(bool full);
    ImageList* derivedImageList() const { return derivedImages; }
    bool pairsImages() const { return pairedImages != 0; }

    int barId() const { return id; }
    bool isDockable() const { return dockable != 0; }
    bool wasClosedByUser() const { return userClosed != 0; }
    int hotItem() const { return hotIndex; }
    bool isPressed() const { return pressedOnItem != 0; }
    Window* commandReceiver() const { return commandTarget; }
    ToolTip* tip() const { return toolTip; }
    const IntRect& lastLayout() const { return layoutRect; }

private:
    void setUp(int barId, const IntPoint* size);
    ControlToolButton* addHosted(ControlToolButton* item);
    // Applies the change to every item of the id and redraws those it changed; answers how many.
    template <class Change> int changeItems(int itemId, Change change);
    int paintItemFrame(int index);
    // Holds the capture while an image button is hot or a press on an item is held.
    void updateCapture(int repaintAnswer);
    IntPoint availableSize();

    DynPtrArray<ToolButton> items;           // owning, in display order
    Window* commandTarget = nullptr;         // not owned
    ToolTip* toolTip = nullptr;              // a child window, owned
    int laidOut = 0;
    int pressedOnItem = 0;
    int userClosed = 0;
    int dockable = 0;
    IntPoint tipPoint;
    int hotIndex = -1;
    int pairedImages = 0;
    IntRect layoutRect;
    int ownsImages = 0;
    ImageList* imageList = nullptr;          // owned when ownsImages
    ImageList* derivedImages = nullptr;      // owned unless standardImages
    int standardImages = 0;                  // both lists are the process's standard ones
    int leadingStrip = 0;                    // the bitmap whose images come before the standard ones
    int leadingImages = 0;
    void dropDerivedImages();
    void ownStandardImages();
    int id = 0;
    IntPoint buttonSize{12, 12};             // dialog units
};
