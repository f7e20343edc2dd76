#pragma once
// The further duct fittings install their classes' factories in the item class table at start-up, before
// the table registers them (RegisterItemClasses).

void InstallFurtherItemClasses();
