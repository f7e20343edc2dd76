#include "jobs/JobHeader.h"

#include "database/Database.h"
#include "foundation/File.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramPaths.h"

namespace {

String HeaderFolderOf(const char* folder)
{
    File asFolder(folder ? folder : "");
    if (asFolder.name.isEmpty())
        return String();
    asFolder.asFolder();
    return asFolder.name;
}

String HeaderProjectFolder()
{
    String project;
    ProgramPaths::pathString(project, PathProject);
    return HeaderFolderOf(project.c_str());
}

void CopyStringList(const DynPtrArray<String>& from, DynPtrArray<String>& to)
{
    to.deleteAllObjects();
    for (const String* text : from)
        to.insertAt(new String(*text));
}

}  // namespace

JobHeader::JobHeader(const char* folder)
{
    projectAreaParts.setOwns(true);
    allowedSpecifications.setOwns(true);
    if (folder && *folder)
        projectFolder = HeaderFolderOf(folder);
}

JobHeader::JobHeader(const JobHeader& other) : JobHeader()
{
    assign(other);
}

JobHeader::~JobHeader()
{
    while (projectLockCount > 0)
        unlockProject();
    if (projectLock)
        ReleaseLockFile(projectLock);
    if (estimateLock)
        ReleaseLockFile(estimateLock);
    projectAreaParts.deleteAllObjects();
    allowedSpecifications.deleteAllObjects();
}

void JobHeader::assign(const JobHeader& other)
{
    if (&other == this)
        return;
    baseFolder = other.baseFolder;
    projectArea = other.projectArea;
    name = other.name;
    path = other.path;
    date = other.date;
    secondDate = other.secondDate;
    process = other.process;
    reference = other.reference;
    companyAddress.copyFrom(other.companyAddress);
    secondAddress.copyFrom(other.secondAddress);
    auxText4 = other.auxText4;
    userName = other.userName;
    auxText2 = other.auxText2;
    auxText3 = other.auxText3;
    auxText1 = other.auxText1;
    datedRecords = other.datedRecords;
    for (int i = 0; i < 5; ++i)
        auxValues[i] = other.auxValues[i];
    archive = other.archive;
    colour = other.colour;
    jobField1 = other.jobField1;
    jobField2 = other.jobField2;
    estimateNumber = other.estimateNumber;
    ncFirst = other.ncFirst;
    ncLast = other.ncLast;
    ncStep = other.ncStep;
    latheFirst = other.latheFirst;
    latheLast = other.latheLast;
    latheStep = other.latheStep;
    CopyStringList(other.projectAreaParts, projectAreaParts);
    takeProjectSettings(other);
}

void JobHeader::clear()
{
    baseFolder.free();
    projectArea.free();
    name.free();
    projectAreaParts.deleteAllObjects();
    auxText4.free();
    auxText2.free();
    auxText3.free();
    auxText1.free();
    userName.free();
    projectNote.free();
    projectText.free();
    allowedSpecifications.deleteAllObjects();
    restrictSpecifications = 0;
    customerAddress.clear();
    secondAddress.clear();
    datedRecords.clear();
}

int JobHeader::io(Archive& archive)
{
    String legacyDate, legacyB, legacyC, legacyD, legacyE, legacyF;
    archive.ioString(baseFolder);
    archive.ioString(projectArea);
    archive.ioString(name);
    archive.ioString(legacyDate);
    archive.ioString(process);
    archive.ioString(reference);
    archive.ioString(legacyB);
    archive.ioString(legacyC);
    archive.ioString(legacyD);
    for (int32_t& value : auxValues)
        archive.ioInt(value);
    archive.ioInt(this->archive);
    archive.ioInt(colour);
    archive.ioString(jobField1);
    archive.ioString(jobField2);
    archive.ioInt(ncFirst);
    archive.ioInt(ncLast);
    archive.ioInt(ncStep);
    archive.ioInt(latheFirst);
    archive.ioInt(latheLast);
    archive.ioInt(latheStep);
    archive.ioObject(&customerAddress);
    archive.ioObject(&companyAddress);
    archive.ioObject(&customFields);
    archive.ioDateTime(date);
    archive.ioDateTime(secondDate);
    Address legacyAddress;
    archive.ioObject(&legacyAddress);
    archive.ioObject(&secondAddress);
    archive.ioString(legacyE);
    archive.ioString(legacyF);
    archive.ioString(userName);

    int steps = datedRecords.count();
    archive.ioCount(steps);
    if (archive.isReading()) {
        datedRecords.clear();
        for (int i = 0; i < steps && !archive.failed(); ++i) {
            DatedRecord step;
            archive.ioObject(&step);
            datedRecords.insertAt(step);
        }
    } else {
        for (int i = 0; i < steps; ++i)
            archive.ioObject(&datedRecords.at(i));
    }
    archive.ioInt(estimateNumber);
    archive.ioString(auxText4);
    archive.ioString(auxText2);
    archive.ioString(auxText3);
    archive.ioString(auxText1);
    archive.endFixedPart();
    archive.ioString(projectNote);
    archive.ioString(projectText);
    archive.endFixedPart();
    archive.ioInt(restrictSpecifications);
    int names = allowedSpecifications.count();
    archive.ioCount(names, 4);
    if (archive.isReading())
        allowedSpecifications.deleteAllObjects();
    for (int i = 0; i < names && !archive.failed(); ++i) {
        if (archive.isReading())
            allowedSpecifications.insertAt(new String());
        archive.ioString(*allowedSpecifications.at(i));
    }

    if (archive.isReading() && !archive.failed()) {
        // Headers of older programs kept the addresses and the date as loose texts.
        if (!legacyB.isEmpty()) {
            customerAddress.clear();
            companyAddress.clear();
            customerAddress.name = legacyB;
            customerAddress.postalAddress = legacyC;
            companyAddress.name = legacyD;
        }
        if (!legacyDate.isEmpty())
            date.parse(legacyDate.c_str());
        if (!legacyE.isEmpty())
            secondAddress.text11 = legacyE;
        if (!legacyF.isEmpty())
            secondAddress.text10 = legacyF;
        rebuildAreaParts();
        path = buildPath(baseFolder.c_str(), projectArea.c_str(), name.c_str(), this->archive);
    }
    return archive.endBlock();
}

void JobHeader::rebuildAreaParts()
{
    projectAreaParts.deleteAllObjects();
    String rest(projectArea);
    while (!rest.isEmpty()) {
        String level = rest.takeField('/');
        if (!level.isEmpty())
            projectAreaParts.insertAt(new String(level));
    }
}

void JobHeader::setName(const char* newPath)
{
    String full(newPath ? newPath : "");
    for (int i = 1; i <= full.length(); ++i)
        if (*full.at(i) == '\\')
            *full.at(i) = '/';
    if (full.isEmpty())
        archive = 0;
    String extension = FileExtension(full.c_str());
    bool templateFile = extension.equalsNoCase(".JOT");
    if (!templateFile)
        archive = extension.equalsNoCase(".ESJ") ? 1 : 0;

    String project = HeaderProjectFolder();
    String rest(full);
    if (!project.isEmpty() && rest.length() > project.length() && rest.find(project.c_str()) == 1) {
        baseFolder = project;
        rest.cut(1, project.length());
        String area = SplitFolder(rest, false);
        if (!area.isEmpty() && area.lastChar() == '/')
            area.dropRight(1);
        projectArea = area;
    } else {
        baseFolder = SplitFolder(rest, false);
        projectArea.free();
    }
    CutExtension(rest);
    name = rest;
    rebuildAreaParts();
    if (!templateFile)
        path = buildPath(baseFolder.c_str(), projectArea.c_str(), name.c_str(), archive);
}

String JobHeader::joinPath(const char* folder, const char* area, const char* jobName)
{
    String joined = HeaderFolderOf(folder);
    if (area && *area)
        joined.append(area).appendChar('/');
    if (jobName && *jobName)
        joined.append(jobName);
    return joined;
}

String JobHeader::buildPath(const char* folder, const char* area, const char* jobName, int archiveFlag)
{
    return joinPath(folder, area, jobName).plus(archiveFlag ? ".ESJ" : ".BXJ");
}

String JobHeader::projectAreaPart(int index) const
{
    const String* level = projectAreaParts.at(index);
    return level ? *level : String();
}

int JobHeader::setProjectFolder(const char* folder)
{
    if (projectLock)
        return 0;
    projectFolder = HeaderFolderOf(folder);
    return 1;
}

String JobHeader::lockPath() const
{
    String lock(path);
    ChangeExtension(lockExtension().c_str(), lock);
    return lock;
}

String JobHeader::fileName() const
{
    return FileNamePart(path.c_str(), false);
}

void JobHeader::syncCustomFields(bool createAll)
{
    CustomFieldDefinitions* definitions = HeaderFieldDefinitions(GetDatabase());
    if (!definitions)
        return;
    if (createAll)
        definitions->createValues(customFields);
    else
        definitions->syncValues(customFields);
}

int JobHeader::ncFirstGroup() const
{
    if (ncLast < ncFirst)
        return 0;
    return ncStep < 2 ? ncFirst : ncFirst / ncStep;
}

// ------------------------------------------------------------------------------------------------
// Project record

int JobHeader::readProjectRecord(bool strict)
{
    String file = projectFolder.plus(ProjectFileName);
    int ignored = strict ? ArchiveEndOfFile : ArchiveEndOfFile | ArchiveWrongFileType | ArchiveOpenReadFailed;
    int read = 0;
    {
        Archive archive(file.c_str(), ArchiveRead, 1, ignored);
        if (!archive.failed()) {
            archive.ioObject(this);
            read = archive.error() == 0 && !archive.failed() ? 1 : 0;
        }
    }
    if (!read)
        clear();
    return read;
}

int JobHeader::writeProjectRecord()
{
    if (!projectLock || projectFolder.isEmpty() || !File(projectFolder).isFolder())
        return 0;
    Archive archive(projectFolder.plus(ProjectFileName).c_str(), ArchiveWrite, 1);
    if (archive.failed())
        return 0;
    archive.ioObject(this);
    return archive.close() && !archive.failed() ? 1 : 0;
}

int JobHeader::lockProject(HWND window)
{
    ++projectLockCount;
    if (projectLockCount == 1)
        projectLock = WaitForLockFile(projectFolder.plus("PROJECT.BRX").c_str(), window, ".LOK");
    return projectLock ? 1 : 0;
}

int JobHeader::unlockProject()
{
    if (projectLockCount <= 0) {
        projectLockCount = 0;
        return 1;
    }
    if (--projectLockCount > 0)
        return 1;
    return ReleaseLockFile(projectLock);
}

void JobHeader::takeProjectRestriction(const JobHeader& other)
{
    if (&other == this)
        return;
    restrictSpecifications = other.restrictSpecifications;
    CopyStringList(other.allowedSpecifications, allowedSpecifications);
    projectNote = other.projectNote;
    projectText = other.projectText;
}

void JobHeader::takeProjectSettings(const JobHeader& other)
{
    if (&other == this)
        return;
    takeProjectRestriction(other);
    customerAddress.copyFrom(other.customerAddress);
}

int JobHeader::sameProjectSettings(const JobHeader& other) const
{
    if (restrictSpecifications != other.restrictSpecifications || !customerAddress.equals(other.customerAddress) ||
        !projectNote.equals(other.projectNote) || !projectText.equals(other.projectText))
        return 0;
    if (!restrictSpecifications)
        return 1;
    if (allowedSpecifications.count() != other.allowedSpecifications.count())
        return 0;
    for (const String* allowed : allowedSpecifications)
        if (!other.isSpecificationAllowed(allowed->c_str()))
            return 0;
    return 1;
}

int JobHeader::isSpecificationAllowed(const char* specification) const
{
    if (!restrictSpecifications)
        return 1;
    for (const String* allowed : allowedSpecifications)
        if (allowed->equals(String(specification)))
            return 1;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Estimate numbers

namespace {

String EstimateIniPath()
{
    String folder;
    ProgramPaths::pathString(folder, PathDatabase);
    return HeaderFolderOf(folder.c_str()).plus("ESTIMATE.INI");
}

}  // namespace

int NextEstimateNumber(JobHeader& header, HWND window)
{
    if (header.estimateLock)
        return 0;
    header.estimateNumber = 0;
    String ini = EstimateIniPath();
    header.estimateLock = WaitForLockFile(ini.c_str(), window, ".LOK");
    if (!header.estimateLock)
        return 0;
    int stored = 0;
    IniFile file(ini.c_str());
    file.addEntry(IniEntry::intEntry("ESTIMATE", "ESTNO", &stored, 0));
    file.readEntries();
    header.estimateNumber = stored + 1;
    return 1;
}

int JobHeader::releaseEstimateNumber(bool store)
{
    if (!estimateLock)
        return 0;
    int result = 1;
    if (store) {
        int value = estimateNumber;
        IniFile file(EstimateIniPath().c_str());
        file.addEntry(IniEntry::intEntry("ESTIMATE", "ESTNO", &value, 0));
        file.readEntries(nullptr, nullptr, true);
        value = estimateNumber;
        result = file.writeEntries();
    }
    ReleaseLockFile(estimateLock);
    return result;
}

int JobHeader::takeEstimateNumber(HWND window)
{
    if (!NextEstimateNumber(*this, window))
        return 0;
    // A number that did not reach the file would be handed out again to the next one to ask.
    if (!releaseEstimateNumber(true)) {
        estimateNumber = 0;
        return 0;
    }
    return 1;
}
