#pragma once
// The lead set page of the cutting options: the shop's named lead sets in an editable list (typing renames
// the set shown), add and delete, and the lead-in, lead-out and overcut of the set's three leads, each lead
// kind chosen from the built-in kinds and the custom leads as the custom leads page has them now. The page
// edits a working copy of the lead table; OK writes the sets back, makes the set shown current and saves
// LEADS.BRX and the set-up, all for a user with the right to change the tables only. A loop button edits
// a lead's corner loop in the loop dialog.
//
// LeadSetEditing and the kind list's entries are the page's data logic without a window.

#include "controls/CaptionedDialog.h"
#include "controls/ComboBox.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/machines/LeadTable.h"

#include <memory>
#include <span>
#include <vector>

class Machine;
class NumberEdit;
class Setup;
class ToolDefaults;

// One entry of a lead kind list: its text and the kind it stands for.
struct LeadKindEntry {
    String text;
    int32_t kind = 0;
};

// What the page does to its working copy of the lead table, without a window.
class LeadSetEditing {
public:
    // The working sets are copies of the table's; the current position is the set-up's, or 0 when that
    // holds no set. customLeads: the custom leads page's list (not owned, may be null).
    LeadSetEditing(const LeadTable& table, int currentPosition, const DynPtrArray<CustomLead>* customLeads);

    LeadSet* currentSet() const { return working.set(current); }
    bool mayRemove() const { return working.count() > 1; }
    // A new set, appended and made current. With a current set it is named by the dictionary's "New" and
    // takes the current outer lead as its outer and its other lead, and the inner lead as its inner.
    int addSet();
    // Deletes the current set when there is another; the position stays, or moves back by one when the
    // last set went. Answers whether it deleted.
    bool removeCurrent();
    // A typed name becomes the set's when it is not empty and not the name already; answers whether.
    bool rename(int position, const String& typed);
    // "Delete "name"?", and when tool table stems take the set as their first one, the list of them: a
    // stem by its type and table name (the table of the machine given, when it has one), a bare type as the
    // type's default.
    String deleteQuestion(ToolDefaults& defaults, const Machine* machine) const;
    // The custom leads' names and shapes into the current set's leads (resolveAll: every set's). A side
    // whose custom lead is no longer in the list keeps its stored name and shape.
    void resolveCurrent();
    void resolveAll();
    // OK: the sets into the table (its custom leads stay) and the current position into the set-up.
    void apply(LeadTable& table, Setup& setup);

    std::vector<CustomLeadShape> shapes() const;

    LeadTable working;
    int current = 0;
    const DynPtrArray<CustomLead>* customLeads = nullptr;   // not owned
};

// A lead resolved against the custom leads (Lead::resolveCustomLeads), except that a side whose kind lies
// past the list keeps its stored name and shape: such a lead must go on cutting with the shape it has.
void ResolveKeepingVanished(Lead& lead, std::span<const CustomLeadShape> customLeads);

// The drop-down list of lead kinds bound to the kind of a lead-in or lead-out: the six built-in entries,
// then each custom lead of the list, then, for a lead whose custom lead the list no longer holds (removed,
// or renamed), one extra entry "*old name*" carrying the lead's stored shape.
class LeadKindCombo : public ComboBox {
public:
    // lead and customLeads stay the caller's; either may be null.
    LeadKindCombo(Window* parent, int controlId, Lead* lead, bool leadIn, const DynPtrArray<CustomLead>* customLeads);
    ~LeadKindCombo() override;

    // Binds to another lead (or side): finds its custom lead again by name, refills and selects its kind.
    void bind(Lead* lead, bool leadIn);
    // The list changed: refilled, the bound kind found again and selected.
    void setCustomLeads(const DynPtrArray<CustomLead>* list);

    const CustomLead* extraLead() const { return extra.get(); }

    // The entries for a custom lead list and an extra custom lead (either may be null).
    static std::vector<LeadKindEntry> entries(const DynPtrArray<CustomLead>* customLeads, const CustomLead* extra);
    // A custom kind found again by the stored name of the lead's side (ignoring case): its position in the
    // list, or past the list with an extra custom lead named "*name*" holding a copy of the stored shape,
    // which the caller then owns. Built-in kinds are left alone. Answers the extra or null.
    static CustomLead* findCustomKind(Lead& lead, bool leadIn, const DynPtrArray<CustomLead>* customLeads);

private:
    void fill();

    Lead* lead = nullptr;                                  // not owned
    bool leadIn = true;
    const DynPtrArray<CustomLead>* customLeads = nullptr;  // not owned
    std::unique_ptr<CustomLead> extra;
};

// The corner loop of one lead: its kind, size and smallest turn, edited in place.
class LoopDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2072;

    // lead stays the caller's.
    LoopDialog(Window* parent, Lead& lead);
    int onInit(WindowMessage& m) override;

private:
    Lead& lead;   // not owned
};

class LeadSetPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2031;
    enum : int {
        ItemSetList = 2668, ItemAdd = 2670, ItemDelete = 2673, ItemOuterLoop = 3041, ItemInnerLoop = 3042,
        ItemOuterOvercut = 2666, ItemInnerOvercut = 2665
    };
    // The kind lists and length fields, lead by lead (outer, inner, other), lead-in then lead-out.
    static constexpr int KindItems[3][2] = {{2647, 2651}, {2656, 2660}, {2672, 2675}};
    static constexpr int LengthItems[3][2] = {{2649, 2653}, {2658, 2662}, {2661, 2674}};

    // customLeads: the custom leads page's list, read as it stands whenever the page is shown (not owned).
    LeadSetPage(PropertySheet* sheet, const DynPtrArray<CustomLead>* customLeads);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;
    // When every field passed and the user may change the tables: the sets and the current one written
    // back, LEADS.BRX and the set-up saved. Otherwise nothing changes.
    int validate() override;

    const LeadSetEditing& editing() const { return edit; }
    // The tool defaults page of the same sheet works on this working lead table.
    LeadSetEditing& editing() { return edit; }
    LeadKindCombo* kindList(int lead, int side) const { return kindLists[lead][side]; }

private:
    int onSetChosen(WindowMessage& m);
    int onNameTyped(WindowMessage& m);
    int onKindChosen(WindowMessage& m);
    int onAdd(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onLoop(WindowMessage& m);

    // The fields into the working set, and a name typed into the list into the set it was typed for.
    void takeValues();
    // The kind lists and number fields bound to the current set's leads.
    void bindToCurrent();
    void select();
    void refresh();
    void fillSetList();

    LeadSetEditing edit;
    LeadSet blank;       // what the fields show while the table holds no set
    String typedName;
    int typedFor = -1;   // the position the typed name belongs to; -1 none
    ComboBox* setList = nullptr;                      // children of the page
    LeadKindCombo* kindLists[3][2] = {};
    NumberEdit* lengthFields[3][2] = {};
    NumberEdit* overcutFields[2] = {};
    Control* addButton = nullptr;
    Control* deleteButton = nullptr;
    Control* loopButtons[2] = {};
};
