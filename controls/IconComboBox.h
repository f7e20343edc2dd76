#pragma once
// A drop-down list that draws an icon of an image list and an indentation before each text. It keeps its own
// item objects beside the system control's items: the system item of each carries the object's address as
// its data. Bound to an int, the selected index.

#include "controls/Control.h"
#include "foundation/DynPtrArray.h"

#include <cstdint>

class ImageList;

struct IconComboItem {
    String text;
    int icon = -1;       // index in the combo's image list, negative for none
    int indent = 0;      // indentation level
    intptr_t data = 0;   // the caller's payload
};

class IconComboBox : public Control {
public:
    // Dialog-item form; no image list.
    IconComboBox(Window* parent, int itemId, int* variable);
    ~IconComboBox() override;

    int drawItem(void* record) override;
    int save() override;
    int load() override;

    // An owned previous list is destroyed.
    void setImageList(ImageList* list, bool owns, bool redraw);
    ImageList* images() const { return imageList; }

    // Takes the item: appended when index < 0, else inserted there; answers the system index, or -1 (the
    // item is then deleted) when the control refused it or has no window.
    int insertItem(IconComboItem* item, int index);
    // The position in items of the object the system item carries; -1 when it carries none.
    int itemIndex(int systemIndex);
    IconComboItem* item(int systemIndex);
    int count() const { return items.count(); }
    // Empties the control and deletes every item object.
    void clear();
    // 1 when the system control deleted the item; its object goes with it.
    int deleteItem(int systemIndex);
    int select(int index);
    int selectedIndex();

protected:
    DynPtrArray<IconComboItem> items{true, 32};
    ImageList* imageList = nullptr;
    int ownsImageList = 0;
};
