/*
 * Flat-oval and round mains pass through the same steps here, and the functions branch on the
 * main's shape only where its seam or its collars' models differ. Development makes the blank,
 * lets each collar cut its opening into it, then cuts it along the girth and copies the pieces to
 * the owner. The other functions check the main's sizes, choose its first seam and test a branch's
 * sides against the 180-degree line. They keep no state of their own: results go into the main,
 * the collars or the return value.
 */
#include "items/branches/OvalMains.h"

#include "foundation/Trig.h"
#include "items/components/BranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/Item.h"
#include "items/model/ItemValues.h"
#include "items/model/Passer.h"

void DevelopOvalOrRoundMain(RunWrap& main, const std::vector<BranchTap*>& collars, double seam, int pieces,
                            double openingValue, int endB)
{
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(endB);
    passer.addInt2(1);
    // A round main takes its seam through its own cutAngles, so develop gets zeros; each call
    // appends another angle to that list.
    if (main.isRound()) {
        // A seam code names places of an oval: on a round main the seam stands at 0.
        static_cast<RoundRunWrap&>(main).cutAngles.push_back(seam >= 1000 ? 0 : seam);
        main.develop(&passer, 0, 0, 0);
    } else {
        main.develop(&passer, seam, pieces, 0);
    }
    // Openings come before the girth cut and the copy, so the owner's pieces already carry them.
    for (BranchTap* collar : collars)
        collar->cutOpening(main, openingValue);
    main.cutAlongGirth();
    main.copyPiecesToOwner();
}

void BuildCollarModelsOnMain(RunWrap& main, const std::vector<BranchTap*>& collars, const std::vector<int>& groups)
{
    OvalRunWrap* oval = main.isRound() ? nullptr : static_cast<OvalRunWrap*>(&main);
    const Point3D origin(0, 0, 0);
    for (size_t i = 0; i < collars.size() && i < groups.size(); ++i) {
        if (oval)
            collars[i]->buildModelOnMain(origin, groups[i] + 3, groups[i] + 1, oval);
        else
            collars[i]->buildModel(origin, groups[i] + 3, groups[i] + 1);
    }
}

int MainBlockOutOfRange(Item& item, int width, int depth, int length, int extension1, int extension2)
{
    for (int p : {width, depth, length})
        if (!item.parameterInRange(p, item.unitScale(), NoUpperLimit()))
            return p;
    // Zero is allowed here, unlike above: a main may have no extension.
    for (int p : {extension1, extension2})
        if (!item.parameterInRange(p, 0, NoUpperLimit()))
            return p;
    return -1;
}

double FirstSeamAtBranch(Item& item, int option, const std::vector<BranchTap*>& collars)
{
    const int special = item.optionSpecialIndex(option);
    if (special < 0)
        return item.optionValue(option);
    // For example, special index 3 gives the seam code 1001.
    if (special >= 2 && special <= 4)
        return 1000 + special - 2;
    if (collars.empty())
        return 0;
    const double theta = collars.front()->rotation;
    return NormaliseAngle(special == 1 ? theta + 180 : theta);
}

bool StraddlesOvalJoint(double rotation, double depth, double R)
{
    const double half = depth / 2;
    // A branch as deep as the round or deeper has no arcsine, so its sides stand 90 degrees off.
    const double delta = half >= R ? 90 : arcsind(half, R, false, 0);
    // With rotation 170, depth 100 and R 100, delta is 30 and the sides lie at 140 and 200: true.
    // A side exactly at 180 does not count.
    const double a1 = NormaliseAngle(rotation - delta), a2 = NormaliseAngle(rotation + delta);
    return (a1 < 180 && a2 > 180) || (a1 > 180 && a2 < 180);
}
