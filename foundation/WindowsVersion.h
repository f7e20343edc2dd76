#pragma once
// What the drawing code needs to know about the platform it runs on.

// True on the NT family; false when the platform will not say.
bool IsWindowsNT();
// The largest drawing coordinate outside the NT family (32512); 0 means no limit.
int GdiCoordinateLimit();
