/*
 * Walks a job item by item and part by part, writes each part's drawing as it goes, and gathers
 * the lines of the two text files and the schedule's entries in memory until the loop ends. A run
 * keeps its state in one ScheduleRun object, whose stopped flag ends the loops and decides between
 * finishing and cleaning up. Drawings of earlier runs are deleted first, the text files follow the
 * last part, and the schedule comes last. Questions and messages go through the caller's prompts,
 * or through message boxes when none are given.
 */
#include "exchange/exports/NestScheduleExport.h"

#include "exchange/exports/ExportSettings.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/XmlWriter.h"
#include "geometry/DxfWriter.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A const pointer defined here would be local to this file; the extern declaration in the header
// included above gives it external linkage.
const char* const NestScheduleNamespace = "urn:nest-schedule:1";

namespace {

enum : int { TextExporting = 2953, TextNotWritten = 8300, TextContinue = 708 };

// Equals the width of the name column in both text files; a longer name would push the columns
// after it to the right.
constexpr int LongestPartName = 35;

// Takes the text by value, so the caller's string keeps its case.
String Lowered(String text)
{
    text.toLower();
    return text;
}

// A name safe as one file name in the job's folder.
String FileSafe(const String& text)
{
    return ExportFileName(text);
}

// One part as the schedule and the two text files list it.
struct ScheduleEntry {
    // Ends up as an XML comment before the part's elements, not as an element of its own.
    String geometryName;
    String symbolPath;
    String name;
    int quantity = 0;
    int orientation = 8;
    String material;
    double thickness = 0;
};

// One object serves one run(): entries, cutData and materialData only grow and are not cleared. It
// holds references to the job and the prompts, so both must outlive it.
class ScheduleRun {
public:
    ScheduleRun(Job& job, NestSchedulePrompts& prompts) : job(job), prompts(prompts) {}

    int run();

private:
    bool nameAccepted(String& name, const char* lead);
    bool writePart(const JobItem& item, const JobPart& part, const String& partName);
    bool writeDrawing(const Part& geometry, const String& path);
    bool writeTextFile(const String& path, const std::string& text);
    bool writeSchedule();
    void removeEarlierDrawings();
    void removeWritten();
    void failWith(const String& path);

    Job& job;
    NestSchedulePrompts& prompts;
    String folder;          // the job's folder, ending in '/'
    String jobName;         // J as the job has it
    String partJobName;     // J' in the part names
    DxfLayerList layers;
    std::vector<ScheduleEntry> entries;
    // Drawings and symbols that were finished; removeWritten deletes them after a stop.
    std::vector<String> writtenFiles;
    std::string cutData;
    std::string materialData;
    // Set by a refused item name, an overlong part name or failWith. Once it is true nothing more
    // is started, and run() removes the files instead of answering 1.
    bool stopped = false;
};

// A name that passes comes back converted. One the user lets through stays as typed, so later code
// can't count on it being upper case.
bool ScheduleRun::nameAccepted(String& name, const char* lead)
{
    if (NestScheduleName(name))
        return true;
    String text(lead);
    text.appendString(name);
    text.append(" - Not Compatible with the Nesting System");
    return prompts.askContinue(text);
}

// Only reports and sets stopped; deleting files is left to the end of run(), so callers just
// return false.
void ScheduleRun::failWith(const String& path)
{
    String text;
    text.format("%s\n%s", DictionaryText(TextNotWritten), path.c_str());
    prompts.inform(text);
    stopped = true;
}

// The path is recorded only after finish() answers 1. A drawing that failed earlier is not in
// writtenFiles, which is one reason removeWritten also deletes by name pattern.
bool ScheduleRun::writeDrawing(const Part& geometry, const String& path)
{
    DxfWriter writer(path.c_str(), &layers);
    if (!writer.isOpen()) {
        failWith(path);
        return false;
    }
    // The drawing goes to the writer as it is; the job part's geometry was copied for it.
    const_cast<Part&>(geometry).writeDxfTo(writer, false);
    if (writer.finish() != 1) {
        failWith(path);
        return false;
    }
    writtenFiles.push_back(path);
    return true;
}

// Answers false only when a drawing fails. An overlong name still answers true and adds its entry,
// but sets stopped, so the loops end and the part's drawings are removed with the rest.
bool ScheduleRun::writePart(const JobItem& item, const JobPart& part, const String& partName)
{
    ScheduleEntry entry;
    entry.name = partName;
    const String fileName = FileSafe(partName);
    const String drawingPath = Lowered(folder.plusString(fileName).plus(".DXF"));
    entry.symbolPath = folder.plusString(fileName).plus(".sym");
    if (part.geometry)
        entry.geometryName = part.geometry->name;
    // makeOutputPart hands over a new part, which the unique_ptr deletes on each way out,
    // including the early return.
    std::unique_ptr<Part> output(const_cast<JobPart&>(part).makeOutputPart(OutputWithTools));
    if (output) {
        // Both files get the same DXF content. When the first fails the second is not tried, so
        // the user sees one message.
        if (!writeDrawing(*output, drawingPath) || !writeDrawing(*output, entry.symbolPath))
            return false;
    }
    if (partName.length() > LongestPartName) {
        String text("FileName ");
        text.appendString(partName);
        text.append(" exceeds 35 characters");
        prompts.inform(text);
        stopped = true;
    }
    // With 3 of the part in each item and 4 items, the schedule asks for 12.
    entry.quantity = part.perItem * item.quantity;
    entry.orientation = NestScheduleOrientation(part);
    MaterialTable* table = MaterialsOf(GetDatabase());
    // When the table, the material or the gauge is not found, the entry keeps an empty material
    // name or a thickness of 0 and the run goes on.
    if (const Material* material = table ? table->materialSlot(part.material) : nullptr) {
        entry.material = material->name;
        if (const Gauge* gauge = material->gaugeSlot(part.gauge))
            entry.thickness = gauge->thickness;
    }
    const char* units = CurrentUnits().isMetric() ? "mm" : "in";
    // A converted name is upper case already; this covers names the user let through unconverted.
    String upper(partName);
    upper.toUpper();
    String line;
    // Fixed columns: the name fills 1 to 35, the blank field 37 to 63, and the quantity stands
    // right-aligned in 65 to 68, so 12 prints as two spaces and "12".
    line.format("%-35s %-27s %4i %2i  %1i  %1s\r\n", upper.c_str(), "", entry.quantity, 0, 9, "n");
    cutData.append(line.c_str());
    // Here the material starts at column 37 and the thickness takes 59 to 64: 1.5 prints as "
    // 1.500". The unit follows at 66 and the orientation at 72.
    line.format("%-35s %-20s  %6.3f %-3s   %1i   %-2i\r\n", upper.c_str(), entry.material.c_str(), entry.thickness,
                units, entry.orientation, 0);
    materialData.append(line.c_str());
    entries.push_back(entry);
    return true;
}

// Opening, writing the full length and committing must all succeed; the first that fails reports
// the path and skips the rest.
bool ScheduleRun::writeTextFile(const String& path, const std::string& text)
{
    File file(path.c_str());
    if (!file.openReplacing(FileWrite) || file.write(text.data(), int(text.size())) != int(text.size()) ||
        file.commit() != 1) {
        failWith(path);
        return false;
    }
    return true;
}

// The XML is built under a ".part" name and then put in place of the ".rns" file, so a
// half-written schedule doesn't appear under the final name.
bool ScheduleRun::writeSchedule()
{
    const String path = folder.plusString(FileSafe(jobName)).plus(".rns");
    const String temporary = path.plus(".part");
    {
        // The enclosing block destroys the writer before the temporary file is checked and moved.
        XmlWriter xml(temporary.c_str());
        if (!xml.isOpen()) {
            failWith(path);
            return false;
        }
        DynPtrArray<XmlAttribute> rootAttributes;
        rootAttributes.insertAt(new XmlAttribute("xmlns", NestScheduleNamespace));
        xml.beginSection("NestSchedule", &rootAttributes);
        DynPtrArray<XmlAttribute> partsAttributes;
        partsAttributes.insertAt(new XmlAttribute("count", int(entries.size())));
        xml.beginSection("Parts", &partsAttributes);
        const char* units = CurrentUnits().isMetric() ? "mm" : "in";
        for (const ScheduleEntry& entry : entries) {
            xml.beginSection("Part");
            // A comment cannot hold "--": such a name is left out rather than refused half-way.
            if (!entry.geometryName.isEmpty() && entry.geometryName.find("--") == 0)
                xml.comment(entry.geometryName.c_str());
            xml.element("Symbol", entry.symbolPath.c_str());
            xml.element("Kit", "-");
            xml.elementInt("Number", entry.quantity);
            xml.elementInt("Priority", 9);
            xml.elementInt("Bin", 0);
            xml.elementInt("Orient", entry.orientation);
            xml.element("Mirror", "n");
            xml.element("Material", entry.material.c_str());
            xml.elementDouble("Thickness", entry.thickness);
            xml.element("ThickUnits", units);
            xml.endSection("Part");
        }
        xml.endSection("Parts");
        xml.endSection("NestSchedule");
        xml.finish();
        // The attributes were made with new, so they are deleted here, after the writer has
        // finished with them.
        rootAttributes.deleteAllObjects();
        partsAttributes.deleteAllObjects();
    }
    // The writer cannot tell a short write: the file must hold at least the closing tag it wrote last.
    if (!FileExists(temporary.c_str()) || !ReplaceWithFinishedFile(temporary.c_str(), path.c_str())) {
        // The temporary file goes, and the message names the final path the user knows.
        File(temporary.c_str()).remove();
        failWith(path);
        return false;
    }
    return true;
}

void ScheduleRun::removeEarlierDrawings()
{
    // The symbols go with the drawings: a schedule of an earlier run no longer lists them.
    for (const char* end : {"-*.DXF", "-*.sym"}) {
        CursorList<String> earlier;
        // Job "AB" searches for "AB-*.DXF", so "ABC-1.DXF" is left alone.
        ListFolder(folder.c_str(), FileSafe(partJobName).plus(end).c_str(), ListFiles, earlier);
        for (int i = 0; i < earlier.count(); ++i)
            File(folder.plusString(earlier.at(i)).c_str()).remove();
    }
}

// Also deletes a schedule and text files left by an earlier run under the same names; the drawings
// they belong to were deleted when this run began.
void ScheduleRun::removeWritten()
{
    for (const String& path : writtenFiles)
        File(path.c_str()).remove();
    removeEarlierDrawings();
    const String base = folder.plusString(FileSafe(jobName));
    for (const char* end : {".rns", ".rns.part"})
        File(base.plus(end).c_str()).remove();
    // Lowered as in run(), so the same paths are built for writing and removing.
    for (const char* end : {"-nest_cpt_data.txt", "-nest_mat_data.txt"})
        File(Lowered(base.plus(end)).c_str()).remove();
}

// The job name is checked before anything on disk is touched, so a refusal there returns 0 without
// cleaning up. Later stops go through removeWritten.
int ScheduleRun::run()
{
    jobName = job.header.name;
    partJobName = jobName;
    if (!nameAccepted(partJobName, "Job Name - "))
        return 0;
    folder = job.header.baseFolder;
    // String positions count from 1 here, hence the loop up to and including length().
    for (int i = 1; i <= folder.length(); ++i)
        if (*folder.at(i) == '\\')
            *folder.at(i) = '/';
    if (!folder.isEmpty() && folder.lastChar() != '/')
        folder.appendChar('/');
    // A base folder "C:\Jobs" with the project area "North" gives "C:/Jobs/North/".
    if (!job.header.projectArea.isEmpty()) {
        folder.appendString(job.header.projectArea);
        if (folder.lastChar() != '/')
            folder.appendChar('/');
    }
    if (TheDxfWriterHooks().layerList)
        TheDxfWriterHooks().layerList(layers);
    // Every entity carries its own colour and line type; the set-up's own choice stays as it is.
    layers.writeProperties = false;
    // Stays in force until run() returns, so it spans the thickness values in the text file and in
    // the XML.
    DecimalPointScope point;

    // Drawings of earlier runs for this job go first.
    removeEarlierDrawings();
    prompts.progress(0, 1);
    const int itemCount = job.itemCount();
    for (int i = 0; i < itemCount && !stopped; ++i) {
        const JobItem* item = job.itemAt(i);
        if (!item)
            continue;
        // Job "J1" with item "A" gives "J1-A" for a single part, and "J1-A-1" and "J1-A-2" for
        // two.
        String prefix = partJobName.plus("-").plusString(item->itemName);
        if (!nameAccepted(prefix, "File Name - ")) {
            stopped = true;
            break;
        }
        const int partCount = item->parts.count();
        for (int p = 0; p < partCount && !stopped; ++p) {
            const JobPart* part = item->parts.at(p);
            if (!part)
                continue;
            String partName(prefix);
            // The number is the part's position in the list, so an empty slot leaves a gap and the
            // others keep theirs.
            if (partCount >= 2)
                partName.appendFormat("-%i", p + 1);
            if (!writePart(*item, *part, partName))
                break;
        }
        prompts.progress(i + 1, itemCount);
    }
    if (!stopped) {
        const String base = folder.plusString(FileSafe(jobName));
        // The schedule is written only after both text files succeeded. Its result needs no check,
        // since each failure sets stopped, which is tested below.
        if (writeTextFile(Lowered(base.plus("-nest_cpt_data.txt")), cutData) &&
            writeTextFile(Lowered(base.plus("-nest_mat_data.txt")), materialData))
            writeSchedule();
    }
    prompts.progress(1, 1);
    if (stopped) {
        removeWritten();
        return 0;
    }
    return 1;
}

} // namespace

bool NestSchedulePrompts::askContinue(const String& text)
{
    String question;
    question.format("%s\n\n%s", text.c_str(), DictionaryText(TextContinue));
    return FoundationMessage(question.c_str(), DictionaryText(TextWarningTitle), HookYesNo | HookIconQuestion) == AnswerYes;
}

void NestSchedulePrompts::inform(const String& text)
{
    FoundationMessage(text.c_str(), DictionaryText(TextExporting), HookOk | HookIconInformation);
}

// Works on a copy, so a name that fails is left unchanged.
bool NestScheduleName(String& name)
{
    String checked(name);
    if (!checked.isIdentifier(false))
        return false;
    checked.isIdentifier(true);
    name = checked;
    return true;
}

// A part with a rotation step counts as free whatever its fixed angle is. Otherwise the angle is
// brought into one turn first: 450 becomes 90 and gives 6, and -90 becomes 270 and gives 6 too.
int NestScheduleOrientation(const JobPart& part)
{
    if (part.rotationStep != 0)
        return 8;
    double angle = std::fmod(part.fixedAngle, 360.0);
    // fmod keeps the sign of its first argument, so negative angles need a full turn added.
    if (angle < 0)
        angle += 360;
    auto at = [angle](double wanted) { return std::fabs(angle - wanted) < 1e-6; };
    if (at(90) || at(270))
        return 6;
    // 360 is tested too because a tiny negative angle, such as -1e-9, lands just below 360 after
    // the turn is added.
    if (at(0) || at(180) || at(360))
        return 5;
    return 8;
}

int NestScheduleExport(Job& job, NestSchedulePrompts* prompts)
{
    // Declared before the run that refers to it, so it outlives the run.
    NestSchedulePrompts fallback;
    ScheduleRun run(job, prompts ? *prompts : fallback);
    return run.run();
}
