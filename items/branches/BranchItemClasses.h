#pragma once
// The branches and tees install their classes' factories in the item class table at start-up, before the
// table registers them (RegisterItemClasses).

void InstallBranchItemClasses();
