#pragma once
// A job item's record of one end of its fitting: which connector of the connector table joins it (by
// 1-based index, 0 none), whether the user chose it by hand, the section and size of the end, and the
// label and declaration mode the item gave it. The item declares its ends while it builds (two equal
// references per end, one for each pass side of the job item); the costing, the bill of ancillaries and
// the flat-pattern builder ask the references rather than the fitting.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class ConnectorReference : public Persistent {
public:
    static constexpr int32_t TypeId = 5180996;

    // An end's own size given by hand counts when it is above 0; this value means "automatic".
    static constexpr double AutomaticSize = -1000000.0;

    explicit ConnectorReference(int32_t connectorIndex = 0, const char* label = "", int32_t sectionType = 0,
                                int32_t mode = 0);

    int32_t typeId() const override { return TypeId; }
    // label, connectorIndex, a reserved int, endWidth, endDepth, two reserved doubles, chosenByUser,
    // sectionType, mode, overrideValue, multiplier. The reserved values are written as 0 and skipped.
    int io(Archive& archive) override;
    ConnectorReference* clone() const { return new ConnectorReference(*this); }

    void setEndSize(double width, double depth);
    // The end has a known section and a size.
    bool hasManualOffsets() const;
    // The connector's name: the none record's (message 38, "*" for an index that names no record) when
    // the table has none there.
    String connectorName() const;
    // "label C<n + 1>", or "C<n + 1>" without a label: how lists name the reference at 0-based position n.
    String labelAt(int position) const;

    int32_t connectorIndex = 0;
    int32_t chosenByUser = 0;      // survives regeneration
    int32_t sectionType = 0;       // 1 rectangular, 2 round; other values are connector type codes
    int32_t mode = 0;              // the item's declaration mode: 1 ordinary, 2 and 3 its two other forms
    String label;
    double endWidth = 0;           // width or diameter of the duct end
    double endDepth = 0;           // 0 for round ends
    double overrideValue = AutomaticSize;
    int32_t multiplier = 1;        // identical joints this reference stands for
};
