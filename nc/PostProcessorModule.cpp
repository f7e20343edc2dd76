/*
 * Passes the host's calls on to one plug-in library and brings its answers back. Each forwarding
 * method goes through a private helper chosen by argument shape, or through find directly; both
 * cast the looked-up address to an export type and call it. Texts going out are made non-null, and
 * answered texts are copied into a String before another call can replace them. HostArgs carries
 * the value block for exports that take one, and the last block stays readable after the call.
 * collectToolSupport and setUnitsAndMotion combine several exports into one step for the host.
 */
#include "nc/PostProcessorModule.h"

#include "foundation/File.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolRecords.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {
// One double serves all HostArgs objects, so two references from indexes outside their blocks name
// the same place.
double HostArgsMissingValue = 0;

// A text handed to the plug-in: never null, so the plug-in need not test.
const char* ModuleText(const char* text)
{
    return text ? text : "";
}

// A text the plug-in answered, copied at once: it stays valid only until that export's next call.
String ModuleAnswer(const char* text)
{
    return String(text ? text : "");
}
}

// The trailing () zeroes the new array, so values not yet set read as 0. With a count of zero or
// less no array is made and args keeps its empty state.
HostArgs::HostArgs(int32_t code, int32_t count)
{
    args.code = code;
    if (count > 0) {
        args.values = new double[count]();
        args.count = count;
    }
}

// delete[] accepts null, so a block without values or text needs no test. Only arrays made by this
// class may end here; a block from PPLParse was made by the plug-in and goes back through
// PPLDiscard.
HostArgs::~HostArgs()
{
    delete[] args.values;
    delete[] args.text;
}

// With a count of 3, indexes 0 to 2 reach the array, while -1 and 3 give the shared double.
double& HostArgs::value(int i)
{
    if (i < 0 || i >= args.count) {
        HostArgsMissingValue = 0;
        return HostArgsMissingValue;
    }
    return args.values[i];
}

// Null leaves the present text as it is. The new copy is complete before the old text is deleted,
// so a block's own text() may be passed in.
void HostArgs::setText(const char* text)
{
    if (!text)
        return;
    size_t n = std::strlen(text);
    // One more than the length, so that the memcpy below brings the terminator along.
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    delete[] args.text;
    args.text = copy;
}

PostProcessorModule::PostProcessorModule(const char* path, bool quiet) : PluginLibrary(path, quiet) {}

PostProcessorModule::~PostProcessorModule() = default;

// Names are logged whatever reportMissing says, one to a line. A null name is ignored.
void PostProcessorModule::noteMissingExport(const char* exportName)
{
    if (!exportName || missing.find(exportName) > 0)
        return;
    missing.append(exportName);
    missing.appendChar('\n');
}

// The flag counts only here, when the log is read, so it may be set after the calls that filled
// the log.
String PostProcessorModule::missingExports() const
{
    return reportMissing ? missing : String();
}

// Without a path, the name inherited from PluginLibrary stands in.
String PostProcessorModule::fileName() const
{
    return FileNamePart(path().isEmpty() ? name.c_str() : path().c_str(), false);
}

// The block is built before the lookup, so args() holds the values even when the export is missing
// and the answer is 0. As the plug-in gets the block's address, what it writes there can be read
// through args() afterwards. The text must not point into the previous block, which is freed
// first.
int PostProcessorModule::callWithValues(const char* exportName, const char* text, std::initializer_list<double> values)
{
    lastArgs.reset();
    lastArgs = std::make_unique<HostArgs>(-1, static_cast<int32_t>(values.size()));
    lastArgs->setText(text);
    int i = 0;
    // For the values {1.5, 2.0} the block has count 2, with 1.5 at index 0 and 2.0 at index 1.
    for (double value : values)
        lastArgs->value(i++) = value;
    auto function = find<PplBlockExport>(exportName);
    if (!function)
        return 0;
    function(lastArgs->block());
    return 1;
}

// The cast in find is unchecked, so a name may come through here only if its export takes nothing
// and answers nothing. The same holds for each helper below and its own signature.
void PostProcessorModule::callVoid(const char* exportName)
{
    if (auto function = find<PplVoidExport>(exportName))
        function();
}

void PostProcessorModule::callPoint(const char* exportName, double x, double y)
{
    if (auto function = find<PplPointExport>(exportName))
        function(x, y);
}

void PostProcessorModule::callArc(const char* exportName, double endX, double endY, double centreX, double centreY)
{
    if (auto function = find<PplArcExport>(exportName))
        function(endX, endY, centreX, centreY);
}

void PostProcessorModule::callInt(const char* exportName, int value)
{
    if (auto function = find<PplIntExport>(exportName))
        function(value);
}

// A missing export gives 0.0, which the caller can't tell from a real answer of zero.
double PostProcessorModule::callDouble(const char* exportName)
{
    auto function = find<PplDoubleExport>(exportName);
    return function ? function() : 0.0;
}

String PostProcessorModule::callText(const char* exportName)
{
    auto function = find<PplTextExport>(exportName);
    return function ? ModuleAnswer(function()) : String();
}

// The copy of the code lives until the answer has become a String, so an answer that points into
// the argument is still valid when it is copied.
String PostProcessorModule::callToolText(const char* exportName, const char* toolCode)
{
    auto function = find<PplToolTextExport>(exportName);
    CharBuffer code(ModuleText(toolCode));
    return function ? ModuleAnswer(function(code.c_str())) : String();
}

void PostProcessorModule::PPLSlowCorner(double first, double second)
{
    if (auto function = find<PplSlowCornerExport>("PPLSlowCorner"))
        function(first, second);
}

// This asks for a number, whereas PPLDoHeightFreeze further down calls a different export that
// answers nothing. The same goes for the thaw pair, so neither can replace the other.
double PostProcessorModule::PPLHeightFreeze() { return callDouble("PPLHeightFreeze"); }
double PostProcessorModule::PPLHeightThaw() { return callDouble("PPLHeightThaw"); }
double PostProcessorModule::PPLPierceSize() { return callDouble("PPLPierceSize"); }
double PostProcessorModule::PPLCurrentFeed() { return callDouble("PPLCurrentFeed"); }
void PostProcessorModule::PPLAtHome(int corner) { callInt("PPLAtHome", corner); }

// The plug-in writes through the two addresses. If the export is missing x and y keep their
// values, so the caller should set them beforehand.
void PostProcessorModule::PPLAtCorner(int corner, double& x, double& y)
{
    if (auto function = find<PplAtCornerExport>("PPLAtCorner"))
        function(corner, &x, &y);
}

void PostProcessorModule::PPLMainUnit(int unit) { callInt("PPLMainUnit", unit); }
void PostProcessorModule::PPLSetKerf(int value) { callInt("PPLSetKerf", value); }
void PostProcessorModule::PPLSetDecimalPlaces(int count) { callInt("PPLSetDecimalPlaces", count); }

void PostProcessorModule::PPLInitialise(int corner, double width, double length, double unitFactor, double scale,
                                        double originX, double originY)
{
    if (auto function = find<PplInitialiseExport>("PPLInitialise"))
        function(corner, width, length, unitFactor, scale, originX, originY);
}

int PostProcessorModule::PPLFileClose()
{
    auto function = find<PplFileCloseExport>("PPLFileClose");
    return function ? function() : 0;
}

// A null path reaches the plug-in as an empty text, and a missing export answers 0.
int PostProcessorModule::PPLFileCreate(const char* path, int binary)
{
    auto function = find<PplFileCreateExport>("PPLFileCreate");
    CharBuffer copy(ModuleText(path));
    return function ? function(copy.c_str(), binary) : 0;
}

int PostProcessorModule::PPLFileErase(const char* path)
{
    auto function = find<PplFileEraseExport>("PPLFileErase");
    CharBuffer copy(ModuleText(path));
    return function ? function(copy.c_str()) : 0;
}

void PostProcessorModule::PPLProgramEnd(int move, int park, double gap)
{
    if (auto function = find<PplProgramEndExport>("PPLProgramEnd"))
        function(move, park, gap);
}

void PostProcessorModule::PPLRemark(const char* format, ...)
{
    // Looked up before formatting, so a plug-in without remarks costs no formatting work.
    auto function = find<PplRemarkExport>("PPLRemark");
    if (!function)
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    String formatted;
    formatted.formatV(format ? format : "", args);
    va_end(args);
    // Cut to 1,023 characters, as the plug-in's own formatting would.
    std::strncpy(text, formatted.c_str(), sizeof text - 1);
    // strncpy adds no terminator when the text fills all 1,023 places, so it is set here. Of a
    // remark of 2,000 characters the first 1,023 are passed on.
    text[sizeof text - 1] = '\0';
    function("%s", text);
}

void PostProcessorModule::PPLAutoReload(int value, int second)
{
    if (auto function = find<PplAutoReloadExport>("PPLAutoReload"))
        function(value, second);
}

void PostProcessorModule::PPLMetricUnits() { callVoid("PPLMetricUnits"); }
void PostProcessorModule::PPLInchUnits() { callVoid("PPLInchUnits"); }
void PostProcessorModule::PPLRelativeMotion() { callVoid("PPLRelativeMotion"); }
void PostProcessorModule::PPLAbsoluteMotion() { callVoid("PPLAbsoluteMotion"); }
void PostProcessorModule::PPLTraverseTo(double x, double y) { callPoint("PPLTraverseTo", x, y); }
void PostProcessorModule::PPLLineTo(double x, double y) { callPoint("PPLLineTo", x, y); }
void PostProcessorModule::PPLPierce(double x, double y) { callPoint("PPLPierce", x, y); }
void PostProcessorModule::PPLClockwiseCircle(double x, double y) { callPoint("PPLClockwiseCircle", x, y); }
void PostProcessorModule::PPLAnticlockwiseCircle(double x, double y) { callPoint("PPLAnticlockwiseCircle", x, y); }

void PostProcessorModule::PPLPark(double x, double y)
{
    // This calls lookUp rather than find, because PPLPark is optional: its absence has a
    // replacement and must not enter the log of missing exports.
    if (auto function = reinterpret_cast<PplPointExport>(lookUp("PPLPark", true))) {
        function(x, y);
        return;
    }
    // The remark comes first, so that it stands ahead of the move it explains. Both calls use
    // find, so either export is logged if it is missing too.
    PPLRemark("PARK");
    PPLTraverseTo(x, y);
}

void PostProcessorModule::PPLClockwiseArcTo(double endX, double endY, double centreX, double centreY)
{
    callArc("PPLClockwiseArcTo", endX, endY, centreX, centreY);
}

void PostProcessorModule::PPLAnticlockwiseArcTo(double endX, double endY, double centreX, double centreY)
{
    callArc("PPLAnticlockwiseArcTo", endX, endY, centreX, centreY);
}

void PostProcessorModule::PPLText(const char* text, double x, double y, double a, double b, double c)
{
    auto function = find<PplTextOutExport>("PPLText");
    CharBuffer copy(ModuleText(text));
    if (function)
        function(copy.c_str(), x, y, a, b, c);
}

void PostProcessorModule::PPLToolSelect(const char* toolCode)
{
    auto function = find<PplToolSelectExport>("PPLToolSelect");
    CharBuffer copy(ModuleText(toolCode));
    if (function)
        function(copy.c_str());
}

void PostProcessorModule::PPLToolDeselect() { callVoid("PPLToolDeselect"); }
void PostProcessorModule::PPLToolOn() { callVoid("PPLToolOn"); }
void PostProcessorModule::PPLToolOff() { callVoid("PPLToolOff"); }
void PostProcessorModule::PPLLeadInStart() { callVoid("PPLLeadInStart"); }
void PostProcessorModule::PPLLeadInEnd() { callVoid("PPLLeadInEnd"); }
void PostProcessorModule::PPLLeadOutStart() { callVoid("PPLLeadOutStart"); }
void PostProcessorModule::PPLLeadOutEnd() { callVoid("PPLLeadOutEnd"); }
void PostProcessorModule::PPLDoHeightEnable() { callVoid("PPLDoHeightEnable"); }
void PostProcessorModule::PPLDoHeightDisable() { callVoid("PPLDoHeightDisable"); }
void PostProcessorModule::PPLDoHeightFreeze() { callVoid("PPLDoHeightFreeze"); }
void PostProcessorModule::PPLDoHeightThaw() { callVoid("PPLDoHeightThaw"); }

void PostProcessorModule::PPLMultipleTorches(int count, double spacing, const char* text)
{
    auto function = find<PplMultipleTorchesExport>("PPLMultipleTorches");
    CharBuffer copy(ModuleText(text));
    if (function)
        function(count, spacing, copy.c_str());
}

String PostProcessorModule::PPLToolSupport() { return callText("PPLToolSupport"); }
String PostProcessorModule::PPLFeatureSupport() { return callText("PPLFeatureSupport"); }
String PostProcessorModule::PPLQuestionSupport() { return callText("PPLQuestionSupport"); }
String PostProcessorModule::PPLGlobalSupport(const char* code) { return callToolText("PPLGlobalSupport", code); }
String PostProcessorModule::PPLDetailSupport(const char* code) { return callToolText("PPLDetailSupport", code); }
String PostProcessorModule::PPLConditionSupport(const char* code) { return callToolText("PPLConditionSupport", code); }

// A missing export answers 0, the same as a plug-in that itself answers 0.
int PostProcessorModule::PPLTextCapability(const char* toolCode)
{
    auto function = find<PplTextCapabilityExport>("PPLTextCapability");
    CharBuffer copy(ModuleText(toolCode));
    return function ? function(copy.c_str()) : 0;
}

// The plug-in reads and moves the position through its address; without the export it stays
// unchanged and the result is null. The copy of the line ends with this call, so the returned
// block can't rely on pointers into it.
PplArgs* PostProcessorModule::PPLParse(const char* line, int32_t& position)
{
    auto function = find<PplParseExport>("PPLParse");
    CharBuffer copy(ModuleText(line));
    return function ? function(copy.c_str(), &position) : nullptr;
}

// The bytes go over uncopied and with their length, since a zero byte among them would end a text
// copy early.
PplArgs* PostProcessorModule::PPLParseBinary(const unsigned char* buffer, int32_t& position, int32_t length)
{
    auto function = find<PplParseBinaryExport>("PPLParseBinary");
    return function ? function(buffer, &position, length) : nullptr;
}

void PostProcessorModule::PPLDiscard(PplArgs* block)
{
    if (auto function = find<PplDiscardExport>("PPLDiscard"))
        function(block);
}

void PostProcessorModule::PPLActiveFeatures(const char* features)
{
    auto function = find<PplActiveFeaturesExport>("PPLActiveFeatures");
    CharBuffer copy(ModuleText(features));
    if (function)
        function(copy.c_str());
}

// Three answers of the plug-in are read into the same items: the global list with 0 as last
// argument, then the detail and condition lists with 1.
void PostProcessorModule::collectToolSupport(const char* toolCode, DynPtrArray<ToolItem>& items)
{
    ToolBaseFile base(1);
    String supported = PPLToolSupport();
    String global = PPLGlobalSupport(toolCode);
    // Runs before the host adds codes of its own, so it gets the global list as the plug-in
    // answered it.
    ToolBaseFile::defaultToolItems(toolCode, supported.c_str(), global);
    // TI34 is added for every plug-in, and TI116 accompanies TI03. A global answer of "TI01,TI03"
    // becomes "TI01,TI03,TI34,TI116".
    global.append(",TI34");
    if (global.find("TI03") > 0)
        global.append(",TI116");
    base.readToolItems(global.c_str(), items, 0);
    String detail = PPLDetailSupport(toolCode);
    // The detail list gets TI116 by the same rule but no TI34, so "TI03" becomes "TI03,TI116".
    if (detail.find("TI03") > 0)
        detail.append(",TI116");
    base.readToolItems(detail.c_str(), items, 1);
    // The condition list is read just as the plug-in answers it, with no codes added.
    String condition = PPLConditionSupport(toolCode);
    base.readToolItems(condition.c_str(), items, 1);
}

// The plug-in is asked anew on each call. An item with an empty code is not supported, whatever
// the answer holds.
bool PostProcessorModule::supportsCondition(const char* toolCode, const ToolItem& item)
{
    String answer = PPLConditionSupport(toolCode);
    return !item.code.isEmpty() && answer.find(item.code.c_str()) > 0;
}

// One units export and one motion export are called each time, units first, so neither setting
// depends on what an earlier program left behind.
void PostProcessorModule::setUnitsAndMotion(bool inches, bool relative)
{
    if (inches)
        PPLInchUnits();
    else
        PPLMetricUnits();
    if (relative)
        PPLRelativeMotion();
    else
        PPLAbsoluteMotion();
}
