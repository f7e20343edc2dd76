/*
 * Turns drawing and program calls into lines of an NC file, and reads remarks, keywords and
 * numbers back into command blocks. Text on its way out ends in emit, which gathers it in
 * pendingLine until a line end arrives, numbers the line and hands it to the file or, while
 * deferring is set, to lines held in memory. Lines finished while no file is open are dropped, so
 * fileCreate comes before output and fileClose writes the unfinished rest; initialise sets the
 * factors, transform and counters that moves and parsing share. The parsing helpers pass along one
 * line and an offset that moves forward, and a parser's answer is a heap block freed with
 * PplArgsDestroy.
 */
#include "plugins/common/PostProcessor.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// One shared double answers every index outside a block; it is zeroed on each such call.
double PostMissingValue = 0;
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2; values beyond the int range
// stop at its ends, so 1e10 gives 2147483647.
int PluginWholePart(double v)
{
    // Only NaN differs from itself. It has to be caught first, since both range tests below are
    // false for it and it would reach the cast.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

// The zeroed allocation leaves values and text null, so a block with a count of 0 or less has no
// value array and keeps count 0. If the array cannot be had, the block is freed too and the caller
// gets null, never a half-made block.
PplArgs* PplArgsCreate(int32_t code, int32_t count)
{
    auto* args = static_cast<PplArgs*>(std::calloc(1, sizeof(PplArgs)));
    if (!args)
        return nullptr;
    args->code = code;
    if (count > 0) {
        args->values = static_cast<double*>(std::calloc(static_cast<size_t>(count), sizeof(double)));
        if (!args->values) {
            std::free(args);
            return nullptr;
        }
        args->count = count;
    }
    return args;
}

void PplArgsDestroy(PplArgs* args)
{
    if (!args)
        return;
    std::free(args->values);
    std::free(args->text);
    std::free(args);
}

// Lets callers read and write values without checking the block or the index first. A write
// outside the block lands in the shared double and is gone with the next such call, so its address
// must not be kept.
double* PplArgsValue(PplArgs* args, int i)
{
    if (!args || !args->values || i < 0 || i >= args->count) {
        PostMissingValue = 0;
        return &PostMissingValue;
    }
    return &args->values[i];
}

const char* PplArgsText(PplArgs* args, const char* newText)
{
    if (!args)
        return nullptr;
    if (newText) {
        // The copy is made before the old text is freed, so newText may be the block's own text,
        // and a failed allocation leaves the old text in place.
        char* copy = PluginDuplicate(newText);
        if (copy) {
            std::free(args->text);
            args->text = copy;
        }
    }
    return args->text;
}

PplArgs* PplArgsWith(int32_t code, std::initializer_list<double> values, const char* text)
{
    PplArgs* args = PplArgsCreate(code, static_cast<int32_t>(values.size()));
    int i = 0;
    if (args) {
        for (double v : values)
            *PplArgsValue(args, i++) = v;
        if (text)
            PplArgsText(args, text);
    }
    return args;
}

PostProcessor::PostProcessor(PplHostContext* context) : hostContext(context) {}

PostProcessor::~PostProcessor()
{
    if (ncFile)
        std::fclose(ncFile);
}

// --- base behaviour of the dialect operations

void PostProcessor::moveLinear(double, double, const char*) {}
void PostProcessor::moveArcClockwise(double, double, double, double, const char*) {}
void PostProcessor::moveArcAnticlockwise(double, double, double, double, const char*) {}

// Writes a G92 line with the point in machine coordinates, but keeps the point as it was given as
// the current position. The empty writeBlockText is what ends the line that the words have built
// up.
void PostProcessor::setPosition(double x, double y)
{
    writeWords("G92");
    double mx = 0;
    double my = 0;
    transform.toMachine(x, y, mx, my);
    writeX(mx);
    writeY(my);
    writeBlockText("");
    transform.setCurrentPosition(x, y);
}

void PostProcessor::dwell(double) {}
void PostProcessor::pause() {}
void PostProcessor::optionalStop() {}
void PostProcessor::kerfLeft(double, double) {}
void PostProcessor::kerfRight(double, double) {}
void PostProcessor::kerfOff() {}

// A setting of 1 is left and 2 is right; every other value turns the kerf off.
void PostProcessor::applyKerfSetting()
{
    if (kerfSetting == 1)
        kerfLeft(0, 0);
    else if (kerfSetting == 2)
        kerfRight(0, 0);
    else
        kerfOff();
}
void PostProcessor::rapidOn() {}
void PostProcessor::rapidOff() {}

double PostProcessor::cutFeed()
{
    return hostNumber("TI03", 0);
}

// Upper-case letters start a command unless they are one of the coordinate letters I, J, K, R, X,
// Y and Z; an opening parenthesis counts too. So 'G' and '(' give 1, while 'X' and lower-case 'g'
// give 0.
int PostProcessor::isCommandLetter(char c)
{
    if (c >= 'A' && c <= 'Z')
        return std::strchr("IJKRXYZ", c) ? 0 : 1;
    return c == '(' ? 1 : 0;
}

// Records whether the first value exceeds each of two host limits. Both default to 360, so without
// an answer from the host a value up to 360 sets neither flag.
void PostProcessor::slowCorner(double first, double)
{
    cornerAboveLimit = first > hostNumber("TI11", 360) ? 1 : 0;
    cornerAboveSecondLimit = first > hostNumber("TI49", 360) ? 1 : 0;
}

// Resets the state of a program. With units and motionMode at 0, which stands for none of their
// settings, the first units or motion call writes its remark. The home point, the block template,
// the block step and the last part name keep their values.
int PostProcessor::initialise(int corner, double width, double length, double factor, double scaleValue,
                              double originX, double originY)
{
    toolCode.clear();
    motionMode = 0;
    units = 0;
    toolState = 2;
    kerfSetting = 0;
    kerfState = 0;
    currentFeed = 0;
    unitFactor = factor;
    scale = scaleValue;
    transform = CoordTransform(corner, width, length, originX, originY);
    inRemark = 0;
    leadIn = 0;
    leadOut = 0;
    blockCounter = 1;
    startPositionSet = 0;
    return 0;
}

// --- files

int PostProcessor::fileCreate(const char* name, int binary)
{
    // A file still open is closed first, even if the new name is empty and nothing gets opened.
    // Its pending text is not written at this point; fileClose is what does that.
    if (ncFile) {
        std::fclose(ncFile);
        ncFile = nullptr;
    }
    ncFileName.assign(name);
    if (!name || !name[0])
        return 0;
    ncFile = std::fopen(name, binary ? "wb" : "wt");
    return ncFile ? 1 : 0;
}

// Writes out the pending text, including a last line without a line end, before closing. Answers 1
// only if a file was open and fclose succeeded, so buffered data that could not be written shows
// up as 0.
int PostProcessor::fileClose()
{
    if (!ncFile)
        return 0;
    emit("", false);
    emit("", true);
    int failed = std::fclose(ncFile);
    ncFile = nullptr;
    return failed ? 0 : 1;
}

// Opening for writing creates the file if needed, so erasing a name that does not exist also
// succeeds wherever a file can be created there. The current NC file is closed first, whatever its
// name.
int PostProcessor::fileErase(const char* name)
{
    if (ncFile) {
        std::fclose(ncFile);
        ncFile = nullptr;
    }
    if (!name || !name[0])
        return 0;
    FILE* file = std::fopen(name, "wb");
    if (!file)
        return 0;
    std::fclose(file);
    return std::remove(name) == 0 ? 1 : 0;
}

// --- text output

void PostProcessor::writePiece(const char* piece)
{
    // The branch for the file uses ncFile unchecked; emit calls this only with a file open.
    if (deferring) {
        deferredLines.append(piece);
        deferredStarted = true;
    } else {
        std::fputs(piece, ncFile);
    }
}

// Appends to pendingLine, then takes finished lines off its front until no line end is left. With
// whole set, everything pending goes out as one piece in a single pass.
void PostProcessor::emit(const char* text, bool whole)
{
    pendingLine.append(text);
    for (;;) {
        char* piece = nullptr;
        if (whole) {
            piece = PluginDuplicate(pendingLine.c_str());
            pendingLine.clear();
        } else {
            piece = pendingLine.cutThrough('\n');
        }
        // The length includes the line end, so the usual minimum of 2 drops a bare "\n" and keeps
        // "M\n". Dropped lines use up no block number.
        if (piece && ncFile && static_cast<int>(std::strlen(piece)) >= minimumLineLength) {
            const char* body = piece;
            // Held lines get no number here and keep their "no block" mark: flushDeferred sends
            // them through emit again, and numbering now would number them twice and in the wrong
            // order.
            if (!deferring) {
                if (std::strncmp(piece, "no block", 8) == 0) {
                    body = piece + 8;
                } else if (!blockTemplate.isEmpty()) {
                    PluginString number;
                    // The template is a printf format that takes the counter. With "N%d ", a
                    // counter of 10 and a step of 10, "M30\n" goes out as "N10 M30\n" and the
                    // counter becomes 20.
                    number.assignFormat(blockTemplate.c_str(), blockCounter);
                    std::fputs(number.c_str(), ncFile);
                    blockCounter += blockStep;
                }
            }
            writePiece(body);
        }
        bool empty = !piece;
        std::free(piece);
        if (whole || empty)
            break;
    }
}

// A remark left open is closed before any word follows it, so program words never end up inside a
// remark. A null text does just the closing.
void PostProcessor::writeWordsText(const char* text)
{
    if (remarkIsOpen[currentOutput()])
        remarkClose();
    if (text)
        emit(text, false);
}

// An empty text still ends the line being built, while null does nothing at all, not even closing
// an open remark.
void PostProcessor::writeBlockText(const char* text)
{
    if (!text)
        return;
    writeWordsText(text);
    emit("\n", false);
}

// Lowers the minimum length for one call so that emit lets a bare line end through, which it would
// otherwise drop as too short.
void PostProcessor::newLine()
{
    minimumLineLength = 1;
    emit("\n", false);
    minimumLineLength = 2;
}

void PostProcessor::remarkText(const char* text)
{
    if (remarksSuppressed)
        return;
    if (!remarkIsOpen[currentOutput()])
        remarkOpen();
    // A remark in parentheses ends at its first closing one: the text's own (an item named "bend (1)")
    // are written as brackets, and the controller reads the whole remark as one.
    std::string own(text ? text : "");
    // The brackets replace parentheses only where the closing text starts with ')'; a dialect with
    // another closer keeps the text unchanged.
    if (remarkCloseText()[0] == ')')
        for (char& c : own)
            c = c == '(' ? '[' : c == ')' ? ']' : c;
    emit(own.c_str(), false);
    // When the flag is still set after remarkOpen, the remark stays open over several lines and
    // only this line is ended. The base remarkOpen leaves it at 0, so each base remark is closed
    // on its own line.
    if (remarkIsOpen[currentOutput()])
        emit("\n", false);
    else
        remarkClose();
}

const char* PostProcessor::remarkOpen()
{
    emit("(", false);
    remarkIsOpen[currentOutput()] = 0;
    return "(";
}

const char* PostProcessor::remarkClose()
{
    emit(remarkCloseText(), false);
    remarkIsOpen[currentOutput()] = 0;
    return remarkCloseText();
}

const char* PostProcessor::remarkCloseText()
{
    return ")\n";
}

void PostProcessor::writeWords(const char* format, ...)
{
    // Passing the null on still closes an open remark, unlike writeBlock, which returns at once.
    if (!format) {
        writeWordsText(nullptr);
        return;
    }
    va_list args;
    va_start(args, format);
    char* text = PluginFormatV(format, args);
    va_end(args);
    writeWordsText(text);
    std::free(text);
}

void PostProcessor::writeBlock(const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    char* text = PluginFormatV(format, args);
    va_end(args);
    writeBlockText(text);
    std::free(text);
}

void PostProcessor::remark(const char* format, ...)
{
    if (remarksSuppressed || !format)
        return;
    va_list args;
    va_start(args, format);
    char* text = PluginFormatV(format, args);
    va_end(args);
    remarkText(text);
    std::free(text);
}

// Sends the held lines through emit to the file, where they get their block numbers. The caller
// has to clear deferring first, or nothing happens.
void PostProcessor::flushDeferred()
{
    if (deferring || !deferredStarted)
        return;
    if (remarkIsOpen[0])
        remarkClose();
    // The held lines go out as a file would give them back: a line at a time, at most 1023 characters.
    PluginString held = deferredLines;
    // The working copy allows the store to be emptied before any line goes out again.
    deferredLines.clear();
    deferredStarted = false;
    const char* at = held.c_str();
    while (*at) {
        const char* end = std::strchr(at, '\n');
        size_t n = end ? static_cast<size_t>(end - at) + 1 : std::strlen(at);
        if (n > static_cast<size_t>(PluginFormatLimit))
            n = PluginFormatLimit;
        char* piece = static_cast<char*>(std::malloc(n + 1));
        if (!piece)
            break;
        std::memcpy(piece, at, n);
        piece[n] = '\0';
        // A line longer than the limit comes in several pieces, but emit joins them in pendingLine
        // until the line end arrives. A line of 2000 characters goes in as 1023 and 977 and still
        // comes out as one line with one number.
        emit(piece, false);
        std::free(piece);
        at += n;
    }
    // Held text that has no line end is still pending at this point and is discarded, so that it
    // does not run into the next line.
    pendingLine.clear();
    // A remark opened among the held lines is now open in the file, so its closer goes to the main
    // output, and the flag of the deferred output is cleared by hand.
    if (remarkIsOpen[1]) {
        remarkIsOpen[1] = 0;
        remarkClose();
    }
}

// --- set-up and motion

void PostProcessor::subroutineStart(int) {}
void PostProcessor::subroutineEnd() {}
void PostProcessor::subroutineCall(int, double, double, double) {}
void PostProcessor::autoReload(int, int) {}

void PostProcessor::partStart()
{
    // The name comes from the text of the caller's current block; a missing block or text counts
    // as an empty name. A remark is written only when the name differs from the last one, so
    // repeats of a part do not fill the program.
    const char* name = currentBlock && currentBlock->text ? currentBlock->text : "";
    if (!lastPartName.equals(name)) {
        remark("PART %s", name);
        lastPartName.assign(name);
    }
}

// In units, 2 stands for metric and 1 for inch; the remark appears only on a change.
void PostProcessor::metricUnits()
{
    if (units != 2)
        remark("METRIC");
    units = 2;
}

void PostProcessor::inchUnits()
{
    if (units != 1)
        remark("INCH");
    units = 1;
}

// The transform is switched on each call, but the remark is written only when the mode changes. In
// motionMode, 1 is relative and 2 absolute.
void PostProcessor::relativeMotion()
{
    transform.setRelative();
    if (motionMode != 1)
        remark("RELATIVE");
    motionMode = 1;
}

void PostProcessor::absoluteMotion()
{
    transform.setAbsolute();
    if (motionMode != 2)
        remark("ABSOLUTE");
    motionMode = 2;
}

void PostProcessor::traverseTo(double, double, const char*) {}

// toolOn runs before every cutting move, so an override of it is also called while the tool is
// already on and has to cope with that.
void PostProcessor::lineTo(double x, double y)
{
    toolOn();
    moveLinear(x, y, nullptr);
}

void PostProcessor::clockwiseArcTo(double endX, double endY, double centreX, double centreY)
{
    toolOn();
    moveArcClockwise(endX, endY, centreX, centreY, nullptr);
}

void PostProcessor::anticlockwiseArcTo(double endX, double endY, double centreX, double centreY)
{
    toolOn();
    moveArcAnticlockwise(endX, endY, centreX, centreY, nullptr);
}

// The end point is the current position, so start and end coincide and the arc is a full circle
// round the centre.
void PostProcessor::clockwiseCircle(double centreX, double centreY)
{
    toolOn();
    moveArcClockwise(transform.currentX(), transform.currentY(), centreX, centreY, nullptr);
}

void PostProcessor::anticlockwiseCircle(double centreX, double centreY)
{
    toolOn();
    moveArcAnticlockwise(transform.currentX(), transform.currentY(), centreX, centreY, nullptr);
}

void PostProcessor::text(const char*, double, double, double, double, double) {}
void PostProcessor::toolSelect(const char*) {}
void PostProcessor::toolDeselect() {}
void PostProcessor::toolOn() {}
void PostProcessor::toolOff() {}
void PostProcessor::leadInStart() { leadIn = 1; }
void PostProcessor::leadInEnd() { leadIn = 0; }
void PostProcessor::overBurn() {}
void PostProcessor::leadOutStart() { leadOut = 1; }
void PostProcessor::leadOutEnd() { leadOut = 0; }
void PostProcessor::heightEnable() {}
void PostProcessor::heightDisable() {}
void PostProcessor::heightFreeze() {}
void PostProcessor::heightThaw() {}

// Moves to the point, switches the tool on, dwells and switches it off. A tool whose code contains
// "MT" draws a cross there instead.
void PostProcessor::pierce(double x, double y)
{
    if (toolHas("MT")) {
        cross(x, y);
        return;
    }
    // Cleared before toolOn, so that a dialect calling applyKerfSetting as the tool comes on gets
    // no kerf side. The setting stays 0 afterwards.
    kerfSetting = 0;
    traverseTo(x, y, nullptr);
    remark("PIERCE");
    toolOn();
    // A host value other than 0 for "TI104" leaves the dwell out.
    if (hostNumber("TI104", 0) == 0)
        dwell(hostNumber("TI07", 0));
    toolOff();
}

// Draws a cross with arms of the host's "TI23" length, and nothing if that is not above 0. With 5
// at (100, 50) the lines run to (95, 50), (105, 50), (100, 50), (100, 45) and (100, 55), so the
// tool ends at the tip of the last arm, not at the centre.
void PostProcessor::cross(double x, double y)
{
    double a = hostNumber("TI23", 0);
    if (!(a > 0))
        return;
    traverseTo(x, y, nullptr);
    lineTo(x - a, y);
    lineTo(x + a, y);
    lineTo(x, y);
    lineTo(x, y - a);
    lineTo(x, y + a);
}

double PostProcessor::pierceSize()
{
    return hostNumber("TI06", 0);
}

void PostProcessor::multipleTorches(int count, double spacing, const char* torchText)
{
    multiTorchCount = count;
    multiTorchSpacing = spacing;
    multiTorchText.assign(torchText);
    multiTorchSet = 1;
    // A dialect that reports no capability of its own gets the values as a remark, in the form
    // parseRemark can read back.
    if (multiTorchCapability() == 0)
        remark("MULTITORCH %i %1.3f %s", count, spacing, multiTorchText.c_str());
}

void PostProcessor::suppressRemarks(int flag)
{
    remarksSuppressed = flag;
}

void PostProcessor::park(double x, double y)
{
    remark("PARK");
    traverseTo(x, y, nullptr);
}

void PostProcessor::endOfSheet(int move, int parkFlag, double gap)
{
    tableGap = gap;
    moveToNextTable = move;
    parkAtEnd = parkFlag;
    pauseDone = 0;
    // Has to come before flushDeferred, which returns without writing while deferring is set.
    deferring = 0;
    flushDeferred();
    remark("END OF SHEET");
    if (move) {
        absoluteMotion();
        if (parkFlag) {
            remark("PARK CENTRAL");
            // The park point lies in the middle of the gap between the tables: with a width of
            // 3000 and a gap of 200, x is 3100.
            traverseTo(transform.width() + gap / 2, homeY, nullptr);
        }
    }
    // With the lowest flag bit set, home moves on by one sheet and one gap, 3200 for the same
    // values, and nextTable then goes to that point.
    if (sheetFlags & 1)
        homeX += transform.width() + gap;
}

void PostProcessor::chooseStartTable(int number, const char* firstTable, const char* secondTable)
{
    // A block with fewer than four values means no move. The fraction is dropped, so a value of
    // 0.5 also counts as none.
    moveToNextTable = currentBlock && currentBlock->values && currentBlock->count > 3
                          ? PluginWholePart(currentBlock->values[3])
                          : 0;
    // Comparing with 0 rather than 1 keeps negative odd numbers on the first table, since their
    // remainder is -1.
    if (moveToNextTable != 0)
        writeBlock("%s", number % 2 != 0 ? firstTable : secondTable);
}

void PostProcessor::endSheetOnTables(int move, int parkFlag, double gap, const char* parkCentral)
{
    pauseDone = 0;
    deferring = 0;
    tableGap = gap;
    moveToNextTable = move;
    parkAtEnd = parkFlag;
    flushDeferred();
    remark("END OF SHEET");
    if (move && parkFlag) {
        remark("PARK CENTRAL");
        // The block is passed as an argument and not as the format, so a percent sign in it is
        // written as it stands.
        writeBlock("%s", parkCentral);
    }
}

void PostProcessor::endProgramWithReload(bool reload, const char* reloadWord, int reloadValue, const char* endBlock)
{
    if (reload) {
        remark("AUTOLOAD");
        writeBlock("%s%i", reloadWord, reloadValue);
    }
    remark("END OF PROGRAM");
    writeBlock("%s", endBlock);
}

// isCuttingTool looks at toolCode, which the base toolSelect does not change, so the answer
// follows code only in a dialect whose toolSelect stores it.
const char* PostProcessor::cuttingDetailSupport(const char* code)
{
    toolSelect(code);
    return isCuttingTool() ? "TI03,TI04,TI07" : nullptr;
}

// Acts only if the sheet's end or the program's start has set moveToNextTable. The pause is left
// out once pauseDone is set, and the move home once the tool is already there.
void PostProcessor::nextTable()
{
    if (!moveToNextTable)
        return;
    if (!pauseDone)
        pause();
    remark((sheetFlags & 1) ? "TABLE 2" : "TABLE 1");
    if (!atHome())
        goHome();
}

void PostProcessor::goHome()
{
    remark("HOME");
    traverseTo(homeX, homeY, nullptr);
}

// The distance is rounded by the transform before the comparison, so tiny differences left by the
// arithmetic do not cause another move home.
bool PostProcessor::atHome()
{
    return transform.round(Hypotenuse(transform.currentX() - homeX, transform.currentY() - homeY)) == 0;
}

// Corner 0 is bottom left, 1 top left, 2 bottom right and 3 top right; any other number counts as
// 0. On a sheet 3000 wide and 1500 long, corner 1 is (0, 1500).
void PostProcessor::cornerPoint(int corner, double& x, double& y) const
{
    switch (corner) {
    case 1: x = 0; y = transform.length(); break;
    case 2: x = transform.width(); y = 0; break;
    case 3: x = transform.width(); y = transform.length(); break;
    default: x = 0; y = 0; break;
    }
}

void PostProcessor::atHomeCorner(int corner)
{
    // A start position already set takes precedence: neither the remark nor the home point nor the
    // current position is touched.
    if (startPositionSet)
        return;
    switch (corner) {
    case 1: remark("HOME=TOP LEFT"); break;
    case 2: remark("HOME=BOTTOM RIGHT"); break;
    case 3: remark("HOME=TOP RIGHT"); break;
    default: remark("HOME=BOTTOM LEFT"); break;
    }
    cornerPoint(corner, homeX, homeY);
    transform.setCurrentPosition(homeX, homeY);
}

// Answers 1 only if the tool was down until now, so a caller can tell a real change from a
// repeated call; toolLower does the same the other way round.
int PostProcessor::toolRaise()
{
    int was = toolLowered ? 1 : 0;
    toolLowered = 0;
    return was;
}

int PostProcessor::toolLower()
{
    int was = toolLowered ? 0 : 1;
    toolLowered = 1;
    return was;
}

int PostProcessor::moreToolPasses(int) { return 0; }
int PostProcessor::vaporise() { return 0; }
int PostProcessor::rounding() { return 0; }
const char* PostProcessor::toolSupport() { return nullptr; }
const char* PostProcessor::featureSupport() { return nullptr; }
const char* PostProcessor::questionSupport() { return nullptr; }
const char* PostProcessor::globalSupport(const char*) { return nullptr; }
const char* PostProcessor::detailSupport(const char*) { return nullptr; }
const char* PostProcessor::conditionSupport(const char*) { return nullptr; }
int PostProcessor::textCapability(const char*) { return 0; }
int PostProcessor::multiTorchCapability() { return 0; }
int PostProcessor::skipSubs() { return 0; }

// The base knows no commands: it moves the position to the end of the line, so a caller that reads
// until the end stops.
PplArgs* PostProcessor::parse(const char* line, int& at)
{
    at = line ? static_cast<int>(std::strlen(line)) : 0;
    return nullptr;
}

PplArgs* PostProcessor::parseBinary(const unsigned char*, int& at, int)
{
    // Moving on by one byte keeps a caller that loops over the buffer from standing still.
    at += 1;
    return nullptr;
}

int PostProcessor::isBinary() { return 0; }

PplArgs* PostProcessor::parseOther(const char* line, int& at)
{
    at = line ? static_cast<int>(std::strlen(line)) : 0;
    return nullptr;
}

void PostProcessor::position(double& x, double& y)
{
    x = transform.currentX();
    y = transform.currentY();
}

// --- host questions

double PostProcessor::hostNumber(const char* name, double defaultValue)
{
    // The default stands if the host offers no such operation or leaves the value untouched.
    double value = defaultValue;
    if (hostContext && hostContext->operations && hostContext->operations->numberByName)
        hostContext->operations->numberByName(hostContext, name, 0, &value);
    return value;
}

bool PostProcessor::hostText(const char* name, int number, PluginString& out)
{
    // Emptied first, so that no text from an earlier question survives a false answer.
    out.clear();
    if (!hostContext || !hostContext->operations || !hostContext->operations->textByNameWithNumber)
        return false;
    const char* answer = hostContext->operations->textByNameWithNumber(hostContext, name, number);
    if (!answer)
        return false;
    out.assign(answer);
    return true;
}

// Compares the start of the code only, while toolHas finds its text anywhere in it. Null gives
// false in both, and an empty prefix matches every tool.
bool PostProcessor::toolIs(const char* prefix) const
{
    return prefix && std::strncmp(toolCode.c_str(), prefix, std::strlen(prefix)) == 0;
}

void PostProcessor::setResolutionFromStep(double step)
{
    const double factor = unitFactor * scale;
    // A step of 0.01 with a unit factor of 0.1 and a scale of 1 becomes 0.1 in the transform's
    // units.
    transform.setResolution(factor > 0 ? step / factor : step);
}

bool PostProcessor::toolHas(const char* part) const
{
    return part && std::strstr(toolCode.c_str(), part) != nullptr;
}

// Answers the feed in whole NC units if it has to be written, and 0 if not. After 1000.0, a feed
// of 1000.4 at a unit factor of 1 has the same whole part and gives 0.
int PostProcessor::feedChanged(double feed, double factor)
{
    double d = feed * unitFactor;
    // A feed that comes to nothing after the factor is refused before currentFeed changes, so the
    // next call still compares with the last accepted feed.
    if (PluginWholePart(d * factor) <= 0)
        return 0;
    int answer = PluginWholePart(d);
    if (answer == PluginWholePart(unitFactor * currentFeed) || hostNumber("TI116", 0) != 0)
        answer = 0;
    currentFeed = feed;
    return answer;
}

// Lowers the cutting feed on arcs whose radius, from the current position to the centre, is below
// the host's "TI08" limit. Without a limit, or from that radius up, the full feed applies.
double PostProcessor::smallArcFeed(double centreX, double centreY)
{
    double r = Hypotenuse(transform.round(centreX) - transform.round(transform.currentX()),
                          transform.round(centreY) - transform.round(transform.currentY()));
    double f = cutFeed();
    double limit = hostNumber("TI08", 0);
    if (limit <= 0 || r >= limit)
        return f;
    // With a limit of 10, a radius of 2.5 and the default reduction of 100, the root is 0.5 and
    // the percentage 50, so a feed of 2000 becomes 1000. The "TI10" value, 5 by default, keeps
    // very small arcs from bringing the feed near zero.
    double percent = 100 - (1 - std::sqrt(r / limit)) * hostNumber("TI09", 100);
    double least = hostNumber("TI10", 5);
    if (percent < least)
        percent = least;
    return f * percent * 0.01;
}

// --- parsing support

bool PostProcessor::parseStart(const char* line, int& at)
{
    if (!line)
        return false;
    const int end = static_cast<int>(std::strlen(line));
    // A position outside the line is brought to its end here, so that the helpers, which index the
    // line unchecked, start inside it.
    if (at < 0 || at >= end) {
        at = end;
        return false;
    }
    skipBlanks(line, at);
    return at < end;
}

void PostProcessor::skipBlanks(const char* line, int& at)
{
    // Control characters count as blanks, line ends included. The terminator does not, so the loop
    // stops at the end of the line.
    while (line[at] && ((line[at] >= 1 && line[at] <= 32) || line[at] == 127))
        ++at;
}

// Blanks are allowed before and after the sign, so "- 5" reads as -5. Without digits the answer is
// 0.
int PostProcessor::parseInt(const char* line, int& at)
{
    skipBlanks(line, at);
    bool negative = false;
    if (line[at] == '+' || line[at] == '-') {
        negative = line[at] == '-';
        ++at;
    }
    skipBlanks(line, at);
    long long value = 0;
    while (line[at] >= '0' && line[at] <= '9') {
        // Adding stops once the value is past the int range, which keeps the long long from
        // overflowing, while the remaining digits are still skipped. "99999999999" therefore gives
        // 2147483647 with the position behind its last digit.
        if (value < 2147483648LL)
            value = value * 10 + (line[at] - '0');
        ++at;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        value = 2147483647LL;
    if (value < -2147483648LL)
        value = -2147483648LL;
    return static_cast<int>(value);
}

double PostProcessor::parseNumber(const char* line, int& at, char decimal)
{
    skipBlanks(line, at);
    bool negative = false;
    if (line[at] == '+' || line[at] == '-') {
        negative = line[at] == '-';
        ++at;
    }
    skipBlanks(line, at);
    // Accumulated in double: single precision lost the third decimal above about 8,000 units.
    double value = 0;
    // Stays 0 until the decimal point is met, which also marks a second point. For "12.5" the
    // value reaches 12, the point sets the divisor to 1, and the 5 raises it to 10 and adds 0.5.
    double divisor = 0;
    for (;; ++at) {
        char c = line[at];
        if (c >= '0' && c <= '9') {
            if (divisor > 0) {
                divisor *= 10;
                value += (c - '0') / divisor;
            } else {
                value = value * 10 + (c - '0');
            }
        } else if (c == decimal && c != '\0' && divisor == 0) {
            divisor = 1;
        } else {
            break;
        }
    }
    // The number is read whole: "1e308" is 1e308, never 1 with a letter after it. What cannot be a
    // number's end (a second point, an exponent without digits) reads as past every working range, so the
    // reader refuses the program rather than cut somewhere else.
    const char next = line[at];
    if (next == 'e' || next == 'E') {
        int p = at + 1;
        bool below = false;
        if (line[p] == '+' || line[p] == '-')
            below = line[p++] == '-';
        if (line[p] < '0' || line[p] > '9') {
            at = p;
            return negative ? -HUGE_VAL : HUGE_VAL;
        }
        int exponent = 0;
        for (; line[p] >= '0' && line[p] <= '9'; ++p)
            if (exponent < 100000)
                exponent = exponent * 10 + (line[p] - '0');
        at = p;
        // Zero is answered directly, because zero times an infinite power of ten would be NaN.
        value = value == 0 ? 0 : value * std::pow(10.0, below ? -exponent : exponent);
    } else if (next == decimal && next != '\0') {
        // Skips the whole malformed number, so that "1.2.3" does not leave ".3" behind to be read
        // as a number of its own.
        while (line[at] == decimal || (line[at] >= '0' && line[at] <= '9'))
            ++at;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return negative ? -value : value;
}

namespace {
// The offset just after the first occurrence of the key; -1 when it is absent or ends the line.
int PostOffsetAfter(const char* line, const char* key)
{
    const char* found = line && key && key[0] ? std::strstr(line, key) : nullptr;
    if (!found || !found[std::strlen(key)])
        return -1;
    return static_cast<int>(found - line + std::strlen(key));
}
}

// Searches from the start of the line and uses the first occurrence of the key. A missing key
// gives 0, the same as a written 0.
int PostProcessor::intAfter(const char* line, const char* key)
{
    int at = PostOffsetAfter(line, key);
    return at < 0 ? 0 : parseInt(line, at);
}

double PostProcessor::numberAfter(const char* line, const char* key)
{
    int at = PostOffsetAfter(line, key);
    return at < 0 ? 0 : parseNumber(line, at, '.');
}

bool PostProcessor::findKeyword(const char* line, const char* key, int& at)
{
    if (!line || !key || !key[0] || at < 0 || at > static_cast<int>(std::strlen(line)))
        return false;
    const char* found = std::strstr(line + at, key);
    if (!found)
        return false;
    // The position moves just past the key, ready for a number to be read; when the key is not
    // found it stays where it was.
    at = static_cast<int>(found - line + std::strlen(key));
    return true;
}

double PostProcessor::numberOrDefault(const char* line, char letter, double defaultValue)
{
    // A missing letter means no movement on that axis: the default in absolute mode, an increment
    // of 0 in relative mode.
    if (!line || !std::strchr(line, letter))
        return transform.isAbsolute() ? defaultValue : 0;
    char key[2] = {letter, '\0'};
    // Undoes the factors of the output. With a unit factor and scale of 1 and a parse scale of
    // 1000, "X2500" gives 2.5.
    double divisor = unitFactor * scale * parseScale;
    // Before initialise the factors are 0: the number is taken as written rather than divided by nothing.
    if (divisor == 0)
        divisor = 1;
    return numberAfter(line, key) / divisor;
}

// Tries the keywords in a fixed order: torches, sheet corners, material, gauge. A line with
// several of them yields one command, and text without a keyword becomes a plain remark.
PplArgs* PostProcessor::parseRemark(const char* line, int& at)
{
    if (!line)
        return nullptr;
    const int end = static_cast<int>(std::strlen(line));
    if (at < 0 || at > end)
        at = end;
    PplArgs* args = nullptr;
    int p = at;
    const char* rest = line + at;
    struct CornerRemark {
        const char* text;
        int32_t code;
        int corner;
    };
    static const CornerRemark cornerRemarks[] = {
        {"HOME=BOTTOM LEFT", PplHomeCornerCommand, 0},   {"HOME=TOP LEFT", PplHomeCornerCommand, 1},
        {"HOME=BOTTOM RIGHT", PplHomeCornerCommand, 2},  {"HOME=TOP RIGHT", PplHomeCornerCommand, 3},
        {"ORIGIN=BOTTOM LEFT", PplOriginCornerCommand, 0}, {"ORIGIN=TOP LEFT", PplOriginCornerCommand, 1},
        {"ORIGIN=BOTTOM RIGHT", PplOriginCornerCommand, 2}, {"ORIGIN=TOP RIGHT", PplOriginCornerCommand, 3},
    };
    if (findKeyword(line, "MULTITORCH", p)) {
        args = PplArgsCreate(PplMultipleTorchesCommand, 2);
        if (args) {
            *PplArgsValue(args, 0) = parseInt(line, p);
            *PplArgsValue(args, 1) = parseNumber(line, p, '.');
        }
    } else {
        for (const CornerRemark& entry : cornerRemarks) {
            if (!std::strstr(rest, entry.text))
                continue;
            args = PplArgsCreate(entry.code, 1);
            if (args)
                *PplArgsValue(args, 0) = entry.corner;
            // Corner remarks take effect while they are being read: the home point or the
            // transform's corner changes here, besides the command that is answered.
            if (entry.code == PplHomeCornerCommand)
                atHomeCorner(entry.corner);
            else
                transform.setCorner(entry.corner);
            break;
        }
    }
    p = at;
    if (args) {
        // taken above
    } else if (findKeyword(line, "MATERIAL", p)) {
        skipBlanks(line, p);
        const char* from = line + p;
        const char* closer = remarkCloseText();
        // The base closer is ")\n", so this search succeeds only if the line still carries its
        // line end.
        const char* stop = closer && closer[0] ? std::strstr(from, closer) : nullptr;
        // A remark opened on this line closes on it: its closer stands at the line's end without the line
        // end it was written with (a block closer on a line of its own never meets a name).
        if (!stop && at > 0 && closer) {
            std::string bare(closer);
            while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r'))
                bare.pop_back();
            // Blanks behind the closer are passed over for the comparison. For "(MATERIAL STEEL) "
            // the closer is found before the last blank and the name is "STEEL".
            size_t n = std::strlen(from);
            while (n > 0 && (from[n - 1] == ' ' || from[n - 1] == '\t'))
                --n;
            if (!bare.empty() && n >= bare.size() && std::memcmp(from + n - bare.size(), bare.data(), bare.size()) == 0)
                stop = from + n - bare.size();
        }
        size_t n = stop ? static_cast<size_t>(stop - from) : std::strlen(from);
        args = PplArgsCreate(PplMaterialCommand, 0);
        char* name = static_cast<char*>(std::malloc(n + 1));
        // The block takes over the name, and PplArgsDestroy frees it later. If either allocation
        // fails, the name is freed here and the block, if there is one, goes out without a text.
        if (args && name) {
            std::memcpy(name, from, n);
            name[n] = '\0';
            args->text = name;
        } else {
            std::free(name);
        }
    } else if (p = at, findKeyword(line, "GAUGE", p)) {
        args = PplArgsCreate(PplGaugeCommand, 1);
        if (args)
            *PplArgsValue(args, 0) = parseNumber(line, p, '.');
    } else {
        args = PplArgsCreate(PplRemarkCommand, 0);
        if (args)
            PplArgsText(args, rest);
    }
    // A remark always uses up the rest of the line, whichever command it gave.
    at = end;
    return args;
}
