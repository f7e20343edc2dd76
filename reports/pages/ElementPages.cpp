#include "reports/pages/ElementPages.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/IntroWindow.h"
#include "controls/ListBox.h"
#include "controls/ToolTip.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/CommonDialogs.h"
#include "framework/DrawContext.h"
#include "reports/LayoutElements.h"
#include "reports/PictureElements.h"
#include "reports/fields/BitmapField.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

enum : int {
    TablePageCaption = 2366,
    ElementContentsCaption = 8972,
    BitmapPageCaption = 263,
    CompositeUnknownField = 251,
    CompositeWidthTip = 4808,
    BitmapNotShown = 3307,
    CompositeImageAdd = 20,
    CompositeImageRemove = 18,
    CompositeImageUp = 19,
    CompositeImageDown = 21
};

const char* ElementPageText(int message)
{
    return TheDictionary().text(message);
}

}  // namespace

// ---- table

TablePage::TablePage(PropertySheet* sheet, TextStyle* element)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), ElementPageText(TablePageCaption)),
      table(element && (element->kind & ElementVariantOptions) ? dynamic_cast<OptionFieldElement*>(element) : nullptr)
{
}

int TablePage::onInit(WindowMessage&)
{
    if (!table)
        return 0;
    new CheckBox(this, ItemSwapColours, &table->headerInverted);
    for (int i = 0; i < 4; ++i) {
        HWND box = GetDlgItem(handle(), OptionItems[i]);
        if (int32_t* option = table->option(i)) {
            const char* label = table->optionLabel(i);
            SetWindowTextA(box, label ? label : "");
            new CheckBox(this, OptionItems[i], option);
        } else {
            ShowWindow(box, SW_HIDE);
        }
    }
    new RadioGroup(this, ItemFlowGroup, ItemAcrossFirst, ItemDownFirst, &table->fillDown);
    firstInvalidControl();
    return 1;
}

// ---- attachment summary

namespace {

// The styles each section offers: the names (for insulation its material, or with its description) or a
// single word.
const int AttachmentStyleTexts[SummaryTextElement::SectionCount][3] = {
    {8973, 8974, 2724}, {15, 2724, 0}, {15, 2724, 0}, {15, 2724, 0}, {15, 2724, 0}};

}  // namespace

AttachmentPage::AttachmentPage(PropertySheet* sheet, TextStyle* element)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), ElementPageText(ElementContentsCaption)),
      summary(element && element->kind == ElementKindSummaryText ? dynamic_cast<SummaryTextElement*>(element)
                                                                  : nullptr)
{
}

int AttachmentPage::onInit(WindowMessage&)
{
    if (!summary)
        return 0;
    for (int s = 0; s < SummaryTextElement::SectionCount; ++s) {
        SummaryTextElement::Section& section = summary->sections[s];
        new CheckBox(this, ShownItems[s], &section.shown);
        new EditBox(this, CaptionItems[s], &section.label);
        auto* styles = new ComboBox(this, StyleItems[s], &section.mode);
        for (int message : AttachmentStyleTexts[s])
            if (message)
                styles->addText(ElementPageText(message));
    }
    firstInvalidControl();
    return 1;
}

// ---- composite code

CompositePage::CompositePage(PropertySheet* sheet, TextStyle* element)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), ElementPageText(ElementContentsCaption)),
      composite(element && (element->kind & ElementKindComposite) ? dynamic_cast<CompositeFieldElement*>(element)
                                                                  : nullptr)
{
    if (!composite)
        return;
    separator = composite->separator;
    for (const CompositeFieldPart* part : composite->parts)
        entries.push_back(std::make_unique<CompositeFieldPart>(part->fieldId, part->width));
}

CompositePage::~CompositePage() = default;

const std::vector<int>& CompositePage::OfferedFieldIds()
{
    static const std::vector<int> ids = {22, 23, 29, 286, 20, 39, 107, 359, 339, 340, 59, 2, 13};
    return ids;
}

namespace {

// A registered field's name, else its caption; a field that is not registered is unknown.
String CompositeFieldText(int fieldId)
{
    const ReportField* field = GetTableRegistry().find(fieldId);
    if (!field)
        return String(ElementPageText(CompositeUnknownField));
    return field->name.isEmpty() ? field->captionText : field->name;
}

}  // namespace

int CompositePage::onInit(WindowMessage&)
{
    if (!composite)
        return 0;
    new EditBox(this, ItemSeparator, &separator);
    offered = new ListBox(this, ItemOffered, nullptr);
    chosen = new ListBox(this, ItemChosen, nullptr);
    width = new IntEdit(this, ItemWidth, nullptr, 0, 2147483647.0);
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    const struct {
        int item, image;
        int (CompositePage::*handler)(WindowMessage&);
    } buttons[] = {{ItemAdd, CompositeImageAdd, &CompositePage::onAdd},
                   {ItemRemove, CompositeImageRemove, &CompositePage::onRemove},
                   {ItemUp, CompositeImageUp, &CompositePage::onUp},
                   {ItemDown, CompositeImageDown, &CompositePage::onDown}};
    for (const auto& b : buttons) {
        new ImageButton(this, b.item, app ? app->imageList() : nullptr, b.image, false, tips, false);
        onButton(this, b.handler, b.item);
    }
    tips->addTool(width, ElementPageText(CompositeWidthTip));

    changingLists = true;
    // A field with neither name nor caption in this language is not offered.
    for (int id : OfferedFieldIds())
        if (GetTableRegistry().find(id))
            if (const String text = CompositeFieldText(id); !text.isEmpty())
                offered->addItem(text.c_str(), id);
    for (const auto& e : entries)
        chosen->addItem(CompositeFieldText(e->fieldId).c_str(), e->fieldId);
    offered->select(offered->count() ? 0 : -1, false);
    chosen->select(chosen->count() ? 0 : -1, false);
    changingLists = false;
    offered->onCommand(this, &CompositePage::onListChanged, ItemOffered, LBN_SELCHANGE);
    chosen->onCommand(this, &CompositePage::onListChanged, ItemChosen, LBN_SELCHANGE);
    firstInvalidControl();
    followSelection();
    return 1;
}

int CompositePage::onListChanged(WindowMessage&)
{
    if (!changingLists)
        followSelection();
    return 0;
}

void CompositePage::followSelection()
{
    // What the width edit shows goes to the entry it was bound to first.
    if (boundWidth)
        width->save();
    const int at = chosen->currentIndex();
    const int n = entryCount();
    auto enable = [&](int item, bool on) { EnableWindow(GetDlgItem(handle(), item), on ? TRUE : FALSE); };
    enable(ItemAdd, offered->currentIndex() >= 0);
    enable(ItemRemove, at >= 0 && at < n);
    enable(ItemUp, at > 0 && at < n);
    enable(ItemDown, at >= 0 && at < n - 1);
    if (at < 0 || at >= n) {
        boundWidth = nullptr;
        width->bindInt(nullptr);
        width->setText(String());
        EnableWindow(width->handle(), FALSE);
        return;
    }
    boundWidth = &entries[static_cast<size_t>(at)]->width;
    width->bindInt(boundWidth);
    width->load();
    EnableWindow(width->handle(), TRUE);
}

int CompositePage::onAdd(WindowMessage&)
{
    const int pick = offered->currentIndex();
    const int fieldId = pick >= 0 ? static_cast<int>(offered->itemData(pick)) : 0;
    if (fieldId <= 0)
        return 0;
    if (boundWidth)
        width->save();
    // Before the chosen entry, or at the end when none or the last is chosen.
    int at = chosen->currentIndex();
    const int n = entryCount();
    if (at < 0 || at >= n - 1)
        at = n;
    entries.insert(entries.begin() + at, std::make_unique<CompositeFieldPart>(fieldId, 0));
    changingLists = true;
    boundWidth = nullptr;
    chosen->insertString(CompositeFieldText(fieldId).c_str(), at);
    chosen->setItemData(at, fieldId);
    chosen->select(at, false);
    changingLists = false;
    followSelection();
    return 0;
}

int CompositePage::onRemove(WindowMessage&)
{
    const int at = chosen->currentIndex();
    if (at < 0 || at >= entryCount())
        return 0;
    boundWidth = nullptr;
    width->bindInt(nullptr);
    entries.erase(entries.begin() + at);
    changingLists = true;
    chosen->deleteItem(at);
    const int n = entryCount();
    chosen->select(n == 0 ? -1 : std::min(at, n - 1), false);
    changingLists = false;
    followSelection();
    return 0;
}

int CompositePage::onUp(WindowMessage&)
{
    move(-1);
    return 0;
}

int CompositePage::onDown(WindowMessage&)
{
    move(1);
    return 0;
}

void CompositePage::move(int step)
{
    const int at = chosen->currentIndex();
    const int to = at + step;
    if (at < 0 || at >= entryCount() || to < 0 || to >= entryCount())
        return;
    if (boundWidth)
        width->save();
    boundWidth = nullptr;
    std::swap(entries[static_cast<size_t>(at)], entries[static_cast<size_t>(to)]);
    changingLists = true;
    for (int row : {at, to}) {
        const int fieldId = entries[static_cast<size_t>(row)]->fieldId;
        chosen->deleteItem(row);
        chosen->insertString(CompositeFieldText(fieldId).c_str(), row);
        chosen->setItemData(row, fieldId);
    }
    chosen->select(to, false);
    changingLists = false;
    followSelection();
}

int CompositePage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (!composite)
        return 0;
    composite->separator = separator;
    composite->parts.deleteAllObjects();
    for (const auto& e : entries)
        composite->parts.insertAt(new CompositeFieldPart(e->fieldId, e->width));
    return 0;
}

// ---- bitmap

BitmapPage::BitmapPage(PropertySheet* sheet, TextStyle* element)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), ElementPageText(BitmapPageCaption)),
      bitmapElement(element && element->kind == ElementKindBitmap ? dynamic_cast<BitmapElement*>(element) : nullptr)
{
    if (bitmapElement)
        name = bitmapElement->path;
}

BitmapPage::~BitmapPage() = default;

IntRect BitmapPage::PreviewRect(const IntPoint& bitmapSize, const IntRect& panel)
{
    const int pw = panel.width(), ph = panel.height();
    int w = bitmapSize.x, h = bitmapSize.y;
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return IntRect(panel.left, panel.top, panel.left, panel.top);
    if (w > pw || h > ph) {
        const double scale = std::max(double(w) / pw, double(h) / ph);
        w = static_cast<int>(std::lround(w / scale));
        h = static_cast<int>(std::lround(h / scale));
    }
    const int left = panel.left + (pw - w) / 2;
    const int top = panel.top + (ph - h) / 2;
    return IntRect(left, top, left + w, top + h);
}

void BitmapPage::loadPreview()
{
    previewBitmap.reset();
    if (!bitmapElement)
        return;
    // The file is checked before the system's loader sees it, as the field checks it before drawing.
    const String path = bitmapElement->resolvedPath(name.c_str());
    int w = 0, h = 0;
    if (path.isEmpty() || !CheckedBmpSize(path.c_str(), w, h))
        return;
    std::unique_ptr<Bitmap> loaded(Bitmap::constructFromFile(path.c_str(), false, false));
    if (loaded && loaded->hbitmap())
        previewBitmap = std::move(loaded);
}

int BitmapPage::onInit(WindowMessage&)
{
    if (!bitmapElement)
        return 0;
    panel = new CallbackPanel(this, ItemPreview);
    panel->setPaintCallback(this, &BitmapPage::paintPreview);
    new EditBox(this, ItemFile, &name);
    onButton(this, &BitmapPage::onBrowse, ItemBrowse);
    loadPreview();
    firstInvalidControl();
    return 1;
}

int BitmapPage::paintPreview(WindowMessage&, DrawContext* dc)
{
    if (!dc || !panel)
        return 0;
    RECT client;
    GetClientRect(panel->handle(), &client);
    const IntRect area(client.left, client.top, client.right, client.bottom);
    if (previewBitmap) {
        dc->drawBitmapStretched(PreviewRect(previewBitmap->size(), area), previewBitmap.get());
    } else if (!name.isEmpty()) {
        const Colour buttonText = Colour::fromValue(GetSysColor(COLOR_BTNTEXT));
        const int mode = dc->setBkMode(TRANSPARENT);
        dc->drawWrappedText(area, ElementPageText(BitmapNotShown), 0, 0, &buttonText, nullptr);
        dc->setBkMode(mode);
    }
    return 1;
}

void BitmapPage::chooseFile(const char* path)
{
    if (!path || !*path)
        return;
    std::string chosenName(path);
    const size_t slash = chosenName.find_last_of("/\\");
    const size_t dot = chosenName.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        chosenName.erase(dot);
    chosenName += ".BMP";
    name = BitmapElement::relativePath(chosenName.c_str());
    loadPreview();
    if (HWND edit = GetDlgItem(handle(), ItemFile))
        SetWindowTextA(edit, name.c_str());
    if (panel && panel->handle())
        InvalidateRect(panel->handle(), nullptr, TRUE);
}

int BitmapPage::onBrowse(WindowMessage&)
{
    if (!bitmapElement)
        return 0;
    static const char* const filters[] = {"Bitmap Files (*.BMP)", "*.BMP", nullptr};
    String start = bitmapElement->resolvedPath();
    if (start.isEmpty())
        start = String(WorkingFolder() ? WorkingFolder() : "");
    OpenFileDialog dialog(this, "Select Bitmap File", start.c_str(), filters);
    if (dialog.chosen)
        chooseFile(dialog.fileName().c_str());
    return 0;
}

int BitmapPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (bitmapElement)
        bitmapElement->path = BitmapElement::relativePath(name.c_str());
    return 0;
}
