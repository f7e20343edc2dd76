#pragma once
// What the fittings whose groups the user adds one at a time share: the group count kept as element 0 of
// the stored ints, read back no larger than the parameters and options the record really holds, and the
// item's own command that asks for a group's type and adds it.

#include <cstdint>
#include <functional>

class Item;
class String;

// Element 0 of the stored ints, clamped to 0 and to the whole groups present from the first positions on:
// a damaged or crafted record cannot drive the loops past the lists. A stride of 0 does not limit.
int AddedGroupCount(const Item& item, int firstParameter, int parameterStride, int firstOption, int optionStride);
void SetAddedGroupCount(Item& item, int count);

// The command's caption (text 1945); answers 1.
int AddGroupCommandLabel(String& text);

// The chooser with caption, prompt and the choices (message numbers ending with -1); on confirmation the
// group of the chosen type is added and the dimension list rebuilt. Cancelled: nothing changes, false.
bool AddGroupThroughChooser(Item& item, int caption, int prompt, const int32_t* choices,
                            const std::function<void(int)>& addGroup);
