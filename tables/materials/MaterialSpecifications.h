#pragma once
// The specifications choose their rows by material (condition 3000), so a material copied or deleted on
// the material page changes them too. Their table lies in a later layer, which installs this service at
// start-up; without it the page leaves the specifications alone.

#include "database/RecordTable.h"
#include "tables/materials/ParameterSet.h"

#include <memory>
#include <vector>

using SpecificationRecords = RecordTable<ParameterSet>;

struct MaterialSpecificationService {
    // A working copy of the database's specifications; none while the database has no such table.
    std::unique_ptr<SpecificationRecords> (*copyOfDatabase)() = nullptr;
    // The copy's records become the database's; the table is saved when save.
    void (*commit)(const SpecificationRecords& copy, bool save) = nullptr;
};
MaterialSpecificationService& TheMaterialSpecificationService();

constexpr int MaterialConditionId = 3000;
// The specifications of the table that have a row for the material.
std::vector<ParameterSet*> SpecificationsWithMaterial(const SpecificationRecords& table, int material);
