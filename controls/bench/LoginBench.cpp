// One login check as the login dialog's OK runs it: the user list is read from a users folder of a few
// users and the typed password is checked against the stored hash (PBKDF2-HMAC-SHA256 at the product's
// iteration count). The figure is what a user waits after OK, and what a guesser pays per guess.
// Usage: bench_LoginBench [rounds]   (default 5)

#include "controls/UserList.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"
#include "framework/PasswordHash.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = std::max(1, argc > 1 ? std::atoi(argv[1]) : 5);
    RegisterType<User>(User::TypeId);

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "login_bench_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    UserList& list = TheUserList();
    list.setFolder(folder.c_str());

    const char* names[] = {"Ann", "Bob", "Cleo", "Dev"};
    auto start = Clock::now();
    for (int i = 0; i < 4; ++i) {
        User user(i);
        user.name = names[i];
        user.rights = RightChangeShared;
        String typed("correct horse");
        user.setPassword(typed);
        list.save(user);
    }
    const double hashing = Seconds(start) / 4;

    std::vector<double> good, bad;
    int granted = 0;
    for (int r = 0; r < rounds; ++r) {
        for (bool right : {true, false}) {
            User typed;
            typed.name = "Cleo";
            typed.password = right ? "correct horse" : "wrong horse";
            start = Clock::now();
            const bool ok = list.authenticate(typed);
            (right ? good : bad).push_back(Seconds(start));
            granted += ok ? 1 : 0;
        }
    }
    std::sort(good.begin(), good.end());
    std::sort(bad.begin(), bad.end());

    std::printf("PBKDF2-HMAC-SHA256, %d iterations, 4 users in the folder, %d rounds\n", PasswordIterations(), rounds);
    std::printf("setting a password (hash with a new salt): %.3f s\n", hashing);
    std::printf("login check, right password: median %.3f s, best %.3f s\n", good[good.size() / 2], good.front());
    std::printf("login check, wrong password: median %.3f s, best %.3f s\n", bad[bad.size() / 2], bad.front());
    std::printf("granted %d of %d right attempts\n", granted, rounds);

    for (int i = 0; i < 4; ++i)
        DeleteFileA(list.fileName(i).c_str());
    RemoveDirectoryA(folder.c_str());
    return granted == rounds ? 0 : 1;
}
