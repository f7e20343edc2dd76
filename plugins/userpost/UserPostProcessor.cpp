/*
 * Writes programs in the dialect MACHINE.CFG describes and reads programs back through the same
 * entries. A writing method looks up its key's template, fills it where values belong to it, and
 * passes the words on to the base. Moves go through the shared transform into machine coordinates
 * and then advance its current position, from which the next move, written or read, starts. Some
 * words are held back under the deferring flag until a later tool-on, pierce, feed or program end
 * releases them, which settles the order of traverse, tool selection and feed. The configuration
 * has to be loaded first, as its switches are copied into members then.
 */
#include "plugins/userpost/UserPostProcessor.h"

#include "plugins/common/EssiPostProcessor.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

UserPostProcessor::UserPostProcessor(PplHostContext* context) : PostProcessor(context)
{
    if (context && context->hostFolder) {
        char folder[MachineConfig::MaxLine + 1];
        // strncpy leaves no terminator when the folder fills the buffer, so one is set behind the
        // last place.
        std::strncpy(folder, context->hostFolder, MachineConfig::MaxLine);
        folder[MachineConfig::MaxLine] = '\0';
        machineFolder.assign(folder);
    }
}

bool UserPostProcessor::loadConfig()
{
    PluginString path(machineFolder.c_str());
    // The folder text is a prefix; one given without its separator still names the folder.
    const int n = path.length();
    if (n > 0 && path.characterAt(n - 1) != '\\' && path.characterAt(n - 1) != '/')
        path.append("\\");
    // With no folder given the bare file name remains, which opens in the current folder.
    path.append("MACHINE.CFG");
    if (!machineConfig.read(path.c_str()))
        return false;
    takeSwitches();
    return true;
}

void UserPostProcessor::loadConfigText(const char* text)
{
    // readText adds to what is there, so a fresh object is needed; the old entries, section and
    // underscore setting would otherwise carry over.
    machineConfig = MachineConfig();
    machineConfig.readText(text);
    takeSwitches();
}

// Must run after each load: the writers and the reader use these copies and do not ask the
// configuration again.
void UserPostProcessor::takeSwitches()
{
    essiMode = machineConfig.switchValue("essi", 0);
    arcCentreRelative = machineConfig.switchValue("arc_centre_relative", 0);
    flyMode = machineConfig.switchValue("fly_mode", 0);
    // Matches cornerStop(1), so in fly mode the first ordinary move writes no corner word.
    cornerStopState = 1;
}

// --- writing

void UserPostProcessor::writeRaw(const char* templateText)
{
    // No values are filled in here. Keys without a row in argumentKinds belong here and not in
    // writeTemplate, because their templates were never checked.
    if (templateText && templateText[0])
        writeWordsText(templateText);
}

// The arguments must agree in number and type with the key's row in argumentKinds: an int for "i",
// a double for "d". An integer passed where "d" stands would be misread.
void UserPostProcessor::writeTemplate(const char* templateText, ...)
{
    if (!templateText || !templateText[0])
        return;
    va_list args;
    va_start(args, templateText);
    // Checked when MACHINE.CFG was read: its conversions take exactly the values its key passes here.
    char* text = PluginFormatV(templateText, args);
    va_end(args);
    writeWordsText(text);
    std::free(text);
}

void UserPostProcessor::writeCoordinates(const char* key, int count, const double* values, const char* essiDirection)
{
    // ESSI blocks use no template: the numbers follow one another and the direction sign closes
    // the block. With one decimal place the parse scale is 10, so 12.5 is handed on as 125 when
    // the other factors are 1.
    if (essiMode) {
        PluginString number;
        for (int i = 0; i < count; ++i) {
            EssiNumberText(values[i] * unitFactor * scale * parseScale, number);
            writeWordsText(number.c_str());
        }
        writeBlock("%s", essiDirection);
        return;
    }
    // In the machine's units, as the word-address and ESSI writers give them: without the factors an inch
    // machine would get millimetres after its units_inch word.
    double v[4] = {0, 0, 0, 0};
    for (int i = 0; i < count && i < 4; ++i)
        v[i] = values[i] * unitFactor * scale;
    const char* t = machineConfig.lookup(key);
    // The count decides how many doubles are passed: two for "dd" keys, four for the arcs' "dddd".
    if (count == 2)
        writeTemplate(t, v[0], v[1]);
    else
        writeTemplate(t, v[0], v[1], v[2], v[3]);
}

void UserPostProcessor::writeFeed(double feed)
{
    const char* t = machineConfig.lookup("feedrate");
    // Written as a negated comparison so that a feed that is not a number is turned away along
    // with zero and negative ones.
    if (!(feed > 0) || !t)
        return;
    // The feed counts as changed at the precision the template writes it.
    int digits = 0;
    // "F%.1f" gives one digit and so a factor of 10; a template without a point compares whole
    // feeds.
    if (const char* point = std::strchr(t, '.'))
        digits = std::atoi(point + 1);
    double factor = 1;
    for (int i = 0; i < digits && i < 9; ++i)
        factor *= 10;
    if (feedChanged(feed, factor) != 0)
        writeTemplate(t, feed);
}

void UserPostProcessor::dwell(double seconds)
{
    const char* t = machineConfig.lookup("dwell");
    // Settings that are absent come in as 0, so they write no dwell at all.
    if (seconds > 0 && t)
        writeTemplate(t, seconds);
}

void UserPostProcessor::pause()
{
    writeRaw(machineConfig.lookup("stop"));
}

// kerfState is 0 for off, 1 for left and 2 for right. The word is written on a change alone, and
// the state moves on even when the dialect has no template for it.
void UserPostProcessor::kerfLeft(double, double)
{
    if (kerfState != 1)
        writeRaw(machineConfig.lookup("kerf_left"));
    kerfState = 1;
}

void UserPostProcessor::kerfRight(double, double)
{
    if (kerfState != 2)
        writeRaw(machineConfig.lookup("kerf_right"));
    kerfState = 2;
}

void UserPostProcessor::kerfOff()
{
    if (kerfState != 0)
        writeRaw(machineConfig.lookup("kerf_off"));
    kerfState = 0;
}

void UserPostProcessor::rapidOn()
{
    writeRaw(machineConfig.lookup("rapid_on"));
}

void UserPostProcessor::rapidOff()
{
    writeRaw(machineConfig.lookup("rapid_off"));
}

// Nothing is written here. The moves that follow read the flag and write the corner words before
// or after their coordinates.
void UserPostProcessor::slowCorner(double, double second)
{
    cornerLimit = hostNumber("TI11", 360);
    cornerAboveLimit = second > cornerLimit ? 1 : 0;
}

// Three places give a step of 0.001 and, in ESSI mode, a parse scale of 1000; otherwise the parse
// scale stays 1. It relies on essiMode, so the switches have to be taken before.
void UserPostProcessor::setDecimalPlaces(int count)
{
    decimals = count;
    parseScale = 1;
    double step = 1;
    for (int i = 0; i < count; ++i) {
        step *= 0.1;
        if (essiMode)
            parseScale *= 10;
    }
    setResolutionFromStep(step);
}

void UserPostProcessor::programStart(int number)
{
    pendingLine.clear();
    // Block template, step and counter are set before the first words of the program go out.
    blockTemplate.assign(machineConfig.lookup("block"));
    blockStep = machineConfig.switchValue("block_step", 1);
    blockCounter = machineConfig.switchValue("block_start", 1);
    toolChanges = 0;
    // Both options come from the active features: FT*18 pauses at a tool change, FT*25 goes home
    // first.
    pauseOnToolChange = std::strstr(activeFeatures.c_str(), "FT*18") ? 1 : 0;
    homeOnToolChange = std::strstr(activeFeatures.c_str(), "FT*25") ? 1 : 0;
    changingTool = 0;
    programNumberSaved = number;
    writeTemplate(machineConfig.lookup("program_start"), number);
    // Lines of MACHINE.CFG that were refused are told in every program, where the operator reads it.
    const char* message = machineConfig.messages().c_str();
    // The messages are one text with a line end after each, so every line is copied out and
    // becomes a remark of its own.
    while (*message) {
        const char* end = std::strchr(message, '\n');
        size_t n = end ? static_cast<size_t>(end - message) : std::strlen(message);
        char* text = static_cast<char*>(std::malloc(n + 1));
        if (text) {
            std::memcpy(text, message, n);
            text[n] = '\0';
            remark("%s", text);
            std::free(text);
        }
        message += n;
        if (*message)
            ++message;
    }
    // The state is set to on first so that heightDisable does write its word, and the machine
    // begins with the height control known to be off.
    heightOn = 1;
    heightDisable();
}

void UserPostProcessor::programEnd()
{
    // Lines still held back have to go out before the closing word, or they would be lost or land
    // behind the end.
    deferring = 0;
    flushDeferred();
    // A requested reload with a nonzero value replaces the ordinary program end.
    if (autoload && autoloadValue != 0)
        writeTemplate(machineConfig.lookup("auto_load"), autoloadValue);
    else
        writeTemplate(machineConfig.lookup("program_end"), programNumberSaved);
    blockTemplate.clear();
}

void UserPostProcessor::remarkText(const char* text)
{
    // Without an opener a remark's bare text would run into the next block and be cut as one.
    if (machineConfig.switchValue("no_remarks", 0) > 0 || !machineConfig.lookup("remark_start"))
        return;
    PostProcessor::remarkText(text);
}

const char* UserPostProcessor::remarkOpen()
{
    const char* t = machineConfig.lookup("remark_start");
    if (t)
        emit(t, false);
    // Kept for each output separately, and set just for dialects whose remarks span lines;
    // remarkClose clears it.
    remarkIsOpen[currentOutput()] = machineConfig.switchValue("multiline_remarks", 0) != 0 ? 1 : 0;
    if (!t)
        return "";
    // Without an NC file the leading "no block" mark, eight characters, is left off the returned
    // text.
    return !ncFile && std::strncmp(t, "no block", 8) == 0 ? t + 8 : t;
}

const char* UserPostProcessor::remarkClose()
{
    const char* t = machineConfig.lookup("remark_end");
    if (t)
        emit(t, false);
    remarkIsOpen[currentOutput()] = 0;
    return t ? t : "";
}

const char* UserPostProcessor::remarkCloseText()
{
    // The match text stops before the first line end: "remark_end=)$" gives ")" here.
    return machineConfig.matchText("remark_end");
}

void UserPostProcessor::autoReload(int value, int second)
{
    // Stored for programEnd, which writes the reload word; nothing goes out now.
    autoload = 1;
    autoloadValue = value;
    autoloadSecond = second;
}

void UserPostProcessor::metricUnits()
{
    PostProcessor::metricUnits();
    writeRaw(machineConfig.lookup("units_mm"));
}

void UserPostProcessor::inchUnits()
{
    PostProcessor::inchUnits();
    writeRaw(machineConfig.lookup("units_inch"));
}

void UserPostProcessor::relativeMotion()
{
    PostProcessor::relativeMotion();
    writeRaw(machineConfig.lookup("motion_relative"));
}

void UserPostProcessor::absoluteMotion()
{
    PostProcessor::absoluteMotion();
    writeRaw(machineConfig.lookup("motion_absolute"));
}

// --- tools

void UserPostProcessor::toolSelect(const char* code)
{
    // Selecting the current tool again writes nothing and does not count as a change.
    if (!code || toolCode.equals(code))
        return;
    toolCode.assign(code);
    ++toolChanges;
    // The first selection of a program is not a change, so going home and pausing begin with the
    // second.
    if (toolChanges >= 2) {
        // While this is set traverseTo holds nothing back, so a traverse made on the way home is
        // written ahead of the new tool's words.
        changingTool = 1;
        if (homeOnToolChange)
            goHome();
        if (pauseOnToolChange)
            pause();
        changingTool = 0;
    }
    // The prompt is given for the first tool as well, unlike the pause above.
    if (pauseOnToolChange) {
        PluginString prompt;
        if (hostText("TS01", 0, prompt))
            remark("%s", prompt.c_str());
    }
    writeTool("tool_select");
    writeTool("tool_offset_apply");
    dwell(hostNumber("TI24", 0));
}

void UserPostProcessor::toolDeselect()
{
    // The tool goes off while toolCode still names its section, since the templates are looked up
    // by it. Clearing the code last lets the same tool be selected again.
    toolOff();
    writeTool("tool_offset_cancel");
    writeTool("tool_deselect");
    toolCode.clear();
}

void UserPostProcessor::toolOn()
{
    if (toolState == 1)
        return;
    // A traverse held back earlier must reach the program before the tool starts.
    deferring = 0;
    flushDeferred();
    const char* t = machineConfig.lookupInSection("tool_on", toolCode.c_str());
    // Without a template for this tool family the state is left alone, so the tool does not count
    // as on.
    if (!t)
        return;
    // Kerf words come before the tool-on word, so the compensation is in force when the tool
    // starts.
    applyKerfSetting();
    writeRaw(t);
    toolState = 1;
    // Up to three waits follow one another; those whose setting is 0 drop out.
    dwell(hostNumber("TI25", 0));
    dwell(hostNumber("TI27", 0));
    dwell(hostNumber("TI07", 0));
}

void UserPostProcessor::toolOff()
{
    // Traverses call this each time, so a tool already off must not write the word again.
    if (toolState == 2)
        return;
    const char* t = machineConfig.lookupInSection("tool_off", toolCode.c_str());
    if (!t)
        return;
    // The height control is released before the tool stops, and the kerf is cancelled after it.
    heightDisable();
    writeRaw(t);
    toolState = 2;
    dwell(hostNumber("TI28", 0));
    kerfOff();
}

void UserPostProcessor::heightEnable()
{
    if (!heightOn)
        writeRaw(machineConfig.lookup("height_enable"));
    heightOn = 1;
}

void UserPostProcessor::heightDisable()
{
    // Written on a change alone; programStart sets the state by hand to force the word once.
    if (heightOn)
        writeRaw(machineConfig.lookup("height_disable"));
    heightOn = 0;
}

void UserPostProcessor::pierce(double x, double y)
{
    const char* t = machineConfig.lookupInSection("tool_pierce", toolCode.c_str());
    const bool haveTemplate = t && t[0];
    // A marking tool without a pierce template draws a cross at the place instead.
    if (toolHas("MT") && !haveTemplate) {
        cross(x, y);
        return;
    }
    traverseTo(x, y, nullptr);
    // Releases the traverse just held back, so that the remark and the pierce stand behind it.
    flushDeferred();
    remark("PIERCE");
    if (haveTemplate) {
        writeRaw(t);
    } else {
        // Without a template the tool is switched on and off on the spot, with the dwells of both.
        toolOn();
        toolOff();
    }
}

const char* UserPostProcessor::toolSupport()
{
    return machineConfig.lookup("tool_support");
}

const char* UserPostProcessor::globalSupport(const char* tool)
{
    // The first two characters of the tool code choose the section, so "CT1" and "CT4" share one
    // answer.
    return machineConfig.lookupInSection("tool_globals", tool);
}

const char* UserPostProcessor::detailSupport(const char* tool)
{
    return machineConfig.lookupInSection("tool_details", tool);
}

int UserPostProcessor::textCapability(const char* tool)
{
    return tool && std::strstr(tool, "PT") ? 1 : 0;
}

// --- moves

void UserPostProcessor::cornerStop(int on)
{
    // A nonzero argument stands for corner_stop_off and zero for corner_stop_on. Fly mode writes a
    // word when the state changes; without it corner_stop_on is written at each call with zero and
    // corner_stop_off not at all.
    if (flyMode) {
        if (on != cornerStopState)
            writeRaw(machineConfig.lookup(on ? "corner_stop_off" : "corner_stop_on"));
    } else if (!on) {
        writeRaw(machineConfig.lookup("corner_stop_on"));
    }
    cornerStopState = on;
}

void UserPostProcessor::feedAndFlush(double feed)
{
    // A lead-in without a feed of its own waits in the deferred lines for the cut's feed.
    deferring = leadIn && feed < 1 ? 1 : 0;
    if (!deferring) {
        // The feed goes out directly and the held lines after it, so a lead-in that waited runs at
        // the feed written here.
        writeFeed(feed);
        flushDeferred();
    }
}

namespace {
// In relative mode a move shorter than one step on both axes would come out as zeros. The callers
// return before the current position is advanced, so the distance is not lost: with a step of
// 0.001, a move of 0.0004 is skipped and one of 0.0008 after it is written as 0.0012. The small
// margin keeps a move of exactly one step from failing through rounding. Absolute coordinates
// carry no such remainder and always pass.
bool UserBelowStep(const CoordTransform& t, double a, double b)
{
    if (t.isAbsolute())
        return false;
    const double step = t.resolutionStep();
    const double limit = step - step * 1e-6;
    return std::fabs(a) < limit && std::fabs(b) < limit;
}
}

void UserPostProcessor::moveLinear(double x, double y, const char*)
{
    double m[2] = {0, 0};
    transform.toMachine(x, y, m[0], m[1]);
    if (UserBelowStep(transform, m[0], m[1]))
        return;
    double feed = 0;
    // A lead-in writes no corner word before it; a lead-out shares its feed setting TI41, and
    // other moves take the cutting feed.
    if (leadIn) {
        feed = hostNumber("TI41", 0);
    } else {
        if (!cornerAboveLimit)
            cornerStop(1);
        feed = leadOut ? hostNumber("TI41", 0) : cutFeed();
    }
    feedAndFlush(feed);
    writeCoordinates("line", 2, m, "");
    // Set after the coordinates are written, since relative values are measured from the old
    // position.
    transform.setCurrentPosition(x, y);
    // The corner word stands behind the move it follows, and the next move with a low corner value
    // takes it back through cornerStop(1).
    if (cornerAboveLimit && !leadOut)
        cornerStop(0);
}

void UserPostProcessor::writeArc(bool clockwise, double endX, double endY, double centreX, double centreY)
{
    double m[4] = {0, 0, 0, 0};
    transform.toMachine(centreX, centreY, m[2], m[3]);
    // Programs with absolute ends may still want the centre measured from the arc's start: from
    // 10,0 with the centre at 15,0 the values become 5,0. This needs the start point, so it comes
    // before the position is advanced.
    if (transform.isAbsolute() && arcCentreRelative) {
        double px = 0;
        double py = 0;
        transform.toMachine(transform.currentX(), transform.currentY(), px, py);
        m[2] -= px;
        m[3] -= py;
    }
    if (clockwise && UserBelowStep(transform, m[2], m[3]))
        return;
    if (clockwise && !leadIn && !cornerAboveLimit)
        cornerStop(1);
    transform.toMachine(endX, endY, m[0], m[1]);
    feedAndFlush(leadIn || leadOut ? hostNumber("TI41", 0) : smallArcFeed(centreX, centreY));
    // The ESSI sign, "-" for clockwise and "+" for anticlockwise, is what parseOther later tells
    // the directions by.
    writeCoordinates(clockwise ? "cw_arc" : "ccw_arc", 4, m, clockwise ? "-" : "+");
    transform.setCurrentPosition(endX, endY);
    if (clockwise && cornerAboveLimit && !leadOut)
        cornerStop(0);
}

void UserPostProcessor::moveArcClockwise(double endX, double endY, double centreX, double centreY, const char*)
{
    writeArc(true, endX, endY, centreX, centreY);
}

void UserPostProcessor::moveArcAnticlockwise(double endX, double endY, double centreX, double centreY, const char*)
{
    writeArc(false, endX, endY, centreX, centreY);
}

void UserPostProcessor::traverseTo(double x, double y, const char*)
{
    // Comes before the length test, so the tool goes off even when the traverse itself is too
    // short to write.
    toolOff();
    double m[2] = {0, 0};
    transform.toMachine(x, y, m[0], m[1]);
    if (UserBelowStep(transform, m[0], m[1]))
        return;
    // Held back so that a tool selection written before the next cut comes before the traverse.
    deferring = machineConfig.switchValue("select_before_traverse", 1) != 0 && !changingTool ? 1 : 0;
    rapidOn();
    writeCoordinates("traverse", 2, m, "");
    rapidOff();
    // Ends the holding back without releasing the lines. What is written next, such as a tool
    // selection, goes ahead of them until toolOn, a feed or a pierce flushes.
    deferring = 0;
    transform.setCurrentPosition(x, y);
}

// --- reading

double UserPostProcessor::readScale() const
{
    // The writer multiplies every number by these once (ESSI numbers by the parse scale too).
    const double d = unitFactor * scale * (essiMode ? parseScale : 1);
    // The reader divides by this, so zero and a value that is not a number are replaced by 1.
    return d == 0 || !(d == d) ? 1 : d;
}

namespace {
// The next number from the position on, whatever stands before it (letters, blanks).
double UserNextNumber(const char* line, int& at)
{
    // In "X10.5Y-3" the first call stops at the 1 and the second at the minus sign.
    while (line[at] && !(line[at] >= '0' && line[at] <= '9') && line[at] != '+' && line[at] != '-' &&
           line[at] != '.')
        ++at;
    return PostProcessor::parseNumber(line, at, '.');
}

// The template up to its first line end, without a leading "no block".
void UserFirstLine(const char* t, PluginString& out)
{
    // A template of "no block(" with a line end and more text after it gives "(". Null gives an
    // empty text, which the callers take as no template.
    out.clear();
    if (!t)
        return;
    if (std::strncmp(t, "no block", 8) == 0)
        t += 8;
    out.assign(t);
    char* copy = PluginDuplicate(out.c_str());
    if (copy) {
        if (char* end = std::strchr(copy, '\n'))
            *end = '\0';
        out.assign(copy);
        std::free(copy);
    }
}
}

PplArgs* UserPostProcessor::parse(const char* line, int& at)
{
    if (!parseStart(line, at))
        return nullptr;
    const int end = static_cast<int>(std::strlen(line));
    const char* rest = line + at;
    // A block number first: the matcher below would take "N10" for a code word of three characters and
    // find no template for it, losing the move behind it.
    const char* block = blockTemplate.c_str();
    const char* conversion = std::strchr(block, '%');
    // The literal is the text before the template's conversion: "N" for "N%i". A digit must follow
    // it, so a word that merely begins with that letter is not taken for a block number.
    const int literal = conversion ? static_cast<int>(conversion - block) : 0;
    if (literal > 0 && std::strncmp(rest, block, static_cast<size_t>(literal)) == 0 && rest[literal] >= '0' &&
        rest[literal] <= '9') {
        at += literal;
        // Answers the number alone and leaves the position behind it; the next call reads the rest
        // of the line.
        PplArgs* args = PplArgsWith(PplBlockNumberCommand, {static_cast<double>(parseInt(line, at))});
        skipBlanks(line, at);
        return args;
    }
    PluginString opener;
    UserFirstLine(machineConfig.lookup("remark_start"), opener);
    if (machineConfig.switchValue("multiline_remarks", 0) != 0) {
        PluginString closer;
        UserFirstLine(machineConfig.lookup("remark_end"), closer);
        // The closer is tested before the lines inside a remark are taken as text, or the remark
        // would never end. Opener and closer must each fill the rest of their line.
        if (!closer.isEmpty() && closer.equals(rest)) {
            inRemark = 0;
            at = end;
            return nullptr;
        }
        if (inRemark)
            return parseRemark(line, at);
        if (!opener.isEmpty() && opener.equals(rest)) {
            inRemark = 1;
            at = end;
            return nullptr;
        }
    } else if (!opener.isEmpty() && std::strncmp(rest, opener.c_str(), static_cast<size_t>(opener.length())) == 0) {
        at += opener.length();
        return parseRemark(line, at);
    }
    return parseOther(line, at);
}

PplArgs* UserPostProcessor::parseOther(const char* line, int& at)
{
    if (!line)
        return nullptr;
    const int end = static_cast<int>(std::strlen(line));
    if (at < 0 || at >= end) {
        at = end;
        return nullptr;
    }
    const char* rest = line + at;
    // The code word is the first character with the digits behind it: three characters for "G01
    // X5".
    int codeLength = 1;
    while (rest[codeLength] >= '0' && rest[codeLength] <= '9')
        ++codeLength;
    int first = 0;
    skipBlanks(line, first);
    const MachineConfigEntry* found = nullptr;
    int matched = 0;
    // In ESSI programs a code can stand only at the line's first text; what follows belongs to its
    // numbers.
    if (!essiMode || at == first) {
        int best = -1;
        for (int i = 0; i < machineConfig.entryCount(); ++i) {
            const MachineConfigEntry& e = machineConfig.entry(i);
            if (e.refused || e.match.isEmpty())
                continue;
            const char* m = e.match.c_str();
            // An entry equal to the whole rest of the line wins at once. Otherwise the longest
            // common beginning counts, and equal lengths leave the earlier entry in place.
            if (std::strcmp(rest, m) == 0) {
                found = &e;
                matched = e.match.length();
                break;
            }
            int p = 0;
            // "G01 X10" agrees with "G01 X%.3f" for five characters, more than its code word of
            // three, and is taken. Against "G02" the agreement is two, which is too short.
            while (rest[p] && rest[p] == m[p])
                ++p;
            if (p > best) {
                best = p;
                // The whole code word, or the template's whole text before its value: "F%.0f" reads
                // "F1500", whose digits are the feed and not part of a longer code.
                if (p >= codeLength || (p > 0 && m[p] == '%')) {
                    found = &e;
                    matched = p;
                }
            }
        }
    }
    const char* key = found ? found->key.c_str() : nullptr;
    if (!found) {
        if (!essiMode) {
            at = end;
            return nullptr;
        }
        // ESSI moves carry no code word and are told apart by their signs: "+100+200" has two and
        // is a line, "+100+0+50+0+" has five and is an arc whose last sign gives the direction.
        const int signs = EssiSignCount(line, at);
        char lastSign = 0;
        for (const char* c = rest; *c; ++c)
            if (*c == '+' || *c == '-')
                lastSign = *c;
        if (signs == 2)
            key = "line";
        else if (signs == 5)
            key = lastSign == '+' ? "ccw_arc" : "cw_arc";
        if (!key) {
            at = end;
            return nullptr;
        }
    }
    const int before = at;
    at += matched;
    PplArgs* args = parseMatched(found, key, line, at, matched);
    // The position must advance with every call, or a caller that loops over the line would read
    // the same text for ever.
    if (at == before || at > end)
        at = end;
    return args;
}

PplArgs* UserPostProcessor::parseMatched(const MachineConfigEntry* entry, const char* key, const char* line,
                                         int& at, int)
{
    const int end = static_cast<int>(std::strlen(line));
    // The start of the move, kept before the transform is moved on to its end.
    const double x = transform.currentX();
    const double y = transform.currentY();
    const char* section = entry ? entry->section.c_str() : "";
    auto is = [key](const char* name) { return std::strcmp(key, name) == 0; };
    if (is("block"))
        return PplArgsWith(PplBlockNumberCommand, {static_cast<double>(parseInt(line, at))});
    if (is("traverse") || is("line")) {
        // The current position in machine coordinates is what an axis missing from an absolute
        // line falls back to: at 30,20 the line "X50" leads to 50,20 when the scale is 1.
        double mx = 0;
        double my = 0;
        transform.toMachine(x, y, mx, my);
        if (essiMode) {
            mx = UserNextNumber(line, at) / readScale();
            my = UserNextNumber(line, at) / readScale();
        } else {
            // A missing letter keeps the machine coordinate (absolute) or means no move along it (relative).
            const bool absolute = transform.isAbsolute();
            mx = std::strchr(line, 'X') ? numberAfter(line, "X") / readScale() : (absolute ? mx : 0);
            my = std::strchr(line, 'Y') ? numberAfter(line, "Y") / readScale() : (absolute ? my : 0);
        }
        double nx = 0;
        double ny = 0;
        transform.fromMachine(mx, my, nx, ny);
        transform.setCurrentPosition(nx, ny);
        at = end;
        return PplArgsWith(PplMoveCommand, {x, y, nx, ny, 0});
    }
    if (is("cw_arc") || is("ccw_arc")) {
        // The numbers are taken in the order writeArc passes them, end first and then centre,
        // whatever letters stand between.
        double m[4];
        for (double& v : m)
            v = UserNextNumber(line, at) / readScale();
        // Undoes the subtraction in writeArc, again from the arc's start and so before the
        // position is advanced.
        if (arcCentreRelative && transform.isAbsolute()) {
            double px = 0;
            double py = 0;
            transform.toMachine(x, y, px, py);
            m[2] += px;
            m[3] += py;
        }
        double ex = 0;
        double ey = 0;
        double cx = 0;
        double cy = 0;
        transform.fromMachine(m[0], m[1], ex, ey);
        transform.fromMachine(m[2], m[3], cx, cy);
        transform.setCurrentPosition(ex, ey);
        at = end;
        return PplArgsWith(PplArcCommand, {x, y, ex, ey, cx, cy, is("cw_arc") ? 1.0 : 0.0, 0});
    }
    if (is("tool_text")) {
        hostNumber("STPT", 0);
        at = end;
        return PplArgsWith(PplTextCommand, {x, y, -1, 0.7, 0}, line);
    }
    if (is("remark_start")) {
        at = end;
        return PplArgsWith(PplRemarkCommand, {}, line);
    }
    // The match ended before the conversion, so in "F1500" the position stands on the 1.
    if (is("feedrate"))
        return PplArgsWith(PplFeedCommand, {UserNextNumber(line, at)});
    if (is("kerf_off") || is("kerf_left") || is("kerf_right"))
        return PplArgsWith(PplKerfCommand, {is("kerf_off") ? 0.0 : is("kerf_left") ? 1.0 : 2.0});
    if (is("units_inch") || is("units_mm"))
        return PplArgsWith(PplUnitsCommand, {is("units_inch") ? 1.0 : 0.0});
    if (is("motion_absolute") || is("motion_relative")) {
        // The transform has to change mode as the program does, or the coordinates after this line
        // would be misread. The host gets a block that asks nothing of it.
        if (is("motion_absolute"))
            absoluteMotion();
        else
            relativeMotion();
        return PplArgsWith(PplNoCommand, {});
    }
    if (is("program_stop"))
        return PplArgsWith(PplStopCommand, {});
    // The matched entry's section travels along as text and tells the host the tool family, "CT"
    // for cutting.
    if (is("tool_on"))
        return PplArgsWith(PplToolOnCommand, {x, y}, section);
    if (is("tool_off"))
        return PplArgsWith(PplToolOffCommand, {});
    if (is("tool_pierce"))
        return PplArgsWith(PplPierceCommand, {x, y}, section);
    // toolSelect writes tool_select and tool_offset_apply together. Only the offset word is read
    // as the selection, so one change does not arrive twice; tool_select itself falls through to
    // the end.
    if (is("tool_offset_apply"))
        return PplArgsWith(PplToolSelectCommand, {}, section);
    if (is("tool_offset_cancel"))
        return PplArgsWith(PplToolDeselectCommand, {});
    // A recognised key that has no command of its own still answers a block, unlike text that
    // matched nothing.
    return PplArgsWith(PplNoCommand, {});
}
