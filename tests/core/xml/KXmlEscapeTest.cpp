/*
 * Checks how KStream escapes text, and that what it writes can be read back. Small helpers open a
 * string stream of a given type, run one operation and return the result, which is compared with
 * literal output. The stream type decides the form: XML and HTML use entities, plain text keeps
 * what Windows-1252 can hold, and raw output is left alone. Codes 128 to 159 are taken as
 * Windows-1252 bytes, so they may come back as other characters than went in. Elements and report
 * tables are built on the same escaping.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "VLib/core/text/KUtf8.h"
#include "VLib/core/xml/KStream.h"
#include "support/TestSandbox.h"

namespace {

wxString Char(uint32_t code) { return wxString(wxUniChar(code)); }

// What a stream of this type and mode makes of the text.
wxString Escaped(int type, const wxString& text, bool foreign = false, int mode = KS_WRITE) {
    KStream stream;
    stream.OpenString(mode, type);
    // Set whatever the mode, so that a stream open for reading can be shown to ignore it when
    // escaping.
    stream.SetForeignXml(foreign);
    return stream.EscapeForType(text);
}

// Everything a string stream of this type writes through `write`.
template <typename Write>
wxString Written(int type, Write write) {
    KStream stream;
    stream.OpenString(KS_WRITE, type);
    write(stream);
    return stream.GetString();
}

}  // namespace

TEST(KXmlEscape, XmlAndHtmlEscapeSpecialsAndEverythingFrom127Up) {
    const struct {
        wxString text;
        // 128 is written as the euro sign it stands for in Windows-1252, while 129, 141, 143, 144
        // and 157 have no character there and keep their number. Control characters below 127 pass
        // through, except the carriage return, which is dropped. 10216 takes &lang; and 9001 stays
        // numeric, so the name reads back as one character.
        wxString xml;
    } cases[] = {
        {"&<\"'>", "&amp;&lt;&quot;&#39;&gt;"},
        {Char(233) + Char(8364) + Char(128512), "&eacute;&euro;&#128512;"},
        {Char(128) + Char(150) + Char(159), "&euro;&ndash;&Yuml;"},
        {Char(129) + Char(141) + Char(143) + Char(144) + Char(157), "&#129;&#141;&#143;&#144;&#157;"},
        {Char(127) + Char(1) + "\t" + Char(0) + "x", "&#127;" + Char(1) + "\t" + Char(0) + "x"},
        {Char(187) + Char(204) + Char(8970) + Char(10216) + Char(10217) + Char(9001) + Char(9674),
         "&rquo;&lgrave;&lfoor;&lang;&rang;&#9001;&loz;"},
        {Char(160) + Char(256) + Char(0x10FFFF), "&nbsp;&#256;&#1114111;"},
        {"a\r\nb\n", "a\nb\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Escaped(KS_XML, c.text), c.xml) << c.xml;
        // HTML output differs from XML in one point only: a line feed becomes <br>. "a\r\nb\n"
        // thus gives "a<br>b<br>".
        wxString html = c.xml;
        html.Replace("\n", "<br>");
        EXPECT_EQ(Escaped(KS_HTML, c.text), html) << c.xml;
    }
}

TEST(KXmlEscape, ForeignDataIsWrittenWithNumericReferencesOnly) {
    // Even the ampersand becomes a number, and 128 is mapped to 8364 before it is written.
    // Appending counts as writing; a stream open for reading falls back to the named entities.
    const wxString text = "&" + Char(233) + Char(128);
    EXPECT_EQ(Escaped(KS_XML, text, true), "&#38;&#233;&#8364;");
    EXPECT_EQ(Escaped(KS_XML, text, true, KS_APPEND), "&#38;&#233;&#8364;");
    EXPECT_EQ(Escaped(KS_XML, text, true, KS_READ), "&amp;&eacute;&euro;");
}

TEST(KXmlEscape, TextTypeKeepsLatin1AndWritesWindows1252Bytes) {
    // The euro sign fits into Windows-1252 and becomes the single code 128. 256 does not fit and
    // has no name, so it gets a numeric reference, whereas 8800 below gets its name. Markup
    // characters and the carriage return stay as they are.
    EXPECT_EQ(Escaped(KS_TEXT, Char(8364) + Char(256) + Char(233) + "<&\r\n" + Char(127)),
              Char(128) + "&#256;" + Char(233) + "<&\r\n" + Char(127));
    EXPECT_EQ(Escaped(KS_TEXT, Char(8211) + Char(376) + Char(8800)), Char(150) + Char(159) + "&ne;");
    const wxString anything = "<a>&" + Char(8364) + "\r\n";
    EXPECT_EQ(Escaped(KS_RAW, anything), anything);
    EXPECT_EQ(Escaped(3, anything), anything);
}

TEST(KXmlEscape, EscapeTextEscapesWhateverTheType) {
    KStream raw;
    raw.OpenString(KS_WRITE, KS_RAW);
    // EscapeForType would leave this raw stream's text alone, but EscapeText escapes regardless.
    // It also keeps the carriage return that XML output drops.
    EXPECT_EQ(raw.EscapeText("a\r\nb<" + Char(233)), "a\r\nb&lt;&eacute;");
}

TEST(KXmlEscape, EveryNamedEntityReadsBackAsItsCharacter) {
    int named = 0;
    // The range has to reach past 10217, the code of &rang;, or the count at the end would miss
    // names.
    for (int code = 0; code < 11000; ++code) {
        KStream stream;
        stream.OpenString(KS_WRITE, KS_XML);
        const wxString entity = stream.EscapeChar(code);
        // Characters written as themselves or as a number have no name to look up.
        if (!entity.StartsWith("&") || entity.StartsWith("&#"))
            continue;
        ++named;
        EXPECT_EQ(KStream::DecodeEntity(entity), Char(KStream::Cp1252ToUnicode(code))) << entity;
    }
    // 252 names (the apostrophe is written as &#39;), reached once more through the 25 of 128 to 159
    // whose Windows-1252 characters have names.
    EXPECT_EQ(named, 252 + 25);
}

TEST(KXmlEscape, WrittenTextReadsBackThroughTheTokenizer) {
    wxString text;
    for (uint32_t code = 0; code < 0x3000; ++code)
        text += Char(code);
    // Samples from higher up, ending with the last Unicode code point. The surrogates from D800 to
    // DFFF are left out, as they are no characters on their own.
    for (const uint32_t code : {0xFFFDu, 0x1F600u, 0x10FFFFu})
        text += Char(code);

    KStream writer;
    writer.OpenString(KS_WRITE, KS_XML);
    writer.WriteElement("Notes", text);

    KStream reader;
    reader.OpenString(KS_READ, KS_XML, writer.GetString());
    wxString name;
    wxString read;
    int attributeMode = 0;
    ASSERT_EQ(reader.ReadToken(name, read, attributeMode), KTOKEN_START_TAG);
    // The text comes with the end tag, not with the start tag, so it is complete only after this
    // second call.
    ASSERT_EQ(reader.ReadToken(name, read, attributeMode), KTOKEN_END_TAG);
    EXPECT_EQ(name, "Notes");

    wxString expected;
    for (const wxUniChar character : text)
        if (character != '\r')
            expected += Char(KStream::Cp1252ToUnicode(static_cast<int>(character.GetValue())));
    EXPECT_EQ(read, expected) << "only carriage returns are lost, and 128 to 159 are Windows-1252";
}

TEST(KXmlEscape, Windows1252Mapping) {
    const struct {
        int byte;
        int code;
    } pairs[] = {{128, 8364}, {130, 8218}, {142, 381}, {150, 8211}, {156, 339}, {159, 376}};
    for (const auto& p : pairs) {
        EXPECT_EQ(KStream::Cp1252ToUnicode(p.byte), p.code);
        EXPECT_EQ(KStream::UnicodeToCp1252(p.code), p.byte);
    }
    // A code without a counterpart comes back as it went in. UnicodeToCp1252 can therefore answer
    // more than 255, as for 256 and 9001, and a caller must check the range before using the
    // result as a byte.
    for (const int unchanged : {0, 127, 129, 141, 143, 144, 157, 160, 233, 255, 256, 9001}) {
        EXPECT_EQ(KStream::Cp1252ToUnicode(unchanged), unchanged);
        EXPECT_EQ(KStream::UnicodeToCp1252(unchanged), unchanged);
    }
}

TEST(KXmlWrite, ElementsAreWrittenWithTheirValueEscaped) {
    EXPECT_EQ(Written(KS_XML,
                      [](KStream& s) {
                          s.BeginElement("HOP");
                          // The closing tag brings a line feed of its own and BeginElement adds
                          // none. The carriage return inside the value is lost.
                          s.WriteElement("NAME", "Fuggle & Co <" + Char(233) + ">\r\n2");
                          s.EndElement("HOP");
                      }),
              "<HOP><NAME>Fuggle &amp; Co &lt;&eacute;&gt;\n2</NAME>\n</HOP>\n");

    KStream utf8;
    utf8.OpenString(KS_WRITE, KS_HTML);
    utf8.SetUtf8Output(true);
    // With UTF-8 output nothing is escaped, and even in HTML the line feed does not become <br>.
    // The answer is 4 characters although the string receives 5, one for each byte.
    EXPECT_EQ(utf8.WriteEscaped("<" + Char(233) + ">\n"), 4);
    EXPECT_EQ(utf8.GetString(), "<" + Char(0xC3) + Char(0xA9) + ">\n") << "UTF-8 bytes, unescaped";
}

TEST(KXmlWrite, AFileGetsTheBytesOfWhatAStringGets) {
    const wxString values[] = {"plain", "", "Fuggle & Co <" + Char(233) + ">\r\n\"2\"\t'x'",
                               Char(127) + Char(0x85) + Char(0x20AC) + Char(0x1F37A) + Char(1)};
    const wxString path = TestSandboxDir() + "elements.xml";
    for (const int type : {KS_XML, KS_HTML, KS_TEXT, KS_RAW})
        for (const bool utf8 : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "type " << type << (utf8 ? ", UTF-8 output" : ""));
            const auto write = [&](KStream& stream) {
                stream.SetUtf8Output(utf8);
                // A space and, below, an é in the names check that file and string treat unusual
                // names alike.
                stream.BeginElement("Hop Name");
                for (const wxString& value : values)
                    stream.WriteElement("V" + Char(233), value);
                stream.EndElement("Hop Name");
            };
            KStream file;
            ASSERT_TRUE(file.Open(path, KS_WRITE, type));
            write(file);
            ASSERT_TRUE(file.Close());
            KStream text;
            text.OpenString(KS_WRITE, type);
            write(text);
            // A string gets characters where a file gets their UTF-8 bytes,
            // unless it is asked for the bytes.
            std::ifstream read(std::string(path.fn_str()), std::ios::binary);
            // The extra parentheses keep this from being parsed as the declaration of a function.
            const std::string bytes((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
            // With UTF-8 output each character of the string already stands for one byte and is
            // only narrowed. Otherwise it is encoded here, so é adds C3 A9.
            std::string expected;
            for (const wxUniChar character : text.GetString())
                if (utf8)
                    expected += static_cast<char>(character.GetValue());
                else
                    KUtf8::AppendCodePoint(expected, character.GetValue());
            EXPECT_EQ(bytes, expected);
        }
}

TEST(KReportTable, HtmlTable) {
    const wxString html = Written(KS_HTML, [](KStream& s) {
        s.BeginTable("Hops & Malt");
        s.BeginRow();
        // Alignment 0 becomes left and 1 right. The width of 10 leaves no trace in HTML.
        s.WriteCell("Saaz", 10, 0);
        s.WriteCell("4.5", 10, 1);
        s.EndRow();
        s.EndTable();
        // An empty caption writes no caption element.
        s.BeginTable(wxString());
    });
    EXPECT_EQ(html,
              "<table class=\"ZymoraTable\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\n"
              "<caption>Hops &amp; Malt</caption>\n"
              "<tr>\n"
              "<td align=\"left\">\nSaaz</td>\n"
              "<td align=\"right\">\n4.5</td>\n"
              "</tr>\n"
              "</table>\n"
              "<table class=\"ZymoraTable\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\n");
}

TEST(KReportTable, TextCellsAreCutOrPaddedToTheirWidth) {
    // Each cell is cut or padded to its width and followed by one space, so "1234567" at 5 gives
    // "12345 ". Alignment 2 pads like 0, and width 0 keeps the value's own length. A width of 200
    // is held to 119: 118 spaces and the x. The euro sign is converted before measuring and counts
    // as one character.
    const struct {
        wxString value;
        int width;
        int alignment;
        wxString written;
    } cases[] = {
        {"42", 5, 1, "   42 "},
        {"1234567", 5, 1, "12345 "},
        {"ab", 4, 0, "ab   "},
        {"ab", 4, 2, "ab   "},
        {"ab", 0, 1, "ab "},
        {"x", 200, 1, wxString(' ', 118) + "x "},
        {"<" + Char(8364), 3, 0, "<" + Char(128) + "  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(KS_TEXT, [&](KStream& s) { s.WriteCell(c.value, c.width, c.alignment); }), c.written)
            << c.value;

    // In plain text the caption is left out and the end of the row gives the line feed, so only
    // the cell, its space and the line end remain.
    const auto oneCellTable = [](KStream& s) {
        s.BeginTable("caption");
        s.BeginRow();
        s.WriteCell("a", 1, 0);
        s.EndRow();
        s.EndTable();
    };
    EXPECT_EQ(Written(KS_TEXT, oneCellTable), "a \n");
    EXPECT_EQ(Written(KS_XML, oneCellTable), "") << "XML streams have no report tables";
}
