#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// The web engine's content processes that this program started, found
// through /proc.
std::vector<pid_t> ZyWebEngineProcesses();

// Whether the process has a file mapped whose name starts with the prefix
// (a module it loaded).
bool ZyProcessMapsFile(pid_t pid, const std::string& namePrefix);
