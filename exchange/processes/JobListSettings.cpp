/*
 * Stores and restores the job window's view, and sorts job files into kinds for the rows of the
 * file list. One io method serves reading and writing, so both share a single field order. A load
 * goes into a temporary object first and is copied over only after a complete read.
 */
#include "exchange/processes/JobListSettings.h"

#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "jobs/Job.h"

int JobListSettings::io(Archive& archive)
{
    for (int32_t& value : viewValues)
        archive.ioInt(value);
    for (int32_t& side : windowRect)
        archive.ioInt(side);
    archive.endFixedPart();
    archive.ioObject(&columns);
    return archive.endBlock();
}

String JobListSettings::defaultPath()
{
    String path(WorkingFolder());
    // Either slash counts as a separator. An empty folder gets none, so the result is then the
    // bare file name and not a path from the root.
    if (!path.isEmpty() && path.lastChar() != '/' && path.lastChar() != '\\')
        path.appendChar('/');
    return path.plus(FileName);
}

bool JobListSettings::load(const char* path)
{
    bool read = false;
    if (path && FileExists(path)) {
        Archive archive(path, ArchiveRead, FileType, ArchiveIgnoreAll);
        if (!archive.errorBits()) {
            JobListSettings loaded;
            if (archive.ioObject(&loaded) && !archive.errorBits()) {
                std::copy(std::begin(loaded.viewValues), std::end(loaded.viewValues), std::begin(viewValues));
                std::copy(std::begin(loaded.windowRect), std::end(loaded.windowRect), std::begin(windowRect));
                columns.copyFrom(loaded.columns);
                read = true;
            }
        }
    }
    // A null path ends here too, with the same result as a failed read.
    if (!read)
        columns.rebuild();
    return read;
}

bool JobListSettings::save(const char* path)
{
    if (!path)
        return false;
    Archive archive(path, ArchiveWrite, FileType, ArchiveIgnoreAll);
    if (archive.errorBits())
        return false;
    const int written = archive.ioObject(this);
    // The archive is closed before the error bits are read, so an error set by closing also fails
    // the save.
    return archive.close() == 1 && written == 1 && archive.errorBits() == 0;
}

int JobFileKind(const char* path)
{
    const String extension = FileExtension(path);
    if (extension.equalsNoCase(".ESJ"))
        return JobFileArchive;
    if (extension.equalsNoCase(".JOT"))
        return JobFileTemplate;
    return JobFileJob;
}

JobFileItem::JobFileItem(ListView* owner, const char* path)
    : ListViewItem(owner, FileNamePart(path, false).c_str(), -1, nullptr), path(path), kind(JobFileKind(path))
{
}

JobFileItem::~JobFileItem()
{
    // Rows whose job was not loaded hold null here.
    if (job) {
        job->reset();
        delete job;
    }
}

void RegisterJobListClasses()
{
    RegisterType<JobListSettings>(JobListSettings::TypeId);
}
