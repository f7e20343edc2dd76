/*
 * Stores, copies and compares seams, and answers their values by side. A seam owns its optional
 * corner notch, so reading, cloning and destroying each have to handle that pointer themselves.
 * Ancillary and notch are held as table indices, which are looked up when asked for and handed to
 * the merger when the seam comes from another database.
 */
#include "tables/components/Seam.h"

#include "database/DatabaseMerger.h"
#include "database/RecordTable.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/ConnectorAncillaries.h"

int SeamNotch::io(Archive& archive)
{
    archive.ioDouble(angleF);
    archive.ioDouble(angleM);
    archive.ioInt(notch);
    return archive.endBlock();
}

Seam::Seam(const char* text) : name(text)
{
    // Trimming comes before the test, so a name of blanks alone also becomes the new-record text.
    name.trim(0);
    if (name.isEmpty())
        name.assign(TheDictionary().text(TextNewRecord));
}

Seam::Seam(const char* text, double allowanceM, double allowanceF) : Seam(text)
{
    this->allowanceM = allowanceM;
    this->allowanceF = allowanceF;
}

Seam::~Seam()
{
    delete seamNotch;
}

int Seam::io(Archive& archive)
{
    // The order of the fields and of the section ends is the stored format; reading and writing
    // share this one sequence.
    archive.ioDouble(allowanceM);
    archive.ioDouble(allowanceF);
    archive.ioInt(decoilerOption1);
    archive.ioInt(decoilerOption2);
    archive.endFixedPart();
    archive.ioDouble(notchValueM);
    archive.ioDouble(notchValueF);
    archive.ioDouble(thicknessFactor);
    archive.endFixedPart();
    archive.ioString(name);
    archive.ioString(origin);
    archive.ioInt(costA);
    archive.ioInt(costB);
    archive.ioInt(ancillary);
    archive.endFixedPart();
    archive.ioDouble(cornerValueF);
    archive.ioDouble(cornerValueM);

    // An older record ends before the flag and has no corner notch.
    int32_t hasNotchBlock = seamNotch ? 1 : 0;
    // Reading into a used seam first frees its notch, so nothing leaks and no old notch survives a
    // record without one. The flag restarts at 0 for the same reason.
    if (archive.isReading()) {
        delete seamNotch;
        seamNotch = nullptr;
        hasNotchBlock = 0;
    }
    archive.ioInt(hasNotchBlock);
    if (archive.isWriting()) {
        if (seamNotch)
            archive.ioObject(seamNotch);
    } else if (hasNotchBlock == 1) {
        // A flag of 1 promises a notch object, so a missing one counts as damage, as does a flag
        // other than 0 or 1.
        seamNotch = archive.readObjectAs<SeamNotch>();
        if (!seamNotch)
            archive.failDamaged();
    } else if (hasNotchBlock != 0) {
        archive.failDamaged();
    }
    return archive.endBlock();
}

Seam* Seam::clone() const
{
    // The copy constructor is deleted, so the fields are copied by hand: a new field must be added
    // here too, or copies silently keep its default.
    Seam* copy = new Seam(name.c_str());
    copy->name = name;   // as it is, even untrimmed or empty
    copy->allowanceM = allowanceM;
    copy->allowanceF = allowanceF;
    copy->notchValueM = notchValueM;
    copy->notchValueF = notchValueF;
    copy->origin = origin;
    copy->thicknessFactor = thicknessFactor;
    copy->cornerValueF = cornerValueF;
    copy->cornerValueM = cornerValueM;
    // Each seam deletes its own notch; a shared pointer would be freed twice.
    copy->seamNotch = seamNotch ? seamNotch->clone() : nullptr;
    copy->decoilerOption1 = decoilerOption1;
    copy->decoilerOption2 = decoilerOption2;
    copy->costB = costB;
    copy->costA = costA;
    copy->ancillary = ancillary;
    return copy;
}

String Seam::displayName() const
{
    return RecordDisplayName(name, origin);
}

double Seam::allowance(int side) const
{
    return side == 0 ? allowanceM : side == 1 ? allowanceF : 0;
}

double Seam::notchValue(int side) const
{
    // With allowanceM 12, a notchValueM of -10001 answers 12, while an explicit 0 stays 0.
    if (side == 0)
        return notchValueM == SeamNotchValueOfAllowance ? allowanceM : notchValueM;
    if (side == 1)
        return notchValueF == SeamNotchValueOfAllowance ? allowanceF : notchValueF;
    return 0;
}

bool Seam::sameAs(const Seam* other, int mode) const
{
    if (!other)
        return false;
    if (mode != 1)
        return hasNotch() == other->hasNotch() && name.equalsNoCase(other->name.c_str());
    // With at least one pointer null, comparing the pointers is true only when both are null; the
    // angles are compared only when both notches exist.
    bool notchesEqual = !seamNotch || !other->seamNotch ? seamNotch == other->seamNotch
                                                        : seamNotch->equals(*other->seamNotch);
    return allowanceM == other->allowanceM && allowanceF == other->allowanceF && notchValueM == other->notchValueM
        && notchValueF == other->notchValueF && name.equalsNoCase(other->name.c_str())
        && cornerValueF == other->cornerValueF && cornerValueM == other->cornerValueM && notchesEqual;
}

const Ancillary* Seam::ancillaryRecord(bool noNone) const
{
    AncillaryTable* table = AncillariesOf(GetDatabase());
    if (noNone)
        return table ? table->record(ancillary, true) : nullptr;
    // This path answers the address of a reference, so callers that pass false need no null test.
    return &AncillaryRecordOrNone(ancillary);
}

int Seam::addReferencesToMerger(DatabaseMerger& merger)
{
    if (seamNotch)
        merger.resolveNotch(seamNotch->notch);
    merger.resolveAncillary(ancillary, SeamAncillaryKind);
    return 1;
}
