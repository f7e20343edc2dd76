#pragma once
// The rules of "estrules.cfg" by which the estimating survey turns a surveyed item of one class into
// estimate items of the classes the rules name: blocks FROMCID= ... END, each holding TOCID= rules with
// their type, connection points, whether sizes, lengths and angles are taken over, and angle conditions.

#include "costing/estimating/SurveyItem.h"
#include "foundation/String.h"

#include <memory>
#include <string>
#include <vector>

class Window;

struct AngleCondition {
    enum : int { Equal = 0, AtMost = 1, AtLeast = 2, Above = 4, Below = 5 };

    double threshold = EstimatingAny;
    int op = Equal;
    double value = EstimatingAny;   // any: the angle is kept

    bool holds(double angle, double tolerance) const;
    // With threshold and value both given and the condition holding: angle := value, true.
    bool apply(double& angle, double tolerance) const;
};

struct EstimatingRule {
    int toCid = -1;
    int type = SurveyFitting;
    int fromPart = 0, fromNumber = 0;
    int toPart = 0, toNumber = 0;
    int dims = 0;
    int hasAngle = 0;
    int hasLength = 0;
    double lengthValue = EstimatingAny;   // kept from a LENGTH number, never read by the survey
    std::vector<AngleCondition> angleConditions;

    bool isStraight() const { return type == SurveyStraight; }
    // The surveyed item's angle at the from-point (its own without one), the first applying condition's
    // value in its place.
    double surveyAngle(const SurveyItem& s) const;
    double surveyLength(const SurveyItem& s) const;
    bool passesAngle(const SurveyItem& s) const;
    // Width and height at the from-point's larger reference, else the item's own; a round width mapped
    // to its nominal diameter.
    void surveySize(const SurveyItem& s, double& width, double& height) const;
    int surveyKind(const SurveyItem& s) const;
    // Flags 0x10 (connection point, size and angle compared) and 0x20 (equal difficulty records).
    bool matches(const SurveyItem& s, const SurveyItem& c, int flags) const;
};

struct EstimatingRuleGroup {
    int fromCid = 0;
    std::vector<EstimatingRule> rules;
};

using EstimatingRuleGroups = std::vector<EstimatingRuleGroup>;

// What a parse stopped at: the 1-based line number and its text (0 when it read to the end).
struct EstimatingRulesError {
    int line = 0;
    std::string text;
};

// The rules of the text (either line end). 1 when at least one group was added; the list is emptied
// first. An error drops the block in progress and stops the reading; groups before it stay.
int ParseEstimatingRulesText(EstimatingRuleGroups& groups, const std::string& text, EstimatingRulesError* error);
// The same for the file; with a parent window an error is shown in a box. 0 when the file will not open.
int ParseEstimatingRules(EstimatingRuleGroups& groups, const char* path, Window* parent);

// The first group for the surveyed item's class all of whose rules pass their angle; null otherwise.
const EstimatingRuleGroup* FindEstimatingRuleGroup(const EstimatingRuleGroups& groups, const SurveyItem& s);

// The nominal diameter of a round size (the database's diameter table; the size itself without one).
double SurveyNominalDiameter(double size);
