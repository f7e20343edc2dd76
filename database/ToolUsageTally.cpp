/*
 * Sums time, distance and a count per tool name in four parallel vectors, with separate sums for
 * moves without a tool. The add methods work on the line that current names, so a caller first
 * chooses one by selecting or adding it. An index means the same tool in all four vectors, which
 * is why lines are added, cleared and loaded for all of them together.
 */
#include "database/ToolUsageTally.h"

#include "database/Database.h"
#include "foundation/ArchiveLists.h"
#include "foundation/Dictionary.h"

namespace {
enum : int { MsgTraverse = 1670 };
}

// The machine name is kept; only the lines, the traverse sums and the selection are reset.
void ToolUsageTally::clear()
{
    toolNames.clear();
    times.clear();
    distances.clear();
    counts.clear();
    current = Traverse;
    traverseTime = 0;
    traverseDistance = 0;
    traverseCount = 0;
}

void ToolUsageTally::addLine(const char* toolName, double time, double distance, int count)
{
    // Duplicates are not looked for: a second line of the same name is out of reach of
    // selectByName, which stops at the first.
    toolNames.emplace_back(toolName ? toolName : "");
    times.push_back(time);
    distances.push_back(distance);
    counts.push_back(count);
    current = lineCount() - 1;
}

int ToolUsageTally::selectOrAdd(const char* toolName)
{
    // A successful search has already made the found line current, so both ways end with current
    // on the wanted tool.
    if (!selectByName(toolName))
        addLine(toolName, 0, 0, 0);
    return current;
}

String ToolUsageTally::select(int index)
{
    // The index is kept even when out of range. With three lines, select(5) gives an empty name
    // and later additions go to the traverse sums.
    current = index;
    if (index == Traverse)
        return String("TRV");
    return hasCurrentLine() ? toolNames[size_t(index)] : String();
}

bool ToolUsageTally::selectByName(const char* toolName)
{
    // A miss leaves the current line as it was; a null name searches for the empty one.
    for (int i = 0; i < lineCount(); ++i)
        if (toolNames[size_t(i)].equalsNoCase(toolName ? toolName : "")) {
            current = i;
            return true;
        }
    return false;
}

double ToolUsageTally::addTime(double seconds)
{
    // The reference picks the sum to change: with 12 in it, adding 3 answers 12 and leaves 15.
    double& sum = hasCurrentLine() ? times[size_t(current)] : traverseTime;
    double previous = sum;
    sum += seconds;
    return previous;
}

double ToolUsageTally::addDistance(double distance)
{
    double& sum = hasCurrentLine() ? distances[size_t(current)] : traverseDistance;
    double previous = sum;
    sum += distance;
    return previous;
}

int ToolUsageTally::addCount(int n)
{
    int32_t& sum = hasCurrentLine() ? counts[size_t(current)] : traverseCount;
    int previous = sum;
    sum += n;
    return previous;
}

double ToolUsageTally::totalTime(bool withTraverse) const
{
    double total = withTraverse ? traverseTime : 0.0;
    for (double t : times)
        total += t;
    return total;
}

String ToolUsageTally::currentLabel() const
{
    // Traverse is tested first because hasCurrentLine is false for it too.
    if (current == Traverse)
        return String(TheDictionary().text(MsgTraverse));
    if (!hasCurrentLine())
        return String();
    Database& database = GetDatabase();
    const String& stem = toolNames[size_t(current)];
    String label = database.toolTypeName(Database::toolTypeIndex(stem.c_str(), 1));
    label.append(": ");
    // The name is looked up for the database's current machine, not for machineName.
    label.appendString(database.toolName(stem.c_str(), database.currentMachine()));
    return label;
}

String ToolUsageTally::currentName(bool asTypeCode) const
{
    if (!hasCurrentLine())
        return String();
    const String& stem = toolNames[size_t(current)];
    if (!asTypeCode)
        return stem;
    return GetDatabase().toolTypeCode(Database::toolTypeIndex(stem.c_str(), 1));
}

int ToolUsageTally::io(Archive& archive)
{
    archive.ioString(machineName);
    // Both branches must handle the same fields in the same order; a new field belongs in each.
    if (archive.isWriting()) {
        IoList(archive, toolNames);
        IoList(archive, times);
        IoList(archive, distances);
        IoList(archive, counts);
        archive.ioDouble(traverseTime);
        archive.ioDouble(traverseDistance);
        archive.ioInt(traverseCount);
        archive.endFixedPart();
        return archive.endBlock();
    }
    // Read into a fresh tally: only a whole, consistent one replaces this one.
    ToolUsageTally read(machineName.c_str());
    IoList(archive, read.toolNames);
    IoList(archive, read.times);
    IoList(archive, read.distances);
    IoList(archive, read.counts);
    archive.ioDouble(read.traverseTime);
    archive.ioDouble(read.traverseDistance);
    archive.ioInt(read.traverseCount);
    archive.endFixedPart();
    // One line number indexes all four vectors, so unequal lengths would lead to access past the
    // end of the shorter ones.
    size_t n = read.toolNames.size();
    if (!archive.failed() && (read.times.size() != n || read.distances.size() != n || read.counts.size() != n))
        archive.failDamaged();
    // Closing the block comes before the last failure test, so a failure raised there also empties
    // the tally.
    int done = archive.endBlock();
    if (archive.failed()) {
        clear();
        return 0;
    }
    read.current = Traverse;
    *this = read;
    return done;
}
