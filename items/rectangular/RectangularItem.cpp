#include "items/rectangular/RectangularItem.h"

#include "items/model/ConnectionPoint.h"

namespace {

enum : int { RectangularSection = 1, OrdinaryConnector = 1 };
// The straight-length dimensions the tapers declare for their two ends.
constexpr int TaperStraightEnd1 = 5;
constexpr int TaperStraightEnd2 = 6;

} // namespace

void RectangularItem::addDimensions(std::initializer_list<DimensionDefault> list)
{
    int n = 0;
    for (const DimensionDefault& d : list)
        addParameter(InDatabaseUnits(new Parameter(n++, d.value, d.label, d.kind)));
}

void RectangularItem::declareOneSeam()
{
    declareSeam(0, 0, "");
}

void RectangularItem::declareTwoConnectorsAndSeam()
{
    declareConnector(0, 1, RectangularSection, -1, "", OrdinaryConnector);
    declareConnector(0, 1, RectangularSection, -1, "", OrdinaryConnector);
    declareSeam(0, 1, "");
}

void RectangularItem::declareTaperConnectors()
{
    declareConnector(0, 1, RectangularSection, TaperStraightEnd1, "", OrdinaryConnector);
    declareConnector(2, 3, RectangularSection, TaperStraightEnd2, "", OrdinaryConnector);
    declareSeam(0, 1, "");
}

int RectangularItem::addTaperConnectionPoint(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 1, 2, costMeasure(), 0), -1);
    return 1;
}
