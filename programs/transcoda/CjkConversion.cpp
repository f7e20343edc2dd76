#include "programs/transcoda/CjkConversion.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <span>

namespace transcoda {

namespace {

constexpr unsigned GbCodePage = 936;
constexpr unsigned Big5CodePage = 950;
constexpr wchar_t FullWidthQuestionMark = 0xFF1F;

// No byte below 0x40 is a trail byte in either code page: CR, LF and the other controls, digits and most
// punctuation always stand alone.
constexpr unsigned FirstTrailByte = 0x40;

std::span<const CharacterPair> formTable(unsigned targetCodePage, CharacterForm form)
{
    switch (form) {
    case CharacterForm::Traditional:
        return targetCodePage == Big5CodePage ? simplifiedToTraditionalBig5 : simplifiedToTraditionalGbk;
    case CharacterForm::Simplified:
        return traditionalToSimplifiedGbk;
    case CharacterForm::AsIs:
        break;
    }
    return {};
}

wchar_t inForm(std::span<const CharacterPair> table, wchar_t c)
{
    auto found = std::lower_bound(table.begin(), table.end(), char16_t(c),
                                  [](const CharacterPair& pair, char16_t key) { return pair.from < key; });
    return found != table.end() && found->from == char16_t(c) ? wchar_t(found->to) : c;
}

bool decode(unsigned codePage, const unsigned char* bytes, int count, wchar_t& c)
{
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes), count, &c, 1) ==
           1;
}

// The character's bytes in the code page, or 0 when the code page has no exact code for it. The round trip
// catches a default character or a best-fit guess however the system reports it.
int encode(unsigned codePage, wchar_t c, unsigned char bytes[2])
{
    BOOL usedDefault = FALSE;
    int count = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &c, 1, reinterpret_cast<char*>(bytes), 2, nullptr,
                                    &usedDefault);
    wchar_t back = 0;
    if (count <= 0 || usedDefault || !decode(codePage, bytes, count, back) || back != c)
        return 0;
    return count;
}

} // namespace

CjkConversion::CjkConversion(unsigned sourceCodePage, unsigned targetCodePage, CharacterForm form)
    : pairs_(new std::uint16_t[256 * 256]())
{
    const auto table = formTable(targetCodePage, form);
    const bool sameCodePage = sourceCodePage == targetCodePage;
    unsigned char wideMark[2] = {'?', '?'};
    if (encode(targetCodePage, FullWidthQuestionMark, wideMark) != 2)
        wideMark[0] = wideMark[1] = '?';

    // One character of count bytes into the same number of target bytes.
    auto convertUnit = [&](const unsigned char* in, int count, unsigned char* out) {
        wchar_t c = 0;
        unsigned char encoded[2];
        if (decode(sourceCodePage, in, count, c)) {
            wchar_t target = inForm(table, c);
            // Within one code page an unchanged character keeps its bytes, even where it has two codes.
            if (sameCodePage && target == c) {
                std::memcpy(out, in, count);
                return true;
            }
            if (encode(targetCodePage, target, encoded) == count) {
                std::memcpy(out, encoded, count);
                return true;
            }
        } else if (sameCodePage) {
            std::memcpy(out, in, count);
            return true;
        }
        if (count == 1)
            out[0] = '?';
        else
            std::memcpy(out, wideMark, 2);
        return false;
    };

    for (unsigned b = 0; b < 256; ++b) {
        lead_[b] = b >= 0x80 && IsDBCSLeadByteEx(sourceCodePage, BYTE(b));
        unsigned char in = BYTE(b);
        if (b < 0x80 || lead_[b])
            single_[b] = in; // ASCII is the same in both; a lead byte alone is left as it is
        else
            convertUnit(&in, 1, &single_[b]);
    }
    // A byte is a trail byte when some lead byte makes a character with it; a pair of a lead and a trail byte
    // that makes none is still one (unknown) character of two bytes.
    for (unsigned t = FirstTrailByte; t < 256; ++t)
        for (unsigned l = 0x80; l < 256 && !trail_[t]; ++l) {
            const unsigned char pair[2] = {BYTE(l), BYTE(t)};
            wchar_t c = 0;
            trail_[t] = lead_[l] && decode(sourceCodePage, pair, 2, c);
        }
    for (unsigned l = 0x80; l < 256; ++l)
        for (unsigned t = FirstTrailByte; t < 256; ++t)
            if (lead_[l] && trail_[t]) {
                const unsigned char in[2] = {BYTE(l), BYTE(t)};
                unsigned char out[2];
                convertUnit(in, 2, out);
                pairs_[l * 256 + t] = std::uint16_t(out[0] << 8 | out[1]);
            }
}

void CjkConversion::convert(unsigned char* data, std::size_t length) const
{
    std::size_t i = 0;
    while (i < length) {
        const unsigned char b = data[i];
        if (lead_[b] && i + 1 < length && trail_[data[i + 1]]) {
            const std::uint16_t out = pairs_[b * 256 + data[i + 1]];
            data[i] = BYTE(out >> 8);
            data[i + 1] = BYTE(out);
            i += 2;
        } else {
            data[i] = single_[b];
            ++i;
        }
    }
}

const CjkConversion& CjkConversion::get(unsigned sourceCodePage, unsigned targetCodePage, CharacterForm form)
{
    // Two code pages each way and three forms; each table is built by the first thread that needs it.
    constexpr int Forms = 3;
    static std::once_flag built[2 * 2 * Forms];
    static std::unique_ptr<CjkConversion> made[2 * 2 * Forms];
    const int slot =
        (sourceCodePage == Big5CodePage) * 2 * Forms + (targetCodePage == Big5CodePage) * Forms + int(form);
    std::call_once(built[slot],
                   [&] { made[slot] = std::make_unique<CjkConversion>(sourceCodePage, targetCodePage, form); });
    return *made[slot];
}

} // namespace transcoda

namespace {

using transcoda::CharacterForm;
using transcoda::CjkConversion;

bool codePageOf(int code, unsigned& codePage, CharacterForm& form)
{
    switch (code) {
    case transcoda::CjkGbSimplified:
        codePage = transcoda::GbCodePage;
        form = CharacterForm::Simplified;
        return true;
    case transcoda::CjkBig5:
        codePage = transcoda::Big5CodePage;
        form = CharacterForm::Traditional;
        return true;
    case transcoda::CjkGb:
        codePage = transcoda::GbCodePage;
        form = CharacterForm::AsIs;
        return true;
    }
    return false;
}

char* convertWithinGb(char* source, int length, char* destination, CharacterForm form)
{
    if (!source || !destination || length <= 0)
        return nullptr;
    if (destination != source)
        std::memmove(destination, source, std::size_t(length));
    CjkConversion::get(transcoda::GbCodePage, transcoda::GbCodePage, form)
        .convert(reinterpret_cast<unsigned char*>(destination), std::size_t(length));
    return destination;
}

} // namespace

extern "C" char* WINAPI GBJ2GBF(char* source, int length, char* destination)
{
    return convertWithinGb(source, length, destination, CharacterForm::Traditional);
}

extern "C" char* WINAPI GBF2GBJ(char* source, int length, char* destination)
{
    return convertWithinGb(source, length, destination, CharacterForm::Simplified);
}

extern "C" char* WINAPI ctConvertString(char* buffer, int fromCode, int toCode, int length)
{
    unsigned sourceCodePage = 0, targetCodePage = 0;
    CharacterForm sourceForm, targetForm;
    if (!buffer || length <= 0 || !codePageOf(fromCode, sourceCodePage, sourceForm) ||
        !codePageOf(toCode, targetCodePage, targetForm))
        return nullptr;
    CjkConversion::get(sourceCodePage, targetCodePage, targetForm)
        .convert(reinterpret_cast<unsigned char*>(buffer), std::size_t(length));
    return buffer;
}
