#pragma once
// The two values a chain link or a bridge link between islands of a sheet is built with. The set-up keeps
// one record of each kind as the defaults and every link holds its own copy.

#include "foundation/Archive.h"

#include <cstdint>

class LinkSettings : public Persistent {
public:
    int io(Archive& archive) override;
    void assign(const LinkSettings& other)
    {
        size = other.size;
        overcut = other.overcut;
    }

    double size = 2.0;      // length of the legs that leave and enter a contour
    double overcut = 0.5;   // positive: cut on past the link point; negative: leave a gap that wide
};

class ChainSettings : public LinkSettings {
public:
    static constexpr int32_t TypeId = 14059802;
    int32_t typeId() const override { return TypeId; }
};

class BridgeSettings : public LinkSettings {
public:
    static constexpr int32_t TypeId = 14059801;
    int32_t typeId() const override { return TypeId; }
};

// Part of RegisterMachineTables: the two classes, so that the set-up creates its defaults as these.
void RegisterLinkSettings();
