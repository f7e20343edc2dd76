#pragma once
// What the cut paths ask of the nest layouts of their sheet, by the layout's index in the sheet's layout
// group. The layout group implements it; the cut paths never see the layouts themselves.

#include "cutpaths/ObjectRef.h"
#include "foundation/CursorList.h"

class CutPathLayouts {
public:
    virtual ~CutPathLayouts() = default;
    // Whether the group has a layout at the index.
    virtual bool hasLayout(int layoutIndex) const = 0;
    virtual double pitch(int layoutIndex) const = 0;
    virtual int repeatCount(int layoutIndex) const = 0;
    // The objects the layout holding ref finds enclosed by it (its holes) that come before it in that
    // layout, appended to enclosed.
    virtual void collectEnclosedObjects(const ObjectRef& ref, CursorList<ObjectRef>& enclosed) const = 0;
};
