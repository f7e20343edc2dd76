#pragma once
// A set of pages (CaptionedDialog) shown as the system property sheet (PropertySheetA, also as a wizard)
// or as the program's own tabbed dialog (template 1003: the pages are child windows of a tab strip, with
// an optional extra button and a resizable frame). A page window is made the first time the page is
// shown, so pages never shown are neither applied nor asked on close. The sheet owns its pages.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "framework/Dialog.h"

#include <windows.h>
#include <prsht.h>
// The system names its sheet function after our class.
#undef PropertySheet

class CaptionedDialog;
class PushButton;
class TabWindow;

class PropertySheet : public Dialog {
public:
    // flags: PSH_ flags (0, PSH_NOAPPLYNOW, PSH_PROPTITLE, PSH_WIZARD). ownTabs: the tabbed dialog 1003.
    PropertySheet(Window* parent, const char* caption, unsigned flags, bool ownTabs);
    ~PropertySheet() override;

    // Window and dialog operations.
    void create() override;
    int onClose(WindowMessage& m) override;
    void close() override;
    int onMessage(WindowMessage& m) override;
    int focusNext() override;
    int focusPrevious() override;
    Window* nextControl(Window* from, bool wrap) override;
    Window* previousControl(Window* from, bool wrap) override;
    void text(String& out) override;
    int onInitDialog(WindowMessage& m) override;
    void run(int modal) override;
    int validate() override;
    int onCancel() override;

    // Sheet operations, in their order.
    virtual void runSystemSheet();
    virtual void onInitOwnTabs(WindowMessage& m);
    // Nonzero refuses finishing a wizard.
    virtual int onWizardFinish();

    // Inserts the page (index -1 appends); answers the page count. The page is the sheet's.
    int addPage(CaptionedDialog* page, int index = -1);
    void setStartPage(int index) { startPage = index; }
    // Also enables or disables the OK button.
    void setOkEnabled(bool on);
    void setExtraButton(const char* text);
    // Each answers the previous size; an initial size of 0 x 0 keeps the template's.
    IntPair setInitialSize(const IntPair& size);
    IntPair setMinTrackSize(const IntPair& size);
    // Own tabs: the sheet opens large enough to show the whole of its largest page (by the pages'
    // templates), never smaller than the initial size.
    void setFitsLargestPage(bool on) { fitsLargestPage = on; }
    // The largest width and height of the pages' templates, in dialog units; 0 x 0 without any.
    IntPair largestPageTemplate();

    CaptionedDialog* page(int index) const { return pages.at(index); }
    CaptionedDialog* firstPage() const { return pages.at(0); }
    CaptionedDialog* lastPage() const { return pages.at(pages.count() - 1); }
    int pageCount() const { return pages.count(); }
    int indexOf(const CaptionedDialog* page) const { return pages.indexOf(page); }
    int current() const { return currentPage; }
    CaptionedDialog* currentPageObject() const { return pages.at(currentPage); }
    bool isOwnTabs() const { return header == nullptr; }
    bool isWizard() const { return header && (sheetFlags & PSH_WIZARD); }
    bool isCreated(int index) { return index >= 0 && index < created.count() && created.at(index) != 0; }
    int hasEnded() const { return ended; }
    TabWindow* tabs() const { return tabStrip; }

    // System mode: PSM_SETCURSEL. Own tabs: leaves the current page (direction -1) and shows the new one.
    int selectPage(int index, bool updateTabs);
    // Both wrap around.
    int nextPage();
    int previousPage();
    // 1 when every created page is accepted.
    int allAccepted();
    // PSM_SETWIZBUTTONS and PSM_PRESSBUTTON, posted to a wizard's window.
    void setWizardButtons(unsigned flags);
    void pressButton(int button);

    // Called by the pages: showing (creating it the first time) and leaving one. Each answers 1 when done,
    // 0 when refused.
    int showPage(CaptionedDialog* page);
    int leavePage(CaptionedDialog* page, int direction);

private:
    int onTabSelChange(WindowMessage& m);
    int onExtraClick(WindowMessage& m);
    void layOutOwnTabs();
    void growToLargestPage();
    void wrapSystemChildren(HWND sheetWindow);
    // The members keyboard focus cycles through: current page, extra button, OK, Cancel, tab strip.
    void focusMembers(DynPtrArray<Window>& out);
    int focusStep(bool forward);
    void freeDescriptions();

    unsigned sheetFlags = 0;
    PROPSHEETPAGEA* pageDescriptions = nullptr;   // owned; built when the system sheet runs
    PROPSHEETHEADERA* header = nullptr;           // owned; null in own-tab mode
    DynPtrArray<CaptionedDialog> pages{true, 32}; // owning
    CursorList<int> created;                      // per page: its window exists
    int startPage = 0;                            // negative: counted from the end
    int currentPage = -1;
    int ended = 0;
    int hasExtraButton = 0;
    String extraButtonText;
    int centred = 0;
    int okEnabled = 1;
    int minTrackWidth = 100;
    int minTrackHeight = 100;
    int initialWidth = 0;
    int initialHeight = 0;
    bool fitsLargestPage = false;
    TabWindow* tabStrip = nullptr;     // a child
    PushButton* extraButton = nullptr; // a child
    Window* okControl = nullptr;       // a child: OK of either mode
    Window* cancelControl = nullptr;   // a child
    bool modalSuspended = false;       // run suspended every key command; the destructor resumes them
};
