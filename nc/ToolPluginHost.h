#pragma once
// The tool table windows reach the machine's post-processor plug-in through this host.

// Installs the loader of tables/machines/ToolPluginSupport.h. Called once at start-up.
void InstallToolPluginHost();
