#pragma once

#include <map>
#include <vector>

#include <wx/string.h>

class KSchema;

// The captions under which a chooser lists the schema's fields: each field's
// column name, and where two or more of the given fields share one (ignoring
// case), that name followed by the unit the field's values are shown in, as
// forms label it, or else the kind of value it holds: "OG (SG)", "OG (Plato)",
// "Secondary (days)", "Secondary (date)". Units follow the display-unit
// options as they are when asked.
std::map<int, wxString> VColumnCaptions(const KSchema& schema, const std::vector<int>& fieldIds);
