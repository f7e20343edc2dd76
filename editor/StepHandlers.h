#pragma once
// The four handler tables of the command engine, kind by kind: what a step does when it starts, when a
// point is clicked or typed, when the pointer moves, and when the user ends it (stop 0; the right button).
// A kind missing from a table does nothing there.

#include "foundation/Point3.h"
#include "foundation/String.h"

#include <vector>

class PartCanvas;

using StartStepHandler = int (*)(PartCanvas& canvas, String& prompt);
using ClickStepHandler = int (*)(PartCanvas& canvas, const Point3& point, int byMouse);
using MoveStepHandler = int (*)(PartCanvas& canvas, const Point3& point);
using FinishStepHandler = int (*)(PartCanvas& canvas, int stop);

StartStepHandler StartHandlerOf(int kind);
ClickStepHandler ClickHandlerOf(int kind);
MoveStepHandler MoveHandlerOf(int kind);
FinishStepHandler FinishHandlerOf(int kind);

// The kinds of the start table in their order.
std::vector<int> StartHandlerKinds();
// The action kinds whose start still only ends the command with a message: their families come later.
std::vector<int> PendingActionKinds();

// The stop value of the last driver call, shared by every canvas: 0 a normal start, else a forced advance.
int& StepStopValue();
