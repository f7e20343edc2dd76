#pragma once
// A page: a form dialog made from its own template whose caption is its tab text, shown in a
// PropertySheet (the system sheet, a wizard or the program's own tabbed dialog) or in a TabControl. The
// container owns OK and Cancel; a page may refuse to be shown or to be left.

#include "controls/FormDialog.h"
#include "foundation/Colour.h"

#include <windows.h>
#include <prsht.h>
// The system names its sheet function after our class.
#undef PropertySheet

class Bitmap;
class Icon;
class PropertySheet;

// Directions of onKillActive.
enum : int { LeaveOther = -1, LeaveBack = 0, LeaveForward = 1, LeaveFinish = 2 };

class CaptionedDialog : public FormDialog {
public:
    // Plain form: a page of a TabControl, built without a sheet.
    CaptionedDialog(Window* parent, const ResourceRef& dialogTemplate);
    // Dialog form: a dialog of its own, run modally, with its own OK and Cancel handling as asked.
    CaptionedDialog(Window* parent, const ResourceRef& dialogTemplate, int wantOk, int wantCancel);
    // Sheet form: the sheet is the parent. The icon (owned, may be null) shows on the system sheet's tab.
    CaptionedDialog(PropertySheet* sheet, const ResourceRef& dialogTemplate, const char* caption,
                    Icon* icon = nullptr);
    ~CaptionedDialog() override;

    int onMessage(WindowMessage& m) override;

    // Page operations, in their order.
    // The sheet's extra button was pressed while this page was current.
    virtual int onExtraButton();
    // The system sheet's Apply (not OK) reached the page; nonzero refuses.
    virtual int onApply();
    // The page is about to be shown: 0 refuses, -2 accepts without touching the wizard buttons.
    virtual int onSetActive();
    // The page is about to be left in a direction (LeaveOther ...); 0 refuses.
    virtual int onKillActive(int direction);

    // In a sheet that is not a wizard a caption longer than 32 characters keeps its first 16 characters,
    // "..." and its last 17, so that tabs stay readable.
    void setCaption(const char* text);
    // Replaces (and deletes) the tab icon.
    void setIcon(Icon* newIcon);
    // The tab icon from a bitmap: an image list of that size (the bitmap's own below 1) with the colour
    // as mask; 0 when the bitmap is missing or cannot be added.
    int setIconFromBitmap(Bitmap* bitmap, int width, int height, Colour transparent);
    // validate; 0 (the page accepted) when every field passed.
    int apply();
    // One system page description, with the framework's page procedure and callback.
    void fillPageDescription(PROPSHEETPAGEA& description);

    int isPlain() const { return plain; }
    PropertySheet* propertySheet() const { return sheet; }
    Icon* tabIcon() const { return icon; }

private:
    int onSheetNotification(WindowMessage& m);
    // The answer for the system, in the page's message result.
    int answerSheet(HWND page, LRESULT result);

    int plain = 0;
    bool ownWindow = false;          // the dialog form: a window of its own, never a page
    Icon* icon = nullptr;            // owned
    PropertySheet* sheet = nullptr;  // the parent sheet, not owned
    bool moduleCounted = false;      // a page description holds a count of the template's module
    String descriptionTitle;         // the title a page description points to
};
