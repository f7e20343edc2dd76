#pragma once
// The stored classes of nesting: the option records with the database's nesting member, and the nest part
// list and layout classes given to the job file's class table. Part of the start-up, after
// RegisterJobClasses and RegisterCutPathClasses.

void RegisterNestingClasses();

// Fills the record context's hooks on sheets, layouts and their parts (part of RegisterNestingClasses).
void InstallSheetRecordContext();
