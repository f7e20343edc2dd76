#pragma once
// transcoda's conversion layer: GB (code page 936) and Big5 (code page 950) text, converted in place with
// its length unchanged. The three calls keep the contract of the conversion library the program was first
// written against; they are linked in, not loaded.
//
// A character is decoded with the system's code-page table, given its simplified or traditional form, and
// encoded alone without best-fit guesses. What the target cannot encode in the same number of bytes becomes
// its question mark: '?' for a single byte, the full-width one for a pair. A lead byte without a trail byte
// after it is left as it is, and nothing outside [buffer, buffer + length) is read or written.

#include "programs/transcoda/CharacterTable.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace transcoda {

// The code numbers of ctConvertString. GB comes as 1 (the target gets simplified characters) or as 6 (the
// characters keep their form); Big5 (3) always gets traditional characters.
enum CjkCode : int { CjkGbSimplified = 1, CjkBig5 = 3, CjkGb = 6 };

enum class CharacterForm { AsIs, Simplified, Traditional };

// One direction of conversion as tables over single bytes and byte pairs, built once from the system's
// code-page tables, so that converting is one look-up per character.
class CjkConversion {
public:
    CjkConversion(unsigned sourceCodePage, unsigned targetCodePage, CharacterForm form);

    void convert(unsigned char* data, std::size_t length) const;

    // The conversion for these code pages and form, built on first use; any thread may ask.
    static const CjkConversion& get(unsigned sourceCodePage, unsigned targetCodePage, CharacterForm form);

private:
    std::array<bool, 256> lead_{};
    std::array<bool, 256> trail_{};
    std::array<unsigned char, 256> single_{};
    std::unique_ptr<std::uint16_t[]> pairs_; // by lead * 256 + trail: the target pair, high byte first
};

} // namespace transcoda

extern "C" {
// Simplified to traditional characters within GB. Converts source into destination (the same buffer, or one
// of at least length bytes) and returns destination; null when there is nothing to convert.
char* WINAPI GBJ2GBF(char* source, int length, char* destination);
// Traditional to simplified characters within GB; otherwise as GBJ2GBF.
char* WINAPI GBF2GBJ(char* source, int length, char* destination);
// From one code (CjkCode) into another, in place. Returns buffer; null, with the buffer untouched, for an
// unknown code or nothing to convert.
char* WINAPI ctConvertString(char* buffer, int fromCode, int toCode, int length);
}
