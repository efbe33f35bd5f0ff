/*
 * Checks percent-encoding of raw bytes, of text sent as UTF-8 and of whole form bodies. The same
 * encoding can go into a string or a stream, and the tests compare both for the same inputs. They
 * also fix which calls replace their output and which append to it: UrlEncode replaces, while the
 * stream and UTF-8 byte functions append.
 */
#include <gtest/gtest.h>

#include <string>

#include <wx/mstream.h>
#include <wx/stream.h>

#include "VLib/core/text/VUrlEncode.h"
#include "support/RecordingErrorSink.h"

namespace {

std::string Encode(const std::string& bytes) {
    wxMemoryOutputStream memory;
    {
        // The inner block ends the buffered stream's life before the memory is measured. Its
        // destructor flushes the buffer, and without that GetSize could miss bytes still waiting
        // there.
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

    // Runs over all 256 byte values: 26 + 26 letters, 10 digits and 4 marks stay single, and the
    // other 190 take three characters each, 636 in all.
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Encode(all).size(), 66u + 190u * 3u) << "66 unreserved bytes, 190 encoded ones";
}

TEST(UrlEncode, EncodesFormTextsAsUtf8BytesInLowerCase) {
    const struct {
        wxString text;
        wxString encoded;
    } cases[] = {
        {"a b&c", "a%20b%26c"},
        {"~-._", "~-._"},
        {wxString::FromUTF8("\xC3\xA9"), "%c3%a9"},
        {wxString::FromUTF8("\xE2\x82\xAC/"), "%e2%82%ac%2f"},
        {"", ""},
    };
    for (const auto& c : cases) {
        wxString out = "left over";
        UrlEncode(c.text, out);
        EXPECT_EQ(out, c.encoded) << c.text;

        wxMemoryOutputStream memory;
        {
            wxBufferedOutputStream buffered(memory);
            // Written ahead of the call to show that encoding continues after what the stream
            // already holds.
            buffered.Write("x=", 2);
            UrlEncodeToStream(c.text, buffered);
        }
        std::string streamed(memory.GetSize(), '\0');
        memory.CopyTo(streamed.data(), streamed.size());
        EXPECT_EQ(wxString::FromAscii(streamed.c_str()), "x=" + c.encoded) << "the stream is appended to";
    }
    EXPECT_EQ(Encode("\xE9"), "%e9");

    wxString bytes = "x";
    // Unlike the other encoders this one spares no letters: "a" becomes %61.
    UrlEncodeUtf8Bytes("aZ\xE9", 3, bytes);
    EXPECT_EQ(bytes, "x%61%5a%e9") << "every byte encoded, appended";
}

TEST(BuildFormBody, JoinsEncodedPairsAndRefusesArraysOfDifferentLengths) {
    wxArrayString names;
    names.Add("uname");
    names.Add("id");
    wxArrayString values;
    values.Add("x y");
    values.Add("5");
    wxString body = "old";
    BuildFormBody(names, values, body);
    EXPECT_EQ(body, "uname=x%20y&id=5");

    body = "old";
    BuildFormBody(wxArrayString(), wxArrayString(), body);
    EXPECT_EQ(body, "old") << "no names leave the body";

    // Two names now face one value. The call must report once and leave the old body whole, with
    // no half-built pairs.
    values.RemoveAt(1);
    ExpectReports reports;
    BuildFormBody(names, values, body);
    EXPECT_EQ(reports.Asserts(), 1);
    EXPECT_EQ(body, "old");
}
