// Fuzzes the XML tokenizer and the character layer behind it.
// The first input byte steers the run: bit 0 attribute mode, bit 1 places the
// data across the read buffer's refill (bits 3-7 pick where), bit 2 writes
// the round trip as foreign data. The rest is read as a file would be, as a
// string source, and, decoded as UTF-8, written as an element that must read
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/init.h>
#include <wx/mstream.h>

#include "VLib/core/text/KUtf8.h"
#include "VLib/core/xml/KStream.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void ReadAllTokens(KStream& stream, int attributeMode) {
    wxString name;
    wxString text;
    while (stream.ReadToken(name, text, attributeMode) != KTOKEN_END)
        KStream::DecodeUtf8(text);
}

void TokenizeAsInput(const std::string& bytes, int attributeMode) {
    wxMemoryInputStream input(bytes.data(), bytes.size());
    KStream stream;
    stream.OpenInput(input, KS_XML);
    ReadAllTokens(stream, attributeMode);
}

void TokenizeAsString(const std::string& bytes, int attributeMode) {
    wxString characters;
    for (const char byte : bytes)
        characters += wxUniChar(static_cast<unsigned>(static_cast<unsigned char>(byte)));
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, characters);
    ReadAllTokens(stream, attributeMode);

    int value = 0;
    stream.Rewind();
    while (stream.ReadInt(value, ", \n\r")) {
    }
}

void CheckRoundTrip(const std::string& bytes, bool foreign) {
    const wxString text = KUtf8::Decode(bytes.data(), bytes.size());
    KStream writer;
    writer.OpenString(KS_WRITE, KS_XML);
    writer.SetForeignXml(foreign);
    writer.WriteElement("A", text);

    KStream reader;
    reader.OpenString(KS_READ, KS_XML, writer.GetString());
    wxString name;
    wxString read;
    int attributeMode = 0;
    Check(reader.ReadToken(name, read, attributeMode) == KTOKEN_START_TAG && name == "A");
    Check(reader.ReadToken(name, read, attributeMode) == KTOKEN_END_TAG && name == "A");

    wxString expected;
    for (const wxUniChar character : text)
        if (character != '\r')
            expected += wxUniChar(KStream::Cp1252ToUnicode(static_cast<int>(character.GetValue())));
    Check(read == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer toolkit;
    if (size == 0)
        return 0;
    const unsigned control = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const int attributeMode = static_cast<int>(control & 1);

    std::string placed = bytes;
    if (control & 2) {
        // A skipped declaration fills the buffer up to a few bytes before its end.
        std::string filler(KStream::kBufferSize - (control >> 3), ' ');
        filler.front() = '<';
        filler[1] = '!';
        filler.back() = '>';
        placed.insert(0, filler);
    }
    TokenizeAsInput(placed, attributeMode);
    TokenizeAsString(bytes, attributeMode);
    CheckRoundTrip(bytes, (control & 4) != 0);
    return 0;
}
