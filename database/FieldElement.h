#pragma once
// The layout element that shows one value field: the text style plus how the value is formatted
// (caption, unit, decimals, instance, rounding, display mode). Report columns keep one as their format,
// so it lives with the database beside them.

#include "database/TextStyle.h"
#include "database/UnitCode.h"

class FieldElement : public TextStyle {
public:
    static constexpr int32_t TypeId = 7079805;

    FieldElement();
    FieldElement(const FieldElement& other);
    FieldElement& operator=(const FieldElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    FieldElement* clone() const override { return new FieldElement(*this); }
    // Unset caption, unit, decimals, display mode and face from the field (after reading or placing).
    void applyDefaults(ReportField* field) override;
    // Clears what equals the field's defaults, so that only overrides are stored (before writing).
    void stripDefaults(ReportField* field) override;
    // The face, or the database's default face when it is empty.
    String faceName() const override;

    // Copies the format members (not the style).
    void copyFormat(const FieldElement& other);

    String caption;                 // empty: the field's own caption
    int32_t unitShown = 0;          // the value is followed by its unit text
    UnitCode unitCode{UnitCodeUnset};
    int32_t minDecimals = -1;       // -1: from the database's units
    int32_t maxDecimals = -1;
    int32_t instanceIndex = -1;     // -1: every value of a multi-valued field; n: value n only
    int32_t roundMode = 0;
    int32_t displayMode = 0;        // 0: the field's own
};
