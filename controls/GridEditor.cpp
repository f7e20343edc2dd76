#include "controls/GridEditor.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"

#include <windows.h>

#include <climits>

GridEditor::GridEditor(Multibox* grid, bool header) : gridWindow(grid), header(header) {}

GridEditor::~GridEditor()
{
    if (state != NotShown)
        detach();
}

void GridEditor::setCaptions(const char* first, const char* second)
{
    caption = first ? first : "";
    secondCaption = second ? second : "";
}

int GridEditor::show()
{
    if (!gridWindow)
        return 0;
    const bool hadFocus = gridWindow->handle() && gridWindow->hasFocus(true);
    if (!isBound()) {
        gridWindow->clear();
        state = ShownEditable;
        return 1;
    }
    const bool drawn = gridWindow->handle() != nullptr;
    if (drawn)
        SendMessageA(gridWindow->handle(), WM_SETREDRAW, FALSE, 0);
    if (state != NotShown) {
        gridWindow->load();
        gridWindow->enableWindow();
    } else {
        rebuild();
        state = ShownEditable;
    }
    if (drawn) {
        SendMessageA(gridWindow->handle(), WM_SETREDRAW, TRUE, 0);
        gridWindow->layout();
        gridWindow->refresh();
    }
    if (gridWindow->currentCell().isNone())
        makeFirstCellCurrent();
    if (hadFocus)
        gridWindow->setFocus();
    return 1;
}

void GridEditor::rebuild()
{
    gridWindow->clear();
    buildColumns();
    headerShown = header;
    if (headerShown && gridWindow->columnCount() > 0) {
        gridWindow->insertRows(0, 1);
        gridWindow->setCell(0, 0, new TextCell(gridWindow, &caption, -1));
        if (gridWindow->columnCount() > 1) {
            auto* shownCount = new IntCell(gridWindow, &count, 0, INT_MAX, -1);
            shownCount->disable();
            gridWindow->setCell(1, 0, shownCount);
        }
    }
    fillRows();
    gridWindow->load();
}

void GridEditor::makeFirstCellCurrent()
{
    CellPosition first(-1, -1);
    int lowest = INT_MAX;
    for (int r = 0; r < gridWindow->rowCount(); ++r)
        for (int c = 0; c < gridWindow->columnCount(); ++c) {
            MultiboxCell* cell = gridWindow->cell(c, r);
            if (cell && cell != gridWindow->defaultCell() && cell->tabOrder >= 0 && cell->tabOrder < lowest &&
                gridWindow->canBecomeCurrent(cell)) {
                lowest = cell->tabOrder;
                first = CellPosition(c, r);
            }
        }
    if (!first.isNone())
        gridWindow->setCurrentCell(first, false);
}

int GridEditor::showReadOnly()
{
    if (!show())
        return 0;
    gridWindow->disableWindow();
    state = ShownReadOnly;
    return 1;
}

int GridEditor::detach()
{
    const int previous = state;
    if (state != NotShown) {
        state = NotShown;
        onDetach();
    }
    return previous;
}

int GridEditor::save()
{
    if (!isBound())
        return 0;
    if (state != NotShown && gridWindow)
        gridWindow->save();
    return isBound();
}

int GridEditor::rebind()
{
    const int answer = bind();
    const int previous = detach();
    if (previous == ShownEditable)
        show();
    else if (previous == ShownReadOnly)
        showReadOnly();
    state = previous;
    return answer;
}
