#pragma once
// The character forms of the conversion layer: pairs (from, to) in UTF-16, sorted by `from`. The source is
// generated at build time from OpenCC's data; each table keeps only targets that its code page encodes.

#include <span>

namespace transcoda {

struct CharacterPair {
    char16_t from;
    char16_t to;
};

extern const std::span<const CharacterPair> simplifiedToTraditionalGbk;  // to traditional, within GBK
extern const std::span<const CharacterPair> simplifiedToTraditionalBig5; // to traditional, for Big5
extern const std::span<const CharacterPair> traditionalToSimplifiedGbk;  // to simplified, within GBK

} // namespace transcoda
