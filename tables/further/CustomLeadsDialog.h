#pragma once
// The custom leads page of the cutting options: a chooser of the leads by name (typing renames the current
// one), New and Delete, the preview as stored or as the lead-in it makes, and the element grid. It works on
// copies (CustomLeadsEditing); OK replaces the lead table's custom leads and carries the lead sets' kinds
// through the deletions, telling which leads fell back to the default.

#include "controls/CaptionedDialog.h"
#include "controls/ComboBox.h"
#include "tables/further/CustomLeads.h"

#include <memory>
#include <vector>

class CustomLeadEditor;
class CustomLeadPreview;
class Multibox;

// The lead chooser: one item per lead name, the current index its variable.
class CustomLeadCombo : public ComboBox {
public:
    CustomLeadCombo(Window* dialog, int itemId, int* current, const CustomLeadsEditing* leads);
    // The items afresh from the leads' names.
    void refill();
    // A typed name that is not empty renames the current lead.
    void storeName();
    // The edit field's text changed by typing (not by choosing from the list).
    int onTyped(WindowMessage& m);

private:
    String typed;
    bool wasTyped = false;
    const CustomLeadsEditing* leads;   // not owned
    int* current;                      // not owned
};

class CustomLeadsDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2080;
    enum : int {
        ItemChooser = 3107,
        ItemNew = 3108,
        ItemDelete = 3109,
        ItemPreview = 3110,
        ItemGrid = 3111,
        ItemViewGroup = 3206,
        ItemViewMirrored = 3207,
        ItemViewStored = 3208
    };

    explicit CustomLeadsDialog(PropertySheet* sheet);
    ~CustomLeadsDialog() override;

    int onInit(WindowMessage& m) override;
    int onKillActive(int direction) override;
    int validate() override;

    CustomLeadsEditing& editing() { return edit; }
    int currentIndex() const { return current; }
    CustomLead* currentLead() const { return edit.lead(current); }
    Multibox* grid() const { return table; }
    CustomLeadPreview* preview() const { return picture; }
    CustomLeadEditor* editor() const { return elements.get(); }
    CustomLeadCombo* chooser() const { return leadChooser; }
    int viewChoice() const { return view; }
    // What the last OK reset: the lead sets whose custom lead was deleted.
    const std::vector<CustomLeadsEditing::ResetLead>& resetLeads() const { return lastResets; }

    void selectLead();
    void updatePreview();
    // The view choice as a click on its button leaves it (0 mirrored, 1 as stored).
    void chooseView(int choice);

private:
    int onLeadSelected(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onViewButton(WindowMessage& m);
    int onCellChanged(WindowMessage& m);
    void commitEditor();
    void refillChooser();

    CustomLeadsEditing edit;
    int current = 0;
    int view = 1;
    bool refilling = false;
    CustomLeadCombo* leadChooser = nullptr;       // a child of the page
    CustomLeadPreview* picture = nullptr;         // a child of the page
    Multibox* table = nullptr;                    // a child of the page
    std::unique_ptr<CustomLeadEditor> elements;
    std::vector<CustomLeadsEditing::ResetLead> lastResets;
};
