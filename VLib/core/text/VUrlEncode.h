#pragma once

#include <cstddef>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxBufferedOutputStream;

// Percent-encoding of form bodies and URL parts. ASCII letters, digits and
// "-._~" stay as they are; every other character is written as its UTF-8
// bytes, each as "%" and two lower-case hexadecimal digits.

// The encoded text replaces `out`.
void UrlEncode(const wxString& text, wxString& out);
// The encoded text appended to the stream.
void UrlEncodeToStream(const wxString& text, wxBufferedOutputStream& stream);
// Every byte as "%" and two lower-case hexadecimal digits, appended to `out`.
void UrlEncodeUtf8Bytes(const char* bytes, size_t length, wxString& out);
// Writes the bytes percent-encoded: unreserved ASCII as it is, every other
// byte as "%" and two lower-case hexadecimal digits.
void UrlEncodeBytesToStream(const void* bytes, size_t length, wxBufferedOutputStream& stream);

// Name "=" value pairs joined by "&", both encoded, replace `out`. No names
// leave `out` as it was; arrays of different lengths are reported as an
// assertion and leave it as well.
void BuildFormBody(const wxArrayString& names, const wxArrayString& values, wxString& out);
