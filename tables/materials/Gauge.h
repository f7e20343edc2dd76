#pragma once
// One thickness of a material: for sheet materials the sheet gauge with the sheet sizes the shop stocks,
// its price per weight and labour figures; for insulation the insulation thickness, priced per area.
// A material names its gauges by 0-based index (Material.h); items, nests and NC programs store that
// index, so a gauge keeps its place in the list.

#include "foundation/Archive.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Gauge : public Persistent {
public:
    static constexpr int32_t TypeId = 1110397;

    Gauge() = default;
    Gauge(double thickness, int gaugeNumber) : thickness(thickness), gaugeNumber(gaugeNumber) {}

    int32_t typeId() const override { return TypeId; }
    // One part; a block written before the later fields existed leaves them at the defaults below.
    int io(Archive& archive) override;

    // Every field copied; without withSizes the copy stocks no sheet sizes.
    Gauge* clone(bool withSizes) const;
    void assign(const Gauge& other);

    // The preferred sheet size, else the first, else (0, 0).
    Size sheetSize() const;
    // The gauge number when the set-up shows gauge numbers and the gauge has one, else the thickness.
    String label() const;
    // The thickness (or, preferNumber, label()), followed by " {origin}" for a merged gauge.
    String labelWithOrigin(bool preferNumber) const;
    // Thicknesses within the units' tolerance; full: also the gauge number, the labour figures and the
    // weight per area, exactly.
    bool matches(const Gauge& other, bool full) const;

    double thickness = 0;              // base length unit (mm or inch)
    int32_t gaugeNumber = 0;           // 0 = none
    std::vector<Size> sheetSizes;      // x and y in the base length unit
    int32_t selectedSheet = 0;
    double price = 0;                  // per kg (lb) for sheet materials, per m² (ft²) for insulation
    double allowance = 0;              // insulation: a length; attachment geometry uses it twice
    int32_t reservedFlag = 1;          // kept and written; nothing shows it
    String origin;                     // the database it was merged in from; empty for the shop's own
    double labourTime1 = 0;            // minutes per m² (ft²)
    int32_t labourRate1 = 0;           // 0-based into the cost table's first rate list
    double labourTime2 = 0;
    int32_t labourRate2 = 0;           // 0-based into the second rate list
    double weightPerArea = 0;          // kg/m² (lb/ft²); 0: from the material's density
    int32_t decoiler = 1;              // items of this gauge go to the decoiler line
    double extraLength1 = 0;           // insulation values
    double extraLength2 = 0;

private:
    Gauge(const Gauge&) = default;
    Gauge& operator=(const Gauge&) = default;
};

// The set-up's choice to show gauges by gauge number rather than thickness.
bool ShowGaugeNumbers();
