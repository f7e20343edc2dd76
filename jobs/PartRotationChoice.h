#pragma once
// What the part rotation dialog gives the parts the user chose: one angle for all, typed or found by a
// rotator goal, and a limit on how nesting may turn them. A part with pieces on sheets keeps what it has:
// those sheets were nested for its present angle.

#include <vector>

class JobPart;

struct PartRotationChoice {
    enum : int { LimitFree = 0, LimitFixed = 1, LimitStep = 2 };
    double angle = 0;
    int limit = LimitFree;
    double step = 45;   // with LimitStep: above 0 and below 90
};

// The rotation step a limit gives: 360 free, 0 fixed, else the step.
double RotationStepOf(const PartRotationChoice& choice);
// The side of the sheet of the part's gauge a goal aims at (the short side for GoalShortSide, else the
// long one); 0 without a gauge or sheet.
double PartGoalAim(const JobPart& part, int goal);
// The angle at which the part's box side comes nearest the aim (PartRotator's search on its output copy,
// turned back to the part as drawn); 0, the part as drawn, when the search finds nothing better.
double PartGoalAngle(JobPart& part, int goal, double aim);
// Each part without placed pieces takes the limit and the angle: a restricted one as its fixed angle, a
// free one as its set angle. Answers the parts left as they were, in order.
std::vector<JobPart*> ApplyPartRotation(const std::vector<JobPart*>& parts, const PartRotationChoice& choice);
