#include "fuzz/FuzzMutator.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace {

// Texts that have broken number and word parsers before: overflow, denormals, non-finite values, bare signs,
// format conversions (templates), and the separators of the NC dialects.
const char* const NastyTexts[] = {
    "99999999999999999999999", "-2147483648", "2147483648", "1e308", "-1e308", "1e-400", "1e999", "nan", "NaN",
    "-nan", "inf", "-inf", "INF", "infinity", "0x1p9999", "+", "-", "--", "++", ".", "-.", "1.2.3", "1e", "e5",
    "%s", "%n", "%*d", "%.999f", "%d%d%d%d", "%%", "$", "$$", "_", "(", ")", "((", "*", "END*OF*FILE", "=",
    "[", "]", "\t", "\r", "\n", ";", "^", "G", "X", "Y", "I", "J", "M", "P", "N", "%", "\x80", "\xff", "\0",
};

const unsigned char InterestingBytes[] = {0, 1, 0x7f, 0x80, 0xff, '\n', '\r', ' ', '+', '-', '.', '$', '%', '_',
                                          '(', ')', '=', '[', ']', 'G', 'X', 'Y', '0', '9'};

template <size_t N>
size_t CountOf(const char* const (&)[N]) { return N; }

std::string NastyText(FuzzRandom& random)
{
    const char* text = NastyTexts[random.below(CountOf(NastyTexts))];
    // "\0" is one byte of zero, which the char* view would lose.
    return *text ? std::string(text) : std::string(1, '\0');
}

void MutateOnce(FuzzRandom& random, std::string& data, const std::vector<std::string>& corpus)
{
    const size_t size = data.size();
    switch (random.below(10)) {
    case 0: // bit flip
        if (size)
            data[random.below(size)] ^= static_cast<char>(1u << random.below(8));
        break;
    case 1: { // insert a byte
        const unsigned char byte = random.below(2) ? InterestingBytes[random.below(sizeof InterestingBytes)]
                                                   : static_cast<unsigned char>(random.below(256));
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(random.below(size + 1)), static_cast<char>(byte));
        break;
    }
    case 2: { // delete a run
        if (!size)
            break;
        const size_t at = random.below(size);
        data.erase(at, 1 + random.below(std::min<size_t>(size - at, 16)));
        break;
    }
    case 3: // truncate
        data.resize(random.below(size + 1));
        break;
    case 4: { // splice: our head, another fixture's tail
        if (corpus.empty())
            break;
        const std::string& other = corpus[random.below(corpus.size())];
        data = data.substr(0, random.below(size + 1)) + other.substr(random.below(other.size() + 1));
        break;
    }
    case 5: { // duplicate a run (long lines, repeated blocks)
        if (!size)
            break;
        const size_t at = random.below(size);
        const std::string run = data.substr(at, 1 + random.below(std::min<size_t>(size - at, 64)));
        const size_t times = 1 + random.below(random.below(8) == 0 ? 200 : 4);
        std::string repeated;
        for (size_t i = 0; i < times; ++i)
            repeated += run;
        data.insert(at, repeated);
        break;
    }
    case 6:
    case 7: { // replace a number with a nasty text
        if (!size)
            break;
        size_t at = random.below(size);
        size_t start = size;
        for (size_t i = 0; i < size; ++i) {
            const size_t p = (at + i) % size;
            if (std::isdigit(static_cast<unsigned char>(data[p]))) {
                start = p;
                break;
            }
        }
        if (start == size) {
            data.insert(at, NastyText(random));
            break;
        }
        size_t end = start;
        while (end < size && (std::isdigit(static_cast<unsigned char>(data[end])) || data[end] == '.'))
            ++end;
        data.replace(start, end - start, NastyText(random));
        break;
    }
    case 8: // insert a nasty text anywhere
        data.insert(random.below(size + 1), NastyText(random));
        break;
    default: // overwrite a byte with an interesting one
        if (size)
            data[random.below(size)] = static_cast<char>(InterestingBytes[random.below(sizeof InterestingBytes)]);
        break;
    }
}

}

std::string FuzzMutate(FuzzRandom& random, const std::string& input, const std::vector<std::string>& corpus)
{
    std::string data = input;
    const size_t changes = 1 + random.below(4);
    for (size_t i = 0; i < changes; ++i)
        MutateOnce(random, data, corpus);
    // Keep inputs bounded: a parser's time per byte, not the mutator's growth, is what is fuzzed.
    if (data.size() > (1u << 16))
        data.resize(1u << 16);
    return data;
}
