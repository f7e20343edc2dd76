/*
 * Holds the version and build number as constants; the version's trailing blank makes
 * ProgramVersionText give two blanks before "(7)".
 */
#include "frame/ProgramVersion.h"

namespace {

constexpr const char* ProgramVersionNumber = "2.26.050 ";
constexpr int ProgramBuildNumber = 7;

} // namespace

const char* ProgramVersion()
{
    return ProgramVersionNumber;
}

String ProgramVersionText()
{
    String text(ProgramVersionNumber);
    text.appendFormat(" (%i)", ProgramBuildNumber);
    return text;
}

const char* ProgramBuildDate()
{
    return __DATE__;
}

const char* ProgramBuildTime()
{
    return __TIME__;
}
