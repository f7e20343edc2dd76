/*
 * Finds the ancillary records a connector names and adds up their usage, cost, times and weight
 * for a joint of a given width and depth. walkAncillaries alone decides which ancillaries take
 * part and with what count, length and side dimensions. It hands each to a visitor as a Usage, and
 * the totals differ in what they ask of its record and in whether piece counts are cut to whole
 * numbers. convertLegacyRates turns a connector's own older rates into a perimeter ancillary, so
 * the walk then finds them through firstAncillary.
 */
#include "tables/components/ConnectorAncillaries.h"

#include "database/CostLine.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/Connector.h"

#include <algorithm>
#include <cmath>

int FirstAncillaryOfKind(int kind)
{
    AncillaryTable* table = AncillariesOf(GetDatabase());
    return table ? table->firstOfKind(kind) : 0;
}

const Ancillary& AncillaryRecordOrNone(int index)
{
    // Without a table every index names a record that applies no rate.
    static const Ancillary none;
    AncillaryTable* table = AncillariesOf(GetDatabase());
    return table ? table->recordOrNone(index) : none;
}

const Ancillary& Connector::ancillaryRecord(bool second) const
{
    return AncillaryRecordOrNone(second ? secondAncillary : firstAncillary);
}

const Ancillary& Connector::ancillaryARecord() const
{
    return AncillaryRecordOrNone(ancillaryIndex(SlotA));
}

const Ancillary& Connector::ancillaryBRecord() const
{
    return AncillaryRecordOrNone(ancillaryIndex(SlotB));
}

const Ancillary& Connector::ancillaryCRecord() const
{
    return AncillaryRecordOrNone(ancillaryIndex(SlotC));
}

const Ancillary& Connector::ancillaryDRecord() const
{
    return AncillaryRecordOrNone(ancillaryIndex(SlotD));
}

// Runs once per set of rates: the rates are zeroed after conversion, so a repeated call returns
// false and leaves firstAncillary alone. A null table also returns false but keeps the rates for a
// later call. Rates 1 to 6 become the pairs 0,1, 0,2, 3,4 and 5,6.
bool Connector::convertLegacyRates(AncillaryTable* ancillaries)
{
    if (!ancillaries || std::all_of(std::begin(legacyRates), std::end(legacyRates), [](double r) { return r == 0; }))
        return false;
    // The older rates per length and time per piece, in the ancillary's pair order; nothing per piece
    // for price and weight.
    const double pairValues[RateCount] = {0, legacyRates[0], 0, legacyRates[1],
                                          legacyRates[2], legacyRates[3], legacyRates[4], legacyRates[5]};
    firstAncillary = ancillaries->findOrAdd(name.c_str(), ConnectorPerimeterAncillaryKind, pairValues);
    std::fill(std::begin(legacyRates), std::end(legacyRates), 0.0);
    return true;
}

// One ancillary of the joint with its count, length and the side dimensions it is priced by.
struct Connector::Usage {
    const Ancillary& record;
    double count;
    // In metres, while dimA and dimB stay in the unit of the width and depth passed in. Pieces
    // have length 0, and an ancillary taken by length alone has count 0.
    double length;
    double dimA;
    double dimB;
};

template <class Visit>
void Connector::walkAncillaries(double width, double depth, bool swapSides, bool integerCounts, Visit visit) const
{
    // Serves only ancillary D at the end of the walk.
    double bare = inMetres(perimeter(width, depth, true));
    if (isSplit()) {
        double w = widthWithAllowance(width);
        double d = depthWithAllowance(depth);
        // With w 500 and d 300 the first ancillary runs along 2 x 300 and the second along 2 x
        // 500; swapSides exchanges them. The two halves count as one joint.
        double side1 = swapSides ? w : d;
        double side2 = swapSides ? d : w;
        // Each perimeter ancillary runs along one pair of sides: half a joint each.
        if (firstAncillary)
            visit(Usage{ancillaryRecord(false), 0.5, 2 * inMetres(side1), side1, side2});
        if (secondAncillary)
            visit(Usage{ancillaryRecord(true), 0.5, 2 * inMetres(side2), side1, side2});
    } else if (firstAncillary) {
        // An unsplit joint ignores secondAncillary. The larger side goes first, so 300 by 500 and
        // 500 by 300 give the same dimensions.
        visit(Usage{ancillaryRecord(false), 1, inMetres(perimeter(width, depth, false)), std::max(width, depth),
                    std::min(width, depth)});
    }
    if (ancillaryIndex(SlotC))
        visit(Usage{ancillaryCRecord(), double(countC()), 0, 0, 0});
    // Cuts toward zero and does not round: 7.8 pieces become 7.
    auto pieces = [integerCounts](double q) { return integerCounts ? std::trunc(q) : q; };
    if (ancillaryIndex(SlotA))
        visit(Usage{ancillaryARecord(), pieces(quantityA(width, depth)), 0, 0, 0});
    if (ancillaryIndex(SlotB))
        visit(Usage{ancillaryBRecord(), pieces(quantityB(width, depth)), 0, 0, 0});
    if (ancillaryIndex(SlotD))
        visit(Usage{ancillaryDRecord(), 0, halvesLengthD() ? bare * 0.5 : bare, 0, 0});
}

// Counts keep their fraction because they are multiplied afterwards: 7.8 pieces over 10 joints
// give 78, where cutting first would give 70. The side dimensions are not multiplied.
void Connector::addAncillaryUsage(double width, double depth, double multiplier, bool swapSides,
                                  AncillaryTotals& totals) const
{
    walkAncillaries(width, depth, swapSides, false, [&](const Usage& u) {
        u.record.addToTotals(totals, u.count * multiplier, u.length * multiplier, u.dimA, u.dimB);
    });
}

double Connector::ancillaryCost(double width, double depth, bool swapSides, CostLine* detail) const
{
    double sum = 0;
    walkAncillaries(width, depth, swapSides, true, [&](const Usage& u) {
        sum += u.record.price(u.count, u.length, u.dimA, u.dimB, detail);
    });
    return sum;
}

double Connector::ancillaryTotal1(double width, double depth, bool swapSides, CostLine* detail) const
{
    double sum = 0;
    walkAncillaries(width, depth, swapSides, true,
                    [&](const Usage& u) { sum += u.record.timeA(u.count, u.length, detail); });
    return sum;
}

double Connector::ancillaryTotal2(double width, double depth, bool swapSides, CostLine* detail) const
{
    double sum = 0;
    walkAncillaries(width, depth, swapSides, true,
                    [&](const Usage& u) { sum += u.record.timeB(u.count, u.length, detail); });
    return sum;
}

// Weighs fractional pieces, unlike the cost and the two times, which use whole ones.
double Connector::ancillaryTotal3(double width, double depth, bool swapSides, CostLine* detail) const
{
    double sum = 0;
    walkAncillaries(width, depth, swapSides, false,
                    [&](const Usage& u) { sum += u.record.weight(u.count, u.length, detail); });
    return sum;
}
