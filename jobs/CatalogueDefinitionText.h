#pragma once
// A line of a catalogue definition file (catalogs.txt, often typed in a spreadsheet): the new item's name,
// then the dimensions of the template's unlocked parameters in their shown order, comma separated, blanks
// around each field allowed. Plain C++ only, so that what such a file can hold is fuzzed natively too.

#include <string>
#include <vector>

struct CatalogueDefinitionLine {
    std::string name;
    std::vector<std::string> fields;   // trimmed; a separator that ends the line starts no field
};

// false for a line that makes no item: empty, a remark (";" first), or without a name.
bool ReadCatalogueDefinitionLine(const std::string& text, CatalogueDefinitionLine& line);
// A field as a real number with '.', within the working range; false for anything else.
bool ReadCatalogueDimension(const std::string& field, double& value);
