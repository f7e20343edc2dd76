#pragma once
// Machine time, travel and tool downs summed per tool while NC output runs for a nest sheet; moves
// without a tool go to the traverse sums. The sheet keeps it for its report fields and the machine
// report.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class ToolUsageTally : public Persistent {
public:
    static constexpr int32_t TypeId = 6019801;
    // The current line of moves without a tool.
    static constexpr int Traverse = -1;

    ToolUsageTally() = default;
    explicit ToolUsageTally(const char* machine) : machineName(machine ? machine : "") {}
    ToolUsageTally(const ToolUsageTally& other) = default;
    ToolUsageTally& operator=(const ToolUsageTally&) = default;

    int32_t typeId() const override { return TypeId; }
    // Four lists whose stored counts must agree; a file where they differ is damaged and nothing of it
    // is kept.
    int io(Archive& archive) override;

    void clear();
    void addLine(const char* toolName, double time, double distance, int count);
    // The first line of the name (case ignored) becomes current, added with zero sums when missing.
    int selectOrAdd(const char* toolName);
    // -1 selects the traverse ("TRV"); out of range selects nothing and gives an empty name.
    String select(int index);
    bool selectByName(const char* toolName);
    // Each adds to the current line, or to the traverse without one, and answers the previous value.
    double addTime(double seconds);
    double addDistance(double distance);
    int addCount(int n);
    double totalTime(bool withTraverse) const;
    // The traverse's text, else the tool type's name, ": " and the tool's name as the database knows it.
    String currentLabel() const;
    // The current tool's stem, or its tool type code; empty without a line.
    String currentName(bool asTypeCode) const;

    int lineCount() const { return int(toolNames.size()); }
    int currentLine() const { return current; }
    bool hasCurrentLine() const { return current >= 0 && current < lineCount(); }

    String machineName;
    std::vector<String> toolNames;
    std::vector<double> times;      // seconds
    std::vector<double> distances;
    std::vector<int32_t> counts;    // tool downs
    double traverseTime = 0;
    double traverseDistance = 0;
    int32_t traverseCount = 0;

private:
    int current = Traverse;
};
