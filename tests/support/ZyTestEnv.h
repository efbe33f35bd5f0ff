#pragma once

#include <wx/string.h>

// Every test process runs in a sandbox: HOME, the data folder and the
// resources folder point into a fresh temporary folder, never at a real user's.
void SetUpTestSandbox();
void TearDownTestSandbox();
const wxString& TestSandboxDir();

// The source tree, for fixtures and shipped resources.
wxString SourcePath(const wxString& relative);
