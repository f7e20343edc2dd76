#pragma once
// Blocks the memory pool handed out and that were not given back yet, by every thread. Tests read it around
// an object's life to tell who deleted what, since the toolchain has no leak checker.
long long MemoryPoolLiveBlocks();
