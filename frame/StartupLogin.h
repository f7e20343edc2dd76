#pragma once
// The start-up's login and what follows it: the logged-in user's rights answer the database's rights
// question, and the data tables are read once the user is known, with the geometry connected to their
// units and tolerances.

#include "foundation/String.h"

class Window;

// Without a users folder the installation is single-user: TheUser gets every right and no one is asked.
// Otherwise the login dialog (three attempts) over the frame, with the last user's name preset; on success
// lastUser takes the name. Answers 1 to go on, 0 to end the program.
int LogInAtStartup(Window* frame, String& lastUser);

// The database asks TheUser for rights from now on.
void ConnectUserRights();

// Connects the geometry to the database's set-up and tables and reads every table from the database
// folder. Answers Database::loadAll's answer.
int LoadDatabaseAfterLogin();
