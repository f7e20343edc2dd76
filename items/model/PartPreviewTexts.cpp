#include "items/model/PartPreviewTexts.h"

#include "database/Units.h"
#include "geometry/Part.h"
#include "items/model/ItemOwner.h"
#include "items/model/PartPreviewHooks.h"

#include <cstdint>

namespace {

// Areas come in the smaller length unit squared (mm², in²) and are shown in the larger (m², ft²).
constexpr uint32_t SmallerSquareUnit = 1;
constexpr uint32_t LargerSquareUnit = 257;

// A part that keeps these takes its gauge and material from its owner.
constexpr int32_t OwnersGauge = -1;
constexpr int32_t OwnersMaterial = -2;

} // namespace

PartPreviewTexts PreviewTextsOf(Part& part, Part& drawn, int index, int count, const ItemOwner* owner)
{
    PartPreviewTexts t;
    t.title = part.name;
    Extent box;
    part.extents(box, 2220);
    t.width.format(" %10.3f", box.width());
    t.height.format(" %10.3f", box.height());
    t.area.format(" %10.3f", CurrentUnits().convert(drawn.area(), UnitCode(SmallerSquareUnit), UnitCode(LargerSquareUnit)));
    t.position.format(" %i / %i", index + 1, count);

    int gauge = part.jobValue1, material = part.jobValue2;
    if (owner && (gauge == OwnersGauge || material == OwnersMaterial)) {
        int ownerMaterial = -1, ownerGauge = -1;
        owner->materialAndGauge(ownerMaterial, ownerGauge);
        if (gauge == OwnersGauge)
            gauge = ownerGauge;
        if (material == OwnersMaterial)
            material = ownerMaterial;
    }
    // Without a material both texts stay empty; a material without that gauge shows its name alone.
    if (auto lookup = ThePartPreviewHooks().materialLookup) {
        String name;
        double thickness = 0;
        if (lookup(material, gauge, &name, &thickness))
            t.thickness.format(" %5.5f", thickness);
        t.material = name;
    }
    return t;
}
