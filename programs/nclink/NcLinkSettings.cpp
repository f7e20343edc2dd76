/*
 * Holds one link's settings, moves them between their stored forms and the program, and turns them
 * into mode text, window titles and DCB fields. load sets both folders to the CNC folder, then
 * tries the archive under two names and falls back to the INI keys, so what is found replaces the
 * defaults already held. Reading and writing an archive both go through io. The tables at the top
 * supply the dialog's lists, and the chosen text itself is what gets stored.
 */
#include "programs/nclink/NcLinkSettings.h"

#include "foundation/File.h"
#include "foundation/TypeRegistry.h"
#include "programs/nclink/SerialPort.h"

#include <cctype>
#include <vector>

namespace {

const char* const PortSection = "Port Settings";
const char* const FilesSection = "Files";
const char* const LogSection = "Log";

String AsFolder(const String& path)
{
    File folder(path);
    folder.asFolder();
    return folder.name;
}

// A value read whole: the buffer grows until the value fits, as hand-written paths may be long.
String ProfileText(const char* section, const char* key, const char* fallback, const char* path)
{
    std::vector<char> buffer(256);
    for (;;) {
        DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer.data(), DWORD(buffer.size()), path);
        // A value that was cut short answers size - 1: with 256 bytes that is 255, and 255 + 1 <
        // 256 fails, so the buffer grows to 1024 and the key is read again. A value of exactly 255
        // characters takes the same extra turn, as the two cannot be told apart.
        if (n + 1 < buffer.size())
            return String(buffer.data());
        buffer.resize(buffer.size() * 4);
    }
}

const char* const BaudRates[] = {"110", "150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
const char* const Parities[] = {"None", "Odd", "Even", "Mark", "Space"};
const char* const DataBits[] = {"7", "8"};
const char* const StopBits[] = {"1", "1.5", "2"};
// ApplyFlowControl looks these texts up by name in FlowRules, so a choice added here needs a row
// there; their order may differ.
const char* const FlowControls[] = {"Xon/Xoff", "Hardware", "None", "Combined"};

// The index is the character code: entry 18 is DC2, entry 4 is EOT.
const char* const ControlCharacters[ControlCharacterCount] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS ", "HT ", "LF ", "VT ", "FF ", "CR ", "SO ", "SI ",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM ", "SUB", "ESC", "FS ", "GS ", "RS ", "US "};

// What each flow control sets in the port state: one row per choice.
struct FlowRule {
    const char* name;
    bool outCts, outDsr;
    DWORD dtr;
    bool dsrSensitive;
    DWORD rts;
    bool xonXoff;
};
// Combined is the Hardware row with Xon/Xoff added. The two rows without a hardware handshake
// still hold DTR and RTS on.
const FlowRule FlowRules[] = {
    {"Hardware", true, true, DTR_CONTROL_HANDSHAKE, true, RTS_CONTROL_HANDSHAKE, false},
    {"Combined", true, true, DTR_CONTROL_HANDSHAKE, true, RTS_CONTROL_HANDSHAKE, true},
    {"Xon/Xoff", false, false, DTR_CONTROL_ENABLE, false, RTS_CONTROL_ENABLE, true},
    {"None", false, false, DTR_CONTROL_ENABLE, false, RTS_CONTROL_ENABLE, false},
};

} // namespace

const SettingChoices BaudRateChoices{BaudRates, int(std::size(BaudRates))};
const SettingChoices ParityChoices{Parities, int(std::size(Parities))};
const SettingChoices DataBitsChoices{DataBits, int(std::size(DataBits))};
const SettingChoices StopBitsChoices{StopBits, int(std::size(StopBits))};
const SettingChoices FlowControlChoices{FlowControls, int(std::size(FlowControls))};

int NcLinkSettings::io(Archive& archive)
{
    // The order of these calls is the layout of the record. Moving or inserting one makes archives
    // already saved read into the wrong fields.
    for (String* text : {&port, &baudRate, &parity, &dataBits, &stopBits, &flowControl, &uploadPath, &downloadPath,
                         &fileExtension})
        archive.ioString(*text);
    archive.ioInt(transmitDelay);
    archive.ioString(logFile);
    archive.ioInt(writeLog);
    archive.ioInt(characterDelay);
    archive.ioInt(lineDelay);
    archive.ioInt(sendStartCode);
    archive.ioInt(sendEndCode);
    archive.ioByte(startCharacter);
    archive.ioByte(endCharacter);
    archive.ioString(activityLogFile);
    return archive.endBlock();
}

String NcLinkSettings::archivePath(const char* folder) const
{
    String path(folder);
    path.appendString(name);
    path.append(".NCS");
    return path;
}

String NcLinkSettings::iniPath(const char* folder) const
{
    String path(folder);
    path.appendString(name);
    path.append(".INI");
    return path;
}

int NcLinkSettings::loadArchive(const char* path)
{
    if (!FileExists(path))
        return 0;
    // Read into a copy: a damaged archive must not leave half its values behind.
    // A text INI file of that name is no archive; it is read as such without a word to the user.
    NcLinkSettings read(*this);
    Archive archive(path, ArchiveRead, 0, ArchiveIgnoreAll);
    if (archive.failed())
        return 0;
    int done = archive.ioObject(&read);
    if (!done || archive.failed())
        return 0;
    // The copy began as the present settings, so the name, which io leaves out, survives the
    // assignment back.
    archive.close();
    *this = read;
    return 1;
}

int NcLinkSettings::saveArchive(const char* path)
{
    // A failed save is not reported; the archive leaves the last good file in place.
    Archive archive(path, ArchiveWrite, 0, ArchiveIgnoreAll);
    if (archive.failed())
        return 0;
    int done = archive.ioObject(this);
    // close stands first so that it runs even when ioObject failed, and failed() is asked after
    // it, so an error that shows only while closing also answers 0.
    return archive.close() && done && !archive.failed() ? 1 : 0;
}

void NcLinkSettings::readIni(const char* path)
{
    // The character and line delays, the start and end codes and the activity log file have no key
    // here and keep what they hold.
    struct Key {
        const char* section;
        const char* key;
        String* value;
    } const keys[] = {
        {PortSection, "port", &port},           {PortSection, "baudrate", &baudRate},
        {PortSection, "parity", &parity},       {PortSection, "databits", &dataBits},
        {PortSection, "stopbits", &stopBits},   {PortSection, "flow control", &flowControl},
        {FilesSection, "upload path", &uploadPath}, {FilesSection, "download path", &downloadPath},
        {FilesSection, "file extension", &fileExtension}, {LogSection, "log file", &logFile},
    };
    for (const Key& key : keys) {
        String current(*key.value);
        *key.value = ProfileText(key.section, key.key, current.c_str(), path);
    }
    transmitDelay = int(GetPrivateProfileIntA(PortSection, "transmit delay", transmitDelay, path));
    writeLog = int(GetPrivateProfileIntA(LogSection, "write log", writeLog, path));
}

int NcLinkSettings::load(const char* folder, const char* cncFolder)
{
    uploadPath = cncFolder;
    downloadPath = cncFolder;
    // For the name MILL this tries MILL.NCS, then MILL.INI as an archive. A text MILL.INI fails
    // the second try without changing a value and is left to readIni below.
    int fromArchive = loadArchive(archivePath(folder).c_str()) || loadArchive(iniPath(folder).c_str());
    if (!fromArchive) {
        String ini = iniPath(folder);
        if (!FileExists(ini.c_str())) {
            // The profile functions look for a bare name in the Windows folder.
            ini = name;
            ini.append(".INI");
        }
        readIni(ini.c_str());
    }
    // Done for every source, as a hand-written path may lack its closing slash.
    normaliseFolders();
    return fromArchive;
}

char NcLinkSettings::parityLetter() const
{
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // become; hence the cast.
    return char(std::toupper(static_cast<unsigned char>(parity.firstChar())));
}

String NcLinkSettings::modeText() const
{
    String text;
    text.format("baud=%s parity=%c data=%s stop=%s", baudRate.c_str(), parityLetter(), dataBits.c_str(),
                stopBits.c_str());
    return text;
}

String NcLinkSettings::linkTitle() const
{
    String text;
    text.format("%s %s:%s,%c,%s,%s,%s", name.c_str(), port.c_str(), baudRate.c_str(), parityLetter(), dataBits.c_str(),
                stopBits.c_str(), flowControl.c_str());
    return text;
}

String NcLinkSettings::noLinkTitle() const
{
    String text;
    text.format("%s - %s", name.c_str(), "No Link");
    return text;
}

String SettingsNameFromArgument(const char* argument)
{
    String text(argument);
    text.trim(0);
    // The length test keeps a lone quote from counting as its own pair. An argument of "MILL 1" in
    // quotes becomes MILL 1; quotes around blanks leave nothing, and the default name steps in.
    if (text.length() >= 2 && text.firstChar() == '"' && text.lastChar() == '"') {
        text.dropRight(1);
        text.cut(1, 1);
        text.trim(0);
    }
    if (text.isEmpty())
        text = NcLinkSettings::DefaultName;
    return text;
}

void RegisterNcLinkTypes()
{
    RegisterType<NcLinkSettings>(NcLinkSettings::TypeId);
}

bool ApplyFlowControl(DCB& dcb, const char* flowControl)
{
    String flow(flowControl);
    for (const FlowRule& rule : FlowRules) {
        if (!flow.equalsNoCase(rule.name))
            continue;
        // Each row writes the same seven fields, so nothing of an earlier flow control stays
        // behind after a change.
        dcb.fOutxCtsFlow = rule.outCts;
        dcb.fOutxDsrFlow = rule.outDsr;
        dcb.fDtrControl = rule.dtr;
        dcb.fDsrSensitivity = rule.dsrSensitive;
        dcb.fRtsControl = rule.rts;
        dcb.fOutX = rule.xonXoff;
        dcb.fInX = rule.xonXoff;
        return true;
    }
    return false;
}

const char* ControlCharacterName(int code)
{
    // The range test keeps a code such as 32 from reading past the table; it gets an empty text.
    return code >= 0 && code < ControlCharacterCount ? ControlCharacters[code] : "";
}

std::vector<String> AvailablePorts(SerialPort& port, const char* current)
{
    std::vector<String> ports;
    String wanted(current);
    for (int n = 1; n <= 9; ++n) {
        String name;
        name.format("COM%i", n);
        // The name is compared first, so the current port is listed without a probe: the link may
        // hold it open, and Windows does not open a serial port twice.
        if (name.equalsNoCase(wanted.c_str()) || port.probe(name.c_str()))
            ports.push_back(name);
    }
    return ports;
}

void NcLinkSettings::normaliseFolders()
{
    uploadPath = AsFolder(uploadPath);
    downloadPath = AsFolder(downloadPath);
}
