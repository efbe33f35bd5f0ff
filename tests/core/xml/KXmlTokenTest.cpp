/*
 * Checks how KStream splits XML input into tokens and how it decodes entities and UTF-8. Tokens
 * and FileTokens call ReadToken until KTOKEN_END and record each answer as one string, so a whole
 * read can be compared with a list. In these strings 1 is a start tag, 2 an end tag, 4 an
 * attribute and 8 the end of the input. A token carries the text that stood before its tag, so an
 * element's content arrives with its end tag.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "VLib/core/services/VException.h"
#include "VLib/core/xml/KStream.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

namespace {

// A string source holding the bytes as characters 0 to 255, as a file hands them out.
wxString FromBytes(const std::string& bytes) {
    wxString text;
    // The step through unsigned char matters where char is signed: 0x96 would otherwise be
    // sign-extended to a huge code instead of 150.
    for (const char byte : bytes)
        text += wxUniChar(static_cast<unsigned>(static_cast<unsigned char>(byte)));
    return text;
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// Every token of the stream up to the end as "code name|text".
std::vector<std::string> TokensOf(KStream& stream, int attributeMode, size_t most) {
    std::vector<std::string> tokens;
    wxString name;
    wxString text;
    int token = 0;
    // The end token is recorded too, so a full list closes with code 8. The limit stops a read
    // that would not end, and a list cut by it may lack that entry.
    do {
        token = stream.ReadToken(name, text, attributeMode);
        tokens.push_back(std::to_string(token) + " " + Utf8(name) + "|" + Utf8(text));
    } while (token != KTOKEN_END && tokens.size() < most);
    return tokens;
}

std::vector<std::string> Tokens(const std::string& bytes, int attributeMode = 0, size_t most = 100) {
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, FromBytes(bytes));
    return TokensOf(stream, attributeMode, most);
}

// The same read from a file, whose buffered bytes take the tokenizer's fast paths.
std::vector<std::string> FileTokens(const std::string& bytes, int attributeMode, size_t most) {
    const wxString path = TestSandboxDir() + "tokens.xml";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // Open reads it. Binary mode keeps the line ends as given.
    std::ofstream(std::string(path.fn_str()), std::ios::binary) << bytes;
    KStream stream;
    EXPECT_TRUE(stream.Open(path, KS_READ, KS_XML));
    return TokensOf(stream, attributeMode, most);
}

wxString Char(uint32_t code) { return wxString(wxUniChar(code)); }

}  // namespace

TEST(KXmlToken, ElementsDeclarationsCommentsAndSkippedTags) {
    // Comments, declarations, empty tags and self-closing elements give no token of their own, so
    // the text around them joins up: X arrives with "abcd". Attributes are dropped outside
    // attribute mode, even when a quoted value holds slashes. An unclosed "<B" at the end still
    // counts as a start tag.
    const struct {
        const char* input;
        std::vector<std::string> tokens;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- note -->\n<A>1</A>", {"1 A|\n\n", "2 A|1", "8 |"}},
        {"<  A x=\"1\">v</A>", {"1 A|", "2 A|v", "8 |"}},
        {"<R><B/><C>x</C><D /></R>", {"1 R|", "1 C|", "2 C|x", "2 R|", "8 |"}},
        {"<A href=\"http://host/x\">v</A>", {"1 A|", "2 A|v", "8 |"}},
        {"<A\r\n>v</A\t>", {"1 A|", "2 A|v", "8 |"}},
        {"a<!--c-->b<>c< >d<X>", {"1 X|abcd", "8 |"}},
        {"<A>x<B", {"1 A|", "1 B|x", "8 |"}},
        {"tail", {"8 |tail"}},
        {"</>", {"2 |", "8 |"}},
        {"", {"8 |"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Tokens(c.input), c.tokens);
    }
}

TEST(KXmlToken, TextKeepsLayoutDropsCarriageReturnsAndMapsWindows1252) {
    EXPECT_EQ(Tokens("<A> a\r\n\tb = > </A>"), (std::vector<std::string>{"1 A|", "2 A| a\n\tb = > ", "8 |"}));
    // 0x96 and 0x80 map to U+2013 and U+20AC as in Windows-1252, while 0x81 has no character there
    // and keeps its number.
    EXPECT_EQ(Tokens("<A>\x96\x80\x81\xE9</A>")[1], "2 A|" + Utf8(Char(8211) + Char(8364) + Char(129) + Char(233)));
}

TEST(KXmlToken, Byte127IsAnOrdinaryCharacter) {
    EXPECT_EQ(Tokens("<A>x\x7Fy</A>"), (std::vector<std::string>{"1 A|", "2 A|x\x7Fy", "8 |"}));
}

TEST(KXmlToken, EntitiesInText) {
    // An unknown name stays as written. Carriage returns are dropped before the name is looked up,
    // so a split "&am\rp;" still gives "&". The numbers 0, 55296 (0xD800, a surrogate) and 1114112
    // (0x110000, one past the last code point) become U+FFFD.
    const struct {
        const char* input;
        wxString text;
    } cases[] = {
        {"A&amp;B", "A&B"},
        {"A&#65;B", "AAB"},
        {"A&apos;B&quot;", "A'B\""},
        {"&#x41;", "A"},
        {"&#xE4;&#Xe9;", Char(0xE4) + Char(0xE9)},
        {"&bogus;", "&bogus;"},
        {"&raquo;&rquo;", "&raquo;" + Char(187)},
        {"&thetasym;", Char(977)},
        {"&abcdefghi;", "&abcdefghi;"},
        {"a & b", "a & b"},
        {"&am\rp;", "&"},
        {"&#0;&#55296;&#1114112;", Char(0xFFFD) + Char(0xFFFD) + Char(0xFFFD)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Tokens(std::string("<A>") + c.input + "</A>")[1], "2 A|" + Utf8(c.text));
    }
}

TEST(KXmlToken, AnUnterminatedEntityLeavesTheFollowingTagAndTheEndAlone) {
    // The "<" ends the pending entity and is still read as the start of a tag, so AT&T stays whole
    // and the end tag is not lost.
    EXPECT_EQ(Tokens("<A>AT&T</A><B>x</B>"), (std::vector<std::string>{"1 A|", "2 A|AT&T", "1 B|", "2 B|x", "8 |"}));
    EXPECT_EQ(Tokens("a&bc"), (std::vector<std::string>{"8 |a&bc"}));
    EXPECT_EQ(Tokens("&\x96x;"), (std::vector<std::string>{"8 |&" + Utf8(Char(8211)) + "x;"}));
}

TEST(KXmlToken, AttributeModeAnswersNamesAndValues) {
    // In attribute mode the characters up to "=" are the name and the quoted part is the text. The
    // blank between two attributes is not trimmed, hence the name " y".
    EXPECT_EQ(Tokens("x=\"1\" y=\"two\"", 1), (std::vector<std::string>{"4 x|1", "4  y|two", "8 |"}));
    int attributeMode = 1;
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, "<A>x=\"1\"");
    wxString name;
    wxString text;
    EXPECT_EQ(stream.ReadToken(name, text, attributeMode), KTOKEN_START_TAG);
    EXPECT_EQ(attributeMode, 0) << "a tag ends attribute mode";
    // The mode is now 0, so characters that would have formed an attribute come back as plain text
    // with the end token.
    EXPECT_EQ(stream.ReadToken(name, text, attributeMode), KTOKEN_END);
    EXPECT_EQ(text, "x=\"1\"");
}

TEST(KXmlEntity, DecodeEntity) {
    // DecodeEntity takes the entity with its "&" and ";". A number ends at its first foreign
    // character, so "&#65x;" gives 65, but without any digit or without the ";" the input comes
    // back unchanged. Names are case-sensitive. A number too large for an integer must give U+FFFD
    // and not wrap round to some valid character.
    const struct {
        wxString entity;
        wxString decoded;
    } cases[] = {
        {"&amp;", "&"},
        {"&apos;", "'"},
        {"&#39;", "'"},
        {"&rquo;", Char(187)},
        {"&raquo;", "&raquo;"},
        {"&lang;", Char(10216)},
        {"&AMP;", "&AMP;"},
        {"&#65;", "A"},
        {"&#65x;", "A"},
        {"&#9;", "\t"},
        {"&#x41;", "A"},
        {"&#x1F37A;", Char(0x1F37A)},
        {"&#x;", "&#x;"},
        {"&#xD800;", Char(0xFFFD)},
        {"&#xFFFFFFFFFFFF;", Char(0xFFFD)},
        {"&#;", "&#;"},
        {"&#1", "&#1"},
        {"&#0;", Char(0xFFFD)},
        {"&#55296;", Char(0xFFFD)},
        {"&#1114111;", Char(0x10FFFF)},
        {"&#1114112;", Char(0xFFFD)},
        {"&#99999999999999999999999;", Char(0xFFFD)},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KStream::DecodeEntity(c.entity), c.decoded) << c.entity;
}

TEST(KXmlEntity, DecodeUtf8TakesCharactersAsBytes) {
    // A UTF-8 file read through the tokenizer: E2 82 AC arrives as E2, U+201A, AC.
    KStream stream;
    // A string source is not decoded as UTF-8 on reading, so DecodeUtf8 has to turn U+201A back
    // into byte 0x82 before E2 82 AC can form the euro sign.
    stream.OpenString(KS_READ, KS_XML, FromBytes("<A>caf\xC3\xA9 \xE2\x82\xAC</A>"));
    wxString name;
    wxString text;
    int attributeMode = 0;
    stream.ReadToken(name, text, attributeMode);
    ASSERT_EQ(stream.ReadToken(name, text, attributeMode), KTOKEN_END_TAG);
    EXPECT_EQ(KStream::DecodeUtf8(text), wxString::FromUTF8("caf\xC3\xA9 \xE2\x82\xAC"));

    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one. 0xFF cannot start a sequence and the final 0xC3 lacks its second byte, so each becomes
    // U+FFFD.
    EXPECT_EQ(KStream::DecodeUtf8(FromBytes("a\xFF"
                                            "b\xC3")),
              "a" + Char(0xFFFD) + "b" + Char(0xFFFD));
    // U+0100 stands for no Windows-1252 byte, so the text cannot be undecoded UTF-8 and is
    // returned as it is.
    EXPECT_EQ(KStream::DecodeUtf8(Char(0x100) + "x"), Char(0x100) + "x");
    EXPECT_EQ(KStream::DecodeUtf8(FromBytes("\xC0\xAF")), Char(0xFFFD)) << "overlong form";
}

// The text of the first element of a file holding these bytes.
std::string FirstElementTextOfFile(const std::string& bytes) {
    const wxString path = TestSandboxDir() + "token.xml";
    std::ofstream(std::string(path.mb_str()), std::ios::binary) << bytes;
    KStream stream;
    EXPECT_TRUE(stream.Open(path, KS_READ, KS_XML));
    wxString name, text;
    int attributeMode = 0;
    while (stream.ReadToken(name, text, attributeMode) != KTOKEN_END)
        if (!name.empty() && !text.empty())
            return Utf8(text);
    return std::string();
}

TEST(KXmlToken, FilesDeclaredUtf8AreDecodedOtherwiseWindows1252) {
    const std::string utf8Name = "Bi\xC3\xA8re \xE2\x82\xAC";  // "Bière €" in UTF-8
    EXPECT_EQ(FirstElementTextOfFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?><A>" + utf8Name + "</A>"), utf8Name);
    // 0x80 gives the euro sign here, so a declared ISO-8859-1 is read as Windows-1252.
    EXPECT_EQ(FirstElementTextOfFile("<?xml version='1.0' encoding='ISO-8859-1'?><A>Bi\xE8re \x80</A>"), utf8Name);
    EXPECT_EQ(FirstElementTextOfFile("<A>Bi\xE8re</A>"), "Bi\xC3\xA8re") << "no declaration: as before";
    // A broken sequence becomes U+FFFD and the byte that broke it is kept.
    EXPECT_EQ(FirstElementTextOfFile("<?xml encoding=\"utf-8\"?><A>x\xC3y\xFFz</A>"), "x\xEF\xBF\xBDy\xEF\xBF\xBDz");
    // A string already holds characters: the declaration does not make it bytes.
    EXPECT_EQ(Tokens("<?xml encoding=\"utf-8\"?><A>" + std::string("\xE8") + "</A>")[1], "2 A|\xC3\xA8");
}

TEST(KXmlToken, AFileReadsAsTheSameBytesFromAString) {
    // Every byte the tokenizer treats apart, plain runs longer than the read
    // buffer, and names and texts that end across its edge.
    const std::string alphabet = "<>/&;=\"' \r\n\t?!-_aZ09#x\x7f\x85\xe9";
    // The fixed seed makes a failing round come up again on the next run.
    std::mt19937 random(44);
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        while (bytes.size() < 3 * static_cast<size_t>(KStream::kBufferSize)) {
            if (random() % 8 == 0)
                bytes.append(random() % 9000, random() % 2 ? 'a' : '-');
            else
                bytes += alphabet[random() % alphabet.size()];
        }
        for (const int attributeMode : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", attribute mode " << attributeMode);
            EXPECT_EQ(FileTokens(bytes, attributeMode, 100000), Tokens(bytes, attributeMode, 100000));
        }
    }
}

TEST(KXmlToken, CdataSectionsAreTextAsTheyStandAndOtherDeclarationsAreSkipped) {
    // CDATA ends at "]]>" and not at a lone "]]", so "]]]]>" leaves "]]" as content. Entities
    // inside it are not decoded. In the DOCTYPE the ">" of the inner ENTITY lies within the
    // brackets and does not end the declaration.
    const struct {
        const char* input;
        const char* text;
    } cases[] = {
        {"<![CDATA[a < b & c]]>", "a < b & c"},
        {"x<![CDATA[&amp;]]>y", "x&amp;y"},
        {"<![CDATA[]]]]>", "]]"},
        {"<![CDATA[a]b]]c]]>", "a]b]]c"},
        {"<!-- a -- comment -->t", "t"},
        {"<!DOCTYPE A [<!ENTITY e \"x\">]>t", "t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(std::string("<A>") + c.input + "</A>")[1], std::string("2 A|") + c.text) << c.input;
    // Cut short: what was read is kept and the input ends.
    const std::vector<std::string> cut = Tokens("<A><![CDATA[open");
    EXPECT_EQ(cut.back(), std::to_string(KTOKEN_END) + " |open");
}

TEST(KXmlToken, AnEndTagsSlashCountsTowardTheLongestName) {
    // A name may reach one character past the limit before the next one is
    // refused; an end tag's "/" is one of its characters.
    const size_t most = KStream::kMaxTokenText + 1;
    const struct {
        const char* opening;
        size_t letters;
        bool read;
    } cases[] = {
        {"<", most, true},
        {"<", most + 1, false},
        {"</", most - 1, true},
        {"</", most, false},
    };
    const wxString path = TestSandboxDir() + "long-name.xml";
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.opening << " and " << c.letters << " letters");
        std::ofstream(std::string(path.fn_str()), std::ios::binary) << c.opening << std::string(c.letters, 'n') << '>';
        KStream stream;
        ASSERT_TRUE(stream.Open(path, KS_READ, KS_XML));
        wxString name;
        wxString text;
        int attributeMode = 0;
        // The recorder has to exist before ReadToken runs, since a refusal is reported as an error
        // as well as thrown.
        ExpectReports reports;
        if (c.read) {
            EXPECT_NE(stream.ReadToken(name, text, attributeMode), KTOKEN_END);
            EXPECT_EQ(name.length(), c.letters);
            EXPECT_EQ(reports.Errors(), 0);
        } else {
            EXPECT_THROW(stream.ReadToken(name, text, attributeMode), VException);
            ASSERT_EQ(reports.Errors(), 1);
            EXPECT_TRUE(reports.ErrorTexts()[0].Contains("longer than 16777216 characters")) << reports.ErrorTexts()[0];
        }
    }
}
