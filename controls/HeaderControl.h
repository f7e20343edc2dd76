#pragma once
// The column header ("SysHeader32"): the owner-drawn report lists' own header, and the wrapper the list
// view puts around the header window of the system's list view. Alignments are the program's: -1 left,
// 1 right, 0 centred.

#include "controls/Control.h"

class ImageList;

class HeaderControl : public Control {
public:
    // Dialog-item form; a negative id binds nothing (attach a window later).
    HeaderControl(Window* dialog, int itemId);
    // Child form: a header window of its own (the child style is added).
    HeaderControl(Window* parent, LayoutRule* rule, unsigned style, int controlId);
    // Destroys the image list when owned.
    ~HeaderControl() override;

    int count();
    // at < 0 appends; alignment -1 left, 1 right, anything else centred. Answers the index, -1 without a
    // window.
    int insertItem(const char* text, int width, int alignment, int at);
    int deleteItem(int index);
    // Deletes item 0 until none is left.
    void deleteAll();
    // Read with a 256-byte buffer.
    String itemText(int index);
    // 0 without a window.
    int itemWidth(int index);
    int setItemWidth(int index, int width);
    // -1 left, 1 right, 0 centred; 0 also when the item cannot be read.
    int itemAlignment(int index);
    // The previous list is destroyed when it was owned.
    void setImages(ImageList* list, bool owned);
    ImageList* images() const { return imageList; }

private:
    void releaseImages();

    ImageList* imageList = nullptr; // owned when ownsImages
    bool ownsImages = false;
};
