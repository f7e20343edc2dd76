#include "framework/User.h"

#include "framework/PasswordHash.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"

#include <windows.h>

#include <vector>

namespace {

enum : int { TextSystemUser = 1871, TextComputer = 3594 };

// The older files' scrambling key and masks: every key byte has its top bit set and the masks do not, so
// no character of plain ASCII scrambles to a zero byte (the stored text would end there).
const uint8_t ScrambleKey[16] = {0xB3, 0x9E, 0xC4, 0x81, 0xF7, 0xA2, 0xD9, 0x8C,
                                 0xE5, 0x90, 0xBB, 0xC6, 0x87, 0xFA, 0xA9, 0xD4};
const uint8_t ScrambleMaskEven = 0x3C;
const uint8_t ScrambleMaskOdd = 0x69;

void appendInt(std::vector<uint8_t>& bytes, int32_t value)
{
    uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(v >> (8 * i)));
}

// A text as the archive stores it: its length with the terminator, the characters and the zero byte.
void appendText(std::vector<uint8_t>& bytes, const String& text)
{
    appendInt(bytes, text.length() + 1);
    const char* c = text.c_str();
    bytes.insert(bytes.end(), c, c + text.length() + 1);
}

} // namespace

uint32_t Crc32(const void* data, size_t n, uint32_t crc)
{
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    const uint8_t* p = static_cast<const uint8_t*>(data);
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

int32_t OlderUserCheckValue(const User& user)
{
    uint32_t value = uint32_t(user.id) * 2654435761u;
    value ^= user.rights * 40503u;
    value ^= uint32_t(user.name.length()) << 11;
    value ^= uint32_t(user.password.length()) << 23;
    return int32_t(value ^ 0x20039801u);
}

int32_t UserCheckValue(const User& user)
{
    std::vector<uint8_t> part;
    appendText(part, user.name);
    appendText(part, user.password);
    appendInt(part, int32_t(user.rights));
    appendInt(part, user.id);
    uint32_t crc = Crc32(part.data(), part.size());
    SecureZeroMemory(part.data(), part.size());
    return int32_t(crc);
}

User::User(int userId) : id(userId) {}

User::~User()
{
    WipeText(password);
}

int User::io(Archive& archive)
{
    // Reading, every field of part 1 must be there: a fresh record's empty password and zero rights and id
    // must never stand in for fields a damaged part length left unread.
    bool whole = true;
    auto present = [&](uint32_t bytes) { whole = whole && archive.holds(bytes); };
    int32_t storedRights = int32_t(rights);
    present(4);
    archive.ioString(name);
    present(4);
    archive.ioString(password);
    present(8);
    archive.ioInt(storedRights);
    archive.ioInt(id);
    rights = unsigned(storedRights);
    archive.endFixedPart();

    // The value guards against damage, not against forgery: the users folder is protected by its
    // permissions. Older files carry the older derivation, recognised by a password not in our scheme.
    const bool hashed = HasPasswordScheme(password);
    const int32_t check = hashed ? UserCheckValue(*this) : OlderUserCheckValue(*this);
    // A part 2 too short for the value leaves it as it was: reading, it starts as one that cannot pass.
    int32_t stored = archive.isWriting() ? check : ~check;
    archive.ioInt(stored);
    if (archive.isReading() && (!whole || stored != check || (hashed && !IsHashedPassword(password)))) {
        rights = 0;
        archive.failDamaged();
    }
    return archive.endBlock();
}

int User::setRights(unsigned value, unsigned mask, const User& editor)
{
    if (!editor.isAdministrator())
        return 0;
    rights = (rights & ~mask) | (value & mask);
    return 1;
}

int User::assignFrom(const User& stored, const User& editor)
{
    if (!name.equals(stored.name))
        return 0;
    bool same;
    if (stored.hasScrambledPassword()) {
        // Scrambling is its own inverse; the scratch record wipes the plain text as it goes.
        User scratch;
        scratch.password = stored.password;
        scratch.scramble();
        same = scratch.password.length() == password.length() &&
               ConstantTimeEquals(scratch.password.c_str(), password.c_str(), size_t(password.length()));
    } else {
        same = VerifyPassword(stored.password, password);
    }
    if (!same)
        return 0;
    id = stored.id;
    if (editor.isAdministrator())
        rights = stored.rights;
    return 1;
}

String User::displayName() const
{
    if (!name.isEmpty())
        return String(name);
    String label, who;
    String login = UserName();
    if (!login.isEmpty()) {
        label = TheDictionary().text(TextSystemUser);
        who = login;
    } else {
        label = TheDictionary().text(TextComputer);
        who = ComputerName();
    }
    String text;
    text.format("%s \"%s\"", label.c_str(), who.c_str());
    return text;
}

int User::setPassword(String& typed)
{
    String hashed;
    const bool made = HashPassword(typed, hashed);
    WipeText(typed);
    if (!made)
        return 0;
    WipeText(password);
    password = hashed;
    return 1;
}

bool User::hasScrambledPassword() const
{
    // An empty text is an older user without a password, which the older program let in.
    return !IsHashedPassword(password);
}

void User::scramble()
{
    for (int i = 1; i <= password.length(); ++i) {
        const int k = i - 1;
        uint8_t c = uint8_t(*password.at(i));
        c ^= ScrambleKey[k % 16];
        c ^= k % 2 == 0 ? ScrambleMaskEven : ScrambleMaskOdd;
        *password.at(i) = char(c);
    }
}

User& TheUser()
{
    static User user(0);
    return user;
}

const User& BuiltInAdministrator()
{
    struct BuiltIn : User {
        BuiltIn() : User(-1)
        {
            name = "Administrator";
            rights = RightAdministrator;
        }
    };
    static const BuiltIn administrator;
    return administrator;
}
