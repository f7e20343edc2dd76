#pragma once
// The tees on tapered mains read the same dimensions from a dimension record: one map, by pattern number,
// from record dimension numbers to the main's and the first two branches' dimensions.

class DimensionRecord;
class Item;

// Record dimension into dimension for the item's pattern number, in the map's order (a later step
// overwrites an earlier one); takeRecordDimension skips missing, inactive and locked dimensions.
void TakeTaperedTeeRecordDimensions(Item& item, const DimensionRecord& record);
