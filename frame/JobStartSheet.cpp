#include "frame/JobStartSheet.h"

#include "controls/Button.h"
#include "controls/ListView.h"
#include "controls/TabWindow.h"
#include "foundation/Dictionary.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/MessageBox.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

namespace {

enum : int { TextNewBlankJob = 3458, TextHotFolder = 4422, NewJobIcon = 7018, HotFolderIcon = 1029 };

}  // namespace

// The first page's icons: selecting one and double-clicking it drive the wizard's buttons.
class JobStartList : public ListView {
public:
    JobStartList(JobStartChoicePage* page, int itemId) : ListView(page, itemId), page(page) {}
    void onItemSelected(const ListItemChange&) override { page->selectionChanged(); }
    void onItemActivate() override { page->activated(); }

private:
    JobStartChoicePage* page;
};

// ---------------------------------------------------------------- JobStartSheet

JobStartSheet::JobStartSheet(Window* parent, bool hotFolder, int* showAtStart, int initialAction, int offerBits)
    : PropertySheet(parent, DictionaryText(TitleText), PSH_WIZARD, false), action(initialAction),
      showAtStartOption(showAtStart), offer(offerBits), hotFolderOn(hotFolder)
{
    addPage(new JobStartChoicePage(this));
}

JobStartSheet::~JobStartSheet() = default;

std::vector<JobStartEntry> JobStartSheet::firstTabEntries(int offerBits, bool hotFolder)
{
    std::vector<JobStartEntry> entries;
    if (offerBits & OfferJobEntries)
        entries.push_back({TextNewBlankJob, 0, ActionNewJob});
    if ((offerBits & OfferFileActions) && hotFolder)
        entries.push_back({TextHotFolder, 1, ActionHotFolder});
    return entries;
}

int JobStartSheet::onWizardFinish()
{
    finished = true;
    return 0;
}

bool JobStartSheet::choose()
{
    finished = false;
    run(1);
    return finished && action != ActionNone;
}

// ---------------------------------------------------------------- JobStartChoicePage

JobStartChoicePage::JobStartChoicePage(JobStartSheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), wizard(sheet)
{
}

int JobStartChoicePage::onInit(WindowMessage&)
{
    tabs = new TabWindow(this, ItemTabs);
    tabs->insertItem(new TabItem(DictionaryText(JobStartSheet::TitleText), -1, 0), -1);
    tabs->setCurSel(0);

    list = new JobStartList(this, ItemList);
    auto* images = new ImageList(IntPoint(32, 32), ILC_COLOR32 | ILC_MASK, 2, 2);
    list->setLargeImages(images, true);
    list->addIcon(new Icon(ResourceRef(NewJobIcon)), true);
    list->addIcon(new Icon(ResourceRef(HotFolderIcon)), true);
    list->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_APPWORKSPACE)), false);

    if (wizard->showAtStartOption) {
        showAtStart = new CheckBox(this, ItemShowAtStart, wizard->showAtStartOption);
    } else if (HWND box = GetDlgItem(handle(), ItemShowAtStart)) {
        ShowWindow(box, SW_HIDE);
    }
    fillTab();
    return 1;
}

void JobStartChoicePage::fillTab()
{
    entries = JobStartSheet::firstTabEntries(wizard->offer, wizard->hotFolderOn);
    list->deleteAllItems(false);
    int chosen = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const JobStartEntry& entry = entries[i];
        list->insertItem(new ListViewItem(list, DictionaryText(entry.text), entry.image,
                                          reinterpret_cast<void*>(intptr_t(entry.action))),
                         -1);
        if (entry.action == (wizard->action & 0xFF))
            chosen = int(i);
    }
    if (!entries.empty())
        list->selectItems(chosen, true);
}

int JobStartChoicePage::onSetActive()
{
    // Every start this program offers finishes here.
    wizard->setWizardButtons(PSWIZB_FINISH);
    return 1;
}

int JobStartChoicePage::selectedAction()
{
    const int row = list ? list->firstSelected() : -1;
    if (row < 0)
        return JobStartSheet::ActionNone;
    ListViewItem* item = list->itemAt(row);
    return item ? int(reinterpret_cast<intptr_t>(item->data)) : JobStartSheet::ActionNone;
}

void JobStartChoicePage::selectionChanged()
{
    wizard->setWizardButtons(PSWIZB_FINISH);
}

void JobStartChoicePage::activated()
{
    wizard->pressButton(PSBTN_FINISH);
}

int JobStartChoicePage::onKillActive(int direction)
{
    if (direction != LeaveForward && direction != LeaveFinish)
        return 1;
    wizard->archivedConfirmed = 0;
    wizard->action = selectedAction();
    if (wizard->action == JobStartSheet::ActionNone) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, DictionaryText(NoChoiceText), DictionaryText(ErrorTitle), MB_OK | MB_ICONERROR);
        return 0;
    }
    if (showAtStart)
        showAtStart->save();
    return 1;
}
