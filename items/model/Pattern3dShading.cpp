// The arithmetic of the shaded faces: the depth step that starts a new colour band, and the integer HLS
// model in which the bands differ only by saturation. No drawing here.

#include "items/model/Pattern3d.h"

#include "items/model/Item.h"

#include <algorithm>

namespace {

constexpr int HlsMax = 240;
constexpr int RgbMax = 255;
constexpr int UndefinedHue = HlsMax * 2 / 3;
// The segment setting a new database starts with.
constexpr int DefaultModelSegments = 24;

} // namespace

double Pattern3d::shadingThreshold() const
{
    // A setting of 0 read from a damaged or foreign database would divide by zero: it counts as the
    // default, and so does a negative one (and a model without an item to ask).
    int segments = owner ? owner->segmentSetting() : 0;
    if (segments <= 0)
        segments = DefaultModelSegments;
    const int steps = 48 / segments;
    switch (sortMode) {
    case 1: return steps * 0.1;
    case 2: return steps * 0.01;
    default: return 0;
    }
}

void RGBToHLS(int r, int g, int b, int& h, int& l, int& s)
{
    const int most = std::max({r, g, b});
    const int least = std::min({r, g, b});
    l = ((most + least) * HlsMax + RgbMax) / (2 * RgbMax);
    if (most == least) {
        s = 0;
        h = UndefinedHue;
        return;
    }
    const int d = most - least;
    if (l <= HlsMax / 2)
        s = (d * HlsMax + (most + least) / 2) / (most + least);
    else
        s = (d * HlsMax + (2 * RgbMax - most - least) / 2) / (2 * RgbMax - most - least);
    const int rd = (d / 2 + (most - r) * (HlsMax / 6)) / d;
    const int gd = (d / 2 + (most - g) * (HlsMax / 6)) / d;
    const int bd = (d / 2 + (most - b) * (HlsMax / 6)) / d;
    if (r == most)
        h = bd - gd;
    else if (g == most)
        h = HlsMax / 3 + rd - bd;
    else
        h = 2 * HlsMax / 3 + gd - rd;
    if (h < 0)
        h += HlsMax;
    if (h > HlsMax)
        h -= HlsMax;
}

int HueToRGB(int p, int q, int hue)
{
    if (hue < 0)
        hue += HlsMax;
    if (hue > HlsMax)
        hue -= HlsMax;
    if (hue < HlsMax / 6)
        return p + ((q - p) * hue + HlsMax / 12) / (HlsMax / 6);
    if (hue < HlsMax / 2)
        return q;
    if (hue < HlsMax * 2 / 3)
        return p + ((q - p) * (HlsMax * 2 / 3 - hue) + HlsMax / 12) / (HlsMax / 6);
    return p;
}

void HLSToRGB(int h, int l, int s, int& r, int& g, int& b)
{
    if (s == 0) {
        r = g = b = l * RgbMax / HlsMax;
        return;
    }
    const int q = l <= HlsMax / 2 ? (l * (HlsMax + s) + HlsMax / 2) / HlsMax : l + s - (l * s + HlsMax / 2) / HlsMax;
    const int p = 2 * l - q;
    r = (HueToRGB(p, q, h + HlsMax / 3) * RgbMax + HlsMax / 2) / HlsMax;
    g = (HueToRGB(p, q, h) * RgbMax + HlsMax / 2) / HlsMax;
    b = (HueToRGB(p, q, h - HlsMax / 3) * RgbMax + HlsMax / 2) / HlsMax;
}
