#include "controls/UserDialogs.h"

#include "controls/EditBox.h"
#include "framework/PasswordHash.h"
#include "controls/StaticText.h"
#include "framework/User.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "foundation/FontEnumerator.h"
#include "framework/GdiObject.h"
#include "framework/MessageBox.h"

#include <windows.h>

namespace {

enum : int { TextAdministratorCaption = 8173, TextAdministratorRefused = 8175 };

const Colour PictureMask(192, 192, 192);

void warn(Window* owner, const char* text, const char* caption)
{
    WarningBeep(300, 800);
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text, caption, MB_ICONWARNING | MB_OK);
}

bool equalTexts(const String& a, const String& b)
{
    return a.length() == b.length() && ConstantTimeEquals(a.c_str(), b.c_str(), size_t(a.length()));
}

} // namespace

// ---------------------------------------------------------------- the shared base

UserDialog::UserDialog(Window* owner, int templateId) : FormDialog(owner, ResourceRef(templateId), 1, 1)
{
    setFlags(DialogCentre);
}

UserDialog::~UserDialog()
{
    delete textFont;
}

int UserDialog::onCancel()
{
    emptyPasswordEdits();
    return 0;
}

void UserDialog::showPicture(int itemId)
{
    new IconStatic(this, itemId, new Bitmap(ResourceRef(UserBitmap)), true, IntPoint(0, 0), PictureMask);
}

void UserDialog::useMessageFont(int itemId)
{
    LogFont messageFont;
    SystemLogFont(messageFont, SystemFontMessage);
    if (!messageFont.lfFaceName[0])
        return;
    delete textFont;
    textFont = new Font(messageFont);
    SendDlgItemMessageA(handle(), itemId, WM_SETFONT, reinterpret_cast<WPARAM>(textFont->hfont()), FALSE);
}

void UserDialog::emptyPasswordEdits()
{
    for (EditBox* edit : passwordEdits)
        if (edit && edit->handle())
            edit->setText("");
}

// ---------------------------------------------------------------- login

LoginDialog::LoginDialog(Window* owner, const char* caption, User& record)
    : UserDialog(owner, TemplateId), title(caption && *caption ? caption : "Login"), user(record)
{
}

int LoginDialog::onInit(WindowMessage&)
{
    setText(title.c_str());
    showPicture(ItemUserIcon);
    useMessageFont(ItemUserText);
    EditBox* nameEdit = new EditBox(this, ItemUserName, &user.name);
    passwordEdits[0] = new EditBox(this, ItemUserPassword, &user.password);
    passwordEdits[0]->setText("");
    (user.name.isEmpty() ? nameEdit : passwordEdits[0])->setFocus();
    return 0;
}

int LoginDialog::validate()
{
    const int keepOpen = FormDialog::validate();
    if (!keepOpen)
        emptyPasswordEdits();
    return keepOpen;
}

// ---------------------------------------------------------------- password change

UserEditDialog::UserEditDialog(Window* owner, User& record) : UserDialog(owner, TemplateId), user(record) {}

UserEditDialog::~UserEditDialog()
{
    WipeText(typed);
    WipeText(verification);
}

int UserEditDialog::onInit(WindowMessage&)
{
    String heading;
    heading.format("%s: \"%s\" (%i)", "User", user.name.c_str(), user.id);
    SetDlgItemTextA(handle(), ItemUserTitle, heading.c_str());
    showPicture(ItemUserEditIcon);
    passwordEdits[0] = new EditBox(this, ItemNewPassword, &typed);
    passwordEdits[1] = new EditBox(this, ItemVerification, &verification);
    const bool mayChange = user.hasRights(RightOwnPassword);
    for (EditBox* edit : passwordEdits)
        edit->setReadOnly(!mayChange);
    passwordEdits[0]->setFocus();
    return 0;
}

int UserEditDialog::validate()
{
    if (int keepOpen = FormDialog::validate())
        return keepOpen;
    if (!equalTexts(typed, verification)) {
        WipeText(typed);
        WipeText(verification);
        warn(this, "You must enter the same password in both password and verification fields", "Warning");
        emptyPasswordEdits();
        passwordEdits[0]->setFocus();
        accepted = 0;
        return 1;
    }
    emptyPasswordEdits();
    WipeText(verification);
    // Nothing typed keeps the password.
    if (!typed.isEmpty() && !user.setPassword(typed)) {
        accepted = 0;
        return 1;
    }
    return 0;
}

bool RunUserEditDialog(Window* owner, User& user)
{
    UserEditDialog dialog(owner, user);
    dialog.run(1);
    return dialog.accepted != 0;
}

// ---------------------------------------------------------------- first administrator

FirstAdministratorDialog::FirstAdministratorDialog(Window* owner, String& adminName, String& adminPassword)
    : UserDialog(owner, TemplateId), name(adminName), password(adminPassword)
{
}

FirstAdministratorDialog::~FirstAdministratorDialog()
{
    WipeText(verification);
}

int FirstAdministratorDialog::onInit(WindowMessage&)
{
    showPicture(ItemUserIcon);
    useMessageFont(ItemUserText);
    EditBox* nameEdit = new EditBox(this, ItemUserName, &name);
    passwordEdits[0] = new EditBox(this, ItemNewPassword, &password);
    passwordEdits[1] = new EditBox(this, ItemVerification, &verification);
    nameEdit->setFocus();
    return 0;
}

int FirstAdministratorDialog::validate()
{
    if (int keepOpen = FormDialog::validate())
        return keepOpen;
    name.trim(0);
    const bool usable = !name.isEmpty() && !password.isEmpty() && equalTexts(password, verification);
    WipeText(verification);
    emptyPasswordEdits();
    if (!usable) {
        WipeText(password);
        warn(this, TheDictionary().text(TextAdministratorRefused), TheDictionary().text(TextAdministratorCaption));
        passwordEdits[0]->setFocus();
        accepted = 0;
        return 1;
    }
    return 0;
}

bool AskFirstAdministrator(Window* owner, String& name, String& password)
{
    FirstAdministratorDialog dialog(owner, name, password);
    dialog.run(1);
    if (!dialog.accepted)
        WipeText(password);
    return dialog.accepted != 0;
}

// ---------------------------------------------------------------- running the login

bool RunLoginDialog(Window* owner, const char* title, User& user)
{
    LoginDialog dialog(owner, title, user);
    dialog.run(1);
    return dialog.accepted != 0;
}
