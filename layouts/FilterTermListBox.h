#pragma once
// The list in which the report template editors show a report's filter terms under heading lines, with
// the context menu from which they copy, paste, rename and delete. The editor fills it, sets the partner
// (the control a paste comes from) and handles the four menu commands itself: they arrive here as
// commands. Item data is 0 for a heading, else the term shown (not owned).

#include "controls/ListBox.h"

class FilterTerm;
class PopupMenu;

class FilterTermListBox : public StyledListBox {
public:
    enum : int { MenuCopy = 5898, MenuPaste = 5899, MenuRename = 5897, MenuDelete = 5900 };

    FilterTermListBox(Window* parent, int controlId, int* variable);

    void setPartner(Window* control) { partner = control; }
    Window* partnerControl() const { return partner; }
    // A negative index or one past the end appends; both answer the new line's index.
    int insertHeading(const char* text, int index);
    int insertTerm(FilterTerm* term, int index);
    // 0 for a heading and for an index outside the list.
    FilterTerm* termAt(int index);

    int itemStyle(ItemStyle& style, intptr_t data) override;
    int onContextMenu(WindowMessage& m) override;
    // The line under the client point selected (the parent told, as a user's choice) and the four entries
    // put into the menu, enabled as the line and the partner allow; answers the line, -1 below the end.
    int prepareMenu(PopupMenu& menu, const IntPoint& client);

private:
    int insertLine(const char* text, intptr_t data, int index);

    Window* partner = nullptr; // not owned
};
