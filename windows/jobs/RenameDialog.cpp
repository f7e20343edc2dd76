#include "windows/jobs/RenameDialog.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/StaticText.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "framework/GdiObject.h"
#include "framework/MessageBox.h"
#include "jobs/RenamePropagation.h"
#include "tables/further/RenameSet.h"

#include <windows.h>

namespace {

enum : int {
    RenameTextChecking = 1102,
    RenameTextDone = 4692,
    RenameTextSummary = 1661,
    RenameTextItemsWritten = 3955,
    RenameTextJobsWritten = 3956,
    RenameTextNothingWritten = 3957,
    RenameTextItemsInUse = 3962,
    RenameTextDetails = 797,
    RenameTextSuppliers = 4124,
    RenameTextFabricationTimes = 4125,
    RenameTextInstallationTimes = 4126,
    RenameTextSpecifications = 4127,
    RenameTextMaterials = 4128,
};

// How many of the item files left alone the closing box names; the rest are only counted as "...".
constexpr int NamedItemFilesAtMost = 12;
// Dialog units between the last control shown and the window's bottom.
constexpr int BottomMargin = 4;

void AppendPairs(String& text, int heading, const DynPtrArray<String>& olds, const DynPtrArray<String>& news)
{
    String lines;
    for (int i = 0; i < olds.count() && i < news.count(); ++i)
        if (olds.at(i) && news.at(i))
            lines.appendFormat("\n \"%s\" -> \"%s\"", olds.at(i)->c_str(), news.at(i)->c_str());
    if (!lines.isEmpty())
        text.appendFormat("\n%s", DictionaryText(heading)).append(lines.c_str());
}

// A multi-line edit breaks lines at "\r\n" only.
String WithCarriageReturns(const String& text)
{
    String out;
    for (const char* c = text.c_str(); *c; ++c) {
        if (*c == '\n')
            out.appendChar('\r');
        out.appendChar(*c);
    }
    return out;
}

}  // namespace

String RenameListText(const RenameSet& renames)
{
    String text;
    String lines;
    for (int i = 0; i < renames.oldSuppliers.count() && i < renames.newSuppliers.count(); ++i) {
        const SupplierNames* before = renames.oldSuppliers.at(i);
        const SupplierNames* now = renames.newSuppliers.at(i);
        if (!before || !now)
            continue;
        if (!before->name.equalsNoCase(now->name.c_str()))
            lines.appendFormat("\n \"%s\" -> \"%s\"", before->name.c_str(), now->name.c_str());
        for (int j = 0; j < before->items.count() && j < now->items.count(); ++j)
            if (before->items.at(j) && now->items.at(j))
                lines.appendFormat("\n \"%s: %s\" -> \"%s: %s\"", before->name.c_str(), before->items.at(j)->c_str(),
                                   now->name.c_str(), now->items.at(j)->c_str());
    }
    if (!lines.isEmpty())
        text.appendFormat("\n%s", DictionaryText(RenameTextSuppliers)).append(lines.c_str());
    AppendPairs(text, RenameTextFabricationTimes, renames.oldFTimes, renames.newFTimes);
    AppendPairs(text, RenameTextInstallationTimes, renames.oldETimes, renames.newETimes);
    AppendPairs(text, RenameTextSpecifications, renames.oldSpecs, renames.newSpecs);
    AppendPairs(text, RenameTextMaterials, renames.oldMaterials, renames.newMaterials);
    return text;
}

String RenameResultText(const RenamePropagation& done)
{
    String text;
    if (done.itemFilesWritten == 0 && done.jobFilesWritten == 0)
        text.assign(DictionaryText(RenameTextNothingWritten));
    else
        text.format("%s:\n\n%i %s\n%i %s", DictionaryText(RenameTextSummary), done.itemFilesWritten,
                    DictionaryText(RenameTextItemsWritten), done.jobFilesWritten, DictionaryText(RenameTextJobsWritten));
    // An item file left to its holder still names the old records: the user must know which to do again.
    if (!done.lockedItemFiles.empty()) {
        text.appendFormat("\n\n%s", DictionaryText(RenameTextItemsInUse));
        int named = 0;
        for (const String& path : done.lockedItemFiles) {
            if (named++ == NamedItemFilesAtMost) {
                text.append("\n  ...");
                break;
            }
            text.appendFormat("\n  %s", ToShellPath(path.c_str()).c_str());
        }
    }
    return text;
}

RenameDialog::RenameDialog(Window* parent, const RenameSet& renames, const std::vector<String>& itemFolders,
                           const char* jobRoot)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), renames(renames), itemFolders(itemFolders),
      jobRoot(jobRoot ? jobRoot : "")
{
    updateJobFiles = RenamesReachJobs(renames) ? 1 : 0;
    updateItemFiles = updateJobFiles || renames.hasMaterialRenames() ? 1 : 0;
}

int RenameDialog::onInit(WindowMessage&)
{
    new IconStatic(this, ItemIcon, Icon::constructSystem(MB_ICONWARNING, true), false);
    header = new StaticText(this, ItemHeader);
    header->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    header->setTextColour(Colour::fromValue(GetSysColor(COLOR_HIGHLIGHT)), false);
    LogFont bold = font() ? font()->logFont() : LogFont();
    bold.lfWeight = FW_BOLD;
    header->setFont(new Font(bold), true, true);
    status = new EditBox(this, ItemStatus);

    renameText = RenameListText(renames);
    auto* list = new EditBox(this, ItemRenames);
    list->setText(WithCarriageReturns(renameText.c_str() + (renameText.firstChar() == '\n' ? 1 : 0)));

    auto* items = new CheckBox(this, ItemItemFiles, &updateItemFiles);
    auto* jobs = new CheckBox(this, ItemJobFiles, &updateJobFiles);
    items->load();
    jobs->load();
    items->enable(updateItemFiles != 0);
    jobs->enable(updateJobFiles != 0);
    onButton(this, &RenameDialog::onDetails, ItemDetails);

    collapsedHeight = heightBelow(IDOK);
    expandedHeight = heightBelow(ItemRenames);
    setExpanded(false);
    centre(true);
    return 1;
}

int RenameDialog::heightBelow(int itemId)
{
    RECT control{};
    GetWindowRect(GetDlgItem(handle(), itemId), &control);
    RECT frame{};
    GetWindowRect(handle(), &frame);
    RECT margin{0, 0, 0, BottomMargin};
    MapDialogRect(handle(), &margin);
    RECT client{};
    GetClientRect(handle(), &client);
    POINT clientBottom{0, client.bottom};
    ClientToScreen(handle(), &clientBottom);
    // The frame's own border below the client area stays as it is.
    const int border = frame.bottom - clientBottom.y;
    return control.bottom + margin.bottom + border - frame.top;
}

void RenameDialog::setExpanded(bool on)
{
    expanded = on ? 1 : 0;
    RECT frame{};
    GetWindowRect(handle(), &frame);
    SetWindowPos(handle(), nullptr, 0, 0, frame.right - frame.left, on ? expandedHeight : collapsedHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    String label;
    if (on)
        label.format("<< %s", DictionaryText(RenameTextDetails));
    else
        label.format("%s >>", DictionaryText(RenameTextDetails));
    SetDlgItemTextA(handle(), ItemDetails, label.c_str());
}

int RenameDialog::onDetails(WindowMessage&)
{
    setExpanded(!expanded);
    return 0;
}

void RenameDialog::showStatus(const char* text)
{
    statusText.assign(text);
    if (status) {
        status->setText(WithCarriageReturns(statusText));
        UpdateWindow(status->handle());
    }
}

int RenameDialog::validate()
{
    if (FormDialog::validate() != 0)
        return 1;
    beginWait();
    setExpanded(false);
    if (header)
        ShowWindow(header->handle(), SW_HIDE);
    showStatus(DictionaryText(RenameTextChecking));
    if (status)
        ShowWindow(status->handle(), SW_SHOW);
    // Nothing is clicked while the files are rewritten: the buttons would act on a half-done run.
    for (int id : {IDOK, IDCANCEL, int(ItemDetails), int(ItemItemFiles), int(ItemJobFiles)})
        EnableWindow(GetDlgItem(handle(), id), FALSE);

    RenamePropagation run(renames);
    run.onFile = [this](const char* path) {
        String text;
        text.format("%s\n\n%s", DictionaryText(RenameTextChecking), ToShellPath(path).c_str());
        showStatus(text.c_str());
    };
    if (updateItemFiles)
        for (const String& folder : itemFolders)
            if (!folder.isEmpty() && File(folder.c_str()).isFolder())
                run.updateItemFolder(folder.c_str());
    if (updateJobFiles && RenamesReachJobs(renames) && !jobRoot.isEmpty())
        run.updateJobFolder(jobRoot.c_str());
    itemFilesWritten = run.itemFilesWritten;
    jobFilesWritten = run.jobFilesWritten;

    showStatus(DictionaryText(RenameTextDone));
    endWait();
    resultText = RenameResultText(run);
    MessageAnswer answer;
    ShowMessageBox(answer, this, resultText.c_str(), DictionaryText(TextInformationTitle),
                   MB_OK | MB_ICONINFORMATION);
    return 0;
}

int RunRenameDialog(Window* owner, const RenameSet& renames, const std::vector<String>& itemFolders,
                    const char* jobRoot)
{
    if (!RenamesReachJobs(renames) && !renames.hasMaterialRenames())
        return 0;
    RenameDialog dialog(owner, renames, itemFolders, jobRoot);
    dialog.run(1);
    return dialog.accepted ? 1 : 0;
}
