#pragma once

#include <functional>

#include <wx/arrstr.h>

class wxWebView;

// Files dropped anywhere on the program's windows open through one handler
// the application installs. Drop targets that take other data too (record
// lists and folder trees) hand a drop of files on to it.
using VDroppedFilesHandler = std::function<void(const wxArrayString& paths)>;
void VSetDroppedFilesHandler(VDroppedFilesHandler handler);

// Gives the paths to the handler once the drop has ended: opening files
// asks and shows progress, which must not run inside the toolkit's drag.
// False without a handler.
bool VOpenDroppedFiles(const wxArrayString& paths);

// The web view takes no drops of its own, so that a drop on it reaches the
// window that holds it.
void VLeaveDropsToParent(wxWebView& view);
