#pragma once
// A facing: a surface material applied by area to insulation and silencers, with a material cost and a
// labour time per area. Facings are the material table's second list, named by 1-based index (0 none).

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class DatabaseMerger;

class Facing : public Persistent {
public:
    static constexpr int32_t TypeId = 28089901;

    Facing() = default;
    explicit Facing(const char* name) : name(name) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    Facing* clone() const { return new Facing(*this); }
    void assign(const Facing& other);
    // Names equal ignoring the case of a-z.
    bool sameName(const Facing& other) const { return name.equalsNoCase(other.name.c_str()); }
    // Merged facings match by name in every mode (false for null).
    bool sameAs(const Facing* other, int mode) const;
    // The name, with " (origin)" for a merged facing.
    String label() const;
    // Areas in the base length unit squared, priced and timed per m² (ft²).
    double costForArea(double area) const;
    double timeForArea(double area) const;
    // A copy from another database takes the target's index of its rate. Answers 1.
    int addReferencesToMerger(DatabaseMerger& merger);

    String name;
    String origin;             // the database it was merged in from; empty for the shop's own
    double timePerArea = 0;    // labour minutes per m² (ft²)
    double costPerArea = 0;    // material cost per m² (ft²)
    int32_t rate = 0;          // 0-based into the cost table's first rate list
    int32_t option = 0;        // yes/no, handed to the silencer parts list

private:
    Facing(const Facing&) = default;
    Facing& operator=(const Facing&) = default;
};
