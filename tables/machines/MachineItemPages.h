#pragma once
// The machine sheet's marking text page and remarks page: which items the text tool writes on each part,
// and which NC output writes at the head of a program, in lines. A chosen item is stored as its code,
// negated when the next item continues its line (shown with a "+" after its name).

#include "controls/CaptionedDialog.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Machine;
class PropertySheet;

// The names of the items' codes; empty for a code without one (never listed).
String MarkingTextItemName(int code);
String RemarkItemName(int code);

// The chosen items of one page, in line order, with the edits the page's buttons make.
struct ItemChoice {
    std::vector<int32_t> codes;
    int lastOffered = 0;
    String (*nameOf)(int code) = nullptr;

    // A line's text: the name, with "+" when the item continues its line.
    String lineText(int index) const;
    bool holds(int code) const;
    // The codes from 1 to lastOffered with a name that are chosen in neither form.
    std::vector<int> offered() const;
    // Each answers the line to select afterwards (-1: none, or nothing changed).
    int add(int code);
    int remove(int index);
    int move(int index, bool up);
    int toggleJoin(int index);
};

class MachineItemListPage : public CaptionedDialog {
public:
    struct Items {
        int onBox, offeredList, chosenList, add, remove, up, down, join;
    };

    int onInit(WindowMessage& m) override;
    int validate() override;
    void updateEnabling();
    const ItemChoice& choice() const { return items; }

protected:
    // listsWhenChecked: the lists are available while the box is checked (else while it is not).
    MachineItemListPage(PropertySheet* sheet, int templateId, int title, const Items& ids, int32_t& onField,
                        bool listsWhenChecked, std::vector<int32_t>& storedField, int lastOffered,
                        String (*nameOf)(int));

private:
    int onButtonClicked(WindowMessage& m);
    int onChosenSelection(WindowMessage& m);
    void fill(int chosenSelection, int offeredSelection);

    Items ids;
    int32_t& on;
    bool listsWhenChecked;
    std::vector<int32_t>& stored;
    ItemChoice items;
};

class MachineMarkingTextPage : public MachineItemListPage {
public:
    static constexpr int TemplateId = 4165;
    enum : int {
        ItemOn = 5405, ItemOffered = 5406, ItemChosen = 5407, ItemAdd = 5408, ItemRemove = 5409, ItemUp = 5410,
        ItemDown = 5411, ItemJoin = 5412
    };
    MachineMarkingTextPage(PropertySheet* sheet, Machine& machine);
};

class MachineRemarksPage : public MachineItemListPage {
public:
    static constexpr int TemplateId = 4166;
    enum : int {
        ItemOff = 5413, ItemOffered = 5414, ItemChosen = 5415, ItemAdd = 5416, ItemRemove = 5417, ItemUp = 5418,
        ItemDown = 5419, ItemJoin = 5420
    };
    MachineRemarksPage(PropertySheet* sheet, Machine& machine);
};
