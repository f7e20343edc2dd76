/*
 * Reads or writes one stiffening position as a block; the same field order serves both directions.
 */
#include "tables/components/StiffenerPosition.h"

int StiffenerPosition::io(Archive& archive)
{
    archive.ioInt(kind);
    archive.ioDouble(position);
    archive.ioVector3(size);
    archive.ioInt(barsW);
    archive.ioInt(barsD);
    archive.ioDouble(barOffset);
    archive.ioInt(endNumber);
    archive.ioInt(frame);
    return archive.endBlock();
}
