#pragma once
// The dialogue with one machine controller over a serial line. The controller drives it: a line holding
// "DOWNLOAD PROGRAM" asks for an NC program, which is sent line by line; "UPLOAD PROGRAM" announces one,
// whose lines are written to a file until a line holding "EOF"; "XYZ" tests the line. The engine answers,
// logs every byte and keeps the link state that the window shows.
//
// Threads. Everything that touches the port, the buffers and the transfer runs on the poll thread: the poll
// cycle, the request handlers, the end of the transmit delay and the loop-back test (the window only asks
// for it). The window thread reads a snapshot of the state (showState), starts and ends the activity log
// (the log has its own lock) and changes the settings while the poll thread is parked at a checkpoint. The
// poll thread calls out to the window only without holding a lock.

#include "foundation/File.h"
#include "foundation/String.h"
#include "programs/nclink/LinkLog.h"
#include "programs/nclink/LinkTimer.h"
#include "programs/nclink/NcLinkSettings.h"
#include "programs/nclink/SerialPort.h"

#include <atomic>
#include <mutex>
#include <vector>

enum LinkState : int {
    LinkNoLink = 0,
    LinkWaiting = 1,
    LinkLoopBack = 2,
    LinkDirectoryListing = 3,
    LinkControllerOption = 4,
    LinkDownloadWaiting = 5,
    LinkDownloadRequest = 6,
    LinkUploadRequest = 7,
    LinkDownloadPreparation = 8,
    LinkDownloadOpenFailed = 9,
    LinkUploadOpenFailed = 10,
    LinkUploadPreparation = 11,
    LinkDownloading = 12,
    LinkUploading = 13,
    LinkDownloadErrors = 14,
    LinkUploadErrors = 15,
    LinkDownloadCancelled = 16,
    LinkUploadCancelled = 17,
    LinkDownloadCompleted = 18,
    LinkUploadCompleted = 19,
    LinkAutoloadCutting = 20,
    LinkLoopBackFailure = 21,
    LinkLoopBackSuccess = 22,
    LinkDirectoryError = 23,
    LinkOverrun = 24,
    LinkUnexpectedError = 25,
};

// The states that end a transfer (or fail one) and so write a line of the transfer history, once each time
// one is entered.
bool IsHistoryState(int state);
// The status text of a state; path and the byte counts fill the texts that name them.
String StatusText(int state, const char* path, int bytesDone, int bytesTotal);
// The status line: the text left-aligned in 70 characters, never cut.
String StatusLineText(const String& text);

// Bit numbers of the hold flags, as the port status packs them.
enum : unsigned { HoldCts = 1, HoldDsr = 2, HoldRlsd = 4, HoldXoff = 8, XoffSent = 16, HoldBits = 31 };

// What the window shows at a refresh.
struct LinkStatus {
    int state = LinkWaiting;
    String text;
    String title;
    String programName;
    int bytesDone = 0;
    int progressTotal = 0;  // the progress bar runs from 0 to this
    bool rxSeen = false;    // bytes read / written since the previous refresh
    bool txSeen = false;
    unsigned holds = 0;     // HoldCts ... XoffSent
};

// What the engine tells the window. Called on the poll thread (and, for the title, on the thread that opens
// the port), never while the engine holds a lock.
class NcLinkObserver {
public:
    virtual ~NcLinkObserver() = default;
    // The text for the text view gathered during one active poll cycle (the window hands it on as message
    // 0x8065 while the poll thread waits).
    virtual void displayText(const String& text) { (void)text; }
    // A handler showed a new state: the window refreshes (showState) on its own thread.
    virtual void stateShown() {}
    virtual void titleChanged(const String& title) { (void)title; }
};

// Where the poll thread may be parked or told to end: between cycles and inside every wait.
class PollGate {
public:
    virtual ~PollGate() = default;
    // Poll thread: parks while a pause is asked for; true when the thread must end.
    virtual bool checkpoint() = 0;
    // Other threads: parks the poll thread at its next checkpoint and waits for it, still delivering the
    // messages the poll thread sends meanwhile; and lets it go on.
    virtual void pausePolling() = 0;
    virtual void resumePolling() = 0;
};

class NcLinkEngine {
public:
    static constexpr int ReceiveSize = 4000;
    static constexpr int TransmitSize = 1000;
    static constexpr const char* LineTerminator = "\r\n";
    static constexpr const char* TestAnswer = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr const char* LoopBackMessage = "LocalTestMessage";
    static constexpr char LoopBackEnd = 0x40;
    static constexpr char RefusalCode = 0x04;

    NcLinkEngine(SerialPort& port, const NcLinkSettings& settings);
    ~NcLinkEngine();
    NcLinkEngine(const NcLinkEngine&) = delete;
    NcLinkEngine& operator=(const NcLinkEngine&) = delete;

    void setObserver(NcLinkObserver* observer) { this->observer = observer; }
    void setGate(PollGate* gate) { this->gate = gate; }
    // Tests run the delays on a clock of their own, and their pauses move that clock instead of sleeping.
    void setClock(LinkClock clock) { this->clock = std::move(clock); }
    void setPause(LinkPause pause) { this->pause = std::move(pause); }
    double now() const { return clock(); }

    // --- life
    // (Re)opens and configures the port from the settings; every failing step is reported and the title
    // says "No Link".
    void openPort();
    // Empty buffers, state 1: the start of the dialogue.
    void begin();
    // After the poll thread has ended: closes the port, saves the settings in the working folder, throws an
    // unfinished upload away and ends the activity log.
    void shutdown();

    // --- the window's commands
    // The Test button: run on the poll thread at its next cycle.
    void requestLoopBackTest() { testRequested.store(true); }
    // Change Settings: the poll thread is parked while the new settings take effect and the port reopens.
    void changeSettings(const NcLinkSettings& newSettings);
    // The refresh: the state text, progress, lamps. Clears the Rx and Tx flags.
    LinkStatus showState();
    const NcLinkSettings& currentSettings() const { return settings; }
    // The "Log" check box: starts the activity log in path (which becomes the setting) and writes the
    // settings into it; false (and "Unable to write to log file" shown) when it cannot be created.
    bool startActivityLog(const char* path);
    void endActivityLog();
    bool activityLogOpen() { return log.isOpen(); }

    // --- the poll cycle and its parts (poll thread)
    int poll();
    int readPort();
    int writePending();
    int takeLine(char terminator, bool keepTerminator);
    void onReceiveData();
    void onTransmitEmpty();
    void beginDownload();
    void sendText(const String& text);
    bool sendChar(char c, bool continued);
    void sendNextLine();
    int checkLineStatus();
    void loopBackTest();
    int checkLoopBack();
    void onEndOfFile();
    void writeUploadLine();
    void onUploadRequest();
    void onDownloadRequest();
    void onDownloadDelayEnd();
    void onTestRequest();
    // Takes the program name from the current line and makes the file path in folder; false when the name
    // is refused (it could name a file outside the folder or a device).
    bool makeFileName(const char* folder);
    void reportError(const char* step);
    void logLine(const String& text, bool allowRepeat) { log.line(text, allowRepeat); }
    void logSettings();
    void writeHistory(const String& stateText);

    // --- for the tests
    int state() const { return linkState.load(); }
    int receiveCount() const { return received; }
    const char* lineBuffer() const { return line; }
    const String& currentLine() const { return current; }
    String programName();
    String filePath();
    int bytesDone() const { return done.load(); }
    int bytesTotal() const { return total.load(); }
    int downloadLineCount() const { return int(lines.size()); }
    bool skippingFailedUpload() const { return skipToEndOfFile; }
    bool delayPending() const { return delayEnd >= 0; }

private:
    void enterState(int state);
    // "Show it": a finished transfer gets its history line, and the window is told.
    void showIt();
    void setTitle(const String& title);
    void setProgressTotal(int value) { progressTotal.store(value); }
    // Waits until the port's output queue is empty; false on a failed status query or when told to end.
    bool waitOutputEmpty();
    // Sleeps until the clock reaches deadline, in slices short enough that a pause or the end of the poll
    // thread is never held up; false when told to end.
    bool sleepUntil(double deadline);
    // A controller's request that cannot be served: the state (9 or 10) and the refusal code, nothing
    // opened. The next request line is heard as usual.
    void refuseRequest(int newState);
    bool shouldEnd() { return gate && gate->checkpoint(); }
    // A failure of the poll cycle is shown once, until the call works again.
    void reportOnce(unsigned step);
    void clearReport(unsigned step) { reportedSteps &= ~step; }
    // Logs (and shows) a start character still waiting for its log line.
    void flushLoneTransmit();
    void appendDisplayByte(String& text, unsigned char byte);
    // An upload that failed after writing began: the partial file goes, the state says 15, and the rest of
    // the program up to its "EOF" line is read as the end of this failed upload.
    void failUpload();

    SerialPort& port;
    NcLinkSettings settings;
    NcLinkObserver* observer = nullptr; // not owned
    PollGate* gate = nullptr;           // not owned
    LinkClock clock;
    LinkTimer timer;
    LinkPause pause;
    LinkLog log{&clock};

    // Shared with the window thread.
    std::atomic<int> linkState{LinkWaiting};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<int> progressTotal{0};
    std::atomic<bool> rxSeen{false};
    std::atomic<bool> txSeen{false};
    std::atomic<unsigned> holdFlags{0};
    std::atomic<bool> testRequested{false};
    std::mutex textLock; // guards the three texts below
    String path;
    String program;
    String title;

    // The poll thread's own.
    char receive[ReceiveSize] = {};
    int received = 0;
    char line[ReceiveSize + 1] = {};
    String current;
    String downloadRequestLine; // the request a delayed download names its file from
    char transmit[TransmitSize] = {};
    int transmitCount = 0;
    bool transmitPending = false;
    int cycleWritten = 0;
    File ncFile;
    std::vector<String> lines;
    int lineIndex = 0;
    double delayEnd = -1;       // when the transmit delay of a download request is over; -1 none
    bool skipToEndOfFile = false;
    bool historyDue = false;    // the state entered last ends a transfer and has no history line yet
    COMSTAT portStatus{};
    COMSTAT previousStatus{};
    unsigned reportedSteps = 0;
    String display;             // the text view's text of this cycle
    bool displayLineOpen = false;
    String transmitLogLine;
};
