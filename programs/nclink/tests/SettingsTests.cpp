// The link's settings: defaults, the INI keys, the archive and where it goes, and how the port is opened
// from them.

#include "foundation/TypeRegistry.h"
#include "programs/nclink/tests/LinkTestKit.h"

using namespace linkkit;

namespace {

// Checks how link settings are filled, stored and turned into an open port. In the storage tests,
// files are written into a scratch folder and a settings object with a chosen name loads them;
// load answers 1 when an archive was read and 0 when the values came from INI keys or defaults.
// The port tests build a fake port, settings and an engine over both, call openPort and then look
// at what the fake recorded. The last test needs no fixture and checks the choice lists, the port
// search and the settings name taken from an argument.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterNcLinkTypes(); }

    // A name no other test (and no Windows folder) has an INI file for.
    NcLinkSettings named(const char* name)
    {
        NcLinkSettings settings;
        // The name selects the files: with "SHOP", load finds SHOP.INI in the folder it is given.
        // All other fields keep their defaults until load runs.
        settings.name = name;
        return settings;
    }
    // Folder and name are joined with nothing between them, so dir.path has to end with a
    // separator.
    std::string file(const char* name) const { return std::string(dir.path.c_str()) + name; }

    // GoogleTest builds a new fixture for each test, so the LATHE files of one test are not in the
    // folder of the next.
    testkit::ScratchFolder dir;
};

// Every field differs from its default.
NcLinkSettings Changed()
{
    // A field added to the settings needs a value here that is not its default, and a comparison
    // in ExpectSame. Otherwise an archive that loses the field would still pass the round trip.
    NcLinkSettings s;
    s.name = "LATHE";
    s.port = "COM4";
    s.baudRate = "9600";
    s.parity = "Even";
    s.dataBits = "7";
    s.stopBits = "2";
    s.flowControl = "Hardware";
    s.uploadPath = "D:/up/";
    s.downloadPath = "D:/down/";
    s.fileExtension = "NC";
    s.transmitDelay = 5;
    s.characterDelay = 12;
    s.lineDelay = 250;
    s.sendStartCode = 1;
    s.startCharacter = 2;
    s.sendEndCode = 1;
    s.endCharacter = 3;
    s.logFile = "D:/history.txt";
    s.writeLog = 1;
    s.activityLogFile = "D:/activity.log";
    return s;
}

// Compares field by field, so a failure shows the two values that differ. The name is left out
// because the callers set it themselves before loading.
void ExpectSame(const NcLinkSettings& a, const NcLinkSettings& b)
{
    // A braced list in a range-for needs one element type, so the text fields are walked here
    // through pointers to members and the numbers in a loop of their own.
    for (auto field : {&NcLinkSettings::port, &NcLinkSettings::baudRate, &NcLinkSettings::parity,
                       &NcLinkSettings::dataBits, &NcLinkSettings::stopBits, &NcLinkSettings::flowControl,
                       &NcLinkSettings::uploadPath, &NcLinkSettings::downloadPath, &NcLinkSettings::fileExtension,
                       &NcLinkSettings::logFile, &NcLinkSettings::activityLogFile})
        EXPECT_STREQ((a.*field).c_str(), (b.*field).c_str());
    for (auto field : {&NcLinkSettings::transmitDelay, &NcLinkSettings::characterDelay, &NcLinkSettings::lineDelay,
                       &NcLinkSettings::sendStartCode, &NcLinkSettings::sendEndCode, &NcLinkSettings::writeLog})
        EXPECT_EQ(a.*field, b.*field);
    EXPECT_EQ(a.startCharacter, b.startCharacter);
    EXPECT_EQ(a.endCharacter, b.endCharacter);
}

} // namespace

TEST_F(SettingsTest, DefaultsWithoutArchiveOrIni)
{
    NcLinkSettings s = named("NOLINK48");
    // The second argument is the folder both paths fall back to. It comes back with forward
    // slashes and a closing one: C:\inst\cnc becomes C:/inst/cnc/.
    EXPECT_EQ(s.load(dir.path.c_str(), "C:\\inst\\cnc"), 0);
    EXPECT_STREQ(s.port.c_str(), "COM1");
    EXPECT_STREQ(s.baudRate.c_str(), "2400");
    EXPECT_STREQ(s.parity.c_str(), "None");
    EXPECT_STREQ(s.dataBits.c_str(), "8");
    EXPECT_STREQ(s.stopBits.c_str(), "1");
    EXPECT_STREQ(s.flowControl.c_str(), "Xon/Xoff");
    EXPECT_EQ(s.transmitDelay, 2);
    EXPECT_STREQ(s.fileExtension.c_str(), "B3");
    EXPECT_STREQ(s.uploadPath.c_str(), "C:/inst/cnc/");
    EXPECT_STREQ(s.downloadPath.c_str(), "C:/inst/cnc/");
    EXPECT_EQ(s.startCharacter, 18);
    EXPECT_EQ(s.endCharacter, 4);
    EXPECT_EQ(s.writeLog, 0);
    // The mode text carries no flow control; only the title names it. Both shorten the parity
    // "None" to N.
    EXPECT_STREQ(s.modeText().c_str(), "baud=2400 parity=N data=8 stop=1");
    EXPECT_STREQ(s.linkTitle().c_str(), "NOLINK48 COM1:2400,N,8,1,Xon/Xoff");
    EXPECT_STREQ(s.noLinkTitle().c_str(), "NOLINK48 - No Link");
}

// A hand-written INI file is read key by key, each value whole however long; keys it lacks keep their
// defaults; the paths end as folders.
TEST_F(SettingsTest, IniKeysAreReadWhole)
{
    // 153 characters, so a reader with a short value buffer would cut the path. With the closing
    // slash added, 154 are expected back.
    const std::string longFolder = "C:\\" + std::string(150, 'p');
    // The port key has blanks around its equals sign and the others have none; both spellings must
    // be read. Data bits and the download path are left out, to show that they keep their
    // defaults.
    WriteBytes(file("SHOP.INI").c_str(), "[Port Settings]\r\nport = COM3\r\nbaudrate=19200\r\nparity=Odd\r\n"
                                         "flow control=None\r\ntransmit delay=7\r\n"
                                         "[Files]\r\nupload path=" + longFolder + "\r\nfile extension=NCP\r\n"
                                         "[Log]\r\nlog file=C:\\h.txt\r\nwrite log=1\r\n");
    NcLinkSettings s = named("SHOP");
    EXPECT_EQ(s.load(dir.path.c_str(), "C:/cnc"), 0);
    EXPECT_STREQ(s.port.c_str(), "COM3");
    EXPECT_STREQ(s.baudRate.c_str(), "19200");
    EXPECT_STREQ(s.parity.c_str(), "Odd");
    EXPECT_STREQ(s.dataBits.c_str(), "8");
    EXPECT_STREQ(s.flowControl.c_str(), "None");
    EXPECT_EQ(s.transmitDelay, 7);
    EXPECT_EQ(s.uploadPath.c_str(), "C:/" + std::string(150, 'p') + "/");
    EXPECT_STREQ(s.downloadPath.c_str(), "C:/cnc/");
    EXPECT_STREQ(s.fileExtension.c_str(), "NCP");
    // Only folders are rewritten. The log file is a file path and keeps its backslash.
    EXPECT_STREQ(s.logFile.c_str(), "C:\\h.txt");
    EXPECT_EQ(s.writeLog, 1);
}

// The archive keeps every field, under a name of its own: a hand-written S.INI beside it keeps its bytes
// and no longer counts once the archive is there. An archive that older versions saved as S.INI is read.
TEST_F(SettingsTest, ArchiveRoundTripBesideAHandWrittenIni)
{
    // COM9 differs from the COM4 in Changed, so a load that took the port from this file instead
    // of the archive would fail in ExpectSame.
    const std::string ini = "[Port Settings]\r\nport=COM9\r\n";
    WriteBytes(file("LATHE.INI").c_str(), ini);
    NcLinkSettings saved = Changed();
    ASSERT_EQ(saved.save(dir.path.c_str()), 1);
    EXPECT_EQ(ReadBytes(file("LATHE.INI").c_str()), ini);
    EXPECT_NE(ReadBytes(file("LATHE.NCS").c_str()), "<missing>");

    NcLinkSettings loaded = named("LATHE");
    EXPECT_EQ(loaded.load(dir.path.c_str(), "C:/cnc"), 1);
    ExpectSame(loaded, saved);

    // Both files go first, so that only the archive written next under the INI name can supply the
    // values. A leftover LATHE.NCS would be loaded in its place and hide a failure.
    DeleteFileA(file("LATHE.NCS").c_str());
    DeleteFileA(file("LATHE.INI").c_str());
    ASSERT_EQ(saved.saveArchive(file("LATHE.INI").c_str()), 1);
    NcLinkSettings old = named("LATHE");
    EXPECT_EQ(old.load(dir.path.c_str(), "C:/cnc"), 1);
    ExpectSame(old, saved);
}

// A damaged archive counts as none: the INI keys are read, nothing of the archive is half taken, and the
// user is not troubled with the archive's error.
TEST_F(SettingsTest, DamagedArchiveFallsBackToTheIni)
{
    NcLinkSettings saved = Changed();
    ASSERT_EQ(saved.save(dir.path.c_str()), 1);
    std::string bytes = ReadBytes(file("LATHE.NCS").c_str());
    // Only the last 30 bytes are cut, so the start of the archive is still intact. A reader that
    // stored fields as it went would already have taken some before meeting the damage.
    WriteBytes(file("LATHE.NCS").c_str(), bytes.substr(0, bytes.size() - 30));
    WriteBytes(file("LATHE.INI").c_str(), "[Port Settings]\r\nport=COM2\r\n");
    testkit::Messages messages;
    NcLinkSettings loaded = named("LATHE");
    EXPECT_EQ(loaded.load(dir.path.c_str(), "C:/cnc"), 0);
    EXPECT_STREQ(loaded.port.c_str(), "COM2");
    // The archive held 9600 here and 12 for the character delay. The defaults 2400 and 0 show that
    // neither got through, although the INI file names only the port.
    EXPECT_STREQ(loaded.baudRate.c_str(), "2400");
    EXPECT_EQ(loaded.characterDelay, 0);
    EXPECT_EQ(messages.count(), 0u);
}

// The port is opened with the mode text, the flow control's handshakes, buffers of 4000 and 1000 bytes and
// reads that answer at once; parity is its first letter.
TEST_F(SettingsTest, PortStateTable)
{
    // The dtr and rts columns hold DCB control modes; the other columns are flags of 0 or 1. The
    // third row is spelled in lower case, unlike the default "Xon/Xoff", and must still switch
    // XON/XOFF on.
    struct Flow {
        const char* name;
        DWORD outCts, outDsr, dtr, dsrSensitive, rts, xonXoff;
    } const flows[] = {
        {"Hardware", 1, 1, DTR_CONTROL_HANDSHAKE, 1, RTS_CONTROL_HANDSHAKE, 0},
        {"Combined", 1, 1, DTR_CONTROL_HANDSHAKE, 1, RTS_CONTROL_HANDSHAKE, 1},
        {"xon/xoff", 0, 0, DTR_CONTROL_ENABLE, 0, RTS_CONTROL_ENABLE, 1},
        {"None", 0, 0, DTR_CONTROL_ENABLE, 0, RTS_CONTROL_ENABLE, 0},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        // A new port for each row keeps the recorded state and purges to one opening. Port and
        // settings are declared before the engine, so they are destroyed after it.
        FakeSerialPort port;
        NcLinkSettings s;
        s.flowControl = flow.name;
        NcLinkEngine engine(port, s);
        engine.openPort();
        // Fatal, because the checks below read port.state, which says nothing until a state has
        // been set.
        ASSERT_TRUE(port.stateSet);
        EXPECT_EQ(port.state.fOutxCtsFlow, flow.outCts);
        EXPECT_EQ(port.state.fOutxDsrFlow, flow.outDsr);
        EXPECT_EQ(port.state.fDtrControl, flow.dtr);
        EXPECT_EQ(port.state.fDsrSensitivity, flow.dsrSensitive);
        EXPECT_EQ(port.state.fRtsControl, flow.rts);
        EXPECT_EQ(port.state.fOutX, flow.xonXoff);
        EXPECT_EQ(port.state.fInX, flow.xonXoff);
        EXPECT_EQ(port.state.BaudRate, 2400u);
        EXPECT_EQ(port.inputSize, 4000u);
        EXPECT_EQ(port.outputSize, 1000u);
        // With an interval of MAXDWORD and both read totals zero, Windows lets a read return at
        // once with whatever has arrived, so a poll never waits for the line. Zero write totals
        // mean that writes have no time limit.
        EXPECT_EQ(port.timeouts.ReadIntervalTimeout, MAXDWORD);
        EXPECT_EQ(port.timeouts.ReadTotalTimeoutConstant + port.timeouts.ReadTotalTimeoutMultiplier +
                      port.timeouts.WriteTotalTimeoutConstant + port.timeouts.WriteTotalTimeoutMultiplier,
                  0u);
        // Comparing the whole list fixes the order, transmit before receive, and also rules out
        // further purges.
        EXPECT_EQ(port.purges, (std::vector<uint32_t>{PURGE_TXCLEAR, PURGE_RXCLEAR}));
    }

    struct Parity {
        const char* name;
        char letter;
        BYTE dcbParity;
    } const parities[] = {
        {"None", 'N', NOPARITY}, {"Odd", 'O', ODDPARITY}, {"Even", 'E', EVENPARITY},
        {"Mark", 'M', MARKPARITY}, {"Space", 'S', SPACEPARITY},
    };
    for (const Parity& parity : parities) {
        SCOPED_TRACE(parity.name);
        FakeSerialPort port;
        NcLinkSettings s;
        s.parity = parity.name;
        // Stop bits and data bits also leave their defaults of 1 and 8 here. The value 1.5 is the
        // one that a conversion to a whole number would spoil.
        s.stopBits = "1.5";
        s.dataBits = "7";
        Recorder recorder;
        NcLinkEngine engine(port, s);
        // The observer has to be set before openPort, since the title is reported during the
        // opening.
        engine.setObserver(&recorder);
        engine.openPort();
        EXPECT_EQ(s.parityLetter(), parity.letter);
        EXPECT_EQ(port.state.Parity, parity.dcbParity);
        EXPECT_EQ(port.state.StopBits, ONE5STOPBITS);
        EXPECT_EQ(port.state.ByteSize, 7);
        ASSERT_EQ(recorder.titles.size(), 1u);
        EXPECT_EQ(recorder.titles[0], std::string("ZOVIZ COM1:2400,") + parity.letter + ",7,1.5,Xon/Xoff");
    }
}

// Every failing step of the opening is shown with its name; some stop the opening ("No Link"), some not.
TEST_F(SettingsTest, OpenPortFailuresTable)
{
    // The two flags are independent. A failed "Set Comm State" leaves the port open while the
    // title says No Link; a failed "Get Comm State" changes neither outcome.
    struct Case {
        FakeSerialPort::Call call;
        const char* step;
        bool linked;  // the title names the port
        bool open;    // the port stays open
    } const cases[] = {
        {FakeSerialPort::Open, "Open Comm", false, false},
        {FakeSerialPort::SetBufferSizes, "Set Comm Buffer Sizes", true, true},
        {FakeSerialPort::GetState, "Get Comm State", true, true},
        {FakeSerialPort::BuildState, "Update Comm State", false, true},
        {FakeSerialPort::SetState, "Set Comm State", false, true},
        {FakeSerialPort::SetTimeouts, "Setup_Timeouts", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        testkit::Messages messages;
        FakeSerialPort port;
        port.failCall(c.call, ERROR_ACCESS_DENIED);
        NcLinkSettings s;
        Recorder recorder;
        NcLinkEngine engine(port, s);
        engine.setObserver(&recorder);
        engine.openPort();
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages[0].caption, c.step);
        // A search from the back limited to position 0 is a test for a beginning. "COM1\n" has 5
        // characters, so a size above 6 asks for at least two characters of error text after it.
        EXPECT_EQ(messages[0].text.rfind("COM1\n", 0), 0u);
        EXPECT_GT(messages[0].text.size(), 6u) << "the system's text of the error";
        EXPECT_EQ(recorder.titles.back(), c.linked ? "ZOVIZ COM1:2400,N,8,1,Xon/Xoff" : "ZOVIZ - No Link");
        EXPECT_EQ(port.isOpen(), c.open);
        // Polling must answer 0 after each of these failures, even where the port never opened.
        EXPECT_EQ(engine.poll(), 0);
    }

    testkit::Messages messages;
    FakeSerialPort port;
    NcLinkSettings s;
    NcLinkEngine engine(port, s);
    engine.openPort();
    // The first openPort succeeds, which gives the second one a connection to close. The failure
    // is set between the two, so it strikes that close.
    port.failCall(FakeSerialPort::Close, ERROR_GEN_FAILURE);
    engine.openPort();
    ASSERT_EQ(messages.count(), 2u) << "closing fails, then the port is found still busy";
    EXPECT_EQ(messages[0].caption, "Close Previous Connection");
}

TEST(SettingsChoices, ControlCharactersPortsAndNames)
{
    // Names of two letters carry a blank to fill three characters. Code 32 is the first without a
    // name and gives an empty text, not a null pointer.
    EXPECT_STREQ(ControlCharacterName(15), "SI ");
    EXPECT_STREQ(ControlCharacterName(31), "US ");
    EXPECT_STREQ(ControlCharacterName(18), "DC2");
    EXPECT_STREQ(ControlCharacterName(0), "NUL");
    EXPECT_STREQ(ControlCharacterName(32), "");
    for (int code = 0; code < ControlCharacterCount; ++code)
        EXPECT_EQ(std::strlen(ControlCharacterName(code)), 3u) << code;

    FakeSerialPort port;
    // COM3 is busy but stays in the list because it is passed as the current port; the other busy
    // ones drop out. COM10 is not marked busy and still does not appear, so the search ends at
    // COM9.
    port.busyNames = {"COM2", "COM3", "COM5", "COM6", "COM7", "COM8", "COM9"};
    std::vector<String> ports = AvailablePorts(port, "COM3");
    std::vector<std::string> names;
    for (const String& name : ports)
        names.emplace_back(name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"COM1", "COM3", "COM4"}));

    EXPECT_EQ(BaudRateChoices.count, 12);
    EXPECT_STREQ(BaudRateChoices.texts[11], "115200");
    EXPECT_STREQ(FlowControlChoices.texts[3], "Combined");

    struct Case {
        // Outer blanks and quotes are taken off, while a blank inside the quotes stays. Whatever
        // ends up empty, such as a bare pair of quotes, gives ZOVIZ.
        const char* argument;
        const char* name;
    } const cases[] = {{"", "ZOVIZ"}, {"   ", "ZOVIZ"}, {" LATHE ", "LATHE"}, {"\"MY LINK\"", "MY LINK"}, {"\"\"", "ZOVIZ"}};
    for (const Case& c : cases)
        EXPECT_STREQ(SettingsNameFromArgument(c.argument).c_str(), c.name) << c.argument;
}
