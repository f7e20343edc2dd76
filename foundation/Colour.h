#pragma once
// A packed RGB colour in the platform's colour-reference layout: red | green << 8 | blue << 16.

#include <cstdint>

class Colour {
public:
    uint32_t value = 0;

    Colour() = default;
    // Each component is taken as its low 8 bits.
    Colour(int red, int green, int blue)
        : value(uint32_t(red & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF) << 16) {}
    // From a platform colour reference; the top byte is dropped.
    static Colour fromValue(uint32_t packed) { Colour c; c.value = packed & 0xFFFFFF; return c; }

    Colour& copy(const Colour& other) { value = other.value; return *this; }
    int red() const { return int(value & 0xFF); }
    int green() const { return int(value >> 8 & 0xFF); }
    int blue() const { return int(value >> 16 & 0xFF); }
    bool equals(const Colour& other) const { return value == other.value; }
    bool notEquals(const Colour& other) const { return value != other.value; }

    // Each moves the colour in place and answers it.
    Colour& blend(const Colour& other, double percent);
    Colour& lighten(double percent);
    Colour& darken(double percent);
};
