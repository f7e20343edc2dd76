#include "controls/FolderBrowseDialog.h"

#include "controls/EditBox.h"
#include "controls/TreeList.h"
#include "foundation/File.h"
#include "framework/ShellItemList.h"

#include <windows.h>
#include <shlobj.h>

namespace {

// How many folders up the start path may lie below the folder the dialog starts in.
constexpr int StartLevels = 10;

String withSlashes(const char* path, char slash)
{
    String text(path);
    for (int i = 1; i <= text.length(); ++i)
        if (*text.at(i) == '\\' || *text.at(i) == '/')
            *text.at(i) = slash;
    return text;
}

} // namespace

FolderBrowseDialog::FolderBrowseDialog(Window* parent, const char* promptText, const char* startPath)
    : Dialog(parent, ResourceRef(TemplateId), 1, 1), prompt(promptText)
{
    String start = withSlashes(startPath, '/');
    for (int level = 0; level < StartLevels && !start.isEmpty() && !FileExists(start.c_str()); ++level) {
        if (start.lastChar() == '/')
            start.dropRight(1);
        start = FolderPart(start.c_str(), false);
    }
    if (FileExists(start.c_str())) {
        File found(start);
        if (found.isFolder())
            found.asFolder();
        initialFolder = FolderPart(found.name.c_str(), false);
    }
}

FolderBrowseDialog::~FolderBrowseDialog() = default;

int FolderBrowseDialog::onInit(WindowMessage&)
{
    SetDlgItemTextA(handle(), ItemPrompt, prompt.c_str());
    addKeyCommand(CommandRefresh, VK_F5, 0);
    tree = new TreeList(this, ItemTree, nullptr, nullptr, false);
    if (!initialFolder.isEmpty()) {
        tree->selectByText(initialFolder.c_str(), false);
    } else {
        ShellItemList shell;
        Pidl drives = shell.specialFolder(this, CSIDL_DRIVES);
        tree->selectId(drives);
        shell.freePidl(drives);
    }
    pathField = new EditBox(this, ItemPath);
    centre(true);
    tree->setFocus();
    tree->onSelChanged(this, &FolderBrowseDialog::onTreeSelection);
    WindowMessage first;
    onTreeSelection(first);
    return 0;
}

int FolderBrowseDialog::onTreeSelection(WindowMessage&)
{
    const String path = tree ? tree->selectedPath() : String();
    HWND select = GetDlgItem(handle(), IDOK);
    if (path.isEmpty()) {
        EnableWindow(select, FALSE);
        return 0;
    }
    chosenFolder = withSlashes(path.c_str(), '\\');
    if (pathField)
        pathField->setText(chosenFolder);
    EnableWindow(select, TRUE);
    return 0;
}

int FolderBrowseDialog::onCommand(WindowMessage& m)
{
    if (LOWORD(m.wParam) != CommandRefresh || !tree)
        return 0;
    beginWait();
    tree->refresh();
    endWait();
    return 1;
}

int FolderBrowseDialog::validate()
{
    const String typed = pathField ? pathField->text() : String();
    if (!typed.isEmpty() && !typed.equals(chosenFolder)) {
        File named(typed);
        named.asFolder();
        if (named.isFolder()) {
            chosenFolder = named.name;
            accepted = 1;
            return 0;
        }
        ErrorBeep();
        pathField->setSelection(0, -1);
        pathField->setFocus();
        return 1;
    }
    if (!chosenFolder.isEmpty() && FileExists(chosenFolder.c_str())) {
        File chosen(chosenFolder);
        chosen.asFolder();
        chosenFolder = chosen.name;
        accepted = 1;
        return 0;
    }
    return 1;
}
