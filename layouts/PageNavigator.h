#pragma once
// The modeless page navigator of a printout preview: the page shown of how many, previous and next (both
// wrap round), a typed page number, print and close.

#include "framework/Dialog.h"

class PrintoutPanel;

class PageNavigator : public Dialog {
public:
    static constexpr int TemplateId = 1018;
    enum : int { ItemPageText = 1262, ItemPrevious = 1263, ItemPageNumber = 1264, ItemNext = 1265 };

    // The panel owns the navigator.
    explicit PageNavigator(PrintoutPanel* panel);

    int onInit(WindowMessage& m) override;
    // OK prints the printout and keeps the navigator open.
    int validate() override;
    // Closes the navigator and the preview.
    int onCancel() override;

    // Shows the panel's page; a page outside firstPage..lastPage is refused (0) and nothing changes.
    int goTo(int page);
    // One page back or on; below the first page comes the last, after the last the first.
    void step(int delta);
    // The text and the number edit from the panel's page and range.
    void refresh();

private:
    int onPrevious(WindowMessage& m);
    int onNext(WindowMessage& m);
    int onTyped(WindowMessage& m);

    PrintoutPanel* panel; // not owned: the owner
    int updating = 0;
};
