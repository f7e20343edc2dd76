/*
 * Keeps an item's silencer choice as table numbers and sizes, and looks up records and names in
 * the current database each time they are asked for, so a renamed record shows its new name at
 * once.
 */
#include "tables/components/SilencerReference.h"

#include "database/Database.h"
#include "tables/components/SilencerTable.h"
#include "tables/materials/MaterialTable.h"

SilencerReference::SilencerReference(int32_t parameterA, int32_t parameterB, int32_t parameterC,
                                     int32_t firstIsWidth)
    : parameterA(parameterA), parameterB(parameterB), parameterC(parameterC), firstIsWidth(firstIsWidth)
{
}

int SilencerReference::io(Archive& archive)
{
    // This order is the stored layout and differs from the order of the members in the class.
    archive.ioInt(silencerIndex);
    archive.ioInt(parameterA);
    archive.ioInt(parameterB);
    archive.ioInt(parameterC);
    archive.ioDouble(sizeA);
    archive.ioDouble(sizeB);
    archive.ioDouble(sizeL);
    archive.ioInt(materialIndex);
    archive.ioInt(firstIsWidth);
    archive.ioInt(approximated);
    archive.ioDouble(standardWidth);
    archive.ioInt(facingIndex);
    return archive.endBlock();
}

const Silencer* SilencerReference::record() const
{
    SilencerTable* table = SilencersOf(GetDatabase());
    return table ? table->silencer(silencerIndex, false) : nullptr;
}

String SilencerReference::silencerName() const
{
    const Silencer* silencer = record();
    // The name is copied out, so the caller's text does not depend on the record.
    return silencer ? silencer->name : String();
}

String SilencerReference::materialName() const
{
    MaterialTable* table = MaterialsOf(GetDatabase());
    const Material* material = table ? table->materialSlot(materialIndex) : nullptr;
    return material ? material->name : String();
}

String SilencerReference::facingName() const
{
    MaterialTable* table = MaterialsOf(GetDatabase());
    const Facing* facing = table ? table->extraRecord(facingIndex, false) : nullptr;
    return facing ? facing->name : String();
}

void SilencerReference::setSizes(double a, double b, double l)
{
    // The standard width and the approximated mark are left as they were; a caller that changes
    // the sizes has to choose them anew.
    sizeA = a;
    sizeB = b;
    sizeL = l;
}

double SilencerReference::width(bool standard) const
{
    if (standard)
        return standardWidth;
    return firstIsWidth ? sizeA : sizeB;
}

// Takes the cross size that width(false) leaves: with sizeA 600, sizeB 400 and firstIsWidth set,
// the width is 600 and the height 400.
double SilencerReference::height() const
{
    return firstIsWidth ? sizeB : sizeA;
}
