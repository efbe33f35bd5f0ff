#pragma once

#include <cstddef>

class wxBufferedOutputStream;

// Writes the bytes percent-encoded: ASCII letters, digits and "-._~" as they
// are, every other byte as "%" and two lower-case hexadecimal digits.
void UrlEncodeBytesToStream(const void* bytes, size_t length, wxBufferedOutputStream& stream);
