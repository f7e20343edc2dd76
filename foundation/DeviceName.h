#pragma once
// Names the platform opens as devices, not files. Plain C++ only, so the readers that check the names they
// take from outside files are fuzzed natively with it.

// Whether the platform takes the name for one of its devices whatever folder it stands in: CON, PRN, AUX,
// NUL, CONIN$, CONOUT$, CLOCK$, COM1 to COM9 and LPT1 to LPT9, and COM and LPT with a superscript 1, 2 or 3
// (bytes 0xB9, 0xB2, 0xB3 of the ANSI code page), in any case, with or without an extension; blanks before
// the extension do not count. A path counts by its last part (the folders, and a drive before a colon, do
// not change what it opens); a name in the device namespace ("\\.\COM1", "//./pipe/x") is always one, and
// one given unchanged by "\\?\" counts by what follows.
bool IsDeviceName(const char* name);
