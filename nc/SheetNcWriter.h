#pragma once
// Nest sheets to NC programs: for every sheet the machine, the program name from the numbering, the
// machine's plug-in, and the whole program through the plug-in's PPL calls (set-up, header remarks, home,
// every contour with its tool, leads and kerf side, the end). The plug-in writes the text; this class
// decides what is cut and in which order, and keeps the sheet's usage tally (lengths, times, counts per
// tool).
//
// Two routes: a range of a job's sheets (run on a progress box's worker) and a single part on a sheet of
// its own (WriteSheetNc). A new program replaces the sheet's old one only once it is written: the old file
// is deleted after the new one is closed, and only when its name is a bare file name.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "nc/PostProcessorPlugin.h"
#include "tables/machines/Machine.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class Island;
class IslandPath;
class Job;
class JobPart;
class NestLayout;
class NcFileNaming;
class Part;
class PartList;
class PathElement;
class PostProcessorModule;
class Sheet;
class TextElement;
class ToolTable;
class ToolUsageTally;
class WorkProgress;
class Window;

// The machine's switches of NC output; the writer takes the copy of the machine it writes for.
using NcOutputSwitches = MachineNcSwitches;

// A tool table without data for the sheet's material, or a layer without any tool table ("No Tool").
struct MissingToolEntry {
    int material = -1;
    int gauge = -1;
    String machineName;
    String toolLabel;
    int compare(const MissingToolEntry& other) const;
};

// A part written once in this program, whose later equal copies call it as a subroutine.
struct SubroutineEntry {
    std::unique_ptr<Part> part;
    Point3 start;
};

class SheetNcWriter {
public:
    // Questions the writer asks; the defaults show the system's boxes, tests answer them.
    struct Questions {
        // Overwrite the existing file? The answer in the system's numbering (6 Yes, 7 No) and whether "all".
        std::function<void(const char* path, int& answer, int& toAll)> overwrite;
        // The file a single part's program goes to; false when the user cancelled.
        std::function<bool(String& path, const char* extension)> savePath;
        // A notice (message, caption, the system's icon flag).
        std::function<void(const char* text, const char* caption, unsigned icon)> notice;
        // The machine preparation of the run's sheets, opened on the first without a machine (its index);
        // false when cancelled. The window layer answers it; without it a run prepares as an unattended one.
        std::function<bool(Window* owner, Job* job, std::vector<Sheet*>& sheets, int first)> prepare;
    };

    // The system's boxes and dialogs for every question.
    static Questions defaultQuestions();

    // Route 1: the job's sheets in writing order (not owned).
    SheetNcWriter(Job* job, std::vector<Sheet*> sheets, NcFileNaming* naming, bool useJobNumbers);
    ~SheetNcWriter();
    SheetNcWriter(const SheetNcWriter&) = delete;
    SheetNcWriter& operator=(const SheetNcWriter&) = delete;

    // Every sheet gets a machine. When one lacks it: interactively the prepare question for the run's sheets,
    // opened on that sheet (false when cancelled); unattended the database's current machine for each sheet
    // without one (false when there is none to give).
    bool prepareMachines(Window* owner, bool interactive);
    // The progress box's work: every sheet for its machine (and its group). 1 when cancelled.
    int run(std::atomic<int>* cancel, WorkProgress* box);
    void writeSheet(std::atomic<int>* cancel, WorkProgress* box, int& overwriteAll, int index, const String& name,
                    int machinesWritten);
    // 1 when the program was written and the sheet took its name.
    int ncProgramStart(std::atomic<int>* cancel, const String& name, const String& path, bool last, bool first);
    int confirmNcOverwrite(int& overwriteAll, std::atomic<int>* cancel, const char* path);
    String ncFilePath(const char* name) const;
    bool loadPlugin(Machine* forMachine, bool interactive);
    void unloadPlugin();
    // The sorted lines of missingTools, one per differing line; empty when nothing is missing.
    String missingToolsReport() const;
    void reportMissingTools();

    // --- the cutting of one sheet
    void ncPartPaths(std::atomic<int>* cancel);
    int emitIsland(std::atomic<int>* cancel, Island& island, const char* label);
    void emitIslandElements(std::atomic<int>* cancel, Island& island);
    int partStart(Part& part, const Point3& start);
    void traverseTo(const Point3& p);
    void lineTo(const Point3& p);
    // Where a curve meets its neighbours: their kerf settings and whether they join it.
    struct CurveJoins {
        int kerf = 0;
        int previousKerf = 0;
        bool joinsPrevious = false;
        int nextKerf = 0;
        bool joinsNext = false;
    };
    void emitArc(const PathElement& arc, const CurveJoins& joins);
    void emitCircle(const PathElement& circle, const CurveJoins& joins);
    void emitPoint(const Point3& p);
    void emitText(const TextElement& text);
    // A rip or shear cut: without its leads, or with straight leads of the tool's "TI154" that are cut as
    // plain paths.
    void emitRipCut(std::atomic<int>* cancel, const Island& island);
    // The pieces of the sheet's chop lines, each as an island of one "CT" path, when the machine cuts its
    // web before (last false) or after the parts.
    void emitWebCuts(std::atomic<int>* cancel, bool last);
    // With the sheet's edge options applied: the island trimmed to the sheet, less half the kerf on every
    // side, and short of the edge the other copies of a multi-torch layout are shifted towards by their
    // pitch. True when the pieces replace it (none for an island wholly off the sheet).
    bool prepareIsland(const Island& island, DynPtrArray<Island>& pieces, int copies = 1, double pitch = 0);
    // A lathe program's contour: without its leads, and reversed when the tool stands nearer its end.
    void latheDirection(Island& island);
    void toolLower();
    void toolRaise();
    void dwell();
    Point3 queryPosition(const Point3& p);
    void selectToolTable(const IslandPath& path);
    bool toolChanged(const String& a, const String& b) const;

    // The pass requests of one contour stop here even when the plug-in asks for more.
    static constexpr int MaximumPasses = 100;

    Questions questions;
    NcOutputSwitches switches;

    Machine* machine = nullptr;                 // not owned
    String missingExportReport;
    std::vector<Sheet*> sheets;
    PostProcessorPlugin plugin;
    PostProcessorModule* module = nullptr;      // the plug-in's
    int useJobNumbers = 0;
    int subroutines = 0;
    int rotatedSubroutines = 0;
    std::vector<SubroutineEntry> subroutineParts;
    int partPending = 0;
    int nestedSheet = 1;
    int repeatIndex = -1;
    std::unique_ptr<Part> layoutPart;
    double sheetWidth = 0;
    double sheetLength = 0;
    int toolTableIndex = -1;
    String toolName;
    String previousToolName;
    NcFileNaming* naming = nullptr;             // not owned
    int sheetsWritten = 0;
    int lathe = 0;
    double latheRadius = 0;
    Point3 position;
    // With "FT*19": a text the plug-in was given and the point the next text's traverse is built from.
    int textAtPartStart = 0;
    String pendingText;
    Point3 pendingPoint;
    ToolTable* markingTool = nullptr;           // the machine's
    int textCapability = 0;
    ToolUsageTally* usage = nullptr;            // the sheet's, or temporaryUsage
    std::vector<MissingToolEntry> missingTools;
    Job* job = nullptr;                         // not owned
    Sheet* sheet = nullptr;                     // not owned
    // Per program: how many contours the pass bound stopped, for the caller's report.
    int passLimitHits = 0;
    // The height-control positions of the island being emitted: the elements that begin there, in the
    // order freeze, thaw, disable, enable.
    std::vector<PathElement*> heightPoints[4];
    // Records them on the island (elements are split where a position falls inside one).
    void recordHeightPoints(Island& island);

private:
    double toolValue(const char* code, double fallback) const;
    // How far inside the sheet's edge a trimmed part is cut: half the "CT" kerf, at least 0.5 mm (0.02").
    double edgeTrimMargin();
    // With the nesting options' extra cut on: the runs of the island's paths added to the layout's.
    void addPathRuns(NestLayout* layout, Island& island);
    // The cutting paths of every island moved by the distance, as the kerf offset moves them.
    void shrinkIslands(DynPtrArray<Island>& islands, double distance);
    void addToolTime(const char* code);
    void addCut(double length);
    void addTraverse(double length);
    void addMissingTool(const char* label);
    void headerRemarks();
    void endOfSheet();
    Point3 homePoint();
    void cutIsland(std::atomic<int>* cancel, Island& island, bool skip);
    // The arc's own call, its centre taken from where the tool is.
    void writeArc(const PathElement& arc);
    // The stub lengths a curve starts and ends with where the kerf side needs a straight move.
    void curveStubs(const CurveJoins& joins, double length, double& first, double& last) const;
    double resolutionStep() const;
    Part* layoutPartOrEmpty();
    // The marks of a layout as islands to cut, with their copy counts (rebuilt on the layout).
    void collectMarks(NestLayout* layout, int layoutIndex, std::vector<std::pair<Island*, int>>& marks);
    // One island cut by count torches a pitch apart, with the torch call when the set-up changes.
    // layout: the island is a contour of that layout's part, trimmed to the sheet when its edge options are
    // applied.
    void emitCopies(std::atomic<int>* cancel, Island& island, int count, double pitch, double tolerance,
                    int& torches, double& currentPitch, NestLayout* layout = nullptr);
    // Emits the mark islands of a new part, with their torch calls.
    void emitMarks(std::atomic<int>* cancel, const std::vector<std::pair<Island*, int>>& marks, double pitch,
                   double tolerance, int& torches, double& currentPitch);
    // The text strokes of an island drawn with the marking tool; false when the island gave none.
    bool emitTextStrokes(std::atomic<int>* cancel, Island& island, int pass, bool& more);
    // Every corner of the island's contour rounded with arcs of that radius where the offsets meet.
    static int roundCorners(Island& island, double radius);
    void notice(const char* text, const char* caption, unsigned icon);

    std::unique_ptr<ToolUsageTally> temporaryUsage;
    String programName;
    int pierceCount = 0;
};

// Routes 2 and 3: the part on a sheet of its own, written for the database's current machine. Without job
// numbers the user confirms the file the numbering proposes; with them the program takes the number a lathe
// part's record holds (1 when none), or the sheet's. A lathe program (the part formed apart: its record
// holds the diameter and the angle) is cut turned by the angle, without leads, from the bottom up, and the
// record keeps the file and the number written. The sheet is handed back (for the caller's report); null
// when nothing was written.
std::unique_ptr<Sheet> WriteSheetNc(JobPart* part, bool lathe, NcFileNaming* naming, bool useJobNumbers,
                                    const SheetNcWriter::Questions* questions, int* written);

// The program number of a chosen file name: every decimal digit of its name without the folder and the
// extension, read as one number; 0 without digits, -1 when they do not fit in 32 bits.
int32_t ProgramNumberOfFile(const char* path);

// Where the sheet lies on the machine's table in its programs: the offset that moves the sheet's outline
// into the machine's home corner, (0, 0) while the sheet is shifted to a picked origin.
Point3 SheetTableOffset(const Sheet& sheet, const Machine& machine);
