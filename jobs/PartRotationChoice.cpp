/*
 * Turns the dialog's choice into angles and steps on job parts. A goal's aim comes from the
 * gauge's sheet, PartGoalAngle searches for the angle that meets it, and ApplyPartRotation writes
 * angle and limit to the chosen parts.
 */
#include "jobs/PartRotationChoice.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "geometry/Part.h"
#include "jobs/JobPart.h"
#include "jobs/PartRotator.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>

namespace {

constexpr double FreeStep = 360;
// The search may turn the part any way round.
constexpr double LowestTurn = 0;
constexpr double HighestTurn = 360;

}  // namespace

double RotationStepOf(const PartRotationChoice& choice)
{
    switch (choice.limit) {
    case PartRotationChoice::LimitFixed: return 0;
    case PartRotationChoice::LimitStep: return choice.step;
    default: return FreeStep;
    }
}

double PartGoalAim(const JobPart& part, int goal)
{
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const Gauge* gauge = materials ? materials->gauge(part.material, part.gauge) : nullptr;
    if (!gauge)
        return 0;
    const Size sheet = gauge->sheetSize();
    return goal == PartRotator::GoalShortSide ? std::min(sheet.width(), sheet.height())
                                              : std::max(sheet.width(), sheet.height());
}

// The rotator deletes its working copy when it goes, so the angle is read before the return. An
// aim of 0 finds nothing for a side goal, since no distance is below 0.
double PartGoalAngle(JobPart& part, int goal, double aim)
{
    PartRotator rotator(&part, LowestTurn, HighestTurn);
    if (!rotator.optimiseGoal(goal, aim) || !rotator.part)
        return 0;
    return rotator.part->angle;
}

std::vector<JobPart*> ApplyPartRotation(const std::vector<JobPart*>& parts, const PartRotationChoice& choice)
{
    std::vector<JobPart*> kept;
    for (JobPart* part : parts) {
        if (!part)
            continue;
        if (part->placed > 0) {
            kept.push_back(part);
            continue;
        }
        // Set first, so that isRotationFree is asked of the part with its new limit.
        part->rotationStep = RotationStepOf(choice);
        if (part->isRotationFree()) {
            part->setSetAngle(choice.angle);
        } else {
            // The set angle is cleared so that an earlier turn does not stay beside the fixed
            // angle.
            part->fixedAngle = choice.angle;
            part->clearSetAngle();
        }
    }
    return kept;
}
