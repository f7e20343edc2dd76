#pragma once
// The value grid of a supplier price table: a cell holding the not-available mark shows a picture instead
// of a number, and its menu sets or clears the mark.

#include "database/ValueGrid.h"

class PriceGrid : public ValueGrid {
public:
    enum : int { CommandNotAvailable = 3829, CommandAvailable = 3830 };

    PriceGrid(Window* parent, LayoutRule* rule, unsigned style, int controlId, ValueTable* table);

    void paintCell(HDC dc, Position at, const RECT& r, HPEN light, HPEN dark) override;
    int fillContextMenu(HMENU menu, Position clicked) override;
    int onMessage(WindowMessage& m) override;
    // The menu's commands on a cell: the mark (3829) or 0 (3830).
    void runMarkCommand(int command, Position at);

private:
    Position menuCell{-1, -1};
};
