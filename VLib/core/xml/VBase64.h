#pragma once

#include <cstdint>
#include <memory>

#include <wx/string.h>

// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks): the
// exchange form of blob fields in the native XML files.

// Replaces `text` by the Base64 of the bytes. Answers false, leaving the text
// empty, only for a negative length or missing bytes with a positive length.
bool VBase64Encode(const uint8_t* bytes, int length, wxString& text);

// Decodes the text up to its first "=" or first character outside the alphabet;
// whatever follows is ignored, and a single leftover character gives nothing.
// The buffer is never null; `length` is the number of bytes decoded.
std::unique_ptr<uint8_t[]> VBase64Decode(const wxString& text, int& length);

// True when the text is complete padded Base64 that VBase64Decode takes in
// full: alphabet characters in groups of four, the last group padded with at
// most two "=", nothing after the padding. Readers of outside data use it to
// report a damaged value instead of storing a truncated one.
bool VBase64IsWellFormed(const wxString& text);
