#pragma once
// The user editor's rules, apart from its windows: the names and key letters of the rights bits, the
// access text and legend, the row order of the user list, the two right lists of the details dialog,
// and the refusals that keep every account able to log in and one administrator always there.

#include "foundation/String.h"

#include <vector>

class User;
class UserList;

// Bit 0 is the administrator; bits 1 to 30 may carry a name. 32 letters, the first 31 used.
constexpr int RightBitCount = 32;
constexpr int LastAccessBit = 30;
extern const char* const RightKeyLetters;
// The name of a bit, null when it has none.
const char* RightName(int bit);

// The key letters of the bits 0 to 30 the mask holds, in bit order; a bit without a name gives a blank.
String AccessText(unsigned mask);
// "Access:" and one line "\n  %c = %s" per named bit.
String AccessKeyLegend();

// The user list's columns.
enum : int { ColumnUser = 0, ColumnId = 1, ColumnAccess = 2 };
// Three-way order of two users by a column: names naturally without case, ids, administrators last.
int CompareUsers(const User& a, const User& b, int column);

// The two lists of the details dialog: what may be granted (every named bit 1 to 31) and what the mask
// grants (named bits 1 to 30), as bit numbers in bit order.
std::vector<int> GrantableRights();
std::vector<int> GrantedRights(unsigned mask);
// ">>" grants the selected right unless it is already granted; "<<" takes back a selected one. -1: none
// selected.
bool MayGrant(int selectedBit, const std::vector<int>& granted);
bool MayTakeBack(int selectedGranted);

// Why a name cannot be stored for the user: null when it can. Logins find users by name, so an empty name
// or one another user of the list has (compared without case) would give an account that cannot log in
// or that shadows another.
const char* NameRefusal(const String& name, const User& user, const UserList& list);
// Why the user's rights cannot become newMask: null when they can. Nobody could run the editor again once
// the last administrator loses the bit.
const char* RightsRefusal(const User& user, unsigned newMask, const UserList& list);
// Why the user cannot be deleted by the logged-in user: null when it can. The list is the one before this
// deletion (users deleted earlier in the same command are already gone from it).
const char* DeletionRefusal(const User& user, const User& loggedIn, const UserList& list);
