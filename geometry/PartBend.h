#pragma once
// The bend lines of a flat part and the short text that describes them in part views and report fields
// ("Bends: C1 Up 90<" and the like). Kind 1 bends are folds of the duct itself, with an offset value and
// an optional second length; kind 2 bends stand at a position along the part.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

class PartBend : public Persistent {
public:
    static constexpr int32_t TypeId = 30070198;

    PartBend() = default;
    PartBend(int32_t kind, double offset, double angle, int32_t number, double extra);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    PartBend* clone() const;
    // All five values exactly.
    bool equals(const PartBend& other) const;
    // The fold turns the other way; a kind 1 offset changes side with it.
    void mirror();

    int32_t kind = 0;
    double angle = 0;     // degrees, [-180, 180] as added
    int32_t number = 0;   // shown as " C%i" when positive
    double offset = 0;    // kind 2: the position; kind 1: the offset value
    double extra = 0;     // kind 1: a second length, shown as " @%s" when positive
};

class PartBendList : public Persistent {
public:
    static constexpr int32_t TypeId = 30070298;

    PartBendList() = default;
    PartBendList(const PartBendList&) = delete;
    PartBendList& operator=(const PartBendList&) = delete;
    ~PartBendList() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Sets describeAll and appends a kind 1 bend.
    void addBend(double offset, double angle, int32_t number, int32_t describeAll, double extra);
    void addPositionedBend(double offset, double angle, int32_t number);

    PartBendList* clone() const;
    bool equals(const PartBendList& other) const;
    void mirror();
    String describe() const;
    int count() const { return bends.count(); }

    DynPtrArray<PartBend> bends;   // owned
    int32_t describeAll = 0;       // also describe bends whose angle and offset are both 0
    int32_t reverseOnMirror = 0;   // only read from files and copied
};
