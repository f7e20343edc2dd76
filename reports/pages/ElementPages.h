#pragma once
// The pages of the elements that are not pictures: a table's columns and flow, the attachment summary's
// sections, a composite code's fields and a bitmap's file. Like the picture pages each binds only an element
// of its kind, and only OK writes the page's values back.

#include "controls/CaptionedDialog.h"
#include "reports/pages/AddElementPage.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

class Bitmap;
class BitmapElement;
class CallbackPanel;
class CheckBox;
class CompositeFieldElement;
class CompositeFieldPart;
class DrawContext;
class IntEdit;
class ListBox;
class OptionFieldElement;
class SummaryTextElement;
class TextStyle;

class TablePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4106;
    enum : int {
        ItemSwapColours = 5549, ItemOptionGroup = 4981, ItemFlowGroup = 4980, ItemAcrossFirst = 4978,
        ItemDownFirst = 4979
    };
    static constexpr int OptionItems[4] = {4973, 4974, 4982, 4983};

    // Keeps the element when its kind word has the option variant bit.
    TablePage(PropertySheet* sheet, TextStyle* element);

    int onInit(WindowMessage& m) override;
    OptionFieldElement* element() const { return table; }

private:
    OptionFieldElement* table = nullptr; // not owned
};

class AttachmentPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4114;
    // Per section (insulation, airturns, splitters, stiffeners, dampers): shown box, caption edit, style list.
    static constexpr int ShownItems[5] = {5039, 5042, 5047, 5051, 5346};
    static constexpr int CaptionItems[5] = {5040, 5045, 5048, 5052, 5347};
    static constexpr int StyleItems[5] = {5342, 5343, 5344, 5345, 5348};

    // Keeps the element when it is a summary text element (kind word 523).
    AttachmentPage(PropertySheet* sheet, TextStyle* element);

    int onInit(WindowMessage& m) override;
    SummaryTextElement* element() const { return summary; }

private:
    SummaryTextElement* summary = nullptr; // not owned
};

class CompositePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4164;
    enum : int {
        ItemSeparator = 5394, ItemOffered = 5395, ItemChosen = 5397, ItemAdd = 5396, ItemRemove = 5400,
        ItemUp = 5398, ItemDown = 5399, ItemWidth = 5401
    };

    // Keeps the element, and a working copy of its entries, when its kind word has the composite bit.
    CompositePage(PropertySheet* sheet, TextStyle* element);
    ~CompositePage() override;

    int onInit(WindowMessage& m) override;
    // The form's checks, then the working entries into the element in their order.
    int validate() override;

    CompositeFieldElement* element() const { return composite; }
    int entryCount() const { return static_cast<int>(entries.size()); }
    const CompositeFieldPart& entry(int i) const { return *entries[static_cast<size_t>(i)]; }

    // The field ids offered, in their order.
    static const std::vector<int>& OfferedFieldIds();

private:
    int onListChanged(WindowMessage& m);
    int onAdd(WindowMessage& m);
    int onRemove(WindowMessage& m);
    int onUp(WindowMessage& m);
    int onDown(WindowMessage& m);
    void move(int step);
    // The buttons and the width edit follow the two lists' selections.
    void followSelection();

    CompositeFieldElement* composite = nullptr; // not owned
    std::vector<std::unique_ptr<CompositeFieldPart>> entries;
    String separator;
    ListBox* offered = nullptr;  // the page's children
    ListBox* chosen = nullptr;
    IntEdit* width = nullptr;
    int* boundWidth = nullptr;   // the entry the width edit shows
    bool changingLists = false;
};

class BitmapPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4148;
    enum : int { ItemPreview = 5285, ItemFile = 5283, ItemBrowse = 5284 };

    // Keeps the element, and its file name, when it is a BitmapElement.
    BitmapPage(PropertySheet* sheet, TextStyle* element);
    ~BitmapPage() override;

    int onInit(WindowMessage& m) override;
    // The form's checks, then the edited name into the element as it stores it.
    int validate() override;

    BitmapElement* element() const { return bitmapElement; }
    const String& fileName() const { return name; }
    Bitmap* preview() const { return previewBitmap.get(); }
    CallbackPanel* previewPanel() const { return panel; }
    // Takes a chosen file as the file chooser hands it over: ".BMP" for its extension, then a new preview.
    void chooseFile(const char* path);

    // Where a bitmap of that size is drawn in the panel: at its own size when it fits, else scaled down by
    // the larger of its two ratios to the panel; centred either way.
    static IntRect PreviewRect(const IntPoint& bitmapSize, const IntRect& panel);

private:
    int onBrowse(WindowMessage& m);
    int paintPreview(WindowMessage& m, DrawContext* dc);
    void loadPreview();

    BitmapElement* bitmapElement = nullptr; // not owned
    String name;
    std::unique_ptr<Bitmap> previewBitmap;
    CallbackPanel* panel = nullptr; // the page's child
};
