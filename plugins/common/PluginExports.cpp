/*
 * Turns the host's C calls into work on one controller object shared by the whole process. An
 * export typically writes a trace line, tests the controller pointer, then calls a method, sets a
 * field or writes an answer into the host's block. Exports that take a block go through
 * ShellWithBlock where the controller may need to look at that block, so the current block is in
 * place before the method runs. PluginInstallController puts the controller in place and Destroy
 * removes it, while the trace writer has its own life and works with no controller present.
 */
#include "plugins/common/PluginExports.h"

#include "plugins/common/PostProcessor.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

// Every export checks the controller first: a call before Create, after Destroy or into TWMAIN's idle
// copy answers the host's fallback for a missing export and does nothing, instead of following null.

namespace {
// Owns the controller: PluginInstallController and Destroy are the two places that change this
// pointer and delete what it held.
PostProcessor* TheController = nullptr;
// Null while nothing is recorded. Destroy leaves it set, so calls made after the controller is
// gone are still traced.
PluginCallTrace TheCallTrace = nullptr;

void ShellTrace(const char* format, ...) PLUGIN_PRINTF(1, 2);
// Formats nothing when no writer is installed, though the caller's arguments, ShellBlockText
// included, have been evaluated by then.
void ShellTrace(const char* format, ...)
{
    if (!TheCallTrace)
        return;
    va_list args;
    va_start(args, format);
    char* line = PluginFormatV(format, args);
    va_end(args);
    // A failed format reaches the writer as an empty line, never as null. The line is freed right
    // after the call, so a writer that wants to keep it has to copy it.
    TheCallTrace(line ? line : "");
    std::free(line);
}

// A block as the trace shows it: its values in brackets and its text, if any.
PluginString ShellBlockText(const PplArgs* block)
{
    // A block with the values 1.5 and 2 and the text A becomes [1.5 2] "A". The result is returned
    // by value, and the temporary lives until the end of the caller's full expression, which is
    // why its c_str() can be passed straight to ShellTrace.
    PluginString text;
    if (!block) {
        text.assign("(null)");
        return text;
    }
    text.assign("[");
    // Testing values as well as count makes a block that has a count but a null array print as []
    // instead of being read.
    for (int i = 0; i < block->count && block->values; ++i)
        text.appendFormat(i ? " %.6g" : "%.6g", block->values[i]);
    text.append("]");
    if (block->text)
        text.appendFormat(" \"%s\"", block->text);
    return text;
}

// The block becomes the controller's current block before anything reads it.
PostProcessor* ShellWithBlock(PplArgs* block)
{
    // A null block is stored too and replaces the previous one. With no controller the result is
    // null, so callers put their whole action inside the test of it.
    if (TheController)
        TheController->currentBlock = block;
    return TheController;
}

// Neither this function nor its callers compare i with the block's count, so they rely on
// PplArgsValue to answer a pointer that can be read for the index given.
double ShellBlockValue(PplArgs* block, int i)
{
    return *PplArgsValue(block, i);
}

// Writes over the host's own block, so the answer comes back in the slot that may have held the
// first argument. Arguments have to be read before this runs.
void ShellAnswer(PplArgs* block, double value)
{
    *PplArgsValue(block, 0) = value;
}
}

PostProcessor* PluginController()
{
    return TheController;
}

// A null controller answers 0 and leaves the installed one working. Otherwise ownership passes
// here, and the old controller is deleted first, so the argument must not be the one already
// installed.
int32_t PluginInstallController(PostProcessor* controller)
{
    if (!controller)
        return 0;
    delete TheController;
    TheController = controller;
    return 1;
}

void PluginSetCallTrace(PluginCallTrace trace)
{
    TheCallTrace = trace;
}

// The size test accepts a larger table, whose extra slots are simply not used, and refuses a
// smaller one, where reading a later slot would run past its end. A context without a table is
// refused, while no context at all is accepted.
bool PluginContextUsable(const PplHostContext* context)
{
    return !context || (context->operations && context->operations->size >= sizeof(PplHostOperations));
}

// --- life cycle

PPL_EXPORT void Destroy(void)
{
    ShellTrace("Destroy");
    PostProcessor* controller = TheController;
    // Cleared before the delete, so an export reached while the destructor runs finds no
    // controller instead of a half-destroyed one. A second Destroy deletes null, which does
    // nothing.
    TheController = nullptr;
    delete controller;
}

// Needs no controller, so the host can compare versions before it calls Create.
PPL_EXPORT int32_t FileVersion(void)
{
    ShellTrace("FileVersion");
    return PPL_FILE_VERSION;
}

// --- queries

PPL_EXPORT double PPLCurrentFeed(void)
{
    ShellTrace("PPLCurrentFeed");
    return TheController ? TheController->currentFeed : 0.0;
}

PPL_EXPORT double PPLEdgeApproach(void)
{
    ShellTrace("PPLEdgeApproach");
    // This and the next three queries pass a fixed name to hostNumber on every call and keep no
    // copy of the answer here.
    return TheController ? TheController->hostNumber("TI02", 0) : 0.0;
}

PPL_EXPORT double PPLHeightFreeze(void)
{
    ShellTrace("PPLHeightFreeze");
    return TheController ? TheController->hostNumber("TI17", 0) : 0.0;
}

PPL_EXPORT double PPLHeightThaw(void)
{
    ShellTrace("PPLHeightThaw");
    return TheController ? TheController->hostNumber("TI18", 0) : 0.0;
}

PPL_EXPORT double PPLTextSize(void)
{
    ShellTrace("PPLTextSize");
    return TheController ? TheController->hostNumber("TI22", 0) : 0.0;
}

PPL_EXPORT double PPLPierceSize(void)
{
    ShellTrace("PPLPierceSize");
    return TheController ? TheController->pierceSize() : 0.0;
}

// --- set-up

PPL_EXPORT void PPLInitialise(int32_t corner, double width, double length, double unitFactor, double scale,
                              double originX, double originY)
{
    ShellTrace("PPLInitialise %d %.6g %.6g %.6g %.6g %.6g %.6g", corner, width, length, unitFactor, scale, originX,
               originY);
    if (TheController)
        TheController->initialise(corner, width, length, unitFactor, scale, originX, originY);
}

PPL_EXPORT void PPLSetDecimalPlaces(int32_t count)
{
    ShellTrace("PPLSetDecimalPlaces %d", count);
    if (TheController)
        TheController->setDecimalPlaces(count);
}

// Stored as passed, without running a controller method. PPLSetKerf works the same way, so a
// plug-in has no method to override for either and reads the field when it needs it.
PPL_EXPORT void PPLMainUnit(int32_t unit)
{
    ShellTrace("PPLMainUnit %d", unit);
    if (TheController)
        TheController->mainUnit = unit;
}

PPL_EXPORT void PPLSetKerf(int32_t setting)
{
    ShellTrace("PPLSetKerf %d", setting);
    if (TheController)
        TheController->kerfSetting = setting;
}

PPL_EXPORT void PPLMetricUnits(void)
{
    ShellTrace("PPLMetricUnits");
    if (TheController)
        TheController->metricUnits();
}

PPL_EXPORT void PPLInchUnits(void)
{
    ShellTrace("PPLInchUnits");
    if (TheController)
        TheController->inchUnits();
}

PPL_EXPORT void PPLRelativeMotion(void)
{
    ShellTrace("PPLRelativeMotion");
    if (TheController)
        TheController->relativeMotion();
}

PPL_EXPORT void PPLAbsoluteMotion(void)
{
    ShellTrace("PPLAbsoluteMotion");
    if (TheController)
        TheController->absoluteMotion();
}

PPL_EXPORT void PPLAtHome(int32_t corner)
{
    ShellTrace("PPLAtHome %d", corner);
    if (TheController)
        TheController->atHomeCorner(corner);
}

PPL_EXPORT void PPLAt(PplArgs* block)
{
    ShellTrace("PPLAt %s", ShellBlockText(block).c_str());
    if (PostProcessor* controller = ShellWithBlock(block)) {
        // Values 0 and 1 are x and y. The flag set next records that a start position was given,
        // which the coordinates alone could not tell, since 0, 0 is a valid position.
        controller->transform.setCurrentPosition(ShellBlockValue(block, 0), ShellBlockValue(block, 1));
        controller->startPositionSet = 1;
    }
}

PPL_EXPORT void PPLSetHome(PplArgs* block)
{
    ShellTrace("PPLSetHome %s", ShellBlockText(block).c_str());
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->homeX = ShellBlockValue(block, 0);
        controller->homeY = ShellBlockValue(block, 1);
    }
}

// Writes only when both pointers are given, because cornerPoint fills both by reference. The
// answer is the y pointer whatever happened, so a non-null result does not show that a corner was
// written.
PPL_EXPORT double* PPLAtCorner(int32_t corner, double* x, double* y)
{
    ShellTrace("PPLAtCorner %d", corner);
    if (TheController && x && y)
        TheController->cornerPoint(corner, *x, *y);
    return y;
}

PPL_EXPORT void PPLActiveFeatures(const char* features)
{
    ShellTrace("PPLActiveFeatures \"%s\"", features ? features : "");
    if (TheController)
        TheController->activeFeatures.assign(features);
}

PPL_EXPORT void PPLUserResponses(PplArgs* block)
{
    ShellTrace("PPLUserResponses %s", ShellBlockText(block).c_str());
    // A null block counts as one without text: both pass null to assign.
    if (PostProcessor* controller = ShellWithBlock(block))
        controller->userResponses.assign(block ? block->text : nullptr);
}

PPL_EXPORT void PPLSuppressRemarks(PplArgs* block)
{
    ShellTrace("PPLSuppressRemarks %s", ShellBlockText(block).c_str());
    // Block values are doubles, so whole-number settings pass through PluginWholePart on their way
    // into the controller.
    if (PostProcessor* controller = ShellWithBlock(block))
        controller->suppressRemarks(PluginWholePart(ShellBlockValue(block, 0)));
}

PPL_EXPORT void PPLSheetRange(PplArgs* block)
{
    ShellTrace("PPLSheetRange %s", ShellBlockText(block).c_str());
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->firstSheet = PluginWholePart(ShellBlockValue(block, 0));
        controller->lastSheet = PluginWholePart(ShellBlockValue(block, 1));
    }
}

PPL_EXPORT void PPLExpand(PplArgs* block)
{
    ShellTrace("PPLExpand %s", ShellBlockText(block).c_str());
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->expandValue = PluginWholePart(ShellBlockValue(block, 0));
        // Each new expand value clears the flag, so no state from an earlier value carries over.
        controller->expandFlag = 0;
    }
}

PPL_EXPORT void PPLActivateLathe(PplArgs* block)
{
    ShellTrace("PPLActivateLathe %s", ShellBlockText(block).c_str());
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->latheMode = PluginWholePart(ShellBlockValue(block, 0));
        controller->latheValue = ShellBlockValue(block, 1);
    }
}

// --- files

PPL_EXPORT int32_t PPLFileCreate(const char* fileName, int32_t binary)
{
    // The trace shows a null name as an empty text, but the pointer goes on to the controller as
    // received. Other exports that take a text, such as PPLToolSelect, do the same.
    ShellTrace("PPLFileCreate \"%s\" %d", fileName ? fileName : "", binary);
    return TheController ? TheController->fileCreate(fileName, binary) : 0;
}

PPL_EXPORT int32_t PPLFileClose(void)
{
    ShellTrace("PPLFileClose");
    return TheController ? TheController->fileClose() : 0;
}

PPL_EXPORT int32_t PPLFileErase(const char* fileName)
{
    ShellTrace("PPLFileErase \"%s\"", fileName ? fileName : "");
    return TheController ? TheController->fileErase(fileName) : 0;
}

// --- program and drawing

PPL_EXPORT void PPLProgramStart(PplArgs* block)
{
    ShellTrace("PPLProgramStart %s", ShellBlockText(block).c_str());
    if (PostProcessor* controller = ShellWithBlock(block)) {
        // Both fields are set before programStart, so an override can already read them. Values 1
        // to 3 are not unpacked here; the controller can reach them through its current block.
        controller->programNumber = PluginWholePart(ShellBlockValue(block, 0));
        controller->sheetFlags = PluginWholePart(ShellBlockValue(block, 4));
        controller->programStart(controller->programNumber);
    }
}

PPL_EXPORT void PPLPartStart(PplArgs* block)
{
    ShellTrace("PPLPartStart %s", ShellBlockText(block).c_str());
    if (PostProcessor* controller = ShellWithBlock(block))
        controller->partStart();
}

PPL_EXPORT void PPLProgramEnd(int32_t move, int32_t park, double gap)
{
    ShellTrace("PPLProgramEnd %d %d %.6g", move, park, gap);
    if (!TheController)
        return;
    // The order matters: whatever endOfSheet writes has to come ahead of what programEnd writes,
    // and nextTable runs once the program is finished. Only endOfSheet receives the host's
    // arguments.
    TheController->endOfSheet(move, park, gap);
    TheController->programEnd();
    TheController->nextTable();
}

PPL_EXPORT void PPLPark(double x, double y)
{
    ShellTrace("PPLPark %.6g %.6g", x, y);
    if (TheController)
        TheController->park(x, y);
}

PPL_EXPORT void PPLSubroutineStart(int32_t number)
{
    ShellTrace("PPLSubroutineStart %d", number);
    if (TheController)
        TheController->subroutineStart(number);
}

// Takes the block the host's block call passes; the routine itself needs nothing of it.
PPL_EXPORT void PPLSubroutineEnd(PplArgs* block)
{
    ShellTrace("PPLSubroutineEnd %s", ShellBlockText(block).c_str());
    if (PostProcessor* controller = ShellWithBlock(block))
        controller->subroutineEnd();
}

PPL_EXPORT void PPLSubroutineCall(int32_t number, double a, double b, double c)
{
    ShellTrace("PPLSubroutineCall %d %.6g %.6g %.6g", number, a, b, c);
    // The second and third arguments change places: a host call with 7, 1, 2, 3 reaches the
    // controller as 7, 2, 1, 3. The trace line keeps the host's order.
    if (TheController)
        TheController->subroutineCall(number, b, a, c);
}

PPL_EXPORT void PPLRemark(const char* format, ...)
{
    // Tested before the trace, unlike in the other exports, because the trace shows the finished
    // text and formatting it needs a valid format. A remark without a controller therefore leaves
    // no trace line.
    if (!TheController || !format)
        return;
    va_list args;
    va_start(args, format);
    char* text = PluginFormatV(format, args);
    va_end(args);
    ShellTrace("PPLRemark \"%s\"", text ? text : "");
    // The text is freed as soon as this returns, so the controller has to copy what it keeps. It
    // may be null when formatting could not get memory.
    TheController->remarkText(text);
    std::free(text);
}

PPL_EXPORT void PPLAutoReload(int32_t value, int32_t second)
{
    ShellTrace("PPLAutoReload %d %d", value, second);
    if (TheController)
        TheController->autoReload(value, second);
}

PPL_EXPORT void PPLTraverseTo(double x, double y)
{
    // The host supplies no word for the block, so traverseTo gets null and every override has to
    // cope with that.
    ShellTrace("PPLTraverseTo %.6g %.6g", x, y);
    if (TheController)
        TheController->traverseTo(x, y, nullptr);
}

PPL_EXPORT void PPLLineTo(double x, double y)
{
    ShellTrace("PPLLineTo %.6g %.6g", x, y);
    if (TheController)
        TheController->lineTo(x, y);
}

PPL_EXPORT void PPLClockwiseArcTo(double endX, double endY, double centreX, double centreY)
{
    ShellTrace("PPLClockwiseArcTo %.6g %.6g %.6g %.6g", endX, endY, centreX, centreY);
    if (TheController)
        TheController->clockwiseArcTo(endX, endY, centreX, centreY);
}

PPL_EXPORT void PPLAnticlockwiseArcTo(double endX, double endY, double centreX, double centreY)
{
    ShellTrace("PPLAnticlockwiseArcTo %.6g %.6g %.6g %.6g", endX, endY, centreX, centreY);
    if (TheController)
        TheController->anticlockwiseArcTo(endX, endY, centreX, centreY);
}

PPL_EXPORT void PPLClockwiseCircle(double centreX, double centreY)
{
    ShellTrace("PPLClockwiseCircle %.6g %.6g", centreX, centreY);
    if (TheController)
        TheController->clockwiseCircle(centreX, centreY);
}

PPL_EXPORT void PPLAnticlockwiseCircle(double centreX, double centreY)
{
    ShellTrace("PPLAnticlockwiseCircle %.6g %.6g", centreX, centreY);
    if (TheController)
        TheController->anticlockwiseCircle(centreX, centreY);
}

PPL_EXPORT void PPLText(const char* text, double x, double y, double a, double b, double c)
{
    ShellTrace("PPLText \"%s\" %.6g %.6g %.6g %.6g %.6g", text ? text : "", x, y, a, b, c);
    if (TheController)
        TheController->text(text, x, y, a, b, c);
}

PPL_EXPORT void PPLToolSelect(const char* toolCode)
{
    ShellTrace("PPLToolSelect \"%s\"", toolCode ? toolCode : "");
    if (TheController)
        TheController->toolSelect(toolCode);
}

// Stamps out one export per operation without arguments. The export's name also becomes its trace
// line, so the two cannot drift apart.
#define PPL_FORWARD(exportName, operation) \
    PPL_EXPORT void exportName(void)       \
    {                                      \
        ShellTrace(#exportName);           \
        if (TheController)                 \
            TheController->operation();    \
    }

PPL_FORWARD(PPLToolDeselect, toolDeselect)
PPL_FORWARD(PPLToolOn, toolOn)
PPL_FORWARD(PPLToolOff, toolOff)
PPL_FORWARD(PPLLeadInStart, leadInStart)
PPL_FORWARD(PPLLeadInEnd, leadInEnd)
PPL_FORWARD(PPLOverBurn, overBurn)
PPL_FORWARD(PPLLeadOutStart, leadOutStart)
PPL_FORWARD(PPLLeadOutEnd, leadOutEnd)
PPL_FORWARD(PPLDoHeightEnable, heightEnable)
PPL_FORWARD(PPLDoHeightDisable, heightDisable)
PPL_FORWARD(PPLDoHeightFreeze, heightFreeze)
PPL_FORWARD(PPLDoHeightThaw, heightThaw)

#undef PPL_FORWARD

PPL_EXPORT void PPLPierce(double x, double y)
{
    ShellTrace("PPLPierce %.6g %.6g", x, y);
    if (TheController)
        TheController->pierce(x, y);
}

PPL_EXPORT void PPLCross(double x, double y)
{
    ShellTrace("PPLCross %.6g %.6g", x, y);
    if (TheController)
        TheController->cross(x, y);
}

PPL_EXPORT void PPLMultipleTorches(int32_t count, double spacing, const char* text)
{
    ShellTrace("PPLMultipleTorches %d %.6g \"%s\"", count, spacing, text ? text : "");
    // A null or empty text becomes "MT" here, so the controller receives a non-empty one. The
    // trace line is written earlier and shows the text as the host sent it.
    if (TheController)
        TheController->multipleTorches(count, spacing, text && text[0] ? text : "MT");
}

PPL_EXPORT void PPLSlowCorner(double first, double second)
{
    ShellTrace("PPLSlowCorner %.6g %.6g", first, second);
    if (TheController)
        TheController->slowCorner(first, second);
}

// --- capabilities

PPL_EXPORT const char* PPLToolSupport(void)
{
    ShellTrace("PPLToolSupport");
    // The pointer is handed on uncopied, so the controller has to keep the text alive until this
    // export is called again. The other support queries rely on the same rule.
    return TheController ? TheController->toolSupport() : nullptr;
}

PPL_EXPORT const char* PPLGlobalSupport(const char* toolCode)
{
    ShellTrace("PPLGlobalSupport \"%s\"", toolCode ? toolCode : "");
    return TheController ? TheController->globalSupport(toolCode) : nullptr;
}

PPL_EXPORT const char* PPLDetailSupport(const char* toolCode)
{
    ShellTrace("PPLDetailSupport \"%s\"", toolCode ? toolCode : "");
    return TheController ? TheController->detailSupport(toolCode) : nullptr;
}

PPL_EXPORT const char* PPLConditionSupport(const char* toolCode)
{
    ShellTrace("PPLConditionSupport \"%s\"", toolCode ? toolCode : "");
    return TheController ? TheController->conditionSupport(toolCode) : nullptr;
}

PPL_EXPORT const char* PPLFeatureSupport(void)
{
    ShellTrace("PPLFeatureSupport");
    return TheController ? TheController->featureSupport() : nullptr;
}

PPL_EXPORT const char* PPLQuestionSupport(void)
{
    ShellTrace("PPLQuestionSupport");
    return TheController ? TheController->questionSupport() : nullptr;
}

PPL_EXPORT int32_t PPLTextCapability(const char* toolCode)
{
    ShellTrace("PPLTextCapability \"%s\"", toolCode ? toolCode : "");
    return TheController ? TheController->textCapability(toolCode) : 0;
}

// --- answers through the block

#define PPL_BLOCK_ANSWER(exportName, expression)                  \
    PPL_EXPORT void exportName(PplArgs* block)                    \
    {                                                             \
        ShellTrace(#exportName " %s", ShellBlockText(block).c_str()); \
        if (PostProcessor* controller = ShellWithBlock(block))    \
            ShellAnswer(block, controller->expression);           \
    }

// The expression is evaluated after the block has become current and before ShellAnswer overwrites
// value 0. PPLMoreToolPasses depends on that order, as its argument and its answer share the slot.
// The names controller and block in an expression refer to the macro's own variables.
PPL_BLOCK_ANSWER(PPLToolRaise, toolRaise())
PPL_BLOCK_ANSWER(PPLToolLower, toolLower())
PPL_BLOCK_ANSWER(PPLMultiTorchCapability, multiTorchCapability())
PPL_BLOCK_ANSWER(PPLSkipSubs, skipSubs())
PPL_BLOCK_ANSWER(PPLMoreToolPasses, moreToolPasses(PluginWholePart(ShellBlockValue(block, 0))))
PPL_BLOCK_ANSWER(PPLVaporise, vaporise())
PPL_BLOCK_ANSWER(PPLRounding, rounding())

#undef PPL_BLOCK_ANSWER

PPL_EXPORT void PPLBinary(PplArgs* block)
{
    ShellTrace("PPLBinary %s", ShellBlockText(block).c_str());
    // Does not go through ShellWithBlock, so the controller's current block stays the one from an
    // earlier call.
    if (TheController)
        ShellAnswer(block, TheController->isBinary());
}

PPL_EXPORT void PPLPos(PplArgs* block)
{
    ShellTrace("PPLPos %s", ShellBlockText(block).c_str());
    if (PostProcessor* controller = ShellWithBlock(block)) {
        // Zeros are the answer if position leaves its arguments alone. The block is written only
        // after the call, so the controller still sees the host's original values in its current
        // block.
        double x = 0;
        double y = 0;
        controller->position(x, y);
        *PplArgsValue(block, 0) = x;
        *PplArgsValue(block, 1) = y;
    }
}

// --- parsing

PPL_EXPORT PplArgs* PPLParse(const char* line, int32_t* position)
{
    ShellTrace("PPLParse \"%s\" @%d", line ? line : "", position ? *position : -1);
    if (!TheController || !line || !position)
        return nullptr;
    // The controller works on a local copy, which is written back even when the answer is null, so
    // the host learns how far reading got. The block answered belongs to the plug-in and comes
    // back through PPLDiscard.
    int at = *position;
    PplArgs* args = TheController->parse(line, at);
    *position = at;
    return args;
}

PPL_EXPORT PplArgs* PPLParseBinary(const unsigned char* buffer, int32_t* position, int32_t length)
{
    // Binary data has no terminator, so the length goes along to bound the read, and the trace
    // shows position and length instead of the bytes.
    ShellTrace("PPLParseBinary @%d %d", position ? *position : -1, length);
    if (!TheController || !buffer || !position)
        return nullptr;
    int at = *position;
    PplArgs* args = TheController->parseBinary(buffer, at, length);
    *position = at;
    return args;
}

// Needs no controller, so a parsed block can still be given back after Destroy. It must be freed
// on this side, because the host has a different runtime and allocator.
PPL_EXPORT void PPLDiscard(PplArgs* block)
{
    ShellTrace("PPLDiscard %s", ShellBlockText(block).c_str());
    PplArgsDestroy(block);
}

PPL_EXPORT int32_t PPLPosition(const char* text, const char* wanted)
{
    ShellTrace("PPLPosition \"%s\" \"%s\"", text ? text : "", wanted ? wanted : "");
    if (!text || !wanted)
        return -1;
    // The answer is a zero-based offset and the search respects case: "Gas" in "PlasmaGas" gives
    // 6. An empty wanted text is found at 0, and -1 means not found or a null argument.
    const char* found = std::strstr(text, wanted);
    return found ? static_cast<int32_t>(found - text) : -1;
}
