#pragma once
// The identity of one placed island within a layout group, by which cut paths name islands across saves.
// -1 is a reference not yet given an id, 0 a cleared one; a group hands out ids from 1.

#include "foundation/Archive.h"
#include "foundation/CursorList.h"

#include <cstdint>

class ObjectRef : public Persistent {
public:
    static constexpr int32_t TypeId = 1060001;

    ObjectRef() = default;
    explicit ObjectRef(int32_t id) : id(id) {}
    ObjectRef(const ObjectRef& other) = default;
    ObjectRef& operator=(const ObjectRef& other) = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void assign(const ObjectRef& other) { id = other.id; }
    int equals(const ObjectRef& other) const { return id == other.id ? 1 : 0; }
    void clear() { id = 0; }

    int32_t id = -1;
};

// A reference list read out of range answers a cleared reference, not a new one.
template <> struct CursorListDefault<ObjectRef> {
    static ObjectRef make() { return ObjectRef(0); }
};
