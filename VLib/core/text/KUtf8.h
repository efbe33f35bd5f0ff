#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

// UTF-8 conversion that never drops text: a character that is no Unicode
// scalar value, and every malformed byte sequence, becomes U+FFFD. (The
// toolkit's strict converter answers nothing at all for such input.)
namespace KUtf8 {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsScalarValue(uint32_t codePoint);
void AppendCodePoint(std::string& bytes, uint32_t codePoint);
std::string Encode(const wxString& text);
// Encode's bytes appended to `bytes`.
void AppendEncoded(std::string& bytes, const wxString& text);
wxString Decode(const char* bytes, size_t length);

// Checks bytes for well-formed UTF-8 piece by piece; a sequence may be split
// between two pieces.
class Validator {
public:
    void Add(const unsigned char* bytes, size_t length);
    // Every byte so far was part of a well-formed sequence, and none is left open.
    bool IsValid() const { return valid_ && needed_ == 0; }

private:
    bool valid_ = true;
    int needed_ = 0;  // continuation bytes still to come
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

}  // namespace KUtf8
