#pragma once
// The backup set: the root of BRXBACK's component tree for one program run, what the scan of the
// installation fills, and the backup and restore runs over it. The runs' archive work is called on the
// worker thread of a progress box; the set is not touched by anything else meanwhile.

#include "programs/backup/BackupComponent.h"

#include <functional>

class ItemFolder;
class ZipProgress;
struct HWND__;
typedef HWND__* HWND;

// Answers of BackupSet::prepareBackup.
enum : int { BackupReady = 0, BackupMarkedFailed = 1, BackupRefused = -1 };

class BackupSet : public BackupComponent {
public:
    BackupSet();

    // Finds the installation (settings file, then the registry) and takes its main folder as restore folder.
    void load(const char* settingsName);
    void clear() { clearTree(); }
    void buildCurrentInstallation();
    void scan(ProgressBox* progress, const std::atomic<int>* stop);
    void scanInto(int kind, const char* folder, CursorList<String>& patterns, int depth, ProgressBox* progress,
                  const std::atomic<int>* stop);
    void scanItemFolder(BackupComponent& parent, const ItemFolder& itemFolder);

    // Replaces the tree by the index of the archive at archivePath; false when it cannot be read.
    bool readArchiveIndex();

    // --- backup run: prepare (index file, archive name, its folder), the archive work, then the mail.
    // archiveWork runs createArchive (in the program, inside a progress box) and answers 0 when it
    // succeeded. Answers 0 done, 1 failed or refused.
    int runBackup(HWND owner, const std::function<int()>& archiveWork);
    int prepareBackup();
    // The zip is written under a temporary name and takes the archive's place only once complete; the
    // archive it replaces becomes the ".bak" copy then.
    bool createArchive(const char* path, ZipProgress* progress, std::atomic<int>* stop);
    // Hands the archive to the mail system; deletes it only after a successful send.
    bool mailArchive(HWND owner);
    // The first free INSTALL archive name in the working folder, else a temporary one.
    static String mailArchiveName();

    // --- restore run. Writes only into the restore folder and the folders of the current installation;
    // every refused or missing file is listed in report and makes the run fail.
    int runRestore(const std::function<int()>& archiveWork);
    bool extractArchive(const char* path, ProgressBox* progress, std::atomic<int>* stop);
    // The installation folder and the folders of its nodes, from a fresh scan (restore targets).
    void collectInstallationFolders();

    String archivePath{"ibackup.zip"};
    String indexPath;
    String restoreFolder;
    int emailFlag = 0;
    // The lines of the last run that the closing message lists.
    CursorList<String> report;
    // Where full-path entries may be restored; filled by the restore when empty.
    CursorList<String> installationFolders;

private:
    void scanItemFolders(const std::atomic<int>* stop);
    void scanCadParts(ProgressBox* progress, const std::atomic<int>* stop);
    void addBitmap(BackupComponent& node, const String& bitmap, const String& images);
    void note(const String& line);
};

// The factory of the index's nodes.
void RegisterBackupClasses();
// The closing message of a run, with the lines of its report.
String BackupOutcomeText(int result, const CursorList<String>& report);
