#pragma once
// One user of a shared installation: a name, a stored password, the rights bits and the id that names the
// user's file ("<id>.idu" in the users folder). The logged-in user is TheUser; every change of shared data
// asks TheUser().hasRights first.
//
// Passwords are stored only as salted slow hashes (PasswordHash.h). Files of the older form, whose
// passwords were merely scrambled, still read: their users log in once against the unscrambled text and
// their files are then written again hashed.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

// Rights bits: a user is granted a mask when it holds every bit of it.
enum : unsigned {
    RightAdministrator = 1, RightChangeShared = 2, RightMenus = 4, RightOwnPassword = 8, RightCatalogue = 16,
    RightLocks = 32, RightMoreMenus = 64, RightsAll = 0xffffffffu
};

class User : public Persistent {
public:
    static constexpr int32_t TypeId = 20039801;

    explicit User(int id = 0);
    // The password text is wiped, not merely freed.
    ~User() override;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    int32_t typeId() const override { return TypeId; }
    // First name, password, rights and id, then the check value. Reading marks the archive damaged
    // (error 64) and clears the rights when part 1 is not there whole, when the check value is missing or
    // does not match, or when a hashed password does not parse (its count out of bounds included).
    int io(Archive& archive) override;

    bool isAdministrator() const { return (rights & RightAdministrator) != 0; }
    bool hasRights(unsigned mask) const { return (rights & mask) == mask; }
    // Only an administrator may change rights: the masked bits take value's bits. 0 when refused.
    int setRights(unsigned value, unsigned mask, const User& editor);
    // This record holds what was typed (name and password in the clear). When stored has the same name
    // (case counts) and the typed password is stored's, this record takes stored's id, and its rights when
    // the editor is an administrator; 1. Otherwise 0 and nothing changes.
    int assignFrom(const User& stored, const User& editor);
    // The name, or for an unnamed user the system's login name (else the computer name) with a label.
    String displayName() const;

    // Replaces the stored password by the hash of typed, which is wiped; 0 (nothing changed) when the
    // system cannot hash.
    int setPassword(String& typed);
    // The stored password is one of the older scrambled form.
    bool hasScrambledPassword() const;
    // The older form's scrambling of the password, in place; its own inverse. Kept to read older files.
    void scramble();

    unsigned rights = 0;
    String name;
    // The stored form (a hash, or scrambled in older files); in a record that holds a login attempt, the
    // typed text until the attempt is decided.
    String password;
    int id = 0;
};

// The process-wide logged-in user (id 0, no rights until the login).
User& TheUser();
// The built-in administrator, which edits on behalf of the program (first administrator, logins); it
// has no password and is never stored.
const User& BuiltInAdministrator();

// The check value of an older file (derived from the id, the rights and the lengths of the name and the
// scrambled password) and of a current one (the CRC-32 of part 1 as stored).
int32_t OlderUserCheckValue(const User& user);
int32_t UserCheckValue(const User& user);
uint32_t Crc32(const void* data, size_t n, uint32_t crc = 0);
