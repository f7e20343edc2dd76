// The exported operations: one archive at a time behind one lock. The lock is recursive because an
// operation's progress procedure may ask for counts while the operation runs; the run-time counts and the
// cancel flag need no lock, so another thread may read and set them meanwhile.

#include "ZipCore.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

using namespace bszip;

namespace {

std::recursive_mutex& TheLock()
{
    static std::recursive_mutex lock;
    return lock;
}

struct State {
    std::unique_ptr<Writer> writer;
    std::unique_ptr<Reader> reader;
    RunState run;
    int lastResult = ZE_OK;
    std::string lastError;
};

State& TheState()
{
    static State state;
    return state;
}

using Guard = std::lock_guard<std::recursive_mutex>;

int Done(int result)
{
    TheState().lastResult = result;
    return result;
}

bool Empty(const char* text)
{
    return !text || !*text;
}

int CopyText(const std::string& text, char* buffer, int* size)
{
    if (!size)
        return Done(Fail(ZE_ARGUMENT, "no size given"));
    const int needed = int(text.size()) + 1;
    if (!buffer || *size < needed) {
        *size = needed;
        return Done(Fail(ZE_BUFFER, "the buffer is too small"));
    }
    std::memcpy(buffer, text.c_str(), size_t(needed));
    *size = needed;
    return Done(ZE_OK);
}

Entry* EntryAt(int index, int& failure)
{
    State& s = TheState();
    if (!s.reader) {
        failure = Done(Fail(ZE_STATE, "no archive is open for reading"));
        return nullptr;
    }
    Entry* e = s.reader->entry(index);
    if (!e)
        failure = Done(Fail(ZE_ARGUMENT, "no entry " + std::to_string(index)));
    return e;
}

std::string NamePart(const std::string& shown)
{
    size_t slash = shown.rfind('/');
    return slash == std::string::npos ? shown : shown.substr(slash + 1);
}

std::string FolderPart(const std::string& shown)
{
    size_t slash = shown.rfind('/');
    return slash == std::string::npos ? std::string() : shown.substr(0, slash + 1);
}

void CloseAll()
{
    State& s = TheState();
    s.writer.reset();   // an archive that was never completed leaves nothing behind
    s.reader.reset();
}

int Extract(std::vector<int> indexes, const char* folder, const char* password, int overwrite, int reserved,
            int keepFolders, int reserved2, ZProgressProc progress)
{
    State& s = TheState();
    if (!s.reader)
        return Done(Fail(ZE_STATE, "no archive is open for reading"));
    if (!Empty(password))
        return Done(Fail(ZE_UNSUPPORTED, "encrypted archives are not supported"));
    if (Empty(folder) || reserved != 0 || reserved2 != 0)
        return Done(Fail(ZE_ARGUMENT, "extraction needs a folder, and 0 for the reserved values"));
    s.run.start(progress);
    return Done(s.reader->extract(indexes, folder, overwrite != 0, keepFolders != 0, s.run));
}

}  // namespace

namespace bszip {

int Fail(int code, const std::string& text)
{
    TheState().lastError = text;
    return code;
}

const std::string& LastError()
{
    return TheState().lastError;
}

}  // namespace bszip

// ---------------------------------------------------------------- archives

int zCreateNewZip(const char* path)
{
    Guard g(TheLock());
    CloseAll();
    if (Empty(path))
        return Done(Fail(ZE_ARGUMENT, "no archive name"));
    auto writer = std::make_unique<Writer>();
    int result = writer->create(path);
    if (result == ZE_OK)
        TheState().writer = std::move(writer);
    return Done(result);
}

int zOpenZipFile(const char* path)
{
    Guard g(TheLock());
    CloseAll();
    if (Empty(path))
        return Done(Fail(ZE_ARGUMENT, "no archive name"));
    auto reader = std::make_unique<Reader>();
    int result = reader->open(path);
    if (result == ZE_OK)
        TheState().reader = std::move(reader);
    return Done(result);
}

int zCloseZipFile(void)
{
    Guard g(TheLock());
    State& s = TheState();
    if (!s.writer && !s.reader)
        return Done(Fail(ZE_STATE, "no archive is open"));
    CloseAll();
    return Done(ZE_OK);
}

int zGetLastErrorAsText(char* buffer, int size)
{
    Guard g(TheLock());
    if (!buffer || size <= 0)
        return ZE_ARGUMENT;
    const std::string& text = TheState().lastError;
    size_t n = text.size() < size_t(size) ? text.size() : size_t(size) - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return ZE_OK;
}

int zGetLastOperResult(void)
{
    Guard g(TheLock());
    return TheState().lastResult;
}

int zGetComment(char* buffer, int* size)
{
    Guard g(TheLock());
    State& s = TheState();
    if (s.reader)
        return CopyText(s.reader->comment(), buffer, size);
    if (s.writer)
        return CopyText(s.writer->comment(), buffer, size);
    return Done(Fail(ZE_STATE, "no archive is open"));
}

int zIsSpanned(int* spanned)
{
    Guard g(TheLock());
    if (!spanned)
        return Done(Fail(ZE_ARGUMENT, "no answer given"));
    *spanned = 0;
    return Done(ZE_OK);
}

// ---------------------------------------------------------------- creating

int zOrderFile(const char* source, const char* entryName, int options)
{
    Guard g(TheLock());
    State& s = TheState();
    if (!s.writer)
        return Done(Fail(ZE_STATE, "no archive is being created"));
    if (Empty(source) || Empty(entryName) || options != 0)
        return Done(Fail(ZE_ARGUMENT, "a file needs a source, an entry name and options 0"));
    return Done(s.writer->order(source, entryName));
}

int zOrderByWildcards(const char*, const char*, int)
{
    Guard g(TheLock());
    return Done(Fail(ZE_UNSUPPORTED, "ordering by wildcards is not supported"));
}

int zGetOrderedFiles(void)
{
    Guard g(TheLock());
    State& s = TheState();
    return s.writer ? s.writer->orderedCount() : -1;
}

int zGetOrderedBytes(void)
{
    Guard g(TheLock());
    State& s = TheState();
    return s.writer ? KiB(s.writer->orderedBytes()) : -1;
}

int zCompressFiles(const char* comment, const char* password, int compression, int options, int span,
                   const char* reserved, ZProgressProc progress)
{
    Guard g(TheLock());
    State& s = TheState();
    if (!s.writer)
        return Done(Fail(ZE_STATE, "no archive is being created"));
    if (!Empty(password))
        return Done(Fail(ZE_UNSUPPORTED, "encryption is not supported"));
    if (span != ZS_SINGLE_FILE)
        return Done(Fail(ZE_UNSUPPORTED, "spanned archives are not supported"));
    if (!Empty(reserved) || (options & ~ZO_FORCE_ZIP64))
        return Done(Fail(ZE_ARGUMENT, "unknown options"));
    s.run.start(progress);
    return Done(s.writer->compress(comment ? comment : "", compression, options, s.run));
}

// ---------------------------------------------------------------- reading

int zGetTotalFiles(void)
{
    Guard g(TheLock());
    State& s = TheState();
    return s.reader ? s.reader->count() : -1;
}

int zGetTotalBytes(void)
{
    Guard g(TheLock());
    State& s = TheState();
    return s.reader ? KiB(s.reader->totalBytes()) : -1;
}

int zGetFileName(int index, char* buffer, int* size)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    return e ? CopyText(NamePart(e->shown), buffer, size) : failure;
}

int zGetFilePath(int index, char* buffer, int* size)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    return e ? CopyText(FolderPart(e->shown), buffer, size) : failure;
}

int zGetFileExt(int index, char* buffer, int* size)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    if (!e)
        return failure;
    std::string name = NamePart(e->shown);
    size_t dot = name.rfind('.');
    return CopyText(dot == std::string::npos ? std::string() : name.substr(dot), buffer, size);
}

int zGetFileDate(int index, char* buffer, int* size)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    if (!e)
        return failure;
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", 1980u + (e->dosDate >> 9), (e->dosDate >> 5) & 15u,
                  e->dosDate & 31u);
    return CopyText(text, buffer, size);
}

int zGetFileTime(int index, char* buffer, int* size)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    if (!e)
        return failure;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned(e->dosTime >> 11), (e->dosTime >> 5) & 63u,
                  (e->dosTime & 31u) * 2u);
    return CopyText(text, buffer, size);
}

int zGetFileSize(int index, unsigned long long* bytes)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    if (!e)
        return failure;
    if (!bytes)
        return Done(Fail(ZE_ARGUMENT, "no answer given"));
    *bytes = e->size;
    return Done(ZE_OK);
}

int zGetCompressedFileSize(int index, unsigned long long* bytes)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    if (!e)
        return failure;
    if (!bytes)
        return Done(Fail(ZE_ARGUMENT, "no answer given"));
    *bytes = e->compressedSize;
    return Done(ZE_OK);
}

int zFileIsEncrypted(int index)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    return e ? ((e->flags & FlagEncrypted) ? 1 : 0) : -1;
}

int zFileIsSelected(int index)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    return e ? (e->selected ? 1 : 0) : -1;
}

// ---------------------------------------------------------------- selection

int zSelectFile(int index, int select)
{
    Guard g(TheLock());
    int failure = 0;
    Entry* e = EntryAt(index, failure);
    if (!e)
        return failure;
    e->selected = select != 0;
    return Done(ZE_OK);
}

int zUnselectAll(void)
{
    Guard g(TheLock());
    State& s = TheState();
    if (!s.reader)
        return Done(Fail(ZE_STATE, "no archive is open for reading"));
    for (int i = 0; i < s.reader->count(); ++i)
        s.reader->entry(i)->selected = false;
    return Done(ZE_OK);
}

int zSelectByWildcards(const char*)
{
    Guard g(TheLock());
    return Done(Fail(ZE_UNSUPPORTED, "selecting by wildcards is not supported"));
}

int zGetSelectedFiles(void)
{
    Guard g(TheLock());
    State& s = TheState();
    return s.reader ? s.reader->selectedCount() : -1;
}

int zGetSelectedBytes(void)
{
    Guard g(TheLock());
    State& s = TheState();
    return s.reader ? KiB(s.reader->selectedBytes()) : -1;
}

// ---------------------------------------------------------------- extracting

int zExtractOne(int index, const char* folder, const char* password, int overwrite, int reserved, int keepFolders,
                int reserved2, ZProgressProc progress)
{
    Guard g(TheLock());
    return Extract({index}, folder, password, overwrite, reserved, keepFolders, reserved2, progress);
}

int zExtractSelected(const char* folder, const char* password, int overwrite, int reserved, int keepFolders,
                     int reserved2, ZProgressProc progress)
{
    Guard g(TheLock());
    State& s = TheState();
    std::vector<int> indexes;
    for (int i = 0; s.reader && i < s.reader->count(); ++i)
        if (s.reader->entry(i)->selected)
            indexes.push_back(i);
    return Extract(indexes, folder, password, overwrite, reserved, keepFolders, reserved2, progress);
}

int zExtractAll(const char* folder, const char* password, int overwrite, int reserved, int keepFolders,
                int reserved2, ZProgressProc progress)
{
    Guard g(TheLock());
    State& s = TheState();
    std::vector<int> indexes;
    for (int i = 0; s.reader && i < s.reader->count(); ++i)
        indexes.push_back(i);
    return Extract(indexes, folder, password, overwrite, reserved, keepFolders, reserved2, progress);
}

int zGetSkippedFiles(void)
{
    Guard g(TheLock());
    State& s = TheState();
    return s.reader ? s.reader->skipped() : -1;
}

int zDeleteFiles(void)
{
    Guard g(TheLock());
    return Done(Fail(ZE_UNSUPPORTED, "deleting entries is not supported"));
}

// ---------------------------------------------------------------- during an operation

int zGetRunTimeInfo(int* files, int* kbytes)
{
    const RunState& run = TheState().run;
    if (files)
        *files = int(run.files.load());
    if (kbytes)
        *kbytes = KiB(run.bytes.load());
    return ZE_OK;
}

int zCancelOperation(void)
{
    TheState().run.cancel = 1;
    return ZE_OK;
}
