/*
 * Lists the files it was given in a multiple-selection list box and either hands back one path or
 * deletes several files. fill drops the files that are gone and stores with each line its index in
 * files. selectedFiles turns the selected lines back into those indexes, and the buttons, the
 * deletion and validate all work from them, so files must not change without a new fill. On OK,
 * validate leaves the full path in chosen for the caller.
 */
#include "windows/items/JobChooserDialog.h"

#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ShellOperation.h"

#include <windows.h>
#include <shellapi.h>

namespace {

enum : int {
    MsgJobChooserCaption = 1766,
    MsgJobChooserDeleteOne = 3926,
    MsgJobChooserDeleteSeveral = 3927,
    MsgJobChooserFiles = 928,
    MsgJobChooserDeleteTitle = 268,
};

// "name (date time)" of a file, from its last write.
String JobLine(const String& folder, const String& file)
{
    String name = file;
    CutExtension(name);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    String line(name);
    // When the attributes can't be read, the line stays the bare name.
    if (GetFileAttributesExA(folder.plusString(file).c_str(), GetFileExInfoStandard, &data)) {
        FILETIME local{};
        // The write time comes in UTC; the line shows local time.
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
        FileTime stamp;
        stamp.low = local.dwLowDateTime;
        stamp.high = local.dwHighDateTime;
        line.appendFormat(" (%s)", stamp.toDateTime().dateTimeText().c_str());
    }
    return line;
}

}  // namespace

JobChooserDialog::JobChooserDialog(Window* owner, std::vector<String> files, const char* folder)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), files(std::move(files)), folder(folder ? folder : "")
{
    setFlags(DialogCentre);
}

int JobChooserDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgJobChooserCaption));
    onCommand(this, &JobChooserDialog::onSelectionChange, ItemList, LBN_SELCHANGE);
    onButton(this, &JobChooserDialog::onDelete, ItemDelete);
    fill();
    return 1;
}

int JobChooserDialog::fill()
{
    HWND list = GetDlgItem(handle(), ItemList);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    std::vector<String> kept;
    for (const String& file : files) {
        if (!FileExists(folder.plusString(file).c_str()))
            continue;
        kept.push_back(file);
        const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(JobLine(folder, file).c_str()));
        // The list box may sort its lines, so each carries its index in kept. Of the files a, b
        // and c with b gone, c carries 1.
        SendMessageA(list, LB_SETITEMDATA, WPARAM(at), LPARAM(kept.size() - 1));
    }
    files = kept;
    // LB_SETSEL sends no LBN_SELCHANGE, so updateButtons has to follow by hand.
    if (!files.empty())
        SendMessageA(list, LB_SETSEL, TRUE, 0);
    updateButtons();
    return int(files.size());
}

std::vector<int> JobChooserDialog::selectedFiles()
{
    HWND list = GetDlgItem(handle(), ItemList);
    std::vector<int> chosenFiles;
    const int lines = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
    // LB_GETSEL answers a negative LB_ERR on failure, hence the test for more than 0.
    for (int line = 0; line < lines; ++line)
        if (SendMessageA(list, LB_GETSEL, WPARAM(line), 0) > 0)
            chosenFiles.push_back(int(SendMessageA(list, LB_GETITEMDATA, WPARAM(line), 0)));
    return chosenFiles;
}

void JobChooserDialog::updateButtons()
{
    const size_t selected = selectedFiles().size();
    EnableWindow(GetDlgItem(handle(), IDOK), selected == 1 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(handle(), ItemDelete), selected >= 1 ? TRUE : FALSE);
}

int JobChooserDialog::onSelectionChange(WindowMessage&)
{
    updateButtons();
    return 1;
}

int JobChooserDialog::deleteSelected()
{
    const std::vector<int> selected = selectedFiles();
    if (selected.empty())
        return 0;
    String question;
    if (selected.size() == 1) {
        String name = files[size_t(selected.front())];
        CutExtension(name);
        question.format("\"%s\"\n\n%s", name.c_str(), DictionaryText(MsgJobChooserDeleteOne));
    } else {
        question.format("%i %s\n\n%s", int(selected.size()), DictionaryText(MsgJobChooserFiles),
                        DictionaryText(MsgJobChooserDeleteSeveral));
    }
    if (FoundationMessage(question.c_str(), DictionaryText(MsgJobChooserDeleteTitle), HookYesNo | HookIconWarning) !=
        AnswerYes)
        return 0;
    ShellPathList paths;
    for (int file : selected)
        paths.add(folder.plusString(files[size_t(file)]).c_str());
    // The user has already answered the question, so the shell's own confirmation is switched off;
    // FOF_ALLOWUNDO asks it to keep undo information where it can.
    ShellFileOperation(FO_DELETE, paths, nullptr, handle(), FOF_NOCONFIRMATION | FOF_ALLOWUNDO, nullptr);
    // The disk decides what is listed next: a file the shell left in place stays in the list.
    fill();
    return int(selected.size());
}

int JobChooserDialog::onDelete(WindowMessage&)
{
    deleteSelected();
    return 1;
}

int JobChooserDialog::validate()
{
    // Here 0 accepts and any other answer refuses; a refusal of the base is passed on before
    // chosen is touched.
    const int kept = FormDialog::validate();
    if (kept)
        return kept;
    const std::vector<int> selected = selectedFiles();
    if (selected.size() != 1)
        return 1;
    chosen = folder.plusString(files[size_t(selected.front())]);
    return 0;
}
