#pragma once
// The dialogs of the user list: the login, the password change and the first administrator of an
// installation whose users folder holds no user yet. Password edits hide what is typed, start empty and
// are emptied again as the dialog closes; the typed texts are wiped by whoever consumes them.

#include "controls/FormDialog.h"
#include "foundation/String.h"

class EditBox;
class Font;
class User;

// Template items shared by the three dialogs.
enum : int {
    ItemUserPassword = 1200, ItemUserName = 1201, ItemUserIcon = 1242, ItemUserText = 1243,
    ItemNewPassword = 1244, ItemVerification = 1245, ItemUserTitle = 1246, ItemUserEditIcon = 1247
};
// The picture of the user dialogs.
constexpr int UserBitmap = 1016;

// The base of the three: the user picture, the text in the message-box font, centred.
class UserDialog : public FormDialog {
public:
    UserDialog(Window* owner, int templateId);
    ~UserDialog() override;

    int onCancel() override;

protected:
    void showPicture(int itemId);
    void useMessageFont(int itemId);
    // Empties the password edits the dialog holds, so that no typed text stays in a window.
    void emptyPasswordEdits();

    EditBox* passwordEdits[2] = {}; // children

private:
    Font* textFont = nullptr; // owned
};

// Name and password of a login attempt, bound to the user record: the name in the clear, the password as
// typed (the caller wipes it).
class LoginDialog : public UserDialog {
public:
    static constexpr int TemplateId = 1000;

    // title null or empty: "Login".
    LoginDialog(Window* owner, const char* title, User& user);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    String title;
    User& user; // not owned
};

// A user's new password, typed twice. Both edits start empty, and empty keeps the password; they are
// read-only for a user without the right to change the password.
class UserEditDialog : public UserDialog {
public:
    static constexpr int TemplateId = 1017;

    explicit UserEditDialog(Window* owner, User& user);
    ~UserEditDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    User& user; // not owned
    String typed;
    String verification;
};

// The first administrator's name and password (typed twice) for an installation without users.
class FirstAdministratorDialog : public UserDialog {
public:
    static constexpr int TemplateId = 1023;

    FirstAdministratorDialog(Window* owner, String& name, String& password);
    ~FirstAdministratorDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    String& name;     // not owned
    String& password; // not owned
    String verification;
};

// Each runs its dialog modally; true when it was accepted.
bool RunLoginDialog(Window* owner, const char* title, User& user);
bool RunUserEditDialog(Window* owner, User& user);
bool AskFirstAdministrator(Window* owner, String& name, String& password);
