#include "plugins/common/PluginExports.h"

#include "plugins/common/PostProcessor.h"

#include <cstdlib>
#include <cstring>

// Every export checks the controller first: a call before Create, after Destroy or into TWMAIN's idle
// copy answers the host's fallback for a missing export and does nothing, instead of following null.

namespace {
PostProcessor* TheController = nullptr;

int ShellWholePart(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

// The block becomes the controller's current block before anything reads it.
PostProcessor* ShellWithBlock(PplArgs* block)
{
    if (TheController)
        TheController->currentBlock = block;
    return TheController;
}

double ShellBlockValue(PplArgs* block, int i)
{
    return *PplArgsValue(block, i);
}

void ShellAnswer(PplArgs* block, double value)
{
    *PplArgsValue(block, 0) = value;
}
}

PostProcessor* PluginController()
{
    return TheController;
}

int32_t PluginInstallController(PostProcessor* controller)
{
    if (!controller)
        return 0;
    delete TheController;
    TheController = controller;
    return 1;
}

bool PluginContextUsable(const PplHostContext* context)
{
    return !context || (context->operations && context->operations->size >= sizeof(PplHostOperations));
}

// --- life cycle

PPL_EXPORT void Destroy(void)
{
    PostProcessor* controller = TheController;
    TheController = nullptr;
    delete controller;
}

PPL_EXPORT int32_t FileVersion(void)
{
    return PPL_FILE_VERSION;
}

// --- queries

PPL_EXPORT double PPLCurrentFeed(void)
{
    return TheController ? TheController->currentFeed : 0.0;
}

PPL_EXPORT double PPLEdgeApproach(void)
{
    return TheController ? TheController->hostNumber("TI02", 0) : 0.0;
}

PPL_EXPORT double PPLHeightFreeze(void)
{
    return TheController ? TheController->hostNumber("TI17", 0) : 0.0;
}

PPL_EXPORT double PPLHeightThaw(void)
{
    return TheController ? TheController->hostNumber("TI18", 0) : 0.0;
}

PPL_EXPORT double PPLTextSize(void)
{
    return TheController ? TheController->hostNumber("TI22", 0) : 0.0;
}

PPL_EXPORT double PPLPierceSize(void)
{
    return TheController ? TheController->pierceSize() : 0.0;
}

// --- set-up

PPL_EXPORT void PPLInitialise(int32_t corner, double width, double length, double unitFactor, double scale,
                              double originX, double originY)
{
    if (TheController)
        TheController->initialise(corner, width, length, unitFactor, scale, originX, originY);
}

PPL_EXPORT void PPLSetDecimalPlaces(int32_t count)
{
    if (TheController)
        TheController->setDecimalPlaces(count);
}

PPL_EXPORT void PPLMainUnit(int32_t unit)
{
    if (TheController)
        TheController->mainUnit = unit;
}

PPL_EXPORT void PPLSetKerf(int32_t setting)
{
    if (TheController)
        TheController->kerfSetting = setting;
}

PPL_EXPORT void PPLMetricUnits(void)
{
    if (TheController)
        TheController->metricUnits();
}

PPL_EXPORT void PPLInchUnits(void)
{
    if (TheController)
        TheController->inchUnits();
}

PPL_EXPORT void PPLRelativeMotion(void)
{
    if (TheController)
        TheController->relativeMotion();
}

PPL_EXPORT void PPLAbsoluteMotion(void)
{
    if (TheController)
        TheController->absoluteMotion();
}

PPL_EXPORT void PPLAtHome(int32_t corner)
{
    if (TheController)
        TheController->atHomeCorner(corner);
}

PPL_EXPORT void PPLAt(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->transform.setCurrentPosition(ShellBlockValue(block, 0), ShellBlockValue(block, 1));
        controller->startPositionSet = 1;
    }
}

PPL_EXPORT void PPLSetHome(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->homeX = ShellBlockValue(block, 0);
        controller->homeY = ShellBlockValue(block, 1);
    }
}

PPL_EXPORT double* PPLAtCorner(int32_t corner, double* x, double* y)
{
    if (TheController && x && y)
        TheController->cornerPoint(corner, *x, *y);
    return y;
}

PPL_EXPORT void PPLActiveFeatures(const char* features)
{
    if (TheController)
        TheController->activeFeatures.assign(features);
}

PPL_EXPORT void PPLUserResponses(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block))
        controller->userResponses.assign(block ? block->text : nullptr);
}

PPL_EXPORT void PPLSuppressRemarks(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block))
        controller->suppressRemarks(ShellWholePart(ShellBlockValue(block, 0)));
}

PPL_EXPORT void PPLSheetRange(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->firstSheet = ShellWholePart(ShellBlockValue(block, 0));
        controller->lastSheet = ShellWholePart(ShellBlockValue(block, 1));
    }
}

PPL_EXPORT void PPLExpand(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->expandValue = ShellWholePart(ShellBlockValue(block, 0));
        controller->expandFlag = 0;
    }
}

PPL_EXPORT void PPLActivateLathe(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->latheMode = ShellWholePart(ShellBlockValue(block, 0));
        controller->latheValue = ShellBlockValue(block, 1);
    }
}

// --- files

PPL_EXPORT int32_t PPLFileCreate(const char* fileName, int32_t binary)
{
    return TheController ? TheController->fileCreate(fileName, binary) : 0;
}

PPL_EXPORT int32_t PPLFileClose(void)
{
    return TheController ? TheController->fileClose() : 0;
}

PPL_EXPORT int32_t PPLFileErase(const char* fileName)
{
    return TheController ? TheController->fileErase(fileName) : 0;
}

// --- program and drawing

PPL_EXPORT void PPLProgramStart(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block)) {
        controller->programNumber = ShellWholePart(ShellBlockValue(block, 0));
        controller->sheetFlags = ShellWholePart(ShellBlockValue(block, 4));
        controller->programStart(controller->programNumber);
    }
}

PPL_EXPORT void PPLPartStart(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block))
        controller->partStart();
}

PPL_EXPORT void PPLProgramEnd(int32_t move, int32_t park, double gap)
{
    if (!TheController)
        return;
    TheController->endOfSheet(move, park, gap);
    TheController->programEnd();
    TheController->nextTable();
}

PPL_EXPORT void PPLPark(double x, double y)
{
    if (TheController)
        TheController->park(x, y);
}

PPL_EXPORT void PPLSubroutineStart(int32_t number)
{
    if (TheController)
        TheController->subroutineStart(number);
}

// Takes the block the host's block call passes; the routine itself needs nothing of it.
PPL_EXPORT void PPLSubroutineEnd(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block))
        controller->subroutineEnd();
}

PPL_EXPORT void PPLSubroutineCall(int32_t number, double a, double b, double c)
{
    if (TheController)
        TheController->subroutineCall(number, b, a, c);
}

PPL_EXPORT void PPLRemark(const char* format, ...)
{
    if (!TheController || !format)
        return;
    va_list args;
    va_start(args, format);
    char* text = PluginFormatV(format, args);
    va_end(args);
    TheController->remarkText(text);
    std::free(text);
}

PPL_EXPORT void PPLAutoReload(int32_t value, int32_t second)
{
    if (TheController)
        TheController->autoReload(value, second);
}

PPL_EXPORT void PPLTraverseTo(double x, double y)
{
    if (TheController)
        TheController->traverseTo(x, y, nullptr);
}

PPL_EXPORT void PPLLineTo(double x, double y)
{
    if (TheController)
        TheController->lineTo(x, y);
}

PPL_EXPORT void PPLClockwiseArcTo(double endX, double endY, double centreX, double centreY)
{
    if (TheController)
        TheController->clockwiseArcTo(endX, endY, centreX, centreY);
}

PPL_EXPORT void PPLAnticlockwiseArcTo(double endX, double endY, double centreX, double centreY)
{
    if (TheController)
        TheController->anticlockwiseArcTo(endX, endY, centreX, centreY);
}

PPL_EXPORT void PPLClockwiseCircle(double centreX, double centreY)
{
    if (TheController)
        TheController->clockwiseCircle(centreX, centreY);
}

PPL_EXPORT void PPLAnticlockwiseCircle(double centreX, double centreY)
{
    if (TheController)
        TheController->anticlockwiseCircle(centreX, centreY);
}

PPL_EXPORT void PPLText(const char* text, double x, double y, double a, double b, double c)
{
    if (TheController)
        TheController->text(text, x, y, a, b, c);
}

PPL_EXPORT void PPLToolSelect(const char* toolCode)
{
    if (TheController)
        TheController->toolSelect(toolCode);
}

#define PPL_FORWARD(exportName, operation) \
    PPL_EXPORT void exportName(void)       \
    {                                      \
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
    if (TheController)
        TheController->pierce(x, y);
}

PPL_EXPORT void PPLCross(double x, double y)
{
    if (TheController)
        TheController->cross(x, y);
}

PPL_EXPORT void PPLMultipleTorches(int32_t count, double spacing, const char* text)
{
    if (TheController)
        TheController->multipleTorches(count, spacing, text && text[0] ? text : "MT");
}

PPL_EXPORT void PPLSlowCorner(double first, double second)
{
    if (TheController)
        TheController->slowCorner(first, second);
}

// --- capabilities

PPL_EXPORT const char* PPLToolSupport(void)
{
    return TheController ? TheController->toolSupport() : nullptr;
}

PPL_EXPORT const char* PPLGlobalSupport(const char* toolCode)
{
    return TheController ? TheController->globalSupport(toolCode) : nullptr;
}

PPL_EXPORT const char* PPLDetailSupport(const char* toolCode)
{
    return TheController ? TheController->detailSupport(toolCode) : nullptr;
}

PPL_EXPORT const char* PPLConditionSupport(const char* toolCode)
{
    return TheController ? TheController->conditionSupport(toolCode) : nullptr;
}

PPL_EXPORT const char* PPLFeatureSupport(void)
{
    return TheController ? TheController->featureSupport() : nullptr;
}

PPL_EXPORT const char* PPLQuestionSupport(void)
{
    return TheController ? TheController->questionSupport() : nullptr;
}

PPL_EXPORT int32_t PPLTextCapability(const char* toolCode)
{
    return TheController ? TheController->textCapability(toolCode) : 0;
}

// --- answers through the block

#define PPL_BLOCK_ANSWER(exportName, expression)                  \
    PPL_EXPORT void exportName(PplArgs* block)                    \
    {                                                             \
        if (PostProcessor* controller = ShellWithBlock(block))    \
            ShellAnswer(block, controller->expression);           \
    }

PPL_BLOCK_ANSWER(PPLToolRaise, toolRaise())
PPL_BLOCK_ANSWER(PPLToolLower, toolLower())
PPL_BLOCK_ANSWER(PPLMultiTorchCapability, multiTorchCapability())
PPL_BLOCK_ANSWER(PPLSkipSubs, skipSubs())
PPL_BLOCK_ANSWER(PPLMoreToolPasses, moreToolPasses(ShellWholePart(ShellBlockValue(block, 0))))
PPL_BLOCK_ANSWER(PPLVaporise, vaporise())
PPL_BLOCK_ANSWER(PPLRounding, rounding())

#undef PPL_BLOCK_ANSWER

PPL_EXPORT void PPLBinary(PplArgs* block)
{
    if (TheController)
        ShellAnswer(block, TheController->isBinary());
}

PPL_EXPORT void PPLPos(PplArgs* block)
{
    if (PostProcessor* controller = ShellWithBlock(block)) {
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
    if (!TheController || !line || !position)
        return nullptr;
    int at = *position;
    PplArgs* args = TheController->parse(line, at);
    *position = at;
    return args;
}

PPL_EXPORT PplArgs* PPLParseBinary(const unsigned char* buffer, int32_t* position, int32_t length)
{
    if (!TheController || !buffer || !position)
        return nullptr;
    int at = *position;
    PplArgs* args = TheController->parseBinary(buffer, at, length);
    *position = at;
    return args;
}

PPL_EXPORT void PPLDiscard(PplArgs* block)
{
    PplArgsDestroy(block);
}

PPL_EXPORT int32_t PPLPosition(const char* text, const char* wanted)
{
    if (!text || !wanted)
        return -1;
    const char* found = std::strstr(text, wanted);
    return found ? static_cast<int32_t>(found - text) : -1;
}
