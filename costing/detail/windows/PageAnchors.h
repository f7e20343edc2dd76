#pragma once
// The controls of a cost detail page that keep their distances to chosen edges of the page as the sheet
// is resized: a control held to both left and right stretches with the width, one held to the right alone
// moves with it (likewise top and bottom). The page's size when the controls were taken is the start.

#include "controls/CaptionedDialog.h"

#include <windows.h>

#include <vector>

class PageAnchors {
public:
    // FirstHalf and SecondHalf: two controls side by side that share the width's growth between them.
    enum : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8, FirstHalf = 16, SecondHalf = 32 };

    // The control as it stands now, held to those edges.
    void hold(HWND page, int id, unsigned edges);
    // Every held control placed for the page's present size.
    void apply(HWND page) const;

private:
    struct Held {
        int id;
        unsigned edges;
        RECT start;
    };
    std::vector<Held> held;
    SIZE startSize{};
};

// The page (a child of a system property sheet) grown or shrunk to the sheet's tab area, its place kept.
void FitPageToSheet(HWND page);

// A page of the cost detail sheet whose held controls follow its size; on activation it takes the sheet's
// present tab area (the system sheet makes a page at its template's size).
class AnchoredPage : public CaptionedDialog {
public:
    using CaptionedDialog::CaptionedDialog;

    int onSetActive() override;
    int onSize(WindowMessage& m) override;

protected:
    PageAnchors anchors;
};
