#include "windows/items/ItemOptionGrid.h"

#include "controls/MultiboxCell.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "framework/GdiObject.h"
#include "items/model/Item.h"
#include "items/model/Option.h"
#include "tables/components/SeamPickers.h"
#include "windows/items/DetailWindowModes.h"

namespace {

constexpr int MsgOptionName = 355;
constexpr int MsgOptionValue = 135;
constexpr int MsgSeamNone = 1604;
constexpr int OptionUnlockedBitmap = 2012;
constexpr int OptionLockedBitmap = 2013;
constexpr double NamedValueBase = 1000000;

}  // namespace

int ItemGridDecimals()
{
    int shown = 1;
    GetDatabase().setup().units().decimals(&shown, nullptr);
    return shown;
}

std::vector<int> ListedOptionIndexes(const Item& item, bool catalogue, const ItemWindowSwitches& switches)
{
    std::vector<int> indexes;
    for (int k = 0; k < item.options.count(); ++k) {
        const Option* option = item.options.at(k);
        if (!option || option->kind == OptionKindInactive)
            continue;
        if (option->keepsValue && !switches.showKeepValueOptions)
            continue;
        if (option->isLocked() && !catalogue && !switches.showLockedOptions)
            continue;
        indexes.push_back(k);
    }
    return indexes;
}

int OptionEditorKind(const Option& option)
{
    if (option.hasSpecialValues && !option.specialValues.empty())
        return OptionEditorNamed;
    switch (option.kind) {
    case OptionKindInteger: return OptionEditorInteger;
    case OptionKindNumber: return OptionEditorNumber;
    case OptionKindChoice: return OptionEditorChoice;
    case OptionKindPlain: return OptionEditorNotch;
    case OptionKindFurther: return OptionEditorSeam;
    default: return OptionEditorNone;
    }
}

std::vector<double> OptionNamedValues(const Option& option)
{
    std::vector<double> values;
    for (size_t i = 0; i < option.specialValues.size(); ++i)
        values.push_back(NamedValueBase + double(i));
    return values;
}

bool OptionValueShut(const Option& option, bool readOnly, bool catalogue)
{
    return readOnly || option.keepsValue || (option.isLocked() && !catalogue);
}

ItemOptionGrid::ItemOptionGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id,
                               Item* shown, Window* second, bool withCaptions, bool catalogue, bool shut)
    : Multibox(parent, rule, style, font, id), captions(withCaptions), catalogue(catalogue), readOnly(shut)
{
    if (catalogue) {
        unlockedImage = std::make_unique<Bitmap>(ResourceRef(OptionUnlockedBitmap));
        lockedImage = std::make_unique<Bitmap>(ResourceRef(OptionLockedBitmap));
    }
    setItem(shown, second, withCaptions, shut);
}

ItemOptionGrid::~ItemOptionGrid()
{
    // The cells point into the choice lists and at the bitmaps: they go first.
    clear();
}

int ItemOptionGrid::setItem(Item* shown, Window* second, bool withCaptions, bool shut)
{
    suspendRedraw();
    if (item || rowCount() > 0 || columnCount() > 0)
        clear();
    choiceLists.clear();
    listed.clear();
    item = shown;
    secondWindow = second;
    captions = withCaptions;
    readOnly = shut;
    if (item)
        build();
    resumeRedraw(true, true);
    refresh();
    return item ? 1 : 0;
}

void ItemOptionGrid::build()
{
    const bool checks = catalogue;
    columns.insertAt(new MultiboxColumn(10, 1, ""), -1);
    columns.insertAt(new MultiboxColumn(checks ? 48 : 58, 0, captions ? DictionaryText(MsgOptionName) : ""), -1);
    columns.insertAt(new MultiboxColumn(32, 1, captions ? DictionaryText(MsgOptionValue) : ""), -1);
    if (checks)
        columns.insertAt(new MultiboxColumn(10, 1, ""), -1);

    listed = ListedOptionIndexes(*item, catalogue, TheItemWindowSwitches());
    insertRows(0, int(listed.size()));
    const int decimals = ItemGridDecimals();
    int tab = 0;
    for (size_t row = 0; row < listed.size(); ++row) {
        Option& option = *item->options.at(listed[row]);
        const int r = int(row);
        String number;
        number.format("%i", r + 1);
        setCell(0, r, new LabelCell(this, number.c_str(), -1));
        String name;
        option.displayName(name);
        setCell(1, r, new LabelCell(this, name.c_str(), -1));

        double low = 0, high = 0;
        if (auto* range = dynamic_cast<RangeOption*>(&option)) {
            low = range->minimum;
            high = range->maximum;
        }
        MultiboxCell* value = nullptr;
        switch (OptionEditorKind(option)) {
        case OptionEditorNamed: {
            auto* cell = new NumberChoiceCell(this, &option.value, low, high, 10, decimals, tab++);
            const std::vector<double> values = OptionNamedValues(option);
            for (size_t i = 0; i < values.size(); ++i)
                cell->addChoice(DictionaryText(option.specialValues[i]), values[i]);
            value = cell;
            break;
        }
        case OptionEditorInteger:
            value = new IntCell(this, &option.value, int(low), int(high), tab++);
            break;
        case OptionEditorNumber:
            value = new NumberCell(this, &option.value, low, high, 10, decimals, tab++);
            break;
        case OptionEditorChoice: {
            auto texts = std::make_unique<DynPtrArray<String>>(true);
            if (auto* choice = dynamic_cast<ChoiceOption*>(&option))
                for (int32_t message : choice->choices)
                    texts->insertAt(new String(DictionaryText(message)));
            value = new ComboCell(this, &option.value, texts.get(), tab++);
            choiceLists.push_back(std::move(texts));
            break;
        }
        case OptionEditorNotch:
            value = new NotchChoiceCell(this, &option.value, nullptr, tab++);
            break;
        default:
            value = new SeamChoiceCell(this, &option.value, nullptr, SeamNotchAny, tab++, MsgSeamNone);
            break;
        }
        setCell(2, r, value);
        if (OptionValueShut(option, readOnly, catalogue)) {
            value->disable();
            value->setColours(option.isLocked() ? Colour(128, 128, 128) : Colour(64, 64, 64), Colour(0, 0, 0));
        }
        if (checks)
            setCell(3, r, new CheckCell(this, unlockedImage.get(), lockedImage.get(), listed[row],
                                        &option.locked.value));
    }
}

int ItemOptionGrid::focusFirstValue()
{
    if (!item || !item->hasOptions() || rowCount() == 0)
        return 0;
    setCurrentCell(CellPosition(2, 0), false);   // column 1 holds the names
    return 1;
}
