#pragma once
// The start-up step that makes the database's stored classes known to the archive readers: the database
// itself, its settings records and the small records that live here. Each data table's subsystem
// registers its own classes (and its table with RegisterDatabaseTable) in its own registration.

void RegisterPersistentClasses();
