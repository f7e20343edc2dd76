#pragma once
// One line of an estimating survey list: the job items of one kind merged, with what the rules and the
// estimate compare of them (class, kind, size, angle, difficulty record, connection points).

#include "foundation/String.h"

#include <vector>

class JobItem;

// The value that marks an unset threshold, value or length throughout the rules.
constexpr double EstimatingAny = -99999999.0;

// One connector reference at a connection point: shape 1 rectangular, 2 round, 3 oval; 0 none.
struct SurveyConnector {
    int shape = 0;
    double width = 0;
    double height = 0;
    String reference;   // the reference's text
    String name;        // the connector's name
};

// A connection point of the representative item: part 0 main body, 1 branch; number from 1 within its part.
struct SurveyPoint {
    int part = 0;
    int number = 1;
    double length = 0;
    double angle = 0;
    SurveyConnector from;
    SurveyConnector to;

    // The larger of the two references (by the larger side, then the area); null when neither is used.
    const SurveyConnector* larger() const;
};

// Kinds (JobItem::mainCategory).
enum : int { SurveyRectangular = 2, SurveyRound = 4, SurveyOval = 8 };
// Types.
enum : int { SurveyStraight = 1, SurveyFitting = 2 };

struct SurveyItem {
    SurveyItem() = default;
    ~SurveyItem();
    SurveyItem(const SurveyItem&) = delete;
    SurveyItem& operator=(const SurveyItem&) = delete;

    int adjustable = 0;          // 1 width, 2 depth, 4 angle, 8 length
    int computeAdjustable = 0;
    int classId = 0;
    int type = SurveyFitting;
    int spec = 0;
    int difficultyRecord = 0;
    int material = -1;
    int gauge = -1;
    double width = 0;
    double height = 0;
    int byMeasure = 0;
    double qtyLength = 0;
    int kind = 0;
    double angle = 0;
    int rateItem = 0;
    int quantity = 0;
    double measure = 0;
    double measureTotal = 0;
    double costs[4] = {0, 0, 0, 0};
    String description;
    std::vector<JobItem*> jobItems;   // owned; the first is the representative
    bool ownsRepresentative = true;   // false once the estimate job took the first over
    std::vector<SurveyPoint> points;

    const JobItem* representative() const { return jobItems.empty() ? nullptr : jobItems.front(); }
    // The point (part, number); null without it.
    const SurveyPoint* point(int part, int number) const;
};
