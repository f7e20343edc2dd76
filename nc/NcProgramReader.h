#pragma once
// Reads an NC program back through the parser of the machine's post-processor plug-in: every line becomes
// parsed command blocks (subroutine calls expanded in place on request), and the commands become drawable
// elements with the running cut length and cutting time, for the NC program window and the part import.

#include "foundation/Point3.h"
#include "foundation/String.h"
#include "nc/PostProcessorPlugin.h"

#include <functional>
#include <memory>
#include <vector>

class JobItem;
class Machine;
class Part;
class PathElement;
struct PplArgs;

class NcProgramReader {
public:
    // Null takes the database's current machine; its plug-in is loaded at once (interactively).
    explicit NcProgramReader(Machine* machine, bool interactive = true);
    ~NcProgramReader();
    NcProgramReader(const NcProgramReader&) = delete;
    NcProgramReader& operator=(const NcProgramReader&) = delete;

    // The plug-in's state for the machine before a parse; the program number from the name's leading digits.
    void prepare(const char* fileName);
    PostProcessorPlugin& plugin() { return host; }
    PostProcessorModule* module() const { return host.module(); }
    String description();

    // The lines of a program file without their line ends; false when it cannot be read.
    static bool readProgramLines(const char* path, std::vector<String>& lines);
    // lines may grow (expanded subroutine bodies). stop, when given, is polled between lines.
    int parseText(std::vector<String>& lines, const volatile int* stop, bool expand);
    // A binary program through PPLParseBinary: every command is a line of its own, and lines, when given,
    // gets a "*" for each.
    int parseBinary(const std::vector<unsigned char>& buffer, const volatile int* stop,
                    std::vector<String>* lines = nullptr);
    // The commands' geometry as elements; answers their count. A program whose geometry leaves the working
    // range (CoordinateLimit) builds nothing (0), and beyondRangeCommand names the command that left it.
    int buildElements();
    int beyondRangeCommand() const { return beyondRange; }
    // The kept commands' geometry as a part: a contour for every tool on (or pierce), rip cuts left out.
    // The material and gauge come from the program's material and gauge commands (as text in text mode,
    // in materialText; else resolved against the database), the quantity from its quantity command; each
    // is left as it came in when the program does not name it. Null when the program draws no contour.
    Part* makePart(int& material, int& gauge, int& quantity, bool textMode, int startKerfMode);
    // A part item of the program's part, its material, gauge and quantity, its mark and contract texts.
    JobItem* makeItem(bool textMode);
    const String& materialDescription() const { return materialText; }
    // Text mode: the material name and thickness the program named (empty and 0 when it named none).
    const String& materialNameText() const { return namedMaterial; }
    double materialThickness() const { return namedThickness; }
    const String& markText() const { return commandText25; }
    const String& contractText() const { return commandText24; }
    void clear();

    int commandCount() const { return static_cast<int>(commands.size()); }
    const PplArgs* command(int i) const { return commands[static_cast<size_t>(i)]; }
    int elementCount() const { return static_cast<int>(elements.size()); }
    PathElement* element(int i) const { return elements[static_cast<size_t>(i)].get(); }
    int lineKind(int line) const;

    int commandRange(int line, bool wantLast) const;
    int elementRange(int command, bool wantLast) const;
    // The elements command i made, as indices into elements: [first, last], empty when first > last.
    void commandElements(int i, int& first, int& last) const;
    int lineElements(int line, bool wantLast) const { return elementRange(commandRange(line, wantLast), wantLast); }
    Point3 positionAfterLine(int line) const;
    double lengthAtLine(int line) const;
    double timeAtLine(int line) const;
    double totalLength() const { return commandRecords.empty() ? 0 : commandRecords.back().length; }

    // What a parse tells its window: status lines and progress by lines; nothing while unset.
    std::function<void(const char* text)> status;
    std::function<void(double total, double position)> progress;

private:
    struct LineRecord {
        int lastCommand;
        int kind; // 0 ordinary, 1 outside the main program, 2 begins with "^", 3 ends with a remark
    };
    struct CommandRecord {
        int lastElement;
        double length;
        double time;
    };
    // reparse: the lines already hold the expanded bodies, which stay; the definitions after the end of the
    // sheet do not.
    int parseLines(std::vector<String>& lines, const volatile int* stop, bool expand, bool reparse);
    void tellStatus(const char* text) const
    {
        if (status)
            status(text);
    }
    void expandSubroutines(std::vector<String>& lines, const volatile int* stop);
    void bindTool(const char* toolName);

    PostProcessorPlugin host;
    Machine* machine = nullptr; // not owned
    bool askUser = true;        // resolving a material may ask which one
    String commandText25;       // the mark the last code 25 named, as makePart saw it
    String commandText24;       // the contract of the last code 24
    String materialText;        // text mode: "material x thickness"
    String namedMaterial;       // text mode: the parts of materialText
    double namedThickness = 0;
    int homeCorner = 0;
    int beyondRange = -1;     // the command whose geometry left the working range, -1 none
    int originCorner = 0;
    double unitFactor = 1;      // what prepare handed the plug-in
    std::vector<PplArgs*> commands; // the plug-in's blocks, handed back with PPLDiscard
    std::vector<std::unique_ptr<PathElement>> elements;
    std::vector<LineRecord> lineRecords;
    std::vector<CommandRecord> commandRecords;
    std::vector<int> callNumbers;
    std::vector<int> callNextLines;
    std::vector<int> subroutineNumbers;
    std::vector<int> subroutineFirstLines;
    std::vector<int> subroutineEndLines;
};
