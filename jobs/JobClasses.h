#pragma once
// The stored classes of jobs: the job item, its job parts, part references and marks, the revision records,
// the value history and the parts list. Part of the start-up, before any job or item file is read.

void RegisterJobClasses();
