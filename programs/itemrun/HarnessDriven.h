#pragma once
// --part and --dimension: the dimension-driven item (class 1998) on a job part read from a DXF file, with
// driving dimensions as the dimension editor makes them.
//
// A dimension is "KIND,ISLAND,ELEMENT,POINT[,ISLAND2,ELEMENT2,POINT2]=VALUE": the kind (1 horizontal,
// 2 vertical, 3 aligned, 4 radial), the anchor's island and element (0-based, contour elements) and
// point kind (1 start, 2 end, 3 middle, 4 centre); with a second anchor the dimension runs between the
// two, without one it lies on the element (aligned: its ends, radial: its centre and middle). VALUE is the
// parameter's value (a special value 1000000 + n with the special-value list of the dimension list).

#include <string>
#include <vector>

class Item;
class JobItem;

struct DimensionFixture {
    int kind = 0;
    int anchors[2][3] = {{-1, -1, -1}, {-1, -1, -1}};
    double value = 0;
};

// False for a text that is not a dimension.
bool ParseDimensionFixture(const char* text, DimensionFixture& out);
// The DXF file's entities as the job item's first job part; false, with the reason, when it cannot be read.
bool ReadJobPart(const std::string& path, JobItem& jobItem, std::string& error);
// The dimensions as parameters of the item (class 1998) on the job item's first part; false, with the
// reason, for another class or an anchor the part does not have.
bool AddDimensions(const std::vector<DimensionFixture>& dimensions, JobItem& jobItem, Item& item, std::string& error);
