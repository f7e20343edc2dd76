#pragma once
// Applying a specification (SpecTable.h) to a job item: for every attachment and for the item as a whole
// the row that fits the duct's shape, material, size, measure and class is found (SpecTable::findList)
// and its values handed to the job item's setters, which alone decide whether a record the user chose
// stays. The steps run in a fixed order, since later ones read what earlier ones set (the connectors'
// sizes, the gauge): measure, connectors, gauge, length, seams, stiffeners, support, splitters, air turns,
// second seams, dampers, ancillary.

class JobItem;
class ParameterSet;

// True when a row was found for every step; a step that finds none leaves its attachment as it was and
// makes the answer false, the other steps apply all the same. The none record (no rows) changes nothing.
bool applyToJobItem(const ParameterSet& specification, JobItem& item);
// Makes the item's material one the specification has rows for at the item's category bits: the material
// stays when a row has both, else the first row of the category gives it. False when the specification has
// no rows or none at the category.
bool chooseMaterial(const ParameterSet& specification, JobItem& item);
// The record form's hook: the specification's values applied to the job item the form edits.
void InstallSpecificationHooks();
