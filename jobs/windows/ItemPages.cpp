#include "jobs/windows/ItemPages.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/ListBox.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "framework/Bitmap.h"
#include "framework/CommonDialogs.h"
#include "framework/LayoutRule.h"
#include "items/model/Item.h"
#include "jobs/ItemPageRules.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/JobPartPreview.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamReference.h"
#include "tables/further/SpecPicker.h"
#include "tables/machines/PartPreviewView.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <string>

namespace {

enum : int { TextGeneral = 9160, TextSpecification = 9161, TextNotes = 9162, TextParts = 1864,
             TextPatternOfObject = 2563, TextNoReference = 9163, TextSettingNone = 184, TextSettingMeasured = 3544,
             TextSettingSecond = 3849, TextSettingFixedOne = 3208, TextSettingFixedTwo = 9164,
             TextOwnPicture = 1413, TextDefaultPicture = 1604, TextPictureWord = 2367, TextNoPicture = 2368,
             TextChoosePicture = 2564, TextKindPlain = 52, TextKindSearch = 602, TextKindDefault = 1604,
             TextKindCorner = 4867, TextKindEdges = 4868, TextKindRipShear = 4121 };

void SetText(HWND page, int id, const char* text)
{
    SetDlgItemTextA(page, id, text);
}

void Enable(HWND page, int id, bool on)
{
    EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE);
}

String Slashed(const char* path)
{
    std::string text(path ? path : "");
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return String(text.c_str());
}

String PathFolder(int kind)
{
    String out;
    ProgramPaths::pathString(out, kind);
    return out;
}

} // namespace

// ---- PartKindComboBox

const int PartKindComboBox::Kinds[5] = {PartKindPlain, PartKindNestedOnly, PartKind4, PartKind5, PartKindSeparate};

String PartKindComboBox::kindText(int kind)
{
    String text;
    switch (kind) {
    case PartKindNestedOnly: text.format("%s (%s)", DictionaryText(TextKindSearch), DictionaryText(TextKindDefault)); break;
    case PartKind4: text = DictionaryText(TextKindCorner); break;
    case PartKind5: text = DictionaryText(TextKindEdges); break;
    case PartKindSeparate: text = DictionaryText(TextKindRipShear); break;
    default: text = DictionaryText(TextKindPlain); break;
    }
    return text;
}

PartKindComboBox::PartKindComboBox(Window* parent, int itemId, int* kind) : ComboBox(parent, itemId, kind)
{
    setByData(true);
    for (int k : Kinds)
        addString(kindText(k).c_str(), k);
}

// ---- ItemGeneralPage

ItemGeneralPage::ItemGeneralPage(PropertySheet* sheet, JobItem* item, bool editable, const char* picturePath)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextGeneral)), item(item), editable(editable),
      picturePath(Slashed(picturePath))
{
    modeFlag = item && item->mode ? 1 : 0;
    printed = item ? item->printedState : 0;
    formedApart = item && item->separateFormedParts ? 1 : 0;
    partEdit = item && item->extraIntC == 1 ? 1 : 0;
}

ItemGeneralPage::~ItemGeneralPage()
{
    delete shownPicture;
}

int ItemGeneralPage::onInit(WindowMessage&)
{
    const HWND page = handle();
    SetText(page, FolderId, item->folder.c_str());
    SetText(page, FileId, item->fileName.c_str());
    new IntEdit(this, PatternId, &item->patternNumber);
    new EditBox(this, NameId, &item->itemName);
    new EditBox(this, AliasId, &item->itemReference);
    for (int id : {PatternId, NameId, AliasId})
        Enable(page, id, editable);
    String text;
    if (item->item)
        text.format("(%s %i)", DictionaryText(TextPatternOfObject), int(item->item->patternNumber));
    SetText(page, ObjectPatternId, text.c_str());
    if (item->sourceKind)
        text.format("%i", int(item->sourceKind));
    else
        text = DictionaryText(TextNoReference);
    SetText(page, ReferenceId, text.c_str());
    SetText(page, CategoryId, item->categoryName().c_str());
    // The setting's texts depend on whether the opener gave a picture path (the item is in the job).
    auto* setting = new ComboBox(this, SettingId, &item->workScope);
    setting->setByData(true);
    if (!picturePath.isEmpty()) {
        setting->addString(DictionaryText(TextSettingNone), 0);
        if (item->isMeasuredPattern())
            setting->addString(DictionaryText(TextSettingMeasured), 1);
        setting->addString(DictionaryText(TextSettingSecond), 2);
    } else {
        setting->addString(DictionaryText(TextSettingNone), 0);
        setting->addString(DictionaryText(TextSettingFixedOne), 1);
        setting->addString(DictionaryText(TextSettingFixedTwo), 2);
        Enable(page, SettingId, false);
    }
    setting->load();
    new CheckBox(this, PrintedId, &printed);
    Enable(page, PrintedId, item->mode == 0);
    new CheckBox(this, ModeId, &modeFlag);
    Enable(page, ModeId, !picturePath.isEmpty() && item->hasCategory32());
    new CheckBox(this, FormedApartId, &formedApart);
    Enable(page, FormedApartId, editable);
    // An item object knows its own editor; only a bare item's parts may be sent to the part editor.
    new CheckBox(this, PartEditId, &partEdit);
    Enable(page, PartEditId, editable);
    ShowWindow(GetDlgItem(page, PartEditId), item->item ? SW_HIDE : SW_SHOW);
    onButton(this, &ItemGeneralPage::onChoose, ChoosePictureId);
    onButton(this, &ItemGeneralPage::onClear, ClearPictureId);
    showPicture();
    return 1;
}

int ItemGeneralPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    item->printedState = printed;
    if ((item->separateFormedParts != 0) != (formedApart != 0))
        item->separateFormedParts = formedApart;
    if (!item->item && (item->extraIntC == 1) != (partEdit != 0))
        item->extraIntC = partEdit;
    if ((item->mode != 0) != (modeFlag != 0))
        item->setMode(modeFlag);
    return 0;
}

void ItemGeneralPage::choosePicture(const char* path)
{
    String bmp(path ? path : "");
    ChangeExtension(".bmp", bmp);
    if (!bmp.isEmpty() && FileExists(bmp.c_str()))
        item->storedIconPath = StoredPicturePath(bmp.c_str(), picturePath.c_str(), PathFolder(PathDatabase).c_str(),
                                                 PathFolder(PathImages).c_str());
    else
        item->storedIconPath = String();
    showPicture();
}

int ItemGeneralPage::onChoose(WindowMessage&)
{
    String start = item->iconPath(picturePath.c_str());
    if (start.isEmpty())
        start = item->folder.plusString(item->fileName).plus(".bmp");
    static const char* const filters[] = {"Bitmap Files (*.BMP)", "*.BMP", nullptr};
    OpenFileDialog dialog(this, DictionaryText(TextChoosePicture), start.c_str(), filters);
    if (dialog.chosen)
        choosePicture(dialog.fileName().c_str());
    return 1;
}

int ItemGeneralPage::onClear(WindowMessage&)
{
    item->storedIconPath = String();
    showPicture();
    return 1;
}

void ItemGeneralPage::showPicture()
{
    if (!handle())
        return;
    const String path = item->iconPath(picturePath.c_str());
    HBITMAP bitmap = path.isEmpty() ? nullptr
                                    : HBITMAP(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 64, 64, LR_LOADFROMFILE));
    delete shownPicture;
    shownPicture = bitmap ? Bitmap::constructFromHandle(bitmap, true) : nullptr;
    SendDlgItemMessageA(handle(), PictureId, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(bitmap));
    String caption;
    if (bitmap)
        caption.format("%s %s: %s", DictionaryText(item->storedIconPath.isEmpty() ? TextDefaultPicture : TextOwnPicture),
                       DictionaryText(TextPictureWord), FileNamePart(path.c_str(), false).c_str());
    else
        caption = DictionaryText(TextNoPicture);
    SetText(handle(), PictureCaptionId, caption.c_str());
}

// ---- ItemSpecificationPage

ItemSpecificationPage::ItemSpecificationPage(PropertySheet* sheet, JobItem* item)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextSpecification)), item(item),
      specification(item ? item->specificationIndex : 0)
{
}

int ItemSpecificationPage::onInit(WindowMessage&)
{
    auto* box = new SpecComboBox(this, SpecificationId, &specification, nullptr, -1, true);
    box->addFilter(1000, item->maskedCategoryBits());
    box->refill(true);
    Enable(handle(), SpecificationId, false);
    auto* ends = new ListBox(this, ConnectorsId, nullptr);
    for (int i = 0; i < item->connectors.count(); ++i)
        if (const ConnectorReference* end = item->connectors.at(i))
            ends->addString(end->labelAt(i).plus("  ").plusString(end->connectorName()).c_str());
    auto* seams = new ListBox(this, SeamsId, nullptr);
    for (int i = 0; i < item->seams.count(); ++i)
        if (const SeamReference* seam = item->seams.at(i))
            seams->addString(seam->labelAt(i).plus("  ").plusString(seam->seamName()).c_str());
    return 1;
}

// ---- ItemNotesPage

ItemNotesPage::ItemNotesPage(PropertySheet* sheet, JobItem* item)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextNotes)), item(item)
{
}

int ItemNotesPage::onInit(WindowMessage&)
{
    auto* dimensions = new ListBox(this, DimensionsId, nullptr);
    const int count = item->orderParameters(1);
    for (int i = 0; i < count; ++i) {
        FormParameter parameter;
        if (!item->orderedParameter(i, parameter) || !parameter.value)
            continue;
        const double value = *parameter.value;
        String row;
        const int special = int(value - 1000000.0);
        if (value >= 1000000.0 && special >= 0 && special < int(parameter.specialTexts.size()))
            row.format("%s\t%s", parameter.name.c_str(), parameter.specialTexts[size_t(special)].c_str());
        else
            row.format("%s\t%g", parameter.name.c_str(), value);
        dimensions->addString(row.c_str());
    }
    new EditBox(this, NotesId, &item->notes);
    // The option grid belongs to an item object; without one the dimensions take its room.
    if (!item->item) {
        ShowWindow(GetDlgItem(handle(), OptionsId), SW_HIDE);
        ShowWindow(GetDlgItem(handle(), OptionsLabelId), SW_HIDE);
        RECT options{}, list{};
        GetWindowRect(GetDlgItem(handle(), OptionsId), &options);
        GetWindowRect(dimensions->handle(), &list);
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&list), 2);
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&options), 2);
        MoveWindow(dimensions->handle(), list.left, list.top, options.right - list.left, list.bottom - list.top, TRUE);
    } else {
        new ListBox(this, OptionsId, nullptr);
    }
    return 1;
}

// ---- ItemPartsPage

ItemPartsPage::ItemPartsPage(PropertySheet* sheet, JobItem* item, uint32_t permissions, int partIndex)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextParts)), item(item),
      index(partIndex < 0 ? 0 : partIndex), browse(partIndex < 0), materialEditable(browse && (permissions & 0x2))
{
}

JobPart* ItemPartsPage::current() const
{
    return index >= 0 && index < item->parts.count() ? item->parts.at(index) : nullptr;
}

int ItemPartsPage::onInit(WindowMessage&)
{
    RECT frame{};
    GetWindowRect(GetDlgItem(handle(), PreviewId), &frame);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&frame), 2);
    ShowWindow(GetDlgItem(handle(), PreviewId), SW_HIDE);
    preview = new PartPreviewView(this, LayoutRule::constructWithRect(IntRect(frame.left, frame.top, frame.right, frame.bottom)),
                                  false, nullptr, false, false, WS_EX_CLIENTEDGE);
    preview->show(SW_SHOW);
    // Above the part's group box, which spans the page.
    SetWindowPos(preview->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const MaterialTable* table = MaterialsOf(GetDatabase());
    gauges = new GaugeComboBox(this, GaugeId, &gauge);
    materials = new MaterialComboBox(this, MaterialId, &material, table, gauges, 0, true);
    bound = {materials, gauges,
             new NumberEdit(this, GaugeAdditionId, &gaugeAddition, 10, 2, 0, 1000),
             new IntEdit(this, RemainingId, &remaining),
             new CheckBox(this, UnlimitedId, &unlimited),
             new NumberEdit(this, FirstAngleId, &firstAngle, 10, 4, 0, 360),
             new NumberEdit(this, StepId, &stepValue, 10, 4, 0, 360),
             new NumberEdit(this, SetAngleId, &setAngleValue, 10, 4, 0, 360),
             new PartKindComboBox(this, KindId, &partKind)};
    Enable(handle(), RemainingId, false);
    onButton(this, &ItemPartsPage::onPrevious, PreviousId);
    onButton(this, &ItemPartsPage::onNext, NextId);
    for (int id : {FirstAngleId, StepId, SetAngleId})
        addHandler(this, &ItemPartsPage::onAngle, WM_COMMAND, id, EN_KILLFOCUS);
    Enable(handle(), PreviousId, browse && item->parts.count() > 1);
    Enable(handle(), NextId, browse && item->parts.count() > 1);
    showPart();
    return 1;
}

int ItemPartsPage::onMessage(WindowMessage& m)
{
    // Page Up and Page Down browse the parts as the buttons do.
    if (m.message == WM_KEYDOWN && browse && (m.wParam == VK_PRIOR || m.wParam == VK_NEXT)) {
        step(m.wParam == VK_PRIOR ? -1 : 1);
        return 1;
    }
    return CaptionedDialog::onMessage(m);
}

void ItemPartsPage::showPart()
{
    busy = true;
    JobPart* part = current();
    const HWND page = handle();
    if (part) {
        material = part->material;
        gauge = part->gauge;
        gaugeAddition = part->gaugeAddition;
        remaining = part->remaining;
        unlimited = part->unlimited;
        firstAngle = part->fixedAngle;
        stepValue = part->rotationStep;
        setAngleValue = part->setAngle;
        partKind = part->partKind;
    }
    if (page) {
        SetText(page, GroupId, part ? PartGroupCaption(*part).c_str() : "");
        SetText(page, SizeId, PartSizeText(part).c_str());
        SetText(page, StateId, part ? PartStateText(*part).c_str() : "");
        const bool materialFree = part && PartMaterialEditable(*part, materialEditable);
        for (int id : {MaterialId, GaugeId, GaugeAdditionId})
            Enable(page, id, materialFree);
        const bool rotationFree = part && PartRotationEditable(*part);
        for (int id : {FirstAngleId, StepId, SetAngleId, KindId})
            Enable(page, id, rotationFree);
        const bool single = item->isSingleCountPart() != 0;
        if (!single)
            unlimited = 0;
        Enable(page, UnlimitedId, single);
        if (preview)
            ShowJobPart(*preview, part, false);
        for (Control* control : bound)
            control->load();
    }
    busy = false;
}

void ItemPartsPage::storePart()
{
    JobPart* part = current();
    if (!part)
        return;
    if (handle())
        for (Control* control : bound)
            control->save();
    part->material = material;
    part->gauge = gauge;
    part->gaugeAddition = gaugeAddition;
    part->partKind = partKind;
    part->unlimited = unlimited;
    part->fixedAngle = firstAngle;
    part->rotationStep = stepValue;
    part->setAngle = setAngleValue;
}

void ItemPartsPage::step(int by)
{
    if (!browse || item->parts.count() == 0)
        return;
    storePart();
    index = WrappedPartIndex(index, item->parts.count(), by);
    showPart();
}

int ItemPartsPage::onPrevious(WindowMessage&)
{
    step(-1);
    return 1;
}

int ItemPartsPage::onNext(WindowMessage&)
{
    step(1);
    return 1;
}

int ItemPartsPage::onAngle(WindowMessage&)
{
    if (busy)
        return 0;
    storePart();
    if (preview)
        ShowJobPart(*preview, current(), true);
    return 0;
}

int ItemPartsPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    storePart();
    return 0;
}

// ---- the record form's combo boxes

InsulationSideComboBox::InsulationSideComboBox(Window* parent, int itemId, int* side, ComboBox* materials)
    : ComboBox(parent, itemId, side), materials(materials)
{
    setByData(true);
    addString(DictionaryText(184), 0);
    addString(DictionaryText(115), 1);
    addString(DictionaryText(114), 2);
    load();
}

void InsulationSideComboBox::followSide()
{
    if (!materials)
        return;
    const int chosen = getCurSel();
    const int side = chosen >= 0 ? int(itemData(chosen)) : 0;
    if (side == 1 || side == 2) {
        EnableWindow(materials->handle(), TRUE);
        materials->load();
    } else {
        materials->setCurSel(0);
        EnableWindow(materials->handle(), FALSE);
    }
}

int InsulationSideComboBox::onCommand(WindowMessage& m)
{
    const int answer = ComboBox::onCommand(m);
    if (HIWORD(m.wParam) == CBN_SELCHANGE)
        followSide();
    return answer;
}

int InsulationSideComboBox::load()
{
    const int answer = ComboBox::load();
    followSide();
    return answer;
}

ItemTypeComboBox::ItemTypeComboBox(Window* parent, int itemId, int* type, JobItem* item,
                                   const std::vector<int>* allowed)
    : ComboBox(parent, itemId, type)
{
    setByData(true);
    if (!item) {
        addString(DictionaryText(162), 0);
        setCurSel(0);
        return;
    }
    for (int t = 0; t <= 10; ++t) {
        const bool listed = allowed ? std::find(allowed->begin(), allowed->end(), t) != allowed->end()
                                    : item->allowsItemType(t) != 0;
        if (listed)
            addString(item->itemTypeName(t).c_str(), t);
    }
}

int ItemTypeComboBox::load()
{
    const int answer = ComboBox::load();
    if (getCurSel() < 0)
        selectData(0);
    return answer;
}

ItemSettingComboBox::ItemSettingComboBox(Window* parent, int itemId, int* setting, JobItem* item)
    : ComboBox(parent, itemId, setting)
{
    setByData(true);
    for (int v = 0; v <= 2; ++v)
        addString(item ? item->workScopeName(v).c_str() : DictionaryText(v == 0 ? 2009 : v == 1 ? 2605 : 2606), v);
}
