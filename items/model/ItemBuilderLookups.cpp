// The flat-pattern builder: declarations to the owner, the connector and seam lookups, sizes with
// connectors, and the settings that item classes read.

#include "items/model/Item.h"

#include "foundation/Trig.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"

#include <algorithm>
#include <cstdarg>

namespace {

// Declaration modes of the connector references.
enum : int { DeclareOrdinary = 1, DeclareMode2 = 2, DeclareMode3 = 3 };
// Strip modes.
enum : int { StripRound = 2, StripOval = 3 };
// The takeoff setting of the material thickness in sizes with connectors.
enum : int { SizeLessThickness = 1, SizeWithThickness = 2 };

// A reference's own size of its end counts when it is given.
constexpr double AutomaticSize = -1000000.0;
// Zero and negative sizes count as not given; connectorSizeValue then answers 0 and
// sizeWithConnector works the size out itself.
bool OwnSizeGiven(double size)
{
    return size > 0 && size != AutomaticSize;
}

// The table records of reference n; the none record's facts without one.
ConnectorRecordFacts ConnectorRecordOf(Item& item, int n)
{
    // The lookup's result is not tested, so callers that must tell a missing reference from a
    // found one have to ask connectorReference themselves, as connectorParameter3 does.
    ConnectorRecordFacts record;
    item.connectorDefinition(n, record);
    return record;
}

SeamRecordFacts SeamRecordOf(Item& item, int n)
{
    SeamRecordFacts record;
    item.seamDefinition(n, record);
    return record;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Declarations

void Item::declareConnector(int first, int second, int type, int kind, const char* label, int mode)
{
    // Nothing is kept without an owner, so the two lists below grow only together with the owner's
    // connectors.
    if (!owner)
        return;
    // Both lists get one entry per declaration at the same position; changeConnector finds
    // connector n at n - 1 in each of them.
    connectorPairs.push_back({first, second});
    connectorKinds.push_back(kind);
    owner->addConnector(type, label ? label : "", mode);
}

void Item::declareConnectorMode2(int first, int second, int type, int kind, const char* label)
{
    declareConnector(first, second, type, kind, label, DeclareMode2);
}

void Item::declareConnectorMode3(int first, int second, int type, int kind, const char* label)
{
    declareConnector(first, second, type, kind, label, DeclareMode3);
}

void Item::declareConnectorWithDamper(int first, int second, int type, int kind, const char* label)
{
    // declareConnector would return quietly without an owner, but the damper call below would
    // still go through the null pointer.
    if (!owner)
        return;
    declareConnector(first, second, type, kind, label, DeclareOrdinary);
    // The damper belongs to the connector just declared, by its index from 0: after the third
    // declaration the size is 3 and the index 2.
    owner->addDamper(int(connectorPairs.size()) - 1, label ? label : "");
}

void Item::declareConnectorMode3WithDamper(int first, int second, int type, int kind, const char* label)
{
    if (!owner)
        return;
    declareConnector(first, second, type, kind, label, DeclareMode3);
    owner->addDamper(int(connectorPairs.size()) - 1, label ? label : "");
}

void Item::changeConnector(int n, int first, int second, int type, int kind, const char* label, int force)
{
    // The owner decides first. When it refuses the change, the pair and the kind stay as they
    // were, so the lists do not drift from the owner's connector.
    if (!owner || !owner->changeConnectorType(n - 1, type, label, force))
        return;
    // Connector numbers start at 1. An n of 0 wraps to a huge index here, which both range checks
    // below turn away.
    size_t i = size_t(n - 1);
    if (i < connectorPairs.size())
        connectorPairs[i] = {first, second};
    if (i < connectorKinds.size())
        connectorKinds[i] = kind;
}

void Item::declareSeam(int a, int b, const char* label)
{
    if (owner)
        owner->addSeam(a, b, label ? label : "");
}

void Item::setSilencer(int a, int b, int c)
{
    if (owner)
        owner->setSilencer(a, b, c);
}

void Item::addConnectorStrip(double diameter, double width, int end, const char* label, double value, int mode)
{
    if (diameter == 0 || width == 0)
        return;
    appendConnectorStrip(diameter, 0, width, end, label, value, mode);
}

// Builds the strip from the two sizes of an end and picks the mode from them: 200 x 200 becomes a
// round strip of diameter 200 with second size 0, while 300 x 200 keeps both sizes as an oval one.
// The mode later decides which takeoff setting switches the drawing on.
void Item::addConnectorStripForSizes(double sizeA, double sizeB, double width, int end, const char* label, double value)
{
    if (width <= 0 || sizeA <= 0 || sizeB <= 0)
        return;
    if (sizeA == sizeB)
        appendConnectorStrip(sizeA, 0, width, end, label, value, StripRound);
    else
        appendConnectorStrip(sizeA, sizeB, width, end, label, value, StripOval);
}

void Item::appendConnectorStrip(double diameter, double secondSize, double width, int end, const char* label,
                                double value, int mode)
{
    if (!owner)
        return;
    ConnectorStrip strip;
    strip.diameter = diameter;
    strip.secondSize = secondSize;
    strip.width = width;
    // The connector index is looked up when the strip is added and stored with it;
    // drawConnectorStrip uses the stored index and does not look it up again.
    ConnectorReferenceFacts reference;
    connectorReference(end, reference);
    strip.connectorIndex = reference.connectorIndex;
    strip.referenceNumber = end;
    strip.label = label ? label : "";
    strip.value = value;
    strip.mode = mode;
    owner->addConnectorStrip(strip);
}

// ------------------------------------------------------------------------------------------------
// Lookups

bool Item::connectorReference(int n, ConnectorReferenceFacts& out)
{
    // Clearing the output first gives callers that ignore the result, such as connectorDefinition
    // and appendConnectorStrip, default facts when there is no owner.
    out = ConnectorReferenceFacts();
    return owner && owner->connectorReference(n, referenceSide(), out);
}

bool Item::seamReference(int n, SeamReferenceFacts& out)
{
    out = SeamReferenceFacts();
    return owner && owner->seamReference(n, referenceSide(), out);
}

void Item::resetConnectorMode(int n)
{
    if (owner)
        owner->resetConnectorMode(n, referenceSide());
}

void Item::setConnectorQuantity(int n, int quantity)
{
    if (owner)
        owner->setConnectorQuantity(n, referenceSide(), quantity);
}

double Item::connectorParameter3(int n)
{
    ConnectorReferenceFacts reference;
    // The reference is tested first because ConnectorRecordOf hands back a record even for a
    // reference that does not exist.
    return connectorReference(n, reference) ? ConnectorRecordOf(*this, n).length : 0;
}

bool Item::connectorDefinition(int n, ConnectorRecordFacts& out)
{
    ConnectorReferenceFacts reference;
    connectorReference(n, reference);
    // The result tells whether a record was found for the index, not whether reference n exists; a
    // failed reference lookup is not reported separately.
    return ConnectorRecord(reference.connectorIndex, out);
}

bool Item::seamDefinition(int n, SeamRecordFacts& out)
{
    SeamReferenceFacts reference;
    seamReference(n, reference);
    return SeamRecord(reference.seamIndex, out);
}

double Item::connectorAllowance(int n)
{
    return ConnectorRecordOf(*this, n).allowance;
}

double Item::connectorValue(int n, int k)
{
    // Only 0 and 1 index the values; any other k gives 0 without touching the array.
    return k == 0 || k == 1 ? ConnectorRecordOf(*this, n).values[k] : 0;
}

double Item::connectorFifthValue(int n)
{
    return ConnectorRecordOf(*this, n).furtherValue;
}

bool Item::hasConnectorAllowance(int n)
{
    ConnectorRecordFacts record = ConnectorRecordOf(*this, n);
    return record.furtherValue > 0 || record.allowance > 0;
}

double Item::connectorSizeValue(int n)
{
    ConnectorReferenceFacts reference;
    return connectorReference(n, reference) && OwnSizeGiven(reference.ownSize) ? reference.ownSize : 0;
}

double Item::connectorLengthSum(int n, int m)
{
    if (!owner)
        return 0;
    double sum = 0;
    for (int end : {n, m}) {
        // An end of 0 or less is skipped, so a caller with a single end can pass 0 for the other.
        // Lengths that are not positive add nothing: 30 and -1 sum to 30.
        double length = end > 0 ? owner->connectorLength(end, referenceSide()) : 0;
        if (length > 0)
            sum += length;
    }
    return sum;
}

double Item::seamValue(int n, int side)
{
    return side == 0 || side == 1 ? SeamRecordOf(*this, n).allowance[side] : 0;
}

double Item::seamExtraValue(int n, int side)
{
    return side == 0 || side == 1 ? SeamRecordOf(*this, n).secondValue[side] : 0;
}

double Item::seamThicknessAllowance(int n)
{
    return SeamRecordOf(*this, n).thicknessFactor * materialThickness();
}

// Takes a list of int ends closed by a 0, as in (1, 2, 0), and returns the first end when all of
// them have the same size addition. The closing 0 is required, since the loop has no other way to
// stop. A first end of 0 returns at once, before the list is read.
int Item::sameConnectorKind(int end, ...)
{
    if (end == 0)
        return 0;
    double addition = ConnectorRecordOf(*this, end).sizeAddition;
    bool same = true;
    va_list ends;
    va_start(ends, end);
    for (int other = va_arg(ends, int); other != 0; other = va_arg(ends, int))
        same = same && ConnectorRecordOf(*this, other).sizeAddition == addition;
    // The list is closed before either way out, so this holds whatever MathError does.
    va_end(ends);
    if (same)
        return end;
    // Ends that grow by different amounts cannot share one development: the calculation fails.
    MathError("sameConnectorKind");
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Sizes with connectors

double Item::sizeWithConnector(double size, int sectionType, int diameterMode, int end)
{
    if (size <= 0)
        return size;
    ConnectorReferenceFacts reference;
    // An own size replaces the whole calculation: the diameter table, the thickness setting and
    // the connector's addition are all passed over. On the adjusted pass it grows by two thickness
    // allowances, so 250 with an allowance of 1 gives 252.
    if (connectorReference(end, reference) && OwnSizeGiven(reference.ownSize))
        return reference.ownSize + (adjustedPass ? 2 * thicknessAllowance() : 0);
    double value = size;
    // The diameter table's true size of the end: end types 1 and 2 are the stepped end forms, mode 2 has the
    // mating part inside the end.
    if (diameterMode != 0) {
        const int endForm = sectionType == 1 || sectionType == 2 ? sectionType : 0;
        value = GetDatabase().endSize(size, endForm, diameterMode == 2, materialThickness());
    }
    // The thickness counts once, after the table size and before the connector's addition. With no
    // table, size 200, thickness 1, the less-thickness setting and an addition of 3 give 200 - 1 +
    // 3 = 202. Any other setting leaves the thickness out.
    int thicknessInSizes = Takeoff().connectorSizeMode;
    if (thicknessInSizes == SizeLessThickness)
        value -= materialThickness();
    else if (thicknessInSizes == SizeWithThickness)
        value += materialThickness();
    return value + ConnectorRecordOf(*this, end).sizeAddition;
}

double Item::sizeWithConnectorParam(double size, int sectionType, int option, int end)
{
    // A missing size becomes 0 here, whereas sizeWithConnector returns it unchanged.
    if (size <= 0)
        return 0;
    // The option's value serves as the diameter mode, with its fraction cut off; 0 leaves the
    // diameter table out.
    return sizeWithConnector(size, sectionType, int(optionValue(option)), end);
}

void Item::growWithConnector(double& total, double& size, int sectionType, int option, int end)
{
    if (size <= 0)
        return;
    double grown = sizeWithConnectorParam(size, sectionType, option, end);
    // The total rises by as much as the size does: when 200 grows to 203, a total of 500 becomes
    // 503. The difference must be taken before size is overwritten.
    total += grown - size;
    size = grown;
}

void Item::sizesWithConnector(double& a, double& b, int sectionType, int option, int end)
{
    // Equal sizes are worked out once and stay equal. Otherwise the smaller one goes through the
    // connector calculation and the larger rises by the same amount, so 300 x 200 with a growth of
    // 3 becomes 303 x 203 and the difference of 100 is kept.
    if (a == b) {
        a = b = sizeWithConnectorParam(a, sectionType, option, end);
        return;
    }
    if (a < b)
        growWithConnector(b, a, sectionType, option, end);
    else
        growWithConnector(a, b, sectionType, option, end);
}

// ------------------------------------------------------------------------------------------------
// Settings

int Item::segmentSetting()
{
    return Takeoff().modelSegments;
}

int Item::patternSegmentSetting()
{
    return GetDatabase().patternSegments();
}

int Item::diameterRowValue(double diameter)
{
    return GetDatabase().segmentsForDiameter(diameter);
}

int Item::connectorsInModelSetting()
{
    return Takeoff().connectorsInModels;
}

namespace {

// The setting of a section: kind 2, 4 or 8, 0 for the first of the item's category bits 2, 4 and 8 in that
// order; any other kind takes the rectangular one.
double SectionSetting(int sectionKind, int category, double rectangular, double round, double oval)
{
    // The first matching bit wins, so an item that is both round and oval takes the round setting.
    // With none of the bits set the kind stays 0 and falls through to the rectangular value.
    if (sectionKind == 0)
        for (int bit : {CategoryRectangular, CategoryRound, CategoryOval})
            if (category & bit) {
                sectionKind = bit;
                break;
            }
    return sectionKind == CategoryRound ? round : sectionKind == CategoryOval ? oval : rectangular;
}

} // namespace

double Item::notchSize(int sectionKind)
{
    // A set override applies to every section kind, so the kind and the item's category no longer
    // matter.
    if (notchSizeOverride != UnsetOverride)
        return notchSizeOverride;
    const TakeoffSettings& takeoff = Takeoff();
    return SectionSetting(sectionKind, category(), takeoff.notchSizeRect, takeoff.notchSizeRound,
                          takeoff.notchSizeOval);
}

double Item::notchValue(int sectionKind)
{
    const TakeoffSettings& takeoff = Takeoff();
    return SectionSetting(sectionKind, category(), takeoff.notchValueRect, takeoff.notchValueRound,
                          takeoff.notchValueOval);
}

double Item::edgeNotchValue()
{
    // The override for notch values takes effect here; notchValue reads the takeoff settings
    // alone.
    return notchValueOverride != UnsetOverride ? notchValueOverride : Takeoff().sizeValueB;
}

// Gives the smallest multiple of both step and 4 that is not below start or step. Step 6 and start
// 20 have the common multiple 12, the rest is 8, and the result is 20 + 12 - 8 = 24.
int Item::roundUpToMultiple(int step, int start)
{
    // A multiple of 4 keeps the segments of a round section symmetric about both axes.
    int multiple = step > 0 ? LeastCommonMultiple(step, 4) : 4;
    // Raising the start to at least one step keeps a positive step from giving 0, and the inner 0
    // keeps the remainder from going negative. With no step, a start of 10 gives 12.
    int least = std::max(start, std::max(step, 0));
    int rest = least % multiple;
    return rest > 0 ? least + multiple - rest : least;
}
