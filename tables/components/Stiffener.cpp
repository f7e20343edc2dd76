/*
 * Keeps the stiffening record of rectangular duct and works out what one position on a duct needs
 * from it. The small quantity methods give the counts and lengths of frame members, bars, nuts and
 * corners from the record and the position. eachLine combines them with the ancillary records into
 * five lines, and the totals, price, weight and two times all run over those same lines, so a
 * change there reaches every valuation. Records from older files are brought up to date in two
 * steps: the stiffening kind while reading, the frame values later through convertLegacyFrame.
 */
#include "tables/components/Stiffener.h"

#include "database/DatabaseMerger.h"
#include "database/RecordTable.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/ConnectorAncillaries.h"
#include "tables/materials/ParameterSet.h"

#include <algorithm>

namespace {

enum : int {
    TextNewStiffener = 136, TextStiffeningNone = 38, TextStiffeningBars = 1599, TextStiffeningFrame = 1600,
    TextStiffeningBoth = 2601
};

// Ancillaries value lengths in metres (feet in imperial units), not in the drawing unit.
constexpr uint32_t StiffenerDrawingLength = 0;
constexpr uint32_t StiffenerAncillaryLength = 256;

}  // namespace

// ------------------------------------------------------------------------------------------------
// The record

Stiffener::Stiffener(const char* text)
    : name(text ? text : TheDictionary().text(TextNewStiffener)), barsBySize(new ParameterSet(BarsSetKind))
{
}

Stiffener::~Stiffener()
{
    // The constructor creates the set and each record holds its own, which is why plain copying is
    // deleted and clone exists.
    delete barsBySize;
}

std::pair<int32_t, int32_t> Stiffener::legacyStiffening(int legacyKind)
{
    // The first value is for intermediate positions, the second for the ends: kind 4 gives no
    // stiffening along the duct and bars at its ends. Kind 2 and unknown numbers fall to the
    // default, a frame at positions.
    switch (legacyKind) {
    case 1: return {StiffeningBars | StiffeningFrame, 0};
    case 3: return {StiffeningBars | StiffeningFrame, StiffeningBars};
    case 4: return {0, StiffeningBars};
    case 5: return {StiffeningBars, StiffeningBars};
    case 6: return {StiffeningBars | StiffeningFrame, StiffeningBars | StiffeningFrame};
    default: return {StiffeningFrame, 0};
    }
}

int Stiffener::io(Archive& archive)
{
    // Written as 0; older files kept the stiffening as one kind number.
    int32_t legacyKind = 0;
    // The order of these calls is the file format, for reading and writing alike. A new field
    // belongs after the last one, where older records simply end, as the bar hole diameter does.
    archive.ioString(name);
    archive.ioInt(legacyKind);
    archive.ioDouble(frameLongAllowance);
    archive.ioDouble(frameShortAllowance);
    archive.ioString(origin);
    archive.ioDouble(coilValue);
    archive.ioDouble(minFrameSize);
    archive.ioDouble(barOffset);
    archive.ioDouble(endBarOffset);
    archive.ioDouble(barAllowance);
    archive.endFixedPart();

    // Place holders: written as 0 and dropped after reading. Their calls must stay, or the fields
    // after them would shift.
    int32_t reservedInt = 0;
    double reservedDouble = 0;
    archive.ioInt(barAncillary);
    archive.ioInt(reservedInt);
    // The last two of the six older values come first in the file; the other four follow after the
    // nut fields.
    archive.ioDouble(legacyRates[4]);
    archive.ioDouble(legacyRates[5]);
    archive.ioDouble(reservedDouble);
    archive.ioInt(nutAncillary);
    archive.ioInt(nutsPerBar);
    for (int i = 0; i < 4; ++i)
        archive.ioDouble(legacyRates[i]);
    archive.ioInt(cornerAncillary);
    archive.ioInt(costB);
    archive.ioInt(costA);
    archive.ioInt(frameAncillary);
    archive.ioDouble(lineOffset1);
    archive.ioDouble(lineOffset2);
    archive.ioString(lineType);
    archive.ioObject(barsBySize);
    archive.ioInt(colour1);
    archive.ioInt(colour2);
    archive.ioInt(stiffening);
    archive.ioInt(endStiffening);
    // Older records end here and read no holes.
    archive.ioDouble(barHoleDiameter);
    // This has to follow the reading of both stiffening fields, since it replaces them. Kind 0
    // keeps the values just read.
    if (archive.isReading() && legacyKind != 0)
        std::tie(stiffening, endStiffening) = legacyStiffening(legacyKind);
    return archive.endBlock();
}

Stiffener* Stiffener::clone() const
{
    // Members are copied one by one, so a new member must be added here too or a copy would
    // silently carry its default.
    Stiffener* copy = new Stiffener(name.c_str());
    copy->frameLongAllowance = frameLongAllowance;
    copy->frameShortAllowance = frameShortAllowance;
    copy->origin = origin;
    copy->coilValue = coilValue;
    copy->minFrameSize = minFrameSize;
    copy->barOffset = barOffset;
    copy->endBarOffset = endBarOffset;
    copy->barAllowance = barAllowance;
    copy->barAncillary = barAncillary;
    std::copy(std::begin(legacyRates), std::end(legacyRates), copy->legacyRates);
    copy->nutAncillary = nutAncillary;
    copy->nutsPerBar = nutsPerBar;
    copy->cornerAncillary = cornerAncillary;
    copy->costB = costB;
    copy->costA = costA;
    copy->frameAncillary = frameAncillary;
    copy->lineOffset1 = lineOffset1;
    copy->lineOffset2 = lineOffset2;
    copy->lineType = lineType;
    // The copy already owns a set from its constructor. Filling that set, instead of taking over
    // the pointer, keeps the two records from deleting the same one.
    copy->barsBySize->assign(*barsBySize);
    copy->colour1 = colour1;
    copy->colour2 = colour2;
    copy->stiffening = stiffening;
    copy->endStiffening = endStiffening;
    copy->barHoleDiameter = barHoleDiameter;
    return copy;
}

String Stiffener::description() const
{
    return RecordDisplayName(name, origin);
}

String Stiffener::stiffeningText(int value)
{
    // Indexed by the bit value itself: 0 none, 1 bars, 2 frame, 3 both.
    static const int texts[] = {TextStiffeningNone, TextStiffeningBars, TextStiffeningFrame, TextStiffeningBoth};
    if (value < 0 || value > 3)
        return String();
    return String(TheDictionary().text(texts[value]));
}

const Ancillary& Stiffener::frameAncillaryRecord() const
{
    return AncillaryRecordOrNone(frameAncillary);
}

const Ancillary& Stiffener::barAncillaryRecord() const
{
    return AncillaryRecordOrNone(barAncillary);
}

const Ancillary& Stiffener::nutAncillaryRecord() const
{
    return AncillaryRecordOrNone(nutAncillary);
}

const Ancillary& Stiffener::cornerAncillaryRecord() const
{
    return AncillaryRecordOrNone(cornerAncillary);
}

bool Stiffener::matches(const Stiffener* other, int mode) const
{
    if (!other || !name.equalsNoCase(other->name.c_str()))
        return false;
    // The sizes are compared exactly, without a tolerance.
    return mode == 0
        || (frameLongAllowance == other->frameLongAllowance && frameShortAllowance == other->frameShortAllowance
            && minFrameSize == other->minFrameSize);
}

int Stiffener::remapReferences(DatabaseMerger& merger)
{
    merger.resolveAncillary(frameAncillary, StiffenerFrameAncillaryKind);
    merger.resolveAncillary(barAncillary, AncillaryKindBar);
    merger.resolveAncillary(nutAncillary, AncillaryKindFixing);
    merger.resolveAncillary(cornerAncillary, AncillaryKindCorner);
    merger.resolveCostListA(costA);
    merger.resolveCostListB(costB);
    return 1;
}

bool Stiffener::convertLegacyFrame(AncillaryTable* ancillaries)
{
    // Six zeros mean there is nothing to convert. As the values are cleared after a conversion, a
    // second run stops here and adds no further ancillary.
    if (!ancillaries || std::all_of(std::begin(legacyRates), std::end(legacyRates), [](double r) { return r == 0; }))
        return false;
    // In the ancillary's pair order: nothing per piece for price and weight, the older values per length
    // and for the two times.
    const double pairValues[RateCount] = {0, legacyRates[4], 0, legacyRates[5],
                                          legacyRates[0], legacyRates[1], legacyRates[2], legacyRates[3]};
    // This replaces the frame ancillary the record named before. Older values 1, 2, 3, 4, 5, 6
    // arrive as the pairs (0, 5), (0, 6), (1, 2), (3, 4).
    frameAncillary = ancillaries->findOrAdd(name.c_str(), StiffenerFrameAncillaryKind, pairValues);
    std::fill(std::begin(legacyRates), std::end(legacyRates), 0.0);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Quantities of one position

int Stiffener::barsForSize(double size) const
{
    // The quantity methods below do not come here: they use the bar counts held in the position. A
    // negative row means that no row takes the size.
    int row = barsBySize->bestList(SizeParameter, size, nullptr);
    const ParameterList* list = row >= 0 ? barsBySize->list(row) : nullptr;
    return list ? TruncatedInt32(list->valueOf(BarCountParameter)) : 0;
}

bool Stiffener::isNarrow(double w, double d) const
{
    // A smaller side equal to the limit is not narrow: with a limit of 400, a 900 by 400 duct gets
    // the full frame and a 900 by 399 duct two long members.
    return !(minFrameSize <= std::min(w, d));
}

int Stiffener::frameLongCount(const StiffenerPosition& p) const
{
    return framed(p) ? 2 : 0;
}

double Stiffener::frameLongLength(const StiffenerPosition& p) const
{
    if (!framed(p))
        return 0;
    double longer = std::max(p.W(), p.D());
    // The allowance goes with a full frame; without short members the long ones are cut to the
    // bare side.
    return isNarrow(p.W(), p.D()) ? longer : longer + frameLongAllowance;
}

int Stiffener::frameShortCount(const StiffenerPosition& p) const
{
    return framed(p) && !isNarrow(p.W(), p.D()) ? 2 : 0;
}

double Stiffener::frameShortLength(const StiffenerPosition& p) const
{
    if (!framed(p) || isNarrow(p.W(), p.D()))
        return 0;
    return std::min(p.W(), p.D()) + frameShortAllowance;
}

double Stiffener::framePerimeter(const StiffenerPosition& p) const
{
    // For 1000 by 600 with allowances 50 and 10 this is 2 * 1050 + 2 * 610 = 3320. If the duct is
    // narrow, the short part is 0 and 2 * 1000 = 2000 remains.
    return 2 * frameLongLength(p) + 2 * frameShortLength(p);
}

int Stiffener::cornerCount(const StiffenerPosition& p) const
{
    // Corners join long and short members, so a narrow duct has none. Unlike the member counts,
    // this also asks for a named ancillary.
    return cornerAncillary != 0 && framed(p) && !isNarrow(p.W(), p.D()) ? 4 : 0;
}

std::pair<int, int> Stiffener::barCounts(const StiffenerPosition& p) const
{
    if (barAncillary != 0 && (p.barsW > 0 || p.barsD > 0))
        return {p.barsW, p.barsD};
    return {0, 0};
}

int Stiffener::barCount(const StiffenerPosition& p) const
{
    auto [w, d] = barCounts(p);
    return w + d;
}

int Stiffener::nutCount(const StiffenerPosition& p) const
{
    // Both ancillaries must be named. Two bars one way and one the other, with 2 nuts per bar,
    // need 6 nuts.
    return barAncillary != 0 && nutAncillary != 0 ? barCount(p) * nutsPerBar : 0;
}

std::pair<double, double> Stiffener::barLengths(const StiffenerPosition& p) const
{
    // A side without bars gives length 0, not the bare allowance. The bar ancillary is not looked
    // at here, so a length can be above 0 while barCounts answers none.
    return {p.barsW != 0 ? p.D() + barAllowance : 0, p.barsD != 0 ? p.W() + barAllowance : 0};
}

double Stiffener::longBarLength(const StiffenerPosition& p) const
{
    auto [lw, ld] = barLengths(p);
    return std::max(lw, ld);
}

int Stiffener::longBarCount(const StiffenerPosition& p) const
{
    auto [lw, ld] = barLengths(p);
    auto [w, d] = barCounts(p);
    // On equal lengths the W bars count as the long ones. shortBarCount has to use the same
    // comparison, or a group would be counted twice or missed. For W 1000, D 600, allowance 50,
    // two W bars and one D bar, the lengths are 650 and 1050: one long bar, two short ones.
    return lw >= ld ? w : d;
}

double Stiffener::shortBarLength(const StiffenerPosition& p) const
{
    auto [lw, ld] = barLengths(p);
    // This is 0 when bars run in one direction only.
    return std::min(lw, ld);
}

int Stiffener::shortBarCount(const StiffenerPosition& p) const
{
    // A narrow duct reports no short bars, although barCount and the valued lines still include
    // them; long and short counts add up to barCount on other ducts.
    if (isNarrow(p.W(), p.D()))
        return 0;
    auto [lw, ld] = barLengths(p);
    auto [w, d] = barCounts(p);
    return lw >= ld ? d : w;
}

// One line of a position: the ancillary, the quantity and length it is given, and the two sides the
// frame's supplier price is looked up by (0 and 0 for the other lines).
struct Stiffener::Line {
    // A reference, not a copy: a line is meant to be used during its visit and not kept.
    const Ancillary& record;
    double quantity;
    double length;
    double dimA;
    double dimB;
};

template <class Visit>
void Stiffener::eachLine(const StiffenerPosition& p, Visit visit) const
{
    // Lengths are converted just before they enter a line. The frame's two sides stay in the
    // drawing unit.
    const Units units = CurrentUnits();
    auto ancillaryLength = [&](double length) {
        return units.convert(length, StiffenerDrawingLength, StiffenerAncillaryLength);
    };
    const bool withFrame = framed(p);
    auto [lw, ld] = barLengths(p);
    // The whole frame is one piece with its perimeter as length. An unframed position still visits
    // this line, with quantity and length 0.
    visit(Line{frameAncillaryRecord(), withFrame ? 1.0 : 0.0, withFrame ? ancillaryLength(framePerimeter(p)) : 0.0,
               std::max(p.W(), p.D()), std::min(p.W(), p.D())});
    // The bar lines take the position's own counts: without a bar ancillary they reach the none record,
    // which no total keeps.
    visit(Line{barAncillaryRecord(), double(p.barsW), p.barsW * ancillaryLength(lw), 0, 0});
    // The length is that of all bars together: with a drawing unit of millimetres, two bars of 650
    // go in as quantity 2 and length 1.3 m.
    visit(Line{barAncillaryRecord(), double(p.barsD), p.barsD * ancillaryLength(ld), 0, 0});
    // Nuts and corners are valued by the piece, so they carry no length.
    visit(Line{nutAncillaryRecord(), double(nutCount(p)), 0, 0, 0});
    visit(Line{cornerAncillaryRecord(), double(cornerCount(p)), 0, 0, 0});
}

void Stiffener::addToTotals(AncillaryTotals& totals, const StiffenerPosition& p) const
{
    eachLine(p, [&](const Line& l) { l.record.addToTotals(totals, l.quantity, l.length, l.dimA, l.dimB); });
}

double Stiffener::price(const StiffenerPosition& p, CostLine* detail) const
{
    double sum = 0;
    // Price is passed the two sides for the frame's supplier price; weight and times get quantity
    // and length alone.
    eachLine(p, [&](const Line& l) { sum += l.record.price(l.quantity, l.length, l.dimA, l.dimB, detail); });
    return sum;
}

double Stiffener::weight(const StiffenerPosition& p, CostLine* detail) const
{
    double sum = 0;
    eachLine(p, [&](const Line& l) { sum += l.record.weight(l.quantity, l.length, detail); });
    return sum;
}

double Stiffener::timeA(const StiffenerPosition& p, CostLine* detail) const
{
    double sum = 0;
    eachLine(p, [&](const Line& l) { sum += l.record.timeA(l.quantity, l.length, detail); });
    return sum;
}

double Stiffener::timeB(const StiffenerPosition& p, CostLine* detail) const
{
    double sum = 0;
    // No rate is applied to either time here; the sums are kept apart because the record names a
    // separate rate list for each.
    eachLine(p, [&](const Line& l) { sum += l.record.timeB(l.quantity, l.length, detail); });
    return sum;
}
