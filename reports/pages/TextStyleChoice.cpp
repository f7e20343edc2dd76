/*
 * Turns a text style into positions in lists and track bars, and back again. The chosen face
 * decides what widthIndex and heightIndex mean: positions in the offered sizes for a device face,
 * positions in the factor table for other faces or none. Choices run downwards, from face to
 * height to width, and each step recomputes what depends on it from the style's values copied at
 * construction. Code that uses the indexes therefore has to ask deviceFace first.
 */
#include "reports/pages/TextStyleChoice.h"

#include "database/TextStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// The entry 1.0 sits at index 4, which the class also uses as its default index; moving it means
// changing both.
constexpr double ScaleTable[TextScaleCount] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 4.0, 10.0};

String TwoDecimals(double value)
{
    String text;
    text.format("%.2f", value);
    text.trimZeros(true);
    return text;
}

// The index of the value nearest the wanted one (whole numbers, the first of equals); 0 for an empty list.
int NearestWhole(const std::vector<int>& values, double wanted)
{
    // Halves round away from zero, so 12.5 looks for 13. With 8 and 12 offered and 10 wanted both
    // are 2 away, and the strict comparison keeps the first, 8.
    const long target = std::lround(wanted);
    int best = 0;
    for (int i = 1; i < int(values.size()); i++)
        if (std::labs(values[size_t(i)] - target) < std::labs(values[size_t(best)] - target))
            best = i;
    return best;
}
} // namespace

double TextScaleFactor(int index)
{
    return index >= 0 && index < TextScaleCount ? ScaleTable[index] : 1.0;
}

// A factor of 1.25 lies equally far from 1.0 and 1.5 and gives index 4, the entry for 1.0.
int TextScaleIndex(double factor)
{
    int best = 0;
    for (int i = 1; i < TextScaleCount; i++)
        if (std::fabs(ScaleTable[i] - factor) < std::fabs(ScaleTable[best] - factor))
            best = i;
    return best;
}

// 0.25 reads "/4" and 0.75 reads "/1.33". Zero and negative factors are printed as they are, which
// avoids dividing by zero.
String TextScaleText(double factor)
{
    String text(factor >= 1.0 ? "x" : "/");
    text.appendString(TwoDecimals(factor >= 1.0 || factor <= 0 ? factor : 1.0 / factor));
    return text;
}

// The stable sort keeps offers of equal name and size in the order reported, and the first offer
// of a merged entry supplies its type.
std::vector<FaceEntry> MergeFaces(std::vector<FaceOffer> offers)
{
    std::stable_sort(offers.begin(), offers.end(), [](const FaceOffer& a, const FaceOffer& b) {
        const int byName = a.name.compareNatural(b.name.c_str(), true);
        if (byName != 0)
            return byName < 0;
        if (a.size.height != b.size.height)
            return a.size.height < b.size.height;
        return a.size.width < b.size.width;
    });
    std::vector<FaceEntry> faces;
    for (const FaceOffer& offer : offers) {
        if (!faces.empty() && faces.back().name.equals(offer.name)) {
            FaceEntry& last = faces.back();
            // Sorting has put equal sizes of a name side by side, so comparing with the last one
            // kept is enough: heights 12, 12 and 16 of one width leave two sizes. Other faces keep
            // no sizes, since they use the factor table.
            if (last.device() && (last.sizes.empty() || last.sizes.back().width != offer.size.width ||
                                  last.sizes.back().height != offer.size.height))
                last.sizes.push_back(offer.size);
            continue;
        }
        FaceEntry entry;
        entry.name = offer.name;
        entry.type = offer.type;
        if (entry.device())
            entry.sizes.push_back(offer.size);
        faces.push_back(entry);
    }
    return faces;
}

TextStyleChoice::TextStyleChoice(const TextStyle& style)
    : widthIndex(TextScaleIndex(style.size.x)), heightIndex(TextScaleIndex(style.size.y)), styleFixed(style.fixed != 0),
      styleWidth(style.size.x), styleHeight(style.size.y), styleFaceName(style.faceName())
{
}

// Replacing the list makes the old face index meaningless, so the style's own face is looked up
// again; without a match the choice becomes -1 and sizes are factors.
void TextStyleChoice::setFaces(std::vector<FaceEntry> list)
{
    faces = std::move(list);
    chooseFace(styleFace());
}

int TextStyleChoice::styleFace() const
{
    for (int i = 0; i < int(faces.size()); i++)
        if (faces[size_t(i)].name.equals(styleFaceName))
            return i;
    return -1;
}

bool TextStyleChoice::deviceFace() const
{
    return face >= 0 && face < int(faces.size()) && faces[size_t(face)].device();
}

void TextStyleChoice::chooseFace(int index)
{
    face = index >= 0 && index < int(faces.size()) ? index : -1;
    widthsOffered.clear();
    heightsOffered.clear();
    if (!deviceFace()) {
        // The size of a fixed style holds device sizes, not factors. A height of 16 would land on
        // the nearest entry, 10.0, so such a style starts at 1.0 instead.
        widthIndex = TextScaleIndex(styleFixed ? 1.0 : styleWidth);
        heightIndex = TextScaleIndex(styleFixed ? 1.0 : styleHeight);
        widthGroupEnabled = heightGroupEnabled = true;
        return;
    }
    for (const FaceSize& size : faces[size_t(face)].sizes)
        if (std::find(heightsOffered.begin(), heightsOffered.end(), size.height) == heightsOffered.end())
            heightsOffered.push_back(size.height);
    std::sort(heightsOffered.begin(), heightsOffered.end());
    heightGroupEnabled = heightsOffered.size() >= 2;
    // A style that is not fixed holds factors, which say nothing about device heights, so the
    // search starts from 12 here and from 6 for the width.
    chooseHeight(NearestWhole(heightsOffered, styleFixed ? styleHeight : 12));
}

void TextStyleChoice::chooseHeight(int index)
{
    if (!deviceFace()) {
        heightIndex = std::clamp(index, 0, TextScaleCount - 1);
        return;
    }
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp must not be given an
    // upper bound below the lower one.
    heightIndex = std::clamp(index, 0, std::max(int(heightsOffered.size()) - 1, 0));
    widthsOffered.clear();
    const int height = heightsOffered.empty() ? 0 : heightsOffered[size_t(heightIndex)];
    for (const FaceSize& size : faces[size_t(face)].sizes)
        if (size.height == height)
            widthsOffered.push_back(size.width);
    widthGroupEnabled = widthsOffered.size() >= 2;
    // The width is sought afresh from the style's value, so a new height discards a width chosen
    // before.
    widthIndex = NearestWhole(widthsOffered, styleFixed ? styleWidth : 6);
}

void TextStyleChoice::chooseWidth(int index)
{
    const int last = deviceFace() ? std::max(int(widthsOffered.size()) - 1, 0) : TextScaleCount - 1;
    widthIndex = std::clamp(index, 0, last);
}

String TextStyleChoice::widthText() const
{
    String text;
    if (deviceFace())
        text.format("%i", widthsOffered.empty() ? 0 : widthsOffered[size_t(widthIndex)]);
    else
        text = TextScaleText(TextScaleFactor(widthIndex));
    return text;
}

String TextStyleChoice::heightText() const
{
    String text;
    if (deviceFace())
        text.format("%i", heightsOffered.empty() ? 0 : heightsOffered[size_t(heightIndex)]);
    else
        text = TextScaleText(TextScaleFactor(heightIndex));
    return text;
}

// With no face chosen the style keeps its face name. The fixed switch is written together with the
// size because it tells which unit the size is in: index 6 of the factor table stores 2.0 with
// fixed 0, a device height of 16 stores 16 with fixed 1.
void TextStyleChoice::writeBack(TextStyle& style) const
{
    if (face >= 0)
        style.face = faces[size_t(face)].name;
    if (deviceFace()) {
        style.fixed = 1;
        style.size.x = widthsOffered.empty() ? 0 : widthsOffered[size_t(widthIndex)];
        style.size.y = heightsOffered.empty() ? 0 : heightsOffered[size_t(heightIndex)];
    } else {
        style.fixed = 0;
        style.size.x = TextScaleFactor(widthIndex);
        style.size.y = TextScaleFactor(heightIndex);
    }
}
