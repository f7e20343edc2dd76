#pragma once
// The stored classes of nesting that job files hold, given to the job's class table (SetJobClassFactory).
// Part of the start-up, after RegisterJobClasses and before any job or remnant file is read.

void RegisterNestingClasses();
