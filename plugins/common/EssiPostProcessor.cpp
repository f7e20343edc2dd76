/*
 * Writes and reads cutting programs whose blocks are numeric codes or runs of signed whole
 * numbers. The motion methods put a drawing point through the shared transform, write the numbers
 * and only then advance the transform's current position. parse goes the other way, telling a move
 * from an arc by the count of signs in the line and advancing the same position. Both directions
 * use the same three factors, multiplied in on output and divided out on input.
 */
#include "plugins/common/EssiPostProcessor.h"

#include <cmath>
#include <cstring>

void EssiNumberText(double v, PluginString& out)
{
    out.clear();
    if (!(v == v) || std::isinf(v))
        v = 0; // a missing value moves nowhere rather than printing "nan" into a program
    const int twice = PluginWholePart(2 * v);
    // Only the plus is added here, as the format prints a minus itself: 12 gives "+12" and -12
    // gives "-12". Zero is the bare sign "+", so it still counts as a number in EssiSignCount.
    if (twice >= 0)
        out.assign("+");
    if (twice != 0)
        out.appendFormat("%1.0f", v);
}

int EssiSignCount(const char* line, int position)
{
    int count = 0;
    for (const char* c = line + position; *c; ++c)
        if (*c == '+' || *c == '-')
            ++count;
    return count;
}

void EssiPostProcessor::writeWord(const char* letter, double value)
{
    writeWords("%s", letter ? letter : "");
    PluginString number;
    EssiNumberText(value * unitFactor * scale * parseScale, number);
    writeWords("%s", number.c_str());
}

void EssiPostProcessor::writeFeed(double feed)
{
    // Written only when feedChanged reports a change; a feed of 3000 gives "39+3000".
    if (feedChanged(feed, 1) != 0)
        writeBlock("39+%i", PluginWholePart(feed));
}

void EssiPostProcessor::setDecimalPlaces(int count)
{
    decimals = count;
    setResolutionFromStep(count == 1 ? 0.1 : count == 2 ? 0.01 : count == 3 ? 0.001 : 1.0);
    // The factor turns decimals into whole numbers: with one place it is 10, so 12.3 is written as
    // "+123" while the other two factors are 1. essiDivisor takes it out again on reading.
    parseScale = 1.0;
    for (int i = 0; i < count; ++i)
        parseScale *= 10;
}

void EssiPostProcessor::pause()
{
    remark("PAUSE");
    writeBlock("0");
    pauseDone = 1;
}

void EssiPostProcessor::optionalStop()
{
    writeBlock("1");
}

void EssiPostProcessor::kerfLeft(double, double)
{
    // The code is modal: a repeated call for the same side writes nothing, and changing from right
    // to left needs no "38" between them.
    if (kerfState != 1)
        writeBlock("29");
    kerfState = 1;
}

void EssiPostProcessor::kerfRight(double, double)
{
    if (kerfState != 2)
        writeBlock("30");
    kerfState = 2;
}

void EssiPostProcessor::kerfOff()
{
    if (kerfState != 0)
        writeBlock("38");
    kerfState = 0;
}

void EssiPostProcessor::metricUnits()
{
    PostProcessor::metricUnits();
    writeBlock("71");
}

void EssiPostProcessor::inchUnits()
{
    PostProcessor::inchUnits();
    writeBlock("70");
}

void EssiPostProcessor::relativeMotion()
{
    PostProcessor::relativeMotion();
    writeBlock("81");
}

void EssiPostProcessor::absoluteMotion()
{
    PostProcessor::absoluteMotion();
    writeBlock("82");
}

void EssiPostProcessor::programEnd()
{
    writeBlock("63");
}

const char* EssiPostProcessor::remarkOpen()
{
    emit("3\n", false);
    // The open mark is kept per output, so a remark in one output does not affect the state of
    // another.
    remarkIsOpen[currentOutput()] = 1;
    return "3";
}

const char* EssiPostProcessor::remarkClose()
{
    emit("4\n", false);
    remarkIsOpen[currentOutput()] = 0;
    return "4";
}

const char* EssiPostProcessor::remarkCloseText()
{
    // With its line end: a remark text never holds one, so a "4" inside a material name is not taken.
    return "4\n";
}

bool EssiPostProcessor::belowInRelative(double mx, double my, double limit) const
{
    // Absolute coordinates near zero are a real place, not a short move, so they are never
    // dropped.
    if (transform.isAbsolute())
        return false;
    // The difference of two rounded positions can come out a hair under a full step, such as
    // 0.09999999999 for 0.1; without this allowance a genuine move of one step would be lost.
    const double hair = limit * 1e-6;
    return std::fabs(mx) < limit - hair && std::fabs(my) < limit - hair;
}

void EssiPostProcessor::traverseTo(double x, double y, const char*)
{
    // Comes before the distance test, so the tool is switched off even when the traverse itself is
    // too short to write.
    toolOff();
    double mx = 0;
    double my = 0;
    transform.toMachine(x, y, mx, my);
    // The current position stays put when a move is skipped, so its distance is carried into the
    // next one instead of being lost.
    if (belowInRelative(mx, my, transform.resolutionStep()))
        return;
    rapidOn();
    writeX(mx);
    writeY(my);
    writeBlock("%s", "");
    rapidOff();
    transform.setCurrentPosition(x, y);
}

void EssiPostProcessor::moveLinear(double x, double y, const char*)
{
    double mx = 0;
    double my = 0;
    transform.toMachine(x, y, mx, my);
    if (belowInRelative(mx, my, transform.resolutionStep() / 2))
        return;
    writeX(mx);
    writeY(my);
    writeBlock("%s", "");
    transform.setCurrentPosition(x, y);
}

void EssiPostProcessor::writeArc(double endX, double endY, double centreX, double centreY, const char* direction)
{
    double mi = 0;
    double mj = 0;
    // The centre first: in relative mode it is measured from the start.
    transform.toMachine(centreX, centreY, mi, mj);
    // The test is on the centre, not the end: a full circle ends where it starts and must still be
    // written, while a centre closer than one step leaves no usable radius.
    if (belowInRelative(mi, mj, transform.resolutionStep()))
        return;
    double mx = 0;
    double my = 0;
    transform.toMachine(endX, endY, mx, my);
    writeX(mx);
    writeY(my);
    writeI(mi);
    writeJ(mj);
    writeBlock("%s", direction);
    // Last, because the end and the centre are both measured from the arc's start in relative
    // mode.
    transform.setCurrentPosition(endX, endY);
}

void EssiPostProcessor::moveArcClockwise(double endX, double endY, double centreX, double centreY, const char*)
{
    writeArc(endX, endY, centreX, centreY, "-");
}

void EssiPostProcessor::moveArcAnticlockwise(double endX, double endY, double centreX, double centreY, const char*)
{
    writeArc(endX, endY, centreX, centreY, "+");
}

// --- reading

PplArgs* EssiPostProcessor::parse(const char* line, int& at)
{
    if (!parseStart(line, at))
        return nullptr;
    const int end = static_cast<int>(std::strlen(line));
    const char* rest = line + at;
    // Tested before the remark branch, which would otherwise take the closing mark as text. The
    // whole rest of the line has to match, so a block such as "39+3000" does not open a remark
    // below.
    if (std::strcmp(rest, "4") == 0) {
        inRemark = 0;
        at = end;
        return nullptr;
    }
    if (inRemark)
        return parseRemark(line, at);
    if (std::strcmp(rest, "3") == 0) {
        inRemark = 1;
        at = end;
        return nullptr;
    }
    PplArgs* args = nullptr;
    // A move has two signed numbers. An arc has four and a direction sign, so "+100+0+50+0-"
    // counts five. Remark text has been handled by now, so signs inside it cannot be mistaken for
    // motion.
    switch (EssiSignCount(line, at)) {
    case 2: args = parseMove(line, at); break;
    case 5: args = parseArc(line, at); break;
    default: args = parseOther(line, at); break;
    }
    // Keeps the position inside the line, as skipBlanks reads from it.
    if (at < 0 || at > end)
        at = end;
    skipBlanks(line, at);
    return args;
}

double EssiPostProcessor::essiDivisor() const
{
    double divisor = parseScale * scale * unitFactor;
    // Before initialise the factors are 0: the number is taken as written rather than divided by nothing.
    return divisor == 0 || !(divisor == divisor) ? 1 : divisor;
}

namespace {
// A "$" before the numbers marks the block; it is skipped.
double EssiFlag(const char* line, int& at)
{
    PostProcessor::skipBlanks(line, at);
    if (line[at] != '$')
        return 0;
    ++at;
    return 1;
}
}

PplArgs* EssiPostProcessor::parseMove(const char* line, int& at)
{
    const double flag = EssiFlag(line, at);
    // Read before setCurrentPosition replaces it, as the result carries both ends of the move.
    const double fromX = transform.currentX();
    const double fromY = transform.currentY();
    const double d = essiDivisor();
    // Separate statements fix the order: each parseInt moves the shared position on to the next
    // number. With a divisor of 10, "+123-40" gives 12.3 and -4.
    const double mx = parseInt(line, at) / d;
    const double my = parseInt(line, at) / d;
    double x = 0;
    double y = 0;
    transform.fromMachine(mx, my, x, y);
    transform.setCurrentPosition(x, y);
    at = static_cast<int>(std::strlen(line));
    return PplArgsWith(PplMoveCommand, {fromX, fromY, x, y, flag});
}

PplArgs* EssiPostProcessor::parseArc(const char* line, int& at)
{
    const double flag = EssiFlag(line, at);
    const double fromX = transform.currentX();
    const double fromY = transform.currentY();
    const double d = essiDivisor();
    const double mx = parseInt(line, at) / d;
    const double my = parseInt(line, at) / d;
    const double mi = parseInt(line, at) / d;
    const double mj = parseInt(line, at) / d;
    double x = 0;
    double y = 0;
    double cx = 0;
    double cy = 0;
    // Both before the position moves: relative centres are taken from the start.
    transform.fromMachine(mx, my, x, y);
    transform.fromMachine(mi, mj, cx, cy);
    transform.setCurrentPosition(x, y);
    skipBlanks(line, at);
    // The sign left after the four numbers is the direction, "-" for clockwise as moveArcClockwise
    // writes it; anything else reads as anticlockwise.
    const double clockwise = line[at] == '-' ? 1 : 0;
    at = static_cast<int>(std::strlen(line));
    return PplArgsWith(PplArcCommand, {fromX, fromY, x, y, cx, cy, clockwise, flag});
}
