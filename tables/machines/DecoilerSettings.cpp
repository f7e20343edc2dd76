/*
 * Reads, writes and renames one named set of decoiler settings and works out the plug-in and
 * output paths from it. The set's name decides its file: filePath builds the path from it, and
 * save, load and rename all go through filePath. So the name in memory and the file on disk have
 * to change together, and load does not let the file's content replace the name.
 */
#include "tables/machines/DecoilerSettings.h"

#include "database/DataFile.h"
#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/ArchiveLists.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "tables/machines/RecordName.h"

namespace {

enum : int { TextNotRenamed = 936, TextNameNotUsable = 738 };

void Warn(HWND owner, const String& text)
{
    // Without an owner window the caller gets the result code and no message is shown.
    if (owner)
        FoundationMessage(text.c_str(), TheDictionary().text(TextWarningTitle), HookOk | HookIconWarning);
}

}  // namespace

DecoilerSettings::DecoilerSettings(const char* name) : name(name ? name : DefaultName)
{
}

int DecoilerSettings::io(Archive& archive)
{
    // The same calls serve reading and writing, so their order is the file layout: moving one
    // makes existing files read into the wrong fields.
    archive.ioString(name);
    archive.ioString(pluginFile);
    archive.ioString(outputFolder);
    archive.ioString(outputExtension);
    archive.ioString(outputFileName);
    archive.ioInt(outputToCnc);
    archive.ioInt(nameFromCaller);
    IoList(archive, optionsA);
    IoList(archive, optionsB);
    archive.endFixedPart();

    // The window arrays are stored without a count, which makes their lengths in the class part of
    // the file layout too.
    for (int32_t& flag : windowFlags)
        archive.ioInt(flag);
    for (double& value : windowValuesA)
        archive.ioDouble(value);
    archive.ioInt(windowChoice);
    for (double& value : windowValuesB)
        archive.ioDouble(value);
    archive.endFixedPart();

    IoList(archive, optionsC);
    return archive.endBlock();
}

String DecoilerSettings::filePath(const char* otherName) const
{
    String path = DatabaseFilePath(FolderName);
    path.appendChar('/');
    path.append(otherName ? otherName : name.c_str());
    path.append(".BRX");
    return path;
}

bool DecoilerSettings::ensureFolder()
{
    String folder = DatabaseFilePath(FolderName);
    folder.appendChar('/');
    File file(folder);
    return file.isFolder() || file.createFolder();
}

int DecoilerSettings::save()
{
    // The folder comes last, so that nothing is created on disk when the right to save or a usable
    // name is lacking.
    if (!GetDatabase().maySaveTables() || !CheckRecordName(name.c_str(), true) || !ensureFolder())
        return 0;
    return WriteDataFile(filePath().c_str(), 1, *this);
}

int DecoilerSettings::load()
{
    // io overwrites the name with the stored one, which differs when the file was copied or
    // renamed outside the program.
    String kept(name);
    // A file that ends before its object holds no settings, which is no fault.
    int read = ReadDataFile(filePath().c_str(), 1, 0, ArchiveEndOfFile,
                            [this](Archive& archive) { archive.ioObject(this); });
    // Fields read before the damage was met are dropped, and the whole set goes back to its
    // defaults.
    if (read == DataFileDamaged)
        *this = DecoilerSettings(kept.c_str());
    name = kept;
    return read == DataFileRead;
}

int DecoilerSettings::rename(const char* newName, HWND owner)
{
    // A name that differs only in case counts as the same: neither the name nor the file changes,
    // and the answer is 1.
    if (name.equalsNoCase(newName))
        return 1;
    if (!CheckRecordName(newName, owner != nullptr))
        return 0;
    // filePath() uses the current name, so the old path has to be built before the name changes.
    String oldPath = filePath();
    String newPath = filePath(newName);
    if (FileExists(oldPath.c_str())) {
        File file(oldPath);
        if (!file.moveTo(newPath.c_str())) {
            String text;
            text.format("%s\n %s\n->\n %s", TheDictionary().text(TextNotRenamed), oldPath.c_str(), newPath.c_str());
            Warn(owner, text);
            return 0;
        }
    } else {
        // A trial file shows that the name is usable. It is made only where no file is, so the trial can
        // never empty and delete another set's file.
        File trial(newPath);
        bool usable = ensureFolder() && trial.createNew(FileWrite);
        if (usable) {
            trial.close();
            usable = trial.remove() != 0;
        }
        if (!usable) {
            String text;
            text.format("%s\n\n%s", TheDictionary().text(TextNameNotUsable), newPath.c_str());
            Warn(owner, text);
            return 0;
        }
    }
    // The name is set last, so a refusal above leaves the set still matching its file. A set that
    // had no file gets none here; save writes it.
    name = newName;
    return 1;
}

String DecoilerSettings::pluginPath()
{
    if (!pluginFile.isEmpty() && !FileExists(pluginFile.c_str())) {
        String moved;
        ProgramPaths::pathString(moved, PathMain, FileNamePart(pluginFile.c_str(), false).c_str());
        // The path found is kept in the member, so a later save stores it. When the plug-in is in
        // neither place, the old path is answered unchanged.
        if (FileExists(moved.c_str()))
            pluginFile = moved;
    }
    return pluginFile;
}

String DecoilerSettings::outputPath(const char* callerName) const
{
    String path;
    if (outputToCnc)
        ProgramPaths::pathString(path, PathCnc);
    else
        path = outputFolder;
    // String positions run from 1 to the length. Slashes are turned before the last character is
    // tested, so "D:/out/" becomes "D:\out\" and gets no second backslash; with the name J1 and
    // the extension DEC the result is "D:\out\J1.DEC".
    for (int i = 1; i <= path.length(); ++i)
        if (*path.at(i) == '/')
            *path.at(i) = '\\';
    if (path.lastChar() != '\\')
        path.appendChar('\\');
    path.append(nameFromCaller == 1 ? callerName : outputFileName.c_str());
    if (!outputExtension.isEmpty()) {
        path.appendChar('.');
        path.appendString(outputExtension);
    }
    return path;
}
