#pragma once
// The small base that binds one object to a grid of a page: the derived editor builds the columns and
// rows for its object, and the base keeps track of whether the grid shows the object (editable or
// read-only), saves the cells back into it, and rebuilds the grid when the page moves to another object.
// The custom lead editor and the notch profile editor derive from it.
//
// A page makes the editor on its grid, shows it once and calls rebind after each change of the edited
// object. States: 0 not shown, 1 shown and editable, 2 shown read-only; only show, showReadOnly, detach
// and rebind change them.

#include "foundation/MessageTarget.h"
#include "foundation/String.h"

class Multibox;

class GridEditor : public MessageTarget {
public:
    enum : int { NotShown = 0, ShownEditable = 1, ShownReadOnly = 2 };

    // grid: not owned (the page owns the grid window). header: the grid gets a header row 0 with the
    // caption and the count.
    GridEditor(Multibox* grid, bool header);
    ~GridEditor() override;
    GridEditor(const GridEditor&) = delete;
    GridEditor& operator=(const GridEditor&) = delete;

    // Without a grid 0. Nothing bound: the grid is emptied and the state is 1. An object bound: a grid
    // that shows it already reloads its cells (cell objects and the current cell survive); otherwise it
    // is rebuilt (columns, the header row, the rows). A grid without a current cell then gets the first
    // enabled cell in keyboard order; the keyboard focus stays where it was. 1.
    int show();
    // show, then the grid window disabled and state 2.
    int showReadOnly();
    // When shown: state 0 and onDetach. Answers the previous state.
    int detach();
    // Not bound: 0. When shown, every cell stores its value; answers isBound.
    int save();
    // bind (its answer is the answer), then the previous state restored for the new object.
    int rebind();
    // The grid while shown, else null.
    Multibox* grid() const { return state != NotShown ? gridWindow : nullptr; }
    int shownState() const { return state; }
    // The two caption texts; the first heads the header row.
    void setCaptions(const char* first, const char* second);

    // --- the derived editor's part
    virtual void hook() {}
    // Whether an object is bound (the flag the derived editor keeps with setBound).
    virtual int isBound() const { return bound; }
    // Takes the derived editor's present object; answers whether one is bound.
    virtual int bind() { return bound; }
    // Adds the object's rows below the header row; answers how many.
    virtual int fillRows() { return 0; }
    virtual void buildColumns() {}
    // The grid stops showing the object: drop handlers on the grid.
    virtual void onDetach() {}

protected:
    void setBound(bool flag) { bound = flag ? 1 : 0; }
    // The first row below the header row.
    int firstRow() const { return headerShown ? 1 : 0; }

    Multibox* gridWindow;   // not owned
    String caption;
    String secondCaption;
    int count = 0;          // shown in the header row

private:
    void rebuild();
    void makeFirstCellCurrent();

    bool header;
    bool headerShown = false;   // the header flag as the grid was built
    int bound = 0;
    int state = NotShown;
};
