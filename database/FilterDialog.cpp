#include "database/FilterDialog.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/StaticText.h"
#include "database/ReportField.h"
#include "database/ReportPrompt.h"
#include "database/TableRegistry.h"
#include "framework/LayoutRule.h"

#include <windows.h>

namespace {
// Dialog units: each line as high as a text line, a margin all round.
constexpr int LineUnits = 10;
constexpr int MarginUnits = 4;
// Room the drop-down list of a value list takes below its line.
constexpr int ListDropLines = 8;

// The field whose named values a prompt's line offers: every condition names it and it has some.
ReportField* ListFieldOf(const ReportPrompt& prompt)
{
    int id = prompt.commonFieldId();
    ReportField* field = id >= 0 ? GetTableRegistry().find(id) : nullptr;
    return field && field->choiceCount() > 0 ? field : nullptr;
}

IntRect UnitsToPixels(HWND dialog, int left, int top, int right, int bottom)
{
    RECT r{left, top, right, bottom};
    MapDialogRect(dialog, &r);
    return IntRect(r.left, r.top, r.right, r.bottom);
}

void MoveButton(HWND dialog, int id, int top)
{
    SetWindowPos(GetDlgItem(dialog, id), nullptr, DialogItemRect(dialog, id).left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}

FilterDialog::FilterDialog(Window* parent, const char* title, DynPtrArray<ReportPrompt>& prompts)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), title(title ? title : ""), prompts(prompts),
      listFields(size_t(prompts.count()), -1), choices(size_t(prompts.count()), -1)
{
}

int FilterDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    String caption;
    char format[256] = "";
    GetWindowTextA(h, format, sizeof format);
    caption.format(format, title.c_str());
    setText(caption.c_str());

    RECT client{};
    GetClientRect(h, &client);
    RECT unitsBox{0, 0, 4, 8};
    MapDialogRect(h, &unitsBox);
    const int widthUnits = int(client.right * 4 / (unitsBox.right > 0 ? unitsBox.right : 1));
    const int inner = widthUnits - 2 * MarginUnits;
    const int labelRight = MarginUnits + inner / 3;
    Control* first = nullptr;
    for (int i = 0; i < prompts.count(); ++i) {
        ReportPrompt* prompt = prompts.at(i);
        const int top = MarginUnits + i * (LineUnits + MarginUnits);
        const IntRect label = UnitsToPixels(h, MarginUnits, top + 1, labelRight - 2, top + LineUnits);
        new StaticText(this, LayoutRule::constructWithRect(label), WS_CHILD | WS_VISIBLE | SS_LEFT, prompt->text.c_str(),
                       FirstLine + 2 * i);
        Control* control = nullptr;
        if (ReportField* field = ListFieldOf(*prompt)) {
            listFields[size_t(i)] = field->id;
            const IntRect box = UnitsToPixels(h, labelRight, top, widthUnits - MarginUnits,
                                              top + LineUnits * (1 + ListDropLines));
            // A kept "#n" preselects entry n.
            if (prompt->value.firstChar() == '#') {
                String index(prompt->value);
                index.keepRange(2, index.length());
                choices[size_t(i)] = index.toInt();
            }
            auto* list = new ComboBox(this, LayoutRule::constructWithRect(box),
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                      FirstLine + 2 * i + 1, &choices[size_t(i)]);
            for (int c = 0; c < field->choiceCount(); ++c) {
                String name;
                field->choiceText(name, c);
                list->addText(name.c_str());
            }
            list->load();
            control = list;
        } else {
            const IntRect box = UnitsToPixels(h, labelRight, top, widthUnits - MarginUnits, top + LineUnits);
            control = new EditBox(this, LayoutRule::constructWithRect(box),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                                  FirstLine + 2 * i + 1, &prompt->value);
            control->load();
        }
        if (!first)
            first = control;
    }

    // The buttons go below the lines and the dialog takes the height they need.
    const int buttonsTop = MarginUnits + prompts.count() * (LineUnits + MarginUnits);
    const IntRect buttons = UnitsToPixels(h, 0, buttonsTop, 0, buttonsTop + 14 + MarginUnits);
    MoveButton(h, IDOK, buttons.top);
    MoveButton(h, IDCANCEL, buttons.top);
    RECT outer{};
    GetWindowRect(h, &outer);
    const int frame = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(h, nullptr, 0, 0, outer.right - outer.left, buttons.bottom + frame,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    centre(true);
    if (first)
        first->setFocus(false);
    return 0;
}

int FilterDialog::validate()
{
    int keep = FormDialog::validate();
    if (keep)
        return keep;
    // The conditions read "#" values of coded fields as an index into the field's codes.
    for (int i = 0; i < prompts.count(); ++i)
        if (listFields[size_t(i)] >= 0 && choices[size_t(i)] >= 0)
            prompts.at(i)->value.format("#%i", choices[size_t(i)]);
    return 0;
}

bool RunFilterDialog(Window* parent, const char* title, DynPtrArray<ReportPrompt>& prompts)
{
    FilterDialog dialog(parent, title, prompts);
    dialog.run(1);
    return dialog.accepted != 0;
}
