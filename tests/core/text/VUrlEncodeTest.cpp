#include <gtest/gtest.h>

#include <string>

#include <wx/mstream.h>
#include <wx/stream.h>

#include "VLib/core/text/VUrlEncode.h"

namespace {

std::string Encode(const std::string& bytes) {
    wxMemoryOutputStream memory;
    {
        wxBufferedOutputStream buffered(memory);
        UrlEncodeBytesToStream(bytes.data(), bytes.size(), buffered);
    }
    std::string encoded(memory.GetSize(), '\0');
    memory.CopyTo(encoded.data(), encoded.size());
    return encoded;
}

}  // namespace

TEST(UrlEncodeBytesToStream, KeepsUnreservedAsciiAndEncodesEveryOtherByteInLowerCase) {
    const struct {
        std::string bytes;
        std::string encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {" /?&=+%", "%20%2f%3f%26%3d%2b%25"},
        {std::string("\x00\x7F\x80\xFF", 4), "%00%7f%80%ff"},
        {"\xC3\xA9", "%c3%a9"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.bytes), c.encoded);

    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Encode(all).size(), 66u + 190u * 3u) << "66 unreserved bytes, 190 encoded ones";
}
