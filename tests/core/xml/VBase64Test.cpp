/*
 * Checks Base64 encoding, decoding and the test for well-formed text. The helpers Decode and
 * Encode wrap the library calls, check the returned buffer or flag, and hand back values that can
 * be compared directly. Malformed input still decodes to a buffer, while encoding with impossible
 * arguments raises an assert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLib/core/xml/VBase64.h"
#include "support/RecordingErrorSink.h"

namespace {

std::string Decode(const wxString& text) {
    int length = -1;
    const std::unique_ptr<uint8_t[]> bytes = VBase64Decode(text, length);
    EXPECT_NE(bytes, nullptr);
    EXPECT_GE(length, 0);
    // Built with an explicit length, since decoded bytes may include zeros.
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(length));
}

wxString Encode(const std::string& bytes) {
    // The old content shows that encoding replaces the text instead of adding to it.
    wxString text = "left over";
    EXPECT_TRUE(VBase64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), text));
    return text;
}

}  // namespace

TEST(VBase64, Rfc4648VectorsEncodeAndDecode) {
    const struct {
        const char* bytes;
        const char* text;
    } vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& vector : vectors) {
        SCOPED_TRACE(vector.text);
        EXPECT_EQ(Encode(vector.bytes), vector.text);
        EXPECT_EQ(Decode(vector.text), vector.bytes);
        EXPECT_TRUE(VBase64IsWellFormed(vector.text));
    }
}

TEST(VBase64, EveryByteValueSurvivesTheRoundTrip) {
    std::string all;
    for (int value = 0; value < 256; ++value)
        all += static_cast<char>(value);
    // Lengths 256, 255 and 254 leave 1, 0 and 2 bytes over after groups of three, which covers
    // both padded endings and the unpadded one. 256 bytes need 86 groups, or 344 characters.
    for (size_t length : {all.size(), all.size() - 1, all.size() - 2}) {
        const wxString text = Encode(all.substr(0, length));
        EXPECT_EQ(text.length(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_of("\r\n "), wxString::npos) << "no line breaks";
        EXPECT_TRUE(VBase64IsWellFormed(text));
        EXPECT_EQ(Decode(text), all.substr(0, length));
    }
    // The bits of fb ef be split into four sixes of value 62, the "+"; ff ff ff gives four of 63,
    // the "/". For fb ff the last six are four bits filled up with two zeros, 60, which is "8".
    EXPECT_EQ(Encode("\xfb\xef\xbe"), "++++");
    EXPECT_EQ(Encode("\xff\xff\xff"), "////");
    EXPECT_EQ(Encode("\xfb\xff"), "+/8=");
}

// Decoding stops at the first "=" or foreign character and keeps what came before;
// the well-formedness check tells a caller that something was left out.
TEST(VBase64, MalformedTextDecodesItsValidStartAndIsNotWellFormed) {
    // One leftover character carries only six bits, too few for a byte. The explicit length 9 in
    // the last case keeps the NUL and what follows it in the string.
    const struct {
        const wxString text;
        const char* bytes;
        const char* why;
    } cases[] = {
        {"Zm9v Zm9v", "foo", "a blank ends the input"},
        {"Zm9v\nYmFy", "foo", "so does a line break"},
        {"Zm9vY", "foo", "a single leftover character gives nothing"},
        {"Zm9vYg", "foob", "two characters give one byte even without padding"},
        {"Zm9vYmE", "fooba", "three characters give two bytes even without padding"},
        {"=Zm9v", "", "padding first"},
        {"Zm9v=Zm9v", "foo", "text after the padding"},
        {"Zg===", "f", "too much padding"},
        {"Z===", "", "three pads after one character"},
        {"====", "", "nothing but padding"},
        {"Zm9=v", "fo", "padding inside a group"},
        {L"Zm\u00e9v", "f", "a non-ASCII letter ends the input"},
        {"Zm-_", "f", "the URL alphabet is not the standard one"},
        {wxString("Zm9v\0Zm9v", 9), "foo", "an embedded NUL ends the input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Decode(c.text), c.bytes);
        EXPECT_FALSE(VBase64IsWellFormed(c.text));
    }
}

TEST(VBase64, EmptyDecodingStillGivesABuffer) {
    int length = -1;
    // The first character is already foreign, so nothing is decoded.
    const auto bytes = VBase64Decode("!!!!", length);
    EXPECT_NE(bytes, nullptr);
    EXPECT_EQ(length, 0);
}

TEST(VBase64, EncodingWithoutBytesAssertsAndGivesNoText) {
    wxString text = "old";
    {
        ExpectReports reports;
        // A null pointer with a length is refused, as is a negative length, and the old text is
        // cleared. Null with length 0 is valid empty input, as the last call shows.
        EXPECT_FALSE(VBase64Encode(nullptr, 3, text));
        EXPECT_EQ(reports.Asserts(), 1);
    }
    EXPECT_TRUE(text.empty());
    const uint8_t byte = 'f';
    {
        ExpectReports reports;
        EXPECT_FALSE(VBase64Encode(&byte, -1, text));
        EXPECT_EQ(reports.Asserts(), 1);
    }
    EXPECT_TRUE(VBase64Encode(nullptr, 0, text));
    EXPECT_TRUE(text.empty());
}
