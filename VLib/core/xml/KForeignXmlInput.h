#pragma once

#include <wx/string.h>

class KStream;

// Opens another program's XML file for the foreign-XML reader (the stream in
// foreign mode). Whatever stands before the XML declaration is passed over.
// The text is read as UTF-8 when the declaration names UTF-8 or, when it
// names no encoding, when its bytes are well-formed UTF-8; otherwise as
// Windows-1252 (which also reads ISO-8859-1). False when the file cannot be
// opened.
bool OpenForeignXml(KStream& stream, const wxString& path);

// Whether OpenForeignXml reads the file as UTF-8; false when the file cannot
// be opened.
bool ReadsAsUtf8(const wxString& path);
