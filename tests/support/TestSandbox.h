#pragma once

#include <wx/string.h>

// Every test process runs in a sandbox: HOME and the data folder point into a
// fresh temporary folder, never at a real user's; the resources folder is the
// one the build assembled (VPaths::ResourcesFolder).
void SetUpTestSandbox();
void TearDownTestSandbox();
const wxString& TestSandboxDir();

// The source tree, for fixtures and shipped resources.
wxString SourcePath(const wxString& relative);
