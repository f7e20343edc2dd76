#pragma once
// What the support mail packs and says: the files a support engineer needs to reproduce a problem
// (configuration, the open job, the machines and NC files it uses, the database, report files), the names
// they are stored under in the one archive, and the mail's subject and body. No windows here: the dialog
// (SupportMailDialog) asks the user and mails.

#include "foundation/DateTime.h"
#include "foundation/String.h"

#include <vector>

class Database;
class Job;
class ReportSettings;

// The parts the user chose; a part that needs a job is off without one.
struct SupportMailChoice {
    int configuration = 1;
    int includeJob = 1;
    int machinesAndNc = 1;
    int database = 1;
    int reportFiles = 0;
};

// Where the installation keeps what is packed ('/' separators, each ending in '/').
struct SupportFolders {
    String program;
    String database;
    String reports;
};

// The files to pack, in the order they are added; each path once. The report files are those of the
// kinds marked in reports (may be null).
std::vector<String> SupportMailFiles(const SupportMailChoice& choice, const Job* job, Database& database,
                                     const ReportSettings* reports, const SupportFolders& folders);

// The name a file is stored under (SupportEntryNameOf): '/' separators, no root, every ".." step taken
// back, so that an unpacked archive never reaches outside its folder; empty for a name that leaves its root.
String SupportEntryName(const char* path);

// The archive in the program folder: the job's name and ".zip", "support.zip" without a job.
String SupportArchivePath(const char* programFolder, const Job* job);

String SupportMailSubject(const SupportMailChoice& choice, const Job* job);
// The body lists the files the archive left out (their names leave their folder).
String SupportMailBody(const SupportMailChoice& choice, const Job* job, const DateTime& now,
                       const std::vector<String>& leftOut = {});

// Packs the files under their stored names. The archive is written beside its place under a temporary name
// and takes its place only when complete, so a failed write leaves no archive to be mailed; 1 when written.
// A file whose stored name would leave the archive's folder is not packed and goes to leftOut; a file whose
// name comes again is packed once.
int WriteSupportArchive(const char* archivePath, const std::vector<String>& files,
                        std::vector<String>* leftOut = nullptr);
