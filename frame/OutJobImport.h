#pragma once
// The older two-file jobs: a ".OUT" items file in the older tagged part file form and a ".OPT" sheets file
// whose records name sheet files (".REL") in the CNC folder. They open as a job of their own.

class Job;
class WorkProgress;

// Reads the pair beside path into job, which it starts afresh: the items, then the sheets with their
// placed parts tied to the items, every part checked. The job is named after path (".BXJ"), or the
// folder's next default name when such a job file exists. 1 when both files read; on 0 the job holds no
// items and no sheets, and the user was told which file failed. progress (or none) is the status box: the
// reading, then the part check, as two stages, and at the end whether the import completed.
int ImportOutJob(Job& job, WorkProgress* progress, const char* path);
