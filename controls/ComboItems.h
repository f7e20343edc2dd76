#pragma once
// The item operations of the system combo box on its handle, shared by ComboBox and NumberComboBox. Item
// data is pointer-sized (it may hold the address of a String). Without a handle the adders and selectors
// answer -1 and the counts and data 0.

#include "foundation/String.h"

#include <cstdint>
#include <functional>

class Control;
class DrawContext;
struct HWND__;
typedef HWND__* HWND;

namespace ComboItems {

// index < 0 appends (CB_ADDSTRING, sorted in a sorted combo); answers the new index or -1.
int insert(HWND combo, const char* text, intptr_t data, int index);
int count(HWND combo);
// Empty for a bad index.
String text(HWND combo, int index);
intptr_t data(HWND combo, int index);
int setData(HWND combo, int index, intptr_t data);
int remove(HWND combo, int index);
int selection(HWND combo);
int select(HWND combo, int index);
int findData(HWND combo, intptr_t data);

// Widens the drop-down list to the widest item (its text width, a scroll bar and an "X") without letting
// it cross the work area's right edge: a list that would ends one pixel before that edge and scrolls
// sideways instead.
void widenDropList(Control& combo, const std::function<int(int index, DrawContext& context)>& textWidth);

} // namespace ComboItems
