#pragma once
// The non-duct and sheet-metal items install their classes' factories in the item class table at
// start-up, before the table registers them (RegisterItemClasses).

void InstallNonDuctItemClasses();
