/*
 * Writes and reads the function codes of a cutter, a marker, a printer and a drill. The selected
 * tool's name picks a set of codes, and the select, on, off and deselect calls write from that
 * set, so each depends on the last selection. A remembered tool state keeps repeated on or off
 * calls from writing twice. Reload settings are only stored when they arrive and take effect at
 * the program end. In the other direction, a code line becomes a command block, or changes the
 * units or motion mode used for reading what follows.
 */
#include "plugins/p57post/P57PostProcessor.h"

#include <cstring>

// The sets are static, so a returned pointer stays valid after the tool changes. The result is
// null for a tool that matches none of the four, and callers have to check for that.
const P57PostProcessor::ToolCodes* P57PostProcessor::toolCodes() const
{
    static const ToolCodes cutting = {nullptr, "7", "8", nullptr};
    static const ToolCodes marking = {"11", "9", "10", "12"};
    static const ToolCodes printing = {"15", "13", "14", "16"};
    static const ToolCodes drilling = {"11", "9", "10", "12"};
    if (isCuttingTool())
        return &cutting;
    if (toolIs("MT4"))
        return &marking;
    if (toolIs("PT1"))
        return &printing;
    if (toolIs("DT1"))
        return &drilling;
    return nullptr;
}

void P57PostProcessor::programStart(int number)
{
    remark("%i", number);
    chooseStartTable(number, "79+1", "79+2");
    lastMCode = -1;
}

void P57PostProcessor::programEnd()
{
    // A stored value of 0 counts as no reload, even after autoReload was called.
    endProgramWithReload(autoload && autoloadValue != 0, "103+", autoloadValue, "99");
}

void P57PostProcessor::autoReload(int value, int)
{
    autoload = 1;
    autoloadValue = value;
}

void P57PostProcessor::dwell(double seconds)
{
    // The time is written in whole milliseconds, so 0.25 s becomes "41+250". Anything below one
    // millisecond, zero and negative times included, gives the bare code.
    if (seconds >= 0.001)
        writeBlock("41+%1.0f", seconds * 1000);
    else
        writeBlock("41");
}

void P57PostProcessor::endOfSheet(int move, int park, double gap)
{
    endSheetOnTables(move, park, gap, "79+3");
}

void P57PostProcessor::toolSelect(const char* code)
{
    if (!code || toolCode.equals(code))
        return;
    toolCode.assign(code);
    // The lookup has to follow the assignment, because toolCodes works from the stored name.
    const ToolCodes* codes = toolCodes();
    if (codes && codes->select)
        writeBlock("%s", codes->select);
}

void P57PostProcessor::toolDeselect()
{
    // The tool goes off while its name is still stored, so the off code comes from its own set.
    toolOff();
    const ToolCodes* codes = toolCodes();
    if (codes && codes->deselect) {
        writeBlock("%s", codes->deselect);
        // Dropping the old name lets the same tool be selected again later. Otherwise toolSelect
        // would take it for a repeat and write no code.
        toolCode.assign("CT");
    }
}

void P57PostProcessor::toolOn()
{
    if (toolState == 1)
        return;
    // Kerf goes out ahead of the on code, and toolOff reverses this: a cutter writes 30, 7 and
    // later 8, 38.
    if (isCuttingTool())
        applyKerfSetting();
    const ToolCodes* codes = toolCodes();
    // All four sets have an on and an off code, so checking the set itself is enough. Select and
    // deselect can be null and are tested separately.
    if (codes)
        writeBlock("%s", codes->on);
    if (isCuttingTool() || toolIs("MT4")) {
        writeFeed(cutFeed());
        // The empty block ends the line that holds the feed. When the feed is unchanged nothing is
        // pending, and no line is written.
        writeBlock("%s", "");
    } else if (toolIs("PT1")) {
        dwell(hostNumber("TI25", 0));
    }
    toolState = 1;
}

void P57PostProcessor::toolOff()
{
    if (toolState == 2)
        return;
    const ToolCodes* codes = toolCodes();
    if (codes)
        writeBlock("%s", codes->off);
    if (isCuttingTool())
        kerfOff();
    toolState = 2;
}

void P57PostProcessor::text(const char* printed, double x, double y, double, double, double)
{
    if (!toolIs("PT1") || !printed)
        return;
    // The head prints while it moves along x: the text's length at the tool's character size and spacing.
    const double length =
        (static_cast<double>(std::strlen(printed)) + 3) * hostNumber("TI22", 0) * hostNumber("TI45", 0);
    // With TI22 at 2 and TI45 at 1.5, "ABC" gives (3 + 3) * 2 * 1.5 = 18, so the head moves to x +
    // 18. If the host lacks either number, the length is 0.
    remark(">1<%s", printed);
    toolOn();
    moveLinear(x + length, y, nullptr);
}

const char* P57PostProcessor::globalSupport(const char* tool)
{
    // Asking also selects: the tool becomes the current one and its select code may be written. A
    // null tool leaves the selection alone, and the answer is for the current tool.
    toolSelect(tool);
    if (isCuttingTool())
        return "TI02,TI06,TI08,TI10";
    if (toolIs("MT4"))
        return "TI03,TI06,TI22,TI23,TI24,TI25";
    if (toolIs("PT1"))
        return "TI03,TI06,TI22,TI23,TI24,TI25,TI45";
    if (toolIs("DT1"))
        return "TI24";
    return nullptr;
}

const char* P57PostProcessor::detailSupport(const char* tool)
{
    return cuttingDetailSupport(tool);
}

int P57PostProcessor::textCapability(const char* tool)
{
    return tool && std::strstr(tool, "PT") ? 1 : 0;
}

PplArgs* P57PostProcessor::parseOther(const char* line, int& at)
{
    if (!line)
        return nullptr;
    const int end = static_cast<int>(std::strlen(line));
    // This moves the position past the code, so parseNumber can read what follows: "41+250" gives
    // 250 * 0.001 = 0.25 s.
    const int code = parseInt(line, at);
    const double x = transform.currentX();
    const double y = transform.currentY();
    PplArgs* args = nullptr;
    switch (code) {
    case 0: args = PplArgsWith(PplStopCommand, {}); break;
    case 7: args = PplArgsWith(PplToolOnCommand, {x, y}, "CT"); break;
    case 8:
    case 10:
    case 14: args = PplArgsWith(PplToolOffCommand, {}); break;
    case 9: args = PplArgsWith(PplToolOnCommand, {x, y}, "MT"); break;
    case 11:
    case 15: args = PplArgsWith(PplToolSelectCommand, {}, "MT"); break;
    case 12:
    case 16: args = PplArgsWith(PplToolDeselectCommand, {}); break;
    case 13: args = PplArgsWith(PplToolOnCommand, {x, y}, "PT"); break;
    case 29: args = PplArgsWith(PplKerfCommand, {1}); break;
    case 30: args = PplArgsWith(PplKerfCommand, {2}); break;
    case 38: args = PplArgsWith(PplKerfCommand, {0}); break;
    case 39: args = PplArgsWith(PplFeedCommand, {parseNumber(line, at, '.')}); break;
    case 41: args = PplArgsWith(PplDwellCommand, {parseNumber(line, at, '.') * 0.001}); break;
    case 64:
    case 90:
    case 99:
    case 103: args = PplArgsWith(PplEndOfProgramCommand, {}); break;
    case 70:
        args = PplArgsWith(PplUnitsCommand, {1});
        inchUnits();
        break;
    case 71:
        args = PplArgsWith(PplUnitsCommand, {0});
        metricUnits();
        break;
    // Motion codes change how later coordinates are read but answer no block.
    case 81: relativeMotion(); break;
    case 82: absoluteMotion(); break;
    default: break;
    }
    // The whole line counts as used, even for an unknown code, so the 4 in "103+4" is dropped and
    // the caller still sees the position move on.
    at = end;
    return args;
}
