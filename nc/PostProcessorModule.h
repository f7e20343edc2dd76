#pragma once
// The library of one post-processor plug-in, and the host's side of every export: each forwarding
// operation looks its export up by name at the moment of the call (a plug-in may lack any of them), calls
// it with the C types of the plug-in boundary, and answers the export's fallback when it is missing, noting
// the name once in a log that the NC writer reports.

#include "database/PluginLibrary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "plugins/common/PluginAbi.h"

#include <initializer_list>
#include <memory>

class ToolItem;

// An argument block made and freed on the host's side only.
class HostArgs {
public:
    HostArgs(int32_t code, int32_t count);
    ~HostArgs();
    HostArgs(const HostArgs&) = delete;
    HostArgs& operator=(const HostArgs&) = delete;

    PplArgs* block() { return &args; }
    // Value i; outside the block a shared double, zeroed on every such call, so a write to it is lost.
    double& value(int i);
    void setText(const char* text);
    const char* text() const { return args.text; }
    int count() const { return args.count; }

private:
    PplArgs args{};
};

class PostProcessorModule : public PluginLibrary {
public:
    // Loads the library by its full path; quiet: a library that will not load is not reported.
    PostProcessorModule(const char* path, bool quiet);
    ~PostProcessorModule();

    void noteMissingExport(const char* exportName);
    // The log when reportMissing is set, else empty.
    String missingExports() const;
    String fileName() const;
    // Calls a block export with a new block of the values (and a copy of the text); the block stays in
    // args() until the next such call. 1 when the export was found and called.
    int callWithValues(const char* exportName, const char* text, std::initializer_list<double> values);
    HostArgs* args() const { return lastArgs.get(); }

    // The tool items the plug-in lets the user set for a tool table's code, from TOOLBASE.TXT.
    void collectToolSupport(const char* toolCode, DynPtrArray<ToolItem>& items);
    bool supportsCondition(const char* toolCode, const ToolItem& item);

    // --- one forwarding operation per export
    void PPLSlowCorner(double first, double second);
    double PPLHeightFreeze();
    double PPLHeightThaw();
    double PPLPierceSize();
    double PPLCurrentFeed();
    void PPLAtHome(int corner);
    void PPLAtCorner(int corner, double& x, double& y);
    void PPLMainUnit(int unit);
    void PPLSetKerf(int value);
    void PPLSetDecimalPlaces(int count);
    void PPLInitialise(int corner, double width, double length, double unitFactor, double scale, double originX,
                       double originY);
    int PPLFileClose();
    int PPLFileCreate(const char* path, int binary);
    int PPLFileErase(const char* path);
    void PPLProgramEnd(int move, int park, double gap);
    // Formats the remark here (at most 1,023 characters) and passes it as the one argument of "%s", so the
    // plug-in writes it unchanged, percent signs included.
    void PPLRemark(const char* format, ...) STRING_PRINTF(2, 3);
    void PPLAutoReload(int value, int second);
    void PPLMetricUnits();
    void PPLInchUnits();
    void PPLRelativeMotion();
    void PPLAbsoluteMotion();
    void PPLTraverseTo(double x, double y);
    void PPLLineTo(double x, double y);
    void PPLPierce(double x, double y);
    void PPLClockwiseCircle(double centreX, double centreY);
    void PPLAnticlockwiseCircle(double centreX, double centreY);
    // A plug-in without PPLPark parks by a remark and a traverse.
    void PPLPark(double x, double y);
    void PPLClockwiseArcTo(double endX, double endY, double centreX, double centreY);
    void PPLAnticlockwiseArcTo(double endX, double endY, double centreX, double centreY);
    void PPLText(const char* text, double x, double y, double a, double b, double c);
    void PPLToolSelect(const char* toolCode);
    void PPLToolDeselect();
    void PPLToolOn();
    void PPLToolOff();
    void PPLLeadInStart();
    void PPLLeadInEnd();
    void PPLLeadOutStart();
    void PPLLeadOutEnd();
    void PPLDoHeightEnable();
    void PPLDoHeightDisable();
    void PPLDoHeightFreeze();
    void PPLDoHeightThaw();
    void PPLMultipleTorches(int count, double spacing, const char* text);
    String PPLToolSupport();
    String PPLFeatureSupport();
    String PPLQuestionSupport();
    String PPLGlobalSupport(const char* toolCode);
    String PPLDetailSupport(const char* toolCode);
    String PPLConditionSupport(const char* toolCode);
    int PPLTextCapability(const char* toolCode);
    // The plug-in's parsed block (hand it back with PPLDiscard), or null.
    PplArgs* PPLParse(const char* line, int32_t& position);
    PplArgs* PPLParseBinary(const unsigned char* buffer, int32_t& position, int32_t length);
    void PPLDiscard(PplArgs* block);
    void PPLActiveFeatures(const char* features);

    // The program's units and motion, as writing and reading a program both set them.
    void setUnitsAndMotion(bool inches, bool relative);

    int reportMissing = 0;

private:
    // The export now, or null after noting it.
    template <class Export> Export find(const char* exportName)
    {
        void* address = lookUp(exportName, true);
        if (!address)
            noteMissingExport(exportName);
        return reinterpret_cast<Export>(address);
    }
    void callVoid(const char* exportName);
    void callPoint(const char* exportName, double x, double y);
    void callArc(const char* exportName, double endX, double endY, double centreX, double centreY);
    void callInt(const char* exportName, int value);
    double callDouble(const char* exportName);
    String callText(const char* exportName);
    String callToolText(const char* exportName, const char* toolCode);

    String missing;
    std::unique_ptr<HostArgs> lastArgs;
};
