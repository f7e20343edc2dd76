/*
 * Develops each mitred piece on a surface of its own and copies the result to the item. The passer
 * and the surface live for one piece, so no setting carries over to the next, and the parts follow
 * the order of the list.
 */
#include "items/round/MitredPieces.h"

#include "items/components/DevelopedSurface.h"
#include "items/model/Passer.h"

void DevelopMitredPieces(Item& item, const std::vector<MitredPiece>& pieces, double w, int markMode)
{
    for (const MitredPiece& piece : pieces) {
        Passer passer;
        for (int32_t end : piece.ends)
            passer.addInt1(end);
        passer.addInt2(1);
        if (piece.extension != 0)
            passer.setDouble(2, piece.extension);
        DevelopedSurface surface(&item, piece.end, piece.cut, {piece.opening}, &passer, 0, 0);
        surface.setTitles({piece.title});
        surface.setMarkElementMode(markMode);
        if (piece.roundEnd) {
            surface.girthStepA = w;
            surface.parallel = 1;
        } else {
            // Both edges oblique: the generators of the cylinder still stand w apart round its girth.
            surface.fixedStep = w;
        }
        if (piece.halves) {
            // With a split edge the crotch side goes to B2 and the joint side to B1, matching the
            // order of the cut's connectors in ends.
            surface.splitBConnector = 1;
            surface.connectorValueB2 = piece.crotchSide;
            surface.connectorValueB1 = piece.jointSide;
        } else {
            surface.connectorValueB = piece.crotchSide;
        }
        surface.developPieces(piece.mirror);
        surface.copyPiecesToOwner();
    }
}
