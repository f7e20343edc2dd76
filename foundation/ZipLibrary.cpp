#include "foundation/ZipLibrary.h"

#include "foundation/File.h"
#include "platform/bszip/bszip.h"

#include <windows.h>

#include <vector>

namespace {

// The library's entry points, bound by name when it loads; a missing one stays null and its operation
// answers its failure value. Held process-wide: every load binds the same addresses.
#define ZIP_ENTRIES(X)                                                                                       \
    X(zCloseZipFile) X(zOpenZipFile) X(zGetLastErrorAsText) X(zGetTotalFiles) X(zGetTotalBytes)               \
    X(zGetSelectedFiles) X(zGetSelectedBytes) X(zGetSkippedFiles) X(zGetRunTimeInfo) X(zCancelOperation)      \
    X(zExtractOne) X(zExtractSelected) X(zExtractAll) X(zGetFileName) X(zGetFileExt) X(zGetFilePath)          \
    X(zGetFileDate) X(zGetFileTime) X(zGetFileSize) X(zGetCompressedFileSize) X(zFileIsEncrypted)             \
    X(zGetLastOperResult) X(zFileIsSelected) X(zSelectFile) X(zCompressFiles) X(zOrderFile) X(zCreateNewZip)  \
    X(zUnselectAll) X(zSelectByWildcards) X(zOrderByWildcards) X(zDeleteFiles) X(zGetOrderedFiles)            \
    X(zGetOrderedBytes) X(zGetComment) X(zIsSpanned)

struct ZipEntries {
#define ZIP_FIELD(name) decltype(&::name) name = nullptr;
    ZIP_ENTRIES(ZIP_FIELD)
#undef ZIP_FIELD
};

ZipEntries& Entries()
{
    static ZipEntries entries;
    return entries;
}

void BindEntries(HMODULE module)
{
    ZipEntries& e = Entries();
#define ZIP_BIND(name) e.name = reinterpret_cast<decltype(e.name)>(reinterpret_cast<void*>(GetProcAddress(module, #name)));
    ZIP_ENTRIES(ZIP_BIND)
#undef ZIP_BIND
}

// The archive whose operation is running, for the library's progress callback.
std::atomic<ZipLibrary*> CurrentZip{nullptr};

// Marks the wrapper as the callback's archive while an operation runs.
struct Running {
    explicit Running(ZipLibrary* zip) { CurrentZip.store(zip); }
    ~Running() { CurrentZip.store(nullptr); }
};

}  // namespace

ZipLibrary::ZipLibrary()
{
    HMODULE library = LoadLibraryA("bszip.dll");
    if (library) {
        BindEntries(library);
        module = library;
    }
}

ZipLibrary::~ZipLibrary()
{
    unload();
    forgetEntries();
}

void ZipLibrary::unload()
{
    if (!module)
        return;
    if (openMode != 0)
        close();
    FreeLibrary(static_cast<HMODULE>(module));
    module = nullptr;
}

int ZipLibrary::open(const char* path, int mode)
{
    if (!module || !path)
        return 0;
    ZipEntries& e = Entries();
    forgetEntries();
    int result = -1;
    if (mode == ZipReadOnly && e.zOpenZipFile)
        result = e.zOpenZipFile(path);
    else if (mode == ZipCreate && e.zCreateNewZip)
        result = e.zCreateNewZip(path);
    openMode = result == 0 ? mode : 0;
    return passOn(result);
}

int ZipLibrary::close()
{
    if (!module || !Entries().zCloseZipFile)
        return 0;
    openMode = 0;
    forgetEntries();
    return passOn(Entries().zCloseZipFile());
}

int ZipLibrary::orderFile(const char* source, const char* entryName, int option)
{
    if (!module || !Entries().zOrderFile)
        return 0;
    return passOn(Entries().zOrderFile(source, entryName, option));
}

int ZipLibrary::compress(const char* comment, const char* password, int compression, int options, int span,
                         const char* reserved)
{
    if (!module || !Entries().zCompressFiles)
        return 0;
    Running running(this);
    lastPerMille = -1;
    return passOn(Entries().zCompressFiles(comment, password, compression, options, span, reserved, &progressCallback));
}

int ZipLibrary::totalFiles()
{
    if (!module)
        return 0;
    ZipEntries& e = Entries();
    if (openMode == ZipReadOnly)
        return e.zGetTotalFiles ? e.zGetTotalFiles() : -1;
    if (openMode == ZipCreate)
        return e.zGetOrderedFiles ? e.zGetOrderedFiles() : -1;
    return 0;
}

int ZipLibrary::totalBytes()
{
    if (!module)
        return 0;
    ZipEntries& e = Entries();
    if (openMode == ZipReadOnly)
        return e.zGetTotalBytes ? e.zGetTotalBytes() : -1;
    if (openMode == ZipCreate)
        return e.zGetOrderedBytes ? e.zGetOrderedBytes() : -1;
    return 0;
}

int ZipLibrary::runTimeInfo(int& files, int& kbytes)
{
    files = 0;
    kbytes = 0;
    if (!module || !Entries().zGetRunTimeInfo)
        return -1;
    return Entries().zGetRunTimeInfo(&files, &kbytes);
}

int ZipLibrary::cancel()
{
    if (!module || !Entries().zCancelOperation)
        return -1;
    return Entries().zCancelOperation();
}

namespace {

// A text answer of the library, asked again with a buffer of the size it names.
template <class Getter> String TextOf(Getter getter, int index)
{
    std::vector<char> buffer(260);
    for (int attempt = 0; attempt < 2; ++attempt) {
        int size = int(buffer.size());
        int result = getter(index, buffer.data(), &size);
        if (result == ZE_OK)
            return String(buffer.data());
        if (result != ZE_BUFFER || size <= int(buffer.size()))
            break;
        buffer.resize(size_t(size));
    }
    return String();
}

}  // namespace

String ZipLibrary::entryName(int index)
{
    if (!module || !Entries().zGetFileName)
        return String();
    return TextOf(Entries().zGetFileName, index);
}

String ZipLibrary::entryFolder(int index)
{
    if (!module || !Entries().zGetFilePath)
        return String();
    return TextOf(Entries().zGetFilePath, index);
}

int ZipLibrary::find(const char* wanted, const char* base, int first)
{
    if (!wanted)
        return -1;
    const int n = totalFiles();
    if (openMode == ZipReadOnly && entryPaths.count() != n) {
        forgetEntries();
        for (int i = 0; i < n; ++i)
            entryPaths.insertAt(new String(entryFolder(i).plusString(entryName(i))));
    }
    for (int i = first > 0 ? first : 0; i < n; ++i) {
        String path = i < entryPaths.count() ? *entryPaths.at(i) : entryFolder(i).plusString(entryName(i));
        if (!base)
            path = FileNamePart(path.c_str(), false);
        else if (PathRoot(path.c_str()).isEmpty())
            path = StringConcat(base, path);
        if (path.comparePath(wanted) == 0)
            return i;
    }
    return -1;
}

int ZipLibrary::select(int index, int on)
{
    if (!module || !Entries().zSelectFile)
        return 0;
    return passOn(Entries().zSelectFile(index, on));
}

int ZipLibrary::unselectAll()
{
    if (!module || !Entries().zUnselectAll)
        return 0;
    return passOn(Entries().zUnselectAll());
}

int ZipLibrary::extractOne(int index, const char* folder, const char* password, int overwrite, int reserved,
                           int keepFolders, int reserved2)
{
    if (!module || !Entries().zExtractOne)
        return 0;
    Running running(this);
    lastPerMille = -1;
    return passOn(Entries().zExtractOne(index, folder, password, overwrite, reserved, keepFolders, reserved2,
                                        &progressCallback));
}

int ZipLibrary::extractSelected(const char* folder, const char* password, int overwrite, int reserved,
                                int keepFolders, int reserved2)
{
    if (!module || !Entries().zExtractSelected)
        return 0;
    Running running(this);
    lastPerMille = -1;
    return passOn(Entries().zExtractSelected(folder, password, overwrite, reserved, keepFolders, reserved2,
                                             &progressCallback));
}

void ZipLibrary::setProgress(ZipProgress* display, int withStatusText, std::atomic<int>* stop)
{
    progress = display;
    statusText = withStatusText;
    stopFlag = stop;
}

String ZipLibrary::lastError()
{
    if (!module || !Entries().zGetLastErrorAsText)
        return String(module ? "" : "bszip.dll could not be loaded");
    char text[1024] = "";
    Entries().zGetLastErrorAsText(text, sizeof text);
    return String(text);
}

void ZipLibrary::progressCallback()
{
    if (ZipLibrary* zip = CurrentZip.load())
        zip->reportProgress();
}

void ZipLibrary::reportProgress()
{
    int files = 0, kbytes = 0;
    runTimeInfo(files, kbytes);
    // One file is measured by its bytes, several by their number.
    double total = 0, done = 0;
    if (totalFiles() == 1) {
        total = totalBytes();
        done = kbytes;
    } else {
        total = totalFiles();
        done = files;
    }
    // The display hears of every tenth of a percent, not of every block.
    const int perMille = total > 0 ? int(done / total * 1000) : 0;
    if (progress && perMille != lastPerMille) {
        lastPerMille = perMille;
        progress->zipProgress(total, done);
        if (statusText) {
            const char* doing = openMode == ZipCreate ? "Compressing" : openMode == ZipReadOnly ? "Extracting" : "Error";
            String line;
            line.format("%s %1.1f", doing, total > 0 ? done / total * 100 : 0.0);
            progress->zipStatus(line.c_str());
        }
    }
    if (stopFlag && stopFlag->load())
        cancel();
}
