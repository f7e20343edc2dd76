#pragma once
// The settings of one link as the operator edits them: port, line format, flow control, delays, start and
// end codes, folders and the history file. It edits a copy; the caller takes settings() after OK.

#include "controls/FormDialog.h"
#include "programs/nclink/NcLinkSettings.h"

class Button;
class CheckBox;
class ComboBox;
class EditBox;
class SerialPort;

class NcLinkSettingsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 15101;
    enum : int {
        ItemPort = 15220, ItemBaudRate = 15221, ItemParity = 15222, ItemDataBits = 15223, ItemStopBits = 15224,
        ItemFlowControl = 15241, ItemUploadPath = 15226, ItemBrowseUpload = 15238, ItemDownloadPath = 15228,
        ItemBrowseDownload = 15239, ItemExtension = 15232, ItemTransmitDelay = 15249, ItemCharacterDelay = 15246,
        ItemLineDelay = 15247, ItemSendStart = 15260, ItemStartCharacter = 15264, ItemSendEnd = 15261,
        ItemEndCharacter = 15265, ItemLogFile = 15234, ItemBrowseLogFile = 15240, ItemWriteLog = 15235,
        ItemLogFileLabel = 15236,
    };

    // port: where the port list probes which ports can be opened now (not owned).
    NcLinkSettingsDialog(Window* parent, SerialPort& port, const NcLinkSettings& settings);

    int onInit(WindowMessage& m) override;
    int validate() override;

    const NcLinkSettings& settings() const { return edited; }

    // The folder browser; tests answer it themselves. Answers whether a folder was chosen (into folder).
    using FolderChooser = bool (*)(Window* owner, const char* caption, const char* start, String& folder);
    void setFolderChooser(FolderChooser chooser) { chooseFolder = chooser; }

private:
    int onCheckToggled(WindowMessage& m);
    int onBrowse(WindowMessage& m);
    // The three check boxes enable what depends on them.
    void applyEnabling();

    SerialPort& port; // not owned
    NcLinkSettings edited;
    int startCode = 0; // the two characters as the combos hold them
    int endCode = 0;
    FolderChooser chooseFolder;
    CheckBox* sendStart = nullptr; // children of the dialog
    CheckBox* sendEnd = nullptr;
    CheckBox* writeLog = nullptr;
    ComboBox* startCombo = nullptr;
    ComboBox* endCombo = nullptr;
    EditBox* uploadEdit = nullptr;
    EditBox* downloadEdit = nullptr;
    EditBox* logFileEdit = nullptr;
};

// The folder browser of the settings: FolderBrowseDialog run modal.
bool BrowseForFolder(Window* owner, const char* caption, const char* start, String& folder);
