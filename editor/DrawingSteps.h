#pragma once
// The handlers of the drawing commands' action steps: polylines, arcs by points, tangent arcs, chains of
// three-point arcs, circles, rectangles, ellipses and the unrolled cylinder. The engine's tables list them
// by step kind.

#include "foundation/Point3.h"
#include "foundation/String.h"

class PartCanvas;

int StartLineStart(PartCanvas& c, String& prompt);
int StartLineSegment(PartCanvas& c, String& prompt);
int StartCloseLine(PartCanvas& c, String& prompt);
int StartArcStart(PartCanvas& c, String& prompt);
int StartArcEnd(PartCanvas& c, String& prompt);
int StartArcCentre(PartCanvas& c, String& prompt);
int StartArcAngles(PartCanvas& c, String& prompt);
int StartArcFromLast(PartCanvas& c, String& prompt);
int StartArcPoint(PartCanvas& c, String& prompt);
int StartCircleStep(PartCanvas& c, String& prompt);
int StartDoRectangle(PartCanvas& c, String& prompt);
int StartDoEllipse(PartCanvas& c, String& prompt);
int StartDoMapper(PartCanvas& c, String& prompt);

int ClickArcEnd(PartCanvas& c, const Point3& point, int byMouse);
int ClickArcCentre(PartCanvas& c, const Point3& point, int byMouse);
int ClickArcFromLast(PartCanvas& c, const Point3& point, int byMouse);

int MoveArcEnd(PartCanvas& c, const Point3& point);
int MoveArcCentre(PartCanvas& c, const Point3& point);
int MoveArcFromLast(PartCanvas& c, const Point3& point);

int FinishArcPoint(PartCanvas& c, int stop);
