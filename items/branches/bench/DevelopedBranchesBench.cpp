// The cost of the branches the item develops itself: per development and per 3D model, the median and 95th
// percentile of single rounds, of the round main with a shoe branch (three triangulated pieces, two cheek
// plates and the main with its opening) and of the reducing cone with its branch in one piece (three
// developments joined into one outline), each with its defaults and with large sizes; and of the round main
// with a shaped branch and the oval main with an oval branch at their defaults.
// Usage: bench_DevelopedBranchesBench [seconds per case]   (default 2)

#include "items/branches/ItemClass1257.h"
#include "items/branches/ItemClass1331.h"
#include "items/branches/ItemClass1334.h"
#include "items/branches/ItemClass1361.h"
#include "items/model/bench/ItemBuildTiming.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("developed branches, per build:\n");
    ItemClass1334 shoe(1);
    shoe.ensureCalculated();
    ReportItemBuilds("shoe branch defaults", shoe, seconds);
    ItemClass1334 bigShoe(1);
    bigShoe.ensureCalculated();
    bigShoe.parameterValue(ItemClass1334::MainDiameter) = 1600;
    bigShoe.parameterValue(ItemClass1334::BranchDiameter) = 1250;
    bigShoe.parameterValue(ItemClass1334::MainLength) = 3000;
    bigShoe.parameterValue(ItemClass1334::BranchPosition) = 2000;
    ReportItemBuilds("shoe branch 1250 on 1600", bigShoe, seconds);
    ItemClass1257 tee(1);
    tee.ensureCalculated();
    ReportItemBuilds("one-piece cone tee defaults", tee, seconds);
    ItemClass1257 bigTee(1);
    bigTee.ensureCalculated();
    bigTee.parameterValue(ItemClass1257::EndDiameter1) = 1600;
    bigTee.parameterValue(ItemClass1257::EndDiameter2) = 1250;
    bigTee.parameterValue(ItemClass1257::SideOffset1) = 175;
    bigTee.parameterValue(ItemClass1257::SideOffset2) = 175;
    bigTee.parameterValue(ItemClass1257::ConeLength) = 2000;
    bigTee.parameterValue(ItemClass1257::BranchDiameter) = 1000;
    bigTee.parameterValue(ItemClass1257::BranchLength) = 1200;
    ReportItemBuilds("one-piece cone tee 1600 to 1250", bigTee, seconds);
    ItemClass1331 shaped(1);
    shaped.ensureCalculated();
    ReportItemBuilds("shaped branch defaults", shaped, seconds);
    ItemClass1361 oval(1);
    oval.ensureCalculated();
    ReportItemBuilds("oval branch on an oval main defaults", oval, seconds);
    return 0;
}
