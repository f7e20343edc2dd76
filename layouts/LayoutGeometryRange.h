#pragma once
// What a stored layout's numbers become on a device: a guide's percent as a coordinate, and whether a stored
// printer settings block holds what it claims. Plain C++ only, so that what a damaged label layout or
// worksheet template can hold is fuzzed natively too.

#include <cstdint>

// GDI keeps its coordinates within 2^27 either way: a guide far outside its label ends there.
constexpr int32_t LargestDeviceCoordinate = 1 << 27;

// origin + extent * percent / 100, computed wide: a percent that is not finite is 0, and the answer stays
// within LargestDeviceCoordinate either way (a stored guide may lie outside 0 to 100, however far).
int32_t PercentToDevice(int32_t origin, int32_t extent, double percent);
// The extent from first to last, computed wide and kept within LargestDeviceCoordinate either way.
int32_t DeviceExtent(int32_t first, int32_t last);

// Whether a block of size bytes is a printer settings record that holds its public part (publicSize bytes)
// and the driver's part its size words claim: the record's own size (at byte 36) and the driver's extra
// bytes (at byte 38), little-endian 16-bit words.
bool DevModeBlockFits(const uint8_t* block, int size, int publicSize);
