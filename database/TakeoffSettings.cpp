/*
 * Keeps the takeoff settings and moves them between memory and their file. One routine serves both
 * directions: load and save open an archive and pass the object to it, and the archive's direction
 * decides whether the fields are filled or written. The sequence of calls in that routine is the
 * file layout. Two lookups map item kinds and categories onto single fields and hand out
 * references, so callers can change a setting through them.
 */
#include "database/TakeoffSettings.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"

// Looks up the connectors of end kinds 1 and 2 once, at construction. Later changes to the
// connector table do not alter these two fields, while reading a file replaces them with the
// stored indexes.
TakeoffSettings::TakeoffSettings()
{
    Database& current = GetDatabase();
    defaultConnectorA = current.firstConnectorOfKind(1);
    defaultConnectorB = current.firstConnectorOfKind(2);
}

namespace {
// Gives the lookups something to refer to when no field matches. Each call sets the one shared
// integer back to 0, so a value written through an earlier reference is lost at the next call, and
// two such references name the same integer.
int32_t& Scratch()
{
    static int32_t scratch;
    scratch = 0;
    return scratch;
}
}  // namespace

// Kinds 1 and 16 share one field, as do 2 and 10, so a change made for one kind shows for its
// partner. The result is a reference into this object and must not be kept longer than the object
// lives.
int32_t& TakeoffSettings::valueFor(int kind)
{
    switch (kind) {
    case 1:
    case 16: return orientation1;
    case 2:
    case 10: return orientation2;
    case 4: return orientation4;
    case 6: return orientation6;
    case 8: return orientation8;
    default: return Scratch();
    }
}

// The grouping differs from that of the orientations: 10 goes with 6 here but with 2 there, and 12
// shares the field of 8 here but gets the scratch integer there. The two switches therefore cannot
// be merged into one mapping.
int32_t& TakeoffSettings::categoryDefault(int category)
{
    switch (category) {
    case 1:
    case 16: return categoryDefault1;
    case 2: return categoryDefault2;
    case 4: return categoryDefault4;
    case 6:
    case 10: return categoryDefault6;
    case 8:
    case 12: return categoryDefault8;
    case 256: return categoryDefault256;
    default: return Scratch();
    }
}

// Reads or writes every stored field, in five parts. Values are told apart by position alone, so
// moving, removing or inserting a call in the middle shifts all that follow it in files already
// written. Where a newer field needs a starting value that depends on the file, it is set just
// before its own read, and only when reading, so that saving never changes the settings.
int TakeoffSettings::io(Archive& archive)
{
    bool reading = archive.isReading();
    // These two hold positions at the head of the block: whatever is read into them is dropped,
    // but leaving them out would misplace every later field.
    int32_t reservedNumber = 0;
    String reservedText;
    archive.ioInt(reservedNumber);
    archive.ioString(reservedText);
    archive.ioInt(detailOptionA);
    archive.ioInt(itemIntegerA);
    archive.ioInt(itemIntegerB);
    archive.ioInt(modelSegments);
    archive.ioInt(detailOptionB);
    archive.ioInt(legacySegments);
    archive.ioDouble(notchSizeRect);
    archive.ioDouble(notchValueRect);
    archive.ioInt(defaultConnectorA);
    archive.ioInt(storedFlagA);
    archive.ioInt(annotateKind1);
    archive.ioInt(annotateKind2);
    archive.ioInt(annotateKind3);
    archive.ioInt(previewFlag);
    archive.ioInt(connectorAnnotateKind1);
    archive.ioInt(connectorAnnotateKind2);
    archive.ioInt(connectorAnnotateKind3);
    archive.ioInt(connectorsInModels);
    archive.ioInt(notchIndexA);
    archive.ioDouble(sizeValueA);
    archive.ioDouble(sizeValueB);
    archive.ioInt(itemModeA);
    archive.ioDouble(areaFactorA);
    archive.ioDouble(areaFactorB);
    archive.ioInt(minimumAreaMode);
    archive.ioInt(diameterOption);
    archive.ioInt(applyRememberedSize);
    archive.ioInt(defaultConnectorB);
    archive.ioDouble(splitValueA);
    archive.ioDouble(splitValueB);
    archive.ioInt(splitModeA);
    archive.ioInt(splitModeB);
    archive.ioInt(buildOption);
    archive.ioInt(rectValue);
    archive.ioInt(roundValue);
    archive.ioInt(previewOption);
    archive.ioInt(componentOptionA);
    archive.ioInt(partOption);
    archive.ioInt(insulationBuildOption);
    archive.ioDouble(insulationDefaultA);
    archive.ioDouble(insulationDefaultB);
    archive.ioInt(insulationModeA);
    archive.ioInt(insulationModeB);
    archive.ioInt(groupingOptionA);
    archive.ioInt(outlineMode);
    archive.ioDouble(outlineValue);
    archive.ioInt(partGeometryOption);
    archive.ioInt(groupingOptionB);
    archive.ioInt(recordOption);
    archive.ioInt(optionChoice);
    archive.ioInt(groupingOptionC);
    archive.ioInt(connectorSizeMode);
    archive.ioDouble(spacingSize);
    archive.ioDouble(spacingThreshold);
    archive.ioDouble(spacingDistance);
    // Files older than the round and oval notch values give those sections the rectangular ones.
    if (reading) {
        // This must come after the rectangular pair is read and before the calls below. With a
        // stored rectangular size of 12 and no further values, round and oval both become 12;
        // stored values of their own replace that.
        notchSizeRound = notchSizeOval = notchSizeRect;
        notchValueRound = notchValueOval = notchValueRect;
    }
    archive.ioDouble(notchSizeRound);
    archive.ioDouble(notchValueRound);
    archive.ioDouble(notchSizeOval);
    archive.ioDouble(notchValueOval);
    archive.ioDouble(extraNotchSize);
    archive.ioDouble(extraNotchValue);
    archive.ioInt(extraNotchFlag);
    // Older files held two insulation defaults where there are four offsets now.
    if (reading) {
        // Offsets 1 and 3 take the first default, 2 and 4 the second: defaults of 25 and 30 give
        // 25, 30, 25, 30.
        insulationOffset1 = insulationOffset3 = insulationDefaultA;
        insulationOffset2 = insulationOffset4 = insulationDefaultB;
    }
    archive.ioDouble(insulationOffset1);
    archive.ioDouble(insulationOffset2);
    archive.ioDouble(insulationOffset3);
    archive.ioDouble(insulationOffset4);
    archive.ioInt(insulationSide1);
    archive.ioInt(insulationSide2);
    archive.ioInt(insulationSide3);
    archive.ioInt(insulationSide4);
    // When writing, this is the number of lengths to store; when reading, the call below replaces
    // it with the stored number. The list is emptied first so that a second load does not add to
    // the lengths of the previous one.
    int count = lengthList.count();
    if (reading)
        lengthList.clear();
    archive.ioCount(count, 8);
    // The failure check ends the loop early when the archive runs into an error, instead of going
    // on for the full stored count.
    for (int i = 0; i < count && !archive.failed(); ++i) {
        // The length passes through a local in both directions: taken from the list when writing,
        // and added to it after the call when reading.
        double length = reading ? 0.0 : lengthList.at(i);
        archive.ioDouble(length);
        if (reading)
            lengthList.insertAt(length);
    }
    archive.ioDouble(storedValueA);
    archive.ioDouble(storedValueB);
    archive.ioInt(rectItemMode);
    archive.ioDouble(rectItemValue1);
    archive.ioDouble(rectItemValue2);
    archive.ioInt(rectItemFlag1);
    archive.ioInt(rectItemFlag2);
    archive.ioInt(rectItemFlag3);
    archive.ioDouble(rectItemValue3);
    archive.ioInt(rectItemFlag4);
    archive.ioDouble(rectItemValue4);
    archive.ioInt(notchIndexB);
    archive.ioDouble(insulationFactor);
    archive.ioDouble(stiffenerValue1);
    archive.ioDouble(stiffenerValue2);
    archive.ioDouble(stiffenerValue3);
    archive.ioInt(detailListOption);
    archive.ioInt(connectorAnnotateAll);
    archive.ioDouble(storedValueC);
    // The fifth value starts as a copy of the third, which was read further up in this part, so
    // this cannot move above that read.
    if (reading)
        rectItemValue5 = rectItemValue3;
    archive.ioDouble(rectItemValue5);
    archive.ioInt(rectItemFlag5);
    archive.ioInt(rectItemFlag6);
    archive.ioDouble(rectItemValue6);
    archive.ioInt(rectItemFlag7);
    archive.ioInt(rectItemFlag8);
    archive.ioInt(rectItemFlag9);
    archive.ioInt(rectItemFlag10);
    archive.ioInt(rectItemFlag11);
    archive.ioInt(cutPathOption);
    archive.ioInt(rectItemFlag12);
    archive.ioInt(componentOptionB);
    archive.ioDouble(partValue);
    archive.ioDouble(splitValueD);
    archive.ioDouble(splitValueC);
    archive.ioDouble(minimumValueA);
    archive.ioDouble(minimumValueB);
    archive.ioDouble(storedValueD);
    archive.endFixedPart();

    // The stored sequence is 2, 4, 8, 1, 6, 256. Sorting the calls by number would swap the
    // defaults of existing files.
    archive.ioInt(categoryDefault2);
    archive.ioInt(categoryDefault4);
    archive.ioInt(categoryDefault8);
    archive.ioInt(categoryDefault1);
    archive.ioInt(categoryDefault6);
    archive.ioInt(categoryDefault256);
    archive.ioInt(edgeConnectorMode);
    archive.ioInt(edgeSeamMode);
    archive.endFixedPart();

    // Here too 8 is stored before 6, and the order has to stay.
    archive.ioInt(orientation1);
    archive.ioInt(orientation2);
    archive.ioInt(orientation4);
    archive.ioInt(orientation8);
    archive.ioInt(orientation6);
    archive.ioInt(rotationMode);
    archive.ioDouble(rotationValue);
    archive.ioInt(importOption);
    archive.ioDouble(transitionValue1);
    archive.ioDouble(transitionValue2);
    archive.ioDouble(transitionValue3);
    archive.ioDouble(transitionValue4);
    archive.ioDouble(transitionValue5);
    archive.ioDouble(transitionValue6);
    archive.ioDouble(transitionValue7);
    archive.ioInt(percentageDimensions);
    archive.ioInt(storedFlagC);
    archive.ioInt(jobItemOptionB);
    archive.ioInt(nestSortOption);
    archive.ioInt(jobItemOptionC);
    archive.ioDouble(seamValue1);
    archive.ioDouble(seamValue2);
    archive.ioInt(seamMode);
    archive.ioInt(splitterCompare);
    archive.ioDouble(allowanceRect);
    archive.ioDouble(allowanceRound);
    archive.ioDouble(allowanceOval);
    archive.ioInt(thicknessMode);
    archive.ioInt(reportOption);
    archive.ioInt(nestSortOptionB);
    archive.endFixedPart();

    archive.ioInt(exchangeValue5482);
    archive.ioInt(exchangeOption5481);
    archive.ioInt(exchangeOption5477);
    archive.ioInt(exchangeOption5478);
    archive.ioInt(exchangeOption5479);
    archive.ioInt(exchangeOption5480);
    archive.ioInt(exchangeOption5517);
    archive.ioDouble(rememberedConnectorWidth);
    archive.ioDouble(rememberedConnectorHeight);
    archive.ioInt(exchangeOption5483);
    archive.endFixedPart();

    // A file written before these switches turns them off, whatever the record held.
    if (archive.isReading())
        clearConnectorRecords = clearSupportRecords = 0;
    archive.ioInt(clearConnectorRecords);
    archive.ioInt(clearSupportRecords);
    return archive.endBlock();
}

// Returns 1 only when the object was read and the archive ended without an error. If the file
// cannot be opened, the fields keep their current values. A failure further on has no rollback: io
// fills the members directly, so those read before the error keep their new values.
int TakeoffSettings::load(int reportMissing)
{
    String path = DatabaseFilePath(FileName);
    UseLegacyFileName(path, ".INF");
    // Without a wish for a report, the open-for-reading error is handed to the archive as the one
    // to expect; the result is still 0 in that case.
    Archive archive(path.c_str(), ArchiveRead, 1, reportMissing ? 0 : ArchiveOpenReadFailed);
    if (archive.failed())
        return 0;
    return archive.ioObject(this) && archive.error() == 0;
}

// The permission is checked before the archive is opened for writing, so a refused save leaves the
// existing file untouched. The path is always built from the current file name, even if the
// settings were loaded under the legacy one.
int TakeoffSettings::save()
{
    if (!GetDatabase().maySaveTables())
        return 0;
    String path = DatabaseFilePath(FileName);
    Archive archive(path.c_str(), ArchiveWrite, 1);
    if (archive.failed())
        return 0;
    archive.ioObject(this);
    // The result of closing the archive is what the caller gets as success or failure.
    return archive.close();
}
