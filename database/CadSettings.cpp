/*
 * Sets up CAD names, labels and sizes for a unit system and reads or writes them as one record.
 * The constructors supply the defaults, which load() then replaces with the contents of the file
 * in the working folder.
 */
#include "database/CadSettings.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

// The unit system comes from the current database, so its set-up has to be available before a
// default CadSettings is built.
CadSettings::CadSettings() : CadSettings(GetDatabase().setup().units().isMetric()) {}

CadSettings::CadSettings(bool metric)
    : cadName1("CLINES"), cadName2("STANDARD"), cadName3("INFO"), cadName4("STANDARD"), cadName5("STANDARD"),
      cadName6("STANDARD"), cadName7("STANDARD"), label1("TOD"), label2("BOD"), label4("FOT"), label5("FOB"),
      label6("SU"), label7("SD"), cadName8("STANDARD")
{
    // The metric sizes are the member initialisers, so only the inch system overrides them. The
    // pairs are chosen per system, not converted: cadSize2 is 750 mm or 36 inches. cadSize6 is 0
    // in both.
    if (!metric) {
        cadSize1 = 1.0;
        cadSize2 = 36.0;
        cadSize3 = 48.0;
        cadSize4 = 14.0;
        cadSize5 = 2.0;
    }
}

int CadSettings::io(Archive& archive)
{
    // Names, sizes and options are interleaved in record order; regrouping these calls would make
    // existing records read into the wrong members.
    archive.ioInt(curveSegments);
    archive.ioInt(optionA);
    archive.ioString(cadName1);
    archive.ioString(cadName2);
    archive.ioString(cadName3);
    archive.ioString(cadName4);
    archive.ioString(cadName5);
    archive.ioString(cadName6);
    archive.ioString(cadName7);
    archive.ioDouble(cadSize1);
    archive.ioDouble(cadSize2);
    archive.ioDouble(cadSize3);
    archive.ioInt(optionB);
    archive.ioDouble(cadSize4);
    archive.ioInt(optionC);
    archive.ioString(label1);
    archive.ioString(label2);
    archive.ioInt(optionD);
    archive.ioString(label3);
    archive.ioInt(optionE);
    archive.ioInt(optionF);
    archive.ioInt(flags1);
    archive.ioInt(flags2);
    archive.ioInt(flags3);
    archive.ioInt(flags4);
    archive.ioInt(flags5);
    archive.ioDouble(cadSize5);
    archive.ioInt(optionG);
    archive.ioInt(optionH);
    archive.ioInt(optionI);
    archive.ioInt(optionJ);
    archive.ioInt(optionK);
    archive.ioInt(optionL);
    archive.ioInt(optionM);
    archive.ioInt(optionN);
    archive.ioString(label4);
    archive.ioString(label5);
    archive.ioString(label6);
    archive.ioString(label7);
    archive.ioInt(optionO);
    archive.ioString(cadName8);
    archive.ioInt(optionP);
    archive.ioInt(optionQ);
    archive.ioDouble(cadSize6);
    archive.ioInt(optionR);
    archive.ioInt(optionS);
    archive.ioInt(optionT);
    archive.ioInt(optionU);
    archive.ioInt(optionV);
    return archive.endBlock();
}

int CadSettings::load(int reportMissing)
{
    String path(WorkingFolder());
    path.append(FileName);
    // When reportMissing is 0, the open failure is passed along as the error to keep quiet about.
    Archive archive(path.c_str(), ArchiveRead, 1, reportMissing ? 0 : ArchiveOpenReadFailed);
    if (archive.failed())
        return 0;
    // io() fills the members directly, so after a failed read some may already be replaced,
    // whereas a file that can't be opened leaves them alone.
    return archive.ioObject(this) && archive.error() == 0;
}
