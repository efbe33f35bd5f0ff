#include "VLib/core/text/VUrlEncode.h"

#include <string>

#include <wx/stream.h>

namespace {

bool IsUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

void UrlEncodeBytesToStream(const void* bytes, size_t length, wxBufferedOutputStream& stream) {
    static const char hexDigits[] = "0123456789abcdef";
    const auto* source = static_cast<const unsigned char*>(bytes);
    std::string encoded;
    encoded.reserve(length * 3);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char byte = source[i];
        if (IsUnreserved(byte)) {
            encoded += static_cast<char>(byte);
        } else {
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0xF];
        }
    }
    // One write, so that the stream's last-write count covers the whole call.
    stream.Write(encoded.data(), encoded.size());
}
