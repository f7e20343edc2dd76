/*
 * Runs the dialogue with the controller over a SerialPort. A poll cycle queries the port, moves
 * received bytes into receive, writes what is pending and handles the whole lines held: a request
 * line opens an upload or a download, and further lines feed or end it. enterState records the
 * state, then showIt puts it into the history and tells the observer, so the two are called in
 * that order. sendText blocks within the cycle until the output queue is empty and the line delay
 * is over. Title, program and path are guarded by textLock, while state and counters are atomics
 * that showState reads without it.
 */
#include "programs/nclink/NcLinkEngine.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "programs/nclink/ProgramName.h"

#include <algorithm>
#include <cstring>

namespace {

// Steps of the poll cycle whose failures are shown once.
enum : unsigned { StepStatusCheck = 1, StepReadData = 2, StepWriteData = 4 };

const char* const StatusCheckStep = "Comms Status Check";
const char* const ReadDataStep = "Read Data";
const char* const WriteDataStep = "Write Data";

const char* const LogFailureText = "Unable to write to log file";

// A wait for the port looks at it every millisecond; a delay sleeps at most 20 ms at a time, so that Change
// Settings and the end never wait longer for the poll thread.
constexpr double PortLookSeconds = 0.001;
constexpr double LongestSleepSeconds = 0.02;

void ShowInformation(const char* text)
{
    const char* caption = TheDictionary().text(1041);
    FoundationMessage(text, caption && *caption ? caption : "Information", HookOk | HookIconInformation);
}

// find answers a position counted from 1, with 0 for not found.
bool Contains(const String& text, const char* part)
{
    return text.find(part) != 0;
}

} // namespace

// The two range tests lean on the order of the state numbers: a state added between the ends of a
// range becomes a history state by that alone.
bool IsHistoryState(int state)
{
    return state == LinkDownloadOpenFailed || state == LinkUploadOpenFailed ||
           (state >= LinkDownloadErrors && state <= LinkAutoloadCutting) ||
           (state >= LinkDirectoryError && state <= LinkUnexpectedError);
}

// The same text serves the window and the history. bytesTotal counts in the downloading text
// alone, for instance "Downloading C:/nc/42.nc - 120 of 400 bytes sent."; a state without a case
// gives an empty text.
String StatusText(int state, const char* path, int bytesDone, int bytesTotal)
{
    String text;
    switch (state) {
    case LinkNoLink: text = "No Link"; break;
    case LinkWaiting: text = "Waiting..."; break;
    case LinkLoopBack: text = "Loop Back Test"; break;
    case LinkDirectoryListing: text = "Directory Listing"; break;
    case LinkControllerOption: text = "NC Controller Option"; break;
    case LinkDownloadWaiting: text = "Download Waiting For Controller"; break;
    case LinkDownloadRequest: text = "Download Request Received"; break;
    case LinkUploadRequest: text = "Upload Request Received"; break;
    case LinkDownloadPreparation: text = "Download Preparation"; break;
    case LinkDownloadOpenFailed: text.format("%s %s", "Download could not open/read from", path); break;
    case LinkUploadOpenFailed: text.format("%s %s", "Upload could not open/write to", path); break;
    case LinkUploadPreparation: text = "Upload Preparation"; break;
    case LinkDownloading:
        text.format("%s %s - %i %s %i %s.", "Downloading", path, bytesDone, "of", bytesTotal, "bytes sent");
        break;
    case LinkUploading: text.format("Uploading %s - %i bytes received.", path, bytesDone); break;
    case LinkDownloadErrors: text.format("%s %s", "Download Error(s)", path); break;
    case LinkUploadErrors: text.format("%s %s", "Upload Error(s)", path); break;
    case LinkDownloadCancelled: text.format("%s %s", "Download Cancelled", path); break;
    case LinkUploadCancelled: text.format("%s %s", "Upload Cancelled", path); break;
    case LinkDownloadCompleted: text.format("%s %s - %i %s", "Download Completed", path, bytesDone, "bytes"); break;
    case LinkUploadCompleted: text.format("%s %s - %i %s.", "Upload Completed", path, bytesDone, "bytes in file"); break;
    case LinkAutoloadCutting: text.format("%s %s", "Autoload Cutting", path); break;
    case LinkLoopBackFailure: text = "Local Loopback Test Failure"; break;
    case LinkLoopBackSuccess: text = "Local_Loop Back Test Success"; break;
    case LinkDirectoryError: text.format("%s: %s", "Directory Listing", "Error"); break;
    case LinkOverrun: text = "Over Run Error! Data loss has occurred!"; break;
    case LinkUnexpectedError: text.format("%s %s", "Unexpected error", path); break;
    default: break;
    }
    return text;
}

String StatusLineText(const String& text)
{
    String line;
    line.format("%-70s", text.c_str());
    return line;
}

// The pause captures this engine's address, so the engine must stay where it was built.
NcLinkEngine::NcLinkEngine(SerialPort& port, const NcLinkSettings& settings)
    : port(port), settings(settings), clock(&PerformanceSeconds), pause([this](double seconds) { timer.sleep(seconds); })
{
}

NcLinkEngine::~NcLinkEngine() = default;

// ------------------------------------------------------------------------------------------------
// Life

void NcLinkEngine::openPort()
{
    reportedSteps = 0;
    if (port.isOpen()) {
        port.purge(PURGE_TXCLEAR);
        port.purge(PURGE_RXCLEAR);
        if (!port.close())
            reportError("Close Previous Connection");
    }
    // Stays the title unless opening, mode, state and timeouts all succeed below; failed buffer
    // sizes or a failed getState are reported but do not stop the set-up.
    String newTitle = settings.noLinkTitle();
    DCB dcb{};
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0}; // reads answer at once with what is there
    if (!port.open(settings.port.c_str())) {
        reportError("Open Comm");
    } else {
        if (!port.setBufferSizes(ReceiveSize, TransmitSize))
            reportError("Set Comm Buffer Sizes");
        if (!port.getState(dcb))
            reportError("Get Comm State");
        if (!port.buildState(settings.modeText().c_str(), dcb)) {
            reportError("Update Comm State");
        } else {
            dcb.fDsrSensitivity = FALSE;
            ApplyFlowControl(dcb, settings.flowControl.c_str());
            if (!port.setState(dcb))
                reportError("Set Comm State");
            else if (!port.setTimeouts(timeouts))
                reportError("Setup_Timeouts");
            else
                newTitle = settings.linkTitle();
        }
    }
    if (port.isOpen()) {
        port.purge(PURGE_TXCLEAR);
        port.purge(PURGE_RXCLEAR);
    }
    setTitle(newTitle);
}

void NcLinkEngine::begin()
{
    received = 0;
    std::memset(receive, 0, sizeof receive);
    line[0] = 0;
    transmitCount = 0;
    transmitPending = false;
    enterState(LinkWaiting);
}

// Cancels a waiting download, drops queued bytes and closes the port. The log goes last, as
// nothing can be logged once it is closed.
void NcLinkEngine::shutdown()
{
    delayEnd = -1;
    if (port.isOpen()) {
        port.purge(PURGE_TXCLEAR);
        port.purge(PURGE_RXCLEAR);
        port.close();
    }
    settings.save(WorkingFolder());
    // An upload without its "EOF 000" never replaces the program of that name.
    ncFile.close();
    log.end("Application Terminated");
}

// The poll cycle uses settings and port without a lock, so the gate has to hold polling still from
// the assignment until openPort has finished. Without a gate the change is made directly.
void NcLinkEngine::changeSettings(const NcLinkSettings& newSettings)
{
    if (gate)
        gate->pausePolling();
    settings = newSettings;
    openPort();
    if (gate)
        gate->resumePolling();
}

void NcLinkEngine::setTitle(const String& newTitle)
{
    {
        // The block ends before the observer is called: textLock is not recursive, and an observer
        // that asks for showState or programName from its callback would block on it.
        std::lock_guard<std::mutex> guard(textLock);
        title = newTitle;
    }
    if (observer)
        observer->titleChanged(newTitle);
}

String NcLinkEngine::programName()
{
    std::lock_guard<std::mutex> guard(textLock);
    return program;
}

String NcLinkEngine::filePath()
{
    std::lock_guard<std::mutex> guard(textLock);
    return path;
}

void NcLinkEngine::reportError(const char* step)
{
    // Read from the port only here, so reportError has to follow the failed call before another
    // port call replaces the number.
    DWORD code = port.lastError() & 0xFFFF;
    char* system = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<char*>(&system), 0, nullptr);
    String text;
    text.format("%s\n%s", settings.port.c_str(), system ? system : "");
    if (system)
        LocalFree(system);
    FoundationMessage(text.c_str(), step, HookOk | HookIconInformation);
}

void NcLinkEngine::reportOnce(unsigned step)
{
    // A port that has gone (an unplugged adapter) fails at every cycle; one box says it.
    if (reportedSteps & step)
        return;
    reportedSteps |= step;
    reportError(step == StepStatusCheck ? StatusCheckStep : step == StepReadData ? ReadDataStep : WriteDataStep);
}

// ------------------------------------------------------------------------------------------------
// State and the window

void NcLinkEngine::enterState(int state)
{
    linkState.store(state);
    // historyDue follows the latest state alone: a finished state has to be shown by showIt before
    // the next enterState, or its history line is lost.
    historyDue = IsHistoryState(state);
}

void NcLinkEngine::showIt()
{
    // The history hears of each finished transfer once, when it is shown; the refresh only looks.
    if (historyDue) {
        historyDue = false;
        writeHistory(StatusText(linkState.load(), filePath().c_str(), done.load(), total.load()));
    }
    if (observer)
        observer->stateShown();
}

LinkStatus NcLinkEngine::showState()
{
    LinkStatus status;
    status.state = linkState.load();
    // The atomics are read one after another, so they may stem from neighbouring moments.
    // bytesDone is read once and used for the text as well, so number and text agree.
    status.bytesDone = done.load();
    status.progressTotal = progressTotal.load();
    {
        std::lock_guard<std::mutex> guard(textLock);
        status.title = title;
        status.programName = program;
        status.text = StatusText(status.state, path.c_str(), status.bytesDone, total.load());
    }
    // Reading resets both flags, so a second caller would miss activity the first has seen.
    status.rxSeen = rxSeen.exchange(false);
    status.txSeen = txSeen.exchange(false);
    status.holds = holdFlags.load();
    return status;
}

void NcLinkEngine::writeHistory(const String& stateText)
{
    if (!settings.writeLog)
        return;
    if (!log.history(settings.logFile.c_str(), programName().c_str(), stateText))
        ShowInformation(LogFailureText);
}

bool NcLinkEngine::startActivityLog(const char* logPath)
{
    settings.activityLogFile = logPath;
    if (!log.start(logPath)) {
        ShowInformation(LogFailureText);
        return false;
    }
    logLine("Start of logging", false);
    logSettings();
    return true;
}

void NcLinkEngine::endActivityLog()
{
    log.end("End of Logging");
}

void NcLinkEngine::logSettings()
{
    const NcLinkSettings& s = settings;
    const String banner("==================== Settings ======================");
    String text;
    logLine(banner, false);
    text.format("Port=%s baud=%s parity=%s data=%s stop=%s flow=%s", s.port.c_str(), s.baudRate.c_str(), s.parity.c_str(),
                s.dataBits.c_str(), s.stopBits.c_str(), s.flowControl.c_str());
    logLine(text, false);
    text.format("Upload path=%s Download path=%s Extension=%s", s.uploadPath.c_str(), s.downloadPath.c_str(),
                s.fileExtension.c_str());
    logLine(text, false);
    text.format("Transmit delay=%i Character Delay=%i Line Delay=%i", s.transmitDelay, s.characterDelay, s.lineDelay);
    logLine(text, false);
    text.format("Send SOT=%i SOT Character=%i Send EOT=%i EOT Character=%i", s.sendStartCode, int(s.startCharacter),
                s.sendEndCode, int(s.endCharacter));
    logLine(text, false);
    logLine(banner, false);
}

// ------------------------------------------------------------------------------------------------
// The poll cycle

int NcLinkEngine::poll()
{
    // Reset before the loop back test, whose bytes count as activity of this cycle.
    cycleWritten = 0;
    if (testRequested.exchange(false))
        loopBackTest();
    if (!port.isOpen())
        return 0;
    // delayEnd is -1 when no download waits, otherwise the clock time at which it may begin.
    if (delayEnd >= 0 && now() >= delayEnd)
        onDownloadDelayEnd();

    uint32_t errors = 0;
    if (!port.clearError(errors, portStatus)) {
        reportOnce(StepStatusCheck);
        return 0;
    }
    clearReport(StepStatusCheck);
    checkLineStatus();
    const unsigned holds = (portStatus.fCtsHold ? unsigned(HoldCts) : 0u) | (portStatus.fDsrHold ? unsigned(HoldDsr) : 0u) |
                           (portStatus.fRlsdHold ? unsigned(HoldRlsd) : 0u) | (portStatus.fXoffHold ? unsigned(HoldXoff) : 0u) |
                           (portStatus.fXoffSent ? unsigned(XoffSent) : 0u);
    holdFlags.store(holds);

    bool active = false;
    if (portStatus.cbInQue > 0)
        active = readPort() != 0;
    // A download advances here by one line a cycle, and only onto an empty output queue with no
    // XOFF hold; this is how the controller slows or stops it.
    if (portStatus.cbOutQue == 0 && !(holds & HoldXoff)) {
        writePending();
        onTransmitEmpty();
    }
    // Every whole line held, not one a cycle: short lines at a high baud rate come faster than a cycle a
    // millisecond takes them, and the port's input queue would overflow without a word.
    while (received > 0 && std::memchr(receive, LineTerminator[0], size_t(received)))
        onReceiveData();
    active = active || cycleWritten > 0;
    if (active && !display.isEmpty()) {
        if (observer)
            observer->displayText(display);
        display.free();
    }
    return active ? 1 : 0;
}

int NcLinkEngine::readPort()
{
    // poll takes out the whole lines after reading, so a buffer still full now holds no line end
    // and cannot be worked off by takeLine. Its bytes are given up: an upload fails, another state
    // turns into an overrun.
    if (received >= ReceiveSize) {
        received = 0;
        std::memset(receive, 0, sizeof receive);
        if (linkState.load() == LinkUploading) {
            failUpload();
        } else {
            // Shown at once: the next read, a millisecond later, leaves the state again, and the history
            // must still hear of the lost bytes.
            enterState(LinkOverrun);
            showIt();
        }
        return 0;
    }
    if (linkState.load() == LinkOverrun)
        enterState(LinkWaiting);
    uint32_t got = 0;
    if (!port.read(receive + received, uint32_t(ReceiveSize - received), got)) {
        reportOnce(StepReadData);
        return 0;
    }
    clearReport(StepReadData);
    if (got == 0)
        return 0;
    rxSeen.store(true);
    // A character sent on its own before this read has to stand ahead of the RX line in the log.
    flushLoneTransmit();
    String rx("RX ");
    for (uint32_t i = 0; i < got; ++i)
        appendDisplayByte(rx, static_cast<unsigned char>(receive[received + int(i)]));
    received += int(got);
    logLine(rx, true);
    if (displayLineOpen) {
        display.appendChar('\n');
        displayLineOpen = false;
    }
    display.appendString(rx);
    display.appendChar('\n');
    // During the loop back test the failure state means that the echo is still awaited; it is
    // looked for before onReceiveData can take bytes out of the buffer.
    if (linkState.load() == LinkLoopBackFailure)
        checkLoopBack();
    onReceiveData();
    return 1;
}

int NcLinkEngine::writePending()
{
    if (!transmitPending)
        return 0;
    transmitPending = false;
    int count = transmitCount;
    if (count <= 0)
        return 0;
    // Emptied before the write: bytes that fail are not sent a second time.
    transmitCount = 0;
    uint32_t written = 0;
    bool good = port.write(transmit, uint32_t(count), written);
    cycleWritten += int(written);
    txSeen.store(true);
    // A short write counts as failed too: 30 of 50 bytes written report the step and turn a
    // running download into an error, which sendNextLine then finds in place of LinkDownloading.
    if (good && int(written) == count) {
        clearReport(StepWriteData);
        return count;
    }
    // Lost bytes make a broken program: the download must not go on to say "Completed".
    reportOnce(StepWriteData);
    if (linkState.load() == LinkDownloading) {
        enterState(LinkDownloadErrors);
        showIt();
    }
    return int(written);
}

// Moves the first line out of receive into line, leaving out bytes outside 0x20 to 0x7E. With the
// terminator '*' and the eight bytes G 1 tab X 5 * M 3, length is 6: line becomes "G1X5", the
// answer is 4, and "M3" moves to the front with received at 2. An answer of 0 means no terminator,
// or a line with nothing printable, which is removed all the same. line needs room for a full
// receive buffer and the closing zero.
int NcLinkEngine::takeLine(char terminator, bool keepTerminator)
{
    const void* found = std::memchr(receive, terminator, size_t(received));
    if (!found)
        return 0;
    int length = int(static_cast<const char*>(found) - receive) + 1;
    int kept = 0;
    for (int i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(receive[i]);
        bool isTerminator = i == length - 1;
        if (isTerminator && !keepTerminator)
            continue;
        if (c >= 0x20 && c <= 0x7E)
            line[kept++] = char(c);
    }
    line[kept] = 0;
    std::memmove(receive, receive + length, size_t(received - length));
    std::memset(receive + received - length, 0, size_t(length));
    received -= length;
    return kept;
}

void NcLinkEngine::onReceiveData()
{
    // Blank lines end here, but takeLine has removed them from receive; the loop in poll relies on
    // that to come to an end.
    if (takeLine(LineTerminator[0], false) == 0)
        return;
    current = line;
    if (skipToEndOfFile) {
        // The rest of a failed upload: its lines are data, not requests, and its "EOF" ends it quietly.
        if (Contains(current, "EOF"))
            skipToEndOfFile = false;
    } else if (linkState.load() == LinkUploading) {
        // Inside an upload every other line is program text, whatever it holds ("XYZ" is a fine NC word).
        if (Contains(current, "EOF"))
            onEndOfFile();
        else
            writeUploadLine();
    } else {
        // A refused request stays refused until the next one: an "EOF" then ends no transfer, and least of
        // all reports one as completed.
        const int state = linkState.load();
        if (Contains(current, "EOF") && state != LinkDownloadOpenFailed && state != LinkUploadOpenFailed)
            onEndOfFile();
        if (Contains(current, "UPLOAD PROGRAM"))
            onUploadRequest();
        if (Contains(current, "DOWNLOAD PROGRAM"))
            onDownloadRequest();
        if (Contains(current, "XYZ"))
            onTestRequest();
    }
    line[0] = 0;
}

void NcLinkEngine::onTransmitEmpty()
{
    if (linkState.load() != LinkDownloading)
        return;
    // sendNextLine reads lineIndex, so the index moves on afterwards; beginDownload sets it back
    // to 0.
    sendNextLine();
    ++lineIndex;
}

// ------------------------------------------------------------------------------------------------
// Requests

bool NcLinkEngine::makeFileName(const char* folder)
{
    // In "DOWNLOAD PROGRAM:0042" the colon is at 17, so cutting 17 characters leaves "0042", and
    // the loop below takes the zeros: the name is "42". A line without a colon is used whole.
    String name(current);
    if (int colon = name.findChar(':'))
        name.cut(1, colon);
    while (name.firstChar() == '0')
        name.cut(1, 1);
    File folderName(folder);
    folderName.asFolder();
    String newPath(folderName.name);
    newPath.appendString(name);
    newPath.appendChar('.');
    newPath.appendString(settings.fileExtension);
    String newTitle;
    newTitle.format("%s  %s", settings.name.c_str(), name.c_str());
    {
        std::lock_guard<std::mutex> guard(textLock);
        program = name;
        path = newPath;
    }
    setTitle(newTitle);
    // The name comes off the line, so both it and the finished path are checked. program and path
    // are set even when the answer is false, which lets the refusal name the file; the caller must
    // not open it then.
    return IsSafeProgramName(name.c_str()) && PathStaysInFolder(newPath.c_str(), folderName.name.c_str());
}

void NcLinkEngine::onUploadRequest()
{
    // A new request restarts the dialogue: a download still waiting out its delay would break in later.
    delayEnd = -1;
    ncFile.close();
    bool accepted = makeFileName(settings.uploadPath.c_str());
    // The program is written beside its final name and replaces it only at "EOF 000".
    ncFile.setName(filePath().c_str());
    if (!accepted || !ncFile.openReplacing(FileWrite | FileText)) {
        refuseRequest(LinkUploadOpenFailed);
        return;
    }
    done.store(0);
    // The size of an upload is unknown beforehand; 10000 is a first guess, which writeUploadLine
    // doubles to 20000 once the position passes it.
    total.store(10000);
    setProgressTotal(10000);
    lineIndex = 0;
    enterState(LinkUploading);
}

void NcLinkEngine::writeUploadLine()
{
    ncFile.writeText(current);
    ncFile.writeText("\n");
    int position = int(ncFile.position());
    done.store(position);
    if (position > total.load()) {
        total.store(total.load() * 2);
        setProgressTotal(total.load());
    }
    ++lineIndex;
}

void NcLinkEngine::onEndOfFile()
{
    // "EOF 000" reports success; "EOF 012" does not contain "000" and makes the transfer an error,
    // with no commit for an upload.
    bool good = Contains(current, "000");
    int newState;
    if (linkState.load() == LinkUploading) {
        // A program whose bytes did not all reach the disk is no completed upload either.
        newState = good && ncFile.commit() ? LinkUploadCompleted : LinkUploadErrors;
        ncFile.close();
        if (newState == LinkUploadCompleted)
            setProgressTotal(1);
    } else {
        ncFile.close();
        newState = good ? LinkDownloadCompleted : LinkDownloadErrors;
    }
    enterState(newState);
    showIt();
}

// Called when receive has filled up inside an upload. The controller may go on sending, so
// skipToEndOfFile makes onReceiveData discard lines up to the one with "EOF"; until then requests
// are not recognised either.
void NcLinkEngine::failUpload()
{
    ncFile.close();
    skipToEndOfFile = true;
    enterState(LinkUploadErrors);
    showIt();
}

// The state is shown, and with it written to the history, before the refusal is sent, because
// sendText may wait long on a held line. RefusalCode goes out without a line terminator.
void NcLinkEngine::refuseRequest(int newState)
{
    ncFile.close();
    enterState(newState);
    showIt();
    String refusal;
    refusal.appendChar(RefusalCode);
    sendText(refusal);
}

void NcLinkEngine::onDownloadRequest()
{
    delayEnd = -1;
    downloadRequestLine = current;
    // The code goes into the transmit buffer; without a character delay it leaves with the next
    // writePending, ahead of whatever is sent next.
    if (settings.sendStartCode)
        sendChar(char(settings.startCharacter), false);
    // transmitDelay counts in seconds like the clock, unlike the character and line delays, which
    // are in milliseconds. The wait is left to poll, so lines are still received while it runs.
    if (settings.transmitDelay >= 1) {
        delayEnd = now() + settings.transmitDelay;
        done.store(0);
        enterState(LinkDownloadWaiting);
    } else {
        onDownloadDelayEnd();
    }
}

// Reached from poll when the delay is over, or straight from a request without one. delayEnd is
// cleared first, or poll would start the download again at the next cycle.
void NcLinkEngine::onDownloadDelayEnd()
{
    delayEnd = -1;
    enterState(LinkDownloadPreparation);
    showIt();
    beginDownload();
}

void NcLinkEngine::beginDownload()
{
    // The file is named by the request, not by whatever line came while the delay ran.
    current = downloadRequestLine;
    bool accepted = makeFileName(settings.downloadPath.c_str());
    ncFile.close();
    if (!accepted || !ncFile.openNamed(filePath().c_str(), FileRead | FileText)) {
        refuseRequest(LinkDownloadOpenFailed);
        return;
    }
    total.store(int(ncFile.size()));
    done.store(0);
    lineIndex = 0;
    setProgressTotal(total.load());
    showIt();
    lines.clear();
    String text;
    while (ncFile.readLines(text, 1, false) > 0)
        lines.push_back(text);
    ncFile.close();
    // Entered last, since onTransmitEmpty sends from lines as soon as this state stands.
    enterState(LinkDownloading);
}

void NcLinkEngine::sendNextLine()
{
    if (lineIndex < int(lines.size()) && !lines[size_t(lineIndex)].isEmpty()) {
        const String& text = lines[size_t(lineIndex)];
        sendText(text.plus(LineTerminator));
        // The 2 stands for the line terminator: a line of 10 characters adds 12.
        done.store(done.load() + text.length() + 2);
    }
    // With three lines the call at index 2 sends the last one and completes; with no lines the
    // first call does (0 >= -1). The state is tested again because a failed write inside sendText
    // may have set LinkDownloadErrors.
    if (linkState.load() == LinkDownloading && lineIndex >= int(lines.size()) - 1) {
        enterState(LinkDownloadCompleted);
        showIt();
    }
}

void NcLinkEngine::onTestRequest()
{
    String answer(TestAnswer);
    answer.append(LineTerminator);
    sendText(answer);
    enterState(LinkLoopBack);
    showIt();
}

void NcLinkEngine::loopBackTest()
{
    // The operator's test ends whatever was going on: no waiting download starts after it, and an
    // unfinished upload leaves no file behind.
    delayEnd = -1;
    ncFile.close();
    skipToEndOfFile = false;
    enterState(LinkWaiting);
    showIt();
    // The test counts as failed from the outset, and checkLoopBack lifts that when the echo
    // arrives; a line that returns nothing stays at failure. The state must stand before the
    // sending, as readPort looks for the echo by it.
    enterState(LinkLoopBackFailure);
    String message(LoopBackMessage);
    message.appendChar(LoopBackEnd);
    sendText(message);
}

int NcLinkEngine::checkLoopBack()
{
    // Leaves receive untouched while LoopBackEnd has not come, so that an echo split over several
    // reads can still be found at a later one.
    if (takeLine(LoopBackEnd, false) == 0)
        return 0;
    if (std::strstr(line, LoopBackMessage) == nullptr)
        return 0;
    enterState(LinkLoopBackSuccess);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Sending

void NcLinkEngine::appendDisplayByte(String& text, unsigned char byte)
{
    // 'A' stays as it is and a carriage return shows as [0d].
    if (byte >= 0x20 && byte <= 0x7F)
        text.appendChar(char(byte));
    else
        text.appendFormat("[%02x]", byte);
}

// transmitLogLine fills up character by character in sendChar. sendText logs its own text; this
// logs what was sent outside of it, such as the start code, before other traffic follows.
void NcLinkEngine::flushLoneTransmit()
{
    if (transmitLogLine.isEmpty())
        return;
    logLine(String("TX ").plusString(transmitLogLine), false);
    transmitLogLine.free();
}

// Has no time limit: a held line keeps it here until the queue empties, shouldEnd answers true or
// the status query fails. The last two give false, and the caller then adds no character.
bool NcLinkEngine::waitOutputEmpty()
{
    for (;;) {
        if (shouldEnd())
            return false;
        uint32_t errors = 0;
        if (!port.clearError(errors, portStatus)) {
            reportOnce(StepStatusCheck);
            return false;
        }
        checkLineStatus();
        if (portStatus.cbOutQue == 0)
            return true;
        pause(PortLookSeconds);
    }
}

bool NcLinkEngine::sleepUntil(double deadline)
{
    // The rest is taken from the clock anew each time, so sleeps that run long do not add up: 50
    // ms go as 20, 20 and 10.
    for (double left = deadline - now(); left > 0; left = deadline - now()) {
        if (shouldEnd())
            return false;
        pause(std::min(left, LongestSleepSeconds));
    }
    return true;
}

bool NcLinkEngine::sendChar(char c, bool continued)
{
    // Only what was written can still be in the output queue; characters added to an unwritten buffer wait
    // for nothing.
    if (transmitCount == 0 && !waitOutputEmpty())
        return false;
    if (settings.characterDelay > 0 && !sleepUntil(now() + settings.characterDelay / 1000.0))
        return false;
    // transmitPending is set with every character stored, so writePending does empty the full
    // buffer and index 0 is free again.
    if (transmitCount == TransmitSize)
        writePending();
    transmit[transmitCount++] = c;
    transmitPending = true;

    if (!displayLineOpen || !continued) {
        if (displayLineOpen)
            display.appendChar('\n');
        display.append("TX ");
        displayLineOpen = true;
    }
    unsigned char byte = static_cast<unsigned char>(c);
    appendDisplayByte(display, byte);
    if (c == '\n' || display.length() > 255) {
        display.appendChar('\n');
        displayLineOpen = false;
    }
    appendDisplayByte(transmitLogLine, byte);

    // With a character delay every character leaves on its own, after its own delay.
    if (settings.characterDelay > 0)
        writePending();
    return true;
}

void NcLinkEngine::sendText(const String& text)
{
    flushLoneTransmit();
    bool sent = true;
    for (int i = 1; i <= text.length() && sent; ++i)
        sent = sendChar(*text.at(i), true);
    transmitLogLine.insertAt("TX ", 1);
    logLine(transmitLogLine, false);
    // Must be emptied, or flushLoneTransmit would log the text again.
    transmitLogLine.free();
    // The text leaves now, so that the line delay below counts from its last byte.
    writePending();
    if (text.lastChar() == '\n')
        displayLineOpen = false;
    if (!sent)
        return;
    const double end = now() + settings.lineDelay / 1000.0;
    for (;;) {
        if (shouldEnd())
            return;
        uint32_t errors = 0;
        if (!port.clearError(errors, portStatus)) {
            reportOnce(StepStatusCheck);
            return;
        }
        checkLineStatus();
        const double left = end - now();
        // Both must hold: the line delay is over and the port has no bytes left to send. After the
        // delay has run out in sleeps of at most 20 ms, the queue is looked at every millisecond.
        if (left <= 0 && portStatus.cbOutQue == 0)
            return;
        pause(left > 0 ? std::min(left, LongestSleepSeconds) : PortLookSeconds);
    }
}

// Logs the hold flags that changed since the last call, so it follows each successful clearError;
// a CTS hold that begins gives "CTS Hold=1". names, after and before share one order, which a new
// flag has to keep.
int NcLinkEngine::checkLineStatus()
{
    static const char* const names[] = {"CTS Hold=%i  ", "DSR Hold=%i  ", "RLS Hold=%i  ", "XOff Hold=%i  ",
                                        "XOff Sent=%i  "};
    const unsigned after[] = {portStatus.fCtsHold, portStatus.fDsrHold, portStatus.fRlsdHold, portStatus.fXoffHold,
                              portStatus.fXoffSent};
    const unsigned before[] = {previousStatus.fCtsHold, previousStatus.fDsrHold, previousStatus.fRlsdHold,
                               previousStatus.fXoffHold, previousStatus.fXoffSent};
    String text;
    for (int i = 0; i < 5; ++i)
        if (after[i] != before[i])
            text.appendFormat(names[i], int(after[i]));
    previousStatus = portStatus;
    if (text.isEmpty())
        return 0;
    logLine(text, true);
    return 1;
}
