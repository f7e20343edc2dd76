#pragma once
// The pages on which the layout editor's user sets how a picture cell is drawn: the part picture, the part
// group picture, the duct piece picture and the nest sheet picture. Each binds its controls to the
// element's own settings, which only OK writes back; a page given an element of another kind stays empty.

#include "controls/CaptionedDialog.h"
#include "foundation/DynPtrArray.h"
#include "reports/pages/AddElementPage.h"

class CheckBox;
class DisplayFlags;
class PartDrawingElement;
class PictureElement;
class SheetPictureElement;
class TextStyle;

// What the three part pages share: the annotate switch that enables the five annotation switches under it,
// and the pen width track bar (an index outside 0 to 4 shows, and is kept on OK, as the thinnest pen).
class AnnotatedPicturePage : public CaptionedDialog {
public:
    ~AnnotatedPicturePage() override;

    int validate() override;

protected:
    AnnotatedPicturePage(PropertySheet* sheet, int templateId);

    // The controls every annotated page has: the annotate box, its five dependants (seam numbers and names,
    // connector numbers and names, connector allowances) and the pen track bar.
    struct AnnotationItems {
        int annotate;
        int dependants[5];
        int pen;
    };
    // Binds them to the element's settings, loads every bound control and sets the dependants' state.
    void bindAnnotations(const AnnotationItems& items, int* annotate, DisplayFlags& flags, int* penIndex);

private:
    int onAnnotate(WindowMessage& m);
    void followAnnotate();

    DynPtrArray<CheckBox> dependants{false, 8}; // the page's children, not owned
    int annotateItem = 0;
    int* pen = nullptr; // the element's pen index
    int shownPen = 0;
};

class PartPicturePage : public AnnotatedPicturePage {
public:
    static constexpr int TemplateId = 4053;
    enum : int {
        ItemSize = 4625, ItemNumber = 4624, ItemDerived = 4631, ItemStartMarks = 4632, ItemCaption = 4633,
        ItemRefresh = 5089, ItemAnnotate = 4623, ItemSeamNumbers = 4630, ItemSeamNames = 4629,
        ItemConnectorNumbers = 4628, ItemConnectorNames = 4627, ItemConnectorOffsets = 4626,
        ItemFineOutput = 5436, ItemPen = 5352
    };

    // Keeps the element when it is a PictureElement.
    PartPicturePage(PropertySheet* sheet, TextStyle* element);

    int onInit(WindowMessage& m) override;
    PictureElement* element() const { return picture; }

private:
    PictureElement* picture = nullptr; // not owned
};

class GroupPicturePage : public AnnotatedPicturePage {
public:
    static constexpr int TemplateId = 4054;
    enum : int {
        ItemStartMarks = 4642, ItemCaption = 4643, ItemAnnotate = 4641, ItemSeamNumbers = 4640,
        ItemSeamNames = 4639, ItemConnectorNumbers = 4638, ItemConnectorNames = 4637,
        ItemConnectorOffsets = 4636, ItemPen = 5354
    };

    // Keeps the element when it is a PartDrawingElement.
    GroupPicturePage(PropertySheet* sheet, TextStyle* element);

    int onInit(WindowMessage& m) override;
    PartDrawingElement* element() const { return drawing; }

private:
    PartDrawingElement* drawing = nullptr; // not owned
};

class PiecePicturePage : public AnnotatedPicturePage {
public:
    static constexpr int TemplateId = 4108;
    enum : int {
        ItemNumber = 4993, ItemSize = 4994, ItemFullWidth = 5000, ItemAnnotate = 4992, ItemSeamNumbers = 4999,
        ItemSeamNames = 4998, ItemConnectorNumbers = 4997, ItemConnectorNames = 4996,
        ItemConnectorOffsets = 4995, ItemPen = 5355
    };

    // Keeps the element when it is a PictureElement.
    PiecePicturePage(PropertySheet* sheet, TextStyle* element);

    int onInit(WindowMessage& m) override;
    PictureElement* element() const { return picture; }

private:
    PictureElement* picture = nullptr; // not owned
};

class SheetPicturePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4107;
    enum : int {
        ItemLabelGroup = 4990, ItemLabelNone = 4985, ItemLabelItemName = 4986, ItemLabelItemPart = 4987,
        ItemLabelNumber = 4988, ItemLabelRunning = 4989, ItemRemnant = 4984, ItemTraverses = 5101,
        ItemPierces = 5223, ItemConditional = 5306, ItemStitches = 5351, ItemFilledMarks = 5447, ItemPen = 5353
    };

    // Keeps the element when it is a SheetPictureElement.
    SheetPicturePage(PropertySheet* sheet, TextStyle* element);

    int onInit(WindowMessage& m) override;
    // The form's checks first; then the label mode of the chosen button.
    int validate() override;
    SheetPictureElement* element() const { return sheetPicture; }

    // The button (0 to 4, from 4985) that shows a label mode, and the mode a button saves.
    static int ButtonOfLabelMode(int mode);
    static int LabelModeOfButton(int button);

private:
    SheetPictureElement* sheetPicture = nullptr; // not owned
    int labelButton = 0;
    int shownPen = 0;
};
