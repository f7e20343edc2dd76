#pragma once
// The files an outside data-entry program reads to enter items away from the system: "database.qdd" with its
// keywords in the user's language and the names of the installation's materials, gauges, specifications,
// seams and connectors; and a template file with one template per catalogue item of a folder (name, file,
// pattern numbers, shape, the shapes of its connectors and the labels of its dimensions), with pictures of
// each item's model when asked. Every line ends with a line feed.

#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/String.h"

#include <atomic>

class JobItem;
class WorkProgress;

struct DataEntryExportOptions {
    double pictureSize = 0;   // pixels, square
    int pictures = 0;
    int enterSpecification = 0;
    int enterGauge = 0;
    int enterConnectors = 0;
    int enterSeams = 0;
    int enterInsulation = 0;
    int databaseOnly = 0;     // no template file and no pictures
};

class DataEntryTemplateExport {
public:
    // The template file's path and the folder whose item files become templates; the database file,
    // "database.qdd" beside the template file, is opened for writing at once.
    DataEntryTemplateExport(const char* templatePath, const char* itemFolder);
    ~DataEntryTemplateExport();
    DataEntryTemplateExport(const DataEntryTemplateExport&) = delete;
    DataEntryTemplateExport& operator=(const DataEntryTemplateExport&) = delete;

    // The database file, then (unless databaseOnly) the template file; 1 when "END" was written. A cancel
    // before or between item files stops with 0 and leaves the template file as it was.
    int run(const std::atomic<int>* cancel, WorkProgress* bar, const DataEntryExportOptions& options);
    int writeDatabase(const DataEntryExportOptions& options);
    // The count, then one line per entry; with deleteEntries the entries go. Answers the count.
    int writeList(File& file, DynPtrArray<String>& entries, bool deleteEntries);
    // The keyword's line and the line of its dictionary text.
    void writeKeyword(File& file, const char* keyword, int message);
    // One template, numbered number (which then moves on); 0 for a job item without an item object.
    int writeTemplate(JobItem& item, const char* itemPath, int& number);
    // The model drawn into a square bitmap of that size, saved as base + ".BMP"; a second, turned 90
    // degrees, as base + "_1.BMP" unless the item shows a single view.
    void writePictures(JobItem& item, const char* basePath, double size);

    const String& databasePath() const { return databaseTarget; }

private:
    String templateTarget;
    String databaseTarget;
    File templateFile;
    File databaseFile;
    File itemFolder;
    bool databaseOpen = false;
};
