#pragma once
// Items that came in under one name: the count, and a base text from which each is numbered. OK gives item n
// (from 1, in list order) the description "base-n", so their item files no longer overwrite each other.

#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class JobItem;

class DuplicateNameDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7001;
    enum : int { ItemBase = 7208, ItemBaseLabel = 7209, ItemCount = 7210 };

    // items: the caller's, not owned; value: passed through from the request (whether they join the job).
    DuplicateNameDialog(Window* owner, std::vector<JobItem*> items, int value);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The name of the first item's picture without folder and extension, else its name.
    static String firstBase(const std::vector<JobItem*>& items);
    // "%i %s: %s": the count, the base text and what the dialog does with it.
    String countText() const;
    // Numbers the items from the base text; answers how many were given a description.
    int applyBase();

    std::vector<JobItem*> items;
    String base;
    int value;
};
