/*
 * Gives the model entities their neutral defaults: nothing stored, turns, moves, drawing and
 * extents ignored, and a null clone, so a subclass overrides whatever applies to it.
 */
#include "items/model/Def3D.h"

#include "foundation/DebugLog.h"
#include "items/model/Point3D.h"

int Def3D::io(Archive& archive)
{
    return archive.endBlock();
}

void Def3D::rotateAbout(const Point3D&, double, double, double) {}

void Def3D::translate(double, double, double) {}

void Def3D::draw(View3DSettings*) {}

void Def3D::dump()
{
    TheDebugLog().printf("\n Unknown Def3D");
}

void Def3D::extendExtents(Point3D&, Point3D&) {}

Def3D* Def3D::clone() const
{
    return nullptr;
}
