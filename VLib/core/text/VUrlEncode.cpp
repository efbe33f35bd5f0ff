/*
 * Turns text and raw bytes into percent-encoded ASCII, for a string or a stream. Text goes through
 * Encoded, which makes UTF-8 of it and hands that to AppendEncodedBytes; raw bytes reach the same
 * loop directly, except in UrlEncodeUtf8Bytes, which escapes every byte in a loop of its own. No
 * state is kept between calls, and each result is built in a local string before it reaches the
 * caller's string or stream.
 */
#include "VLib/core/text/VUrlEncode.h"

#include <string>

#include <wx/stream.h>

#include "VLib/core/services/VError.h"
#include "VLib/core/text/KUtf8.h"

namespace {

const char kHexDigits[] = "0123456789abcdef";

bool IsUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

void AppendEncodedBytes(const unsigned char* bytes, size_t length, std::string& out) {
    // Room for the worst case, three characters per byte, so that the loop never reallocates.
    out.reserve(out.size() + length * 3);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char byte = bytes[i];
        if (IsUnreserved(byte)) {
            out += static_cast<char>(byte);
        } else {
            out += '%';
            // The high half comes first: 0xE9 gives index 14, then 9, so "%e9". A signed byte
            // could shift to a negative index.
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        }
    }
}

// A character beyond ASCII is encoded as its UTF-8 bytes, so encoding the
// text's UTF-8 form byte by byte gives the same result.
std::string Encoded(const wxString& text) {
    const std::string utf8 = KUtf8::Encode(text);
    std::string encoded;
    AppendEncodedBytes(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), encoded);
    return encoded;
}

}  // namespace

// The encoded text is plain ASCII and holds a zero byte as "%00", so the C string is not cut
// short.
void UrlEncode(const wxString& text, wxString& out) { out = wxString::FromAscii(Encoded(text).c_str()); }

void UrlEncodeToStream(const wxString& text, wxBufferedOutputStream& stream) {
    const std::string encoded = Encoded(text);
    stream.Write(encoded.data(), encoded.size());
}

void UrlEncodeUtf8Bytes(const char* bytes, size_t length, wxString& out) {
    std::string encoded;
    encoded.reserve(length * 3);
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        encoded += '%';
        encoded += kHexDigits[byte >> 4];
        encoded += kHexDigits[byte & 0xF];
    }
    out += wxString::FromAscii(encoded.c_str());
}

void UrlEncodeBytesToStream(const void* bytes, size_t length, wxBufferedOutputStream& stream) {
    std::string encoded;
    AppendEncodedBytes(static_cast<const unsigned char*>(bytes), length, encoded);
    // One write, so that the stream's last-write count covers the whole call.
    stream.Write(encoded.data(), encoded.size());
}

void BuildFormBody(const wxArrayString& names, const wxArrayString& values, wxString& out) {
    if (names.empty())
        return;
    if (names.size() != values.size()) {
        VASSERT(false);
        return;
    }
    std::string body;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            body += '&';
        // A "&" or "=" inside a name or value comes out as "%26" or "%3d", so the bare ones can
        // only be separators.
        body += Encoded(names[i]);
        body += '=';
        body += Encoded(values[i]);
    }
    out = wxString::FromAscii(body.c_str());
}
