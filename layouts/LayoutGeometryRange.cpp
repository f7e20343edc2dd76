/*
 * Turns stored percents and coordinates into bounded device numbers, and checks a printer settings
 * block against the sizes it claims.
 */
#include "layouts/LayoutGeometryRange.h"

#include <cmath>

namespace {

int32_t WithinDeviceRange(double value)
{
    // Written as a negated comparison so that NaN is caught here too and never reaches the cast.
    if (!(value > -LargestDeviceCoordinate))
        return -LargestDeviceCoordinate;
    if (!(value < LargestDeviceCoordinate))
        return LargestDeviceCoordinate;
    return static_cast<int32_t>(value);
}

} // namespace

int32_t PercentToDevice(int32_t origin, int32_t extent, double percent)
{
    if (!std::isfinite(percent))
        percent = 0;
    // The whole part, as the cast to int always took it.
    return WithinDeviceRange(double(origin) + std::trunc(double(extent) * percent * 0.01));
}

int32_t DeviceExtent(int32_t first, int32_t last)
{
    return WithinDeviceRange(double(last) - double(first));
}

bool DevModeBlockFits(const uint8_t* block, int size, int publicSize)
{
    // The size words are read from bytes 36 to 39, so 40 bytes are the least.
    if (!block || size < publicSize || size < 40)
        return false;
    const int ownSize = block[36] | (block[37] << 8);
    const int driverExtra = block[38] | (block[39] << 8);
    return ownSize + driverExtra <= size;
}
