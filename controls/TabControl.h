#pragma once
// A tab strip inside another dialog that hosts page dialogs itself: each tab shows one CaptionedDialog
// (plain form), and a page may refuse to be left or entered, which puts the old tab back.

#include "controls/TabWindow.h"

class CaptionedDialog;

class TabControl : public TabWindow {
public:
    // The dialog-item form.
    TabControl(Window* parent, int itemId);
    ~TabControl() override;

    void onDestroy() override;
    int focusNext() override;
    int focusPrevious() override;

    // The page runs modeless as a hidden child filling the tab area; answers the page count.
    int addPage(CaptionedDialog* page, int image = -1, int index = -1);
    int selectPage(int index);
    // Each steps by one; past the ends they wrap when asked and answer 0 otherwise.
    int selectNext(bool wrap);
    int selectPrevious(bool wrap);
    int pageCount() const { return pages.count(); }
    CaptionedDialog* page(int index) const { return pages.at(index); }
    int current() const { return currentPage; }

    // validate (cancelPages: onCancel) of every page, results ORed; the first page that refuses gets its
    // tab with the warning sound.
    int validatePages();
    int cancelPages();

private:
    int onSelectionChange(WindowMessage& m);
    // Leaves the current page and enters the one at index; 1 when switched.
    int switchTo(int index);
    int focusStep(bool forward);
    // Asks every page in order, ORing the answers; the first refusing page comes forward.
    int askEveryPage(int (CaptionedDialog::*question)());
    // Shows the page at index and its tab without asking the pages.
    void bringForward(int index);

    DynPtrArray<CaptionedDialog> pages{true, 32}; // owning
    int currentPage = -1;
    int switching = 0;
};
