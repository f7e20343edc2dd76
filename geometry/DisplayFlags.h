#pragma once
// The switches that decide which edge-label lines a part picture shows; printed layouts and part previews
// keep one each.

#include "foundation/Archive.h"

#include <cstdint>

class DisplayFlags : public Persistent {
public:
    static constexpr int32_t TypeId = 5089801;

    int32_t typeId() const override { return TypeId; }
    // Three groups, each closed by a fixed-part mark; an older block that ends after the first or second
    // leaves the later switches at their defaults.
    int io(Archive& archive) override;

    int32_t showSeamNumbers = 1;       // "S" and the reference number on seam paths
    int32_t showSeamNames = 0;
    int32_t showConnectorNumbers = 1;  // "C" and the reference number on connector paths
    int32_t showConnectorNames = 0;
    int32_t showConnectorOffsets = 0;  // the connector reference's offset at that end
    int32_t showPartCaption = 1;       // read by the callers that set the caption
    int32_t showPathLengths = 0;       // every path's length, "%.2f"
};
