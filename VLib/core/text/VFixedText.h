#pragma once

#include <cstddef>

// Texts held inline in records: 32-bit characters ended by a 0, in a buffer
// of a fixed number of characters.
static_assert(sizeof(wchar_t) == 4, "fixed texts are made of 32-bit characters");

// The number of characters before the terminating 0, looking at no more than
// `capacity` of them (a buffer read from outside may lack its 0).
size_t VTextLength(const wchar_t* text, size_t capacity);

// Copies what fits of the zero-terminated source (at most capacity - 1
// characters) and the terminating 0; answers the characters copied. A
// capacity of 0 copies nothing.
size_t VTextCopy(wchar_t* target, size_t capacity, const wchar_t* source);
