/*
 * Answers questions about thicknesses, gauges and table records by passing them to the handlers in
 * one shared hooks object. If a handler is absent or reports failure, the caller gets a fixed
 * default, so it needs no null check of its own. Index 0 means no record, and the handler is not
 * asked for it.
 */
#include "items/model/ItemModelHooks.h"

ItemModelHooks& TheItemModelHooks()
{
    // Built on the first call, so a table can install its handler during start-up whatever the
    // order in which static objects are initialised.
    static ItemModelHooks hooks;
    return hooks;
}

double MaterialThickness(int material, int gauge)
{
    double thickness = 0;
    auto handler = TheItemModelHooks().materialThickness;
    if (!handler || !handler(material, gauge, thickness))
        return 0;
    return thickness;
}

int NearestGauge(int material, double thickness)
{
    int gauge = -1;
    auto handler = TheItemModelHooks().nearestGauge;
    if (!handler || !handler(material, thickness, gauge))
        return -1;
    return gauge;
}

namespace {

// A table's record through its hook: false, out the none record's, without one.
template <class Facts> bool RecordThrough(bool (*handler)(int, Facts&), int index, Facts& out)
{
    out = Facts();
    if (index != 0 && handler && handler(index, out))
        return true;
    // Reset again because a handler that fails may already have written some fields; callers must
    // see a plain none record.
    out = Facts();
    return false;
}

} // namespace

bool ConnectorRecord(int index, ConnectorRecordFacts& out)
{
    return RecordThrough(TheItemModelHooks().connectorRecord, index, out);
}

bool SeamRecord(int index, SeamRecordFacts& out)
{
    return RecordThrough(TheItemModelHooks().seamRecord, index, out);
}

bool SplitterRecord(int index, SplitterRecordFacts& out)
{
    return RecordThrough(TheItemModelHooks().splitterRecord, index, out);
}

int SplitterBladePositions(int index, double size, std::vector<double>& positions)
{
    auto handler = TheItemModelHooks().splitterBladePositions;
    // Without a record or handler the vector is left untouched, not emptied.
    return index != 0 && handler ? handler(index, size, positions) : 0;
}

bool AirturnRecord(int index, double x, double y, double angle, double s, double t, AirturnRecordFacts& out)
{
    out = AirturnRecordFacts();
    auto handler = TheItemModelHooks().airturnRecord;
    if (index != 0 && handler && handler(index, x, y, angle, s, t, out))
        return true;
    out = AirturnRecordFacts();
    return false;
}

bool SilencerPieces(int index, double width, double height, double length, int infillMaterial, int facingOption,
                    SilencerPiecesFacts& out)
{
    out = SilencerPiecesFacts();
    auto handler = TheItemModelHooks().silencerPieces;
    if (index != 0 && handler && handler(index, width, height, length, infillMaterial, facingOption, out))
        return true;
    out = SilencerPiecesFacts();
    return false;
}
