#include "plugins/zovizpost/ZovizPostProcessor.h"

#include <cstring>

namespace {
bool ZovizHasFeature(const PluginString& features, const char* code)
{
    return std::strstr(features.c_str(), code) != nullptr;
}
}

void ZovizPostProcessor::programStart(int number)
{
    wadr2 = ZovizHasFeature(activeFeatures, "FT0") ? 1 : 0;
    kerfOnce = ZovizHasFeature(activeFeatures, "FT*20") ? 1 : 0;
    noProgramNumberBlock = ZovizHasFeature(activeFeatures, "FT*26") ? 1 : 0;
    zeroAfterAbsolute = ZovizHasFeature(activeFeatures, "FT*27") ? 1 : 0;
    remark("%i", number);
    writeBlock("%%");
    if (!noProgramNumberBlock)
        writeBlock("P%i", number);
    kerfLocked = 0;
    remark(wadr2 ? "WADR2" : "STD WADR");
    chooseStartTable(number, "M79 T1", "M79 T2");
    lastMCode = -1;
    torchNumber = 1;
    heightControlOn = 1;
}

void ZovizPostProcessor::programEnd()
{
    endProgramWithReload(autoload != 0, "G103 Q", autoloadValue, "M30");
}

void ZovizPostProcessor::autoReload(int value, int)
{
    autoload = 1;
    autoloadValue = value;
}

void ZovizPostProcessor::moveLinear(double x, double y, const char*)
{
    // The lead-in's own moves are held back until the cut's feed is known.
    deferring = leadIn;
    if (!leadIn && !leadOut)
        writeFeed(cutFeed());
    flushDeferred();
    WordAddressPostProcessor::moveLinear(x, y, nullptr);
}

void ZovizPostProcessor::moveArcClockwise(double endX, double endY, double centreX, double centreY, const char*)
{
    deferring = 0;
    writeFeed(smallArcFeed(centreX, centreY));
    flushDeferred();
    WordAddressPostProcessor::moveArcClockwise(endX, endY, centreX, centreY, nullptr);
}

void ZovizPostProcessor::moveArcAnticlockwise(double endX, double endY, double centreX, double centreY,
                                              const char*)
{
    deferring = 0;
    writeFeed(smallArcFeed(centreX, centreY));
    flushDeferred();
    WordAddressPostProcessor::moveArcAnticlockwise(endX, endY, centreX, centreY, nullptr);
}

void ZovizPostProcessor::dwell(double seconds)
{
    if (seconds >= 0.1)
        writeBlock("G04 F%1.1f", seconds);
    else
        writeBlock("G04");
}

void ZovizPostProcessor::kerfLeft(double, double)
{
    if (kerfState == 1 || kerfLocked)
        return;
    kerfLocked = kerfOnce;
    writeBlock("G41");
    kerfState = 1;
}

void ZovizPostProcessor::kerfRight(double, double)
{
    if (kerfState == 2 || kerfLocked)
        return;
    kerfLocked = kerfOnce;
    writeBlock("G42");
    kerfState = 2;
}

void ZovizPostProcessor::kerfOff()
{
    if (kerfState == 0 || kerfLocked)
        return;
    writeBlock("G40");
    kerfState = 0;
}

void ZovizPostProcessor::absoluteMotion()
{
    WordAddressPostProcessor::absoluteMotion();
    if (zeroAfterAbsolute)
        setPosition(0, 0);
}

void ZovizPostProcessor::toolSelect(const char* code)
{
    if (!code || toolCode.equals(code))
        return;
    toolCode.assign(code);
    if (toolIs("MT4")) {
        torchNumber = PluginWholePart(hostNumber("TI01", 1));
        writeBlock("M71 T%i", torchNumber);
    } else if (toolIs("DT1")) {
        torchNumber = PluginWholePart(hostNumber("TI01", 2));
        writeBlock("M71 T%i", torchNumber);
    }
}

void ZovizPostProcessor::toolDeselect()
{
    toolOff();
    if (toolIs("MT4") || toolIs("DT1")) {
        writeBlock("M70 T%i", torchNumber);
        toolCode.assign("CT");
    }
}

const char* ZovizPostProcessor::toolWord(bool on) const
{
    if (isCuttingTool())
        return on ? (wadr2 ? "M03" : "M04") : (wadr2 ? "M05" : "M03");
    if (toolIs("MT4"))
        return on ? "M08" : (wadr2 ? "M09" : "M07");
    if (toolIs("DT1"))
        return on ? (wadr2 ? "M07" : "M10") : (wadr2 ? "M07" : "M09");
    return nullptr;
}

void ZovizPostProcessor::setHeightControl(int on)
{
    if (on == heightControlOn)
        return;
    writeBlock(on ? "M15" : "M14");
    heightControlOn = on;
}

void ZovizPostProcessor::toolOn()
{
    if (toolState == 1)
        return;
    if (isCuttingTool()) {
        applyKerfSetting();
        writeBlock("%s", toolWord(true));
        if (hostNumber("TI104", 0) != 0)
            dwell(hostNumber("TI07", 0));
        toolState = 1;
        setHeightControl(hostNumber("TI91", 0) <= hostNumber("CC03", 0) ? 1 : 0);
    } else if (toolIs("MT4")) {
        writeBlock("M08");
        toolState = 1;
    } else if (toolIs("DT1")) {
        writeBlock("%s", toolWord(true));
        toolState = 1;
        if (hostNumber("TI104", 0) != 0)
            dwell(hostNumber("TI07", 0));
    }
}

void ZovizPostProcessor::toolOff()
{
    if (toolState == 2)
        return;
    if (isCuttingTool()) {
        setHeightControl(1);
        writeBlock("%s", toolWord(false));
        kerfOff();
        toolState = 2;
    } else if (toolIs("MT4") || toolIs("DT1")) {
        writeBlock("%s", toolWord(false));
        toolState = 2;
    }
}

void ZovizPostProcessor::endOfSheet(int move, int park, double gap)
{
    endSheetOnTables(move, park, gap, "M79 T3");
}

const char* ZovizPostProcessor::globalSupport(const char* code)
{
    toolSelect(code);
    if (isCuttingTool())
        return "TI02,TI06,TI08,TI10,TI104,TI17,TI18,TI91";
    if (toolIs("MT4"))
        return "TI01,TI03,TI06,TI22,TI23,TI24,TI25";
    if (toolIs("DT1"))
        return "TI01,TI24,TI07,TI104";
    return nullptr;
}

const char* ZovizPostProcessor::detailSupport(const char* code)
{
    return cuttingDetailSupport(code);
}

PplArgs* ZovizPostProcessor::toolOnCommand(const char* text)
{
    PplArgs* args = PplArgsCreate(PplToolOnCommand, 2);
    if (args) {
        PplArgsText(args, text);
        *PplArgsValue(args, 0) = transform.currentX();
        *PplArgsValue(args, 1) = transform.currentY();
    }
    return args;
}

PplArgs* ZovizPostProcessor::parseControllerWord(const char* group)
{
    if (!group)
        return nullptr;
    if (std::strchr(group, 'G')) {
        switch (intAfter(group, "G")) {
        case 40:
        case 41:
        case 42: {
            PplArgs* args = PplArgsCreate(PplKerfCommand, 1);
            if (args)
                *PplArgsValue(args, 0) = intAfter(group, "G") - 40;
            return args;
        }
        case 70:
        case 71: {
            PplArgs* args = PplArgsCreate(PplUnitsCommand, 1);
            if (args)
                *PplArgsValue(args, 0) = intAfter(group, "G") == 70 ? 1 : 0;
            return args;
        }
        case 90:
            WordAddressPostProcessor::absoluteMotion();
            return nullptr;
        case 91:
            relativeMotion();
            return nullptr;
        default:
            return PplArgsCreate(PplNoCommand, 0);
        }
    }
    if (std::strchr(group, 'M')) {
        lastMCode = intAfter(group, "M");
        switch (lastMCode) {
        case 0: return PplArgsCreate(PplStopCommand, 0);
        case 3:
        case 20: return wadr2 ? toolOnCommand("CT") : PplArgsCreate(PplToolOffCommand, 0);
        case 4: return wadr2 ? nullptr : toolOnCommand("CT");
        case 5: return wadr2 ? PplArgsCreate(PplToolOffCommand, 0) : nullptr;
        case 7:
        case 9: return PplArgsCreate(PplToolOffCommand, 0);
        case 8: return toolOnCommand("MT");
        case 10: return wadr2 ? nullptr : toolOnCommand("DT");
        case 21: return wadr2 ? PplArgsCreate(PplToolOffCommand, 0) : toolOnCommand("CT");
        default: return PplArgsCreate(PplNoCommand, 0);
        }
    }
    if (std::strchr(group, 'T')) {
        const int t = intAfter(group, "T");
        struct ZovizSelector {
            const char* selector;
            const char* text;
        };
        static const ZovizSelector selectors[] = {{"STMT4", "MT"}, {"STDT1", "DT"}};
        // The marker is tried first, then the drill, each with its own TI01; the M word stays for both.
        PplArgs* result = nullptr;
        for (const ZovizSelector& entry : selectors) {
            if (result)
                break;
            hostNumber(entry.selector, 0);
            if (t == PluginWholePart(hostNumber("TI01", 0))) {
                if (lastMCode == 71) {
                    result = PplArgsCreate(PplToolSelectCommand, 0);
                    if (result)
                        PplArgsText(result, entry.text);
                    toolCode.assign(entry.text);
                } else if (lastMCode == 70) {
                    result = PplArgsCreate(PplToolDeselectCommand, 0);
                }
            }
        }
        lastMCode = -1;
        return result ? result : PplArgsCreate(PplNoCommand, 0);
    }
    return nullptr;
}
