#pragma once
// The service order page of the cost options: the order's text, the kinds offered and the kinds chosen in
// the user's order, with add, remove, up and down. It edits a working copy; OK copies it into the order.

#include "controls/CaptionedDialog.h"
#include "costing/ServiceOptions.h"

#include <vector>

class EditBox;
class ListBox;

class ServiceOrderPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2127;
    static constexpr int CaptionText = 4791;
    enum : int {
        ItemText = 5394, ItemOffered = 5395, ItemAdd = 5396, ItemChosen = 5397, ItemUp = 5398, ItemDown = 5399,
        ItemRemove = 5400
    };

    ServiceOrderPage(PropertySheet* sheet, ServiceOrder& target);
    ~ServiceOrderPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    const ServiceOrderEditing& editing() const { return edit; }

private:
    int onAdd(WindowMessage& m);
    int onRemove(WindowMessage& m);
    int onUp(WindowMessage& m);
    int onDown(WindowMessage& m);
    int onSelection(WindowMessage& m);
    // Both lists afresh from the working copy, with the items at the indexes selected (-1: none).
    void fill(int offeredIndex, int chosenIndex);
    void updateButtons();

    ServiceOrder& target;
    ServiceOrderEditing edit;
    bool filling = false;
    EditBox* textBox = nullptr;     // children of the page
    ListBox* offeredList = nullptr;
    ListBox* chosenList = nullptr;
    std::vector<HICON> icons;
};
