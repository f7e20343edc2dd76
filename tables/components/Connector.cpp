/*
 * Stores, copies, compares and measures the joints at duct ends. Reading and writing share one
 * path: the class's own part, the base part, then on reading a step that hands values of older
 * files over to the loaded draw rows. Piece counts run from quantityA or quantityB through the
 * class's quantity, which converts lengths with inMetres before applying a rate. Copies go through
 * clone and finishClone, and each record owns its parameter set.
 */
#include "tables/components/Connector.h"

#include "database/DatabaseMerger.h"
#include "database/RecordTable.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Trig.h"
#include "tables/components/NotchTable.h"
#include "tables/materials/ParameterSet.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int {
    TextEndM = 175, TextEndF = 176, TextNoText = 251, TextEndOther = 1894
};

// The kind of draw-parameter set every connector keeps.
constexpr int DrawParameterKind = 6;
// Base length unit to metres or feet: what rates per length and counts per perimeter are given in.
constexpr uint32_t UnitBaseLength = 0;
constexpr uint32_t UnitMetreOrFoot = 256;

// Whole pieces, truncated toward zero; what no int holds counts as none.
double WholePieces(double x)
{
    // The fraction is dropped, not rounded: 2.9 gives 2. Infinity and NaN give 0, so they cannot
    // spread into a piece count.
    return std::isfinite(x) ? std::trunc(x) : 0;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The base

Connector::Connector(const char* text) : name(text), drawParameters(new ParameterSet(DrawParameterKind))
{
    // Trimming comes before the test for empty, so a name of blanks alone also gets the new-record
    // text.
    name.trim(0);
    if (name.isEmpty())
        name.assign(DictionaryText(TextNewRecord));
    // A new record starts with one draw row; ioBase removes it again before it reads the stored
    // rows.
    drawParameters->insertList(-1);
}

// The parameter set is cloned because each record deletes its own; a shared pointer would be
// deleted twice. The record classes' implicit copies come through here as well, so a base field
// missing from this list would silently take its default in every clone.
Connector::Connector(const Connector& other)
    : Persistent(other), kind(other.kind), name(other.name), reserved1(other.reserved1),
      reserved2(other.reserved2), reserved3(other.reserved3), group(other.group), tnNotch(other.tnNotch),
      ntnNotch(other.ntnNotch), cornerValue(other.cornerValue), costA(other.costA), costB(other.costB),
      firstAncillary(other.firstAncillary), secondAncillary(other.secondAncillary),
      drawParameters(other.drawParameters->clone()), lineType(other.lineType), colour1(other.colour1),
      colour2(other.colour2), endType(other.endType)
{
    std::copy(std::begin(other.legacyRates), std::end(other.legacyRates), legacyRates);
}

Connector::~Connector()
{
    delete drawParameters;
}

double Connector::inMetres(double length)
{
    return CurrentUnits().convert(length, UnitBaseLength, UnitMetreOrFoot);
}

int Connector::io(Archive& archive)
{
    // The own part has to come first: ioBase asks isSplit while reading, and a rectangular record
    // answers that from the drawing kind loaded here.
    ioOwnPart(archive);
    ioBase(archive);
    if (archive.isReading())
        afterBaseRead(archive);
    return archive.endBlock();
}

// The order of these calls is the file layout for both reading and writing, so moving one would
// misread files already saved.
void Connector::ioBase(Archive& archive)
{
    archive.ioInt(kind);
    archive.ioString(name);
    archive.ioString(origin);
    archive.ioInt(reserved1);
    archive.ioInt(reserved2);
    archive.ioInt(reserved3);
    archive.ioString(group);
    archive.endFixedPart();
    archive.ioInt(tnNotch);
    archive.ioInt(ntnNotch);
    archive.ioDouble(cornerValue);
    archive.endFixedPart();
    for (double& rate : legacyRates)
        archive.ioDouble(rate);
    // Draw values of files older than the draw-parameter rows; written as 0.
    double olderDrawValues[6] = {0, 0, 0, 0, 0, 0};
    for (double& value : olderDrawValues)
        archive.ioDouble(value);
    archive.ioString(lineType);
    archive.ioInt(costA);
    archive.ioInt(costB);
    archive.ioInt(firstAncillary);
    archive.ioInt(colour1);
    archive.ioInt(colour2);
    archive.ioInt(endType);
    // Older files have no second perimeter ancillary: a split joint then uses the first for both pairs.
    if (archive.isReading() && isSplit())
        secondAncillary = -1;
    // The preset -1 marks a value the file did not supply. A split joint whose first ancillary is
    // 7 then ends up with 7 for both pairs of sides.
    archive.ioInt(secondAncillary);
    if (archive.isReading() && secondAncillary < 0)
        secondAncillary = firstAncillary;
    // The row made by the constructor must go first. Otherwise a file without rows would still
    // show a count of 1 below, and its older draw values would be dropped.
    if (archive.isReading())
        drawParameters->lists.deleteAllObjects();
    archive.ioObject(drawParameters);
    // Without stored rows, one row that fits every size takes over the six older values as ids 3
    // to 8. Value 9 is left to afterBaseRead, which needs this row to exist.
    if (archive.isReading() && drawParameters->listCount() == 0) {
        drawParameters->kind = DrawParameterKind;
        ParameterList* row = drawParameters->insertList(-1);
        row->value(DrawConditionFirst) = DrawRowAnySize;
        row->value(DrawConditionSecond) = DrawRowAnySize;
        for (int i = 0; i < 6; ++i)
            row->value(DrawValueFirst + i) = olderDrawValues[i];
    }
}

double Connector::dimension(int) const
{
    return 0;
}

double Connector::quantityA(double, double) const
{
    return 0;
}

double Connector::quantityB(double, double) const
{
    return 0;
}

double Connector::allowance(int) const
{
    return 0;
}

double Connector::perimeter(double, double, bool) const
{
    return 0;
}

String Connector::drawingKindText(int) const
{
    return String(DictionaryText(TextNoText));
}

// The base has no sizes that could differ, so in mode 1 the comparison rests on the corner value
// and the drawing.
bool Connector::sameSize(const Connector*) const
{
    return true;
}

// The overrides call this first and then resolve the ancillaries of their own slots. Both
// perimeter ancillaries are looked up under the same kind.
int Connector::remapReferences(DatabaseMerger& merger)
{
    merger.resolveNotch(tnNotch);
    merger.resolveNotch(ntnNotch);
    merger.resolveAncillary(firstAncillary, ConnectorPerimeterAncillaryKind);
    merger.resolveAncillary(secondAncillary, ConnectorPerimeterAncillaryKind);
    merger.resolveCostListA(costA);
    merger.resolveCostListB(costB);
    return 1;
}

// The copy constructor leaves origin out, so each clone override has to return through here or a
// merged record's copy would lose its source.
Connector* Connector::finishClone(Connector* copy) const
{
    copy->origin = origin;
    return copy;
}

Connector* Connector::clone() const
{
    return finishClone(new Connector(*this));
}

String Connector::description() const
{
    return RecordDisplayName(name, origin);
}

String Connector::endTypeName() const
{
    switch (endType) {
    case 0: return String(DictionaryText(TextEndM));
    case 1: return String(DictionaryText(TextEndF));
    case 3: return String(DictionaryText(TextEndOther));
    // End type 2, the default of a new record, lands here together with unknown values.
    default: return String(DictionaryText(TextNone));
    }
}

const Notch* Connector::tnNotchRecord() const
{
    return NotchRecordOf(tnNotch);
}

const Notch* Connector::ntnNotchRecord() const
{
    return NotchRecordOf(ntnNotch);
}

double Connector::drawParameter(double firstDimension, double secondDimension, int valueId) const
{
    // A rectangular end is matched by its larger side whichever way round it is given: 300 x 800
    // picks the row for 800. Circular and oval ends keep the order of the caller.
    if (kind == ConnectorRectangular && firstDimension < secondDimension)
        std::swap(firstDimension, secondDimension);
    // Only oval ends choose by their second dimension as well.
    const ParameterList* row = kind == ConnectorOval
                                   ? drawParameters->chooseList(DrawConditionFirst, firstDimension,
                                                                DrawConditionSecond, secondDimension)
                                   : drawParameters->chooseList(DrawConditionFirst, firstDimension, 0, 0);
    return row ? row->valueOf(valueId) : 0;
}

bool Connector::sameDrawing(const Connector* other) const
{
    return other && drawParameters->equals(other->drawParameters) && lineType.equalsNoCase(other->lineType.c_str())
        && endType == other->endType && colour1 == other->colour1 && colour2 == other->colour2;
}

// Mode 1 does not look at notches, costs, ancillaries or their counts and rates, so two records
// that differ only in these are equal. The kinds are compared before sameSize is called.
bool Connector::equals(const Connector* other, int mode) const
{
    if (!other || kind != other->kind || !name.equalsNoCase(other->name.c_str()))
        return false;
    if (mode != 1)
        return true;
    return cornerValue == other->cornerValue && sameSize(other) && sameDrawing(other);
}

// ------------------------------------------------------------------------------------------------
// Rectangular

RectangularConnector::RectangularConnector(const char* text) : Connector(text)
{
    kind = ConnectorRectangular;
}

void RectangularConnector::ioOwnPart(Archive& archive)
{
    archive.ioDouble(sizeB);
    archive.ioDouble(sizeExtra);
    archive.ioDouble(allowanceW);
    archive.ioDouble(allowanceD);
    archive.ioInt(perimeterAncillaryOn);
    archive.ioInt(ancillaryC);
    archive.ioInt(countA);
    archive.ioInt(drawingKind);
    archive.ioInt(ancillaryA);
    archive.ioDouble(rateA);
    archive.ioInt(ancillaryB);
    archive.ioInt(countB);
    archive.ioDouble(rateB);
    archive.ioInt(ancillaryD);
    archive.ioInt(halveLengthD);
    archive.ioInt(showFlag1);
    archive.ioInt(maximumOn);
    archive.ioDouble(maximumSize);
    archive.endFixedPart();
}

int RectangularConnector::ancillaryIndex(AncillarySlot slot) const
{
    switch (slot) {
    case SlotA: return ancillaryA;
    case SlotB: return ancillaryB;
    case SlotC: return ancillaryC;
    case SlotD: return ancillaryD;
    }
    return 0;
}

// Each side is cut to whole pieces by itself before doubling. With count 4, rate 3 and sides of
// 0.6 and 0.5 m, 1.8 and 1.5 both become 1, giving 4 + 2 * (1 + 1) = 8 and a result of 4. An odd
// count can leave half a piece; a rate of 0 or less leaves only the fixed count.
double RectangularConnector::quantity(int ancillary, int count, double rate, double width, double depth) const
{
    if (ancillary == 0)
        return 0;
    double pieces = count;
    if (rate > 0)
        pieces += 2 * (WholePieces(rate * inMetres(width)) + WholePieces(inMetres(depth) * rate));
    return pieces * 0.5;
}

double RectangularConnector::quantityA(double width, double depth) const
{
    return quantity(ancillaryA, countA, rateA, width, depth);
}

double RectangularConnector::quantityB(double width, double depth) const
{
    return quantity(ancillaryB, countB, rateB, width, depth);
}

// 0 asks for the width's allowance and 1 for the depth's; other values give 0.
double RectangularConnector::allowance(int which) const
{
    return which == 0 ? allowanceW : which == 1 ? allowanceD : 0;
}

// Bare wins over the switch and ignores the allowances. A 500 x 300 end with allowances 20 and 10
// measures 1600 bare and 2 * (520 + 310) = 1660 otherwise.
double RectangularConnector::perimeter(double width, double depth, bool bare) const
{
    if (bare)
        return 2 * (width + depth);
    if (!perimeterAncillaryOn)
        return 0;
    return 2 * ((width + allowanceW) + (depth + allowanceD));
}

String RectangularConnector::drawingKindText(int which) const
{
    // Kinds 3 and 4 map to 1428 and 1427, so the text number cannot be computed as 1424 plus the
    // kind.
    static const int texts[] = {1424, 1425, 1426, 1428, 1427, 1429};
    int k = which == -1 ? drawingKind : which;
    return String(DictionaryText(k >= 0 && k < 6 ? texts[k] : TextNoText));
}

// The kind test is what makes the cast valid. Sizes must match exactly, with no tolerance.
bool RectangularConnector::sameSize(const Connector* other) const
{
    auto* r = other && other->kind == ConnectorRectangular ? static_cast<const RectangularConnector*>(other) : nullptr;
    return r && sizeB == r->sizeB && sizeExtra == r->sizeExtra && allowanceW == r->allowanceW
        && allowanceD == r->allowanceD;
}

// Slots A, B and D are resolved with the same kind numbers as in the round classes, so a change to
// one has to be made in both places.
int RectangularConnector::remapReferences(DatabaseMerger& merger)
{
    Connector::remapReferences(merger);
    merger.resolveAncillary(ancillaryC, 2);
    merger.resolveAncillary(ancillaryA, 1);
    merger.resolveAncillary(ancillaryB, 3);
    merger.resolveAncillary(ancillaryD, 32769);
    return 1;
}

// Each record class needs its own override, because the base version would build a bare Connector
// and drop the class's fields.
Connector* RectangularConnector::clone() const
{
    return finishClone(new RectangularConnector(*this));
}

// ------------------------------------------------------------------------------------------------
// Circular and oval

RoundConnector::RoundConnector(const char* text, int32_t sectionKind) : Connector(text)
{
    kind = sectionKind;
}

void RoundConnector::ioOwnPart(Archive& archive)
{
    archive.ioDouble(sizeB);
    archive.ioDouble(sizeC);
    archive.ioInt(perimeterAncillaryOn);
    archive.ioInt(drawingKind);
    // Value 9 of every draw row in files older than the rows; written as 0.
    legacyFlangeAdjust = 0;
    // The value waits in the member because the rows it belongs to are only loaded later, with the
    // base part.
    archive.ioDouble(legacyFlangeAdjust);
    archive.ioInt(ancillaryA);
    archive.ioInt(countA);
    archive.ioDouble(rateA);
    archive.ioInt(ancillaryB);
    archive.ioInt(countB);
    archive.ioDouble(rateB);
    archive.ioInt(ancillaryD);
    archive.ioInt(halveLengthD);
    archive.ioDouble(sizeAllowance);
    archive.endFixedPart();
}

// A value of 0 means there is nothing to hand over, so value 9 of the stored rows stays as read.
// Otherwise every row gets it, including one that ioBase has just built, and the member is
// cleared.
void RoundConnector::afterBaseRead(Archive&)
{
    if (legacyFlangeAdjust == 0)
        return;
    for (ParameterList* row : drawParameters->lists)
        if (row)
            row->value(DrawValueLast) = legacyFlangeAdjust;
    legacyFlangeAdjust = 0;
}

// Round sections have no slot C, so it answers 0 like an unused slot.
int RoundConnector::ancillaryIndex(AncillarySlot slot) const
{
    switch (slot) {
    case SlotA: return ancillaryA;
    case SlotB: return ancillaryB;
    case SlotD: return ancillaryD;
    default: return 0;
    }
}

// Unlike the rectangular count, the whole girth is cut to pieces once. The bare perimeter is used,
// so the perimeter switch has no effect here. A circular end of 0.5 m with count 2 and rate 4
// gives 1.57 * 4 = 6.28, so 6 pieces; (2 + 6) * 0.5 = 4.
double RoundConnector::quantity(int ancillary, int count, double rate, double width, double depth) const
{
    if (ancillary == 0)
        return 0;
    double pieces = count;
    if (rate > 0)
        pieces += WholePieces(perimeter(inMetres(width), inMetres(depth), true) * rate);
    return pieces * 0.5;
}

double RoundConnector::quantityA(double width, double depth) const
{
    return quantity(ancillaryA, countA, rateA, width, depth);
}

double RoundConnector::quantityB(double width, double depth) const
{
    return quantity(ancillaryB, countB, rateB, width, depth);
}

String RoundConnector::drawingKindText(int which) const
{
    int k = which == -1 ? drawingKind : which;
    return String(DictionaryText(k == 0 ? 1424 : k == 1 ? 1425 : TextNoText));
}

// Comparing with the record's own kind keeps a circular and an oval connector apart even when
// their numbers agree. The size allowance is not compared.
bool RoundConnector::sameSize(const Connector* other) const
{
    auto* r = other && other->kind == kind ? static_cast<const RoundConnector*>(other) : nullptr;
    return r && sizeB == r->sizeB && sizeC == r->sizeC;
}

int RoundConnector::remapReferences(DatabaseMerger& merger)
{
    Connector::remapReferences(merger);
    merger.resolveAncillary(ancillaryA, 1);
    merger.resolveAncillary(ancillaryB, 3);
    merger.resolveAncillary(ancillaryD, 32769);
    return 1;
}

// The width is the diameter and the depth is ignored; bare only overrides the switch, since no
// allowance is added.
double CircularConnector::perimeter(double width, double, bool bare) const
{
    return bare || perimeterAncillaryOn ? width * Pi : 0;
}

Connector* CircularConnector::clone() const
{
    return finishClone(new CircularConnector(*this));
}

// Two straight runs plus two half circles of the smaller dimension: 600 x 200 gives 2 * 400 + 200
// * Pi, about 1428. The order of the dimensions does not matter, and equal ones give a circle.
double OvalConnector::perimeter(double width, double depth, bool bare) const
{
    if (!bare && !perimeterAncillaryOn)
        return 0;
    double larger = std::max(width, depth);
    double smaller = std::min(width, depth);
    return 2 * (larger - smaller) + smaller * Pi;
}

Connector* OvalConnector::clone() const
{
    return finishClone(new OvalConnector(*this));
}
