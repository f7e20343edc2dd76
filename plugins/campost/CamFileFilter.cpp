#include "plugins/campost/CamFileFilter.h"

#include <cstring>
#include <string>

namespace {

// The blank-delimited word that starts at or after the position (blanks skipped first).
std::string CamWordAt(const char* line, int at)
{
    PostProcessor::skipBlanks(line, at);
    int end = at;
    while (line[end] && line[end] != ' ' && line[end] != '\t')
        ++end;
    return std::string(line + at, static_cast<size_t>(end - at));
}

// The word after a keyword found from the position; false when the keyword is not there.
bool CamWordAfter(const char* line, int at, const char* key, std::string& word)
{
    if (!PostProcessor::findKeyword(line, key, at))
        return false;
    word = CamWordAt(line, at);
    return true;
}

}

void CamFileFilter::camPoint(double fileX, double fileY, double& x, double& y) const
{
    double divisor = parseScale * scale * unitFactor;
    // Before initialise the factors are 0: the number is taken as written.
    if (divisor == 0)
        divisor = 1;
    // The file's y axis points the other way.
    transform.fromMachine(fileX / divisor, -fileY / divisor, x, y);
}

PplArgs* CamFileFilter::camToolOn()
{
    return PplArgsWith(PplToolOnCommand, {transform.currentX(), transform.currentY()}, "CT");
}

PplArgs* CamFileFilter::parseOther(const char* line, int& at)
{
    if (!parseStart(line, at))
        return nullptr;
    const int end = static_cast<int>(std::strlen(line));
    const int from = at;
    PplArgs* result = nullptr;
    std::string word;
    int p = from;
    auto has = [&](const char* key) {
        p = from;
        return findKeyword(line, key, p);
    };
    // The contract, the mark and the column header leave the state as it is: they may stand inside a list.
    if (CamWordAfter(line, from, "* Contract :", word)) {
        result = PplArgsWith(PplContractCommand, {}, word.c_str());
    } else if (CamWordAfter(line, from, "Mark :", word)) {
        result = PplArgsWith(PplMarkCommand, {}, word.c_str());
    } else if (has("* Grade")) {
        lineState = CamGradeNext;
    } else if (has("* Stock Size")) {
        lineState = CamStockNext;
    } else if (has("* Component No.")) {
        lineState = CamComponentNext;
    } else if (has("* Quantity")) {
        lineState = CamQuantityNext;
    } else if (has("* Profile, No of points")) {
        toolCode.assign("CT");
        lineState = CamCountNext;
        result = camToolOn();
    } else if (has("*  X-ABS A      DIM     TOOL")) {
    } else if (has("* No. of lines of drill data")) {
        toolCode.assign("DT");
        lineState = CamCountNext;
        result = camToolOn();
    } else if (has("END*OF*FILE")) {
        lineState = CamNone;
        result = PplArgsCreate(PplToolOffCommand, 0);
    } else {
        const char* rest = line + from;
        switch (lineState) {
        case CamComponentNext:
            result = PplArgsWith(PplComponentCommand, {}, rest);
            lineState = CamNone;
            break;
        case CamGradeNext:
            result = PplArgsWith(PplMaterialCommand, {}, rest);
            lineState = CamNone;
            break;
        case CamQuantityNext: {
            int q = from;
            result = PplArgsWith(PplQuantityCommand, {static_cast<double>(parseInt(line, q))});
            lineState = CamNone;
            break;
        }
        case CamStockNext:
            result = PplArgsWith(PplGaugeCommand, {numberAfter(rest, "X")});
            lineState = CamNone;
            break;
        case CamCountNext: {
            int q = from;
            pointsExpected = parseInt(line, q);
            pointsRead = 0;
            lineState = CamPoints;
            break;
        }
        case CamPoints: {
            if (line[from] == '*')
                break;
            int q = from;
            if (toolIs("DT")) {
                result = parseDrillPoint(line, q);
                lineState = CamAfterHole;
            } else {
                result = parseProfilePoint(line, q);
                // The first point of a profile is where the cut starts: a move there, not a cut.
                if (pointsRead == 0 && result) {
                    PplArgsDestroy(result);
                    result = nullptr;
                }
            }
            if (++pointsRead >= pointsExpected)
                lineState = CamProfileDone;
            break;
        }
        // These three answer without taking the line: it is read again in the new state.
        case CamProfileDone:
            lineState = CamNone;
            return PplArgsCreate(PplToolOffCommand, 0);
        case CamAfterHole:
            lineState = CamToolBackOn;
            return PplArgsCreate(PplToolOffCommand, 0);
        case CamToolBackOn:
            lineState = CamPoints;
            return camToolOn();
        default: break;
        }
    }
    at = end;
    return result;
}

PplArgs* CamFileFilter::parseProfilePoint(const char* line, int& at)
{
    const double fileX = parseNumber(line, at, '.');
    const double fileY = parseNumber(line, at, '.');
    (void)parseInt(line, at);
    const double fromX = transform.currentX();
    const double fromY = transform.currentY();
    double x = 0;
    double y = 0;
    camPoint(fileX, fileY, x, y);
    transform.setCurrentPosition(x, y);
    return PplArgsWith(PplMoveCommand, {fromX, fromY, x, y, 0});
}

PplArgs* CamFileFilter::parseDrillPoint(const char* line, int& at)
{
    const double fileX = parseNumber(line, at, '.');
    skipBlanks(line, at);
    while (line[at] && line[at] != ' ' && line[at] != '\t')
        ++at;
    const double fileY = parseNumber(line, at, '.');
    const double radius = parseNumber(line, at, '.') / 2;
    double cx = 0;
    double cy = 0;
    double sx = 0;
    double sy = 0;
    camPoint(fileX, fileY, cx, cy);
    camPoint(fileX + radius, fileY, sx, sy);
    transform.setCurrentPosition(sx, sy);
    return PplArgsWith(PplArcCommand, {sx, sy, sx, sy, cx, cy, 0, 0});
}
