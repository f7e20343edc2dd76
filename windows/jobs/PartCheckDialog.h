#pragma once
// The parts the part check found faults in, listed per job item, beside the job item list that asked: the
// chosen entry's item opens in its window or its parts in the part editor (requests of the list). The
// dialog is modeless; when the user closes it, the list destroys it the next time it loads, updates or
// shows it.

#include "controls/FormDialog.h"

#include <vector>

class JobItem;
class JobItemListView;
class JobPart;
class ListBox;

class PartCheckDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7005;
    enum : int {
        ItemParts = 7216, ItemNote = 7217, ItemOpen = 7218, ItemEditParts = 7219, ItemRotate = 7220,
        ItemRotateGroup = 7221
    };

    // items and parts are parallel (an item once per part it reports).
    PartCheckDialog(JobItemListView* owner, const std::vector<JobItem*>& items, const std::vector<JobPart*>& parts);

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;
    int onClose(WindowMessage& m) override;

    // The entries again: items gone from the job dropped, each remaining item checked once more, the
    // selected parts selected again.
    void refresh();
    bool isClosed() const { return closed != 0; }
    int entryCount() const { return int(parts.size()); }
    // The entry's text as the list shows it.
    String entryText(int entry) const;
    JobPart* entryPart(int entry) const;
    // The part rotation dialog on the selected entries' parts; after OK their items are refreshed in the
    // job, the list shows them again and so do the entries. Answers 1 when the parts were turned.
    int turnSelected();

private:
    int onSelection(WindowMessage& m);
    int onOpen(WindowMessage& m);
    int onEditParts(WindowMessage& m);
    int onRotate(WindowMessage& m);
    void fillList(const std::vector<JobPart*>& selected);
    void updateButtons();
    // The one selected entry, -1 for none or several.
    int singleSelection();

    JobItemListView* owner;           // not owned
    std::vector<JobItem*> items;      // not owned
    std::vector<JobPart*> parts;      // not owned
    ListBox* list = nullptr;          // child
    int closed = 0;
    int refreshed = 0;                // the entries as a refresh lists them
};
