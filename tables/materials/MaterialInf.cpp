// The older material file: fixed blocks of 6233 bytes, read field by field. Block 0 holds no material,
// blocks 1 to 8 one material each with up to 20 gauge slots; numbers are 4-byte floats.

#include "tables/materials/MaterialTable.h"

#include "foundation/CommonTexts.h"
#include "tables/materials/ParameterSet.h"

#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

#include <cstring>

namespace {

enum : int { TextOlderMaterialLabel = 334 };

// The fields of a block: offset and width.
constexpr int NameAt = 0, NameWidth = 31;
constexpr int DescriptionAt = 31, DescriptionWidth = 6;
constexpr int DensityAt = 37;
constexpr int GaugeSlots = 20;
constexpr int ThicknessAt = 41, SheetYAt = 121, SheetXAt = 201, GaugeNumberAt = 561;

float FloatAt(const unsigned char* block, int offset)
{
    float value = 0;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

// The material of block i (1 to 8); null when its name is empty.
Material* MaterialOfBlock(const unsigned char* block, int i)
{
    String name = CountedStringToString(block + NameAt, NameWidth, true);
    if (name.isEmpty())
        return nullptr;
    Material* material = new Material(MaterialSheet);
    material->name = name;
    material->description = CountedStringToString(block + DescriptionAt, DescriptionWidth, true);
    material->baseDensity = FloatAt(block, DensityAt);
    material->legacyLabel.format("%s%i", TheDictionary().text(TextOlderMaterialLabel), i);
    // Slots of one thickness and gauge number are one gauge with several sheet sizes, in slot order.
    for (int j = 0; j < GaugeSlots; ++j) {
        float thickness = FloatAt(block, ThicknessAt + 4 * j);
        if (!(thickness > 0))
            continue;
        int number = TruncatedInt32(FloatAt(block, GaugeNumberAt + 4 * j));
        Size sheet(FloatAt(block, SheetXAt + 4 * j), FloatAt(block, SheetYAt + 4 * j));
        Gauge* same = nullptr;
        for (Gauge* g : material->gauges)
            if (!same && g->thickness == double(thickness) && g->gaugeNumber == number)
                same = g;
        if (!same)
            same = material->gauges.insertAt(new Gauge(thickness, number), -1);
        same->sheetSizes.push_back(sheet);
    }
    return material;
}

} // namespace

bool MaterialTable::importInf(const char* givenPath, int interactive)
{
    clearMaterials();
    String name;
    if (givenPath) {
        name = givenPath;
        path = givenPath;
        ChangeExtension(".BRX", path);
    } else {
        name = path.isEmpty() ? DatabaseFilePath(FileName) : path;
    }
    ChangeExtension(".INF", name);

    File file(name);
    if (!file.open(FileRead)) {
        if (interactive) {
            String text;
            text.format("%s\n\n%s", TheDictionary().text(TextCannotOpen), name.c_str());
            FoundationMessage(text.c_str(), TheDictionary().text(TextInformationTitle), HookOk | HookIconInformation);
        }
        return false;
    }
    static_assert(InfBlockSize > GaugeNumberAt + 4 * GaugeSlots, "the gauge numbers lie inside a block");
    unsigned char block[InfBlockSize];
    for (int i = 0; i <= InfLastBlock && !file.atEnd(); ++i) {
        // Cleared for every block: a short last block must not keep the bytes of the one before it.
        std::memset(block, 0, sizeof block);
        if (file.read(block, InfBlockSize) <= 0)
            break;
        if (i == 0)
            continue;
        // Block i is material number i of the older numbered list (slot i - 1): a nameless block keeps its
        // slot empty rather than moving every later material down one number.
        materials.insertAt(MaterialOfBlock(block, i), -1);
    }
    materials.trimTrailingNulls();
    file.close();
    return true;
}
