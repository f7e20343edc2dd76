#pragma once
// The stored classes of jobs: the job item, its job parts, part references and marks, the revision records,
// the value history and the parts list, and the classes a job file holds besides (the job and its header,
// the item link, the sheets and nests with their layouts and cut paths, the selections and tallies, the
// remnant, export and estimating records). Part of the start-up, before any job or item file is read.

#include "foundation/TypeRegistry.h"

#include <cstdint>
#include <vector>

void RegisterJobClasses();

// The ids a job file may hold besides its items, parts and tables, in their registration order.
const std::vector<int32_t>& JobFileClassIds();
// The folders above the jobs (nesting, cut paths, exports, costing, the catalogue windows) register the
// creators of their rows here, from installing routines of their own; an id outside the table is ignored.
void SetJobClassFactory(int32_t typeId, TypeFactory factory);
// The rows the type registry has no creator for yet.
std::vector<int32_t> JobClassIdsWithoutFactory();

// A job file of the older layout keeps its nests as nest documents, which nesting turns into sheets: it fills
// this with its conversion (binding the document to the job's parts). Without it such nests cannot be read.
class Job;
class JobSheet;
class Persistent;
using OldNestConverter = JobSheet* (*)(Persistent* document, Job& job);
void SetOldNestConverter(OldNestConverter converter);
OldNestConverter TheOldNestConverter();
