#pragma once

#include <functional>

#include <wx/arrstr.h>

class ZYTableStore;

// Moves the data to a folder the user chooses: every table is saved first,
// then the data folder's files are copied there and checked; only then does
// the new folder become the data folder, of this run and the next. The report
// folders follow it; `quit` is offered afterwards, to start again from there.
void MoveDataFolder(ZYTableStore& tables, wxArrayString& reportFolders, const std::function<void()>& quit);
