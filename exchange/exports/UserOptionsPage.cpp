/*
 * Binds two radio groups, a third for commands and two check boxes to fields of the caller's
 * UserOptions, so the page holds no copy of them. Whoever makes the page must set editLayout
 * before onInit runs, because that is where the edit button is either wired or hidden. After that,
 * clicks in the layout group enable or disable the button.
 */
#include "exchange/exports/UserOptionsPage.h"

#include "controls/Button.h"
#include "database/UserOptions.h"
#include "foundation/Dictionary.h"

#include <windows.h>

namespace {
enum : int { TextOptionsPage = 4388 };
}

UserOptionsPage::UserOptionsPage(PropertySheet* sheet, UserOptions& options)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextOptionsPage)), options(options)
{
}

int UserOptionsPage::onInit(WindowMessage&)
{
    new RadioGroup(this, ItemOpenMode, ItemOpenFirst, ItemOpenLast, &options.openJobMode);
    auto* layout = new RadioGroup(this, ItemLayoutChoice, ItemLayoutOff, ItemLayoutOn, &options.jobInfoOption);
    new RadioGroup(this, ItemCommands, ItemCommandsFirst, ItemCommandsLast, &options.jobCommandOption);
    new CheckBox(this, ItemDetail, &options.detailOption);
    new CheckBox(this, ItemChildClose, &options.childCloseOption);
    layout->onClick(this, &UserOptionsPage::onLayoutChoice);
    firstInvalidControl();
    if (editLayout)
        onButton(this, &UserOptionsPage::onEditLayout, ItemEditLayout);
    else
        ShowWindow(GetDlgItem(handle(), ItemEditLayout), SW_HIDE);
    enableEditLayout();
    return 1;
}

int UserOptionsPage::onEditLayout(WindowMessage&)
{
    if (editLayout)
        editLayout();
    return 1;
}

int UserOptionsPage::onLayoutChoice(WindowMessage&)
{
    enableEditLayout();
    return 1;
}

void UserOptionsPage::enableEditLayout()
{
    // Reads the radio button in the window, not options.jobInfoOption, so it needs the dialog's
    // controls to exist.
    EnableWindow(GetDlgItem(handle(), ItemEditLayout),
                 IsDlgButtonChecked(handle(), ItemLayoutOn) == BST_CHECKED ? TRUE : FALSE);
}
