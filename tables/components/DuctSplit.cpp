/*
 * Reads, writes and copies the record of a straight duct's sections and girth pieces. DuctSplit
 * holds its pieces by pointer and deletes them itself, so copying clones them and both reading and
 * assigning empty the list first. One io routine per class serves both directions, so the order of
 * its calls is the stored layout.
 */
#include "tables/components/DuctSplit.h"

GirthPiece::GirthPiece(double girth, const std::vector<double>& bends, int32_t pieceNumber)
    : girth(girth), bends(bends), pieceNumber(pieceNumber)
{
}

int GirthPiece::io(Archive& archive)
{
    archive.ioDouble(girth);
    int count = int(bends.size());
    archive.ioCount(count, sizeof(double));
    if (archive.isReading())
        bends.assign(size_t(count), 0.0);
    // The same loop writes the bends or fills them in, which is why reading has to size the vector
    // first.
    for (double& bend : bends)
        archive.ioDouble(bend);
    archive.ioInt(seam1);
    archive.ioInt(seamKind1);
    archive.ioInt(seam2);
    archive.ioInt(seamKind2);
    archive.ioInt(pieceNumber);
    return archive.endBlock();
}

DuctSplit::~DuctSplit()
{
    pieces.deleteAllObjects();
}

int DuctSplit::io(Archive& archive)
{
    archive.ioDouble(sectionLength);
    archive.ioInt(fullSections);
    archive.ioDouble(remainder);
    if (archive.isWriting()) {
        int count = 0;
        for (GirthPiece* piece : pieces)
            count += piece ? 1 : 0;
        // The count leaves out empty slots, as the loop below does; a list of piece, null, piece
        // stores 2 and then two objects.
        archive.ioCount(count);
        for (GirthPiece* piece : pieces)
            if (piece)
                archive.writeObject(piece);
    } else {
        pieces.deleteAllObjects();
        int count = 0;
        archive.ioCount(count);
        for (int i = 0; i < count && !archive.failed(); ++i) {
            GirthPiece* piece = archive.readObjectAs<GirthPiece>();
            if (!piece) {
                archive.failDamaged();
                break;
            }
            pieces.insertAt(piece);
        }
    }
    archive.ioInt(customStraight);
    return archive.endBlock();
}

void DuctSplit::assign(const DuctSplit& other)
{
    // Without this check, assigning a split to itself would delete the pieces it is about to
    // clone.
    if (&other == this)
        return;
    sectionLength = other.sectionLength;
    customStraight = other.customStraight;
    fullSections = other.fullSections;
    remainder = other.remainder;
    pieces.deleteAllObjects();
    for (const GirthPiece* piece : other.pieces)
        if (piece)
            pieces.insertAt(piece->clone());
}

void DuctSplit::addPiece(double girth, const std::vector<double>& bends, int32_t pieceNumber)
{
    pieces.insertAt(new GirthPiece(girth, bends, pieceNumber));
}
