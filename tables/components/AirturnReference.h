#pragma once
// A job item's record of one air turn set of its fitting: the air turn table's record (1-based, 0 none)
// and the four dimensions the item handed over when it made the set's piece.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class Insulation;

class AirturnReference : public Persistent {
public:
    static constexpr int32_t TypeId = 2310798;

    explicit AirturnReference(int32_t airturnIndex = 0) : airturnIndex(airturnIndex) {}

    int32_t typeId() const override { return TypeId; }
    // valueA, valueB, valueD, airturnIndex, valueC, setFlag.
    int io(Archive& archive) override;
    AirturnReference* clone() const { return new AirturnReference(*this); }

    // Whether the air turn table holds the record.
    bool hasRecord() const;
    // Its name, or the none record's (message 38, "*" for an index other than 0).
    String airturnName() const;
    // Twice the allowance of an inside insulation's gauge; 0 for none, another side or a missing gauge.
    static double insideInsulationAllowance(const Insulation* insulation);

    int32_t airturnIndex = 0;
    double valueA = 0;
    double valueB = 0;
    double valueC = 0;
    double valueD = 0;
    int32_t setFlag = 0;           // the user's choice, kept over automatic changes
};
