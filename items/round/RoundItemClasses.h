#pragma once
// The round straights and bends install their classes' factories in the item class table at start-up,
// before the table registers them (RegisterItemClasses).

void InstallRoundItemClasses();
