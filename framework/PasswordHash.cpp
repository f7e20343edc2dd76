/*
 * Turns passwords into text records of the form "pbkdf2-sha256$iterations$salt$hash", with salt
 * and hash in lower-case hex, and checks typed passwords against them. HashPassword draws a random
 * salt for HashPasswordWithSalt; VerifyPassword parses a record and repeats the derivation with
 * the salt and count found there. Both go through DerivePasswordHash, so they agree on the
 * algorithm. The one state kept between calls is the iteration count set for tests.
 */
#include "framework/PasswordHash.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstring>

namespace {

const char* const Scheme = "pbkdf2-sha256";

int testIterations = 0;

// Scrubs a buffer in a way the optimiser may not drop.
void wipeBytes(void* data, size_t n)
{
    if (data && n)
        SecureZeroMemory(data, n);
}

void appendHex(String& out, const uint8_t* bytes, int n)
{
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < n; ++i) {
        out.appendChar(digits[bytes[i] >> 4]);
        out.appendChar(digits[bytes[i] & 15]);
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads exactly n bytes of hex digits ending at a '$' or the text's end; answers the position after them.
const char* readHex(const char* text, uint8_t* out, int n)
{
    for (int i = 0; i < n; ++i) {
        int high = hexValue(text[0]);
        // The second character is read only when the first was a digit, so a text that ends early
        // stops at its terminator. "3f" gives 3 * 16 + 15 = 63.
        int low = high < 0 ? -1 : hexValue(text[1]);
        if (low < 0)
            return nullptr;
        out[i] = uint8_t(high * 16 + low);
        text += 2;
    }
    return text;
}

} // namespace

int PasswordIterations()
{
    return testIterations > 0 ? testIterations : DefaultPasswordIterations;
}

int SetPasswordIterationsForTests(int iterations)
{
    // The raw override, 0 when there was none, so passing it back also restores the default count.
    int previous = testIterations;
    testIterations = iterations > 0 ? iterations : 0;
    return previous;
}

bool DerivePasswordHash(const char* password, int length, const uint8_t* salt, int saltLength, int iterations,
                        uint8_t* hash, int hashLength)
{
    if (!salt || !hash || length < 0 || iterations < 1 || saltLength < 1 || hashLength < 1)
        return false;
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    // PBKDF2 is built on the keyed form of the hash, hence the HMAC flag.
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                     BCRYPT_ALG_HANDLE_HMAC_FLAG)))
        return false;
    // An empty password still needs a valid pointer.
    static const char nothing = 0;
    const char* key = length > 0 && password ? password : &nothing;
    NTSTATUS status = BCryptDeriveKeyPBKDF2(algorithm, reinterpret_cast<PUCHAR>(const_cast<char*>(key)), ULONG(length),
                                            const_cast<PUCHAR>(salt), ULONG(saltLength), ULONGLONG(iterations), hash,
                                            ULONG(hashLength), 0);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!BCRYPT_SUCCESS(status)) {
        wipeBytes(hash, size_t(hashLength));
        return false;
    }
    return true;
}

bool HashPasswordWithSalt(const String& password, const uint8_t* salt, int iterations, String& out)
{
    out.free();
    // ParsePasswordRecord refuses counts above this limit, so such a record could never be
    // verified. Counts below 1 are refused by DerivePasswordHash.
    if (iterations > MaxPasswordIterations)
        return false;
    uint8_t hash[PasswordHashBytes];
    if (!DerivePasswordHash(password.c_str(), password.length(), salt, PasswordSaltBytes, iterations, hash,
                            PasswordHashBytes))
        return false;
    out.format("%s$%d$", Scheme, iterations);
    appendHex(out, salt, PasswordSaltBytes);
    out.appendChar('$');
    appendHex(out, hash, PasswordHashBytes);
    wipeBytes(hash, sizeof hash);
    return true;
}

bool HashPassword(const String& password, String& out)
{
    out.free();
    uint8_t salt[PasswordSaltBytes];
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, salt, sizeof salt, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return false;
    return HashPasswordWithSalt(password, salt, PasswordIterations(), out);
}

// Builds a well-formed record from random bytes instead of a derived hash: IsHashedPassword
// accepts it, yet no password is known that matches. The count 1 is the lowest the parser takes.
bool LockedPassword(String& out)
{
    out.free();
    uint8_t bytes[PasswordSaltBytes + PasswordHashBytes];
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return false;
    out.format("%s$1$", Scheme);
    appendHex(out, bytes, PasswordSaltBytes);
    out.appendChar('$');
    appendHex(out, bytes + PasswordSaltBytes, PasswordHashBytes);
    return true;
}

bool HasPasswordScheme(const String& stored)
{
    const char* text = stored.c_str();
    const size_t schemeLength = std::strlen(Scheme);
    // The '$' test keeps out longer scheme names that merely begin the same way. It is reached
    // only after all of Scheme has matched, so the index stays inside the text.
    return std::strncmp(text, Scheme, schemeLength) == 0 && text[schemeLength] == '$';
}

bool ParsePasswordRecord(const String& stored, PasswordRecord& out)
{
    if (!HasPasswordScheme(stored))
        return false;
    const char* text = stored.c_str() + std::strlen(Scheme) + 1;
    long long count = 0;
    int digits = 0;
    // Ten digits fit a long long easily, so the range is checked before the cast to int. An
    // eleventh digit stays unread and fails the '$' test.
    for (; *text >= '0' && *text <= '9' && digits < 10; ++text, ++digits)
        count = count * 10 + (*text - '0');
    if (digits == 0 || *text != '$' || count < 1 || count > MaxPasswordIterations)
        return false;
    // Salt and hash are written to out as they are read, so after a false answer its contents may
    // be half filled.
    text = readHex(text + 1, out.salt, PasswordSaltBytes);
    if (!text || *text != '$')
        return false;
    text = readHex(text + 1, out.hash, PasswordHashBytes);
    if (!text || *text != 0)
        return false;
    out.iterations = int(count);
    return true;
}

bool IsHashedPassword(const String& stored)
{
    PasswordRecord record;
    return ParsePasswordRecord(stored, record);
}

bool VerifyPassword(const String& stored, const String& typed)
{
    PasswordRecord record;
    if (!ParsePasswordRecord(stored, record))
        return false;
    uint8_t hash[PasswordHashBytes];
    // The record's own count is used, so records stay valid when the default changes. The
    // comparison runs only after a successful derivation, when hash has been filled.
    bool same = DerivePasswordHash(typed.c_str(), typed.length(), record.salt, PasswordSaltBytes, record.iterations,
                                   hash, PasswordHashBytes) &&
                ConstantTimeEquals(hash, record.hash, PasswordHashBytes);
    wipeBytes(hash, sizeof hash);
    wipeBytes(record.hash, sizeof record.hash);
    return same;
}

bool ConstantTimeEquals(const void* a, const void* b, size_t n)
{
    const volatile uint8_t* x = static_cast<const volatile uint8_t*>(a);
    const volatile uint8_t* y = static_cast<const volatile uint8_t*>(b);
    uint8_t difference = 0;
    // Runs through all n bytes without an early exit, so the time does not tell where the first
    // difference lies. Bits once set in difference stay set; n = 0 answers true.
    for (size_t i = 0; i < n; ++i)
        difference = uint8_t(difference | (x[i] ^ y[i]));
    return difference == 0;
}

void WipeText(String& text)
{
    // Wipes the whole capacity, not just the length, to reach remains of longer earlier texts, and
    // does so before free gives the buffer up.
    if (char* buffer = text.buffer())
        wipeBytes(buffer, size_t(text.capacity()));
    text.free();
}
