/*
 * Measures and copies zero-terminated wide texts within a given capacity.
 */
#include "VLib/core/text/VFixedText.h"

size_t VTextLength(const wchar_t* text, size_t capacity) {
    size_t length = 0;
    while (length < capacity && text[length] != 0)
        ++length;
    return length;
}

size_t VTextCopy(wchar_t* target, size_t capacity, const wchar_t* source) {
    if (capacity == 0)
        return 0;
    // Keeps one place for the 0: with capacity 4, "abcde" is cut to "abc".
    const size_t count = VTextLength(source, capacity - 1);
    for (size_t i = 0; i < count; ++i)
        target[i] = source[i];
    target[count] = 0;
    return count;
}
