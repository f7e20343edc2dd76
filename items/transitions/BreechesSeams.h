#pragma once
// Where the breeches' developed surfaces have their seam: the outline index for n segments by the seam
// option (0 a quarter on, 1 three quarters, 2 the start, 3 half way), in the standard layout of n + 8
// points.

inline int BreechesSeamIndex(int option, int n)
{
    switch (option) {
    case 1:
        return (3 * n + 24) / 4;
    case 2:
        return 0;
    case 3:
        return (n + 8) / 2;
    default:
        return (n + 8) / 4;
    }
}
