#include "nesting/PairSearch.h"

int PairSearch(NestGroup&, const NestOptions&, const Sheet&, int, int, const NestPassContext&)
{
    return 0;
}

int FillSearch(NestGroup&, const NestOptions&, const Sheet&, const NestPassContext&)
{
    return 0;
}
