#pragma once
// The stored classes of cut paths (the links, the paths and their lists), given to the job file's class
// table. Part of the start-up, after RegisterJobClasses and RegisterMachineTables.

void RegisterCutPathClasses();
