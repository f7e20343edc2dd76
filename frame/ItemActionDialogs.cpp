// What the item, item file and import actions ask of the user, as the frame's host asks it by default: the
// file and folder dialogs, the status popup, the long-message window, the material dialogs and the progress
// box of the parts-list read. The frame gives its own where it keeps what they start from.

#include "frame/FrameActions.h"

#include "controls/FolderBrowseDialog.h"
#include "controls/MessageWindow.h"
#include "controls/ProgressBox.h"
#include "exchange/PartMaterialDialog.h"
#include "foundation/File.h"
#include "framework/CommonDialogs.h"
#include "framework/Dialog.h"
#include "framework/MdiFrame.h"
#include "frame/FrameWindows.h"

#include <windows.h>

namespace {

// The status popup's size in dialog units.
constexpr int StatusWidth = 148;
constexpr int StatusHeight = 64;

class PopupStatus : public FrameStatus {
public:
    PopupStatus(Window* owner, const char* text)
    {
        const IntPair size = IntPair(StatusWidth, StatusHeight).inPixels();
        popup = std::make_unique<StatusPopup>(owner, text, IntPoint(size.x, size.y), 0, -1);
    }
    void text(const char* line) override { popup->setText("%s", line ? line : ""); }
    void progress(int done, int total) override { popup->setProgress(double(total), double(done)); }
    void hide(bool hidden) override
    {
        if (hidden)
            popup->hide();
        else
            popup->show();
    }

private:
    std::unique_ptr<StatusPopup> popup;
};

constexpr unsigned PartListBoxDelayMs = 1000;

MdiClient* ClientOf(FrameActionHost& host)
{
    return dynamic_cast<MdiClient*>(host.mdiClient());
}

}  // namespace

int FrameActionHost::openPartEditor(const PartEditorOrder&)
{
    return 0;
}

int FrameActionHost::editItem(JobItem*)
{
    return 0;
}

String FrameActionHost::chooseItemFile(const char* title, const char* suggestion, const char* fileType)
{
    const char* filters[] = {fileType, "*.ITM", nullptr};
    SaveFileDialog dialog(ownerWindow(), title, suggestion, filters, 1);
    if (!dialog.chosen)
        return String();
    File chosen(dialog.fileName());
    chosen.normaliseSlashes();
    return chosen.name;
}

String FrameActionHost::chooseFolder(const char* title, const char* start)
{
    FolderBrowseDialog dialog(ownerWindow(), title, start);
    dialog.run(1);
    return dialog.accepted ? dialog.folder() : String();
}

std::unique_ptr<FrameStatus> FrameActionHost::openStatus(const char* text)
{
    return std::make_unique<PopupStatus>(ownerWindow(), text);
}

void FrameActionHost::showLines(const char* text, const char* lines, const char* caption, unsigned icon)
{
    MessageQuery shown(ownerWindow(), text, lines, caption, MB_OK | icon);
}

int FrameActionHost::runPartImport(PartImportChoice&, DynPtrArray<JobItem>&)
{
    return 0;
}

void FrameActionHost::renameDuplicates(const std::vector<JobItem*>& group, int addToJob)
{
    if (auto rename = TheFrameWindowService().renameItems)
        rename(ClientOf(*this), group, addToJob);
}

void FrameActionHost::chooseItemMaterials(const std::vector<JobItem*>& items)
{
    if (auto choose = TheFrameWindowService().chooseItemMaterials)
        choose(ClientOf(*this), items);
}

void FrameActionHost::choosePartMaterials(const std::vector<JobItem*>& items, int total)
{
    PartMaterialDialog dialog(ownerWindow(), -1, -1, items, total);
    dialog.run(1);
}

void FrameActionHost::runPartListImport(FrameActions& actions)
{
    // A list read within a second shows no box: the status popup and the busy cursor say enough.
    ProgressBox box(ownerWindow(), &actions, &FrameActions::BifImportWork, PartListBoxDelayMs);
    box.run(1);
}
