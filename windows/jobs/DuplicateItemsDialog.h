#pragma once
// How the selected job items are duplicated: the number of copies, their names (kept, numbered on from a
// start name, or taken from a list), the cost record they get and the first item number. The list builds
// the copies after OK; the dialog only works on the caller's variables.

#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class ComboBox;
class EditBox;
class RadioGroup;
class SpinEdit;

// The name that follows: its trailing digits counted up by one, keeping their width (A009 -> A010, A9 ->
// A10); a name without trailing digits gets a 1 (B -> B1).
String CountNameOn(const String& name);
// The fields of a name list separated by ',', blanks around each taken off; empty fields kept.
std::vector<String> NameListFields(const String& list);
int NonEmptyNames(const String& list);

class Job;
class JobItem;

// The copies whose name equals (case ignored) another item's of the job, another copy's among them, in
// the copies' order.
std::vector<JobItem*> ClashingCopyNames(const Job& job, const std::vector<JobItem*>& copies);
// Each of those counted on (CountNameOn) until no other item of the job has its name.
void GiveFreeNames(const Job& job, const std::vector<JobItem*>& clashing);

class DuplicateItemsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7007;
    enum : int {
        ItemCostTable = 7223, ItemKeepNames = 7224, ItemNumberNames = 7225, ItemListNames = 7226, ItemNaming = 7227,
        ItemNextNumber = 7249, ItemStartName = 7322, ItemNameList = 7323, ItemCopies = 7324
    };
    enum : int { NamingKeep = 0, NamingNumbered = 1, NamingList = 2 };

    // costTable: a cost record index, -1 when the items differ; the variables are the caller's.
    DuplicateItemsDialog(Window* parent, int viewFlags, int& costTable, int& namingMode, String& name,
                         int& nextItemNumber, int& copies, int itemCount);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The third button's text for the copies typed now and the list edit's text.
    String listButtonText();

private:
    int onNaming(WindowMessage& m);
    int onTyped(WindowMessage& m);
    void applyMode();
    int typedCopies();

    int viewFlags;
    int& costTable;
    int& namingMode;
    String& name;
    int& nextItemNumber;
    int& copies;
    int itemCount;
    ComboBox* tableBox = nullptr;
    EditBox* startEdit = nullptr;
    EditBox* listEdit = nullptr;
    SpinEdit* copiesEdit = nullptr;
    RadioGroup* namingGroup = nullptr;
    bool loading = false;
};
