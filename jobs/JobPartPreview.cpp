/*
 * Gathers what a part preview shows of a job part into one record and passes that record to the
 * view.
 */
#include "jobs/JobPartPreview.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/PartPreviewView.h"

namespace {

// The take-off switch the part previews read for the insulation outlines.
bool ShowsInsulationOutlines()
{
    return GetDatabase().takeoff().partOption != 0;
}

} // namespace

PreviewJobPart JobPartPreview(JobPart* part)
{
    PreviewJobPart shown;
    if (!part)
        return shown;
    const JobItem* item = part->owner;
    // The output copy is new and belongs to the caller, so it travels with the record. It is null
    // for a part without geometry, which the insulation step below tests before dereferencing it.
    shown.outputPart = part->makeOutputPart(OutputUnturned);
    shown.jobItem = item;
    shown.showCutOutline = !item || !item->isPartItem();
    shown.rotationAngle = part->fixedAngle;
    shown.rotationRange = part->rotationStep;
    shown.secondAngle = part->setAngle;
    if (shown.outputPart && shown.showCutOutline && item && item->insulation.isSet() && ShowsInsulationOutlines()) {
        double dx = 0, dy = 0;
        item->insulation.dimensionOffsets(dx, dy);
        shown.insulationOutline = InsulationOutline(*shown.outputPart, dx, dy);
    }
    return shown;
}

void ShowJobPart(PartPreviewView& view, JobPart* part, bool keepBox)
{
    const PreviewJobPart shown = JobPartPreview(part);
    // Without a part the view gets null, not the empty record. The record is a local and ends with
    // this call.
    view.setJobPart(part ? &shown : nullptr, keepBox);
}
