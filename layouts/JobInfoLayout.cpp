/*
 * Turns a stored list of form items into live controls on a job's header, or into a design drawing
 * of the same items, and reads and writes that list as an archive. Each item holds a rectangle in
 * dialog units and a term that names the field and carries its look; the layout owns the items,
 * their background colour and the form size. For a form that is filled in, the order is load or
 * assign, setJob, buildControls, then validateControls and storeControls on each item. The
 * controls work on pointers into the job's header, so they have to be destroyed before the job
 * goes away. Design mode needs no job: drawDesign paints the items, hitTest finds the one under
 * the mouse, and JobInfoDragRect computes its new rectangle.
 */
#include "layouts/JobInfoLayout.h"

#include "controls/Button.h"
#include "controls/ColourPickerButton.h"
#include "controls/DateTimePicker.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/StaticText.h"
#include "database/Database.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/UserOptions.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/LogFont.h"
#include "foundation/TypeRegistry.h"
#include "framework/Dialog.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "jobs/Job.h"
#include "reports/JobField.h"
#include "reports/PictureElements.h"
#include "reports/fields/BitmapField.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

namespace {

enum : int { TextColourCaption = 3346, TextTakeAddress = 4141, TextAddAddress = 4138 };
// The standard tool-bar strip and its open and plus pictures, for the address buttons.
enum : int { JobInfoImageStrip = 1010, JobInfoImageTake = 1, JobInfoImageAdd = 16 };
// Side of a square address button in horizontal dialog units. The resulting pixel width also
// serves as the height, because the two unit scales differ and 12 by 12 units would not be square.
constexpr int JobInfoButtonUnits = 12;

// Width of the band along an item's edges in which the mouse resizes instead of moving, in pixels
// and so independent of the dialog's font.
constexpr int JobInfoNearPixels = 4;
// A row of the stage list and a caption above its control, in dialog units.
constexpr int JobInfoRowUnits = 12;
constexpr int JobInfoCaptionUnits = 8;
// The user-field groups: customer, company and third address.
constexpr int JobInfoUserGroups[] = {1024, 1056, 1088};

// Besides being colours, these two mark "not set" in an item's look: a new item gets them, and
// shownTextColour and shownColour replace both when the item is shown.
const Colour JobInfoGrey(192, 192, 192);
const Colour JobInfoBlack(0, 0, 0);

// Each group spans 32 numbers, and the same index means the same kind of field in all three: 1026,
// 1058 and 1090 all give 2. A number outside the groups gives -1.
int UserFieldIndex(int fieldId)
{
    for (int first : JobInfoUserGroups)
        if (fieldId >= first && fieldId < first + 32)
            return fieldId - first;
    return -1;
}

COLORREF Ref(const Colour& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// The dialog whose units the form's rectangles are in: the form's own when it is one.
HWND UnitsWindow(HWND form)
{
    // The form may be a child control inside the dialog, so the search goes up the parents until a
    // dialog is met.
    for (HWND h = form; h; h = GetParent(h)) {
        char name[16] = {};
        GetClassNameA(h, name, sizeof(name));
        // "#32770" is the window class of the system's dialogs, and MapDialogRect works on such
        // windows only. A class name too long for the buffer is cut off and simply does not match.
        if (strcmp(name, "#32770") == 0)
            return h;
    }
    return nullptr;
}

}  // namespace

// Dialog units depend on the dialog's font, so the same item can have different pixel sizes in
// different dialogs. Edges are converted, not sizes; code that needs just a width or height passes
// a rectangle starting at 0 and reads its right or bottom.
IntRect JobInfoUnitsToPixels(HWND form, const IntRect& units)
{
    if (HWND dialog = UnitsWindow(form)) {
        RECT r{units.left, units.top, units.right, units.bottom};
        MapDialogRect(dialog, &r);
        return IntRect(r.left, r.top, r.right, r.bottom);
    }
    // Without a dialog above the form there is no window to ask, so both corners go through the
    // framework's own conversion.
    IntPair a, b;
    IntPair(units.left, units.top).dialogToPixels(a);
    IntPair(units.right, units.bottom).dialogToPixels(b);
    return IntRect(a.x, a.y, b.x, b.y);
}

// The inverse of JobInfoUnitsToPixels. If 400 units come to 700 pixels, a point at x = 175 gives
// 175 * 400 / 700 = 100 units, and x = 10 gives 5, the fraction being dropped.
IntPoint JobInfoPixelsToUnits(HWND form, const IntPoint& pixels)
{
    // The scale of 400 units, so that the truncation is that of the units themselves.
    const IntRect scale = JobInfoUnitsToPixels(form, IntRect(0, 0, 400, 800));
    // A scale of zero would be divided by below; the point is then handed back unconverted.
    if (scale.right <= 0 || scale.bottom <= 0)
        return pixels;
    // The product is formed in 64 bits so that a large coordinate cannot overflow before the
    // division.
    return IntPoint(int(int64_t(pixels.x) * 400 / scale.right), int(int64_t(pixels.y) * 800 / scale.bottom));
}

// Right and bottom edges are exclusive. With left 10 and right 50, x from 10 to 13 hits the left
// band and x from 47 to 49 the right one. Left is tested before right and top before bottom, so in
// an item too small for both bands the left and top ones win.
int JobInfoHitCode(const IntRect& r, const IntPoint& p)
{
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom)
        return JobInfoHitNone;
    const bool top = p.y - r.top < JobInfoNearPixels;
    const bool bottom = r.bottom - p.y < JobInfoNearPixels;
    if (p.x - r.left < JobInfoNearPixels)
        return top ? JobInfoHitTopLeft : bottom ? JobInfoHitBottomLeft : JobInfoHitLeft;
    if (r.right - p.x < JobInfoNearPixels)
        return top ? JobInfoHitTopRight : bottom ? JobInfoHitBottomRight : JobInfoHitRight;
    return top ? JobInfoHitTop : bottom ? JobInfoHitBottom : JobInfoHitMove;
}

// Computes the dragged rectangle in a copy and stores it only if it still has a width and a
// height, so on false the caller's rectangle is unchanged. The rectangle, points and grid must
// share one unit.
bool JobInfoDragRect(IntRect& rect, int code, const IntPoint& point, const IntPoint& grab, int gridX, int gridY)
{
    // Snapping takes off the remainder: with a grid of 4, 30 becomes 28. A grid of 0 or 1 means no
    // snapping, which also keeps the remainder from dividing by zero.
    auto snapX = [&](int v) { return gridX > 1 ? v - v % gridX : v; };
    auto snapY = [&](int v) { return gridY > 1 ? v - v % gridY : v; };
    IntRect r = rect;
    const int x = snapX(point.x), y = snapY(point.y);
    switch (code) {
    case JobInfoHitMove: {
        // The grab offset is taken off before snapping, so the item's corner lands on the grid and
        // not the mouse. With a grid of 4, a point at 30 grabbed at 5 gives a left edge of 24; the
        // size is carried over unsnapped.
        const int left = snapX(point.x - grab.x), top = snapY(point.y - grab.y);
        r = IntRect(left, top, left + rect.right - rect.left, top + rect.bottom - rect.top);
        break;
    }
    case JobInfoHitLeft: r.left = x; break;
    case JobInfoHitTopLeft: r.left = x; r.top = y; break;
    case JobInfoHitTop: r.top = y; break;
    case JobInfoHitTopRight: r.right = x; r.top = y; break;
    case JobInfoHitRight: r.right = x; break;
    case JobInfoHitBottomRight: r.right = x; r.bottom = y; break;
    case JobInfoHitBottom: r.bottom = y; break;
    case JobInfoHitBottomLeft: r.left = x; r.bottom = y; break;
    default: return false;
    }
    // Dragging an edge onto or past the opposite one is refused here, so an item cannot be turned
    // inside out.
    if (r.right <= r.left || r.bottom <= r.top)
        return false;
    rect = r;
    return true;
}

// False for the listed fields, which are shown as text. Field 1058, for example, is tested as 1058
// - 1056 = 2 and so takes no focus.
bool JobInfoFieldTakesFocus(int fieldId)
{
    static const int textOnly[] = {2, 83, 109, 237, 323, 335, 336, 337, 338, 388, 405, 449};
    // Within the company group the same list is read against the field's index there.
    const int tested = fieldId >= 1056 && fieldId < 1088 ? fieldId - 1056 : fieldId;
    return std::find(std::begin(textOnly), std::end(textOnly), tested) == std::end(textOnly);
}

// Each entry is a heading's text number followed by the fields below it, in the order they are
// offered. The three user-field groups stop at index 14, since JobInfoControlKind gives no control
// from index 15 on. The table is built on the first call and the returned reference stays valid
// afterwards.
const std::vector<JobInfoFieldGroup>& JobInfoOfferedFields()
{
    static const std::vector<JobInfoFieldGroup> groups = {
        {JobFieldsHeading, {1, 2, 335, 336, 337, 338, 339, 340, 59, 13, 333, 388, 459, 439, 449, 450, 457, 453, 5011, 454, 455,
               456, 458, 462}},
        {866, {1024, 1025, 1026, 1027, 1028, 1029, 1033, 1035, 1036, 1030, 1031, 1032, 1034, 1037, 1038}},
        {865, {1056, 1057, 1058, 1059, 1060, 1061, 1065, 1067, 1068, 1062, 1063, 1064, 1066, 1069, 1070}},
        {4421, {1088, 1089, 1090, 1091, 1092, 1093, 1097, 1099, 1100, 1094, 1095, 1096, 1098, 1101, 1102}},
        {GeneralFieldsHeading, {83, 237, 323, 109, 405}},
    };
    return groups;
}

// Chooses what buildControls creates. User fields go by their index in the group, so 1035, 1067
// and 1099, all index 11, are number edits. Other fields go by their own number, and one not
// listed becomes plain text.
int JobInfoControlKind(int fieldId)
{
    const int userIndex = UserFieldIndex(fieldId);
    if (userIndex >= 0) {
        if (userIndex >= 15)
            return JobInfoNoControl;
        return userIndex == 0 ? JobInfoUserFieldEdit
               : userIndex == 1 ? JobInfoMultiLineEdit
               : userIndex == 11 ? JobInfoNumberEdit
                                 : JobInfoEdit;
    }
    switch (fieldId) {
    case 1: case 450: return JobInfoDate;
    case 457: return JobInfoTime;
    case 323: return JobInfoPicture;
    case 333: return JobInfoColour;
    case 59: case 13: case 339: case 340: case 453: case 454: case 455: case 456: case 462: case 449:
        return JobInfoEdit;
    case 5011: return JobInfoMultiLineEdit;
    case 459: return JobInfoNumberEdit;
    case 439: return JobInfoNoControl;
    case 458: return JobInfoRecordList;
    default: return JobInfoText;
    }
}

// ---------------------------------------------------------------------------------------------------------

JobInfoItem::JobInfoItem(const IntRect& r, int fieldId) : rect(r)
{
    // A negative number leaves the item without a term. Such an item has no style and an empty
    // caption, reports -1 as its field and builds no controls.
    if (fieldId < 0)
        return;
    term = new FilterTerm(fieldId);
    FieldElement* look = term->record();
    // Alignment throughout this code is -1 for left, 0 for centre and 1 for right.
    look->hAlign = -1;
    look->textColour = JobInfoBlack;
    look->backColour = JobInfoGrey;
    look->face = "";
}

JobInfoItem::~JobInfoItem()
{
    destroyControls();
    delete term;
}

// Copies the rectangle and the term, the parts that are also stored. The job, the controls and the
// form colour are not carried over, so a copy needs setJob and buildControls of its own. The
// caller owns the result.
JobInfoItem* JobInfoItem::clone() const
{
    auto* copy = new JobInfoItem(rect);
    copy->term = term ? term->clone() : nullptr;
    return copy;
}

// One routine serves both directions, so the order of these calls is the file format. The flag
// ahead of the term tells the reader whether an object follows.
int JobInfoItem::io(Archive& archive)
{
    archive.ioInt(rect.left);
    archive.ioInt(rect.top);
    archive.ioInt(rect.right);
    archive.ioInt(rect.bottom);
    int32_t present = term ? 1 : 0;
    archive.ioInt(present);
    if (archive.isWriting()) {
        if (term)
            archive.writeObject(term);
        return archive.endBlock();
    }
    // Reading into an item that already has a term replaces it, so the old one is released first.
    delete term;
    term = present == 1 ? archive.readObjectAs<FilterTerm>() : nullptr;
    // Two fields of the third address were numbered elsewhere once.
    if (term && term->fieldId == 451)
        term->fieldId = 1102;
    else if (term && term->fieldId == 452)
        term->fieldId = 1101;
    return archive.endBlock();
}

IntRect JobInfoItem::rectPixels(HWND form) const
{
    return JobInfoUnitsToPixels(form, rect);
}

int JobInfoItem::fieldId() const
{
    return term ? term->fieldId : -1;
}

// The look lives inside the term and goes away with it. Null without a term, which callers have to
// check.
FieldElement* JobInfoItem::style() const
{
    return term ? term->record() : nullptr;
}

// A field the registry does not know is shown by its number, so the item stays recognisable in the
// editor.
String JobInfoFieldCaption(int fieldId)
{
    if (const ReportField* field = GetTableRegistry().find(fieldId))
        return ShownFieldName(*field);
    String shown;
    shown.format("%i", fieldId);
    return shown;
}

// A text set on the term itself takes precedence over the field's registered name.
String JobInfoItem::caption() const
{
    if (!term)
        return String();
    const String shown = term->displayText();
    return shown.isEmpty() ? JobInfoFieldCaption(term->fieldId) : shown;
}

Colour JobInfoItem::shownTextColour(const Colour& c) const
{
    // An unset text colour takes the system's, never the background's: the text would not show.
    if (!c.equals(JobInfoGrey) && !c.equals(JobInfoBlack))
        return c;
    return Colour::fromValue(GetSysColor(COLOR_BTNTEXT));
}

// The order is the item's own colour, then the form's background, then the system's button face.
// It reads formColour, which the layout hands to each item before building or drawing, so a
// changed background shows after the next of these.
Colour JobInfoItem::shownColour(const Colour& c) const
{
    if (!c.equals(JobInfoGrey) && !c.equals(JobInfoBlack))
        return c;
    if (!formColour.equals(JobInfoGrey))
        return formColour;
    return Colour::fromValue(GetSysColor(COLOR_BTNFACE));
}

// The item takes ownership of the control, and destroyControls deletes it. The form's font serves
// as the reference from which the look derives its own.
Control* JobInfoItem::addControl(Control* control, HFONT formFont)
{
    controls.insertAt(control, -1);
    const FieldElement* look = style();
    if (look && formFont && control->handle()) {
        LOGFONTA reference{};
        GetObjectA(formFont, sizeof(reference), &reference);
        if (Font* font = look->makeFontFrom(LogFont(&reference))) {
            // A window does not own the font it is given by WM_SETFONT, so the item keeps it until
            // the control is gone.
            fonts.insertAt(font, -1);
            SendMessageA(control->handle(), WM_SETFONT, WPARAM(font->hfont()), FALSE);
        }
    }
    return control;
}

// Cuts the caption's part off the area, in pixels, and leaves the rest for the field's control. An
// item 24 units high gets a caption of 8 units above a control of 16; one of 12 units or less is
// split into a left half for the caption and a right half for the control.
void JobInfoItem::placeCaption(Window* form, IntRect& area, const String& text, int& nextId, HFONT formFont)
{
    const FieldElement* look = style();
    String shown;
    shown.format(" %s ", text.c_str());
    // The test uses the item's own rectangle because that is in dialog units, like the row height;
    // the area is already in pixels.
    const bool above = rect.bottom - rect.top > JobInfoRowUnits;
    IntRect captionRect = area;
    unsigned align = SS_RIGHT;
    if (above) {
        captionRect.bottom = captionRect.top + JobInfoUnitsToPixels(form->handle(), IntRect(0, 0, 0, JobInfoCaptionUnits)).bottom;
        area.top = captionRect.bottom;
        align = look->hAlign == 0 ? SS_CENTER : look->hAlign == 1 ? SS_RIGHT : SS_LEFT;
    } else {
        captionRect.right = area.left + (area.right - area.left) / 2;
        area.left = captionRect.right;
    }
    auto* caption = new StaticText(form, LayoutRule::constructWithRect(captionRect),
                                   WS_CHILD | WS_VISIBLE | align | (look->frame ? WS_BORDER : 0), shown.c_str(),
                                   nextId++);
    caption->setTextColour(shownTextColour(look->textColour), false);
    caption->setBackgroundColour(shownColour(look->backColour), false);
    addControl(caption, formFont);
}

// Creates the controls for one field and fills them from the job. Earlier controls are destroyed
// first, so it can be called again after a change, and a call without a job, a term or a form
// window leaves the item empty. The controls get pointers to members of the job's header,
// including its dated records, so those must stay in place while the controls exist.
void JobInfoItem::buildControls(Window* form, int& nextId, HFONT formFont, bool readOnly)
{
    destroyControls();
    if (!job || !term || !form || !form->handle())
        return;
    const int id = term->fieldId;
    ReportField* field = GetTableRegistry().find(id);
    if (!field)
        return;
    const FieldElement* look = style();
    const int kind = JobInfoControlKind(id);
    if (kind == JobInfoNoControl)
        return;
    JobHeader& header = job->header;
    IntRect area = rectPixels(form->handle());
    // This has to come before the controls are made, since it shrinks the area they are placed in.
    // The record list is left out because each of its check boxes carries a name.
    if (look->extraFlag && kind != JobInfoRecordList)
        placeCaption(form, area, caption(), nextId, formFont);
    const unsigned editAlign = look->hAlign == 0 ? ES_CENTER : look->hAlign == 1 ? ES_RIGHT : ES_LEFT;
    const unsigned textAlign = look->hAlign == 0 ? SS_CENTER : look->hAlign == 1 ? SS_RIGHT : SS_LEFT;
    const unsigned child = WS_CHILD | WS_VISIBLE;
    auto rule = [](const IntRect& r) { return LayoutRule::constructWithRect(r); };
    Control* buttons[2] = {nullptr, nullptr};
    // The area is captured by reference, here and in the edit helper, so both place their control
    // in what the caption and the address buttons have left.
    auto readOnlyText = [&](const String& value) {
        String shown;
        shown.format(" %s ", value.c_str());
        unsigned frameStyle = look->frame ? WS_BORDER : 0;
        Colour back = shownColour(look->backColour);
        // Without a frame a yellow text shows white in the sunken look.
        if (!look->frame && back.equals(Colour(255, 255, 0))) {
            frameStyle = SS_SUNKEN;
            back = Colour(255, 255, 255);
        }
        auto* text = new StaticText(form, rule(area), child | textAlign | frameStyle, shown.c_str(), nextId++);
        text->setTextColour(shownTextColour(look->textColour), false);
        text->setBackgroundColour(back, false);
        addControl(text, formFont);
    };
    auto edit = [&](String* member, unsigned extra, bool locked) {
        auto* box = new EditBox(form, rule(area), child | WS_BORDER | WS_TABSTOP | editAlign | extra, nextId++, member);
        if (locked || readOnly)
            box->setReadOnly(true);
        addControl(box, formFont);
    };

    if (kind == JobInfoUserFieldEdit) {
        // Two square buttons after the name: take the address from the book, add it to the book.
        const int square = JobInfoUnitsToPixels(form->handle(), IntRect(0, 0, JobInfoButtonUnits, 0)).right;
        // Each group has two consecutive commands, taking the address first and adding it second.
        // Field 1056 gives group 1, so its buttons send the first command number plus 2 and plus
        // 3.
        const int group = (id - 1024) / 32;
        const int images[2] = {JobInfoImageTake, JobInfoImageAdd};
        const int tips[2] = {TextTakeAddress, TextAddAddress};
        for (int i = 0; i < 2; ++i) {
            // Button 0 starts two squares from the right edge and button 1 one square from it.
            const int left = area.right - (2 - i) * square;
            HIMAGELIST strip = ImageList_LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(JobInfoImageStrip), 16,
                                                    0, RGB(192, 192, 192), IMAGE_BITMAP, LR_CREATEDIBSECTION);
            auto* button = new ImageButton(form, rule(IntRect(left, area.top, left + square, area.top + square)),
                                           child | WS_TABSTOP, JobInfoCmdTakeAddress + 2 * group + i,
                                           DictionaryText(tips[i]), strip ? new ImageList(strip, true) : nullptr,
                                           images[i], true, nullptr, false);
            if (readOnly)
                button->enable(false);
            buttons[i] = button;
        }
        // The buttons' width comes off the area, so that the edit box made below ends where they
        // begin.
        area.right -= 2 * square;
    }

    switch (kind) {
    case JobInfoUserFieldEdit:
    case JobInfoEdit:
    case JobInfoMultiLineEdit:
        // A field kept as a text in the header can be edited in place. One without such a member
        // is shown as text from the field's own value.
        if (String* member = JobHeaderTextMember(header, id)) {
            // ES_WANTRETURN lets Enter start a new line in the multi-line box; without it the key
            // would press the dialog's default button.
            const unsigned lines = kind == JobInfoMultiLineEdit
                                       ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL
                                       : ES_AUTOHSCROLL;
            // Field 449 is shown in an edit box but cannot be changed; field 59 is locked when the
            // job's canModify refuses.
            const bool locked = id == 449 || (id == 59 && !job->canModify(nullptr));
            edit(member, lines, locked);
        } else {
            String value;
            field->setContext(nullptr);
            RecordContext context(job);
            field->setContext(&context);
            field->valueText(value, -1, 0, UnitCode(UnitCodeUnset), 0);
            // The field comes from the shared registry and outlives this block, while the context
            // is a local. The pointer must be cleared before the block ends, or the field would
            // keep the address of a destroyed object.
            field->setContext(nullptr);
            readOnlyText(value);
        }
        break;
    case JobInfoNumberEdit:
        // User fields and others with a floating-point member are edited there; a number field
        // without one is bound to the header's whole-number estimate number.
        if (double* value = JobHeaderNumberMember(header, id)) {
            auto* box = new NumberEdit(form, rule(area), child | WS_BORDER | WS_TABSTOP | editAlign | ES_AUTOHSCROLL,
                                       nextId++, value, 1, 0, 0, 5);
            box->setReadOnly(readOnly);
            addControl(box, formFont);
        } else {
            auto* box = new IntEdit(form, rule(area), child | WS_BORDER | WS_TABSTOP | editAlign | ES_AUTOHSCROLL,
                                    nextId++, &header.estimateNumber);
            box->setReadOnly(readOnly);
            addControl(box, formFont);
        }
        break;
    case JobInfoDate:
    case JobInfoTime: {
        // Fields 450 and 457 work on the same member, one through a date picker and the other
        // through a time picker.
        DateTime* date = id == 1 ? &header.date : &header.secondDate;
        unsigned pickerStyle = kind == JobInfoTime ? DTS_TIMEFORMAT : DTS_SHORTDATEFORMAT;
        if (look->hAlign == 1)
            pickerStyle |= DTS_RIGHTALIGN;
        auto* picker = new DateTimePicker(form, rule(area), child | WS_TABSTOP | pickerStyle, nextId++, date);
        if (readOnly)
            picker->enable(false);
        addControl(picker, formFont);
        break;
    }
    case JobInfoColour: {
        // The header keeps the colour as a plain integer, while the button needs a Colour to work
        // on. The item's own copy stands between them, and storeControls writes it back.
        boundColour = Colour::fromValue(uint32_t(header.colour));
        auto* button = new ColourPickerButton(form, rule(area), child | WS_TABSTOP, nextId++, &boundColour,
                                              DictionaryText(TextColourCaption), nullptr);
        if (readOnly)
            button->enable(false);
        addControl(button, formFont);
        break;
    }
    case JobInfoRecordList: {
        const int count = header.datedRecords.count();
        // Without records there is nothing to show, and the row height below would divide by zero.
        if (count == 0)
            break;
        const int rowPixels = JobInfoUnitsToPixels(form->handle(), IntRect(0, 0, 0, JobInfoRowUnits)).bottom;
        // Rows have their normal height until the records no longer fit, then they share the area.
        // Eight records in 100 pixels get 100 / 8 = 12 pixels each, even if a normal row would be
        // 20.
        const int row = std::min(rowPixels, (area.bottom - area.top) / count);
        const int middle = area.left + (area.right - area.left) / 2;
        for (int i = 0; i < count; ++i) {
            DatedRecord& record = header.datedRecords.at(i);
            const int top = area.top + i * row;
            // The number 650 + i tells applyCheckList which row a box belongs to. It also relies
            // on the row's date picker being added directly after the box, so the two must stay
            // together.
            auto* box = new CheckBox(form, rule(IntRect(area.left, top, middle, top + row)),
                                     child | WS_TABSTOP | BS_AUTOCHECKBOX, record.name.c_str(), &record.done,
                                     650 + i);
            if (readOnly)
                box->enable(false);
            addControl(box, formFont);
            auto* picker = new DateTimePicker(form, rule(IntRect(middle, top, area.right, top + row)),
                                              child | WS_TABSTOP | DTS_SHORTDATEFORMAT, nextId++, &record.doneDate);
            // A date can be entered only for a ticked record; applyCheckList keeps this up when
            // the box is clicked.
            picker->enable(!readOnly && record.done != 0);
            addControl(picker, formFont);
        }
        break;
    }
    case JobInfoPicture: {
        // The file the field's bitmap element names (the logo of the working folder by default); a file
        // that fails the check shows nothing.
        const auto* element = dynamic_cast<const BitmapElement*>(look);
        // An item whose look is not a bitmap element uses the path of a default-made one.
        const String path = element ? element->resolvedPath() : BitmapElement().resolvedPath();
        int width = 0, height = 0;
        if (path.isEmpty() || !CheckedBmpSize(path.c_str(), width, height))
            break;
        auto picture = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        if (!picture)
            break;
        // The bitmap is remembered here because the static control that shows it does not delete
        // it; destroyControls does.
        pictures.push_back(picture);
        auto* shown = new StaticText(form, rule(area), child | SS_BITMAP | SS_CENTERIMAGE, "", nextId++);
        SendMessageA(shown->handle(), STM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture));
        addControl(shown, formFont);
        break;
    }
    default: {
        String value;
        // The header's own text is used where it has one, otherwise the field works out its value
        // with the job as context.
        if (!JobHeaderFieldText(header, id, value)) {
            RecordContext context(job);
            field->setContext(&context);
            field->valueText(value, -1, 0, UnitCode(UnitCodeUnset), 0);
            field->setContext(nullptr);
        }
        // Field 388 is shown as a whole number, whatever text was found above.
        if (id == 388)
            value.format("%i", int(JobHeaderFieldNumber(header, id)));
        readOnlyText(value);
        break;
    }
    }
    // The buttons follow the edit box in the tab order.
    for (Control* button : buttons)
        if (button)
            addControl(button, formFont);
    // The controls take their values only now, once they are all in the list.
    loadControls();
}

void JobInfoItem::destroyControls()
{
    // Controls go first, since their windows still use the fonts and bitmaps released below. Each
    // entry is set to null once its control is deleted, and the walks over the list skip null, so
    // a call arriving in between does not touch a deleted control.
    for (Control*& control : controls) {
        delete control;
        control = nullptr;
    }
    controls.setSize(0);
    fonts.deleteAllObjects();
    for (HBITMAP picture : pictures)
        DeleteObject(picture);
    pictures.clear();
}

// Stops at the first control that refuses its content and returns 0. It is kept apart from
// storeControls so that a form can be checked as a whole before anything is written to the job.
int JobInfoItem::validateControls()
{
    for (Control* control : controls)
        if (control && !control->validate())
            return 0;
    return 1;
}

void JobInfoItem::storeControls()
{
    for (Control* control : controls)
        if (control)
            control->save();
    // The colour goes from the item's copy into the header after the controls have saved. Without
    // controls that copy was not read from this job, and storing it would overwrite the job's
    // colour.
    if (job && fieldId() == 333 && !controls.isEmpty())
        job->header.colour = int32_t(boundColour.value);
}

void JobInfoItem::loadControls()
{
    for (Control* control : controls)
        if (control)
            control->load();
}

int JobInfoItem::indexOfControl(HWND window) const
{
    for (int i = 0; i < controls.count(); ++i)
        if (controls.at(i) && controls.at(i)->handle() == window)
            return i;
    return -1;
}

// Searches from the neighbour of the given position, which is itself left out: -1 going forward
// starts at the first control, and the count going backward starts at the last. Captions and plain
// texts have no WS_TABSTOP and are passed over. Visibility includes the parents', so nothing is
// found while the form is hidden.
Control* JobInfoItem::nextFocusable(int index, bool forward) const
{
    for (int i = forward ? index + 1 : index - 1; i >= 0 && i < controls.count(); i += forward ? 1 : -1) {
        Control* control = controls.at(i);
        HWND h = control ? control->handle() : nullptr;
        if (h && (GetWindowLongA(h, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(h) && IsWindowVisible(h))
            return control;
    }
    return nullptr;
}

// The index is the record's row, not a position in the list of controls. The box is found by its
// number, and the control after it is that row's date picker; the loop stops one short of the end
// so that there is a next one.
void JobInfoItem::applyCheckList(int index)
{
    if (fieldId() != 458)
        return;
    for (int i = 0; i + 1 < controls.count(); ++i) {
        Control* box = controls.at(i);
        if (!box || box->controlId() != 650 + index)
            continue;
        const bool ticked = SendMessageA(box->handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
        controls.at(i + 1)->enable(ticked);
        return;
    }
}

// Paints the item as the editor shows it: background, caption and outline, and the eight handles
// when it is selected. No controls or job are needed.
void JobInfoItem::drawDesign(HDC dc, HWND form, bool selected, bool focused) const
{
    const IntRect r = rectPixels(form);
    RECT box{r.left, r.top, r.right, r.bottom};
    const FieldElement* look = style();
    HBRUSH fill = CreateSolidBrush(Ref(look ? shownColour(look->backColour) : formColour));
    FillRect(dc, &box, fill);
    DeleteObject(fill);
    if (look) {
        HFONT formFont = reinterpret_cast<HFONT>(SendMessageA(form, WM_GETFONT, 0, 0));
        // WM_GETFONT gives null when the window uses the system font, so a stock font stands in as
        // the reference.
        if (!formFont)
            formFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        LOGFONTA reference{};
        GetObjectA(formFont, sizeof(reference), &reference);
        Font* font = look->makeFontFrom(LogFont(&reference));
        HGDIOBJ old = SelectObject(dc, font ? font->hfont() : formFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, Ref(shownTextColour(look->textColour)));
        const unsigned align = look->hAlign == 0 ? DT_CENTER : look->hAlign == 1 ? DT_RIGHT : DT_LEFT;
        RECT inside{box.left + 2, box.top, box.right - 2, box.bottom};
        const String text = caption();
        DrawTextA(dc, text.c_str(), -1, &inside, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        // A font must not be deleted while it is selected into a device context, so the old one
        // goes back first. The brush and pen below follow the same order.
        SelectObject(dc, old);
        delete font;
    }
    HBRUSH outline = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(dc, &box, outline);
    DeleteObject(outline);
    if (!selected)
        return;
    // Handles are filled with the highlight colour while the form has the focus and are white with
    // a black edge otherwise.
    const COLORREF handleFill = focused ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255);
    const COLORREF handleEdge = focused ? GetSysColor(COLOR_HIGHLIGHT) : RGB(0, 0, 0);
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    const POINT centres[8] = {{r.left, r.top},    {midX, r.top},    {r.right, r.top}, {r.right, midY},
                              {r.right, r.bottom}, {midX, r.bottom}, {r.left, r.bottom}, {r.left, midY}};
    HBRUSH brush = CreateSolidBrush(handleFill);
    HPEN pen = CreatePen(PS_SOLID, 1, handleEdge);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Rectangle leaves out its right and bottom edges, so each handle is 5 by 5 pixels: a centre
    // at 100 covers 98 to 102. Handles reach outside the item, and a repaint has to include that
    // margin to remove them.
    for (const POINT& c : centres)
        Rectangle(dc, c.x - 2, c.y - 2, c.x + 3, c.y + 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// ---------------------------------------------------------------------------------------------------------

int JobInfoLayout::io(Archive& archive)
{
    // The colour passes through a local integer because the archive works on integers; when
    // reading, it is turned back into a Colour below. As in the item, the order of the calls is
    // the file format.
    int32_t colour = int32_t(backgroundColour.value);
    archive.ioInt(colour);
    archive.ioInt(useBitmap);
    archive.ioString(bitmapPath);
    archive.endFixedPart();
    int count = items.count();
    archive.ioCount(count);
    if (archive.isWriting()) {
        for (JobInfoItem* item : items)
            archive.writeObject(item);
    } else {
        backgroundColour = Colour::fromValue(uint32_t(colour));
        items.deleteAllObjects();
        // The loop also ends when the archive fails, so a damaged count does not keep it running.
        // An object that cannot be read as an item is skipped.
        for (int i = 0; i < count && !archive.failed(); ++i)
            if (JobInfoItem* item = archive.readObjectAs<JobInfoItem>())
                items.insertAt(item, -1);
    }
    archive.ioInt(formWidth);
    archive.ioInt(formHeight);
    return archive.endBlock();
}

// Adds a separator only when the folder lacks one. An empty folder gives the bare name, since a
// leading slash would point to the root.
String WorkingFolderFile(const char* name)
{
    String path(WorkingFolder());
    if (!path.isEmpty() && path.lastChar() != '/' && path.lastChar() != '\\')
        path.appendChar('/');
    return path.plus(name);
}

String JobInfoLayout::defaultPath()
{
    return WorkingFolderFile(FileName);
}

void JobInfoLayout::clear()
{
    backgroundColour = JobInfoGrey;
    bitmapPath = "";
    useBitmap = 0;
    items.deleteAllObjects();
    formWidth = 0;
    formHeight = 0;
}

// The layout is emptied before anything is tried, so every failure leaves it empty and not with
// its former items.
bool JobInfoLayout::load(const char* path)
{
    clear();
    if (!path || !FileExists(path))
        return false;
    Archive archive(path, ArchiveRead, FileType, ArchiveIgnoreAll);
    if (archive.errorBits())
        return false;
    // Read through the registry, so that a file holding another record is refused as damaged.
    std::unique_ptr<JobInfoLayout> loaded(archive.readObjectAs<JobInfoLayout>());
    if (!loaded || archive.errorBits())
        return false;
    // The file is read into a separate object and copied over only once it has been read without
    // errors, so a half-read form does not get in.
    assign(*loaded);
    return true;
}

bool JobInfoLayout::save(const char* path) const
{
    if (!path)
        return false;
    // The archive writes beside the file and replaces it only when everything reached the disk.
    Archive archive(path, ArchiveWrite, FileType, 0);
    if (archive.errorBits())
        return false;
    // The archive's routine serves reading and writing and therefore takes a changeable object;
    // when writing, the layout's values are only read.
    const int written = archive.ioObject(const_cast<JobInfoLayout*>(this));
    // Closing comes first in the condition so that it runs even if writing the object failed, and
    // so that the error bits are looked at after the last output.
    return archive.close() == 1 && written == 1 && archive.errorBits() == 0;
}

void JobInfoLayout::assign(const JobInfoLayout& other)
{
    // Copying onto itself would delete the items before they could be cloned.
    if (&other == this)
        return;
    backgroundColour = other.backgroundColour;
    useBitmap = other.useBitmap;
    bitmapPath = other.bitmapPath;
    formWidth = other.formWidth;
    formHeight = other.formHeight;
    items.deleteAllObjects();
    // The items are cloned, so the two layouts share nothing. The clones have no job and no
    // controls yet.
    for (const JobInfoItem* item : other.items)
        items.insertAt(item->clone(), -1);
}

// Has to run before buildControls, because an item without a job builds nothing. It does not
// refresh controls that already exist.
void JobInfoLayout::setJob(Job* job)
{
    for (JobInfoItem* item : items)
        item->setJob(job);
}

void JobInfoLayout::buildControls(Window* form, HFONT formFont, bool readOnly)
{
    // One counter runs through all items, so their controls get distinct numbers. The address
    // buttons and the record check boxes do not draw on it; they have fixed numbers by which their
    // messages are recognised.
    int nextId = 100;
    for (JobInfoItem* item : items) {
        // Set before building, since the item's controls take their background from it.
        item->formColour = backgroundColour;
        item->buildControls(form, nextId, formFont, readOnly);
    }
}

void JobInfoLayout::destroyControls()
{
    for (JobInfoItem* item : items)
        item->destroyControls();
}

// The selection holds positions in the item list. Items are painted in list order, so a later one
// covers an earlier one where they overlap.
void JobInfoLayout::drawDesign(HDC dc, HWND form, const std::vector<int>& selected, bool focused) const
{
    for (int i = 0; i < items.count(); ++i) {
        items.at(i)->formColour = backgroundColour;
        items.at(i)->drawDesign(dc, form, std::find(selected.begin(), selected.end(), i) != selected.end(), focused);
    }
}

// Gives the position of the first item in list order that contains the point, and through code
// which part of it was hit. Without a hit the result is -1 and the code is JobInfoHitNone.
int JobInfoLayout::hitTest(const IntPoint& point, HWND form, int& code) const
{
    for (int i = 0; i < items.count(); ++i) {
        code = items.at(i)->hitTest(point, form);
        if (code != JobInfoHitNone)
            return i;
    }
    code = JobInfoHitNone;
    return -1;
}

JobInfoItem* JobInfoLayout::itemForField(int fieldId) const
{
    for (JobInfoItem* item : items)
        if (item->fieldId() == fieldId)
            return item;
    return nullptr;
}

// Needs both the user option and the file. The file is not opened here, so a damaged one still
// counts as available and shows up as a failed load.
bool JobInfoLayout::isAvailable()
{
    return GetDatabase().userOptions().jobInfoOption != 0 && FileExists(defaultPath().c_str());
}

// Grey means "not set" for the form too and becomes the system's button face, matching what
// shownColour gives for the items.
Colour JobInfoLayout::formBackground() const
{
    return backgroundColour.equals(JobInfoGrey) ? Colour::fromValue(GetSysColor(COLOR_BTNFACE)) : backgroundColour;
}

// Has to run before a layout is loaded, because reading finds the classes by these type numbers.
void RegisterJobInfoClasses()
{
    RegisterType<JobInfoItem>(JobInfoItem::TypeId);
    RegisterType<JobInfoLayout>(JobInfoLayout::TypeId);
}
