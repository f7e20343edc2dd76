// The activity log, the transfer history and the status texts.

#include "programs/nclink/tests/LinkTestKit.h"

#include <regex>
#include <sstream>

using namespace linkkit;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(LogLine, TimeStampsTable)
{
    struct Case {
        double elapsed, since;
        const char* line;
    } const cases[] = {
        {3725.5, 0.25, "01:02:05.500000 (+0.250000) x\r\n"},
        {0, 0, "00:00:00.000000 (+0.000000) x\r\n"},
        {59.9999996, 59.9999996, "00:01:00.000000 (+60.000000) x\r\n"},
        {36000.000001, -1.5, "10:00:00.000001 (-1.500000) x\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatLogLine(c.elapsed, c.since, "x").c_str(), c.line);
}

TEST(StatusTexts, TextsAndTheStatusLine)
{
    EXPECT_STREQ(StatusText(LinkDownloading, "C:/cnc/42.B3", 10, 40).c_str(),
                 "Downloading C:/cnc/42.B3 - 10 of 40 bytes sent.");
    EXPECT_STREQ(StatusText(LinkUploading, "C:/cnc/7.B3", 12, 0).c_str(), "Uploading C:/cnc/7.B3 - 12 bytes received.");
    EXPECT_STREQ(StatusText(LinkDownloadCompleted, "C:/cnc/42.B3", 6, 6).c_str(), "Download Completed C:/cnc/42.B3 - 6 bytes");
    EXPECT_STREQ(StatusText(LinkUploadCompleted, "C:/cnc/7.B3", 8, 0).c_str(), "Upload Completed C:/cnc/7.B3 - 8 bytes in file.");
    EXPECT_STREQ(StatusText(LinkDownloadOpenFailed, "C:/x.B3", 0, 0).c_str(), "Download could not open/read from C:/x.B3");
    EXPECT_STREQ(StatusText(LinkDirectoryError, "", 0, 0).c_str(), "Directory Listing: Error");
    EXPECT_STREQ(StatusText(LinkOverrun, "", 0, 0).c_str(), "Over Run Error! Data loss has occurred!");

    // Padded to 70, never cut.
    EXPECT_EQ(StatusLineText(String("Waiting...")).length(), 70);
    String path(("C:/" + std::string(100, 'n') + ".B3").c_str());
    String whole = StatusText(LinkDownloading, path.c_str(), 1000, 2000);
    ASSERT_GT(whole.length(), 70);
    EXPECT_STREQ(StatusLineText(whole).c_str(), whole.c_str());

    const int history[] = {9, 10, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25};
    int count = 0;
    for (int state = 0; state <= 25; ++state)
        count += IsHistoryState(state);
    EXPECT_EQ(count, int(std::size(history)));
    for (int state : history)
        EXPECT_TRUE(IsHistoryState(state)) << state;
}

// Logging started 3725.5 s ago stamps 01:02:05.500000; every line has the stamp form; received bytes and
// what was sent are logged; "End of Logging" comes last.
TEST_F(LinkTest, ActivityLog)
{
    const std::string name = std::string(dir.path.c_str()) + "activity.log";
    const double started = clockNow;
    ASSERT_TRUE(engine->startActivityLog(name.c_str()));
    EXPECT_TRUE(engine->activityLogOpen());
    send({"XYZ"});
    // The answer's wait for the output queue moved the clock on by its pause.
    clockNow = started + 3725.5;
    engine->logLine(String("later"), false);
    engine->endActivityLog();
    EXPECT_FALSE(engine->activityLogOpen());

    std::vector<std::string> lines = Lines(ReadBytes(name.c_str()));
    ASSERT_GE(lines.size(), 10u);
    const std::regex stamp(R"(^\d\d:\d\d:\d\d\.\d{6} \([+-]\d+\.\d{6}\) .+$)");
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    EXPECT_EQ(lines[0], "00:00:00.000000 (+0.000000) Start of logging");
    EXPECT_EQ(lines[1].substr(28), "==================== Settings ======================");
    EXPECT_EQ(lines[2].substr(28), "Port=COM1 baud=2400 parity=None data=8 stop=1 flow=Xon/Xoff");
    EXPECT_EQ(lines[5].substr(28), "Send SOT=0 SOT Character=18 Send EOT=0 EOT Character=4");
    EXPECT_EQ(lines[7].substr(28), "RX XYZ[0d][0a]");
    EXPECT_EQ(lines[8].substr(28), std::string("TX ") + NcLinkEngine::TestAnswer + "[0d][0a]");
    EXPECT_EQ(lines[lines.size() - 2], "01:02:05.500000 (+3725.500000) later");
    EXPECT_EQ(lines.back().substr(28), "End of Logging");

    // A log that cannot be made is said once, and the check box goes back.
    testkit::Messages messages;
    EXPECT_FALSE(engine->startActivityLog((std::string(dir.path.c_str()) + "no/such/folder/a.log").c_str()));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to write to log file");
}

// One history line per finished transfer, however often the window refreshes and whatever the activity
// log writes meanwhile; the same failure twice is two lines. A history file that cannot be written is said
// once per transfer, not at every refresh.
TEST_F(LinkTest, TransferHistory)
{
    const std::string history = std::string(dir.path.c_str()) + "history.txt";
    settings.writeLog = 1;
    settings.logFile = history.c_str();
    remake();
    ASSERT_TRUE(engine->startActivityLog((std::string(dir.path.c_str()) + "activity.log").c_str()));
    WriteBytes(cncFile("42.B3").c_str(), "A\r\nB\r\n");
    send({"DOWNLOAD PROGRAM :42"});
    for (int i = 0; i < 5; ++i) {
        port.feed("noise");
        engine->poll();
        engine->showState();
    }
    port.feed("\r\n");
    send({"UPLOAD PROGRAM :7", "N1", "EOF 000"});
    engine->showState();
    send({"UPLOAD PROGRAM :8", "N1", "EOF 001"});
    send({"DOWNLOAD PROGRAM :404"});
    send({"DOWNLOAD PROGRAM :404"});
    engine->showState();

    std::vector<std::string> lines = Lines(ReadBytes(history.c_str()));
    ASSERT_EQ(lines.size(), 5u);
    const std::string cnc = this->cnc();
    EXPECT_EQ(lines[0].substr(0, 9), "      42 ");
    EXPECT_NE(lines[0].find(" Download Completed " + cnc + "42.B3 - 6 bytes"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].substr(0, 9), "       7 ");
    EXPECT_NE(lines[1].find(" Upload Completed " + cnc + "7.B3 - 4 bytes in file."), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(" Upload Error(s) " + cnc + "8.B3"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3].substr(0, 9), "     404 ");
    EXPECT_NE(lines[3].find(" Download could not open/read from " + cnc + "404.B3"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4].substr(0, 9), "     404 ");
    EXPECT_NE(lines[4].find(" Download could not open/read from " + cnc + "404.B3"), std::string::npos) << lines[4];

    settings.logFile = (std::string(dir.path.c_str()) + "no/such/history.txt").c_str();
    remake();
    testkit::Messages messages;
    send({"EOF"});
    for (int i = 0; i < 20; ++i)
        engine->showState();
    EXPECT_EQ(messages.count(), 1u);
}

// The refresh reports the lamps once: Rx and Tx light for the refresh after bytes crossed, then go out.
TEST_F(LinkTest, RefreshLampsAndProgress)
{
    WriteBytes(cncFile("42.B3").c_str(), "ABCD\r\n");
    send({"DOWNLOAD PROGRAM :42"});
    LinkStatus status = engine->showState();
    EXPECT_TRUE(status.rxSeen);
    EXPECT_TRUE(status.txSeen);
    EXPECT_EQ(status.bytesDone, 6);
    EXPECT_EQ(status.progressTotal, 6);
    EXPECT_STREQ(status.programName.c_str(), "42");
    status = engine->showState();
    EXPECT_FALSE(status.rxSeen);
    EXPECT_FALSE(status.txSeen);
}
