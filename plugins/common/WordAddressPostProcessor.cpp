/*
 * Turns tool moves and machine functions into G-code address words, and turns such text back into
 * parser commands. The four public moves share one writer, which converts points through the
 * transform and records the reached point last, because relative coordinates are measured from it.
 * Reading goes one word group per parse() call and keeps the last motion code in parseMotion, so
 * groups holding just coordinates continue that motion. Reading moves the same transform position,
 * so groups must be parsed in program order.
 */
#include "plugins/common/WordAddressPostProcessor.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

void WordAddressPostProcessor::writeMove(int kind, double x, double y, double centreX, double centreY,
                                         const char* word)
{
    // Indexed by kind, so kind must stay within 0 to 3.
    static const char* const defaultWords[] = {"G00", "G01", "G02", "G03"};
    // Called ahead of the length test, so even a traverse too short to be written calls toolOff().
    if (kind == 0)
        toolOff();
    double mi = 0;
    double mj = 0;
    const double step = transform.resolutionStep();
    if (kind <= 1) {
        // A skipped move leaves the current position alone, so tiny moves add up instead of
        // getting lost: with a step of 0.01, going to x 0.004 and 0.008 writes nothing, and going
        // on to 0.012 is written as one move from the start.
        if (Hypotenuse(x - transform.currentX(), y - transform.currentY()) < step)
            return;
    } else {
        // Taken before the end point: in relative mode the centre is measured from the start.
        transform.toMachine(centreX, centreY, mi, mj);
        // In relative mode a centre less than a step from the start on both axes means an arc with
        // no radius. Absolute centres near zero are ordinary points, so they are not tested.
        if (!transform.isAbsolute() && std::fabs(mi) < step && std::fabs(mj) < step)
            return;
    }
    double mx = 0;
    double my = 0;
    transform.toMachine(x, y, mx, my);
    if (kind == 0)
        rapidOn();
    // The word goes through "%s" so that a percent sign in it is not read as a format.
    writeWords("%s", word && word[0] ? word : defaultWords[kind]);
    writeX(mx);
    writeY(my);
    if (kind >= 2) {
        writeI(mi);
        writeJ(mj);
    }
    writeBlockText("");
    if (kind == 0)
        rapidOff();
    // Has to follow both conversions, since in relative mode they measure from the old position.
    transform.setCurrentPosition(x, y);
}

void WordAddressPostProcessor::traverseTo(double x, double y, const char* word)
{
    writeMove(0, x, y, 0, 0, word);
}

void WordAddressPostProcessor::moveLinear(double x, double y, const char* word)
{
    writeMove(1, x, y, 0, 0, word);
}

void WordAddressPostProcessor::moveArcClockwise(double endX, double endY, double centreX, double centreY,
                                                const char* word)
{
    writeMove(2, endX, endY, centreX, centreY, word);
}

void WordAddressPostProcessor::moveArcAnticlockwise(double endX, double endY, double centreX, double centreY,
                                                    const char* word)
{
    writeMove(3, endX, endY, centreX, centreY, word);
}

void WordAddressPostProcessor::writeWord(const char* letter, double value)
{
    // With three decimals and both factors 1, X and 12.3456 give X12.346; a count outside 1 to 3
    // gives X12. A null letter leaves the bare number.
    const double v = value * unitFactor * scale;
    const char* l = letter ? letter : "";
    switch (decimals) {
    case 1: writeWords("%s%1.1f", l, v); break;
    case 2: writeWords("%s%1.2f", l, v); break;
    case 3: writeWords("%s%1.3f", l, v); break;
    default: writeWords("%s%1.0f", l, v); break;
    }
}

void WordAddressPostProcessor::writeFeed(double feed)
{
    // The feed is written as passed in, without the unitFactor and scale that writeWord applies.
    if (feedChanged(feed, 1) != 0)
        writeBlock("F%1.1f", feed);
}

void WordAddressPostProcessor::pause()
{
    remark("PAUSE");
    writeBlock("M00");
    pauseDone = 1;
}

void WordAddressPostProcessor::optionalStop()
{
    writeBlock("M01");
}

void WordAddressPostProcessor::kerfLeft(double, double)
{
    // kerfState is 0 for off, 1 for left and 2 for right. Repeating a side writes nothing, and
    // changing sides goes straight from G41 to G42 without a G40 between.
    if (kerfState != 1)
        writeWords("G41");
    kerfState = 1;
}

void WordAddressPostProcessor::kerfRight(double, double)
{
    if (kerfState != 2)
        writeWords("G42");
    kerfState = 2;
}

void WordAddressPostProcessor::kerfOff()
{
    if (kerfState != 0)
        writeWords("G40");
    kerfState = 0;
}

void WordAddressPostProcessor::setDecimalPlaces(int count)
{
    decimals = count;
    // Keeps the step equal to the last digit writeWord prints, 0.01 for two decimals, with the
    // same fallback to whole numbers for other counts. The length tests in writeMove rely on this
    // step.
    setResolutionFromStep(count == 1 ? 0.1 : count == 2 ? 0.01 : count == 3 ? 0.001 : 1.0);
    parseScale = 1.0;
}

void WordAddressPostProcessor::programEnd()
{
    writeBlock("M02");
}

void WordAddressPostProcessor::metricUnits()
{
    PostProcessor::metricUnits();
    writeBlock("G71");
}

void WordAddressPostProcessor::inchUnits()
{
    PostProcessor::inchUnits();
    writeBlock("G70");
}

void WordAddressPostProcessor::relativeMotion()
{
    PostProcessor::relativeMotion();
    writeBlock("G91");
}

void WordAddressPostProcessor::absoluteMotion()
{
    PostProcessor::absoluteMotion();
    writeBlock("G90");
}

void WordAddressPostProcessor::machinePosition(double& mx, double& my) const
{
    transform.toMachine(transform.currentX(), transform.currentY(), mx, my);
}

PplArgs* WordAddressPostProcessor::parse(const char* line, int& at)
{
    if (!parseStart(line, at))
        return nullptr;
    const int end = static_cast<int>(std::strlen(line));
    // The template's first character marks a block number. If it is N, then N10G01X5 gives the
    // number 10 first, and the next call starts at the G.
    if (!blockTemplate.isEmpty() && blockTemplate.c_str()[0] == line[at]) {
        int p = at + 1;
        PplArgs* args = PplArgsCreate(PplBlockNumberCommand, 1);
        int number = parseInt(line, p);
        if (args)
            *PplArgsValue(args, 0) = number;
        // Advances by at least one character, so a caller looping over the line cannot get stuck
        // here.
        at = p > at ? p : at + 1;
        return args;
    }

    // A remark runs to the line's end; the opener is taken without writing anything.
    if (line[at] == '(') {
        int p = at + 1;
        PplArgs* args = parseRemark(line, p);
        at = end;
        return args;
    }

    // The word group: up to the next command letter after its first character.
    int stop = at + 1;
    while (stop < end && !isCommandLetter(line[stop]))
        ++stop;
    int length = stop - at;
    // A longer group is cut to fit the buffer, but reading still resumes at stop, so the cut tail
    // is not parsed as a group of its own.
    if (length > PluginFormatLimit)
        length = PluginFormatLimit;
    char group[PluginFormatLimit + 1];
    std::memcpy(group, line + at, static_cast<size_t>(length));
    group[length] = '\0';

    // Feed is tried first, so a group with an F in it becomes a feed command unless parseMotion is
    // 4.
    PplArgs* result = parseFeed(group);
    if (!result && std::strchr(group, 'G')) {
        const int g = intAfter(group, "G");
        if (g == 0 || g == 1) {
            parseMotion = g;
            result = parseMove(group);
        } else if (g == 2 || g == 3) {
            parseMotion = g;
            result = parseArc(group);
        } else {
            result = parseControllerWord(group);
            // Stays in force until the next G00 to G03. Meanwhile parseFeed declines F words, and
            // bare coordinates match neither motion branch below.
            if (g == 4)
                parseMotion = 4;
        }
    }
    if (!result)
        result = parseControllerWord(group);
    // Coordinates without a G code repeat the last motion: X20 after a G01 group is another
    // straight move.
    if (!result && std::strpbrk(group, "XYIJ")) {
        if (parseMotion == 0 || parseMotion == 1)
            result = parseMove(group);
        else if (parseMotion == 2 || parseMotion == 3)
            result = parseArc(group);
    }
    // An unknown group still returns a command, so it is not confused with the null given when
    // parseStart refuses the line.
    if (!result)
        result = PplArgsCreate(PplNoCommand, 0);
    at = stop;
    return result;
}

PplArgs* WordAddressPostProcessor::parseFeed(const char* group)
{
    if (!group || !std::strchr(group, 'F') || parseMotion == 4)
        return nullptr;
    PplArgs* args = PplArgsCreate(PplFeedCommand, 1);
    if (args)
        *PplArgsValue(args, 0) = numberAfter(group, "F");
    return args;
}

PplArgs* WordAddressPostProcessor::parseMove(const char* group)
{
    double mx = 0;
    double my = 0;
    machinePosition(mx, my);
    const double fromX = transform.currentX();
    const double fromY = transform.currentY();
    double x = 0;
    double y = 0;
    // A missing letter keeps the machine coordinate (absolute) or means no move along it (relative).
    transform.fromMachine(numberOrDefault(group, 'X', mx), numberOrDefault(group, 'Y', my), x, y);
    transform.setCurrentPosition(x, y);
    return PplArgsWith(PplMoveCommand, {fromX, fromY, x, y, 0});
}

PplArgs* WordAddressPostProcessor::parseArc(const char* group)
{
    // A group without its own G takes the direction from the arc before it.
    int g = intAfter(group, "G");
    if (g == 0)
        g = parseMotion;
    double mx = 0;
    double my = 0;
    machinePosition(mx, my);
    const double fromX = transform.currentX();
    const double fromY = transform.currentY();
    double x = 0;
    double y = 0;
    double cx = 0;
    double cy = 0;
    // Both through the transform before the position moves: relative centres are taken from the start.
    transform.fromMachine(numberOrDefault(group, 'X', mx), numberOrDefault(group, 'Y', my), x, y);
    // In relative mode at (10, 0) with home corner 0, G02X20Y0I10J0 ends at (30, 0) around (20,
    // 0).
    transform.fromMachine(numberOrDefault(group, 'I', mx), numberOrDefault(group, 'J', my), cx, cy);
    transform.setCurrentPosition(x, y);
    return PplArgsWith(PplArcCommand, {fromX, fromY, x, y, cx, cy, g == 2 ? 1.0 : 0.0, 0});
}

PplArgs* WordAddressPostProcessor::parseControllerWord(const char*)
{
    // Controllers override this for their own words; null lets parse() go on to the coordinate
    // check.
    return nullptr;
}
