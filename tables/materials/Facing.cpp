#include "tables/materials/Facing.h"

#include "database/DatabaseMerger.h"
#include "database/Units.h"

namespace {

// An area in the base length unit squared, in m² (ft²).
double LargeAreaOf(double area)
{
    return CurrentUnits().convert(area, BaseArea, LargeArea);
}

} // namespace

int Facing::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioString(origin);
    archive.ioDouble(costPerArea);
    archive.ioDouble(timePerArea);
    archive.ioInt(rate);
    archive.ioInt(option);
    return archive.endBlock();
}

void Facing::assign(const Facing& other)
{
    if (&other != this)
        *this = other;
}

bool Facing::sameAs(const Facing* other, int) const
{
    return other && sameName(*other);
}

String Facing::label() const
{
    String text(name);
    if (!origin.isEmpty())
        text.appendFormat(" (%s)", origin.c_str());
    return text;
}

double Facing::costForArea(double area) const
{
    return costPerArea * LargeAreaOf(area);
}

double Facing::timeForArea(double area) const
{
    return timePerArea * LargeAreaOf(area);
}

int Facing::addReferencesToMerger(DatabaseMerger& merger)
{
    merger.resolveCostListA(rate);
    return 1;
}
