#pragma once
// The handlers of the editing commands' action steps: the transforms (erase, copy, rotate, align, mirror,
// stretch, arrays), the cuts and joins (offset, trim, extend, break, fillet, chamfer, repair) and the
// sheet-metal features (stitches, slits, notches, tags, perpendiculars, slotted holes). The engine's
// tables list them by step kind.

#include "foundation/Point3.h"
#include "foundation/String.h"

class PartCanvas;

// The largest number of elements an array may make: a slip of the keyboard must not exhaust memory.
constexpr double MaxArrayElements = 1000000;

// --- transforms (TransformSteps.cpp)
int StartDoErase(PartCanvas& c, String& prompt);
int StartDuplicateSelection(PartCanvas& c, String& prompt);
int StartRefPoint(PartCanvas& c, String& prompt);
int StartDoRefs(PartCanvas& c, String& prompt);
int StartDoRotate(PartCanvas& c, String& prompt);
int StartDoAlign(PartCanvas& c, String& prompt);
int StartAlignBase(PartCanvas& c, String& prompt);
int StartDoAlign2(PartCanvas& c, String& prompt);
int StartDoMirror(PartCanvas& c, String& prompt);
int StartDoStretch(PartCanvas& c, String& prompt);
int StartDoArray(PartCanvas& c, String& prompt);
int StartDoRectArray(PartCanvas& c, String& prompt);
int StartDoPolarArray(PartCanvas& c, String& prompt);
int ClickDoAlign2(PartCanvas& c, const Point3& point, int byMouse);
int ClickDoStretch(PartCanvas& c, const Point3& point, int byMouse);
int MoveDoAlign2(PartCanvas& c, const Point3& point);
int MoveDoStretch(PartCanvas& c, const Point3& point);
int FinishDoAlign2(PartCanvas& c, int stop);
int FinishDoStretch(PartCanvas& c, int stop);

// The scale factors of a stretch about the base b with the reference r towards the point p: an axis on
// which r does not differ from b keeps scale 1 (x) or the sign of the reference (y).
Point3 StretchFactors(const Point3& b, const Point3& r, const Point3& p, double tolerance);
// How many elements an array of the copies makes of the picked elements; arrays above MaxArrayElements
// are refused.
bool ArrayTooLarge(double copies, double pickedElements);

// --- cuts and joins (CutJoinSteps.cpp)
int StartOffsetDistance(PartCanvas& c, String& prompt);
int ClickOffsetDistance(PartCanvas& c, const Point3& point, int byMouse);
int MoveOffsetDistance(PartCanvas& c, const Point3& point);
int FinishOffsetDistance(PartCanvas& c, int stop);
int StartDoOffset(PartCanvas& c, String& prompt);
int ClickTrimPoint(PartCanvas& c, const Point3& point, int byMouse);
int FinishTrimPoint(PartCanvas& c, int stop);
int StartDoTrim(PartCanvas& c, String& prompt);
int StartDoExtend(PartCanvas& c, String& prompt);
int StartDoBreak(PartCanvas& c, String& prompt);
int StartDoFillet(PartCanvas& c, String& prompt);
int StartChamferCorner(PartCanvas& c, String& prompt);
int StartDoChamfer(PartCanvas& c, String& prompt);
int StartDoCustRepair(PartCanvas& c, String& prompt);

// --- sheet-metal features (FeatureSteps.cpp)
int StartDoStitch(PartCanvas& c, String& prompt);
int FinishDoStitch(PartCanvas& c, int stop);
int StartDoSlit(PartCanvas& c, String& prompt);
int StartDoVeeNotch(PartCanvas& c, String& prompt);
int StartDoTag(PartCanvas& c, String& prompt);
int StartDoSlopingNotch(PartCanvas& c, String& prompt);
int StartDoJunctionNotch(PartCanvas& c, String& prompt);
int StartDoRectNotch(PartCanvas& c, String& prompt);
int StartDoPerp(PartCanvas& c, String& prompt);
int StartDoSlottedHole(PartCanvas& c, String& prompt);

// --- tools (ToolSteps.cpp)
int StartSetRelativeInput(PartCanvas& c, String& prompt);
int StartDoGridSpacing(PartCanvas& c, String& prompt);
int StartDoZoom(PartCanvas& c, String& prompt);
int StartShowLength(PartCanvas& c, String& prompt);
int StartDoCommon(PartCanvas& c, String& prompt);
int StartDoTrueText(PartCanvas& c, String& prompt);
int StartDoToolUse(PartCanvas& c, String& prompt);

// --- dimensions and labels (DimensionSteps.cpp)
int StartDoLinearDim(PartCanvas& c, String& prompt);
int StartDoAlignedDim(PartCanvas& c, String& prompt);
int StartDoRadialDim(PartCanvas& c, String& prompt);
int StartDoAngularDim(PartCanvas& c, String& prompt);
int StartDoLabel(PartCanvas& c, String& prompt);
int StartDimTextDefault(PartCanvas& c, String& prompt);
int StartPlaceDimText(PartCanvas& c, String& prompt);
// The actions that put a new shape on the part, whose text a following point step drags.
bool IsShapeAction(int kind);
// The part's newest shape follows the point (its text and measure); 1 when it changed.
int TrackNewestShape(PartCanvas& c, const Point3& point);
