#pragma once
// The stored classes of the job item and sheet lists, registered at start-up with the item windows' own.
void RegisterDetailListClasses();
