#pragma once
// The rows of the survey dialog's three lists (the open job, the estimate, the survey), lined up by size
// groups: each group's heading in all three lists, its lines, then empty rows until the three stand level.

#include "costing/estimating/EstimatingSurvey.h"

#include <vector>

struct SurveyRow {
    bool heading = false;
    String text;                       // the heading's text
    const SurveyItem* line = nullptr;  // null for a heading or an empty row
};

enum : int { SurveyJobList = 0, SurveyEstimateList = 1, SurveySurveyList = 2 };

struct SurveyRows {
    std::vector<SurveyRow> lists[3];
};

SurveyRows BuildSurveyRows(const SurveyList& job, const SurveyList& estimate, const SurveyList& survey);

// A number with the units' length decimals.
String SurveyLengthText(double value);
// The row's cells for the list: CID, Description, Angle, Qty/Length (or Qty), Cost (or Length), Section.
std::vector<String> SurveyRowTexts(const SurveyItem& line, int list);
// Cost lines total x qtyLength summed over the list.
double SurveyListTotal(const SurveyList& list);
