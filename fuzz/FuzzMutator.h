#pragma once
// A seeded mutator for the parser fuzzing: the same seed gives the same inputs on every machine, so a failure
// found in CI is found again by hand. It knows nothing of the formats beyond a few texts that parsers of
// numbers and NC words trip over.

#include <cstdint>
#include <string>
#include <vector>

class FuzzRandom {
public:
    explicit FuzzRandom(uint64_t seed) : state(seed) {}
    // splitmix64: tiny, and the same sequence wherever it runs (unlike the standard distributions).
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. bound-1; 0 when bound is 0.
    size_t below(size_t bound) { return bound ? static_cast<size_t>(next() % bound) : 0; }

private:
    uint64_t state;
};

// One to four stacked changes to a fixture: bit flips, byte inserts and deletes, truncation, splices with
// another fixture, duplicated runs, and number texts replaced by huge, tiny, negative or non-finite ones.
std::string FuzzMutate(FuzzRandom& random, const std::string& input, const std::vector<std::string>& corpus);
