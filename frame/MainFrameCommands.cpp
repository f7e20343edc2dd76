// The main menu's commands, its state, and the frame's printing and item-file helpers.

#include "frame/MainFrame.h"

#include "controls/UserList.h"
#include "database/Database.h"
#include "costing/detail/windows/CostDetailDialog.h"
#include "database/UserOptions.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/User.h"
#include "jobs/ItemFile.h"
#include "jobs/windows/ItemPropertiesDialog.h"
#include "jobs/windows/JobPropertySheet.h"
#include "jobs/JobItem.h"
#include "jobs/JobSheet.h"
#include "layouts/JobInfoDialogs.h"
#include "layouts/PrintDialog.h"
#include "layouts/windows/LabelLayoutDialog.h"
#include "layouts/windows/NestReportSheet.h"
#include "nc/windows/DecoilerWindow.h"
#include "nesting/windows/AutoNestWindow.h"
#include "nesting/Sheet.h"
#include "reports/ReportSettings.h"
#include "layouts/windows/PageLayoutDialog.h"
#include "layouts/ReportTemplateEditor.h"
#include "tables/machines/MachineDefinitions.h"
#include "tables/machines/MachineListWindow.h"

#include <windows.h>
#include <shellapi.h>

namespace {

enum : int { TextPrintTitle = 1176, TextPrintCaption = 154, TextPreviewCaption = 513, TextHelpMissing = 240,
             TextNoHelpInstalled = 9972, TextHelpMenu = 1764 };

// The commands the frame binds, in the menu's order; what is not built yet answers as handled and does
// nothing (its item is disabled).
const int BoundFrameCommands[] = {
    801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 811, 812, 813, 814, 815, 881, 826, 827, 819, 816, 850, 817,
    818, 821, 822, 823, 824, 825, 828, 829, 830, 831, 832, 834, 835, 837, 838, 853, 855, 856, 857, 858, 859, 861,
    862, 883, 863, 864, 865, 884, 866, 882, 873, 878, 867, 869, 870, 871, 872, 874, 875, 876, 879, 880, 885, 886, 919,
    980, 981, 982, 983, 984,
};

// Print types of the report definitions that print sheets (bit 2) and items (bit 1).
bool PrintTypeFits(int type, int kindFilter)
{
    const bool sheets = type == 1 || (type >= 3 && type <= 6) || type == 10;
    const bool items = type == 2 || (type >= 7 && type <= 9) || (type >= 11 && type <= 14);
    return ((kindFilter & 2) && sheets) || ((kindFilter & 1) && items);
}

int CommandId(const WindowMessage& m)
{
    return static_cast<int>(m.wParam & 0xFFFF);
}

} // namespace

void MainFrame::bindCommands()
{
    for (int id : BoundFrameCommands)
        MessageTarget::onCommand(this, &MainFrame::onMenuCommand, id);
    addKeyCommand(CmdQuickSave, VK_F10, 0);
    addKeyCommand(CmdTablePrintList, VK_F12, KeyCtrl);
    addKeyCommand(CmdHelp, VK_F1, 0);
    enableCommand(CmdHelpContents, false);
    addHandler(this, &MainFrame::updateMenus, WM_INITMENU);
}

int MainFrame::onMenuCommand(WindowMessage& m)
{
    runCommand(CommandId(m));
    return 1;
}

int MainFrame::runCommand(int id)
{
    // A posted command reaches its handler whatever the menu shows.
    if (!CommandAllowed(menuConditions(), id))
        return 0;
    switch (id) {
    case CmdNewJobSheet: return openJob(OpenAsk, nullptr, 1);
    case CmdJobFileList: return openJob(OpenAsk, nullptr, 2);
    case CmdOpenJob: return chooseAndOpenJob();
    case CmdCloseJob: return openJob(OpenCloseAndAsk);
    case CmdSaveJob: return saveJob(1, 0, 0);
    case CmdSaveJobAs: return saveJob(1, 1, 0);
    case CmdPrintPreview: printReports(255, 0, 0, nullptr); return 1;
    case CmdPrint: printReports(255, 1, 0, nullptr); return 1;
    case CmdAutoNest:
        actions->runAutoNest(nullptr, false);
        return 1;
    case CmdWriteSheetsNc: {
        // The job's sheets whose state says nested and ready for output.
        DynPtrArray<Sheet> sheets(false);
        for (JobSheet* sheet : job.sheets)
            if (auto* nested = dynamic_cast<Sheet*>(sheet); nested && nested->kindWord() == Sheet::KindOrdinary)
                sheets.insertAt(nested, -1);
        actions->writeSheetsNc(sheets, 1, 0);
        return 1;
    }
    case CmdJobNc:
        writeJobNc(0);
        return 1;
    case CmdDecoilerSettings:
        RunDecoilerWindow(this);
        return 1;
    case CmdDecoilerOutput:
        actions->runDecoilerOutput(0, false);
        return 1;
    case CmdMachineList:
        RunMachineSetup(this);
        return 1;
    case CmdMachineDefinitions:
        RunMachineDefinitions(this);
        return 1;
    case CmdCatalogueView: return showCatalogueView() ? 1 : 0;
    case CmdOpenNcProgram: return openNcProgram();
    case CmdDeleteJobFiles: return deleteJobFiles();
    case CmdItemsView: return showItemsView() ? 1 : 0;
    case CmdQuantitiesWindow: return showQDetailWindow() ? 1 : 0;
    case CmdSheetsWindow: return showNDetailWindow(nullptr);
    case CmdDrawingWindow: return showRemnantLibrary() ? 1 : 0;
    case CmdImportItemFiles: return onImportItemFiles();
    case CmdImportParts: return onImportParts();
    case CmdImportPartsList: return onImportBifFile();
    case CmdQuickSave: return quickSave();
    case CmdChooseProcess: return chooseAndRunProcess();
    case CmdExportItems: return openExportWindow(0);
    case CmdExportSelection: return openExportWindow(1);
    case CmdExportSheets: return openExportWindow(2);
    case CmdExportSheetsKind3: return openExportWindow(3);
    case CmdExportItemsKind4: return openExportWindow(4);
    case CmdExportSettings: return editExportSettings();
    case CmdNestSchedule: return writeNestSchedule();
    case CmdCostDetail: return openCostDetail();
    case CmdImportEstimateFiles: return onImportEstimateFiles();
    case CmdSurvey: return onEstimatingSurvey();
    case CmdImportFabricationTimes: return openTableExchange(1, true);
    case CmdImportInstallationTimes: return openTableExchange(2, true);
    case CmdImportSupplierPrices: return openTableExchange(3, true);
    case CmdExportFabricationTimes: return openTableExchange(1, false);
    case CmdExportInstallationTimes: return openTableExchange(2, false);
    case CmdExportSupplierPrices: return openTableExchange(3, false);
    case CmdImportSpecifications: return openTableExchange(4, true);
    case CmdExportSpecifications: return openTableExchange(4, false);
    case CmdJobInformation: return editJobProperties();
    case CmdNestReportSettings: return editNestReportSettings();
    case CmdLabelLayouts: return editLabelLayouts();
    case CmdTemplateItems: return editReportTemplates(ReportTypeItems);
    case CmdTemplateAncillaries: return editReportTemplates(ReportTypeAncillaries);
    case CmdTemplateNests: return editReportTemplates(ReportTypeNests);
    case CmdTemplateParts: return editReportTemplates(ReportTypeParts);
    case CmdTemplateTools: return editReportTemplates(ReportTypeTools);
    case CmdWorksheetLayout: return editWorksheetLayouts();
    case CmdSupplierTables: return editSupplierTables();
    case CmdDefaults: return editDefaults();
    case CmdSetupOptions: return editSetupOptions();
    case CmdCuttingOptions: return editCuttingOptions();
    case CmdCostOptions: return editCostOptions();
    case CmdAddressBook: return editAddressBook();
    case CmdPartOrientation: return editSeamList();
    case CmdDatabaseCheck: return checkDatabase();
    case CmdExit: return postClose();
    default:
        if (id >= CmdRecentJobFirst && id <= CmdRecentJobLast) {
            openRecentJob(id - CmdRecentJobFirst);
            return 1;
        }
        if (id >= CmdProcessFirst && id <= CmdProcessLast)
            return runProcess(id - CmdProcessFirst, false);
        return 0;
    }
}

int MainFrame::onCommand(WindowMessage& m)
{
    const int id = CommandId(m);
    MdiClient* c = client();
    switch (id) {
    case CmdTileVertical: if (c) c->tile(false, false); return 1;
    case CmdTileHorizontal: if (c) c->tile(true, false); return 1;
    case CmdCascade: if (c) c->cascade(false); return 1;
    case CmdArrangeIcons: if (c) c->arrangeIcons(); return 1;
    case CmdCloseWindows: closeDocumentWindows(); return 1;
    case CmdHelp: {
        const String path = mainFolder.plus("html/tw4100.chm");
        // An installation without the help file has no help to open: said as that, not as a failed open.
        if (!FileExists(path.c_str())) {
            String text;
            text.format("%s\n\n%s", DictionaryText(TextNoHelpInstalled), path.c_str());
            ask(text.c_str(), DictionaryText(TextHelpMenu), MB_OK | MB_ICONINFORMATION);
            return 1;
        }
        if (reinterpret_cast<intptr_t>(ShellExecuteA(handle(), "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) <= 32) {
            String text;
            text.format("%s\n\n%s", DictionaryText(TextHelpMissing), path.c_str());
            ask(text.c_str(), DictionaryText(TextErrorCaption), MB_OK | MB_ICONERROR);
        }
        return 1;
    }
    case CmdUserList: editUserPassword(); return 1;
    case CmdAbout: showAbout(); return 1;
    case CmdSupportMail: mailToSupport(); return 1;
    case CmdTablePrintList: printFocusedTable(); return 1;
    default:
        break;
    }
    if (id >= CmdWebLinkFirst && id < CmdWebLinkFirst + webLinkCount) {
        openWebLink(id - CmdWebLinkFirst);
        return 1;
    }
    if (id >= CmdProcessFirst && id <= CmdProcessLast) {
        runCommand(id);
        return 1;
    }
    // The remaining window commands come with their own pieces.
    if (HasNoAction(id))
        return 1;
    return 0;
}

MenuConditions MainFrame::menuConditions()
{
    refreshWindowPointers();
    MenuConditions c;
    c.job = job.opened != 0;
    c.run = autoNestWindow != nullptr;
    c.editable = c.job && job.canModify(nullptr) != 0;
    c.items = c.job && job.itemCount() > 0;
    c.sheets = c.job && !job.sheets.isEmpty();
    c.named = jobNamed;
    c.itemEditor = jobItemWindow != nullptr || partEditor != nullptr;
    c.rights = TheUser().rights;
    c.usersFolder = !TheUserList().hasNoUsersFolder();
    c.sheetsWindow = sheetsWindow != nullptr;
    c.itemsView = itemsView != nullptr;
    c.quantitiesWindow = quantitiesWindow != nullptr;
    c.catalogueView = catalogueView != nullptr;
    c.drawingWindow = drawingWindow != nullptr;
    return c;
}

int MainFrame::updateMenus(WindowMessage&)
{
    Menu* bar = menu();
    if (!bar)
        return 0;
    const MenuConditions conditions = menuConditions();
    for (const MenuItemState& item : ShownMenuState(conditions)) {
        bar->enable(item.id, item.enabled);
        bar->check(item.id, item.checked);
    }
    buildRecentJobsMenu(RecentJobsEnabled(conditions));
    buildProcessesMenu(ProcessesEnabled(conditions));
    return 0;
}

FrameActionStatus MainFrame::printReports(int kindFilter, int print, int skipChooser, const CursorList<int>* selection)
{
    if (!job.opened || !reportSettings)
        return FrameActionStatus::NothingToDo;
    if (kindFilter & 2) {
        if (!actions->closeAllSheetViews())
            return FrameActionStatus::Cancelled;
        job.sortSheets(false);
        job.numberSheets();
    } else {
        job.sortSheets(false);
    }
    ReportSettings* settings = reportSettings.get();
    std::unique_ptr<ReportSettings> copy;
    if (kindFilter != 255) {
        copy = std::make_unique<ReportSettings>(*reportSettings, true);
        copy->keepKindsForRun([kindFilter](int type) { return PrintTypeFits(type, kindFilter); });
        settings = copy.get();
    }
    // A selection prints a job of its own that lends the chosen rows for the run.
    Job* printed = &job;
    std::unique_ptr<Job> part;
    const bool onlySheets = (kindFilter & 3) == 2;
    const bool onlyItems = (kindFilter & 3) == 1;
    if (selection && kindFilter != 255 && (onlySheets || onlyItems)) {
        part = std::make_unique<Job>();
        part->header.assign(job.header);
        for (int row : *selection) {
            if (onlyItems && row >= 0 && row < job.itemCount())
                part->items.insertAt(job.itemAt(row), -1);
            if (onlySheets && row >= 0 && row < job.sheets.count())
                part->sheets.insertAt(job.sheets.at(row), -1);
        }
        printed = part.get();
    }
    FrameActionStatus status = FrameActionStatus::Cancelled;
    const bool chosen = skipChooser || settings->editSelection(this, !print) != 0;
    if (chosen) {
        PrintDialog dialog(this, settings, printed, print ? PrintDialog::ModePrint : PrintDialog::ModePreview,
                           DictionaryText(TextPrintTitle));
        dialog.run(1);
        status = !print || dialog.everySelectedPrinted() ? FrameActionStatus::Done : FrameActionStatus::Failed;
    }
    if (part) {
        // The lent rows go back untouched.
        part->items.setSize(0);
        part->sheets.setSize(0);
    }
    if (!copy)
        reportSettings->save();
    return status;
}

JobItem* MainFrame::loadItemFile(const char* path, bool asCatalogueItem)
{
    if (!path || !*path)
        return nullptr;
    String resolved(path);
    if (FileExtension(path).equalsNoCase(LinkFileExtension(false).c_str()))
        resolved = ResolveLink(path);
    if (!FileExtension(resolved.c_str()).equalsNoCase(ItemFileExtension(false).c_str()) ||
        !FileExists(resolved.c_str()))
        return nullptr;
    auto* item = new JobItem();
    if (!item->loadFromFile(resolved.c_str(), 0, asCatalogueItem ? 3 : 2, false)) {
        delete item;
        return nullptr;
    }
    return item;
}

void MainFrame::refreshItemWindows(const DynPtrArray<JobItem>* items, int activeOnly)
{
    (void)items;
    refreshWindowPointers();
    MdiChild* active = client() ? client()->activeChild() : nullptr;
    for (MdiChild* window : {sheetsWindow, itemsView, quantitiesWindow})
        if (window && (!activeOnly || window == active))
            window->postUpdateRequest();
}

void MainFrame::refreshItemWindow(JobItem* item)
{
    DynPtrArray<JobItem> one(false);
    one.insertAt(item, -1);
    refreshItemWindows(&one, 1);
}

int MainFrame::editJobProperties()
{
    if (!job.opened)
        return 0;
    refreshWindowPointers();
    const String oldPath = job.header.path;
    bool confirmed = false;
    // Shift and Ctrl held open the plain header pages even where the form is set up.
    if (!JobInfoLayout::isAvailable() || (KeyHeld(VK_SHIFT) && KeyHeld(VK_CONTROL))) {
        JobPropertySheet sheet(this, job, true, true, true);
        sheet.run(1);
        confirmed = sheet.allAccepted() != 0;
    } else {
        JobInfoDialog dialog(this, job, !job.canModify(nullptr));
        dialog.run(1);
        confirmed = dialog.closedByOk;
    }
    if (confirmed) {
        // A rename on the sheet moves the job's entry in the recent list.
        if (oldPath.comparePath(job.header.path.c_str()) != 0) {
            removeRecentFile(oldPath.c_str());
            addRecentFile(job.header.path.c_str());
        }
        refreshWindowPointers();
        refreshJobWindows(0);
        updateTitle();
    }
    return 1;
}

int MainFrame::editReportTemplates(int templateType)
{
    if (!reportSettings)
        return 0;
    // The editor saves the set-up when it closes.
    return RunReportTemplateEditor(this, templateType, *reportSettings, job.opened ? &job : nullptr) ? 1 : 0;
}

int MainFrame::editNestReportSettings()
{
    if (!reportSettings)
        return 0;
    RunNestReportSettings(this, *reportSettings);
    return 1;
}

int MainFrame::editLabelLayouts()
{
    if (!reportSettings)
        return 0;
    {
        LabelLayoutDialog dialog(this, *reportSettings, job.opened ? &job : nullptr);
        dialog.run(1);
    }
    reportSettings->save();
    return 1;
}

int MainFrame::editWorksheetLayouts()
{
    if (!reportSettings)
        return 0;
    RunPageLayoutDialog(this, *reportSettings, ReportTypeItemWorksheet, job.opened ? &job : nullptr);
    return 1;
}

int MainFrame::editItems(EditItemsRequest& request)
{
    if (!job.opened || !job.canModify(handle()))
        return 0;
    std::vector<JobItem*> items;
    for (JobItem* item : request.items)
        if (item && job.items.indexOf(item) >= 0)
            items.push_back(item);
    if (items.empty())
        return 0;
    if (items.size() == 1) {
        JobItem* item = items.front();
        const String picture = item->folder.plusString(item->fileName).plus(".bmp");
        ItemPropertiesDialog sheet(this, item, "", EditEverything, picture.c_str(), -1);
        sheet.run(1);
        if (!sheet.allAccepted() || !sheet.apply(this))
            return 1;
    } else {
        ItemPropertiesDialog sheet(this, items, EditEverything, {});
        sheet.run(1);
        if (!sheet.allAccepted())
            return 1;
        sheet.apply(this);
    }
    DynPtrArray<JobItem> changed(false);
    for (JobItem* item : items)
        changed.insertAt(item, -1);
    job.refreshItems(changed);
    refreshItemWindows(&changed, 1);
    return 1;
}

int MainFrame::openCostDetail()
{
    if (!job.opened)
        return 0;
    autoSaveJob(0);
    Application* app = TheApp();
    const String path = (app ? app->workingFolder() : String()).plus("CDETAIL.BRX");
    CostDetailDialog dialog(this, job, nullptr, path.c_str());
    if (dialog.runSheet()) {
        refreshWindowPointers();
        if (itemsView)
            itemsView->postUpdateRequest();
        if (sheetsWindow)
            sheetsWindow->postUpdateRequest();
    }
    return 1;
}
