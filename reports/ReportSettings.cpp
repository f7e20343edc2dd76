/*
 * Holds the set of printable report kinds and moves their settings between memory and one settings
 * file. PrintSetupIn builds the set: the fixed nest and label kinds first, then one kind for each
 * template file found in the reports folder. The shared entries go through the set's own IniFile,
 * while each kind opens a further IniFile on the same path for its section and reads it only on
 * demand. Entries are bound to members, so paths are full in memory, are shortened just before a
 * write and put back right after it. A set either owns its kinds or borrows those of another set,
 * and ownsKinds decides who deletes them.
 */
#include "reports/ReportSettings.h"

#include "database/TextStyle.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/ShellOperation.h"
#include "reports/PictureElements.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {
enum : int { MsgNestPrintout = 1652 };

// Field lists and the print dialog show the kinds in this order of their types.
constexpr int ReportTypeRanks[] = {1, 10, 3, 11, 12, 7, 8, 13, 9, 2, 5, 4, 6, 14};

// Ties a label type to its text, section, zone file extension and display name. The constructor,
// labelTypeText and declareEntries all look here, so a new label type needs a row as well as its
// code in IsLabelType and in the list PrintSetupIn walks.
constexpr struct {
    int type;
    const char* labelType;   // the LABEL TYPE text
    const char* section;
    const char* extension;
    int nameMessage;
} LabelKindRows[] = {
    {ReportTypePartLabels, "PART", "LABEL INFO", ".LZN", 1662},
    {ReportTypeOversizeLabels, "OVERSIZE", "OVERSIZE INFO", ".OZN", 1663},
    {ReportTypeItemLabels, "ITEM", "ITEM LABEL INFO", ".IZN", 1756},
    {ReportTypeNestLabels, "NEST", "NEST LABEL INFO", ".SZN", 2349},
    {ReportTypeDecoilerLabels, "STRAIGHT", "DECOILER INFO", ".DZN", 2485},
    {ReportTypeAirturnLabels, "AIRTURN", "AIRTURN INFO", ".VZN", 3356},
};

// The position of a name is the value kept in LabelKind::custom: 0 for the standard layout, 1 for
// the custom one. Reordering the names would turn the meaning of stored settings and of the test
// in filesUsed.
const char* const LabelLayoutNames[] = {"STANDARD:5x3", "CUSTOM"};
const char* const LabelAutosizeNames[] = {"OFF", "ON"};

// What a first start copies from the working folder into the new reports folder.
const char* const DefaultTemplatePatterns[] = {"*.irp", "*.nrp", "*.prp", "*.mrp", "*.wzn", "*.pwn", "*.lbl",
                                                "*.lzn", "*.dzn", "*.vzn", "*.ozn", "*.izn", "*.szn", "*.czn",
                                                "*.nzn", "*.iex", "*.pex", "*.jex", "*.nex"};
// Only files matching these become kinds in listReportTemplates. The other files copied at a first
// start, such as the label zone files, are reached through the path settings of the fixed kinds.
const char* const ListedTemplatePatterns[] = {"*.IRP", "*.PRP", "*.NRP", "*.MRP", "*.ARP", "*.WZN", "*.PWN"};

// The rank is the position in ReportTypeRanks: type 1 gives 0, type 10 gives 1, type 3 gives 2. A
// type that is not listed gets the length of the table, 14, and so sorts behind all others.
int ReportTypeRank(int type)
{
    const auto* at = std::find(std::begin(ReportTypeRanks), std::end(ReportTypeRanks), type);
    return int(at - std::begin(ReportTypeRanks));
}

// Used for both the active reports and the filter keys, so that names from the settings file are
// matched to kinds in the same way in both places.
bool SameReportName(const String& a, const char* b)
{
    return a.compareNatural(b, true, true) == 0;
}

bool NameAmong(const DynPtrArray<String>& names, const String& name)
{
    for (const String* one : names)
        if (one && SameReportName(*one, name.c_str()))
            return true;
    return false;
}

// Any folder in the given name is dropped: with the working folder "C:/mis", "old/NSTPRINT.PRD"
// becomes "C:/mis/NSTPRINT.PRD". read applies this to the printer profiles, and save undoes it by
// keeping the file name only.
String WorkingFolderPath(const char* fileName)
{
    String path(WorkingFolder());
    if (!path.isEmpty() && path.lastChar() != '/' && path.lastChar() != '\\')
        path.appendChar('/');
    path.appendString(FileNamePart(fileName, true));
    return path;
}

bool HasFolderPart(const char* path)
{
    return !FolderPart(path, true).isEmpty();
}

// Leaves out an empty path only. The disk is not asked, so a listed path may name a file that does
// not exist.
void AddExistingPath(DynPtrArray<String>& paths, const String& path)
{
    if (!path.isEmpty())
        paths.insertAt(new String(path));
}
}

// The one shared set of readers. While a reader is not set, listReportTemplates adds no kinds for
// the files it would read.
ReportTemplateReaders& TheReportTemplateReaders()
{
    static ReportTemplateReaders readers;
    return readers;
}

// read and save cast a kind to ReportTemplateKind on this answer alone. A type may be added here
// only if all its kinds are objects of that class; the five codes are those typeOfPath can give.
bool IsReportTemplateType(int type)
{
    return type == 2 || type == 4 || type == 5 || type == 6 || type == 14;
}

bool IsWorksheetType(int type)
{
    return type == 9 || type == 13;
}

// The same six codes for which PrintSetupIn makes LabelKind objects. They overlap neither the
// template nor the worksheet codes, so the order of the tests in printerProfile does not matter.
bool IsLabelType(int type)
{
    return type == 3 || type == 7 || type == 8 || type == 10 || type == 11 || type == 12;
}

// ------------------------------------------------------------------------------------------------------------

ReportKind::ReportKind(ReportSettings* owner, int typeCode, const char* name)
    : owner(owner), typeCode(typeCode), name(name ? name : "")
{
}

// Owner, type, settingsFile and settingsRead stay as they are in the target. The entries of a
// settings file point at the members of one object, so a clone must bind a file of its own and
// cannot take over the other's.
void ReportKind::copyPrintState(const ReportKind& other)
{
    name = other.name;
    active = other.active;
    firstPage = other.firstPage;
    copies = other.copies;
    lastPage = other.lastPage;
}

// Binds at most once; later calls return at the first test. It waits until the first read because
// declareEntries is virtual and a call from the base constructor would not reach the derived
// class, and because the owner's settingsPath must be set by then.
void ReportKind::bindSettingsFile()
{
    if (settingsFile || !owner || owner->settingsPath.isEmpty())
        return;
    settingsFile = std::make_unique<IniFile>(owner->settingsPath.c_str());
    declareEntries(*settingsFile);
}

// settingsRead is set once the file has been bound and read, and that is what lets writeSettings
// through. Derived classes call this first and then convert the raw texts to their working form.
void ReportKind::readSettings()
{
    bindSettingsFile();
    if (!settingsFile)
        return;
    settingsFile->readEntries();
    settingsRead = 1;
}

void ReportKind::writeSettings()
{
    // A kind that never read its section would write its defaults over the user's.
    if (!settingsRead || !settingsFile)
        return;
    settingsFile->writeEntries();
}

// ------------------------------------------------------------------------------------------------------------

NestPrintoutKind::NestPrintoutKind(ReportSettings* owner)
    : ReportKind(owner, ReportTypeNestPrintout, DictionaryText(MsgNestPrintout)),
      picture(std::make_unique<SheetPictureElement>())
{
    picture->face = "Arial";
    picture->size.x = 0.5;
}

NestPrintoutKind::~NestPrintoutKind() = default;

// The listing is carried over as a name, not as a pointer, so listingReport finds the matching
// kind among those of the new owner.
NestPrintoutKind* NestPrintoutKind::clone(ReportSettings* newOwner) const
{
    auto* copy = new NestPrintoutKind(newOwner);
    copy->copyPrintState(*this);
    copy->listingName = listingName;
    copy->perPageText = perPageText;
    copy->zoneFile = zoneFile;
    copy->fontText = fontText;
    copy->nestHeight = nestHeight;
    copy->perPage = perPage;
    // This must happen before the copy binds its settings file: declareEntries ties entries to
    // members of the picture held at that time, and replacing it later would leave them pointing
    // at a deleted object.
    copy->picture.reset(picture->clone());
    return copy;
}

void NestPrintoutKind::declareEntries(IniFile& file)
{
    // Gives the FONT entry the same face and size as the constructor gives the picture, so a
    // section without that key prints like a new kind.
    TextStyle defaultStyle;
    defaultStyle.face = "Arial";
    defaultStyle.size.x = 0.5;
    file.addEntry(IniEntry::stringEntry("NEST INFO", "LISTING", &listingName, ""));
    file.addEntry(IniEntry::stringEntry("NEST INFO", "PERPAGE", &perPageText, "1"));
    file.addEntry(IniEntry::stringEntry("NEST INFO", "ZONE FILE", &zoneFile, "DEFAULT.CZN"));
    file.addEntry(IniEntry::stringEntry("NEST INFO", "FONT", &fontText, defaultStyle.describe().c_str()));
    file.addEntry(IniEntry::intEntry("NEST INFO", "NESTHEIGHT", &nestHeight, 50));
    DeclareOverlayOptions(*picture, file, "NEST INFO");
    // What the picture page ticks is kept too; an older section reads NO and prints as before.
    static const char* const noYes[] = {"NO", "YES"};
    file.addEntry(IniEntry::choiceEntry("NEST INFO", "FILLED MARKS", &picture->filledMarks, 0, noYes, 2));
}

// perPageText and fontText are only the stored forms; the values in use are perPage and the
// picture's style, filled here after the base has read. The text "4" gives 4 per page, while a
// text that does not start with a number gives 0, which also switches the listing off.
void NestPrintoutKind::readSettings()
{
    ReportKind::readSettings();
    perPage = std::atoi(perPageText.c_str());
    picture->parse(fontText.c_str());
    if (owner)
        zoneFile = owner->resolvePath(zoneFile.c_str());
}

// The reverse of readSettings. The test comes first so that a kind never read leaves its texts
// alone too, not only the file.
void NestPrintoutKind::writeSettings()
{
    if (!settingsRead)
        return;
    perPageText = "";
    perPageText.appendFormat("%i", perPage);
    fontText = picture->describe();
    // The name is taken afresh from the kind that was found. If more than one nest goes on a page,
    // or no parts report has that name, the stored name becomes empty.
    const ReportKind* listing = listingReport();
    listingName = listing ? listing->name : String();
    // The ZONE FILE entry writes whatever zoneFile holds, so the short form is put in for the
    // write and the full path is restored after it. ready and filesUsed need the full path.
    const String full = zoneFile;
    if (owner)
        zoneFile = owner->relativePath(full.c_str());
    ReportKind::writeSettings();
    zoneFile = full;
}

// A parts listing goes with the nest only at one nest per page. The kind is looked up by type and
// name at each call, so it may be removed or replaced in between without leaving a stale pointer
// here.
ReportKind* NestPrintoutKind::listingReport() const
{
    if (perPage != 1 || !owner)
        return nullptr;
    for (ReportKind* kind : owner->kinds)
        if (kind && kind->typeCode == ReportTypeParts && kind->name.equals(listingName.c_str()))
            return kind;
    return nullptr;
}

int NestPrintoutKind::ready() const
{
    return FileExists(zoneFile.c_str()) ? 1 : 0;
}

// The template of the parts listing counts too, since it is printed with the nest.
void NestPrintoutKind::filesUsed(DynPtrArray<String>& paths) const
{
    AddExistingPath(paths, zoneFile);
    if (const ReportKind* listing = listingReport())
        listing->filesUsed(paths);
}

// ------------------------------------------------------------------------------------------------------------

ReportTemplateKind::ReportTemplateKind(ReportSettings* owner, const char* name, const char* path)
    : ReportKind(owner, typeOfPath(path), name), path(path ? path : "")
{
}

// The filters travel as text and are parsed again, so the copy gets entries of its own and shares
// none with the original.
ReportTemplateKind* ReportTemplateKind::clone(ReportSettings* newOwner) const
{
    auto* copy = new ReportTemplateKind(newOwner, name.c_str(), path.c_str());
    copy->copyPrintState(*this);
    copy->parseFilterText(filterText().c_str());
    return copy;
}

// The extension is compared without regard to case. Whatever is not in the table counts as an item
// report, which is how .IRP files get their type.
int ReportTemplateKind::typeOfPath(const char* path)
{
    const String extension = FileExtension(path);
    struct {
        const char* extension;
        int type;
    } const types[] = {{".NRP", ReportTypeNests}, {".PRP", ReportTypeParts}, {".ARP", ReportTypeAncillaries},
                       {".MRP", ReportTypeTools}};
    for (const auto& row : types)
        if (extension.equalsNoCase(row.extension))
            return row.type;
    return ReportTypeItems;
}

void ReportTemplateKind::filesUsed(DynPtrArray<String>& paths) const
{
    AddExistingPath(paths, path);
}

// Joins the filters as "field=condition", parted by '|', for example "Width=10|Gauge=>2".
// parseFilterText takes the text apart again, so the two must change together, and '|' cannot be
// part of a name or condition.
String ReportTemplateKind::filterText() const
{
    String text;
    for (const ReportFilterEntry* entry : filters) {
        if (!entry)
            continue;
        if (!text.isEmpty())
            text.appendChar('|');
        text.appendFormat("%s=%s", entry->fieldName.c_str(), entry->condition.c_str());
    }
    return text;
}

// Replaces all filters; a null or empty text just clears them. Positions count from 1. In
// "Width=10|Gauge=>2" the bar is at 9, so the first piece is "Width=10" with '=' at 6: characters
// 1 to 5 give the name and 7 to 8 the condition "10".
void ReportTemplateKind::parseFilterText(const char* text)
{
    filters.deleteAllObjects();
    String rest(text ? text : "");
    while (!rest.isEmpty()) {
        int bar = rest.findChar('|');
        // cut takes the piece with its bar out of rest, which shortens rest for the next round.
        // The last piece has no bar, so rest is emptied by hand below; otherwise the loop would
        // not end.
        String one = bar > 0 ? rest.cut(1, bar) : rest;
        if (bar > 0)
            one.keepRange(1, one.length() - 1);
        else
            rest = "";
        const int equals = one.findChar('=');
        // A piece without '=' is dropped. One that ends in '=' is kept with its condition left
        // empty.
        if (equals > 0) {
            auto* entry = new ReportFilterEntry();
            entry->fieldName = one;
            entry->fieldName.keepRange(1, equals - 1);
            if (equals < one.length()) {
                entry->condition = one;
                entry->condition.keepRange(equals + 1, one.length());
            }
            filters.insertAt(entry);
        }
    }
}

// ------------------------------------------------------------------------------------------------------------

LabelKind::LabelKind(ReportSettings* owner, int typeCode) : ReportKind(owner, typeCode, "??? Labels")
{
    for (const auto& row : LabelKindRows)
        if (row.type == typeCode) {
            name = DictionaryText(row.nameMessage);
            extension = row.extension;
        }
}

// The extension is not copied because the constructor sets it again from the type code.
LabelKind* LabelKind::clone(ReportSettings* newOwner) const
{
    auto* copy = new LabelKind(newOwner, typeCode);
    copy->copyPrintState(*this);
    copy->zoneFile = zoneFile;
    copy->custom = custom;
    copy->autosize = autosize;
    copy->customFile = customFile;
    copy->setPaper = setPaper;
    return copy;
}

// Serves both directions: save writes this text for the current label type, and read compares the
// stored text with it to find the type again.
const char* LabelKind::labelTypeText(int type)
{
    for (const auto& row : LabelKindRows)
        if (row.type == type)
            return row.labelType;
    return "";
}

void LabelKind::declareEntries(IniFile& file)
{
    const char* section = nullptr;
    for (const auto& row : LabelKindRows)
        if (row.type == typeCode)
            section = row.section;
    if (!section)
        return;
    // The default zone file follows the type's extension: part labels with ".LZN" get
    // "DEFAULT.LZN". It is a bare name, which readSettings then places in the reports folder.
    String defaultZone("DEFAULT");
    defaultZone.appendString(extension);
    file.addEntry(IniEntry::stringEntry(section, "ZONE FILE", &zoneFile, defaultZone.c_str()));
    file.addEntry(IniEntry::choiceEntry(section, "LABEL TYPE", &custom, 0, LabelLayoutNames, 2));
    file.addEntry(IniEntry::choiceEntry(section, "AUTOSIZE", &autosize, 0, LabelAutosizeNames, 2));
    file.addEntry(IniEntry::stringEntry(section, "CUSTOM", &customFile, ""));
    file.addEntry(IniEntry::intEntry(section, "SET PAPER", &setPaper, 0));
}

// Without an owner there is no reports folder to resolve against, so the paths stay as they are.
void LabelKind::readSettings()
{
    ReportKind::readSettings();
    if (!owner)
        return;
    zoneFile = owner->resolvePath(zoneFile.c_str());
    if (!customFile.isEmpty())
        customFile = owner->resolvePath(customFile.c_str());
}

void LabelKind::writeSettings()
{
    if (!settingsRead || !owner)
        return;
    // Both members are bound to entries, so they hold the stored form only during the write. The
    // full paths are kept aside and put back, as the kind stays in use after a save.
    const String fullZone = zoneFile, fullCustom = customFile;
    zoneFile = owner->relativePath(fullZone.c_str());
    customFile = owner->relativePath(fullCustom.c_str());
    ReportKind::writeSettings();
    zoneFile = fullZone;
    customFile = fullCustom;
}

// Only the zone file decides. The answer is of use after readSettings, which turns the stored name
// into a full path.
int LabelKind::ready() const
{
    return FileExists(zoneFile.c_str()) ? 1 : 0;
}

void LabelKind::filesUsed(DynPtrArray<String>& paths) const
{
    AddExistingPath(paths, zoneFile);
    if (custom)
        AddExistingPath(paths, customFile);
}

// ------------------------------------------------------------------------------------------------------------

WorksheetKind::WorksheetKind(ReportSettings* owner, int typeCode, const char* name, const char* path)
    : ReportKind(owner, typeCode, name), path(path ? path : "")
{
    // The parameter hides the member of the same name, hence this->. The default is appended
    // straight to the reports folder, which must therefore end with a separator, as PrintSetupIn
    // ensures.
    if (this->path.isEmpty() && owner) {
        this->path = owner->reportsFolder;
        this->path.append(typeCode == ReportTypePartWorksheet ? "DEFAULT.PWN" : "DEFAULT.WZN");
    }
}

WorksheetKind* WorksheetKind::clone(ReportSettings* newOwner) const
{
    auto* copy = new WorksheetKind(newOwner, typeCode, name.c_str(), path.c_str());
    copy->copyPrintState(*this);
    return copy;
}

void WorksheetKind::filesUsed(DynPtrArray<String>& paths) const
{
    AddExistingPath(paths, path);
}

// ------------------------------------------------------------------------------------------------------------

ReportSettings::ReportSettings(const ReportSettings& other, bool withKinds)
{
    copyFrom(other, withKinds);
}

ReportSettings& ReportSettings::operator=(const ReportSettings& other)
{
    // copyFrom empties its own lists before it walks the other's, so an assignment to itself would
    // lose everything without this test.
    if (this != &other)
        copyFrom(other, true);
    return *this;
}

ReportSettings::~ReportSettings()
{
    // Only a set with declared entries saves itself, which keeps copies from writing. It must
    // happen before freeKinds, because save goes through the kinds for the active names, the
    // filters and their sections.
    if (settingsFile && settingsFile->entryCount() > 0)
        save();
    freeKinds();
}

void ReportSettings::freeKinds()
{
    // The list never owns: a copy may borrow the main set-up's kinds.
    if (ownsKinds)
        for (ReportKind* kind : kinds)
            delete kind;
    kinds.deleteAllObjects();
}

// With kinds, each one is cloned and gets this set as its owner. Without them the same pointers
// are borrowed: they keep their former owner, and the other set must outlive this one.
void ReportSettings::copyFrom(const ReportSettings& other, bool withKinds)
{
    nestProfile = other.nestProfile;
    reportProfile = other.reportProfile;
    labelProfile = other.labelProfile;
    reportsFolder = other.reportsFolder;
    settingsPath = other.settingsPath;
    activeReports.deleteAllObjects();
    filterKeys.deleteAllObjects();
    filterValues.deleteAllObjects();
    for (const String* one : other.activeReports)
        activeReports.insertAt(new String(*one));
    for (const String* one : other.filterKeys)
        filterKeys.insertAt(new String(*one));
    for (const String* one : other.filterValues)
        filterValues.insertAt(new String(*one));
    // A copy declares no entries, so it never writes the file on its own.
    settingsFile = std::make_unique<IniFile>(settingsPath.c_str());
    // The old kinds must go while ownsKinds still tells how they were held. Setting the flag first
    // could delete borrowed kinds or leak owned ones.
    freeKinds();
    ownsKinds = withKinds;
    for (ReportKind* kind : other.kinds)
        if (kind)
            kinds.insertAt(withKinds ? kind->clone(this) : kind);
}

// Binds the shared entries to members of this object, so settingsFile must exist already and the
// object must stay in place. From here on the destructor writes the file.
void ReportSettings::declareEntriesForSetup()
{
    IniFile& file = *settingsFile;
    file.addEntry(IniEntry::stringEntry("NEST INFO", "PRINTER", &nestProfile, "NSTPRINT.PRD"));
    file.addEntry(IniEntry::stringEntry("NOTE INFO", "PRINTER", &reportProfile, "MISPRINT.PRD"));
    file.addEntry(IniEntry::stringEntry("LABEL INFO", "PRINTER", &labelProfile, "LABPRINT.PRD"));
    file.addEntry(IniEntry::listEntry("ACTIVE REPORTS", &activeReports));
    file.addEntry(IniEntry::pairListEntry("REPORT FILTERS", &filterKeys, &filterValues, "", ""));
    struct {
        const char* key;
        String* text;
    } const lastEdits[] = {{"ITEM REPORT", &lastItemReport},       {"NEST REPORT", &lastNestReport},
                           {"PART REPORT", &lastPartReport},       {"ANCILLARY REPORT", &lastAncillaryReport},
                           {"TOOL REPORT", &lastToolReport},       {"LABEL TYPE", &labelTypeText},
                           {"ITEM WORKSHEET", &lastItemWorksheet}, {"PART WORKSHEET", &lastPartWorksheet}};
    for (const auto& entry : lastEdits)
        file.addEntry(IniEntry::stringEntry("LAST EDIT", entry.key, entry.text, ""));
}

// Loads the shared entries and passes them on to the kinds now in the list, so the kinds must be
// listed first. The kinds' own sections are not read here. Returns what readEntries gave, or 0
// without a file.
int ReportSettings::read()
{
    activeReports.deleteAllObjects();
    filterKeys.deleteAllObjects();
    filterValues.deleteAllObjects();
    const int found = settingsFile ? settingsFile->readEntries() : 0;
    for (String* profile : {&nestProfile, &reportProfile, &labelProfile})
        *profile = WorkingFolderPath(profile->c_str());
    // The stored text counts only if a label kind in this set carries it; otherwise the current
    // label type stays 0.
    currentLabelType = 0;
    for (const ReportKind* kind : kinds)
        if (kind && IsLabelType(kind->typeCode) && labelTypeText.equals(LabelKind::labelTypeText(kind->typeCode))) {
            currentLabelType = kind->typeCode;
            break;
        }
    for (ReportKind* kind : kinds) {
        if (!kind || !IsReportTemplateType(kind->typeCode))
            continue;
        auto* report = static_cast<ReportTemplateKind*>(kind);
        // Cleared before the search, because save stores no key for a report without filters: a
        // missing key has to mean no filters, not the former ones.
        report->parseFilterText(nullptr);
        // Keys and values belong together by index. The first key that matches the kind's name
        // wins, and later ones of the same name are passed over.
        for (int i = 0; i < filterKeys.count(); i++)
            if (SameReportName(*filterKeys.at(i), kind->name.c_str()) && filterValues.at(i)) {
                report->parseFilterText(filterValues.at(i)->c_str());
                break;
            }
    }
    return found;
}

// Gathers the state of the kinds into the bound members, writes the shared entries and then lets
// each kind write its own section. The result tells only of the shared entries; how the kinds
// fared is not reported.
int ReportSettings::save()
{
    if (!settingsFile)
        return 0;
    activeReports.deleteAllObjects();
    for (const ReportKind* kind : kinds)
        if (kind && kind->active)
            activeReports.insertAt(new String(kind->name));
    // The profiles are stored as bare file names, so that read can place them in whatever working
    // folder is then in use. The full paths are put back before returning.
    const String fullProfiles[] = {nestProfile, reportProfile, labelProfile};
    for (String* profile : {&nestProfile, &reportProfile, &labelProfile})
        *profile = FileNamePart(profile->c_str(), true);
    labelTypeText = LabelKind::labelTypeText(currentLabelType);
    filterKeys.deleteAllObjects();
    filterValues.deleteAllObjects();
    for (const ReportKind* kind : kinds) {
        if (!kind || !IsReportTemplateType(kind->typeCode))
            continue;
        const String text = static_cast<const ReportTemplateKind*>(kind)->filterText();
        if (text.isEmpty())
            continue;
        filterKeys.insertAt(new String(kind->name));
        filterValues.insertAt(new String(text));
    }
    const int saved = settingsFile->writeEntries();
    // Goes to all kinds, active or not. Those that never read their section return at once and
    // leave it as the user had it.
    for (ReportKind* kind : kinds)
        if (kind)
            kind->writeSettings();
    nestProfile = fullProfiles[0];
    reportProfile = fullProfiles[1];
    labelProfile = fullProfiles[2];
    return saved;
}

// With the reports folder "C:/mis/reports/", "DEFAULT.CZN" becomes "C:/mis/reports/DEFAULT.CZN"
// whether or not it exists. A path with a folder stays if its file exists; if not, a file of the
// same name in the reports folder takes its place, and failing that the stored path is returned.
String ReportSettings::resolvePath(const char* stored) const
{
    String path(stored ? stored : "");
    path.trim(0);
    if (path.isEmpty())
        return path;
    if (HasFolderPart(path.c_str()) && FileExists(path.c_str()))
        return path;
    const String name = FileNamePart(path.c_str(), true);
    String inReports = reportsFolder;
    inReports.appendString(name);
    if (!HasFolderPart(path.c_str()) || FileExists(inReports.c_str()))
        return inReports;
    return path;
}

// The counterpart of resolvePath: "C:/mis/reports/DEFAULT.CZN" is stored as "DEFAULT.CZN". The
// folders must be equal apart from case, so a file in a subfolder of the reports folder keeps its
// whole path.
String ReportSettings::relativePath(const char* path) const
{
    String text(path ? path : "");
    String folder = FolderPart(text.c_str(), true);
    // The reports folder split the same way, so that one named with '\' (an installation's Windows path
    // and "/mis") still matches: a file in it is stored by its name, whatever folder the settings move to.
    String inReports(reportsFolder);
    // A made-up file name, so that FolderPart splits a path of the same shape on both sides of the
    // comparison.
    inReports.appendString("x");
    if (!folder.isEmpty() && folder.equalsNoCase(FolderPart(inReports.c_str(), true).c_str()))
        return FileNamePart(text.c_str(), true);
    return text;
}

// Sorts by type rank, then by name in natural order. Null entries are dropped on the way, since
// the comparison reads both kinds.
void ReportSettings::sortKinds()
{
    std::vector<ReportKind*> sorted;
    for (ReportKind* kind : kinds)
        if (kind)
            sorted.push_back(kind);
    std::stable_sort(sorted.begin(), sorted.end(), [](const ReportKind* a, const ReportKind* b) {
        const int rankA = ReportTypeRank(a->typeCode), rankB = ReportTypeRank(b->typeCode);
        if (rankA != rankB)
            return rankA < rankB;
        return a->name.compareNatural(b->name.c_str(), true) < 0;
    });
    // Empties the list without deleting the kinds, which sorted still points to and which go back
    // in right after.
    kinds.deleteAllObjects();
    for (ReportKind* kind : sorted)
        kinds.insertAt(kind);
}

// Brings the kinds in line with the files in the reports folder: kinds whose file is gone leave,
// files that have a kind already are skipped, and the rest get new kinds. Kinds that stay keep
// their object and so their settings and selection.
void ReportSettings::listReportTemplates(bool readSettings)
{
    CursorList<String> listed;
    for (const char* pattern : ListedTemplatePatterns)
        ListFolder(reportsFolder.c_str(), pattern, ListFiles, listed);
    std::vector<String> files;
    for (const String& name : listed) {
        String path = reportsFolder;
        path.appendString(name);
        files.push_back(path);
    }
    // Runs backwards because removeAt shifts the entries behind i, which have been dealt with by
    // then.
    for (int i = kinds.count() - 1; i >= 0; i--) {
        ReportKind* kind = kinds.at(i);
        const String* path = nullptr;
        if (auto* report = dynamic_cast<ReportTemplateKind*>(kind))
            path = &report->path;
        else if (auto* worksheet = dynamic_cast<WorksheetKind*>(kind))
            path = &worksheet->path;
        // Nest printouts and labels have no template path and are kept whatever the folder holds.
        if (!path || path->isEmpty())
            continue;
        if (FileExists(path->c_str())) {
            files.erase(std::remove_if(files.begin(), files.end(),
                                       [&](const String& file) { return file.equalsNoCase(path->c_str()); }),
                        files.end());
        } else {
            // Taken from the list without deleting; the object itself is deleted only if this set
            // owns it, since a borrowed kind still belongs to the other set.
            kinds.removeAt(i, false);
            if (ownsKinds)
                delete kind;
        }
    }
    const ReportTemplateReaders& readers = TheReportTemplateReaders();
    // The name shown comes from inside the file through a reader. A file whose reader is not set
    // or gives no name is left out and tried again at the next listing.
    for (const String& file : files) {
        const String extension = FileExtension(file.c_str());
        String templateName;
        if (extension.equalsNoCase(".WZN") || extension.equalsNoCase(".PWN")) {
            // Worksheets list once their templates can be read.
            if (readers.worksheetName && readers.worksheetName(file.c_str(), templateName))
                kinds.insertAt(new WorksheetKind(this, extension.equalsNoCase(".PWN") ? ReportTypePartWorksheet
                                                                                     : ReportTypeItemWorksheet,
                                                 templateName.c_str(), file.c_str()));
        } else if (readers.reportName && readers.reportName(file.c_str(), templateName))
            kinds.insertAt(new ReportTemplateKind(this, templateName.c_str(), file.c_str()));
    }
    sortKinds();
    // New kinds need their filters from the shared entries, so these are read again. That read
    // covers the whole set: report filters changed in memory but not saved give way to the stored
    // ones.
    if (readSettings && isBound()) {
        read();
        // Only kinds that have not read their section do so now, which leaves the values of the
        // others as they stand in memory.
        for (ReportKind* kind : kinds)
            if (kind && !kind->settingsRead)
                kind->readSettings();
    }
}

// A null name matches any kind of the type, and the first one in list order is returned. The
// pointer stays with the set and ends with the kind.
ReportKind* ReportSettings::findKind(int type, const char* kindName) const
{
    for (ReportKind* kind : kinds)
        if (kind && kind->typeCode == type && (!kindName || kind->name.equalsNoCase(kindName)))
            return kind;
    return nullptr;
}

// Returns a reference into this set, so it is valid no longer than the set. Worksheets fall into
// none of the groups and get the static empty text.
const String& ReportSettings::printerProfile(const ReportKind& kind) const
{
    static const String NoProfile;
    if (kind.typeCode == ReportTypeNestPrintout)
        return nestProfile;
    if (IsReportTemplateType(kind.typeCode))
        return reportProfile;
    if (IsLabelType(kind.typeCode))
        return labelProfile;
    return NoProfile;
}

const String& ReportSettings::lastEdited(int type) const
{
    static const String NoTemplate;
    switch (type) {
    case ReportTypeItems: return lastItemReport;
    case ReportTypeNests: return lastNestReport;
    case ReportTypeParts: return lastPartReport;
    case ReportTypeTools: return lastToolReport;
    case ReportTypeAncillaries: return lastAncillaryReport;
    case ReportTypeItemWorksheet: return lastItemWorksheet;
    case ReportTypePartWorksheet: return lastPartWorksheet;
    default: return NoTemplate;
    }
}

// ------------------------------------------------------------------------------------------------------------

ReportSettings* PrintSetupIn(const char* settingsPath, const char* reportsFolder, const char* templateSource)
{
    // The folder must end with a separator because file names are later appended to it directly.
    String folder(reportsFolder ? reportsFolder : "");
    if (!folder.isEmpty() && folder.lastChar() != '/')
        folder.appendChar('/');
    File reports(folder);
    // Templates are copied only when the folder does not exist yet, so one that the user has
    // deleted does not come back at the next start.
    if (!folder.isEmpty() && !reports.exists()) {
        reports.createFolder();
        HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        ShellPathList from;
        for (const char* pattern : DefaultTemplatePatterns) {
            CursorList<String> names;
            ListFolder(templateSource, pattern, ListFiles, names);
            for (const String& name : names) {
                String path(templateSource);
                if (!path.isEmpty() && path.lastChar() != '/' && path.lastChar() != '\\')
                    path.appendChar('/');
                path.appendString(name);
                from.add(path.c_str());
            }
        }
        // Without templates to copy the folder simply starts empty.
        if (from.count() > 0) {
            const ShellPathList to(folder.c_str());
            // The flags suppress progress, questions and error messages, and the result is not
            // used: if the copy fails, the set-up goes on with the files that are there.
            ShellFileOperation(FO_COPY, from, &to, nullptr, FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI, nullptr);
        }
        SetCursor(before);
    }
    auto* settings = new ReportSettings();
    // The path and the folder come before any kind is made or listed: kinds take the path from
    // their owner when they first read, and the listing searches the folder.
    settings->settingsPath = settingsPath;
    settings->reportsFolder = folder;
    settings->kinds.insertAt(new NestPrintoutKind(settings));
    for (int type : {3, 11, 12, 7, 8, 10})
        settings->kinds.insertAt(new LabelKind(settings, type));
    // The templates must be listed before read below, which hands filters and the label type only
    // to kinds already in the list. Passing false leaves reading to that call.
    settings->listReportTemplates(false);
    settings->settingsFile = std::make_unique<IniFile>(settingsPath);
    settings->declareEntriesForSetup();
    settings->read();
    // read leaves the active names as a list, and the kinds are marked here. Names with no kind
    // are ignored, and they vanish from the file at the next save, which builds the list from the
    // kinds.
    for (ReportKind* kind : settings->kinds)
        if (kind && NameAmong(settings->activeReports, kind->name))
            kind->active = 1;
    return settings;
}

ReportSettings* PrintSetup(const char* settingsPath)
{
    String reports;
    ProgramPaths::pathString(reports, PathReports);
    return PrintSetupIn(settingsPath, reports.c_str(), WorkingFolder());
}

// Null until an editor is set; editSelection then returns 0 without showing anything.
ReportSelectionEditor& TheReportSelectionEditor()
{
    static ReportSelectionEditor editor = nullptr;
    return editor;
}

// Narrows the set to the kinds that suit one run and resets their selection to inactive, one copy,
// from page 1. The test is kept in runKinds because editSelection lists the templates anew and has
// to narrow the set again.
void ReportSettings::keepKindsForRun(const std::function<bool(int type)>& fits)
{
    runKinds = fits;
    for (int i = kinds.count() - 1; i >= 0; --i) {
        ReportKind* kind = kinds.at(i);
        if (!kind || !fits(kind->typeCode)) {
            // The second argument deletes the object only when this set owns it; borrowed kinds
            // are just taken off the list.
            kinds.removeAt(i, ownsKinds);
            continue;
        }
        kind->active = 0;
        kind->firstPage = 1;
        kind->lastPage = 0;
        kind->copies = 1;
    }
}

int ReportSettings::editSelection(Window* parent, bool forPreview)
{
    // Texts 154 "Print" and 513 "Print Preview" caption the sheet. The kinds first read their own sections,
    // so that the label kinds know their layout files and show as ready.
    // A working copy keeps the kinds it was narrowed to.
    if (isBound()) {
        listReportTemplates(true);
        // Templates listed afresh into a narrowed copy keep to its kinds; those it kept stay as chosen.
        for (int i = kinds.count() - 1; runKinds && i >= 0; --i)
            if (!kinds.at(i) || !runKinds(kinds.at(i)->typeCode))
                kinds.removeAt(i, ownsKinds);
    }
    ReportSelectionEditor editor = TheReportSelectionEditor();
    return editor ? editor(parent, *this, forPreview ? 513 : 154) : 0;
}
