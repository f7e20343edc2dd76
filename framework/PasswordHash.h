#pragma once
// Stored passwords: a salted, deliberately slow PBKDF2-HMAC-SHA256 through the system's CNG library, kept
// as one text "pbkdf2-sha256$<iterations>$<salt, 32 hex digits>$<hash, 64 hex digits>". Checks compare in
// constant time. No routine here writes a password or a hash anywhere but into the caller's String.

#include "foundation/String.h"

#include <cstddef>
#include <cstdint>

constexpr int PasswordSaltBytes = 16;
constexpr int PasswordHashBytes = 32;
// What a new hash costs; raise it as machines grow faster (stored hashes keep their own count).
constexpr int DefaultPasswordIterations = 600000;
// The most a stored count may ask: one check at this count takes seconds, not the hour a damaged count
// near 2^31 would cost every login. A count above it is damage.
constexpr int MaxPasswordIterations = 10000000;

// The count new hashes are made with: DefaultPasswordIterations unless a test program lowered it.
int PasswordIterations();
// For test programs only, so that their many logins stay quick: 0 restores the default. Answers the
// previous setting.
int SetPasswordIterationsForTests(int iterations);

// Derives the hash of the password for the salt; false when the system library refuses.
bool DerivePasswordHash(const char* password, int length, const uint8_t* salt, int saltLength, int iterations,
                        uint8_t* hash, int hashLength);
// The stored text of a password under a fresh random salt; false (out empty) when the system library
// refuses.
bool HashPassword(const String& password, String& out);
// The same with a given salt and count (golden files, cross-checks); false for a count outside 1 to
// MaxPasswordIterations, which no reader would take back.
bool HashPasswordWithSalt(const String& password, const uint8_t* salt, int iterations, String& out);

// A stored text that no typed password matches (random bytes in place of a hash): the placeholder of a
// user whose password has not been set yet.
bool LockedPassword(String& out);

// The parts of a stored text; false when the text is not one of ours, or is one of ours damaged (a count
// outside 1 to MaxPasswordIterations included).
struct PasswordRecord {
    int iterations = 0;
    uint8_t salt[PasswordSaltBytes] = {};
    uint8_t hash[PasswordHashBytes] = {};
};
bool ParsePasswordRecord(const String& stored, PasswordRecord& out);
bool IsHashedPassword(const String& stored);
// Whether the text claims to be one of ours (it starts with our scheme), whether or not it parses: a stored
// password that claims so and does not parse is damaged, never a password of the older scrambled form.
bool HasPasswordScheme(const String& stored);
// Whether typed is the password of the stored text, in time that does not depend on where they differ.
bool VerifyPassword(const String& stored, const String& typed);

// Compares n bytes in time independent of their contents.
bool ConstantTimeEquals(const void* a, const void* b, size_t n);
// Overwrites the text's whole buffer before freeing it.
void WipeText(String& text);
