/*
 * Lets the user edit the first decoiler settings record in a property sheet of seven pages that
 * share one settings object. The general page picks the processor plugin and stores its path in
 * the settings as soon as the page is left, because the seam, connector and extra options pages
 * load that plugin to learn which options it offers. The two table pages write chosen values
 * straight into seam and connector records through DecoilerOptionField, and save the table when
 * they are validated. RunDecoilerWindow saves the settings only once confirmed() holds. A separate
 * dialog asks for an output path and a sheets switch.
 */
#include "nc/windows/DecoilerWindow.h"

#include "controls/Button.h"
#include "controls/CheckListBox.h"
#include "controls/EditBox.h"
#include "controls/FolderBrowseDialog.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/CommonDialogs.h"
#include "plugins/common/DecoilerAbi.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/DecoilerSettings.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RecordName.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Numbers passed to DictionaryText to fetch the wording shown on screen. DecoilerTextUnchanged
// matters beyond display: the option dialog compares a combo's text with it to recognise a row
// that was left alone.
enum : int {
    DecoilerTextGeneral = 1442, DecoilerTextOptions = 75, DecoilerTextExtra = 8372, DecoilerTextShape = 128,
    DecoilerTextExtraCode1 = 3857, DecoilerTextExtraCode2 = 4310, DecoilerTextOption = 355, DecoilerTextSeams = 187, DecoilerTextConnectors = 186, DecoilerTextCurrent = 2458,
    DecoilerTextFiles = 2459, DecoilerTextChoose = 2460, DecoilerTextNotAProcessor = 2461,
    DecoilerTextSeamsNone = 2464, DecoilerTextSeamsHow = 2466, DecoilerTextConnectorsNone = 2467,
    DecoilerTextConnectorsHow = 2469, DecoilerTextUnchanged = 2463, DecoilerTextOptionsOf = 8378,
    DecoilerTextName = 15, DecoilerTextFolderTitle = 2476, DecoilerTextSettingsLabel = 2471,
    DecoilerTextAllFiles = 2472, DecoilerTextOutputTitle = 767
};

// The first two members are query codes for DecoilerPlugin::retrieve, one for the number of
// choices and one for the text of a choice. The heading is a dictionary number instead.
struct OptionCodes {
    int count, text, heading;
};
// The position in this array becomes DecoilerOption::index, which DecoilerOptionField maps to a
// record field, so reordering the entries would redirect stored values.
constexpr OptionCodes SeamOptionCodes[] = {{DplSeamOption1Count, DplSeamOption1Text, 8375},
                                           {DplSeamOption2Count, DplSeamOption2Text, 8376}};
// The same order rule holds here: entries 0, 1 and 2 belong to reserved1, reserved2 and reserved3.
// The option dialog also has just three rows of controls, so a fourth entry would need more than a
// new line here.
constexpr OptionCodes ConnectorOptionCodes[] = {{DplConnectorOption1Count, DplConnectorOption1Text, 8375},
                                                {DplConnectorOption2Count, DplConnectorOption2Text, 8376},
                                                {DplConnectorOption3Count, DplConnectorOption3Text, 8377}};

// Gives paths one separator style so that they can be compared and stored alike; String::at counts
// from 1, hence the loop bounds. "C:\a\b" becomes "C:/a/b".
String SlashPath(const char* path)
{
    String out(path);
    for (int i = 1; i <= out.length(); ++i)
        if (*out.at(i) == '\\')
            *out.at(i) = '/';
    return out;
}

// The title without its menu marks.
String DecoilerWindowTitle()
{
    String title;
    // Every dot is dropped, not just a trailing ellipsis, so "&Rolls 1.2..." would come out as
    // "Rolls 12".
    for (const char* p = DictionaryText(DecoilerWindow::TitleText); *p; ++p)
        if (*p != '&' && *p != '.')
            title.appendChar(*p);
    return title;
}

// A missing table counts as zero records, so loops from 1 to this count simply do not run.
int RecordCount(bool connectors)
{
    Database& database = GetDatabase();
    if (connectors) {
        ConnectorTable* table = ConnectorsOf(database);
        return table ? table->count(true) : 0;
    }
    SeamTable* table = SeamsOf(database);
    return table ? table->count(true) : 0;
}

// Gives an empty string when the table or the record is missing, so callers can format the result
// without a check.
String RecordName(bool connectors, int record)
{
    Database& database = GetDatabase();
    if (connectors) {
        ConnectorTable* table = ConnectorsOf(database);
        const Connector* found = table ? table->recordOrNull(record) : nullptr;
        return found ? found->name : String("");
    }
    SeamTable* table = SeamsOf(database);
    const Seam* found = table ? table->recordOrNull(record) : nullptr;
    return found ? found->name : String("");
}

// Reads at most 1023 characters and cuts off longer text. The buffer starts zeroed, so a failed
// read gives an empty string.
String WindowTextOf(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return String(text);
}

}  // namespace

// Asks the plugin which options it offers for seams or connectors. The result holds only the
// offered ones, so a place in the vector is not the option number; use index for that. With counts
// 0 and 3, the vector has one entry whose index is 1.
std::vector<DecoilerOption> DecoilerOptionsOf(DecoilerPlugin& plugin, bool connectors)
{
    std::vector<DecoilerOption> options;
    const OptionCodes* codes = connectors ? ConnectorOptionCodes : SeamOptionCodes;
    const int n = connectors ? 3 : 2;
    for (int i = 0; i < n; ++i) {
        DecoilerOption option;
        option.index = i;
        option.count = plugin.retrieve(codes[i].count, 0);
        option.heading = codes[i].heading;
        // A count of -1 is kept on purpose: it marks an option without a choice list, whose value
        // is a freely typed number. Zero and anything below -1 drop the option.
        if (option.count == 0 || option.count < -1)
            continue;
        for (int choice = 0; choice < option.count; ++choice)
            option.texts.push_back(plugin.retrieve(codes[i].text, choice));
        options.push_back(option);
    }
    return options;
}

// Turns a stored value into display text. With three choices, value 1 shows the second choice's
// text, while 7 shows as "7", so a value left from another processor stays visible.
String DecoilerOptionText(const DecoilerOption& option, int value)
{
    if (option.count > 0 && value >= 0 && value < int(option.texts.size()))
        return String(DictionaryText(option.texts[size_t(value)]));
    String number;
    number.format("%d", value);
    return number;
}

// Returns a pointer into the table's own record, so writing through it changes the record
// directly. It is null when the table or record is missing. Option numbers are not range checked:
// any number past the known ones lands on the last field.
int32_t* DecoilerOptionField(bool connectors, int record, int option)
{
    Database& database = GetDatabase();
    if (connectors) {
        ConnectorTable* table = ConnectorsOf(database);
        Connector* found = table ? table->recordOrNull(record) : nullptr;
        if (!found)
            return nullptr;
        return option == 0 ? &found->reserved1 : option == 1 ? &found->reserved2 : &found->reserved3;
    }
    SeamTable* table = SeamsOf(database);
    Seam* found = table ? table->recordOrNull(record) : nullptr;
    if (!found)
        return nullptr;
    return option == 0 ? &found->decoilerOption1 : &found->decoilerOption2;
}

// ------------------------------------------------------------------------------------------------
// The general page

DecoilerGeneralPage::DecoilerGeneralPage(PropertySheet* sheet, DecoilerSettings& settings)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(DecoilerTextGeneral)), settings(settings),
      startPath(settings.pluginFile), name(settings.name), folder(settings.outputFolder),
      fileName(settings.outputFileName), extension(settings.outputExtension)
{
}

// The edit boxes are bound to the page's own copies of the fields, not to the settings, so typing
// alone leaves the settings as they were until validate() copies the values over.
int DecoilerGeneralPage::onInit(WindowMessage&)
{
    new EditBox(this, ItemName, &name);
    new EditBox(this, ItemFolder, &folder);
    new EditBox(this, ItemFileName, &fileName);
    new EditBox(this, ItemExtension, &extension);
    onButton(this, &DecoilerGeneralPage::onBrowse, ItemBrowse);
    onButton(this, &DecoilerGeneralPage::onBrowseFolder, ItemBrowseFolder);
    for (int id : {ItemOwnFolder, ItemCncFolder, ItemOwnName, ItemJobName})
        onButton(this, &DecoilerGeneralPage::onChoice, id);
    // CheckRadioButton clears every button in the given id range before checking one, so the two
    // ids must stay the ends of a range that holds only this group.
    CheckRadioButton(handle(), ItemOwnFolder, ItemCncFolder, settings.outputToCnc ? ItemCncFolder : ItemOwnFolder);
    CheckRadioButton(handle(), ItemOwnName, ItemJobName, settings.nameFromCaller == 1 ? ItemJobName : ItemOwnName);
    fillPlugins();
    followChoices();
    return 1;
}

// Rebuilds the combo and paths together. Entry i of the combo must match paths[i], since
// chosenPath() looks the path up by the selected index; each added string therefore has its own
// push_back.
void DecoilerGeneralPage::fillPlugins()
{
    HWND combo = GetDlgItem(handle(), ItemPlugin);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    paths.clear();
    String configured = settings.pluginPath();
    if (!configured.isEmpty()) {
        DecoilerPlugin current(configured.c_str());
        // The configured plugin is listed even if it gives no name, for instance because it could
        // not be loaded; the file name then serves as the label.
        String label = current.name();
        if (label.isEmpty())
            label = FileNamePart(configured.c_str(), false);
        label.append(DictionaryText(DecoilerTextCurrent));
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
        paths.push_back(configured);
    }
    // The search may also find the configured plugin, which already has its entry. Slashes are
    // unified and case is ignored, so "C:\P\a.dpl" and "c:/p/A.DPL" count as one file and are not
    // listed twice.
    String full = SlashPath(configured.c_str());
    for (const DecoilerPluginEntry& entry : FindDecoilerPlugins(configured.c_str())) {
        if (SlashPath(entry.path.c_str()).equalsNoCase(full.c_str()))
            continue;
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
        paths.push_back(entry.path);
    }
    // Entry 0 is the configured plugin if there is one, otherwise the first one found. With an
    // empty combo nothing is selected and chosenPath() falls back to the settings.
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

// Matches the controls to the radio buttons: the folder box and its browse button are disabled
// when unused, while the file name box only turns read-only. Runs after the buttons are first set
// and again on each click.
void DecoilerGeneralPage::followChoices()
{
    const bool ownFolder = IsDlgButtonChecked(handle(), ItemOwnFolder) == BST_CHECKED;
    EnableWindow(GetDlgItem(handle(), ItemFolder), ownFolder);
    EnableWindow(GetDlgItem(handle(), ItemBrowseFolder), ownFolder);
    const bool ownName = IsDlgButtonChecked(handle(), ItemOwnName) == BST_CHECKED;
    SendDlgItemMessageA(handle(), ItemFileName, EM_SETREADONLY, ownName ? FALSE : TRUE, 0);
}

int DecoilerGeneralPage::onChoice(WindowMessage&)
{
    followChoices();
    return 0;
}

// CB_GETCURSEL gives -1 when nothing is selected; the path already in the settings is then kept
// instead of being replaced by an empty one.
String DecoilerGeneralPage::chosenPath()
{
    int at = int(SendDlgItemMessageA(handle(), ItemPlugin, CB_GETCURSEL, 0, 0));
    return at >= 0 && at < int(paths.size()) ? paths[size_t(at)] : settings.pluginFile;
}

int DecoilerGeneralPage::onBrowse(WindowMessage&)
{
    String filter;
    filter.format("%s (*.DPL)", DictionaryText(DecoilerTextFiles));
    const char* filters[] = {filter.c_str(), "*.DPL", nullptr};
    OpenFileDialog dialog(this, DictionaryText(DecoilerTextChoose), SlashPath(FolderPart(settings.pluginPath().c_str(), false).c_str()).c_str(), filters);
    if (!dialog.chosen)
        return 0;
    String path = dialog.fileName();
    // The picked file is loaded once as a test. If it is no valid processor, the user is told and
    // both the settings and the list stay as they were.
    DecoilerPlugin plugin(path.c_str());
    if (!plugin.isValid()) {
        String text;
        text.format("%s\n\n%s", DictionaryText(DecoilerTextNotAProcessor), path.c_str());
        FoundationMessage(text.c_str(), DecoilerWindowTitle().c_str(), HookOk | HookIconWarning);
        return 0;
    }
    // The path must be stored before fillPlugins() runs, because that method reads it back to put
    // the new plugin first and select it.
    settings.pluginFile = SlashPath(path.c_str());
    fillPlugins();
    return 0;
}

int DecoilerGeneralPage::onBrowseFolder(WindowMessage&)
{
    String start = WindowTextOf(GetDlgItem(handle(), ItemFolder));
    FolderBrowseDialog dialog(this, DictionaryText(DecoilerTextFolderTitle), start.c_str());
    dialog.run(1);
    // An empty result means that no folder was chosen, so the typed text stays. Only the box is
    // changed; the folder reaches the settings through validate() like a typed one.
    if (!dialog.folder().isEmpty())
        SetDlgItemTextA(handle(), ItemFolder, dialog.folder().c_str());
    return 0;
}

// Runs when the user moves to another page. A name that fails the check puts the focus back on the
// name box and returns before the plugin choice is stored.
int DecoilerGeneralPage::onKillActive(int direction)
{
    String typed = WindowTextOf(GetDlgItem(handle(), ItemName));
    if (!CheckRecordName(typed.c_str(), true)) {
        SetFocus(GetDlgItem(handle(), ItemName));
        return 0;
    }
    // The other pages ask the processor chosen here.
    settings.pluginFile = SlashPath(chosenPath().c_str());
    return CaptionedDialog::onKillActive(direction);
}

// Zero accepts the page and any other value refuses it. The base validation goes first because the
// members bound to the edit boxes are read below. The rename comes before the other assignments,
// so a refused name leaves them undone.
int DecoilerGeneralPage::validate()
{
    int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    if (!settings.rename(name.c_str(), GetParent(handle()))) {
        SetFocus(GetDlgItem(handle(), ItemName));
        return 1;
    }
    settings.pluginFile = SlashPath(chosenPath().c_str());
    settings.outputFolder = folder;
    settings.outputFileName = fileName;
    settings.outputExtension = extension;
    settings.outputToCnc = IsDlgButtonChecked(handle(), ItemCncFolder) == BST_CHECKED ? 1 : 0;
    settings.nameFromCaller = IsDlgButtonChecked(handle(), ItemJobName) == BST_CHECKED ? 1 : 0;
    return 0;
}

// Browsing and leaving the page both write pluginFile early for the benefit of the other pages, so
// cancelling has to put back the path from when the page was built.
int DecoilerGeneralPage::onCancel()
{
    settings.pluginFile = startPath;
    return CaptionedDialog::onCancel();
}

// ------------------------------------------------------------------------------------------------
// The seams and connectors pages

DecoilerTablePage::DecoilerTablePage(PropertySheet* sheet, DecoilerSettings& settings, bool connectors)
    : CaptionedDialog(sheet, ResourceRef(TemplateId),
                      DictionaryText(connectors ? DecoilerTextConnectors : DecoilerTextSeams)),
      settings(settings), connectors(connectors)
{
}

int DecoilerTablePage::onInit(WindowMessage&)
{
    onButton(this, &DecoilerTablePage::onEdit, ItemEdit);
    HWND list = GetDlgItem(handle(), ItemList);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    reload();
    return 1;
}

// The processor may have changed on the general page since the last visit, so the table is rebuilt
// on each activation. Before the window exists there is nothing to fill; onInit() does the first
// load.
int DecoilerTablePage::onSetActive()
{
    if (handle())
        reload();
    return CaptionedDialog::onSetActive();
}

void DecoilerTablePage::reload()
{
    // The selection is remembered as record numbers and must be read before the list and rows are
    // cleared, because selectedRecords() needs both.
    std::vector<int> kept = handle() ? selectedRecords() : std::vector<int>{};
    plugin = std::make_unique<DecoilerPlugin>(settings.pluginPath().c_str());
    options = DecoilerOptionsOf(*plugin, connectors);
    HWND list = GetDlgItem(handle(), ItemList);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    // Columns move up as the first is removed, so deleting column 0 until the message returns
    // FALSE clears them all.
    while (SendMessageA(list, LVM_DELETECOLUMN, 0, 0)) {
    }
    auto addColumn = [&](int at, const char* text, int width) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<char*>(text);
        column.cx = width;
        SendMessageA(list, LVM_INSERTCOLUMNA, WPARAM(at), reinterpret_cast<LPARAM>(&column));
    };
    addColumn(0, DictionaryText(DecoilerTextName), 140);
    for (size_t i = 0; i < options.size(); ++i)
        addColumn(int(i) + 1, DictionaryText(options[i].heading), 90);
    // Maps list rows to record numbers, which can differ because numbers without a record are
    // skipped. If records 1 and 3 exist, rows holds {1, 3} and selecting row 1 means record 3.
    rows.clear();
    for (int record = 1; record <= RecordCount(connectors); ++record) {
        if (!DecoilerOptionField(connectors, record, 0))
            continue;
        String label = RecordName(connectors, record);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = int(rows.size());
        item.pszText = const_cast<char*>(label.c_str());
        int row = int(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        for (size_t i = 0; i < options.size(); ++i) {
            // The column follows the position in options, but the field follows the option's own
            // index. The two differ when the plugin leaves out an earlier option.
            String text = DecoilerOptionText(options[i], *DecoilerOptionField(connectors, record, options[i].index));
            LVITEMA cell{};
            cell.iSubItem = int(i) + 1;
            cell.pszText = const_cast<char*>(text.c_str());
            SendMessageA(list, LVM_SETITEMTEXTA, WPARAM(row), reinterpret_cast<LPARAM>(&cell));
        }
        if (std::find(kept.begin(), kept.end(), record) != kept.end()) {
            LVITEMA state{};
            state.stateMask = LVIS_SELECTED;
            state.state = LVIS_SELECTED;
            SendMessageA(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&state));
        }
        rows.push_back(record);
    }
    // Without options from the plugin, the hint says so and the edit button is disabled; the
    // records are still listed by name.
    const bool any = !options.empty();
    int hint = connectors ? (any ? DecoilerTextConnectorsHow : DecoilerTextConnectorsNone)
                          : (any ? DecoilerTextSeamsHow : DecoilerTextSeamsNone);
    SetDlgItemTextA(handle(), ItemHint, DictionaryText(hint));
    EnableWindow(GetDlgItem(handle(), ItemEdit), any);
}

std::vector<int> DecoilerTablePage::selectedRecords()
{
    std::vector<int> records;
    HWND list = GetDlgItem(handle(), ItemList);
    // Starting from -1 searches from the top, and each later call continues after the row last
    // found, until -1 ends the loop.
    for (int row = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); row >= 0;
         row = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(row), LVNI_SELECTED)))
        if (row < int(rows.size()))
            records.push_back(rows[size_t(row)]);
    return records;
}

// Returns 1 only if values were changed. The early return also protects the dialog, which reads
// records.front() and so needs at least one record.
int DecoilerTablePage::editSelected()
{
    std::vector<int> records = selectedRecords();
    if (records.empty() || options.empty())
        return 0;
    DecoilerOptionDialog dialog(this, connectors, options, records);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    // Remembers that records were changed in memory, so validate() knows the table has to be
    // saved.
    changed = true;
    reload();
    return 1;
}

int DecoilerTablePage::onEdit(WindowMessage&)
{
    editSelected();
    return 0;
}

int DecoilerTablePage::onContextMenu(WindowMessage& m)
{
    // Only a right click on the list opens the menu, and only when there are options to edit.
    if (reinterpret_cast<HWND>(m.wParam) != GetDlgItem(handle(), ItemList) || options.empty())
        return 0;
    constexpr int CommandEditOptions = 3806;
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING | (selectedRecords().empty() ? MF_GRAYED : 0), CommandEditOptions,
                DictionaryText(1408));
    POINT at;
    GetCursorPos(&at);
    // TPM_RETURNCMD makes the call return the chosen command instead of posting it, and 0 if the
    // menu is dismissed, so the choice is handled right here.
    int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, handle(), nullptr);
    DestroyMenu(menu);
    if (chosen == CommandEditOptions)
        editSelected();
    return 1;
}

// Saves the seam or connector table only after an edit and only if the database permits it.
// Otherwise the base result is passed on, so a database that may not save does not block the page.
int DecoilerTablePage::validate()
{
    int refused = CaptionedDialog::validate();
    if (refused || !changed || !GetDatabase().maySaveTables())
        return refused;
    Database& database = GetDatabase();
    if (connectors) {
        if (ConnectorTable* table = ConnectorsOf(database))
            table->save();
    } else if (SeamTable* table = SeamsOf(database)) {
        table->save();
    }
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The option dialog

DecoilerOptionDialog::DecoilerOptionDialog(Window* parent, bool connectors, const std::vector<DecoilerOption>& options,
                                           const std::vector<int>& records)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), connectors(connectors), options(options),
      records(records)
{
}

// Tells whether the selected records disagree on an option, by comparing each with the first.
// Values 2, 2, 5 give true. Records that cannot be found are left out of the comparison.
bool DecoilerOptionDialog::differ(const DecoilerOption& option) const
{
    const int32_t* first = DecoilerOptionField(connectors, records.front(), option.index);
    for (int record : records) {
        const int32_t* value = DecoilerOptionField(connectors, record, option.index);
        if (first && value && *value != *first)
            return true;
    }
    return false;
}

int DecoilerOptionDialog::onInit(WindowMessage&)
{
    String title(DictionaryText(DecoilerTextOptionsOf));
    for (int record : records)
        title.appendFormat(" \"%s\"", RecordName(connectors, record).c_str());
    SetDlgItemTextA(handle(), ItemTitle, title.c_str());
    for (int row = 0; row < 3; ++row) {
        HWND label = GetDlgItem(handle(), ItemLabel + row);
        HWND combo = GetDlgItem(handle(), ItemChoice + row);
        // The template has three label and combo pairs; those beyond the offered options are
        // hidden.
        if (row >= int(options.size())) {
            ShowWindow(label, SW_HIDE);
            ShowWindow(combo, SW_HIDE);
            continue;
        }
        const DecoilerOption& option = options[size_t(row)];
        SetWindowTextA(label, DictionaryText(option.heading));
        // A mixed option gets an extra "unchanged" entry at index 0, which moves the real choices
        // down by one. validate() calls differ() again and undoes that shift, so both must agree
        // on when the entry exists.
        const bool mixed = differ(option);
        if (mixed)
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DictionaryText(DecoilerTextUnchanged)));
        for (int text : option.texts)
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DictionaryText(text)));
        // The records come from rows, which reload() fills only with records whose field lookup
        // succeeded.
        const int32_t value = *DecoilerOptionField(connectors, records.front(), option.index);
        if (mixed) {
            SendMessageA(combo, CB_SETCURSEL, 0, 0);
        } else if (option.count > 0 && value >= 0 && value < option.count) {
            SendMessageA(combo, CB_SETCURSEL, WPARAM(value), 0);
        } else {
            // A free number, or a value outside the choices, is shown as plain text with no entry
            // selected, so validate() reads it back as a typed number.
            SetWindowTextA(combo, DecoilerOptionText(option, value).c_str());
        }
    }
    return 1;
}

int DecoilerOptionDialog::validate()
{
    // Values are collected first and written only after every row has passed, so a bad entry in a
    // later row leaves all records untouched.
    std::vector<std::pair<int, int32_t>> writes;   // option index, value
    for (size_t row = 0; row < options.size(); ++row) {
        const DecoilerOption& option = options[row];
        HWND combo = GetDlgItem(handle(), ItemChoice + int(row));
        const bool mixed = differ(option);
        String text = WindowTextOf(combo);
        if (mixed && std::strcmp(text.c_str(), DictionaryText(DecoilerTextUnchanged)) == 0)
            continue;
        int at = int(SendMessageA(combo, CB_GETCURSEL, 0, 0));
        // With a mixed option, picking the second real choice gives index 2 and stores 1. Options
        // without a choice list skip this branch, because their value must be read from the text.
        if (at >= 0 && option.count > 0) {
            writes.push_back({option.index, at - (mixed ? 1 : 0)});
            continue;
        }
        // A whole number typed in: 0 to 1000 for connectors, any positive int for seams.
        char* end = nullptr;
        // strtoll clamps numbers that are too large, and long long is wider than int, so an entry
        // such as 3000000000 is seen to exceed the limit before the cast to int32_t. Trailing
        // characters, as in "12a", are refused through end.
        long long typed = std::strtoll(text.c_str(), &end, 10);
        const long long limit = connectors ? 1000 : INT_MAX;
        if (text.isEmpty() || (end && *end) || typed < 0 || typed > limit) {
            SetFocus(combo);
            return 1;
        }
        writes.push_back({option.index, int32_t(typed)});
    }
    // One value goes to every selected record. Rows left at "unchanged" added nothing to writes,
    // so those records keep their differing values.
    for (const auto& [index, value] : writes)
        for (int record : records)
            if (int32_t* field = DecoilerOptionField(connectors, record, index))
                *field = value;
    accepted = true;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The options page

DecoilerOptionsPage::DecoilerOptionsPage(PropertySheet* sheet, DecoilerSettings& settings)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(DecoilerTextOptions)), settings(settings)
{
}

int DecoilerOptionsPage::onInit(WindowMessage&)
{
    new CheckBox(this, ItemRemainders, &settings.windowChoice);
    new NumberEdit(this, ItemMinimum, &settings.windowValuesB[0], 10, 2, 0, 1e9);
    new CheckBox(this, ItemOffsetTest, &settings.windowFlags[0]);
    // The test and limit controls alternate, so each shape's ids lie 2 apart. Flag 0 belongs to
    // the offset test, which is why shape i uses flag i + 1 but value i. The labels count from 2,
    // giving 2, 3 and 4.
    for (int shape = 0; shape < 3; ++shape) {
        new CheckBox(this, ItemShapeTest + 2 * shape, &settings.windowFlags[shape + 1]);
        new NumberEdit(this, ItemShapeLimit + 2 * shape, &settings.windowValuesA[shape], 10, 2, 0, 1e9);
        String label;
        label.format("%s %d", DictionaryText(DecoilerTextShape), shape + 2);
        SetDlgItemTextA(handle(), ItemShapeTest + 2 * shape, label.c_str());
    }
    new NumberEdit(this, ItemSheetAllowance, &settings.windowValuesB[1], 10, 2, -1e9, 1e9);
    // The casts give the list a single element type, since adding to an enumerator already yields
    // int.
    for (int id : {int(ItemRemainders), int(ItemOffsetTest), int(ItemShapeTest), ItemShapeTest + 2, ItemShapeTest + 4})
        onButton(this, &DecoilerOptionsPage::onSwitch, id);
    follow();
    return 1;
}

int DecoilerOptionsPage::onSwitch(WindowMessage&)
{
    follow();
    return 0;
}

// A shape's limit can be edited only if both the offset test and that shape's own test are on.
// Disabled boxes keep their ticks, so switching the offset test back on restores the earlier
// state.
void DecoilerOptionsPage::follow()
{
    auto on = [&](int id) { return IsDlgButtonChecked(handle(), id) == BST_CHECKED; };
    EnableWindow(GetDlgItem(handle(), ItemMinimum), on(ItemRemainders));
    const bool testing = on(ItemOffsetTest);
    for (int shape = 0; shape < 3; ++shape) {
        EnableWindow(GetDlgItem(handle(), ItemShapeTest + 2 * shape), testing);
        EnableWindow(GetDlgItem(handle(), ItemShapeLimit + 2 * shape), testing && on(ItemShapeTest + 2 * shape));
    }
}

// ------------------------------------------------------------------------------------------------
// The extra options page

DecoilerExtraOptionsPage::DecoilerExtraOptionsPage(PropertySheet* sheet, DecoilerSettings& settings)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(DecoilerTextExtra)), settings(settings)
{
}

int DecoilerExtraOptionsPage::onInit(WindowMessage&)
{
    list = new CheckListBox(this, ItemList, nullptr);
    fill();
    return 1;
}

// The list exists only after onInit(), so an earlier activation leaves the filling to it.
int DecoilerExtraOptionsPage::onSetActive()
{
    if (list)
        fill();
    return CaptionedDialog::onSetActive();
}

void DecoilerExtraOptionsPage::fill()
{
    // Ticks made on this page survive its reload with another processor.
    if (!codes.empty())
        settings.optionsC = marked();
    list->clear();
    codes.clear();
    DecoilerPlugin plugin(settings.pluginPath().c_str());
    for (int index = 0; index < 3; ++index) {
        // Code 0 marks an unused slot. Codes 1 and 2 have their own texts; any other gets a
        // general label with its number, such as the word followed by 7.
        int code = plugin.retrieve(DplExtraOption, index);
        if (code == 0)
            continue;
        String label;
        if (code == 1 || code == 2)
            label = DictionaryText(code == 1 ? DecoilerTextExtraCode1 : DecoilerTextExtraCode2);
        else
            label.format("%s %d", DictionaryText(DecoilerTextOption), code);
        bool on = std::find(settings.optionsC.begin(), settings.optionsC.end(), code) != settings.optionsC.end();
        list->addItem(label.c_str(), on ? 1 : 0);
        // Items and codes grow in step, because marked() finds the code of a ticked item by its
        // position.
        codes.push_back(code);
    }
}

std::vector<int32_t> DecoilerExtraOptionsPage::marked()
{
    std::vector<int32_t> chosen;
    for (size_t i = 0; i < codes.size(); ++i)
        if (list->state(int(i)) == 1)
            chosen.push_back(codes[i]);
    return chosen;
}

// A page that was never opened has no list, and its saved options are then left alone.
int DecoilerExtraOptionsPage::validate()
{
    int refused = CaptionedDialog::validate();
    if (!refused && list)
        settings.optionsC = marked();
    return refused;
}

// ------------------------------------------------------------------------------------------------
// The output dialog

DecoilerOutputDialog::DecoilerOutputDialog(Window* parent, const char* path, int includeSheets,
                                           const DecoilerSettings& settings)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), path(path), includeSheets(includeSheets),
      settingsName(settings.name)
{
    setFlags(DialogCentre);
}

int DecoilerOutputDialog::onInit(WindowMessage&)
{
    new EditBox(this, ItemPath, &path);
    new CheckBox(this, ItemSheets, &includeSheets);
    onButton(this, &DecoilerOutputDialog::onBrowse, ItemBrowse);
    String label;
    label.format("%s \"%s\"", DictionaryText(DecoilerTextSettingsLabel), settingsName.c_str());
    SetDlgItemTextA(handle(), ItemSettings, label.c_str());
    return 1;
}

int DecoilerOutputDialog::onBrowse(WindowMessage&)
{
    String filter;
    filter.format("%s (*.*)", DictionaryText(DecoilerTextAllFiles));
    const char* filters[] = {filter.c_str(), "*.*", nullptr};
    // Starts from the text now in the box, so a path typed but not yet confirmed is where the file
    // dialog opens.
    String start = SlashPath(WindowTextOf(GetDlgItem(handle(), ItemPath)).c_str());
    SaveFileDialog dialog(this, DictionaryText(DecoilerTextOutputTitle), start.c_str(), filters);
    if (dialog.chosen)
        SetDlgItemTextA(handle(), ItemPath, dialog.fileName().c_str());
    return 0;
}

// Trimming comes before the empty check, so a path of blanks is refused too. accepted is set only
// once a path remains.
int DecoilerOutputDialog::validate()
{
    int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    path.trim();
    if (path.isEmpty()) {
        SetFocus(GetDlgItem(handle(), ItemPath));
        return 1;
    }
    accepted = true;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The window

namespace {
enum : int { DecoilerTextItemSort = 3332, DecoilerTextSheetSort = 3333 };
// The report fields the items and sheets may be ordered by.
const int DecoilerItemSortKeys[] = {156, 157, 158, 159, 155, 5, 22, 23, 9, 500, 501, 550, 520, 143, 144, 145, 0};
// The closing 0 ends the list, which is passed to the sort page without a length.
const int DecoilerSheetSortKeys[] = {48, 49, 45, 52, 53, 56, 57, 106, 105, 185, 0};
} // namespace

DecoilerWindow::DecoilerWindow(Window* owner, DecoilerSettings& settings)
    : PropertySheet(owner, DecoilerWindowTitle().c_str(), PSH_NOAPPLYNOW, false)
{
    // The sort pages receive these lists when they are built, so the default orders must be filled
    // in first. The defaults 5, 48 and 49 all appear in the key lists above.
    if (settings.optionsA.empty())
        settings.optionsA = {5};
    if (settings.optionsB.empty())
        settings.optionsB = {48, 49};
    general = new DecoilerGeneralPage(this, settings);
    seams = new DecoilerTablePage(this, settings, false);
    connectors = new DecoilerTablePage(this, settings, true);
    itemSort = new SortOrderDialog(this, DictionaryText(DecoilerTextItemSort), settings.optionsA, DecoilerItemSortKeys);
    sheetSort =
        new SortOrderDialog(this, DictionaryText(DecoilerTextSheetSort), settings.optionsB, DecoilerSheetSortKeys);
    options = new DecoilerOptionsPage(this, settings);
    extra = new DecoilerExtraOptionsPage(this, settings);
    addPage(general);
    addPage(seams);
    addPage(connectors);
    addPage(itemSort);
    addPage(sheetSort);
    addPage(options);
    addPage(extra);
}

bool DecoilerWindow::confirmed()
{
    return isCreated(0) && allAccepted();
}

// Returns 0 if there are no settings, if the window was not confirmed or if saving fails. The &&
// keeps save() from running on a cancelled window.
int RunDecoilerWindow(Window* owner)
{
    DecoilerSettings* settings = FirstDecoilerSettings(GetDatabase());
    if (!settings)
        return 0;
    DecoilerWindow window(owner, *settings);
    window.run(1);
    return window.confirmed() && settings->save();
}
