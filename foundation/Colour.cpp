#include "foundation/Colour.h"

#include <cmath>

namespace {

int Component(double c)
{
    if (c <= 0)
        return 0;
    if (c >= 255)
        return 255;
    return int(c);
}

}  // namespace

Colour& Colour::blend(const Colour& other, double percent)
{
    if (!(percent > 0))
        return *this;
    if (percent >= 100)
        return copy(other);
    double f = percent * 0.01;
    int r = red(), g = green(), b = blue();
    *this = Colour(Component(r + (other.red() - r) * f), Component(g + (other.green() - g) * f),
                   Component(b + (other.blue() - b) * f));
    return *this;
}

Colour& Colour::lighten(double percent)
{
    if (!(percent > 0))
        return *this;
    if (percent >= 100)
        return *this = Colour(255, 255, 255);
    double f = percent * 0.01;
    auto up = [f](int c) { return Component(c + std::trunc(c * f)); };
    *this = Colour(up(red()), up(green()), up(blue()));
    return *this;
}

Colour& Colour::darken(double percent)
{
    if (!(percent > 0))
        return *this;
    if (percent >= 100)
        return *this = Colour(0, 0, 0);
    double f = percent * 0.01;
    auto down = [f](int c) { return Component(c - std::trunc(c * f)); };
    *this = Colour(down(red()), down(green()), down(blue()));
    return *this;
}
