// The remnant store: remnant records and the sheet's operations that write, read, take from and give back
// to the ".rem" files of the remnant folder.

#include "nesting/RemnantRecord.h"
#include "nesting/NestDocument.h"
#include "nesting/RemnantRecordRange.h"
#include "nesting/Sheet.h"

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTransfer.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "geometry/ElementIterator.h"
#include "geometry/GapSet.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "tables/machines/RecordName.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

enum : int {
    TextFileLocked = 290,
    TextReplaceFile = 753,
    TextReplaceRemnant = 771,
    TextRemnantNotCreated = 3883,
    TextRemnantInStock = 3884,
    TextRemnantNotTaken = 10610,
    TextRemnantFolderMissing = 3885,
    TextRemnantNotWritten = 3886,
    TextRemnantFileMissing = 3887,
    TextRemnantCopyOut = 3888
};

// How long a remnant file may stay unwritable (held open elsewhere) before the write gives up, and the
// pause between attempts.
constexpr DWORD RemnantWriteWindowMs = 3000;
constexpr DWORD RemnantWritePauseMs = 10;
// Numbered names run from 1 to one below this.
constexpr int RemnantNumberLimit = 9999;
constexpr const char* RemnantLockExtension = ".LOK";

String RemnantFolder()
{
    String folder;
    ProgramPaths::pathString(folder, PathRemnants, nullptr, false, true);
    return folder;
}

// The file title without folder and extension.
String RemnantTitle(const char* path)
{
    String title = FileNamePart(path, false);
    CutExtension(title);
    return title;
}

// A name that becomes a file of the shared store must stay a bare file name inside it.
bool UsableRemnantName(const char* name)
{
    String detail;
    return RecordNameProblem(name, detail) == NameUsable;
}

// The first free numbered name in the remnant folder; empty when every number is taken.
String FreeRemnantPath(const String& folder, const String& prefix)
{
    String path = File(folder).freeNumberedName(prefix.c_str(), RemnantExtension, RemnantNumberLimit);
    if (path.isEmpty() || FileExists(path.c_str()))
        return String();
    return path;
}

bool LiesInAnotherOutline(const PartList& parts, Island& island)
{
    for (int q = 0; q < parts.count(); ++q) {
        Part* other = parts.part(q);
        if (!other)
            continue;
        for (Island* outer : other->islands)
            if (outer && outer != &island && outer->kind == IslandOuter && outer->encloses(island, true))
                return true;
    }
    return false;
}

int AskRemnant(const String& text, int title, unsigned type)
{
    return FoundationMessage(text.c_str(), DictionaryText(title), type);
}

// The remnant file locked for one change of its count; the lock goes when the guard does.
class RemnantLockGuard {
public:
    RemnantLockGuard(RemnantRecord& record, const char* path) : held(record), locked(record.lock(path, nullptr)) {}
    ~RemnantLockGuard()
    {
        if (locked)
            held.unlock();
    }
    RemnantLockGuard(const RemnantLockGuard&) = delete;
    RemnantLockGuard& operator=(const RemnantLockGuard&) = delete;
    bool isLocked() const { return locked != 0; }

private:
    RemnantRecord& held;
    int locked;
};

// A text no other lock of any workstation carries: computer, process, time and a running number.
String NewLockToken()
{
    static LONG running = 0;
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = "";
    DWORD size = sizeof computer;
    if (!GetComputerNameA(computer, &size))
        computer[0] = 0;
    String token;
    token.format("%s:%lu:%llu:%ld", computer, static_cast<unsigned long>(GetCurrentProcessId()),
                 static_cast<unsigned long long>(GetTickCount64()), InterlockedIncrement(&running));
    return token;
}

void AppendLockToken(const char* lockPath, const String& token)
{
    HANDLE file = CreateFileA(lockPath, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const String line = String("\r\n").plus(token.c_str()).plus("\r\n");
    DWORD written = 0;
    WriteFile(file, line.c_str(), DWORD(line.length()), &written, nullptr);
    CloseHandle(file);
}

// The last line of a lock file, where AppendLockToken put the token after what the lock's maker wrote (the
// holder's name, then its program); empty when it has no line after the first or is gone.
String LockFileToken(const char* lockPath)
{
    HANDLE file = CreateFileA(lockPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return String();
    char text[512];
    DWORD read = 0;
    const BOOL ok = ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    if (!ok)
        return String();
    text[read] = 0;
    std::string lines(text);
    while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r'))
        lines.pop_back();
    const size_t last = lines.find_last_of("\r\n");
    if (last == std::string::npos)
        return String();
    return String(lines.substr(last + 1).c_str());
}

} // namespace

// ------------------------------------------------------------------------------------------------
// RemnantRecord

RemnantRecord::RemnantRecord(const Sheet& sheet)
{
    if (const MaterialTable* table = MaterialsOf(GetDatabase()))
        table->lookup(sheet.materialIndex, sheet.gaugeIndex, &materialName, &thickness);
    usedPercent = 100;
    if (sheet.occupiedParts && sheet.outline) {
        const double whole = sheet.outline->area();
        usedPercent = whole != 0 ? sheet.occupiedParts->area() / whole * 100 : 0;
    }
    if (sheet.outline) {
        Extent box;
        sheet.outline->extents(box, MaskSelectableAll);
        size = box.size();
    }
    count = 1;
}

RemnantRecord::RemnantRecord(const RemnantRecord& other)
    : Persistent(), materialName(other.materialName), thickness(other.thickness), usedPercent(other.usedPercent),
      size(other.size), count(other.count), fileTime(other.fileTime), fileName(other.fileName)
{
}

RemnantRecord::~RemnantRecord()
{
    while (lockCount > 0)
        unlock();
}

int RemnantRecord::io(Archive& archive)
{
    archive.ioString(materialName);
    archive.ioDouble(thickness);
    archive.ioInt(count);
    archive.ioDouble(usedPercent);
    Point3 stored(size.width(), size.height(), 0);
    archive.ioPoint3(stored);
    size = Size(stored.x, stored.y);
    // A damaged record is no remnant: its used share is a percentage, its sizes within the working range.
    if (archive.isReading() && !archive.failed()) {
        const RemnantRecordValues values{thickness, count, usedPercent, stored.x, stored.y};
        if (RemnantRecordFieldOutOfRange(values) != RemnantRecordField::None)
            archive.failDamaged();
    }
    return archive.endBlock();
}

int RemnantRecord::lock(const char* path, HWND owner)
{
    if (lockCount > 0) {
        ++lockCount;
        return 1;
    }
    lockFile = WaitForLockFile(path, owner, RemnantLockExtension);
    if (!lockFile)
        return 0;
    lockCount = 1;
    // A last line of our own tells this lock from one another workstation made after ours was broken: the
    // holder's name on the first line may be the same user's.
    lockToken = NewLockToken();
    AppendLockToken(lockFile->name.c_str(), lockToken);
    return 1;
}

bool RemnantRecord::holdsLock() const
{
    return lockCount > 0 && lockFileIsOurs();
}

bool RemnantRecord::lockFileIsOurs() const
{
    return lockFile && LockFileToken(lockFile->name.c_str()).equals(lockToken);
}

int RemnantRecord::retakeLock(const char* path, HWND owner)
{
    if (holdsLock())
        return 1;
    forgetLock();
    return lock(path, owner);
}

void RemnantRecord::takeLockOf(RemnantRecord& other)
{
    forgetLock();
    lockFile = other.lockFile;
    lockCount = other.lockCount;
    lockToken = other.lockToken;
    other.lockFile = nullptr;
    other.lockCount = 0;
    other.lockToken.free();
}

void RemnantRecord::forgetLock()
{
    delete lockFile;
    lockFile = nullptr;
    lockCount = 0;
    lockToken.free();
}

int RemnantRecord::unlock()
{
    if (lockCount <= 0)
        return 0;
    if (--lockCount == 0) {
        if (lockFileIsOurs())
            ReleaseLockFile(lockFile);
        else
            forgetLock();
    }
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Remnant files

Sheet::Sheet(const char* path, RemnantRecord* record) : Sheet()
{
    if (readRemnantFile(path, record))
        sourceRemnantName = RemnantTitle(path);
}

String Sheet::remnantFileName(const char* remnantName) const
{
    if (!hasRemnantName() || !remnantName || !UsableRemnantName(remnantName))
        return String();
    return RemnantFolder().plus("/").plus(remnantName).plus(RemnantExtension);
}

int Sheet::writeRemnantFile(const char* path, RemnantRecord* record, int flag)
{
    (void)flag;
    if (!path || !*path)
        return 0;
    String folder = FolderPart(path, false);
    String bare = folder;
    if (bare.length() > 1)
        bare.cut(bare.length(), bare.length());   // the trailing separator
    if (folder.isEmpty() || !FileExists(bare.c_str())) {
        FoundationMessage(folder.c_str(), DictionaryText(TextRemnantFolderMissing), HookOk | HookIconError);
        return 0;
    }
    RemnantRecord temporary;
    RemnantRecord& written = record ? *record : temporary;
    int result = 0;
    const DWORD start = GetTickCount();
    // The archive writes beside the file and puts the whole file in place only when it closed without an
    // error: a write that breaks leaves the store's file as it was, and the next attempt starts afresh.
    while (GetTickCount() - start < RemnantWriteWindowMs) {
        // Each failed attempt stays silent: one message tells of the file once the retries are spent.
        Archive archive(path, ArchiveWrite, RemnantFileType, ArchiveIgnoreAll);
        if (!archive.failed()) {
            TransferWithRecords(
                archive,
                [this, &written](Archive& a) { return a.ioObject(&written) && a.ioObject(this); },
                [this](DatabaseMerger& merger) {
                    if (materialIndex >= 0)
                        merger.resolveMaterial(materialIndex, gaugeIndex);
                },
                nullptr);
        }
        const bool failed = archive.failed();
        if (archive.close() && !failed) {
            result = 1;
            break;
        }
        Sleep(RemnantWritePauseMs);
    }
    if (!result)
        FoundationMessage(path, DictionaryText(TextRemnantNotWritten), HookOk | HookIconError);
    return result;
}

int Sheet::readRemnantFile(const char* path, RemnantRecord* record)
{
    RemnantRecord temporary;
    RemnantRecord& read = record ? *record : temporary;
    int result = 0;
    {
        // Files of the older layout hold a nest document, converted here without binding.
        static const int olderTypes[] = {OlderRemnantFileType, -1};
        Archive archive(path, ArchiveRead, RemnantFileType, ArchiveWrongFileType | ArchiveEndOfFile, olderTypes);
        if (archive.error() == 0 && !archive.failed()) {
            const bool older = archive.fileType() <= OlderRemnantFileType;
            TransferWithRecords(
                archive,
                [this, &read, older](Archive& a) {
                    if (!a.ioObject(&read))
                        return false;
                    if (!older)
                        return a.ioObject(this) != 0;
                    NestDocument document;
                    if (!a.ioObject(&document))
                        return false;
                    FillSheetFromNestDocument(*this, document, nullptr);
                    return true;
                },
                [this](DatabaseMerger& merger) {
                    if (materialIndex >= 0)
                        merger.resolveMaterial(materialIndex, gaugeIndex);
                },
                nullptr);
            result = archive.failed() ? 0 : 1;
        }
        archive.close();
    }
    // An outline past the working range (-5.5e303 was taken) is no sheet anyone cuts.
    if (result && outline) {
        Extent box;
        outline->extents(box, MaskAll);
        if (!RemnantOutlineWithinRange(box.minX(), box.minY(), box.maxX(), box.maxY()))
            result = 0;
    }
    if (outline)
        outline->name = RemnantTitle(path);
    clearRipPart();
    clearChopLines();
    annotations.deleteAllObjects();
    return result;
}

int Sheet::readRemnantRecord(const char* path, RemnantRecord* record)
{
    if (!record)
        return 0;
    static const int olderTypes[] = {OlderRemnantFileType, -1};
    Archive archive(path, ArchiveRead, RemnantFileType, ArchiveIgnoreAll, olderTypes);
    if (archive.failed())
        return 0;
    archive.ioObject(record);
    return archive.failed() ? 0 : 1;
}

// ------------------------------------------------------------------------------------------------
// Creating, taking and giving back

int Sheet::createRemnant(bool force)
{
    const String folder = RemnantFolder();
    if (folder.isEmpty() || !FileExists(folder.c_str()))
        return 0;
    if (!force && hasRemnantName() && remnantTaken == 0) {
        FoundationMessage(DictionaryText(TextRemnantInStock), DictionaryText(TextRemnantNotCreated),
                          HookOk | HookIconError);
        return 0;
    }
    // The prefix of a new name comes from the outline's name: it must be a bare file name too.
    const bool named = outline && !outline->name.isEmpty();
    if (named && !UsableRemnantName(outline->name.c_str()))
        return 0;
    if (!sourceRemnantName.isEmpty() && !UsableRemnantName(sourceRemnantName.c_str()))
        return 0;
    if (!storedRemnantName.isEmpty() && !UsableRemnantName(storedRemnantName.c_str()))
        return 0;

    acquirePartList(2, nullptr, nullptr);
    Sheet remnant;
    remnant.materialIndex = materialIndex;
    remnant.gaugeIndex = gaugeIndex;
    remnant.outline = outline ? outline->clone() : nullptr;
    if (occupiedParts)
        remnant.occupiedParts = occupiedParts->clone();
    else if (partList)
        remnant.occupiedParts = new PartList;
    // A rip-sheared sheet keeps only its free side: the parts it holds go in, but take no part.
    const bool ripped = cutBackByRipPiece(remnant) != 0;

    if (partList && remnant.occupiedParts) {
        PartList& occupied = *remnant.occupiedParts;
        const int before = occupied.count();
        const bool layoutMode = InstalledNestOptions().strips.isLayoutMode();
        for (int i = 0; i < layouts.count(); ++i) {
            Part* built = i < partList->count() ? partList->part(i) : nullptr;
            NestLayout* layout = layouts.layout(i);
            if (!built || !layout)
                continue;
            Part* copy = built->clone();
            if (ripped)
                copy->included = 0;
            for (Island* island : copy->islands) {
                if (!island)
                    continue;
                if (island->kind == IslandInner)
                    island->kind = IslandOpen;
                delete island->gaps;
                island->gaps = nullptr;
            }
            occupied.add(copy);
            if (layoutMode && layout->copies > 1) {
                Part* previous = copy;
                for (int c = 1; c < layout->copies; ++c) {
                    Part* next = previous->clone();
                    next->included = copy->included;
                    next->move(Point3(0, layout->pitch));
                    occupied.add(next);
                    previous = next;
                }
            }
        }
        // An outline lying inside another outline (a part placed in a hole) is no longer an edge of the
        // remnant's free area.
        for (int p = before; p < occupied.count(); ++p) {
            Part* part = occupied.part(p);
            if (!part)
                continue;
            for (Island* island : part->islands)
                if (island && island->kind == IslandOuter && LiesInAnotherOutline(occupied, *island))
                    island->kind = IslandOpen;
        }
    }
    releaseList();
    RemnantRecord record(remnant);

    String path;
    if (!storedRemnantName.isEmpty()) {
        const String stored = remnantFileName(storedRemnantName.c_str());
        if (force || FileExists(stored.c_str()))
            path = stored;
    }
    if (path.isEmpty() && !sourceRemnantName.isEmpty()) {
        const String source = remnantFileName(sourceRemnantName.c_str());
        if (FileExists(source.c_str())) {
            RemnantRecord stock;
            readRemnantRecord(source.c_str(), &stock);
            path = stock.count >= 1 ? FreeRemnantPath(folder.plus("/"), sourceRemnantName.plus("-")) : source;
            if (path.isEmpty())
                return 0;
        }
    }
    if (path.isEmpty()) {
        const String prefix = named ? outline->name.plus("-") : String(DictionaryText(TextNewRecord));
        path = FreeRemnantPath(folder.plus("/"), prefix);
        if (path.isEmpty())
            return 0;
    }
    if (FileExists(path.c_str())) {
        String question;
        question.format("%s\n\n%s", path.c_str(), DictionaryText(TextReplaceFile));
        if (AskRemnant(question, TextReplaceRemnant, HookYesNo | HookIconWarning) != AnswerYes)
            return 0;
    }
    const int written = remnant.writeRemnantFile(path.c_str(), &record, 1);
    if (written) {
        remnantTaken = 0;
        storedRemnantName = RemnantTitle(path.c_str());
    }
    return written;
}

// Changes the stored count by one under the file's lock: re-read, change and write happen while no other
// workstation can do the same, so the last copy is taken once. Taking needs a copy in stock; a used
// remnant's single copy is the sheet itself and is not given back. Answers 1 written, 0 not done (no lock,
// unreadable, none in stock, not written), -1 when giving back leaves the file as it is.
int Sheet::changeStock(const String& path, int change)
{
    RemnantRecord record;
    RemnantLockGuard guard(record, path.c_str());
    if (!guard.isLocked())
        return 0;
    Sheet stored;
    if (!stored.readRemnantFile(path.c_str(), &record))
        return 0;
    if (change < 0 && record.count <= 0)
        return 0;
    if (change > 0 && record.usedPercent != 0 && record.count == 1)
        return -1;
    record.count += change;
    return stored.writeRemnantFile(path.c_str(), &record, 1);
}

int Sheet::remnantInStock() const
{
    if (!hasRemnantName() || remnantTaken == 1)
        return 0;
    const String path = remnantFileName(linkedRemnantName().c_str());
    return !path.isEmpty() && FileExists(path.c_str()) ? 1 : 0;
}

int Sheet::consumeRemnant()
{
    if (!hasRemnantName() || remnantTaken == 1)
        return 0;
    const String& name = linkedRemnantName();
    const String path = remnantFileName(name.c_str());
    if (path.isEmpty())
        return 0;
    if (!FileExists(path.c_str())) {
        String question;
        question.format("\"%s\" %s\n\n%s", name.c_str(), DictionaryText(TextRemnantFileMissing), "Recreate it now?");
        const bool recreated =
            AskRemnant(question, TextWarningTitle, HookYesNo | HookIconError) == AnswerYes && createRemnant(true);
        if (!recreated) {
            FoundationMessage(DictionaryText(TextRemnantNotTaken), DictionaryText(TextFileLocked), HookOk | HookIconError);
            return 0;
        }
    }
    if (changeStock(path, -1) != 1)
        return 0;
    remnantTaken = 1;
    return 1;
}

int Sheet::returnRemnant()
{
    if (!hasRemnantName() || remnantTaken == 0)
        return 0;
    const String& name = linkedRemnantName();
    const String path = remnantFileName(name.c_str());
    if (path.isEmpty())
        return 0;
    if (FileExists(path.c_str())) {
        const int given = changeStock(path, +1);
        if (given != 0)
            remnantTaken = 0;
        return given > 0 ? 1 : 0;
    }
    String question;
    question.format("\"%s\" %s\n%s\n\nStore it as a new Remnant?", name.c_str(), DictionaryText(TextRemnantFileMissing),
                    DictionaryText(TextRemnantCopyOut));
    if (AskRemnant(question, TextWarningTitle, HookYesNo | HookIconError) != AnswerYes)
        return 0;
    return createRemnant(false);
}
