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

class Machine;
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
    // A binary program through PPLParseBinary: its commands count as one line.
    int parseBinary(const std::vector<unsigned char>& buffer, const volatile int* stop);
    int buildElements();
    void clear();

    int commandCount() const { return static_cast<int>(commands.size()); }
    const PplArgs* command(int i) const { return commands[static_cast<size_t>(i)]; }
    int elementCount() const { return static_cast<int>(elements.size()); }
    PathElement* element(int i) const { return elements[static_cast<size_t>(i)].get(); }
    int lineKind(int line) const;

    int commandRange(int line, bool wantLast) const;
    int elementRange(int command, bool wantLast) const;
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
    int homeCorner = 0;
    int originCorner = 0;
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
