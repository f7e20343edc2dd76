// The controller dialogue on the in-memory port: line taking, requests, file names, uploads, overruns, the
// loop-back test and the pacing of what is sent.

#include "programs/nclink/ProgramName.h"
#include "programs/nclink/tests/LinkTestKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace linkkit;

namespace {

const std::string TestAnswerLine = std::string(NcLinkEngine::TestAnswer) + "\r\n";

bool Showed(const Recorder& recorder, int state)
{
    return std::find(recorder.shown.begin(), recorder.shown.end(), state) != recorder.shown.end();
}

} // namespace

// Bytes outside 0x20..0x7E never reach a line, but the RX text shows every byte: printable ones and 0x7F as
// themselves, the rest in brackets.
TEST_F(LinkTest, LinesKeepPrintableBytesAndTheRxTextShowsAll)
{
    struct Case {
        std::string bytes;
        std::string line;       // the current line after the cycle
        std::string rx;         // the display text of the cycle
        int left;               // bytes still held
    } const cases[] = {
        {"AB\rCD", "AB", "RX AB[0d]CD\n", 2},
        {"A\x01" "B\x7f\x80" "C\r", "ABC", "RX A[01]B\x7f[80]C[0d]\n", 0},
        {"\nXY\r", "XY", "RX [0a]XY[0d]\n", 0},
        {"no end yet", "", "RX no end yet\n", 10},
        {"\r\n", "", "RX [0d][0a]\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rx);
        remake();
        recorder.display.clear();
        port.feed(c.bytes);
        engine->poll();
        EXPECT_EQ(engine->currentLine().c_str(), c.line);
        EXPECT_EQ(recorder.display, c.rx);
        EXPECT_EQ(engine->receiveCount(), c.left);
        EXPECT_STREQ(engine->lineBuffer(), "");
    }
}

// One conversation per row: the controller's lines, then the state, the bytes sent and the NC files.
TEST_F(LinkTest, RequestsTable)
{
    struct FileCheck {
        const char* name;
        std::string bytes; // "<missing>" for none
    };
    struct Case {
        const char* what;
        std::vector<const char*> lines;
        int state;
        std::string sent;
        std::vector<FileCheck> files;
    } const cases[] = {
        {"download skips empty lines", {"DOWNLOAD PROGRAM :00042"}, LinkDownloadCompleted, "A\r\nB\r\n",
         {{"42.B3", "A\r\n\r\nB\r\n"}}},
        {"test request", {"XYZ"}, LinkLoopBack, TestAnswerLine, {}},
        {"EOF alone outside an upload", {"EOF"}, LinkDownloadErrors, "", {}},
        {"EOF 000 outside an upload", {"EOF 000"}, LinkDownloadCompleted, "", {}},
        {"upload keeps a line holding XYZ", {"UPLOAD PROGRAM :7", "G01 X1", "(XYZ PLANE)", "EOF 000"},
         LinkUploadCompleted, "", {{"7.B3", "G01 X1\r\n(XYZ PLANE)\r\n"}}},
        {"upload without a colon is named after the request", {"UPLOAD PROGRAM", "N1", "EOF 000"},
         LinkUploadCompleted, "", {{"UPLOAD PROGRAM.B3", "N1\r\n"}}},
        {"EOF 001 leaves the old program", {"UPLOAD PROGRAM :9", "NEW", "EOF 001"}, LinkUploadErrors, "",
         {{"9.B3", "OLD\r\n"}}},
        {"EOF with DOWNLOAD PROGRAM ends, then downloads", {"EOF 000 DOWNLOAD PROGRAM :42"},
         LinkDownloadCompleted, "A\r\nB\r\n", {}},
        {"inside an upload only EOF acts", {"UPLOAD PROGRAM :5", "EOF 000 DOWNLOAD PROGRAM :42"},
         LinkUploadCompleted, "", {{"5.B3", ""}}},
        {"a missing file is refused", {"DOWNLOAD PROGRAM :404"}, LinkDownloadOpenFailed, "\x04", {}},
        {"a download of an empty file completes at once", {"DOWNLOAD PROGRAM :8"}, LinkDownloadCompleted, "",
         {{"8.B3", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(cncFile("42.B3").c_str(), "A\r\n\r\nB\r\n");
        WriteBytes(cncFile("9.B3").c_str(), "OLD\r\n");
        WriteBytes(cncFile("8.B3").c_str(), "");
        DeleteFileA(cncFile("7.B3").c_str());
        DeleteFileA(cncFile("5.B3").c_str());
        remake();
        for (const char* text : c.lines)
            send({text});
        EXPECT_EQ(engine->state(), c.state);
        EXPECT_EQ(port.takeSent(), c.sent);
        for (const FileCheck& file : c.files)
            EXPECT_EQ(ReadBytes(cncFile(file.name).c_str()), file.bytes) << file.name;
    }
}

// The request names the file: leading zeros go, the folder and extension come from the settings, and the
// title names the program.
TEST_F(LinkTest, ProgramNameAndPathFromTheRequest)
{
    settings.name = "ZOVIZ";
    settings.downloadPath = "C:\\cnc";
    remake();
    send({"DOWNLOAD PROGRAM :00042"});
    EXPECT_EQ(engine->programName().c_str(), std::string("42"));
    EXPECT_EQ(engine->filePath().c_str(), std::string("C:/cnc/42.B3"));
    ASSERT_FALSE(recorder.titles.empty());
    EXPECT_EQ(recorder.titles.back(), "ZOVIZ  42");
}

// A name that could reach outside the NC folder, or a device, is refused: 0x04 to the controller, state 9
// or 10, and nothing opened, although a file sits where the name points.
TEST_F(LinkTest, RefusedNamesOpenNothing)
{
    // The NC folder two levels down, so that ..\..\x names a file that exists.
    std::string deep = std::string(dir.path.c_str()) + "a/b/";
    CreateDirectoryA((std::string(dir.path.c_str()) + "a").c_str(), nullptr);
    CreateDirectoryA(deep.c_str(), nullptr);
    settings.uploadPath = deep.c_str();
    settings.downloadPath = deep.c_str();
    const std::string outside = std::string(dir.path.c_str()) + "x.B3";
    WriteBytes(outside.c_str(), "SECRET\r\n");

    for (const char* name : {"..\\..\\x", "../../x", "C:x", "/etc/p", "CON", "con.txt", "NUL ", "COM1", "a*b", ".", "..x"}) {
        SCOPED_TRACE(name);
        remake();
        send({(std::string("DOWNLOAD PROGRAM :") + name).c_str()});
        EXPECT_EQ(engine->state(), LinkDownloadOpenFailed);
        EXPECT_EQ(port.takeSent(), "\x04");

        send({(std::string("UPLOAD PROGRAM :") + name).c_str(), "DATA", "EOF 000"});
        EXPECT_EQ(engine->state(), LinkUploadOpenFailed);
        EXPECT_EQ(port.takeSent(), "\x04");
        EXPECT_FALSE(Showed(recorder, LinkDownloadCompleted));
        EXPECT_EQ(ReadBytes(outside.c_str()), "SECRET\r\n");
    }
    // Nothing new anywhere in the scratch tree: the NC folder stayed empty.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((deep + "*").c_str(), &found);
    int entries = 0;
    if (search != INVALID_HANDLE_VALUE) {
        do
            entries += found.cFileName[0] != '.';
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(entries, 0);
}

// A refused request leaves the link listening: the controller's next request is served, and an "EOF" in
// between reports nothing as completed. Names that are empty once their zeros go, or that start or end
// with a blank, are refused like any other unsafe name.
TEST_F(LinkTest, ARefusedRequestLeavesTheLinkListening)
{
    struct Case {
        const char* request;
        int state;
    } const cases[] = {
        {"UPLOAD PROGRAM :..\\..\\x", LinkUploadOpenFailed}, {"UPLOAD PROGRAM :000", LinkUploadOpenFailed},
        {"UPLOAD PROGRAM :", LinkUploadOpenFailed},         {"UPLOAD PROGRAM : 7", LinkUploadOpenFailed},
        {"UPLOAD PROGRAM :7 ", LinkUploadOpenFailed},       {"DOWNLOAD PROGRAM :000", LinkDownloadOpenFailed},
        {"DOWNLOAD PROGRAM :404", LinkDownloadOpenFailed},
    };
    WriteBytes(cncFile("42.B3").c_str(), "N1\r\nN2\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        remake();
        recorder.shown.clear();
        send({c.request, "EOF 000"});
        EXPECT_EQ(engine->state(), c.state);
        EXPECT_EQ(port.takeSent(), "\x04");
        EXPECT_FALSE(Showed(recorder, LinkDownloadCompleted));
        send({"DOWNLOAD PROGRAM :00042"});
        EXPECT_EQ(engine->state(), LinkDownloadCompleted);
        EXPECT_EQ(port.takeSent(), "N1\r\nN2\r\n");
        send({"XYZ"});
        EXPECT_EQ(port.takeSent(), TestAnswerLine);
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((cnc() + "*").c_str(), &found);
    std::vector<std::string> names;
    if (search != INVALID_HANDLE_VALUE) {
        do
            if (std::string name = found.cFileName; name != "." && name != "..")
                names.push_back(name);
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(names, std::vector<std::string>{"42.B3"}) << "no .B3, 7.B3 or any other file was made";
}

TEST(ProgramName, SafeNamesTable)
{
    struct Case {
        const char* name;
        bool safe;
    } const cases[] = {
        {"42", true},          {"UPLOAD PROGRAM", true}, {"x..y", true},   {"CONSOLE", true},
        {"COM10", true},       {"", false},              {"..\\x", false}, {"a/b", false},
        {"C:x", false},        {"a?b", false},           {"a\"b", false},  {"a<b", false},
        {"a|b", false},        {".", false},             {"..", false},    {"...", false},
        {"CON", false},        {"con", false},           {"Nul.B3", false}, {"LPT1", false},
        {"com9 ", false},      {"AUX.txt", false},       {"CONIN$", false},
        {" 7", false},         {"7 ", false},            {"7 B", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeProgramName(c.name), c.safe) << c.name;

    EXPECT_TRUE(PathStaysInFolder("C:/cnc/42.B3", "C:/cnc/"));
    EXPECT_TRUE(PathStaysInFolder("C:\\cnc\\42.B3", "C:/cnc"));
    EXPECT_FALSE(PathStaysInFolder("C:/cnc/../42.B3", "C:/cnc/"));
    EXPECT_FALSE(PathStaysInFolder("C:/cnc/sub/42.B3", "C:/cnc/"));
}

// An upload is written beside its program and replaces it only at "EOF 000"; every other end (an error
// line, a new test, the end of the program) leaves the old program byte for byte and no partial file.
TEST_F(LinkTest, UploadReplacesTheProgramOnlyWhenComplete)
{
    const std::string program = cncFile("7.B3");
    const std::string old = "OLD 1\r\nOLD 2\r\n";
    struct Case {
        const char* what;
        void (*interrupt)(LinkTest& test);
    } const cases[] = {
        {"error line", [](LinkTest& t) { t.send({"EOF 001"}); }},
        {"loop-back test", [](LinkTest& t) { t.engine->requestLoopBackTest(); t.settle(); }},
        {"shutdown", [](LinkTest& t) { t.engine->shutdown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(program.c_str(), old);
        remake();
        send({"UPLOAD PROGRAM :7", "NEW 1"});
        ASSERT_EQ(engine->state(), LinkUploading);
        c.interrupt(*this);
        EXPECT_EQ(ReadBytes(program.c_str()), old);
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((cnc() + "*.tmp").c_str(), &found);
        EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a partial upload was left behind";
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
    }
}

// A full receive buffer is thrown away: state 24 and an empty buffer, and the next read goes back to 1.
// Inside an upload the overrun fails the upload, and the rest of that program, its EOF included, is the
// end of the failed upload: never "Completed".
TEST_F(LinkTest, OverrunAndRecovery)
{
    port.feed(std::string(4000, 'A'));
    engine->poll();
    EXPECT_EQ(engine->receiveCount(), 4000);
    port.feed("XYZ\r\n");
    engine->poll();
    EXPECT_EQ(engine->state(), LinkOverrun);
    EXPECT_EQ(engine->receiveCount(), 0);
    settle();
    EXPECT_EQ(engine->state(), LinkLoopBack);
    EXPECT_EQ(port.takeSent(), TestAnswerLine);

    WriteBytes(cncFile("8.B3").c_str(), "KEEP\r\n");
    recorder.shown.clear();
    send({"UPLOAD PROGRAM :8", "N1"});
    port.feed(std::string(4100, 'B') + "\r\nN3 XYZ\r\nDOWNLOAD PROGRAM :8\r\nEOF 000\r\n");
    settle();
    EXPECT_EQ(engine->state(), LinkUploadErrors);
    EXPECT_FALSE(Showed(recorder, LinkDownloadCompleted));
    EXPECT_FALSE(Showed(recorder, LinkUploadCompleted));
    EXPECT_EQ(port.takeSent(), "");
    EXPECT_EQ(ReadBytes(cncFile("8.B3").c_str()), "KEEP\r\n");
    EXPECT_FALSE(engine->skippingFailedUpload());
    // After the failed upload's EOF the controller is heard again.
    send({"XYZ"});
    EXPECT_EQ(port.takeSent(), TestAnswerLine);
}

// The Test button sends "LocalTestMessage" and 0x40 (17 bytes, no line end); an echo gives state 22,
// silence leaves 21.
TEST_F(LinkTest, LoopBackTest)
{
    engine->requestLoopBackTest();
    engine->poll();
    EXPECT_EQ(port.takeSent(), "LocalTestMessage@");
    EXPECT_EQ(engine->state(), LinkLoopBackFailure);
    settle();
    EXPECT_EQ(engine->state(), LinkLoopBackFailure);

    engine->requestLoopBackTest();
    engine->poll();
    port.feed(port.takeSent());
    settle();
    EXPECT_EQ(engine->state(), LinkLoopBackSuccess);
    EXPECT_EQ(engine->showState().text.c_str(), std::string("Local_Loop Back Test Success"));
}

// The transmit delay holds a download back in state 5; the start code goes first, at the request.
TEST_F(LinkTest, TransmitDelayAndStartCode)
{
    WriteBytes(cncFile("42.B3").c_str(), "N1\r\nN2\r\n");
    settings.transmitDelay = 2;
    settings.sendStartCode = 1;
    remake();
    send({"DOWNLOAD PROGRAM :42"});
    EXPECT_EQ(engine->state(), LinkDownloadWaiting);
    EXPECT_EQ(engine->showState().text.c_str(), std::string("Download Waiting For Controller"));
    EXPECT_EQ(port.sent(), "\x12");
    // A line arriving meanwhile does not rename the file of the request.
    send({"N9 G01"});
    clockNow += 1.9;
    settle();
    EXPECT_EQ(engine->state(), LinkDownloadWaiting);
    clockNow += 0.2;
    settle();
    EXPECT_EQ(engine->state(), LinkDownloadCompleted);
    EXPECT_EQ(port.takeSent(), "\x12N1\r\nN2\r\n");

    // An upload announced while a download waits restarts the dialogue: the download never breaks in.
    send({"DOWNLOAD PROGRAM :42"});
    EXPECT_EQ(engine->state(), LinkDownloadWaiting);
    send({"UPLOAD PROGRAM :6", "N1"});
    clockNow += 3;
    send({"N2", "EOF 000"});
    EXPECT_EQ(engine->state(), LinkUploadCompleted);
    EXPECT_EQ(port.takeSent(), "\x12");
    EXPECT_EQ(ReadBytes(cncFile("6.B3").c_str()), "N1\r\nN2\r\n");
}

// Without a character delay a line goes out in writes of at most the transmit buffer; with one, every
// character is written on its own. A 3,000-character line arrives whole either way.
TEST_F(LinkTest, PacingAndLongLines)
{
    const std::string longLine(3000, 'L');
    WriteBytes(cncFile("1.B3").c_str(), longLine + "\r\nEND\r\n");
    struct Case {
        int characterDelay;
        int writes;
    } const cases[] = {{0, 5}, {5, 3007}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characterDelay);
        settings.characterDelay = c.characterDelay;
        clockStep = 0.001;
        remake();
        port.writeCalls = 0;
        send({"DOWNLOAD PROGRAM :1"});
        EXPECT_EQ(engine->state(), LinkDownloadCompleted);
        EXPECT_EQ(port.takeSent(), longLine + "\r\nEND\r\n");
        EXPECT_EQ(port.writeCalls, c.writes);
        EXPECT_EQ(engine->bytesDone(), 3007);
    }
}

// Every wait sleeps: the character and line delays in pauses of their own length (20 ms at most each, so
// that the poll thread stays answerable), a held line in pauses of a millisecond between looks at the port.
// On this clock only the pauses move time on, so a wait that spun instead would never end.
TEST_F(LinkTest, WaitsSleepInsteadOfSpinning)
{
    WriteBytes(cncFile("5.B3").c_str(), "N1\r\nN22\r\n");
    struct Case {
        int characterDelay, lineDelay;
    } const cases[] = {{0, 50}, {5, 0}, {7, 30}};
    const int characters = 9, lines = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.characterDelay << " ms, " << c.lineDelay << " ms");
        settings.characterDelay = c.characterDelay;
        settings.lineDelay = c.lineDelay;
        remake();
        pauses.clear();
        send({"DOWNLOAD PROGRAM :5"});
        EXPECT_EQ(engine->state(), LinkDownloadCompleted);
        EXPECT_EQ(port.takeSent(), "N1\r\nN22\r\n");
        double delays = 0;
        for (double pause : pauses) {
            EXPECT_LE(pause, 0.020 + 1e-12);
            if (std::abs(pause - 0.001) > 1e-12)
                delays += pause;
        }
        EXPECT_NEAR(delays, characters * c.characterDelay / 1000.0 + lines * c.lineDelay / 1000.0, 1e-9);
    }

    // The controller holds CTS while a line waits in the output queue: the link looks at the port once a
    // millisecond until it lets go.
    settings.characterDelay = 0;
    settings.lineDelay = 0;
    remake();
    port.setOutputHeld(true);
    pauses.clear();
    const int queriesBefore = port.statusQueries;
    onPause = [this] {
        if (pauses.size() == 500)
            port.setOutputHeld(false);
    };
    send({"XYZ"});
    onPause = nullptr;
    EXPECT_EQ(port.takeSent(), TestAnswerLine);
    EXPECT_GE(pauses.size(), 500u);
    EXPECT_TRUE(std::all_of(pauses.begin(), pauses.end(), [](double p) { return std::abs(p - 0.001) < 1e-12; }));
    EXPECT_LE(port.statusQueries - queriesBefore, int(pauses.size()) + 10) << "a look at the port without a pause";
}

// What a pty cannot show: the hold flags reach the lamps and the log, and XOFF hold stops the sending until
// it is released.
TEST_F(LinkTest, HoldLampsAndXoffHold)
{
    WriteBytes(cncFile("3.B3").c_str(), "N1\r\nN2\r\nN3\r\n");
    ASSERT_TRUE(engine->startActivityLog((dir.path.plus("hold.log")).c_str()));
    port.setHoldFlags(HoldCts | HoldDsr);
    engine->poll();
    EXPECT_EQ(engine->showState().holds, unsigned(HoldCts | HoldDsr));

    send({"DOWNLOAD PROGRAM :3"});
    ASSERT_EQ(engine->state(), LinkDownloadCompleted);
    port.takeSent();
    port.setHoldFlags(HoldXoff);
    send({"DOWNLOAD PROGRAM :3"});
    for (int i = 0; i < 50; ++i)
        engine->poll();
    EXPECT_EQ(engine->state(), LinkDownloading);
    EXPECT_EQ(port.sent(), "");
    EXPECT_EQ(engine->showState().holds, unsigned(HoldXoff));
    port.setHoldFlags(0);
    settle();
    EXPECT_EQ(engine->state(), LinkDownloadCompleted);
    EXPECT_EQ(port.takeSent(), "N1\r\nN2\r\nN3\r\n");

    engine->endActivityLog();
    std::string log = ReadBytes(dir.path.plus("hold.log").c_str());
    EXPECT_NE(log.find(") CTS Hold=1  DSR Hold=1  \r\n"), std::string::npos);
    EXPECT_NE(log.find(") CTS Hold=0  DSR Hold=0  XOff Hold=1  \r\n"), std::string::npos);
    EXPECT_NE(log.find(") XOff Hold=0  \r\n"), std::string::npos);
}

// A failed write ends a download with an error, and a port that keeps failing is reported once, not at
// every cycle.
TEST_F(LinkTest, FailuresAreShownOnceAndNeverAsSuccess)
{
    testkit::Messages messages;
    WriteBytes(cncFile("2.B3").c_str(), "N1\r\nN2\r\n");
    port.failCall(FakeSerialPort::Write, ERROR_GEN_FAILURE);
    send({"DOWNLOAD PROGRAM :2"});
    EXPECT_EQ(engine->state(), LinkDownloadErrors);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].caption, "Write Data");

    port.failCall(FakeSerialPort::Write, 0);
    port.failCall(FakeSerialPort::ClearError, ERROR_BAD_COMMAND);
    for (int i = 0; i < 100; ++i)
        engine->poll();
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages[1].caption, "Comms Status Check");
    EXPECT_EQ(messages[1].text.rfind("COM1\n", 0), 0u) << messages[1].text;
    // Working again, and failing again: one more box.
    port.failCall(FakeSerialPort::ClearError, 0);
    engine->poll();
    port.failCall(FakeSerialPort::ClearError, ERROR_BAD_COMMAND);
    engine->poll();
    EXPECT_EQ(messages.count(), 3u);
}
