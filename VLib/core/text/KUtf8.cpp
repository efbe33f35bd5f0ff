/*
 * Converts between wxString and UTF-8 bytes, and checks bytes for well-formedness. Encoding passes
 * each character to one code point writer; decoding takes a sequence at a time, led by its first
 * byte, and puts the replacement character for each piece it cannot read. The validator works
 * apart from both: it keeps its place inside a sequence between calls, so pieces have to be added
 * in stream order, and it reports without changing anything.
 */
#include "VLib/core/text/KUtf8.h"

namespace KUtf8 {

bool IsScalarValue(uint32_t codePoint) { return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF); }

void AppendCodePoint(std::string& bytes, uint32_t codePoint) {
    if (!IsScalarValue(codePoint))
        codePoint = kReplacement;
    // The ranges are tried from the shortest form up, so a code point gets its shortest encoding:
    // U+20AC falls in the third range and becomes E2 82 AC.
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string Encode(const wxString& text) {
    std::string bytes;
    // One byte per character is a starting size; text beyond ASCII makes the string grow.
    bytes.reserve(text.length());
    AppendEncoded(bytes, text);
    return bytes;
}

void AppendEncoded(std::string& bytes, const wxString& text) {
    for (const wxUniChar character : text)
        AppendCodePoint(bytes, character.GetValue());
}

wxString Decode(const char* bytes, size_t length) {
    const auto* source = reinterpret_cast<const unsigned char*>(bytes);
    wxString text;
    text.reserve(length);
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = source[i];
        if (lead < 0x80) {
            text += wxUniChar(static_cast<unsigned>(lead));
            ++i;
            continue;
        }
        size_t size = 0;
        uint32_t codePoint = 0;
        // The least code point that needs a sequence of this size; a lower result means an
        // overlong form, such as C0 80, which decodes to 0.
        uint32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            size = 2, codePoint = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            size = 3, codePoint = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            size = 4, codePoint = lead & 0x07, smallest = 0x10000;
        } else {
            text += wxUniChar(kReplacement);
            ++i;
            continue;
        }
        size_t taken = 1;
        // Stops before a byte that continues nothing, so that byte is read again as a lead: E2 82
        // 41 gives one U+FFFD and then "A".
        while (taken < size && i + taken < length && (source[i + taken] & 0xC0) == 0x80) {
            codePoint = (codePoint << 6) | (source[i + taken] & 0x3F);
            ++taken;
        }
        const bool complete = taken == size && codePoint >= smallest && IsScalarValue(codePoint);
        text += wxUniChar(complete ? codePoint : kReplacement);
        i += taken;
    }
    return text;
}

}  // namespace KUtf8

void KUtf8::Validator::Add(const unsigned char* bytes, size_t length) {
    // Nothing sets valid_ back to true, so after the first bad byte later pieces are ignored.
    for (size_t i = 0; i < length && valid_; ++i) {
        const unsigned char byte = bytes[i];
        if (needed_ > 0) {
            valid_ = byte >= low_ && byte <= high_;
            --needed_;
            // Only the second byte of a sequence has narrowed bounds; those after it may be any
            // continuation byte.
            low_ = 0x80;
            high_ = 0xBF;
            continue;
        }
        if (byte < 0x80)
            continue;
        // The bounds of the second byte rule out overlong forms, surrogates and
        // code points past U+10FFFF.
        if (byte >= 0xC2 && byte <= 0xDF) {
            needed_ = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            needed_ = 2;
            low_ = byte == 0xE0 ? 0xA0 : 0x80;
            high_ = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            needed_ = 3;
            low_ = byte == 0xF0 ? 0x90 : 0x80;
            high_ = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            // A stray continuation byte, C0, C1 or anything from F5 up cannot begin a sequence.
            valid_ = false;
        }
    }
}
