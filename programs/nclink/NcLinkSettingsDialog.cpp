/*
 * Fills the settings form from a copy of the link's settings and gathers the operator's changes in
 * that copy. onInit binds the controls to the fields they edit, loads them and then sets which are
 * enabled. Browsing saves one edit box, asks for a folder and loads the result back. validate
 * finishes the copy once the base form has accepted the input.
 */
#include "programs/nclink/NcLinkSettingsDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/FolderBrowseDialog.h"
#include "foundation/File.h"

#include <windows.h>

bool BrowseForFolder(Window* owner, const char* caption, const char* start, String& folder)
{
    FolderBrowseDialog dialog(owner, caption, start);
    dialog.run(1);
    // folder is written only after acceptance, so a cancelled dialog leaves the caller's text
    // alone.
    if (!dialog.accepted)
        return false;
    folder = dialog.folder();
    return true;
}

// The start and end characters are widened to int here because the combos work on int fields;
// validate narrows them back.
NcLinkSettingsDialog::NcLinkSettingsDialog(Window* parent, SerialPort& serialPort, const NcLinkSettings& settings)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), port(serialPort), edited(settings),
      startCode(settings.startCharacter), endCode(settings.endCharacter), chooseFolder(&BrowseForFolder)
{
}

int NcLinkSettingsDialog::onInit(WindowMessage&)
{
    auto* portCombo = new ComboBox(this, ItemPort, &edited.port);
    for (const String& name : AvailablePorts(port, edited.port.c_str()))
        portCombo->addText(name.c_str());
    struct Choice {
        int item;
        const SettingChoices& choices;
        String* value;
    } const choices[] = {
        {ItemBaudRate, BaudRateChoices, &edited.baudRate}, {ItemParity, ParityChoices, &edited.parity},
        {ItemDataBits, DataBitsChoices, &edited.dataBits}, {ItemStopBits, StopBitsChoices, &edited.stopBits},
        {ItemFlowControl, FlowControlChoices, &edited.flowControl},
    };
    for (const Choice& choice : choices) {
        auto* combo = new ComboBox(this, choice.item, choice.value);
        for (int i = 0; i < choice.choices.count; ++i)
            combo->addText(choice.choices.texts[i]);
    }
    startCombo = new ComboBox(this, ItemStartCharacter, &startCode);
    endCombo = new ComboBox(this, ItemEndCharacter, &endCode);
    for (ComboBox* combo : {startCombo, endCombo}) {
        // By data, the value is the code stored beside the name and not the name itself: a
        // startCode of 18 selects DC2.
        combo->setByData(true);
        for (int code = 0; code < ControlCharacterCount; ++code)
            combo->addString(ControlCharacterName(code), code);
    }
    uploadEdit = new EditBox(this, ItemUploadPath, &edited.uploadPath);
    downloadEdit = new EditBox(this, ItemDownloadPath, &edited.downloadPath);
    new EditBox(this, ItemExtension, &edited.fileExtension);
    logFileEdit = new EditBox(this, ItemLogFile, &edited.logFile);
    new SpinEdit(this, ItemTransmitDelay, &edited.transmitDelay, 0, 30, 1);
    new SpinEdit(this, ItemCharacterDelay, &edited.characterDelay, 0, 999, 1);
    new SpinEdit(this, ItemLineDelay, &edited.lineDelay, 0, 999, 1);
    sendStart = new CheckBox(this, ItemSendStart, &edited.sendStartCode);
    sendEnd = new CheckBox(this, ItemSendEnd, &edited.sendEndCode);
    writeLog = new CheckBox(this, ItemWriteLog, &edited.writeLog);
    for (int item : {ItemSendStart, ItemSendEnd, ItemWriteLog})
        onButton(this, &NcLinkSettingsDialog::onCheckToggled, item);
    for (int item : {ItemBrowseUpload, ItemBrowseDownload, ItemBrowseLogFile})
        onButton(this, &NcLinkSettingsDialog::onBrowse, item);
    firstInvalidControl(); // loads every control from its setting
    // This reads the boxes' own state, so it has to follow the load; before it, the boxes would
    // not yet show their settings.
    applyEnabling();
    return 1;
}

void NcLinkSettingsDialog::applyEnabling()
{
    startCombo->enable(sendStart->checkState() == 1);
    endCombo->enable(sendEnd->checkState() == 1);
    const bool logging = writeLog->checkState() == 1;
    logFileEdit->enable(logging);
    // The label and the browse button have no control object here, so they are enabled through
    // their window handles.
    EnableWindow(GetDlgItem(handle(), ItemLogFileLabel), logging);
    EnableWindow(GetDlgItem(handle(), ItemBrowseLogFile), logging);
}

int NcLinkSettingsDialog::onCheckToggled(WindowMessage&)
{
    applyEnabling();
    return 1;
}

int NcLinkSettingsDialog::onBrowse(WindowMessage& m)
{
    const int item = LOWORD(m.wParam);
    // One handler serves the three browse buttons; an item that is neither upload nor download
    // means the log file.
    EditBox* edit = item == ItemBrowseUpload ? uploadEdit : item == ItemBrowseDownload ? downloadEdit : logFileEdit;
    const char* caption = item == ItemBrowseUpload     ? "Upload Path"
                          : item == ItemBrowseDownload ? "Download Path"
                                                       : "Log File Path";
    // Takes over what was typed, so that the browser starts from the text on screen and not from
    // an older value.
    edit->save();
    String* value = item == ItemBrowseUpload     ? &edited.uploadPath
                    : item == ItemBrowseDownload ? &edited.downloadPath
                                                 : &edited.logFile;
    String folder;
    if (!chooseFolder || !chooseFolder(this, caption, value->c_str(), folder))
        return 1;
    // Only a folder is chosen, so the file name is carried over: D:/LOG/HIST with E:/NEW/ chosen
    // becomes E:/NEW/HIST. The name is joined straight on, which relies on the folder ending in a
    // slash.
    if (item == ItemBrowseLogFile) {
        String name = FileNamePart(value->c_str(), false);
        folder.append(name.c_str());
    }
    *value = folder;
    // Without this the box would keep the old text, and its next save would undo the choice.
    edit->load();
    return 1;
}

int NcLinkSettingsDialog::validate()
{
    const int refused = FormDialog::validate();
    // The codes start as a byte or come from the list of 0 to 31, so the casts lose nothing. When
    // the form is refused, the characters and folders stay as they were.
    if (!refused) {
        edited.startCharacter = static_cast<unsigned char>(startCode);
        edited.endCharacter = static_cast<unsigned char>(endCode);
        edited.normaliseFolders();
    }
    return refused;
}
