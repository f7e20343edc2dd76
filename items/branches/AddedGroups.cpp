/*
 * Keeps an item's number of added groups in its first stored int and runs the command that adds
 * another. The chooser turns a list of message numbers into an index and hands it to the caller's
 * callback, which does the actual adding; the parameter order is rebuilt only after that.
 */
#include "items/branches/AddedGroups.h"

#include "foundation/Dictionary.h"
#include "foundation/String.h"
#include "items/model/Item.h"
#include "items/model/OptionChoice.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int MessageAddGroup = 1945;

} // namespace

int AddedGroupCount(const Item& item, int firstParameter, int parameterStride, int firstOption, int optionStride)
{
    if (item.classInts.empty())
        return 0;
    int count = std::max(0, int(item.classInts[0]));
    // Integer division drops a partly present group: with 25 parameters, a first position of 4 and
    // a stride of 7, (25 - 4) / 7 gives 3. A list shorter than the first position ends at 0.
    if (parameterStride > 0)
        count = std::min(count, std::max(0, (item.parameters.count() - firstParameter) / parameterStride));
    if (optionStride > 0)
        count = std::min(count, std::max(0, (item.options.count() - firstOption) / optionStride));
    return count;
}

void SetAddedGroupCount(Item& item, int count)
{
    if (item.classInts.empty())
        item.classInts.assign(1, 0);
    item.classInts[0] = count;
}

int AddGroupCommandLabel(String& text)
{
    text.assign(DictionaryText(MessageAddGroup));
    return 1;
}

bool AddGroupThroughChooser(Item& item, int caption, int prompt, const int32_t* choices,
                            const std::function<void(int)>& addGroup)
{
    item.ensureCalculated();
    std::vector<int> messages;
    for (const int32_t* m = choices; m && *m != -1; ++m)
        messages.push_back(*m);
    messages.push_back(EndOfOptionMessages);
    int chosen = 0;
    const String captionText(DictionaryText(caption)), promptText(DictionaryText(prompt));
    if (!ChooseOption(captionText.c_str(), promptText.c_str(), messages.data(), chosen))
        return false;
    // The end marker is the last element, so three choices make four messages and leave 0 to 2 as
    // valid indices.
    if (chosen < 0 || chosen >= int(messages.size()) - 1)
        return false;
    addGroup(chosen);
    item.rebuildParameterOrder(0);
    return true;
}
