/*
 * Passes the seven switches through the archive in one fixed order, which is the stored layout,
 * and returns endBlock's result.
 */
#include "geometry/DisplayFlags.h"

int DisplayFlags::io(Archive& archive)
{
    archive.ioInt(showSeamNumbers);
    archive.ioInt(showSeamNames);
    archive.endFixedPart();
    archive.ioInt(showConnectorNumbers);
    archive.ioInt(showConnectorNames);
    archive.ioInt(showConnectorOffsets);
    archive.endFixedPart();
    archive.ioInt(showPartCaption);
    archive.ioInt(showPathLengths);
    return archive.endBlock();
}
