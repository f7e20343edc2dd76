#pragma once
// The settings of one link (port, line format, flow control, delays, control characters, folders, logs),
// their two stored forms and what the port is opened with. A link is named by its settings name; several
// links live side by side under different names.
//
// Stored forms: the settings archive, and a hand-written INI file S.INI in the working folder that older
// installations kept (and that once also held the archive). The archive is saved under a name of its own,
// S.NCS, beside the INI file, so a hand-written INI file is never written over.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <windows.h>

#include <vector>

class SerialPort;

class NcLinkSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 100091201;
    static constexpr const char* DefaultName = "ZOVIZ";

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    String name{DefaultName};          // the settings name; not stored
    String port{"COM1"};
    String baudRate{"2400"};
    String parity{"None"};
    String dataBits{"8"};
    String stopBits{"1"};
    String flowControl{"Xon/Xoff"};
    String uploadPath;                 // folders ending in '/'; the CNC folder unless set
    String downloadPath;
    String fileExtension{"B3"};
    int transmitDelay = 2;             // seconds, 0..30
    int characterDelay = 0;            // ms, 0..999
    int lineDelay = 0;                 // ms, 0..999
    int sendStartCode = 0;
    unsigned char startCharacter = 18; // DC2
    int sendEndCode = 0;
    unsigned char endCharacter = 4;    // EOT
    String logFile;                    // the transfer history file
    int writeLog = 0;
    String activityLogFile;

    // --- stored forms; folder is the working folder, ending in '/'
    String archivePath(const char* folder) const;   // S.NCS
    String iniPath(const char* folder) const;       // S.INI
    // Reads a settings archive; the settings change only when the whole archive was read.
    int loadArchive(const char* path);
    int saveArchive(const char* path);
    // Reads the INI keys, each value whole; a missing key keeps the value held now.
    void readIni(const char* path);
    // Where the settings come from, in order: the archive S.NCS, an archive that older versions saved as
    // S.INI, the INI keys of S.INI (in the working folder, else where the profile functions look for a bare
    // name). The paths default to cncFolder; both end as folders. Answers 1 when an archive was read.
    int load(const char* folder, const char* cncFolder);
    int save(const char* folder) { return saveArchive(archivePath(folder).c_str()); }
    // Both paths as folders: slashes unified, a closing '/'.
    void normaliseFolders();

    // --- the port
    // N, O, E, M or S: the first letter of the parity setting.
    char parityLetter() const;
    // "baud=2400 parity=N data=8 stop=1", for the platform's mode parser.
    String modeText() const;
    // "ZOVIZ COM1:2400,N,8,1,Xon/Xoff" once the port is set up, "ZOVIZ - No Link" before.
    String linkTitle() const;
    String noLinkTitle() const;
};

// The settings name from the command line: blanks and quotes around it dropped, "ZOVIZ" when nothing is left.
String SettingsNameFromArgument(const char* argument);

// Registers the settings record with the type registry (start-up).
void RegisterNcLinkTypes();

// Applies a flow control ("Hardware", "Combined", "Xon/Xoff", "None", case ignored) to a port state whose
// DSR sensitivity has been cleared; any other text leaves it as it is. Answers whether the text was known.
bool ApplyFlowControl(DCB& dcb, const char* flowControl);

// The choices of the settings dialog, as they are stored.
struct SettingChoices {
    const char* const* texts;
    int count;
};
extern const SettingChoices BaudRateChoices, ParityChoices, DataBitsChoices, StopBitsChoices, FlowControlChoices;

// The 32 control characters offered as start and end codes: three-character names ("SI ", "DC2").
constexpr int ControlCharacterCount = 32;
const char* ControlCharacterName(int code);

// The ports the settings dialog offers: COM1 to COM9, each one that can be opened now, and the current one
// whether it can be opened or not.
std::vector<String> AvailablePorts(SerialPort& port, const char* current);
