#include "plugins/vexa3post/Vexa3FileFilter.h"

#include "plugins/common/CoordTransform.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// A little-endian 32-bit float of the record.
double Vexa3Float(const unsigned char* at)
{
    const uint32_t bits = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                          static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}

PplArgs* Vexa3FileFilter::parseBinary(const unsigned char* buffer, int& at, int length)
{
    if (!started) {
        started = 1;
        return PplArgsWith(PplToolOnCommand, {0, 0}, "CT");
    }
    // A record that would pass the end of the buffer (a short tail, or a position from nowhere) ends it.
    if (!buffer || at < 0 || length < RecordSize || at > length - RecordSize) {
        if (at < length)
            at = length;
        return nullptr;
    }
    const unsigned char* record = buffer + at;
    at += RecordSize;
    double v[5];
    for (int i = 0; i < 5; ++i) {
        v[i] = Vexa3Float(record + 12 + 4 * i);
        // A damaged record draws nothing rather than a line to infinity.
        if (!std::isfinite(v[i]))
            return nullptr;
    }
    switch (record[7]) {
    case 1: return PplArgsWith(PplMoveCommand, {v[0], v[1], v[2], v[3], 0});
    case 2: {
        double sx = 0, sy = 0, ex = 0, ey = 0;
        PointOnCircle(v[0], v[1], v[2], v[3], sx, sy);
        PointOnCircle(v[0], v[1], v[2], v[4], ex, ey);
        return PplArgsWith(PplArcCommand, {sx, sy, ex, ey, v[0], v[1], static_cast<double>(record[32]), 0});
    }
    default: return nullptr;
    }
}
