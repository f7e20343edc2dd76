#pragma once
// The materials and gauge thicknesses a machine definition's rectangle test of imported parts applies to.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class MaterialGaugeEntry : public Persistent {
public:
    static constexpr int32_t TypeId = 101012402;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    String material;
    std::vector<double> thicknesses;
};

class MaterialGaugeList : public Persistent {
public:
    static constexpr int32_t TypeId = 101012403;

    MaterialGaugeList() = default;
    ~MaterialGaugeList() override;
    MaterialGaugeList(const MaterialGaugeList& other);
    MaterialGaugeList& operator=(const MaterialGaugeList& other);
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // 0 when the pair is there already; otherwise the thickness joins its material's entry (a new one for
    // a new material) and 1 is answered.
    int add(const char* material, double thickness);
    // The material ignoring case, the thickness exactly; the pair found becomes the cursor.
    bool find(const char* material, double thickness);
    // The pairs in entry order: first starts again, next goes on; false past the last.
    bool first(String& material, double& thickness);
    bool next(String& material, double& thickness);
    void assign(const MaterialGaugeList& other);
    void clear();
    int count() const { return entries.count(); }

    DynPtrArray<MaterialGaugeEntry> entries;   // owning

private:
    bool pairAtCursor(String& material, double& thickness);

    int cursorEntry = 0;
    int cursorThickness = 0;
};
