/*
 * Holds an item whose dimensions are added at run time, and finds them again mostly by label
 * instead of by a fixed index. The build methods add the sizes, declare the connectors and seam,
 * and add a length last. Lookups answer -1 for a missing dimension, which the value methods turn
 * into 0. Length, connection points and setValueByKind all go through lengthParameter, so a length
 * relabelled by applyOnormLabels is still found.
 */
#include "items/nonduct/ItemClass1263.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Option.h"

#include <cstring>
#include <string>

namespace {

// The names the item window offers for a new dimension, in its order.
constexpr int32_t FreeOfferedLabels[] = {ItemClass1263::LabelFirstSide, ItemClass1263::LabelSecondSide,
                                         ItemClass1263::LabelDiameter, ItemClass1263::LabelLength,
                                         ItemClass1263::LabelPreset};
// Two entries that hold the places until upgradeParameters sets the unit names; -1 closes the
// list.
const int32_t FreeUnitPlaceholders[] = {0, 0, -1};
constexpr uint32_t FreeLargeUnit = LargeLength;
// The unit option's entry that gives the length in the large unit.
constexpr int FreeLargeUnitEntry = 1;
// Connectors are declared as ordinary ones (mode 1).
constexpr int FreeDeclareMode = 1;

// An empty text never names anything: a message without a text must not match an empty answer.
bool FreeSameText(const char* a, const char* b)
{
    // The comparison is exact, including upper and lower case, and a null on either side is no
    // match.
    return a && b && *a && std::strcmp(a, b) == 0;
}

// Strips spaces and tabs from both ends. Null and text made only of blanks give an empty string,
// which the callers treat as no name.
std::string FreeTrimmed(const char* text)
{
    std::string s = text ? text : "";
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // A character to keep was found above, so the second search finds one too. For two blanks,
    // "ab" and a blank, first is 2 and the last is 3, giving length 2.
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

ItemClass1263::ItemClass1263(int32_t patternNumber)
{
    this->patternNumber = patternNumber;
}

void ItemClass1263::addDimension(int32_t label)
{
    // The count before adding is the new parameter's index, so the two statements must stay in
    // this order.
    lastAdded = parameters.count();
    addParameter(new Parameter(lastAdded, 0, label, UnitKindLength, ParameterInput, 0));
}

void ItemClass1263::addRectangularSize()
{
    addDimension(LabelFirstSide);
    addDimension(LabelSecondSide);
}

void ItemClass1263::addRoundSize()
{
    addDimension(LabelDiameter);
}

void ItemClass1263::addLength()
{
    addDimension(LabelLength);
}

// Gives each end the same section. A round end names parameter 0 as both its sizes, so either size
// leads to the diameter. Only a piece with two ends gets a seam.
void ItemClass1263::declareEnds(int type, int count, bool round)
{
    // The sizes are declared before a length is added, so they name parameters 0 and 1 (0 twice for round).
    for (int end = 0; end < count; ++end)
        declareConnector(0, round ? 0 : 1, type, -1, nullptr, FreeDeclareMode);
    if (count == 2)
        declareSeam(0, 1, nullptr);
}

void ItemClass1263::buildRectangularEnd()
{
    addRectangularSize();
    declareEnds(SectionRectangular, 1, false);
}

// The length comes last and so becomes parameter 2, the position applyOnormLabels and
// onormDimensionValue expect for OnormStraight. In a round straight it is parameter 1.
void ItemClass1263::buildRectangularStraight()
{
    addRectangularSize();
    declareEnds(SectionRectangular, 2, false);
    addLength();
}

void ItemClass1263::buildOvalEnd()
{
    addRectangularSize();
    declareEnds(SectionOval, 1, false);
}

void ItemClass1263::buildOvalStraight()
{
    addRectangularSize();
    declareEnds(SectionOval, 2, false);
    addLength();
}

void ItemClass1263::buildRoundEnd()
{
    addRoundSize();
    declareEnds(SectionRound, 1, true);
}

void ItemClass1263::buildRoundStraight()
{
    addRoundSize();
    declareEnds(SectionRound, 2, true);
    addLength();
}

int ItemClass1263::addNamedDimension(const char* name)
{
    const std::string typed = FreeTrimmed(name);
    if (typed.empty())
        return -1;
    // The typed name is compared with the dictionary's text for each offered label, and the first
    // match wins. Adding the same name twice gives two dimensions, which the counted lookups can
    // tell apart.
    for (int32_t label : FreeOfferedLabels)
        if (FreeSameText(typed.c_str(), TheDictionary().text(label))) {
            addDimension(label);
            return lastAdded;
        }
    // A free name gets the label -1, so lookups by the named labels pass over it and only its text
    // identifies it.
    addDimension(-1);
    parameter(lastAdded)->text.assign(typed.c_str());
    return lastAdded;
}

int ItemClass1263::addUnitOption()
{
    int k = unitOptionIndex();
    if (k >= 0)
        return k;
    // The option's own index is the count before it is added.
    k = options.count();
    addOption(new ChoiceOption(k, 0, LabelUnitOption, FreeUnitPlaceholders), 0);
    // Must follow addOption, because it looks the option up to replace the placeholder names.
    upgradeParameters();
    return k;
}

int ItemClass1263::addNamedOption(const char* name)
{
    // The trimmed string is a temporary that lives until the end of this condition, long enough
    // for the comparison.
    if (!FreeSameText(FreeTrimmed(name).c_str(), TheDictionary().text(LabelUnitOption)))
        return -1;
    return addUnitOption();
}

int ItemClass1263::parameterByLabel(int32_t label) const
{
    return parameterByLabel(label, 1);
}

int ItemClass1263::parameterByLabel(int32_t label, int count) const
{
    if (count < 1)
        return -1;
    // The count goes down only on a matching label, as the tests before it must pass first. With
    // labels 50, 1, 120, 120 the second 120 is found at index 3.
    for (int n = 0; n < parameters.count(); ++n)
        if (const Parameter* p = parameter(n); p && p->label == label && --count == 0)
            return n;
    return -1;
}

int ItemClass1263::lengthParameter(int count) const
{
    // The ONorm labels rename the length of a straight; it stays its length.
    for (int n = 0; n < parameters.count(); ++n)
        if (const Parameter* p = parameter(n);
            p && (p->label == LabelLength || p->label == LabelOnormLength) && --count == 0)
            return n;
    return -1;
}

int ItemClass1263::unitOptionIndex() const
{
    for (int k = 0; k < options.count(); ++k)
        if (const Option* o = option(k); o && o->label == LabelUnitOption)
            return k;
    return -1;
}

int ItemClass1263::takeDimensionRecord(const DimensionRecord& record)
{
    // Record fields count from 1 and parameters from 0, so field 1 fills parameter 0. Locked
    // parameters keep their value, and parameters beyond the record's fields are left alone.
    for (int n = 0; n < parameters.count() && n + 1 <= DimensionRecord::DimensionCount; ++n)
        if (!isParameterLocked(n))
            takeRecordDimension(n + 1, n, record);
    return 1;
}

// Changes labels and display order only; the parameters keep their indices, and
// onormDimensionValue goes on reading these two codes by position.
int ItemClass1263::applyOnormLabels()
{
    if (!onormSetting() || (onormCode != OnormEnd && onormCode != OnormStraight))
        return 0;
    setParameterLabel(0, 2226);
    setParameterLabel(1, 2225);
    if (onormCode == OnormStraight)
        setParameterLabel(2, LabelOnormLength);
    // The second side is shown before the first; IndexListEnd closes the list.
    const int32_t order[] = {1, 0, IndexListEnd};
    setParameterDisplayOrder(order);
    return 0;
}

double ItemClass1263::onormDimensionValue(int code)
{
    auto valueOf = [this](int n) { return n >= 0 ? parameterValue(n) : 0.0; };
    if (onormCode == OnormEnd || onormCode == OnormStraight) {
        // Codes 1 and 2 are crossed against the parameter order: code 1 reads parameter 1, code 2
        // parameter 0. The OnormFree branch keeps the same crossing but searches by label, since
        // its dimensions can stand in any order.
        if (code == 1)
            return valueOf(1);
        if (code == 2)
            return valueOf(0);
        if (code == 9 && onormCode == OnormStraight)
            return valueOf(2);
        return 0;
    }
    if (onormCode == OnormFree) {
        switch (code) {
        case 1: return valueOf(parameterByLabel(LabelSecondSide));
        case 2: return valueOf(parameterByLabel(LabelFirstSide));
        case 4: return valueOf(parameterByLabel(LabelDiameter));
        case 9: return valueOf(parameterByLabel(LabelLength));
        default: return 0;
        }
    }
    return 0;
}

void ItemClass1263::developFlatPattern()
{
    readDimensions();
    resetParts(1);
}

// Does nothing until the unit option exists. The entry order is fixed: length() takes entry 1 as
// the large unit.
void ItemClass1263::upgradeParameters()
{
    const int k = unitOptionIndex();
    auto* choice = k >= 0 ? dynamic_cast<ChoiceOption*>(option(k)) : nullptr;
    if (!choice)
        return;
    const Units units = CurrentUnits();
    const int32_t names[] = {units.unitNameMessage(UnitCode(BaseLength)), units.unitNameMessage(UnitCode(FreeLargeUnit)),
                             -1};
    choice->setChoices(names);
}

// Answers in the base unit. An item without a length gives 0, and without the unit option the
// value is taken as it stands.
double ItemClass1263::length()
{
    const int n = connectorKind(0);
    if (n < 0)
        return 0;
    const double value = parameterValue(n);
    // The length is in the large unit only when the unit option chooses it.
    const int k = unitOptionIndex();
    if (k >= 0 && int(optionValue(k)) == FreeLargeUnitEntry)
        return CurrentUnits().convert(value, UnitCode(FreeLargeUnit), UnitCode(BaseLength));
    return value;
}

// Carries the value of the dimension labelled LabelAngle, or 0 when there is none.
double ItemClass1263::secondLength()
{
    const int n = parameterByLabel(LabelAngle);
    return n >= 0 ? parameterValue(n) : 0.0;
}

int ItemClass1263::connectorKind(int)
{
    return lengthParameter(1);
}

// Adds one point for the whole item, or none without connectors. With one connector both
// references are 1, with two they are 1 and 2.
int ItemClass1263::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    const bool first = !connectorPairs.empty();
    const bool second = connectorPairs.size() >= 2;
    if (!first && !second)
        return 0;
    const int32_t reference = first ? 1 : 0;
    list.insertAt(new ConnectionPoint(0, reference, second ? 2 : reference, length(), secondLength()), -1);
    return 1;
}

// Finds the parameter behind a value kind and sets it through setParameterChecked. Ends count from
// 1 while connector pairs count from 0, hence end - 1. For angle and length, end picks the end-th
// parameter of that label. Whatever finds no parameter here goes to the base class.
int ItemClass1263::setValueByKind(int valueKind, double value, int a, int end)
{
    if (a != 0)
        return Item::setValueByKind(valueKind, value, a, end);
    int n = -1;
    switch (valueKind) {
    case 0:
    case 4: n = connectorPairFirst(end - 1); break;
    case 1: n = connectorPairSecond(end - 1); break;
    case 2: n = parameterByLabel(LabelAngle, end); break;
    case 3: n = lengthParameter(end); break;
    default: break;
    }
    if (n < 0 || !parameter(n))
        return Item::setValueByKind(valueKind, value, a, end);
    return setParameterChecked(n, value);
}
