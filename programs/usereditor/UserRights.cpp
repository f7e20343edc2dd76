#include "programs/usereditor/UserRights.h"

#include "controls/UserList.h"
#include "framework/User.h"

namespace {

const char* const NamedRights[] = {"Administrator",           "Edit Database",     "Edit Reports",  "Change Password",
                                   "Change Pattern Defaults", "Break File Locks", "Purge Database"};
constexpr int NamedRightCount = int(sizeof(NamedRights) / sizeof(NamedRights[0]));

bool grants(unsigned mask, int bit)
{
    const unsigned b = 1u << bit;
    return (mask & b) == b;
}

int administratorCount(const UserList& list)
{
    int n = 0;
    for (int i = 0; i < list.count(); ++i)
        n += list.at(i)->isAdministrator() ? 1 : 0;
    return n;
}

} // namespace

const char* const RightKeyLetters = "ADRLPBU                         ";

const char* RightName(int bit)
{
    return bit >= 0 && bit < NamedRightCount ? NamedRights[bit] : nullptr;
}

String AccessText(unsigned mask)
{
    String text;
    for (int bit = 0; bit <= LastAccessBit; ++bit)
        if (grants(mask, bit))
            text.appendChar(RightKeyLetters[bit]);
    return text;
}

String AccessKeyLegend()
{
    String text("Access:");
    for (int bit = 0; bit <= LastAccessBit; ++bit)
        if (const char* name = RightName(bit))
            text.appendFormat("\n  %c = %s", RightKeyLetters[bit], name);
    return text;
}

int CompareUsers(const User& a, const User& b, int column)
{
    switch (column) {
    case ColumnUser:
        return a.name.compareNatural(b.name.c_str(), true);
    case ColumnId:
        return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
    case ColumnAccess:
        // Only the administrator bit orders the access column.
        return (a.isAdministrator() ? 0xFFFF : 0) - (b.isAdministrator() ? 0xFFFF : 0);
    default:
        return 0;
    }
}

std::vector<int> GrantableRights()
{
    std::vector<int> bits;
    for (int bit = 1; bit < RightBitCount; ++bit)
        if (RightName(bit))
            bits.push_back(bit);
    return bits;
}

std::vector<int> GrantedRights(unsigned mask)
{
    std::vector<int> bits;
    for (int bit = 1; bit <= LastAccessBit; ++bit)
        if (RightName(bit) && grants(mask, bit))
            bits.push_back(bit);
    return bits;
}

bool MayGrant(int selectedBit, const std::vector<int>& granted)
{
    if (selectedBit < 0)
        return false;
    for (int bit : granted)
        if (bit == selectedBit)
            return false;
    return true;
}

bool MayTakeBack(int selectedGranted)
{
    return selectedGranted >= 0;
}

const char* NameRefusal(const String& name, const User& user, const UserList& list)
{
    String trimmed(name);
    trimmed.trim(0);
    if (trimmed.isEmpty())
        return "A user must have a login name";
    for (int i = 0; i < list.count(); ++i) {
        const User* other = list.at(i);
        if (other != &user && other->name.equalsNoCase(trimmed.c_str()))
            return "Another user already has this login name";
    }
    return nullptr;
}

const char* RightsRefusal(const User& user, unsigned newMask, const UserList& list)
{
    if (user.isAdministrator() && !(newMask & RightAdministrator) && administratorCount(list) <= 1)
        return "The last administrator must stay an administrator";
    return nullptr;
}

const char* DeletionRefusal(const User& user, const User& loggedIn, const UserList& list)
{
    if (user.id == loggedIn.id)
        return "You cannot delete the user you are logged in as";
    if (user.isAdministrator() && administratorCount(list) <= 1)
        return "The last administrator cannot be deleted";
    return nullptr;
}
