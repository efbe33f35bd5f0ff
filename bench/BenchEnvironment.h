#pragma once

#include <wx/string.h>

#include "datagen/DataFolder.h"

namespace benchmark {
class State;
}

// The ground every case stands on: the toolkit's base, the application's
// resources and options as the program starts them, and a temporary folder
// that HOME and the data folder point into, so that a run never touches a
// real user's files. Every report of the data layer (an error, a failed
// assertion) is collected: a case that provokes one fails.
bool StartBenchEnvironment();
// Removes the temporary folder with everything the cases wrote into it, or
// keeps it and says where it is.
void StopBenchEnvironment(bool keepFolder);

// A subfolder of the temporary folder, created when missing; ends in "/".
wxString BenchFolder(const wxString& name);

// The data folder this run generates; the command line may change its size
// and seed before the first case runs.
DataFolderSpec& RunSpec();

// True when the step succeeded and the data layer reported nothing since the
// last check; otherwise the case is marked failed with what went wrong.
bool StepSucceeded(benchmark::State& state, bool succeeded, const char* step);
