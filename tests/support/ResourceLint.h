#pragma once

#include <map>

#include <wx/arrstr.h>
#include <wx/string.h>

class KResource;

// Checks of a resource file's contents. Each answers one line per problem,
// naming the resource; none for a sound file. They read the records as the
// file holds them, so load it with KDb::LoadFile (KResource::Load would
// repair the ids first).
namespace resourcelint {

// Every resource has an id above 0 that no other resource of any table has.
wxArrayString CheckIds(KResource& file);

// Strings, menus and options are named by symbols (a letter or "_", then
// letters, digits and "_"), unique within their table. A field's name may be
// empty (a resource that only gives texts); otherwise it must serve as an XML
// tag: a letter or "_", then letters, digits, "_", "." and inner blanks, no
// "-". Whether a schema's field names shadow each other is the model's check.
wxArrayString CheckNames(KResource& file);

// Every option has one of the four types and a default its type can read:
// integers and doubles (with ".") as numbers or empty, dates always empty.
wxArrayString CheckOptions(KResource& file);

// Each listed string exists and its "Value" takes the arguments of the
// listed sample format (VSamePlaceholders).
wxArrayString CheckFormats(KResource& file, const std::map<int, wxString>& formats);

// The list of format strings and their callers' arguments: lines "RID<tab>sample
// format", "#" starting a comment. Problems reading it are appended to `errors`.
std::map<int, wxString> ReadFormatList(const wxString& path, wxArrayString& errors);

}  // namespace resourcelint
