#pragma once
// The database check: the files that records were merged in from, each with the tables holding its
// records and a tick; OK deletes the records of the ticked files (their slots stay empty so that other
// records keep their numbers) and, when the caller offers it and the user asks, compacts the tables. Opened
// read-only it only shows them: no row can be ticked and OK deletes nothing.

#include "controls/FormDialog.h"
#include "database/DatabaseCheckReport.h"

class Database;
class CheckBox;
class ToolTip;

class DatabaseCheckDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2124;
    enum : int { ItemSummary = 3404, ItemOrigins = 3405, ItemCompact = 3406 };

    // compact: the caller's flag, shown and set through the dialog; null offers no compaction.
    DatabaseCheckDialog(Window* owner, Database& db, int* compact, bool readOnly = false);
    ~DatabaseCheckDialog() override;

    // With nothing to show (no merged records and, where compaction is offered, no empty slots) the user
    // is told so and the dialog never opens.
    void run(int modal) override;
    int onInit(WindowMessage& m) override;
    int validate() override;

    const DatabaseCheckReport& checkReport() const { return report; }
    // The records deleted by OK.
    int deletedRecords() const { return deleted; }
    bool isReadOnly() const { return readOnly; }
    // The tooltip of the summary: one line per table with empty slots.
    String emptySlotsTip() const;

private:
    bool nothingToShow() const;

    Database& database;
    int* compact;
    bool readOnly;
    DatabaseCheckReport report;
    int deleted = 0;
    ToolTip* tip = nullptr;   // owned
};

// Before the check opens: while the database may write over the main files (the console's savedb on an
// archived database) the user is warned; the check is then to open read-only when no job is open.
bool PrepareDatabaseCheck(const Database& db, bool jobOpen);
