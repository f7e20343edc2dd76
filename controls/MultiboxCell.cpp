#include "controls/MultiboxCell.h"

#include "controls/ChoiceEdit.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/Multibox.h"
#include "controls/NumberComboBox.h"
#include "framework/Bitmap.h"
#include "framework/CommonDialogs.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <algorithm>

// ---- MultiboxCell

MultiboxCell::MultiboxCell(Multibox* grid, int tabOrder) : ValueLink(ValueNone), tabOrder(tabOrder), grid(grid) {}

MultiboxCell::~MultiboxCell()
{
    delete editor;
    editor = nullptr;
    choiceData.clear();
    choiceTexts.deleteAllObjects();
}

int MultiboxCell::save()
{
    if (editor)
        editor->save();
    return ValueLink::save();
}

int MultiboxCell::load()
{
    const int answer = ValueLink::load();
    if (editor)
        editor->load();
    else
        redraw();
    return answer;
}

void MultiboxCell::selectAll() {}

void MultiboxCell::editorRect(IntRect& out, const IntRect& cell)
{
    out = cell;
}

void MultiboxCell::paint(DrawContext& context, const IntRect& r, CellPosition position, MultiboxColumn* column,
                         const MultiboxMetrics&, Pen*, Pen*)
{
    const String shown = displayText(position);
    if (!shown.isEmpty())
        context.drawWrappedText(r, shown.c_str(), column ? column->alignment : -1, 0);
}

String MultiboxCell::displayText(CellPosition position)
{
    String out;
    if (!visible)
        return out;
    switch (labelKindValue) {
    case 0: text(out); break;
    case 1: out.format("%i", position.column + 1); break;
    case 2: out.format("%c", 'A' + position.column); break;
    case 3: out.format("%i", position.row + 1); break;
    case 4: out.format("%c", 'A' + position.row); break;
    case 5: out.format("%i/%i", position.column + 1, position.row + 1); break;
    case 6: out.format("%c/%c", 'A' + position.column, 'A' + position.row); break;
    default: break;
    }
    return out;
}

int MultiboxCell::setLabelKind(int kind)
{
    const int previous = labelKindValue;
    labelKindValue = kind;
    if (kind != 0) {
        disable();
        visible = 1;
        redraw();
    } else {
        enable(nullptr);
    }
    return previous;
}

int MultiboxCell::enable(const IntRect* r)
{
    if (type == CellLabel)
        return 0;
    const int previous = enabled;
    if (!enabled && labelKindValue == 0) {
        enabled = 1;
        if (editor) {
            moveEditor(rect(r));
            editor->show(SW_SHOW);
        }
    }
    return previous;
}

int MultiboxCell::disable()
{
    const int previous = enabled;
    if (enabled) {
        enabled = 0;
        if (editor)
            editor->show(SW_HIDE);
    }
    return previous;
}

int MultiboxCell::show(const IntRect* r)
{
    if (labelKindValue == 0)
        return 0;
    const int previous = visible;
    if (!visible) {
        visible = 1;
        if (editor) {
            moveEditor(rect(r));
            editor->show(SW_SHOW);
        } else {
            redraw();
        }
    }
    return previous;
}

int MultiboxCell::hide()
{
    const int previous = visible;
    if (visible) {
        visible = 0;
        if (editor)
            editor->show(SW_HIDE);
        else
            redraw();
    }
    return previous;
}

void MultiboxCell::setColours(Colour background, Colour textColourValue)
{
    ownColours = 1;
    backColour = background;
    textColour = textColourValue;
    redraw();
}

int MultiboxCell::setChoices(const DynPtrArray<String>* list)
{
    choiceTexts.deleteAllObjects();
    choiceData.clear();
    if (list)
        for (const String* text : *list)
            choiceTexts.insertAt(new String(text ? text->c_str() : ""), -1);
    if (!editor) {
        redraw();
    } else if (type == CellTextList) {
        if (auto* choice = dynamic_cast<ChoiceEdit*>(editor)) {
            choice->clear();
            choice->addTexts(choiceTexts);
            choice->load();
        }
    } else if (type == CellEditCombo || type == CellCombo) {
        if (auto* combo = dynamic_cast<ComboBox*>(editor)) {
            combo->clear();
            combo->addItems(&choiceTexts);
            combo->load();
        }
    }
    return choiceTexts.count();
}

IntRect MultiboxCell::rect(const IntRect* r) const
{
    return r ? *r : grid->cellRectOf(this);
}

Control* MultiboxCell::showEditor(int column, const IntRect& r, Control* oldEditor)
{
    MultiboxColumnPane* pane = grid->paneAt(column);
    const bool focusInside = grid->hasFocus(true);
    if (oldEditor) {
        delete oldEditor;
        grid->update();
    }
    if (!pane || labelKindValue != 0 || type == CellLabel)
        return nullptr;
    const IntRect cell = rect(&r);
    if (cell.left == cell.right && cell.top == cell.bottom)
        return nullptr;
    IntRect place;
    editorRect(place, cell);
    Control* made = createEditor(pane, place, grid->columns.at(column));
    if (!made)
        return nullptr;
    editor = made;
    if (grid->hasFont())
        made->setFont(new Font(grid->fontDescription()), true, true);
    made->setDialogCode(grid->dialogCode());
    made->setRect(place, true);
    made->show(SW_SHOW);
    if (focusInside) {
        made->setFocus(false);
        selectAll();
    }
    return made;
}

Control* MultiboxCell::detachEditor()
{
    Control* released = editor;
    releaseEditor(released);
    if (released)
        released->show(SW_HIDE);
    editor = nullptr;
    return released;
}

void MultiboxCell::moveEditor(const IntRect& r)
{
    if (!editor)
        return;
    IntRect place;
    editorRect(place, r);
    editor->setRect(place, true);
}

void MultiboxCell::redraw()
{
    if (grid)
        grid->redrawCell(this);
}

unsigned MultiboxCell::editStyle(const MultiboxColumn* column)
{
    unsigned style = WS_CHILD | ES_AUTOHSCROLL;
    if (column && column->alignment == 0)
        style |= ES_CENTER;
    else if (column && column->alignment == 1)
        style |= ES_RIGHT;
    return style;
}

namespace {

LayoutRule* ruleAt(const IntRect& r)
{
    return LayoutRule::constructWithRect(r);
}

void copyTexts(DynPtrArray<String>& into, const DynPtrArray<String>* from)
{
    if (from)
        for (const String* text : *from)
            into.insertAt(new String(text ? text->c_str() : ""), -1);
}

} // namespace

// ---- EditorCell

EditorCell::EditorCell(Multibox* grid, int tabOrder, int cellType, int valueKind, int listRows, bool selectsText)
    : MultiboxCell(grid, tabOrder), listRows(listRows), selectsText(selectsText)
{
    type = cellType;
    ctrlKind = valueKind;
}

Control* EditorCell::hooked(Control* made)
{
    grid->hookEditor(made, changeCode());
    return made;
}

void EditorCell::releaseEditor(Control* released)
{
    if (released)
        grid->unhookEditor(released, changeCode());
}

void EditorCell::selectAll()
{
    if (selectsText && editor && editor->handle())
        SendMessageA(editor->handle(), EM_SETSEL, 0, -1);
}

void EditorCell::editorRect(IntRect& out, const IntRect& cell)
{
    out = cell;
    out.top -= 1;
    if (listRows == 0)
        out.bottom += 1;
    else
        out.bottom += listRows * cell.height() + listRows;
}

unsigned EditorCell::changeCode() const
{
    return type == CellCombo || type == CellEditCombo ? CBN_SELCHANGE : EditBox::EditChangeCode;
}

// ---- IntCell

IntCell::IntCell(Multibox* grid, int* variable, double minimum, double maximum, int tabOrder)
    : EditorCell(grid, tabOrder, CellInteger, ValueInt, 0, true)
{
    bindInt(variable);
    setUpRange(minimum, maximum);
}

IntCell::IntCell(Multibox* grid, double* variable, double minimum, double maximum, int tabOrder)
    : EditorCell(grid, tabOrder, CellInteger, ValueInt, 0, true)
{
    bindDouble(variable);
    setUpRange(minimum, maximum);
}

void IntCell::setUpRange(double minimum, double maximum)
{
    // Both limits 0 means no range at all, not the range 0 to 0.
    if (minimum != 0 || maximum != 0)
        setRange(minimum, maximum);
    load();
}

void IntCell::text(String& out)
{
    convert(ValueInt, &intValue, ValueText, &out);
}

Control* IntCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column)
{
    return hooked(new IntEdit(pane, ruleAt(r), editStyle(column), CellEditorId, &intValue,
                              rangeOn() ? rangeMinimum() : 0, rangeOn() ? rangeMaximum() : 0, intFormat.c_str()));
}

// ---- SpinIntCell

SpinIntCell::SpinIntCell(Multibox* grid, int* variable, double minimum, double maximum, int step, int tabOrder)
    : IntCell(grid, variable, minimum, maximum, tabOrder), step(step)
{
}

SpinIntCell::SpinIntCell(Multibox* grid, double* variable, double minimum, double maximum, int step, int tabOrder)
    : IntCell(grid, variable, minimum, maximum, tabOrder), step(step)
{
}

Control* SpinIntCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column)
{
    return hooked(new SpinEdit(pane, ruleAt(r), editStyle(column), CellEditorId, &intValue,
                               static_cast<int>(rangeMinimum()), static_cast<int>(rangeMaximum()), step));
}

// ---- NumberCell

NumberCell::NumberCell(Multibox* grid, double* variable, double minimum, double maximum, int width, int decimals,
                       int tabOrder)
    : EditorCell(grid, tabOrder, CellNumber, ValueDouble, 0, true)
{
    setNumberFormat(width, decimals);
    if (minimum != 0 || maximum != 0)
        setRange(minimum, maximum);
    bindDouble(variable);
    load();
}

void NumberCell::text(String& out)
{
    formatDouble(doubleValue, out);
}

Control* NumberCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column)
{
    return hooked(new NumberEdit(pane, ruleAt(r), editStyle(column), CellEditorId, &doubleValue, numberWidth(),
                                 numberDecimals(), rangeOn() ? rangeMinimum() : 0, rangeOn() ? rangeMaximum() : 0,
                                 NumberPlain));
}

// ---- NumberChoiceCell

NumberChoiceCell::NumberChoiceCell(Multibox* grid, double* variable, double minimum, double maximum, int width,
                                   int decimals, int tabOrder)
    : EditorCell(grid, tabOrder, CellNumber, ValueDouble, 5, false)
{
    bindDouble(variable);
    setUp(minimum, maximum, width, decimals);
}

NumberChoiceCell::NumberChoiceCell(Multibox* grid, int* variable, double minimum, double maximum, int width,
                                   int decimals, int tabOrder)
    : EditorCell(grid, tabOrder, CellNumber, ValueDouble, 5, false)
{
    bindInt(variable);
    setUp(minimum, maximum, width, decimals);
}

void NumberChoiceCell::setUp(double minimum, double maximum, int width, int decimals)
{
    setNumberFormat(width, decimals);
    if (minimum != 0 || maximum != 0)
        setRange(minimum, maximum);
    load();
}

int NumberChoiceCell::addChoice(const char* text, double value)
{
    names.insertAt(new String(text ? text : ""), -1);
    values.push_back(value);
    return names.count();
}

int NumberChoiceCell::namedIndex(double value) const
{
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

int NumberChoiceCell::validate()
{
    if (editor)
        return editor->validate();
    return (inRangeDouble(doubleValue) || namedIndex(doubleValue) >= 0) ? 1 : 0;
}

void NumberChoiceCell::text(String& out)
{
    const int named = namedIndex(doubleValue);
    if (named >= 0)
        out = *names.at(named);
    else
        formatDouble(doubleValue, out);
}

Control* NumberChoiceCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*)
{
    auto* combo = new NumberComboBox(pane, ruleAt(r), WS_CHILD | WS_VSCROLL | CBS_AUTOHSCROLL, CellEditorId,
                                     &doubleValue, numberWidth(), numberDecimals(),
                                     rangeOn() ? rangeMinimum() : 0, rangeOn() ? rangeMaximum() : 0);
    for (size_t i = 0; i < values.size(); ++i)
        combo->addValue(names.at(static_cast<int>(i))->c_str(), values[i]);
    combo->load();
    return hooked(combo);
}

// ---- TextCell

TextCell::TextCell(Multibox* grid, String* variable, int tabOrder)
    : EditorCell(grid, tabOrder, CellText, ValueText, 0, true)
{
    bindString(variable);
    load();
}

void TextCell::text(String& out)
{
    out = textValue;
}

Control* TextCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column)
{
    return hooked(new EditBox(pane, ruleAt(r), editStyle(column), CellEditorId, &textValue));
}

// ---- TextListCell and ComboCell

TextListCell::TextListCell(Multibox* grid, const DynPtrArray<String>* texts, int tabOrder, int cellType,
                           int listRows)
    : EditorCell(grid, tabOrder, cellType, ValueInt, listRows, false)
{
    copyTexts(choiceTexts, texts);
}

TextListCell::TextListCell(Multibox* grid, int* variable, const DynPtrArray<String>* texts, int tabOrder)
    : TextListCell(grid, texts, tabOrder, CellTextList, 0)
{
    bindInt(variable);
    load();
}

TextListCell::TextListCell(Multibox* grid, double* variable, const DynPtrArray<String>* texts, int tabOrder)
    : TextListCell(grid, texts, tabOrder, CellTextList, 0)
{
    bindDouble(variable);
    load();
}

void TextListCell::text(String& out)
{
    const String* shown = choiceTexts.at(intValue);
    out = shown ? *shown : String();
}

Control* TextListCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column)
{
    auto* edit = new ChoiceEdit(pane, ruleAt(r), editStyle(column), CellEditorId, &intValue);
    edit->addTexts(choiceTexts);
    edit->load();
    return hooked(edit);
}

ComboCell::ComboCell(Multibox* grid, int* variable, const DynPtrArray<String>* texts, int tabOrder)
    : TextListCell(grid, texts, tabOrder, CellCombo, 10)
{
    bindInt(variable);
    load();
}

ComboCell::ComboCell(Multibox* grid, double* variable, const DynPtrArray<String>* texts, int tabOrder)
    : TextListCell(grid, texts, tabOrder, CellCombo, 10)
{
    bindDouble(variable);
    load();
}

Control* ComboCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*)
{
    auto* combo = new ComboBox(pane, ruleAt(r), WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId, &intValue);
    combo->addItems(&choiceTexts);
    combo->load();
    return hooked(combo);
}

// ---- EditComboCell

EditComboCell::EditComboCell(Multibox* grid, String* variable, const DynPtrArray<String>* suggestions, bool sorted,
                             int tabOrder)
    : EditorCell(grid, tabOrder, CellEditCombo, ValueText, 5, false), sorted(sorted)
{
    copyTexts(choiceTexts, suggestions);
    bindString(variable);
    load();
}

void EditComboCell::text(String& out)
{
    out = textValue;
}

Control* EditComboCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*)
{
    const unsigned style = WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | (sorted ? CBS_SORT : 0);
    auto* combo = new EditComboBox(pane, ruleAt(r), style, CellEditorId, &textValue);
    combo->addItems(&choiceTexts);
    combo->load();
    return hooked(combo);
}

// ---- LabelCell

LabelCell::LabelCell(Multibox* grid, const char* text, int tabOrder) : MultiboxCell(grid, tabOrder)
{
    type = CellLabel;
    ctrlKind = ValueText;
    textValue = text ? text : "";
    enabled = 0;
}

void LabelCell::text(String& out)
{
    out = textValue;
}

Control* LabelCell::createEditor(MultiboxColumnPane*, const IntRect&, MultiboxColumn*)
{
    return nullptr;
}

void LabelCell::releaseEditor(Control*) {}

// ---- button-like cells

namespace {

// The raised (or, while current, pressed) frame of button and check cells, and the image centred in what
// is left, one pixel further right and down while pressed. False when there is no image to draw.
bool paintButtonFace(DrawContext& context, IntRect& r, Bitmap* image, bool pressed, Pen* first, Pen* second)
{
    if (first) {
        context.pushPen(first);
        context.line(IntPoint(r.left, r.bottom), IntPoint(r.left, r.top));
        context.line(IntPoint(r.left, r.top), IntPoint(r.right, r.top));
        context.popPen();
    }
    if (second) {
        context.pushPen(second);
        context.line(IntPoint(r.right, r.top), IntPoint(r.right, r.bottom));
        context.line(IntPoint(r.right, r.bottom), IntPoint(r.left - 1, r.bottom));
        context.popPen();
    }
    r = IntRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    if (!image || !image->isValid())
        return false;
    const IntPoint size = image->size();
    IntPoint at(r.left + (r.width() - size.x) / 2, r.top + (r.height() - size.y) / 2);
    if (pressed)
        at.add(IntPoint(1, 1));
    context.drawBitmap(at, image);
    return true;
}

} // namespace

ButtonLikeCell::ButtonLikeCell(Multibox* grid) : MultiboxCell(grid, -1)
{
    type = CellButtonLike;
}

void ButtonLikeCell::text(String& out)
{
    out = textValue;
}

Control* ButtonLikeCell::createEditor(MultiboxColumnPane*, const IntRect&, MultiboxColumn*)
{
    grid->post(MsgCellButton, 1, reinterpret_cast<LPARAM>(this));
    return nullptr;
}

void ButtonLikeCell::paint(DrawContext& context, const IntRect& r, CellPosition position, MultiboxColumn* column,
                           const MultiboxMetrics& metrics, Pen* first, Pen* second)
{
    IntRect face = r;
    if (!paintButtonFace(context, face, faceImage(), grid->isCurrent(this), first, second))
        MultiboxCell::paint(context, face, position, column, metrics, first, second);
}

ButtonCell::ButtonCell(Multibox* grid, Bitmap* image, bool ownsImage)
    : ButtonLikeCell(grid), image(image), ownsImage(ownsImage)
{
    ctrlKind = ValueText;
}

ButtonCell::~ButtonCell()
{
    if (ownsImage)
        delete image;
    image = nullptr;
}

void ButtonCell::setImage(Bitmap* newImage, bool owns)
{
    if (ownsImage && image != newImage)
        delete image;
    image = newImage;
    ownsImage = owns;
    redraw();
}

void ButtonCell::releaseEditor(Control*)
{
    grid->post(MsgCellButton, 0, reinterpret_cast<LPARAM>(this));
}

CheckCell::CheckCell(Multibox* grid, Bitmap* unchecked, Bitmap* checked, intptr_t userData, int* variable)
    : ButtonLikeCell(grid), userData(userData), uncheckedImage(unchecked), checkedImage(checked)
{
    ctrlKind = ValueInt;
    bindInt(variable);
    load();
}

CheckCell::CheckCell(Multibox* grid, Bitmap* unchecked, Bitmap* checked, intptr_t userData, double* variable)
    : ButtonLikeCell(grid), userData(userData), uncheckedImage(unchecked), checkedImage(checked)
{
    ctrlKind = ValueInt;
    bindDouble(variable);
    load();
}

void CheckCell::releaseEditor(Control*)
{
    intValue = intValue ? 0 : 1;
    redraw();
}

// ---- ColourCell

ColourCell::ColourCell(Multibox* grid, Colour* variable, int tabOrder) : MultiboxCell(grid, tabOrder), colour(variable)
{
    type = CellPlain;
    ctrlKind = ValueText;
}

void ColourCell::text(String& out)
{
    out = textValue;
}

Control* ColourCell::createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn*)
{
    ColourChoice choice;
    ChooseColour(choice, pane, colour ? *colour : Colour(), true);
    if (choice.chosen && colour) {
        *colour = choice.colour;
        load();
    }
    // The dialog took the click's release: the cell is let go here, as a release over it would.
    const CellPosition at = grid->positionOf(this);
    grid->releaseAt(pane->columnIndex(), r.centre());
    grid->post(MsgCellChanged, static_cast<WPARAM>(at.column), static_cast<LPARAM>(at.row));
    return nullptr;
}

void ColourCell::releaseEditor(Control*)
{
    grid->post(MsgCellButton, 0, reinterpret_cast<LPARAM>(this));
}

void ColourCell::paint(DrawContext& context, const IntRect& r, CellPosition, MultiboxColumn*, const MultiboxMetrics&,
                       Pen* first, Pen* second)
{
    const int side = 2 * (std::min(r.width(), r.height()) / 3);
    const IntPoint middle = r.centre();
    const IntRect swatch(middle.x - side / 2, middle.y - side / 2, middle.x - side / 2 + side,
                         middle.y - side / 2 + side);
    if (enabled && colour) {
        Brush fill(*colour);
        context.fillRect(swatch, &fill);
    }
    Pen* topLeft = enabled ? first : second;
    Pen* bottomRight = enabled ? second : first;
    if (topLeft) {
        context.pushPen(topLeft);
        context.line(IntPoint(swatch.left, swatch.bottom), IntPoint(swatch.left, swatch.top));
        context.line(IntPoint(swatch.left, swatch.top), IntPoint(swatch.right, swatch.top));
        context.popPen();
    }
    if (bottomRight) {
        context.pushPen(bottomRight);
        context.line(IntPoint(swatch.right, swatch.top), IntPoint(swatch.right, swatch.bottom));
        context.line(IntPoint(swatch.right, swatch.bottom), IntPoint(swatch.left - 1, swatch.bottom));
        context.popPen();
    }
}
