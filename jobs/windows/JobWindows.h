#pragma once
// The job windows' part of the programs' start-up: the record form's silencer field and the answers the job
// model asks of windows (jobs/JobHooks.h).
void InstallJobWindows();
