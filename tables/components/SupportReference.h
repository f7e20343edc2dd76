#pragma once
// A job item's record of the supports along its run: the support table's record (1-based, 0 none), how far
// apart they stand and how many, the duct's two cross sizes and the length supported.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class SupportReference : public Persistent {
public:
    static constexpr int32_t TypeId = 25039901;

    SupportReference() = default;

    int32_t typeId() const override { return TypeId; }
    // supportIndex, supportFlag, spacing, sizeA, sizeB, runLength, variant, supportCount, sectionType. A
    // file that stored no count for a positive spacing reads the count the spacing gives; one that stored
    // no section type reads 0.
    int io(Archive& archive) override;
    SupportReference* clone() const { return new SupportReference(*this); }

    bool hasRecord() const;
    // The record's name, or the none record's (message 38, "*" for an index other than 0).
    String supportName() const;
    int setSupportIndex(int32_t index);
    // The count follows the spacing: trunc(run / spacing) + 1, or 0 without a spacing.
    int setSpacing(double newSpacing);
    static int32_t countFor(double runLength, double spacing);

    int32_t supportIndex = 0;
    int32_t supportFlag = 0;       // the user's choice, kept over automatic changes
    int32_t supportCount = 0;
    double spacing = 0;
    int32_t variant = 0;           // handed to every support record operation
    double sizeA = 0;
    double sizeB = 0;
    double runLength = 0;
    int32_t sectionType = 0;       // of the first connector, as the length record's refresh found it
};
