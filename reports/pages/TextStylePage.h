#pragma once
// The page on which the font of a report element is chosen: face, bold, italic, underline, barcode, and
// the width and height as factors of the element's base size or, for a device face with fixed sizes, as
// one of its sizes. It edits a copy of the style and writes it back when the sheet is accepted.

#include "controls/CaptionedDialog.h"
#include "database/TextStyle.h"
#include "reports/pages/TextStyleChoice.h"

#include <memory>

class DrawContext;
class IconComboBox;
class TrackBar;

class TextStylePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4051;
    enum : int {
        ItemFace = 4599, ItemBarcode = 5500, ItemBold = 4596, ItemItalic = 4597, ItemUnderline = 4598,
        ItemWidth = 4600, ItemWidthText = 5087, ItemHeight = 4601, ItemHeightText = 5088
    };
    static constexpr int WidthGroup[5] = {4600, 5087, 4603, 4607, 4604};
    static constexpr int HeightGroup[5] = {4601, 5088, 4606, 4608, 4605};

    // The fonts offered are the context's device's (the display's without one); a null caption takes the
    // page's own.
    TextStylePage(PropertySheet* sheet, TextStyle* style, DrawContext* dc, const char* caption = nullptr);
    ~TextStylePage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    const TextStyleChoice& choice() const { return *chooser; }

private:
    int onFace(WindowMessage& m);
    int onWidth(WindowMessage& m);
    int onHeight(WindowMessage& m);
    // Track bar ranges and positions, the shown sizes and the enabled groups from the choice.
    void showSizes();

    TextStyle* target;      // not owned
    TextStyle copy;
    DrawContext* device;    // not owned
    std::unique_ptr<TextStyleChoice> chooser;
    IconComboBox* faces = nullptr;
    TrackBar* widthBar = nullptr;
    TrackBar* heightBar = nullptr;
    int faceChoice = -1;
    int widthPosition = 4, heightPosition = 4;
    bool showing = false;
};

// The page on which an element's place in its cell is chosen: the horizontal and vertical alignment, the
// caption and frame switches and the text and background colours. Everything changes only on the sheet's
// OK; an alignment the drawing does not know shows as left (top) and is stored back as such.
class TextStyleFramePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4052;
    enum : int {
        ItemCaptionFirst = 4609, ItemFrame = 4610, ItemTextColour = 4611, ItemBackColour = 4612,
        ItemHorizontal = 4619, ItemLeft = 4620, ItemHCentred = 4621, ItemRight = 4622,
        ItemVertical = 4615, ItemTop = 4616, ItemVCentred = 4617, ItemBottom = 4618
    };

    TextStyleFramePage(PropertySheet* sheet, TextStyle* style);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // Radio index 0 left (top), 1 centred, 2 right (bottom) of a stored alignment, and back.
    static int choiceOf(int32_t align);
    static int32_t alignOf(int choice, int32_t unchanged);

private:
    TextStyle* target; // not owned
    int horizontal = 0, vertical = 0;
    Colour textColour, backColour;
};

// The pages every report field's element has, which the database's hooks add for the base: the text style
// page, after the alignment page, when the sheet is opened with kind 3. Answers how many were added.
int AddElementBasePages(PropertySheet* sheet, TextStyle* element, DrawContext* dc, int kind);
