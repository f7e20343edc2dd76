#pragma once
// What the survey's tests and benchmark make their lines of: a rectangular line with its main body point,
// and a bare job item of a class.

#include "costing/estimating/SurveyItem.h"
#include "jobs/JobItem.h"

#include <memory>

namespace surveytest {

inline std::unique_ptr<SurveyItem> Line(int classId, double w, double h, int quantity, JobItem* item = nullptr)
{
    auto line = std::make_unique<SurveyItem>();
    line->classId = classId;
    line->kind = SurveyRectangular;
    line->width = w;
    line->height = h;
    line->quantity = quantity;
    line->qtyLength = quantity;
    SurveyPoint p;
    p.from.shape = 1;
    p.from.width = w;
    p.from.height = h;
    line->points.push_back(p);
    if (item)
        line->jobItems.push_back(item);
    return line;
}

inline JobItem* Item(const char* name, int classId)
{
    auto* item = new JobItem;
    item->itemName = name;
    item->patternNumber = classId;
    item->categoryBits = 2;
    item->quantity = 1;
    return item;
}

}  // namespace surveytest
