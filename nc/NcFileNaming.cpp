#include "nc/NcFileNaming.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"

#include <climits>

namespace {

enum : int { TextKeyOutOfRange = 11070, TextSettingsTitle = 11071 };

} // namespace

NcFileNaming::NcFileNaming(const char* folder, int kind) : machineKind(kind)
{
    String name(folder ? folder : "");
    name.append(kind == LatheKind ? "LATHE.INI" : "NC.INI");
    settingsFile = std::make_unique<IniFile>(name.c_str());
    settingsFile->addEntry(IniEntry::intEntry(Section, "MINIMUM FILE NUMBER", &minimumFileNumber, 1));
    settingsFile->addEntry(IniEntry::intEntry(Section, "MAXIMUM FILE NUMBER", &maximumFileNumber, 99999999));
    settingsFile->addEntry(IniEntry::intEntry(Section, "PAD TO LENGTH", &padToLength, 1));
    settingsFile->addEntry(IniEntry::intEntry(Section, "NEXT SHEET NUMBER", &nextSheetNumber, 1));
    settingsFile->addEntry(IniEntry::intEntry(Section, "STEP VALUE", &stepValue, 1));
    settingsFile->addEntry(IniEntry::intEntry(Section, "WRITE NC FOR GROUP", &writeNcForGroup, 1));
    load();
}

NcFileNaming::~NcFileNaming() = default;

const String& NcFileNaming::path() const
{
    return settingsFile->fileName();
}

void NcFileNaming::load()
{
    settingsFile->readEntries(Section);
    // A value no program name can be made of ("-00001", or a pad of thousands of zeros) is refused with its
    // key, and the default taken.
    struct Range {
        const char* key;
        int* field;
        int lowest, highest, fallback;
    };
    const Range ranges[] = {
        {"MINIMUM FILE NUMBER", &minimumFileNumber, 0, INT_MAX, 1},
        {"MAXIMUM FILE NUMBER", &maximumFileNumber, 0, INT_MAX, 99999999},
        {"PAD TO LENGTH", &padToLength, 0, MaximumPad, 1},
        {"NEXT SHEET NUMBER", &nextSheetNumber, 0, INT_MAX, 1},
        {"STEP VALUE", &stepValue, 0, INT_MAX, 1},
        {"WRITE NC FOR GROUP", &writeNcForGroup, 0, 1, 1},
    };
    String told;
    for (const Range& range : ranges) {
        if (*range.field >= range.lowest && *range.field <= range.highest)
            continue;
        told.append("\n");
        told.appendFormat(DictionaryText(TextKeyOutOfRange), range.key, *range.field, range.lowest, range.highest,
                          range.fallback);
        *range.field = range.fallback;
    }
    if (!told.isEmpty()) {
        String text;
        text.format("%s\n%s", path().c_str(), told.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextSettingsTitle), HookOk | HookIconWarning);
    }
}

int NcFileNaming::save()
{
    return settingsFile->writeEntries(Section);
}

String NcFileNaming::formatNumber(int number)
{
    if (padToLength <= 0)
        padToLength = 1;
    // A pad of millions would ask the formatter for gigabytes.
    int pad = padToLength > MaximumPad ? MaximumPad : padToLength;
    String name;
    name.format("%0*i", pad, number);
    return name;
}

void NcFileNaming::keepInRange()
{
    if (maximumFileNumber < minimumFileNumber) {
        int lowest = maximumFileNumber;
        maximumFileNumber = minimumFileNumber;
        minimumFileNumber = lowest;
    }
    if (nextSheetNumber < minimumFileNumber || nextSheetNumber > maximumFileNumber)
        nextSheetNumber = minimumFileNumber;
}

void NcFileNaming::setNext(long long value)
{
    // Past the 32-bit range the counter would wrap to a negative number: it restarts as past the maximum.
    if (value > INT_MAX || value < INT_MIN)
        nextSheetNumber = minimumFileNumber;
    else
        nextSheetNumber = static_cast<int>(value);
}

String NcFileNaming::nextName(int advance)
{
    keepInRange();
    String name = formatNumber(nextSheetNumber);
    setNext(static_cast<long long>(nextSheetNumber) + advance);
    return name;
}

void NcFileNaming::alignNext(int base)
{
    if (stepValue < 1)
        stepValue = 1;
    long long s = nextSheetNumber;
    long long b = base;
    long long step = stepValue;
    long long aligned = b > s ? s + (b - s) % step : b + (s - b + step - 1) / step * step;
    setNext(aligned);
    keepInRange();
}
