#pragma once
// One record of an older DOS file, read field by field at the layouts' little-endian offsets. A field that
// would lie outside the bytes the file gave reads as 0 (or empty): the readers check a record's size before
// they take fields from it, so this only guards against a layout error of our own.

#include "costing/imports/OutItemText.h"
#include "database/RecordTable.h"
#include "foundation/String.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class LegacyBytes {
public:
    LegacyBytes(const unsigned char* bytes, size_t size) : data(bytes), length(size) {}
    explicit LegacyBytes(const std::vector<unsigned char>& bytes) : data(bytes.data()), length(bytes.size()) {}

    bool holds(int offset, int size) const { return offset >= 0 && size_t(offset) + size_t(size) <= length; }
    int u8(int offset) const { return holds(offset, 1) ? data[offset] : 0; }
    int i16(int offset) const
    {
        return holds(offset, 2) ? int16_t(uint16_t(data[offset] | (data[offset + 1] << 8))) : 0;
    }
    int32_t i32(int offset) const
    {
        if (!holds(offset, 4))
            return 0;
        return int32_t(uint32_t(data[offset]) | (uint32_t(data[offset + 1]) << 8) |
                       (uint32_t(data[offset + 2]) << 16) | (uint32_t(data[offset + 3]) << 24));
    }
    double f32(int offset) const { return holds(offset, 4) ? double(OlderFileFloat(data, offset)) : 0.0; }
    // A counted text in a field of width bytes (its length byte included), blanks cut from both ends.
    String counted(int offset, int width) const
    {
        return holds(offset, width) ? CountedStringToString(data + offset, width, true) : String();
    }

private:
    const unsigned char* data;
    size_t length;
};

