#include "plugins/cadpost/CadFileFilter.h"

#include "plugins/common/CoordTransform.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Named records hold metres.
constexpr double CadNamedScale = 1000.0;

// Little-endian reads; the caller has checked that they lie inside the buffer.
int CadWord(const unsigned char* at)
{
    return at[0] | at[1] << 8;
}

uint32_t CadBits(const unsigned char* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

double CadDouble(const unsigned char* at)
{
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | at[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool CadAccepted(int attribute)
{
    return (attribute >= 0x8000 && attribute <= 0x80FF) || attribute == 0xFFFF;
}

bool CadFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v) || std::fabs(v) > 1e12)
            return false;
    return true;
}

// Whether the name stands at the offset, wholly inside the buffer.
bool CadNameAt(const unsigned char* buffer, int at, int length, const char* name)
{
    const int n = static_cast<int>(std::strlen(name));
    return at <= length - n && std::memcmp(buffer + at, name, static_cast<size_t>(n)) == 0;
}

const char CadMaterialName[] = "EMaterial";
const char CadObjectInfoName[] = "ECadObjectInfo";
const char CadLineName[] = "ELineEntity";
const char CadArcName[] = "EArcEntity";
const char CadTextName[] = "ETextEntity";

// A line's named record runs 42 bytes, an arc's 48 and a text's 53 and its length; the attribute word
// that closes each lies just past that.
constexpr int CadLineBytes = 42;
constexpr int CadArcBytes = 48;
constexpr int CadTextBytes = 53;
// The word that announces a line record without a name.
constexpr int CadBareLineWord = 384;

}

CadFileFilter::CadFileFilter(PplHostContext* context) : WordAddressPostProcessor(context) {}

CadFileFilter::~CadFileFilter()
{
    dropPending();
}

void CadFileFilter::dropPending()
{
    PplArgsDestroy(pending);
    PplArgsDestroy(pendingNext);
    pending = nullptr;
    pendingNext = nullptr;
}

void CadFileFilter::programStart(int)
{
    layout = CadUndetected;
    recordKind = CadRecordNone;
    dataStart = 0;
    recordCount = 0;
    headerFound = 0;
    bareLinesAllowed = 1;
    toolCode.clear();
    dropPending();
}

PplArgs* CadFileFilter::parseBinary(const unsigned char* buffer, int& at, int length)
{
    if (!buffer || length <= 0 || at < 0 || at >= length) {
        if (at < length)
            at = length;
        return nullptr;
    }
    if (layout == CadUndetected) {
        layout = CadHeadered;
        const int n = static_cast<int>(sizeof CadMaterialName) - 1;
        for (int p = at; p <= length - n; ++p) {
            if (buffer[p] == 'E' && std::memcmp(buffer + p, CadMaterialName, static_cast<size_t>(n)) == 0) {
                at = p;
                layout = CadNamed;
                break;
            }
        }
    }
    return layout == CadNamed ? parseNamed(buffer, at, length) : parseHeadered(buffer, at, length);
}

PplArgs* CadFileFilter::parseHeadered(const unsigned char* buffer, int& at, int length)
{
    if (!headerFound) {
        headerFound = 1;
        dataStart = -1;
        for (int p = 0; p <= length - HeaderBlock; p += HeaderBlock) {
            if (CadWord(buffer + p) == 999) {
                dataStart = p + HeaderBlock;
                recordCount = CadWord(buffer + p + 10);
                break;
            }
        }
        // Without the closing block there are no records. The position only moves on.
        if (dataStart < 0 || dataStart < at) {
            at = length;
            return nullptr;
        }
        at = dataStart;
    }
    const long long recordsEnd = static_cast<long long>(dataStart) + static_cast<long long>(recordCount) * RecordSize;
    // Past the last record, or a record the buffer cuts off: nothing more.
    if (at < dataStart || at >= recordsEnd || at > length - RecordSize) {
        at = length;
        return nullptr;
    }
    const unsigned char* record = buffer + at;
    at += RecordSize;
    const int type = CadWord(record + 4);
    // The float list ends at a zero or all-ones word, and at the record's end (14 values).
    valueCount = 0;
    for (int i = 0; i < MaxValues; ++i) {
        const uint32_t bits = CadBits(record + 8 + 4 * i);
        if (bits == 0 || bits == 0xFFFFFFFFu)
            break;
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        values[valueCount++] = f;
    }
    for (int i = 0; i < valueCount; ++i)
        if (!CadFinite({values[i]}))
            return nullptr;
    auto value = [&](int i) { return i < valueCount ? values[i] : 0.0; };
    switch (type) {
    case 0: toolCode.assign("CT"); return PplArgsWith(PplToolOnCommand, {0, 0}, "CT");
    case 1: return PplArgsWith(PplMoveCommand, {value(4), value(5), value(6), value(7), 0});
    case 2: {
        const double cx = (value(0) + value(2)) / 2;
        const double cy = (value(1) + value(3)) / 2;
        if (valueCount == 8) {
            const double sx = value(2);
            return PplArgsWith(PplCircleCommand, {sx, cy, sx, cy, cx, cy, 0, 0});
        }
        if (valueCount >= 10) {
            const double r = std::fabs(value(2) - value(0)) / 2;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            PointOnCircle(cx, cy, r, value(8), sx, sy);
            PointOnCircle(cx, cy, r, value(8) + value(9), ex, ey);
            return PplArgsWith(PplArcCommand, {sx, sy, ex, ey, cx, cy, value(9) < 0 ? 1.0 : 0.0, 0});
        }
        return nullptr;
    }
    default: return nullptr;
    }
}

PplArgs* CadFileFilter::lineRecord(const unsigned char* buffer, int base, int length, int& end)
{
    if (base > length - (CadLineBytes + 2))
        return nullptr;
    const unsigned char* r = buffer + base;
    if (CadWord(r + 24) != 1)
        return arcRecord(buffer, base, length, end);
    end = base + CadLineBytes;
    recordKind = CadRecordLine;
    if (!CadAccepted(CadWord(r + 42)))
        return nullptr;
    const double sx = CadDouble(r + 8), sy = CadDouble(r + 16), ex = CadDouble(r + 26), ey = CadDouble(r + 34);
    if (!CadFinite({sx, sy, ex, ey}))
        return nullptr;
    return PplArgsWith(PplMoveCommand,
                       {sx * CadNamedScale, sy * CadNamedScale, ex * CadNamedScale, ey * CadNamedScale, 0});
}

PplArgs* CadFileFilter::arcRecord(const unsigned char* buffer, int base, int length, int& end)
{
    if (base > length - (CadArcBytes + 2))
        return nullptr;
    const unsigned char* r = buffer + base;
    if (!CadAccepted(CadWord(r + 48)))
        return textRecord(buffer, base, length, end);
    end = base + CadArcBytes;
    recordKind = CadRecordArc;
    const double cx = CadDouble(r + 8) * CadNamedScale;
    const double cy = CadDouble(r + 16) * CadNamedScale;
    const double radius = CadDouble(r + 24) * CadNamedScale;
    const double a0 = RadiansToDegrees(CadDouble(r + 32));
    const double a1 = a0 + RadiansToDegrees(CadDouble(r + 40));
    if (!CadFinite({cx, cy, radius, a0, a1}))
        return nullptr;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    PointOnCircle(cx, cy, radius, a0, sx, sy);
    PointOnCircle(cx, cy, radius, a1, ex, ey);
    return PplArgsWith(PplArcCommand, {sx, sy, ex, ey, cx, cy, a1 < a0 ? 1.0 : 0.0, 0});
}

PplArgs* CadFileFilter::textRecord(const unsigned char* buffer, int base, int length, int& end)
{
    if (base > length - 5)
        return nullptr;
    const unsigned char* r = buffer + base;
    const int n = r[4];
    if (base > length - (CadTextBytes + n + 2))
        return nullptr;
    end = base + CadTextBytes + n;
    recordKind = CadRecordText;
    const unsigned char* after = r + 5 + n;
    const int w0 = CadWord(after + 42), w1 = CadWord(after + 44), w2 = CadWord(after + 46);
    if (!((w0 == 0 && w1 == 1 && w2 == 2) || CadAccepted(CadWord(after + 48))))
        return nullptr;
    const double x = CadDouble(after + 2), y = CadDouble(after + 10), height = CadDouble(after + 18);
    const double width = CadDouble(after + 26), angle = CadDouble(after + 34);
    if (!CadFinite({x, y, height, width, angle}))
        return nullptr;
    // The text stops at a zero byte; the host reads it as a plain string.
    std::string text;
    for (int i = 0; i < n && r[5 + i]; ++i)
        text += static_cast<char>(r[5 + i]);
    return PplArgsWith(PplTextCommand,
                       {x * CadNamedScale, y * CadNamedScale, height * CadNamedScale, width, angle}, text.c_str());
}

PplArgs* CadFileFilter::withToolFamily(PplArgs* entity, const char* family, int end, int& at)
{
    if (toolIs(family)) {
        at = end;
        return entity;
    }
    // Tool off now; the tool on and the entity follow, each a step nearer the entity's end.
    dropPending();
    pending = PplArgsWith(PplToolOnCommand, {0, 0}, family);
    pendingNext = entity;
    toolCode.assign(family);
    at = end - 2;
    return PplArgsCreate(PplToolOffCommand, 0);
}

PplArgs* CadFileFilter::parseNamed(const unsigned char* buffer, int& at, int length)
{
    if (pending || pendingNext) {
        PplArgs* next = pending ? pending : pendingNext;
        (pending ? pending : pendingNext) = nullptr;
        if (at < length)
            ++at;
        return next;
    }
    for (int p = at; p < length; ++p) {
        int end = 0;
        PplArgs* entity = nullptr;
        if (buffer[p] == 'E') {
            if (CadNameAt(buffer, p, length, CadObjectInfoName)) {
                bareLinesAllowed = 1;
                p += static_cast<int>(sizeof CadObjectInfoName) - 2;
                continue;
            }
            if (CadNameAt(buffer, p, length, CadLineName))
                entity = lineRecord(buffer, p + static_cast<int>(sizeof CadLineName) - 1, length, end);
            else if (CadNameAt(buffer, p, length, CadArcName))
                entity = arcRecord(buffer, p + static_cast<int>(sizeof CadArcName) - 1, length, end);
            else if (CadNameAt(buffer, p, length, CadTextName))
                entity = textRecord(buffer, p + static_cast<int>(sizeof CadTextName) - 1, length, end);
        } else if (bareLinesAllowed && p <= length - 2 && CadWord(buffer + p) == CadBareLineWord) {
            entity = lineRecord(buffer, p + 1, length, end);
        }
        // A record read and refused is passed whole: its bytes are not records of their own.
        if (!entity) {
            if (end > p)
                p = end - 1;
            continue;
        }
        return withToolFamily(entity, recordKind == CadRecordText ? "MT" : "CT", end, at);
    }
    at = length;
    return nullptr;
}
