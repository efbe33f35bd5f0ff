#pragma once

#include <wx/string.h>

class KData;
class VListColumns;

// Writes a list as an HTML page titled `title` (title and heading escaped):
// one row per record in the given columns, sorted by them except the mash
// steps, which keep the order of their mash. The file is written over; false
// when it cannot be opened or written.
bool VWriteListAsHtml(const wxString& path, KData& list, const VListColumns& columns, const wxString& title);
