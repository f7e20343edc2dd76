/*
 * Edits one folder's name, role and path in copies and writes them to the folder only when OK
 * passes all checks. The constructor takes the copies, onInit ties them to the controls, and
 * validate checks them and stores them back. Until then followName, called from onCommand for each
 * change of the name box, may rewrite the path box so that its last component keeps up with the
 * name; followingName and followedName carry that state between the calls.
 */
#include "windows/items/ItemFolderPropertiesDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/FolderBrowseDialog.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/GdiObject.h"
#include "framework/MessageBox.h"
#include "windows/items/ItemFolderSettings.h"

#include <windows.h>

namespace {

constexpr int MsgPropertiesCaption = 1984;
constexpr int MsgBrowse = 1985;
constexpr int MsgBrowseTitle = 277;
constexpr int MsgNotAFolderTitle = 295;
constexpr int MsgPathFolder = 291;
constexpr int MsgPathDoesNotExist = 292;
constexpr int MsgCreateIt = 293;

// The last component of a path, without the closing separator.
String LastPathComponent(const String& path)
{
    // The path is first given its closing separator, so that exactly one character can be dropped
    // whichever way it was written.
    String folder = AsFolderPath(path.c_str());
    folder.dropRight(1);
    return FileNamePart(folder.c_str(), false);
}

}  // namespace

ItemFolderPropertiesDialog::ItemFolderPropertiesDialog(Window* parent, ItemFolder* folder, bool newFolder)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), folder(folder), newFolder(newFolder)
{
    if (folder) {
        name = folder->name;
        path = folder->path;
        // A role outside the known range starts as 0, since the box has no row for it.
        roleIndex = folder->role >= 0 && folder->role <= FolderRoleSpecialC ? folder->role : 0;
    }
}

ItemFolderPropertiesDialog::~ItemFolderPropertiesDialog() = default;

int ItemFolderPropertiesDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgPropertiesCaption));
    new EditBox(this, ItemName, &name);
    new EditBox(this, ItemPath, &path);
    auto* roles = new ComboBox(this, ItemRole, &roleIndex);
    for (int role = FolderRoleOrdinary; role <= FolderRoleSpecialC; ++role)
        roles->addString(DictionaryText(FolderRoleMessage(role)), role);
    // roleIndex serves as the selected row here and as the role in validate, so the rows have to
    // keep the order of the role values.
    roles->setCurSel(roleIndex);
    new CheckBox(this, ItemAddSubFolders, &addSubFolders);
    String browse(DictionaryText(MsgBrowse));
    browse.append("...");
    SetDlgItemTextA(handle(), ItemBrowse, browse.c_str());
    // Disabled as well as hidden, because a hidden control that is still enabled can be reached by
    // its keyboard shortcut.
    if (!newFolder) {
        ShowWindow(GetDlgItem(handle(), ItemAddSubFolders), SW_HIDE);
        EnableWindow(GetDlgItem(handle(), ItemAddSubFolders), FALSE);
    }
    // A path that is still only a proposal follows the name as the user types it.
    followingName = !path.isEmpty() && !FileExists(path.c_str()) && LastPathComponent(path).equals(name);
    // Set before the name box is filled: that raises EN_CHANGE, and followName compares with this
    // value.
    followedName = name;
    SetDlgItemTextA(handle(), ItemName, name.c_str());
    SetDlgItemTextA(handle(), ItemPath, path.c_str());
    return 1;
}

// With followedName "Doors" and the path "D:/Items/Doors/", typing "Doors2" gives
// "D:/Items/Doors2/". As soon as the last component differs from followedName, the user has
// changed the path by hand, and following ends for as long as the dialog is open.
void ItemFolderPropertiesDialog::followName()
{
    char typed[MAX_PATH] = {};
    GetDlgItemTextA(handle(), ItemPath, typed, sizeof(typed));
    String current(typed);
    if (!followingName || !LastPathComponent(current).equals(followedName)) {
        followingName = false;
        return;
    }
    char newName[MAX_PATH] = {};
    GetDlgItemTextA(handle(), ItemName, newName, sizeof(newName));
    String folderPath = AsFolderPath(current.c_str());
    folderPath.dropRight(1);
    String parentPath = FolderPart(folderPath.c_str(), false);
    String followed = parentPath.plus(newName);
    followed.appendChar('/');
    followedName = newName;
    SetDlgItemTextA(handle(), ItemPath, followed.c_str());
    SendDlgItemMessageA(handle(), ItemPath, EM_SETSEL, 0, -1);
}

int ItemFolderPropertiesDialog::onCommand(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    if (id == ItemName && HIWORD(m.wParam) == EN_CHANGE) {
        followName();
        return 1;
    }
    if (id == ItemBrowse && HIWORD(m.wParam) == BN_CLICKED) {
        char typed[MAX_PATH] = {};
        GetDlgItemTextA(handle(), ItemPath, typed, sizeof(typed));
        FolderBrowseDialog browse(this, DictionaryText(MsgBrowseTitle), typed);
        browse.run(1);
        if (browse.accepted) {
            // A folder picked by hand is final; a later change of the name must not rename it,
            // even if its last component happens to match.
            followingName = false;
            SetDlgItemTextA(handle(), ItemPath, browse.folder().c_str());
        }
        return 1;
    }
    return FormDialog::onCommand(m);
}

// Answers 0 to close the dialog, 1 to keep it open (the dialog's rule).
int ItemFolderPropertiesDialog::validate()
{
    // Comes first, since the checks below work on name and path, the members bound to the boxes.
    if (FormDialog::validate())
        return 1;
    accepted = 0;
    if (!ValidateFolderName(name, this))
        return 1;
    // An empty path is allowed: such a folder has no files of its own and can still hold other
    // folders.
    if (!path.isEmpty()) {
        path = AsFolderPath(path.c_str());
        DWORD attributes = GetFileAttributesA(path.c_str());
        MessageAnswer answer;
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            ShowMessageBox(answer, this, path.c_str(), DictionaryText(MsgNotAFolderTitle), MB_OK | MB_ICONERROR);
            return 1;
        }
        // No keeps the missing path and goes on; Yes goes on only if the folder could be created,
        // otherwise the dialog stays open.
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            String question;
            question.format("%s '%s' %s.\n\n%s", DictionaryText(MsgPathFolder), path.c_str(),
                            DictionaryText(MsgPathDoesNotExist), DictionaryText(MsgCreateIt));
            ShowMessageBox(answer, this, question.c_str(), DictionaryText(TextWarningTitle),
                           MB_YESNO | MB_ICONWARNING);
            if (answer.answer == IDYES && !File(path).createFolder(true, handle()))
                return 1;
        }
    }
    // Reached after the last check, so a refused or cancelled dialog leaves the folder untouched.
    // Without a folder the caller reads the public members. A role box with no selection counts as
    // ordinary.
    if (folder) {
        folder->name = name;
        folder->path = path;
        folder->role = roleIndex >= 0 ? roleIndex : FolderRoleOrdinary;
    }
    accepted = 1;
    return 0;
}
