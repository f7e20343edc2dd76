/*
 * Names NC programs from a counter whose six settings are bound to the object's own fields, so
 * reading the INI section fills them in place. Loading then passes them through the range check
 * and tells the user about refused values in one message. Handing out a name brings the counter
 * within its limits, formats it and moves it on; the arithmetic works on a plain copy from
 * values() that take() writes back.
 */
#include "nc/NcFileNaming.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"
#include "nc/NcNamingRange.h"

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

NcNamingValues NcFileNaming::values() const
{
    // The six members are plain ints, so a changed order here or in NcNamingValues would still
    // compile and mix the settings up.
    return {minimumFileNumber, maximumFileNumber, padToLength, nextSheetNumber, stepValue, writeNcForGroup};
}

void NcFileNaming::take(const NcNamingValues& v)
{
    minimumFileNumber = v.minimum;
    maximumFileNumber = v.maximum;
    padToLength = v.pad;
    nextSheetNumber = v.next;
    stepValue = v.step;
    writeNcForGroup = v.group;
}

void NcFileNaming::load()
{
    settingsFile->readEntries(Section);
    // A value no program name can be made of is refused with its key, and the default taken.
    NcNamingValues v = values();
    String told;
    for (const NcNamingRefusal& refusal : RefuseNcNamingValues(v)) {
        told.append("\n");
        // The dictionary text is the format string: it has to take one string and then four whole
        // numbers, in this order.
        told.appendFormat(DictionaryText(TextKeyOutOfRange), refusal.key, refusal.value, refusal.lowest,
                          refusal.highest, refusal.fallback);
    }
    take(v);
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
    // The range check lets a pad of 0 through; it becomes 1 here. Padding only widens: with a pad
    // of 5, 42 gives "00042" and 123456 stays whole.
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
    NcNamingValues v = values();
    KeepNcNumberInRange(v);
    take(v);
}

void NcFileNaming::setNext(long long value)
{
    NcNamingValues v = values();
    SetNextNcNumber(v, value);
    take(v);
}

String NcFileNaming::nextName(int advance)
{
    keepInRange();
    String name = formatNumber(nextSheetNumber);
    // Widened before adding, so a large advance cannot overflow. With a maximum of 99, handing out
    // 99 leaves the counter at 100, and the next call restarts it at the minimum.
    setNext(static_cast<long long>(nextSheetNumber) + advance);
    return name;
}

void NcFileNaming::alignNext(int base)
{
    NcNamingValues v = values();
    AlignNextNcNumber(v, base);
    take(v);
}
