#pragma once
// Drop-down lists whose items the program paints in a style of their own (colours, bold, italic,
// indentation, an image), asked per item by the item's data. Bound to an int that holds the selected item's
// data. MarkedComboBox paints in red the items that do not fit the selection of a partner combo box, and the
// fitting ones bold.

#include "controls/ComboBox.h"
#include "controls/ItemStyle.h"

class ImageList;

class StyledComboBox : public ComboBox {
public:
    StyledComboBox(Window* parent, int itemId, int* variable);
    // A drop-down list with strings, in a client edge.
    StyledComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable);
    // Destroys an owned image list.
    ~StyledComboBox() override;

    int setFont(Font* font, bool redraw, bool owns) override;
    int recreate() override;
    int drawItem(void* record) override;
    int itemTextWidth(int index, DrawContext& context) override;

    // Fills the style of an item's data; nonzero when it changed it. The base changes nothing.
    virtual int itemStyle(ItemStyle& style, intptr_t data);

    // An owned previous list is destroyed; the item heights follow the new images.
    void setImageList(ImageList* list, bool owns, bool redraw);
    ImageList* images() const { return imageList; }

protected:
    // The field gets the height of "X" + 2, the list items the taller of it and the images + 1.
    void setItemHeights();

private:
    ImageList* imageList = nullptr;
    int ownsImageList = 0;
};

class MarkedComboBox : public StyledComboBox {
public:
    MarkedComboBox(Window* parent, int itemId, int* variable);
    // The child form also draws its items itself (CBS_OWNERDRAWFIXED).
    MarkedComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable);
    ~MarkedComboBox() override;

    // Without a partner nothing changes; with one, fitting items are bold in the window text colour and the
    // others red.
    int itemStyle(ItemStyle& style, intptr_t data) override;
    // Whether an item fits the partner's selection; every item does here.
    virtual int isMatch(intptr_t data);

    // Ends the pairing on both sides.
    void unpair();
    MarkedComboBox* partnerBox() const { return partner; }

protected:
    // Pairs both ways: each one's selection change repaints the other.
    void pairWith(MarkedComboBox& other);

    MarkedComboBox* partner = nullptr; // not owned

private:
    int onPartnerSelected(WindowMessage& m);
};
