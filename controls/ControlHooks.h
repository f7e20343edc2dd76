#pragma once
// What the controls read of the user's units. The database sits above the controls, so it installs these
// when it has loaded its set-up; until then (and in tests) lengths are metric with 1 shown and 3 precise
// decimals.

struct ControlHooks {
    // The current database's unit system is imperial: user lengths read and show as feet and inches.
    bool (*lengthsImperial)() = nullptr;
    // The decimals of a length field: shown is the minimum number written, precision the maximum.
    void (*lengthDecimals)(int* shown, int* precision) = nullptr;
};
ControlHooks& TheControlHooks();

bool UserLengthsImperial();
void UserLengthDecimals(int* shown, int* precision);
