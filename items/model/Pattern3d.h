#pragma once
// The 3D model of an item. The item owns at most one and replaces it at every model build; only the shell
// the item base holds lives here so far: the entities, faces, extents, drawing and stored form come with
// the 3D model itself.

#include "foundation/Archive.h"

#include <cstdint>

class Item;

class Pattern3d : public Persistent {
public:
    static constexpr int32_t TypeId = 1505;

    explicit Pattern3d(Item* owner = nullptr) : owner(owner) {}

    int32_t typeId() const override { return TypeId; }

    Item* owner;   // not owned: the item the model belongs to, none for a free model
};
