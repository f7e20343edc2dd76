#pragma once
// What the text style page decides without its window: the scale factor table behind its two track bars,
// the faces a device offers (merged from the enumerated fonts) and, for a device face with fixed sizes,
// which heights and widths it offers and which groups of controls stay enabled.

#include "foundation/String.h"

#include <vector>

class TextStyle;

constexpr int TextScaleCount = 9;
// The factor of an index; an index outside the table reads as 1.
double TextScaleFactor(int index);
// The index of the nearest table entry (the first of equally near ones).
int TextScaleIndex(double factor);
// "x" and the factor from 1 up, "/" and its reciprocal below, each with 0 to 2 decimals.
String TextScaleText(double factor);

// Font type bits as the enumeration gives them.
enum : int { FaceDeviceFont = 2, FaceTrueType = 4 };

struct FaceSize {
    int width = 0, height = 0;
};

// One font the device reported.
struct FaceOffer {
    String name;
    int type = 0;
    FaceSize size;
};

// One entry of the face list: a device face (device bit without the TrueType bit) keeps its sizes.
struct FaceEntry {
    String name;
    int type = 0;
    std::vector<FaceSize> sizes;
    bool device() const { return (type & FaceDeviceFont) && !(type & FaceTrueType); }
    // 0 TrueType, 1 device, -1 none.
    int icon() const { return (type & FaceTrueType) ? 0 : (type & FaceDeviceFont) ? 1 : -1; }
};

// Sorted by name (natural order, ignoring case), height and width; fonts of one name (case counts) merged,
// a device face keeping each size that differs from the last one kept.
std::vector<FaceEntry> MergeFaces(std::vector<FaceOffer> offers);

class TextStyleChoice {
public:
    explicit TextStyleChoice(const TextStyle& style);

    void setFaces(std::vector<FaceEntry> list);
    // The entry named as the style's face (case counts); -1 when none.
    int styleFace() const;
    void chooseFace(int index);
    // For a device face: an index into the heights offered; the widths follow.
    void chooseHeight(int index);
    void chooseWidth(int index);
    // The shown texts: "%i" of a device face's size, else the factor text.
    String widthText() const;
    String heightText() const;
    // Face, fixed switch and scale values into the style.
    void writeBack(TextStyle& style) const;
    bool deviceFace() const;

    std::vector<FaceEntry> faces;
    int face = -1;
    int widthIndex = 4, heightIndex = 4;
    std::vector<int> widthsOffered, heightsOffered;
    bool widthGroupEnabled = true, heightGroupEnabled = true;

private:
    bool styleFixed;
    double styleWidth, styleHeight;
    String styleFaceName;
};
