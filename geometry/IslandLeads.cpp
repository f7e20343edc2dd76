// Single leads of an island as the sheet's lead tool sees them: found under the pointer, removed, and
// placed at a new point, where the cut then starts. The island keeps one lead record, so a placed lead
// moves the start instead of adding a second pierce.

#include "geometry/ContourWork.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"

#include <memory>

int Island::leadCount() const
{
    int n = 0;
    for (const IslandPath* path : paths)
        if (path && path->isLeadIn())
            ++n;
    return n;
}

int Island::leadAt(const Point3& point, double tolerance) const
{
    int best = -1;
    double bestDistance = tolerance;
    int n = 0;
    for (const IslandPath* path : paths) {
        if (!path || !path->isLeadIn())
            continue;
        for (const PathElement* element : path->elements) {
            if (!element)
                continue;
            double d = point.distanceTo(element->closestPoint(point));
            if (d < bestDistance) {
                bestDistance = d;
                best = n;
            }
        }
        ++n;
    }
    return best;
}

bool Island::removeLead(int index)
{
    int n = 0;
    for (int i = 0; i < paths.count(); ++i) {
        IslandPath* path = paths.at(i);
        if (!path || !path->isLeadIn())
            continue;
        if (n++ != index)
            continue;
        paths.removeAt(i, true);
        invalidate(false);
        if (leadCount() == 0)
            removeLeads();
        return true;
    }
    return false;
}

PathElement* Island::addLead(const Point3& point, double length, const ElementIterator& position)
{
    ElementIterator at(position);
    if (at.island != this || !at.isValid() || IsLeadPath(at.path()) || !(length > 0))
        return nullptr;
    Lead settings(lead);
    settings.inLength = length;
    if (settings.inKind == 0)
        settings.inKind = 1;
    // The start moves with the old record; the new one is built once at the new start.
    if (!moveStartTo(point, &at, false, 0))
        return nullptr;
    applyLeads(settings);
    for (int i = paths.count() - 1; i >= 0; --i) {
        IslandPath* path = paths.at(i);
        if (path && path->isLeadIn())
            for (int e = path->count() - 1; e >= 0; --e)
                if (path->element(e))
                    return path->element(e);
    }
    return nullptr;
}

IslandPath* Island::previewLead(const Point3& point, double length, const ElementIterator& position) const
{
    ElementIterator at(position);
    if (at.island != this || !at.isValid())
        return nullptr;
    std::unique_ptr<Island> copy(clone());
    ElementIterator onCopy(at);
    onCopy.attach(copy.get(), true);
    if (!copy->addLead(point, length, onCopy))
        return nullptr;
    for (IslandPath* path : copy->paths)
        if (path && path->isLeadIn())
            return path->clone();
    return nullptr;
}

bool Island::setLeadSettings(double length, int setting, int flag)
{
    if (length < 0 || setting < 0)
        return false;
    Lead settings(lead);
    settings.inKind = setting;
    settings.inLength = length;
    settings.outKind = flag ? setting : 0;
    settings.outLength = flag ? length : 0;
    return applyLeads(settings);
}

void Island::refreshCut()
{
    invalidate(true);
    applyDirection();
}
