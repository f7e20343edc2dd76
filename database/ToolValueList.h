#pragma once
// A list of numbers and a list of texts that the tool tables keep per entry.

#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/String.h"

#include <cstdint>

class ToolValueList : public Persistent {
public:
    static constexpr int32_t TypeId = 13901;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    CursorList<double> values;
    CursorList<String> texts;
};
