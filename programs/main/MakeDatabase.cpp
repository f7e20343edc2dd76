// Writes a new installation into the folder named on the command line: the folders, the settings file, every
// registered data table with its built-in defaults and what NewInstallationTable.h adds to them (a machine
// with its tool tables, stock sheets, a seam and connectors), the tool base file and the CAD settings. Every
// data file is written by its own class, so it is exactly what the program writes and reads back. Answers 0
// when every file was written.

#include "CatalogueRows.h"
#include "NewInstallationTable.h"
#include "ScribeFontBytes.h"

#include "barcodes/BarcodeSettings.h"
#include "barcodes/BarcodeTypes.h"
#include "database/CadSettings.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/UserOptions.h"
#include "exchange/ProcessTable.h"
#include "foundation/Archive.h"
#include "foundation/File.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramPaths.h"
#include "frame/RunApplication.h"
#include "framework/Bitmap.h"
#include "geometry/ScribeFont.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "jobs/JobItem.h"
#include "nc/NcFileNaming.h"
#include "layouts/DefaultReports.h"
#include "layouts/LabelLayout.h"
#include "layouts/PrinterDC.h"
#include "layouts/ReportTemplateReader.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/ReportSettings.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineGroups.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolTable.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "windows/items/FolderLayout.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/View3DWindow.h"

#include <cstring>
#include <windows.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

bool InstallFailed(const char* what, const String& where)
{
    std::fprintf(stderr, "make_database: %s could not be written to %s\n", what, where.c_str());
    return false;
}

// The folders below the installation folder, made where missing.
template <std::size_t N>
bool MakeInstallFolders(const String& folder, const char* const (&names)[N])
{
    for (const char* name : names) {
        String path(folder);
        path.append("/");
        path.append(name);
        // The trailing separator: createFolder makes the folders of the path that ends the name.
        path.append("/");
        File file(path);
        if (!file.isFolder() && !file.createFolder())
            return InstallFailed("the folder", path);
    }
    return true;
}

// The settings file marks the folder as an installation; the program fills in the folders it finds.
bool WriteSettingsFile(const String& folder)
{
    String path(folder);
    path.append("/BRX.INI");
    constexpr std::size_t count = std::size(newinstall::SettingsEntries);
    String values[count];
    IniFile settings(path.c_str());
    for (std::size_t i = 0; i < count; ++i) {
        const newinstall::SettingsEntry& entry = newinstall::SettingsEntries[i];
        values[i] = entry.value;
        settings.addEntry(IniEntry::stringEntry(entry.section, entry.key, &values[i], entry.value));
    }
    return settings.writeEntries() ? true : InstallFailed("the settings", path);
}

bool WriteNcNumbering(const String& folder)
{
    String main(folder);
    main.append("/");
    NcFileNaming naming(main.c_str(), 0);
    naming.nextSheetNumber = newinstall::FirstNcProgram;
    return naming.save() ? true : InstallFailed("the NC numbering", naming.path());
}

// The blank an item's sound starts from: half a second of silence, 8 kHz, 8 bits, one channel.
bool WriteBlankSound(const String& folder)
{
    String path(folder);
    path.append("/database/blank.wav");
    constexpr uint32_t samples = 4000;
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string wave = "RIFF" + u32(36 + samples) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
                             u32(8000) + u16(1) + u16(8) + "data" + u32(samples) + std::string(samples, char(128));
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(wave.data(), 1, wave.size(), file) == wave.size();
    if (file && std::fclose(file) != 0)
        return InstallFailed("the blank sound", path);
    return written ? true : InstallFailed("the blank sound", path);
}

// The report and nest report printers' definitions name no printer, so printouts go to the system's default,
// on A4 paper.
bool WriteReportPrinter(const String& folder)
{
    for (const char* file : {newinstall::ReportPrinterFile, newinstall::NestPrinterFile}) {
        String path(folder);
        path.append("/");
        path.append(file);
        if (!PrinterDC::writeDefaultDefinition(path.c_str(), DMPAPER_A4))
            return InstallFailed("the report printer", path);
    }
    return true;
}

// A layout for every label kind and the nest report's page frame, each at the file its kind reads by default
// (DEFAULT and the kind's extension in the reports folder), so that labels and the nest report are offered
// from the first start, on the built-in 5 x 3 inch label stock and A4 paper. With readBack
// each is read by its class from its file instead, and written again in place.
bool WriteDefaultLayouts(ReportSettings& setup, bool readBack)
{
    for (ReportKind* kind : setup.kinds) {
        if (auto* labels = dynamic_cast<LabelKind*>(kind)) {
            const char* path = labels->zoneFile.c_str();
            LabelLayout layout;
            const bool made =
                readBack ? layout.load(path, true) != 0 : BuildDefaultLabelLayout(labels->typeCode, layout);
            if (!made || !layout.save(path))
                return InstallFailed("a label layout", labels->zoneFile);
        } else if (auto* nests = dynamic_cast<NestPrintoutKind*>(kind)) {
            const char* path = nests->zoneFile.c_str();
            HeaderFooterLayout frame;
            const bool made = readBack ? frame.load(path, false) != 0 : BuildDefaultPageFrame(frame);
            if (!made || !frame.save(path))
                return InstallFailed("the nest report's page frame", nests->zoneFile);
        }
    }
    return true;
}

// The print set-up of the installation in folder, its kinds' settings read; null when it does not read.
std::unique_ptr<ReportSettings> InstallPrintSetup(const String& folder)
{
    String reports(folder);
    reports.append("/");
    reports.append(newinstall::ReportsFolder);
    String setupPath(folder);
    setupPath.append("/");
    setupPath.append(newinstall::PrintSetupFile);
    InstallReportTemplateReaders();
    std::unique_ptr<ReportSettings> setup(PrintSetupIn(setupPath.c_str(), reports.c_str(), ""));
    if (setup)
        setup->listReportTemplates(true);
    return setup;
}

// The item list and the nest report template in the reports folder, and the print set-up that marks the
// item list for printing; its report's name goes to itemListName.
bool WriteDefaultReports(const String& folder, String& itemListName)
{
    String reports(folder);
    reports.append("/");
    reports.append(newinstall::ReportsFolder);
    String report(reports);
    report.append("/");
    report.append(DefaultItemReportFile);
    if (!SaveDefaultItemReport(report.c_str()))
        return InstallFailed("the item list", report);
    String nestReport(reports);
    nestReport.append("/");
    nestReport.append(DefaultNestReportFile);
    if (!SaveDefaultNestReport(nestReport.c_str()))
        return InstallFailed("the nest report template", nestReport);
    std::unique_ptr<ReportSettings> setup = InstallPrintSetup(folder);
    ReportKind* itemList = setup ? setup->findKind(ReportTypeItems) : nullptr;
    if (!itemList)
        return InstallFailed("the print set-up", folder);
    itemList->active = 1;
    itemListName = itemList->name;
    return WriteDefaultLayouts(*setup, false) && setup->save() ? true : InstallFailed("the print set-up", folder);
}

String InstallProcessesPath(const String& databaseFolder)
{
    String path(databaseFolder);
    path.append("/");
    path.append(ProcessTable::FileName);
    return path;
}

// The process a new shop starts from: AutoNest with the shop's own nesting options, NC on the machine, the
// item list printed.
bool WriteInstallProcesses(const String& databaseFolder, Database& database, const String& itemListName)
{
    ProcessTable table;
    auto* process = new ProcessDefinition(newinstall::DefaultProcessName);
    table.add(process);
    process->bindContext(&database, nullptr, nullptr);
    process->captureCurrentSettings();
    process->bindContext(nullptr, nullptr, nullptr);
    process->machineName = newinstall::CurrentMachine;
    process->runNesting = 1;
    process->runNcOutput = 1;
    process->printReports = 1;
    process->reportNames = {itemListName};
    const String path = InstallProcessesPath(databaseFolder);
    return table.save(path.c_str()) ? true : InstallFailed("the processes", path);
}

void AddInstallSettings(Database& database)
{
    Setup& setup = database.setup();
    setup.unitSystem = newinstall::UnitSystem;
    setup.machineName = newinstall::CurrentMachine;
    setup.defaultLayer = newinstall::DefaultLayer;
    database.userOptions().openJobMode = newinstall::OpenJobMode;
    // The shipped labels carry their numbers as bars from the first print.
    BarcodeSettings& barcodes = BarcodeSettingsOf(database);
    barcodes.type = newinstall::BarcodeType;
    barcodes.quietZones = 1;
}

void AddInstallStock(Database& database)
{
    MaterialTable* materials = MaterialsOf(database);
    if (!materials)
        return;
    if (Material* material = materials->materialSlot(0)) {
        material->name = newinstall::MaterialName;
        material->baseDensity = newinstall::MaterialDensity;
    }
    for (int m = 0; m < materials->materialCount(); ++m) {
        Material* material = materials->materialSlot(m);
        for (int g = 0; material && g < material->gaugeCount(); ++g)
            if (Gauge* gauge = material->gaugeSlot(g))
                for (const newinstall::SheetSize& sheet : newinstall::StockSheets)
                    gauge->sheetSizes.push_back(Size(sheet.width, sheet.length));
    }
}

// The further machines of the benchmark's larger shop, numbered from 2 after the installation's own.
String BenchMachineName(int n)
{
    String name;
    name.appendFormat("%s %d", newinstall::CurrentMachine, n);
    return name;
}

// The installation's machine is written after the tables, so the defaults' group named the machine the
// database supplied in its place: the group names the installation's machine instead (and gets the group
// name a dictionary would have given it), and the further machines of a larger shop (machines counts them
// all) after it.
void AddInstallMachineGroup(Database& database, int machines)
{
    MachineGroups& groups = MachineGroupsOf(database);
    if (groups.groups.isEmpty())
        groups.add(new MachineGroup("Machines"));
    for (MachineGroup* group : groups.groups)
        if (group) {
            if (group->name.isEmpty())
                group->name = "Machines";
            group->machineNames.clear();
            group->machineNames.push_back(String(newinstall::CurrentMachine));
            for (int n = 2; n <= machines; ++n)
                group->machineNames.push_back(BenchMachineName(n));
            break;
        }
}

void AddInstallComponents(Database& database)
{
    if (SeamTable* seams = SeamsOf(database); seams && !seams->findByName(newinstall::SeamName))
        seams->add(new Seam(newinstall::SeamName, newinstall::SeamAllowanceM, newinstall::SeamAllowanceF));
    ConnectorTable* connectors = ConnectorsOf(database);
    if (!connectors)
        return;
    auto* round = new CircularConnector(newinstall::RoundConnectorName);
    round->sizeAllowance = newinstall::RoundConnectorAllowance;
    connectors->add(round);
    auto* rectangular = new RectangularConnector(newinstall::RectConnectorName);
    rectangular->allowanceW = newinstall::RectConnectorAllowanceW;
    rectangular->allowanceD = newinstall::RectConnectorAllowanceD;
    connectors->add(rectangular);
}

// The full path of a place below the folder the installation is for; empty when it cannot be formed.
String InstalledPath(const String& installedAs, const char* below)
{
    String place(installedAs);
    place.append("/");
    place.append(below);
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(place.c_str(), MAX_PATH, full, nullptr);
    return length == 0 || length >= MAX_PATH ? String() : String(full);
}

// The plug-in path is the one field that names a place: formed from the folder the installation is for.
bool WriteInstallMachine(const String& installedAs, const char* name = newinstall::CurrentMachine)
{
    Machine machine;
    machine.name = name;
    machine.sizeX = newinstall::MachineWidth;
    machine.sizeY = newinstall::MachineLength;
    machine.ncDecimals = newinstall::NcDecimals;
    machine.startCorner = newinstall::StartCorner;
    machine.ncExtension = newinstall::NcExtension;
    machine.markingTextOn = newinstall::MarkingTextOn;
    machine.markingTextItems.assign(std::begin(newinstall::MarkingTextItems), std::end(newinstall::MarkingTextItems));
    String full = InstalledPath(installedAs, newinstall::PluginFile);
    if (full.isEmpty())
        return InstallFailed("the plug-in path", installedAs);
    for (int i = 1; i <= full.length(); ++i)
        if (*full.at(i) == '/')
            *full.at(i) = '\\';
    machine.pluginPath = full;
    machine.ensureDefaultTools();
    for (const newinstall::ToolTableRow& row : newinstall::ToolTables) {
        auto* table = new ToolTable(row.name);
        table->stem = row.stem;
        for (const newinstall::ToolItemName& item : row.items)
            table->items.insertAt(new ToolItem(item.code, item.name, ToolKindNumber));
        for (const newinstall::ToolFixedValue& fixed : newinstall::ToolFixedValues)
            if (table->stem.equals(fixed.stem))
                table->tools.insertAt(new Tool(fixed.code, fixed.name, fixed.value, ToolKindNumber), -1);
        for (const newinstall::ToolGaugeValues& data : newinstall::ToolData) {
            if (!table->stem.equals(data.stem))
                continue;
            auto* record = new ToolMaterialRecord(*table, newinstall::MaterialName, data.thickness);
            for (int i = 0; i < newinstall::ToolItemCount; ++i)
                record->rows.at(0)->numbers[std::size_t(i)] = data.values[i];
        }
        machine.toolTables.insertAt(table, -1);
    }
    // Again, so the new tables are the defaults of their types and join the tool order.
    machine.ensureDefaultTools();
    return machine.saveToFolder(true) ? true : InstallFailed("the machine", machine.folderPath());
}

// No class writes the tool base file; it is written from the table and read back by its reader.
bool WriteInstallToolBase(const String& databaseFolder)
{
    String path(databaseFolder);
    path.append("/");
    path.append(ToolBaseFile::FileName);
    {
        File file(path);
        if (!file.openReplacing())
            return InstallFailed("the tool base", path);
        for (const char* line : newinstall::ToolBaseLines) {
            file.writeText(line);
            file.writeText("\r\n");
        }
        if (!file.commit())
            return InstallFailed("the tool base", path);
    }
    ToolBaseFile check(0);
    String name;
    int kind = 0;
    if (!check.isOpen() || !check.readEntry(ToolBaseFile::ToolItems, "TI04", name, kind))
        return InstallFailed("a readable tool base", path);
    return true;
}

// Copies the named files, unchanged, from beside make_database (the build puts them there) into the
// installation folder.
bool CopyFromBeside(const String& folder, std::initializer_list<const char*> names, const char* what)
{
    char self[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return InstallFailed(what, folder);
    char* lastSlash = nullptr;
    for (char* c = self; *c; ++c)
        if (*c == '\\' || *c == '/')
            lastSlash = c;
    if (lastSlash)
        lastSlash[1] = '\0';
    String beside(lastSlash ? self : "");
    for (const char* name : names) {
        String from(beside);
        from.append(name);
        String to(folder);
        to.append("/");
        to.append(name);
        if (!CopyFileA(from.c_str(), to.c_str(), FALSE))
            return InstallFailed(from.c_str(), to);
    }
    return true;
}

// The machine's plug-in and its settings file, where the machine's plug-in path points, and the further
// plug-ins beside them, where the plug-in lists look.
bool WriteInstallPlugin(const String& folder)
{
    if (!CopyFromBeside(folder, {newinstall::PluginFile, newinstall::PluginSettingsFile}, "the plug-in"))
        return false;
    for (const char* name : newinstall::FurtherPluginFiles)
        if (!CopyFromBeside(folder, {name}, "the plug-ins"))
            return false;
    return true;
}

// The barcode libraries beside TWMAIN.exe, where the barcode drawing finds them on the search path: one file
// for each library file the barcode type table names.
bool WriteInstallBarcodeLibraries(const String& folder)
{
    for (int i = 0; BarcodeTypeTable[i].libraryFile; ++i) {
        const char* name = BarcodeTypeTable[i].libraryFile;
        if (!*name || (i > 0 && std::strcmp(name, BarcodeTypeTable[i - 1].libraryFile) == 0))
            continue;
        if (!CopyFromBeside(folder, {name}, "the barcode libraries"))
            return false;
    }
    return true;
}

// The single-stroke font of the marking tools, as shipped; it must read back with every glyph.
bool WriteInstallScribeFont(const String& databaseFolder)
{
    String path(databaseFolder);
    path.append("/");
    path.append(ScribeFont::FileName);
    {
        File file(path);
        if (!file.openReplacing() || file.write(ScribeFontBytes, int(sizeof ScribeFontBytes)) != int(sizeof ScribeFontBytes)
            || !file.commit())
            return InstallFailed("the scribe font", path);
    }
    ScribeFont check;
    if (check.load(path.c_str()) < 40)
        return InstallFailed("a readable scribe font", path);
    return true;
}

bool RewriteCatalogue(const String& folder);

// The side of a catalogue item's picture, as the job item window saves it.
constexpr int CataloguePictureSide = 64;

// One catalogue file, below the installation folder: an item of the class with the pattern's defaults and
// the row's changes, as built: the labels and values it keeps are those the job item window shows once it
// has built the item. The folder it names is where the installation goes (installedAs), not where it is
// written: a job that takes the item records that folder.
bool WriteCatalogueFile(const String& folder, const String& installedAs, const char* file, int classId, int pattern,
                        const char* changes = "", int commands = 0)
{
    String path(folder);
    path.append("/");
    path.append(file);
    String recorded(installedAs);
    recorded.append("/");
    recorded.append(file);
    Item* item = MakeItemOfClass(classId, pattern);
    if (!item)
        return InstallFailed("an item of an unknown class", path);
    JobItem jobItem;
    BuildCatalogueItem(jobItem, item, true, changes, commands);
    // Its picture beside it, as the catalogue shows it: the model just built. An item without a model (the
    // free item, a connection set) keeps the list's item icon.
    if (std::unique_ptr<Bitmap> picture(MakeItemModelPicture(*item, CataloguePictureSide)); picture) {
        String picturePath(path);
        ChangeExtension(".BMP", picturePath);
        if (!picture->saveAs(picturePath.c_str(), 24))
            return InstallFailed("the item's picture", picturePath);
    }
    // As the catalogue takes an item from its file: named after the file, with the class's pattern,
    // kind and category. It carries no material: the job chooses one when it develops the item.
    jobItem.material = -1;
    jobItem.gauge = -1;
    jobItem.afterLoad(0x1, recorded.c_str(), true);
    return jobItem.saveToFile(path.c_str(), 0) ? true : InstallFailed("the item", path);
}

// Every fitting's folder and file; when a row's defaults do not calculate, the row is named and no fitting
// is written.
bool WriteFittings(const String& folder, const String& installedAs)
{
    if (!CatalogueRowsCalculate(newinstall::CatalogueFittings, std::size(newinstall::CatalogueFittings), stderr))
        return false;
    for (const newinstall::CatalogueFamily& family : newinstall::CatalogueFamilies) {
        const char* const names[] = {family.folder};
        if (!MakeInstallFolders(folder, names))
            return false;
    }
    for (const newinstall::CatalogueFitting& row : newinstall::CatalogueFittings)
        if (!WriteCatalogueFile(folder, installedAs, CatalogueFittingFile(row).c_str(), row.classId, row.pattern,
                                row.changes, row.commands))
            return false;
    return true;
}

// Seconds since the start, for --times.
double SecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

bool WriteCatalogue(const String& folder, const String& installedAs)
{
    if (!MakeInstallFolders(folder, newinstall::CatalogueFolders))
        return false;
    for (const newinstall::CatalogueItem& row : newinstall::CatalogueItems)
        if (!WriteCatalogueFile(folder, installedAs, row.file, row.classId, row.pattern))
            return false;
    if (!WriteFittings(folder, installedAs))
        return false;
    // Reading gives a new item its service code from its shape (-1 until then); saved once more, each file
    // is what the catalogue writes back after reading it.
    return RewriteCatalogue(folder);
}

// A larger shop for the start-up benchmark: the catalogue's items (with their pictures) copied under further
// names until it holds items files, and machines like the first up to the count.
bool WriteBenchSize(const String& folder, const String& installedAs, int items, int machines)
{
    const int rows = int(std::size(newinstall::CatalogueItems));
    for (int n = rows; n < items; ++n) {
        String from(folder);
        from.append("/");
        from.append(newinstall::CatalogueItems[n % rows].file);
        String to(folder);
        to.appendFormat("/%s/Item %03d.ITM", newinstall::CatalogueFolders[2], n + 1);
        if (!CopyFileA(from.c_str(), to.c_str(), FALSE))
            return InstallFailed("a further catalogue item", to);
        // With its picture, as every item of the shop's catalogue has one.
        ChangeExtension(".BMP", from);
        ChangeExtension(".BMP", to);
        if (FileExists(from.c_str()) && !CopyFileA(from.c_str(), to.c_str(), FALSE))
            return InstallFailed("a further catalogue item's picture", to);
    }
    for (int n = 2; n <= machines; ++n)
        if (!WriteInstallMachine(installedAs, BenchMachineName(n).c_str()))
            return false;
    return true;
}

// An item file loaded and saved again over itself.
bool RewriteCatalogueFile(const String& folder, const char* file)
{
    String path(folder);
    path.append("/");
    path.append(file);
    JobItem jobItem;
    if (!jobItem.loadFromFile(path.c_str(), 0, 0, false)) {
        std::fprintf(stderr, "make_database: %s could not be read\n", path.c_str());
        return false;
    }
    return jobItem.saveToFile(path.c_str(), 0) ? true : InstallFailed("the item", path);
}

bool RewriteCatalogue(const String& folder)
{
    for (const newinstall::CatalogueItem& row : newinstall::CatalogueItems)
        if (!RewriteCatalogueFile(folder, row.file))
            return false;
    for (const newinstall::CatalogueFitting& row : newinstall::CatalogueFittings)
        if (!RewriteCatalogueFile(folder, CatalogueFittingFile(row).c_str()))
            return false;
    return true;
}

// The folders are named from the installation folder, so that a copied or moved installation browses its
// own catalogue.
bool WriteItemFolders(const String& folder)
{
    String path(folder);
    path.append("/FOLDERS.INI");
    ItemFolderSettings settings(path.c_str());
    auto add = [&](const char* name, const char* below, int role) {
        // As the program names folders: '/' separators and a closing '/'.
        settings.addFolder(nullptr, name, AsFolderPath(below).c_str(), 1)->role = role;
    };
    for (const newinstall::ItemFolderRow& row : newinstall::ItemFolders)
        add(row.name, row.folder, row.role);
    for (const newinstall::CatalogueFamily& family : newinstall::CatalogueFamilies)
        add(family.name, family.folder, 0);
    settings.selectedFolder = settings.allFolders.at(newinstall::SelectedItemFolder);
    const int registered = int(std::size(newinstall::ItemFolders) + std::size(newinstall::CatalogueFamilies));
    return settings.save() == registered ? true : InstallFailed("the item folders", path);
}

// Read and written again: the lines must come back as they were.
bool RewriteItemFolders(const String& folder)
{
    String path(folder);
    path.append("/FOLDERS.INI");
    ItemFolderSettings settings(path.c_str());
    if (!settings.load()) {
        std::fprintf(stderr, "make_database: %s could not be read\n", path.c_str());
        return false;
    }
    return settings.save() >= 0 ? true : InstallFailed("the item folders", path);
}

// Every table: the whole-database save leaves the silencers to their own page and the user options to the
// main frame's commands, so those two are written here.
bool SaveInstallTables(Database& database)
{
    return database.saveAll() && database.saveMember(MemberSilencers) && database.userOptions().save();
}

bool WriteCadSettings(const String& folder, Database& database)
{
    String cadPath(folder);
    cadPath.append("/CADINFO.BRX");
    Archive archive(cadPath.c_str(), ArchiveWrite, 1);
    if (!archive.ioObject(&database.cadSettings()) || !archive.close())
        return InstallFailed("the CAD settings", cadPath);
    return true;
}

// The shop can cut what it stocks: every material is named and every tool of the current machine has data
// for each of its gauges (NC output reports the tool's data as missing otherwise).
bool CheckInstallToolData(Database& database)
{
    MaterialTable* materials = MaterialsOf(database);
    Machine* machine = database.currentMachine();
    if (!materials || !machine) {
        std::fprintf(stderr, "make_database: no material table or no current machine\n");
        return false;
    }
    bool complete = true;
    for (int m = 0; m < materials->materialCount(); ++m) {
        Material* material = materials->materialSlot(m);
        if (!material)
            continue;
        if (material->name.isEmpty()) {
            std::fprintf(stderr, "make_database: material %d has no name\n", m);
            complete = false;
        }
        for (int g = 0; g < material->gaugeCount(); ++g) {
            Gauge* gauge = material->gaugeSlot(g);
            for (ToolTable* table : machine->toolTables)
                if (gauge && table && !table->stem.equalsNoCase("NT0") && !table->selectMaterial(m, g, 0)) {
                    std::fprintf(stderr, "make_database: %s of %s has no data for %s x %.3f\n", table->name.c_str(),
                                 machine->name.c_str(), material->name.c_str(), gauge->thickness);
                    complete = false;
                }
        }
    }
    return complete;
}

// Reads the installation's tables, machines and CAD settings as the program does and writes them again in
// place: the check that each file reads back through its class into the same bytes, and that its tools can
// cut its materials.
int RewriteInstallation(const String& folder, Database& database)
{
    database.loadAll(0);
    if (!CheckInstallToolData(database))
        return 1;
    String cadPath(folder);
    cadPath.append("/CADINFO.BRX");
    {
        Archive archive(cadPath.c_str(), ArchiveRead, 1);
        if (!archive.ioObject(&database.cadSettings()) || archive.failed()) {
            std::fprintf(stderr, "make_database: %s could not be read\n", cadPath.c_str());
            return 1;
        }
    }
    if (!SaveInstallTables(database) || !WriteCadSettings(folder, database))
        return 1;
    for (int i = 0; i < database.machineCount(); ++i)
        if (Machine* machine = database.machine(i); machine && !machine->saveToFolder(true)) {
            InstallFailed("the machine", machine->folderPath());
            return 1;
        }
    ProcessTable processes;
    String databaseFolder(folder);
    databaseFolder.append("/database");
    const String processesPath = InstallProcessesPath(databaseFolder);
    if (!processes.load(processesPath.c_str()) || !processes.save(processesPath.c_str())) {
        InstallFailed("the processes", processesPath);
        return 1;
    }
    std::unique_ptr<ReportSettings> setup = InstallPrintSetup(folder);
    if (!setup || !WriteDefaultLayouts(*setup, true))
        return 1;
    return RewriteCatalogue(folder) && RewriteItemFolders(folder) ? 0 : 1;
}

} // namespace

// make_database FOLDER [INSTALLED_AS] writes a new installation into the folder, its paths naming the folder
// it will be copied to (the folder itself when none is given); make_database --rewrite FOLDER reads one and
// writes it again.
int main(int argc, char** argv)
{
    // --times, first: the time the catalogue took, on the output, for the benchmark.
    const bool times = argc >= 2 && String(argv[1]).equals("--times");
    if (times) {
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    // --bench-size ITEMS MACHINES, before the other arguments: the benchmark's larger shop.
    int benchItems = 0, benchMachines = 0;
    if (argc >= 4 && String(argv[1]).equals("--bench-size")) {
        benchItems = std::atoi(argv[2]);
        benchMachines = std::atoi(argv[3]);
        argv[3] = argv[0];
        argc -= 3;
        argv += 3;
    }
    const bool rewrite = argc == 3 && String(argv[1]).equals("--rewrite");
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_database [--times] [--bench-size ITEMS MACHINES] [--rewrite]"
                             " INSTALLATION_FOLDER [INSTALLED_AS]\n");
        return 2;
    }
    AddClassRegistration({"item windows", &RegisterItemWindowClasses});
    RegisterAllPersistentClasses();
    // The default item list's page header and foot make their elements from the report fields.
    RegisterReportFields(FieldGroupAll);
    String folder(argv[rewrite ? 2 : 1]);
    String installedAs(argc == 3 && !rewrite ? argv[2] : folder.c_str());
    String databaseFolder(folder);
    databaseFolder.append("/database");
    CreateDirectoryA(folder.c_str(), nullptr);
    if (!rewrite && (!MakeInstallFolders(folder, newinstall::Folders) || !WriteSettingsFile(folder)
                     || !WriteNcNumbering(folder) || !WriteReportPrinter(folder)
                     || !WriteBlankSound(folder)))
        return 1;
    ProgramPaths& paths = TheProgramPaths();
    paths.reset();
    paths.addPath(PathDatabase, databaseFolder.c_str());
    paths.loaded = 1;

    Database& database = GetDatabase();
    database.nameTimingTables();
    if (rewrite)
        return RewriteInstallation(folder, database);
    // Nothing is there yet: the tables take their defaults without a word about the missing files.
    database.loadAll(0);
    AddInstallSettings(database);
    AddInstallStock(database);
    AddInstallComponents(database);
    AddInstallMachineGroup(database, benchMachines);
    if (!SaveInstallTables(database)) {
        InstallFailed("the tables", databaseFolder);
        return 1;
    }
    String itemListName;
    if (!WriteInstallMachine(installedAs) || !WriteInstallToolBase(databaseFolder)
        || !WriteInstallScribeFont(databaseFolder) || !WriteCadSettings(folder, database))
        return 1;
    LARGE_INTEGER catalogueStart;
    QueryPerformanceCounter(&catalogueStart);
    if (!WriteCatalogue(folder, installedAs))
        return 1;
    if (times)
        std::printf("catalogue %.3f s, %d files\n", SecondsSince(catalogueStart),
                    int(std::size(newinstall::CatalogueItems) + std::size(newinstall::CatalogueFittings)));
    if (!WriteItemFolders(folder) || !WriteInstallPlugin(folder)
        || !WriteInstallBarcodeLibraries(folder)
        || !WriteDefaultReports(folder, itemListName) || !WriteInstallProcesses(databaseFolder, database, itemListName))
        return 1;
    if ((benchItems || benchMachines) && !WriteBenchSize(folder, installedAs, benchItems, benchMachines))
        return 1;
    return 0;
}
