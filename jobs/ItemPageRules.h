#pragma once
// The rules of the item property pages that need no window: what a new item takes from the job, the
// parts' material question after a material change, the parts page's wrap-around, and how a chosen
// picture is stored.

#include "foundation/String.h"

class Job;
class JobItem;

// Whether the item is made of a material at all: it has an item object or parts of its own.
bool JobItemTakesMaterial(const JobItem& item);

// A new item's defaults: with the material shown, an item without material or gauge takes the job's
// default pair (made valid against the material table; none when the item takes no material) and so do its
// parts without one; with the quantity shown a negative quantity and the parts' negative or unlimited
// counts become 0. Answers whether anything changed.
bool PrepareNewItem(JobItem& item, const Job& job, bool materialShown, bool quantityShown);

// After the item's material changed: true (and the pair) when every non-insulation part has one and the
// same material and gauge and it differs from the item's, which the page then asks about.
bool PartsShareOtherMaterial(const JobItem& item, int& material, int& gauge);

// The parts page's next part: from the last to the first and back.
int WrappedPartIndex(int index, int count, int step);

// What the item keeps as its picture path for a chosen file: "./name.bmp" in the folder of the page's
// picture, nothing when its name is that picture's own (the default applies), the file name alone in the
// database or images folder, else the full path. Folders with or without their closing '/'.
String StoredPicturePath(const char* chosen, const char* pagePicture, const char* databaseFolder,
                         const char* imagesFolder);
