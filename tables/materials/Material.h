#pragma once
// A material of the shop: a sheet material (galvanised steel, aluminium ...) or an insulation, with its
// gauges by 0-based index. Empty gauge slots are legal and keep the indices of the gauges behind them,
// since items, nests and costs store a (material, gauge) pair of indices.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/materials/Gauge.h"

#include <cstdint>
#include <vector>

enum MaterialKind : int { MaterialSheet = 0, MaterialInsulation = 1 };

class Material : public Persistent {
public:
    static constexpr int32_t TypeId = 2110397;

    explicit Material(int kind = MaterialSheet) : kind(kind) {}
    ~Material() override { gauges.deleteAllObjects(); }
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Two parts (texts and density; gauges, kind and origin). Files of type 1 keep one part and store the
    // gauges without empty-slot flags.
    int io(Archive& archive) override;

    // --- gauges
    int gaugeCount() const { return gauges.count(); }
    // The gauge in the slot; null for an empty slot or an index out of range.
    Gauge* gaugeSlot(int index) const { return gauges.at(index); }
    // As gaugeSlot, but an absent gauge reads as one fixed empty gauge of thickness 0 unless noEmpty.
    const Gauge* gaugeOrEmpty(int index, bool noEmpty) const;
    // The first gauge that matches the given one (Gauge::matches); -1 when none.
    int findGauge(const Gauge& wanted, bool full) const;
    // Stores the gauge (owned from then on) in the last empty slot, else appends; answers its index.
    int addGauge(Gauge* gauge);
    // Deletes the gauge and empties its slot, then drops trailing empty slots; false when it was empty.
    bool removeGauge(int index);
    // Appends the thickness of every gauge in list order (sorted ascending when asked); answers how many.
    int thicknesses(std::vector<double>& values, bool sorted) const;
    // The gauge nearest in thickness, the first of equals; without any only one within 0.0001. -1: none.
    int nearestGauge(double thickness, bool any) const;
    // The index of the first gauge in a slot; -1 when there is none.
    int firstGauge() const;

    // --- copies and comparison
    // Texts, density, kind and origin, and copies of the other's gauges slot for slot.
    void assign(const Material& other);
    Material* clone(bool withGauges) const;
    // Same kind, and names equal in the natural order, ignoring case and runs of blanks.
    bool matches(const Material& other) const;

    // --- weight and price (areas in the base length unit squared)
    // The gauge's weight per area over its thickness, where it has one, else the material's density.
    double density(int gauge) const;
    double weight(int gauge, double area) const;
    // Insulation: price per area; sheet materials: price per weight.
    double cost(int gauge, double area) const;
    double costOfSheet(int gauge, const Size& sheet) const { return cost(gauge, sheet.area()); }
    // Insulation is marked: it never goes to the coil line, and reports show the mark as yes/no.
    bool isMarked() const { return kind == MaterialInsulation; }

    String name;
    String description;       // shown after the name
    String legacyLabel;       // "None" for materials made here; "Material No. n" for those of the older file
    double baseDensity = 0;   // kg/m³ or lb/ft³: what density(gauge) falls back on
    DynPtrArray<Gauge> gauges;   // owned; empty slots keep the indices behind them
    int32_t kind = MaterialSheet;
    String origin;            // the database it was merged in from; empty for the shop's own

private:
    // Everything but the gauges.
    void copyFields(const Material& other);
};
