#include "VLib/core/xml/KStream.h"

#include <algorithm>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/text/KUtf8.h"

// Element writers and the tokenizer. There is no general XML parser: the
// readers need elements and their text, nothing more.

namespace {

// Characters after "&" that an entity may have before its ";".
constexpr int kMaxEntityName = 8;

constexpr bool IsBlank(int character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

constexpr int kReplacementChar = 0xFFFD;

const wxString kXmlDeclaration = "?xml";

// Bytes copied to a token's text or name in one go.
constexpr size_t kRunChunk = 256;

// What the fast paths need to know of a byte, one table look-up each.
enum ByteClass : unsigned char {
    // Text that stands for itself: ASCII that starts no entity, tag or line end.
    kPlainText = 1,
    // Quotes and "=": plain text only while no attribute is asked for.
    kAttributeMark = 2,
    // A byte of an element name: anything up to a blank, "/" or ">".
    kNameByte = 4,
    // "-", which a record reader takes for a blank in an element name.
    kDash = 8,
};

struct ByteClasses {
    unsigned char of[256];
};

constexpr ByteClasses MakeByteClasses() {
    ByteClasses classes{};
    for (int byte = 0; byte < 256; ++byte) {
        unsigned char bits = 0;
        if (byte < 0x80 && byte != '<' && byte != '&' && byte != '\r')
            bits |= kPlainText;
        if (byte == '"' || byte == '=')
            bits |= kAttributeMark;
        if (byte != '>' && byte != '/' && !IsBlank(byte))
            bits |= kNameByte;
        if (byte == '-')
            bits |= kDash;
        classes.of[byte] = bits;
    }
    return classes;
}

constexpr ByteClasses kByteClasses = MakeByteClasses();

// Appends buffered bytes as the characters of the same codes: widened in
// chunks so that each chunk is one append.
void AppendBytes(wxString& target, const unsigned char* bytes, size_t count) {
    wchar_t chunk[kRunChunk];
    while (count > 0) {
        const size_t taken = std::min(count, kRunChunk);
        for (size_t i = 0; i < taken; ++i)
            chunk[i] = bytes[i];
        target.append(chunk, taken);
        bytes += taken;
        count -= taken;
    }
}

// The first character of a name, 0 for an empty one.
wchar_t FirstChar(const wxString& name) { return name.empty() ? 0 : name.wc_str()[0]; }

// The encoding a declaration such as `?xml version="1.0" encoding="UTF-8"?` names.
bool DeclaresUtf8(const wxString& declaration) {
    const wxString lower = declaration.Lower();
    const int at = lower.Find("encoding");
    if (at == wxNOT_FOUND)
        return false;
    wxString value = lower.Mid(static_cast<size_t>(at) + 8);
    value.Replace(" ", "");
    value.Replace("=", "");
    value.Replace("\"", "");
    value.Replace("'", "");
    return value.StartsWith("utf-8") || value.StartsWith("utf8");
}

}  // namespace

int KStream::WriteEscaped(const wxString& text) { return WriteRaw(utf8Output_ ? text : EscapeForType(text)); }

bool KStream::WritesBytes() const {
    if (!open_ || (mode_ != KS_WRITE && mode_ != KS_APPEND))
        return false;
    return kind_ == KS_STRING ? utf8Output_ : kind_ == KS_FILE || utf8Output_ || output_;
}

KElementMarkup::KElementMarkup(const wxString& name) : tag(name), open("<"), close("</") {
    KUtf8::AppendEncoded(open, tag);
    open += '>';
    KUtf8::AppendEncoded(close, tag);
    close += ">\n";
}

// Markup goes out in one write where the target takes bytes.
void KStream::WriteMarkup(const std::string& bytes, const char* before, const wxString& tag, const char* after) {
    if (WritesBytes())
        WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    else
        WriteRaw(wxString(before) + tag + after);
}

void KStream::BeginElement(const wxString& tag) { BeginElement(KElementMarkup(tag)); }

void KStream::EndElement(const wxString& tag) { EndElement(KElementMarkup(tag)); }

void KStream::WriteElement(const wxString& tag, const wxString& value) { WriteElement(KElementMarkup(tag), value); }

void KStream::BeginElement(const KElementMarkup& element) { WriteMarkup(element.open, "<", element.tag, ">"); }

void KStream::EndElement(const KElementMarkup& element) { WriteMarkup(element.close, "</", element.tag, ">\n"); }

void KStream::WriteElement(const KElementMarkup& element, const wxString& value) {
    if (!WritesBytes()) {
        BeginElement(element);
        WriteEscaped(value);
        EndElement(element);
        return;
    }
    // A file's element goes straight among its pending bytes.
    std::string& bytes = kind_ == KS_FILE ? pending_ : element_;
    if (kind_ != KS_FILE)
        element_.clear();
    bytes += element.open;
    AppendEscapedBytes(bytes, value);
    bytes += element.close;
    if (kind_ == KS_FILE)
        WritePending(true);
    else
        WriteBytes(element_.data(), static_cast<int>(element_.size()));
}

int KStream::ReadToken(wxString& name, wxString& text, int& attributeMode) {
    name.clear();
    text.clear();
    bool haveNext = false;  // a character read ahead that is still to be handled
    int next = 0;
    for (;;) {
        CheckTokenLength(text.length());
        if (!haveNext)
            TakePlainText(text, attributeMode != 1);
        const int character = haveNext ? next : GetChar();
        haveNext = false;
        switch (character) {
        case KS_END_OF_INPUT:
            return KTOKEN_END;
        case '\r':
            break;
        case '"':
            if (attributeMode == 1 && !name.empty()) {
                if (!text.empty())
                    return KTOKEN_ATTRIBUTE;  // closing quote; an opening one is dropped
            } else {
                text += '"';
            }
            break;
        case '&':
            haveNext = ReadEntity(text, next);
            break;
        case '<':
            if (const int token = ReadTag(name, text, attributeMode))
                return token;
            break;
        case '=':
            if (attributeMode == 1) {
                name = text;
                text.clear();
            } else {
                text += '=';
            }
            break;
        default:
            text += DecodeTextByte(character, haveNext, next);
        }
    }
}

void KStream::TakePlainText(wxString& text, bool quotesArePlain) {
    const unsigned char tested = quotesArePlain ? kPlainText : kPlainText | kAttributeMark;
    while (position_ < fill_ && text.length() + kRunChunk < kMaxTokenText) {
        const int end = std::min(fill_, position_ + static_cast<int>(kRunChunk));
        int stop = position_;
        while (stop < end && (kByteClasses.of[buffer_[stop]] & tested) == kPlainText)
            ++stop;
        AppendBytes(text, buffer_ + position_, static_cast<size_t>(stop - position_));
        position_ = stop;
        if (stop < end)
            return;
    }
}

void KStream::TakeName(wxString& name, int lead) {
    wchar_t chunk[kRunChunk];
    chunk[0] = static_cast<wchar_t>(lead);
    size_t taken = 1;
    unsigned char seen = 0;
    for (;;) {
        if (name.length() + kRunChunk < kMaxTokenText)
            while (taken < kRunChunk && position_ < fill_ && (kByteClasses.of[buffer_[position_]] & kNameByte)) {
                seen |= kByteClasses.of[buffer_[position_]];
                chunk[taken++] = buffer_[position_++];
            }
        name.append(chunk, taken);
        if (taken < kRunChunk)
            break;
        taken = 0;
    }
    nameHasDash_ = nameHasDash_ || lead == '-' || (seen & kDash);
}

int KStream::SkipBlanks() {
    int character = GetChar();
    while (IsBlank(character))
        character = GetChar();
    return character;
}

void KStream::CheckTokenLength(size_t length) const {
    if (length > kMaxTokenText)
        VREPORT_DATA_ERROR(wxString::Format(VTranslate("A value in this file is longer than %d characters, the most "
                                                       "the program reads. The file is not read."),
                                            static_cast<int>(kMaxTokenText)),
                           GetFileName());
}

wxUniChar KStream::DecodeTextByte(int byte, bool& haveNext, int& next) {
    if (!utf8Input_ || byte < 0x80 || byte > 0xFF)
        return wxUniChar(Cp1252ToUnicode(byte));
    int length = 0;
    int code = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
        length = 1;
        code = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        length = 2;
        code = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        length = 3;
        code = byte & 0x07;
    } else {
        return wxUniChar(kReplacementChar);
    }
    for (int i = 0; i < length; ++i) {
        const int continuation = GetChar();
        if (continuation < 0x80 || continuation > 0xBF) {
            haveNext = true;  // not part of the sequence: read it on its own
            next = continuation;
            return wxUniChar(kReplacementChar);
        }
        code = (code << 6) | (continuation & 0x3F);
    }
    const bool overlong = (length == 2 && code < 0x800) || (length == 3 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return wxUniChar(kReplacementChar);
    return wxUniChar(code);
}

// Reads an entity after its "&" and appends its character, or, when no ";"
// comes in time, the characters as written. The character that ended such an
// unterminated entity is handed back to be read like any other, so that a
// following tag or the end of input is never taken for text.
bool KStream::ReadEntity(wxString& text, int& next) {
    wxString& entity = entity_;
    entity.assign(1, wxUniChar('&'));
    int character = 0;
    int taken = 0;
    for (;;) {
        character = GetChar();
        if (character == '\r')
            continue;
        if (taken == kMaxEntityName || character == KS_END_OF_INPUT || character == ' ' || character == '<' ||
            character == ';')
            break;
        entity += wxUniChar(Cp1252ToUnicode(character));
        ++taken;
    }
    if (character == ';') {
        entity += ';';
        text += DecodeEntity(entity);
        return false;
    }
    text += entity;
    next = character;
    return true;
}

// After "<!": a CDATA section adds its characters to the text as they stand;
// a comment is skipped up to its "-->", any other declaration up to its ">"
// (passing over the brackets of an internal subset).
void KStream::ReadMarkupDeclaration(wxString& text) {
    static const char kCdataStart[] = "[CDATA[";
    int character = GetChar();
    int depth = 0;
    if (character == '-') {
        character = GetChar();
        if (character == '-') {
            SkipComment();
            return;
        }
    } else if (character == '[') {
        depth = 1;
        size_t matched = 1;
        while (kCdataStart[matched] != 0 && (character = GetChar()) == kCdataStart[matched])
            ++matched;
        if (kCdataStart[matched] == 0) {
            ReadCdata(text);
            return;
        }
    }
    while (character != KS_END_OF_INPUT && !(character == '>' && depth <= 0)) {
        if (character == '[')
            ++depth;
        else if (character == ']')
            --depth;
        character = GetChar();
    }
}

void KStream::SkipComment() {
    int dashes = 0;
    for (int character = GetChar(); character != KS_END_OF_INPUT; character = GetChar()) {
        if (character == '>' && dashes >= 2)
            return;
        dashes = character == '-' ? dashes + 1 : 0;
    }
}

// The characters up to "]]>", decoded like other text but with no entities;
// at the end of input what was read is kept.
void KStream::ReadCdata(wxString& text) {
    int brackets = 0;  // "]" held back until it is known not to end the section
    bool haveNext = false;
    int next = 0;
    for (;;) {
        CheckTokenLength(text.length());
        const int character = haveNext ? next : GetChar();
        haveNext = false;
        if (character == ']') {
            if (brackets == 2)
                text += ']';
            else
                ++brackets;
            continue;
        }
        if (character == '>' && brackets == 2)
            return;
        text.append(static_cast<size_t>(brackets), ']');
        brackets = 0;
        if (character == KS_END_OF_INPUT)
            return;
        if (character != '\r')
            text += DecodeTextByte(character, haveNext, next);
    }
}

// Reads a tag after its "<". Answers the token, or 0 for a tag that is skipped:
// declarations, processing instructions, comments, empty and self-closing
// tags; a CDATA section adds to `text`. Attributes are skipped.
int KStream::ReadTag(wxString& name, wxString& text, int& attributeMode) {
    attributeMode = 0;
    name.clear();
    nameHasDash_ = false;
    int character = SkipBlanks();
    if (character == '!') {
        ReadMarkupDeclaration(text);
        return 0;
    }
    // An end tag's name is read after its "/", which still counts toward the
    // name's limit as a character of it.
    const bool endTag = character == '/';
    if (endTag)
        character = GetChar();
    while (character != '>' && character != KS_END_OF_INPUT && !IsBlank(character) && character != '/') {
        CheckTokenLength(name.length() + (endTag ? 1 : 0));
        TakeName(name, character);
        character = GetChar();
    }
    // Only a "/" last before the ">" closes the element itself; one inside an
    // attribute value does not.
    bool selfClosing = false;
    const bool isDeclaration = !endTag && FirstChar(name) == '?' && name.StartsWith(kXmlDeclaration);
    wxString declaration;  // the rest of an XML declaration, for its encoding
    while (character != '>' && character != KS_END_OF_INPUT) {
        if (isDeclaration && declaration.length() < 256)
            declaration += wxUniChar(character);
        if (character == '/')
            selfClosing = true;
        else if (!IsBlank(character))
            selfClosing = false;
        character = GetChar();
    }
    // Strings already hold characters; only bytes from files and streams are decoded.
    if (isDeclaration && !utf8Input_ && kind_ != KS_STRING)
        utf8Input_ = DeclaresUtf8(declaration);
    if (selfClosing) {
        name.clear();
        return 0;
    }
    if (endTag)
        return KTOKEN_END_TAG;
    if (name.empty() || FirstChar(name) == '?') {
        name.clear();
        return 0;
    }
    return KTOKEN_START_TAG;
}
