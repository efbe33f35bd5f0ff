/*
 * Turns characters into the markup that is written and turns markup that was read back into
 * characters. Two fixed tables drive both directions: the entity list, indexed once into a pair of
 * hash maps, and the 32 code points behind the bytes 128 to 159. EscapeChar decides about one
 * character, and the functions for whole texts call it for the characters they cannot pass through
 * themselves. Escaping depends on the stream's type, mode, foreign flag and UTF-8 output, so these
 * must be set before text is escaped. The decoding functions and both code mappings are static and
 * use no stream state.
 */
#include "VLib/core/xml/KStream.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "VLib/core/text/KUtf8.h"

// The character layer of the native files: the entity table, the Windows-1252
// mapping of the bytes 128 to 159, escaping of text by stream type and
// decoding of entities. The table differs from HTML 4 in a few names and code
// points; those differences are part of the file format and must stay.

namespace {

// `text` includes the leading "&" and the closing ";", because it is written as it stands and
// compared as a whole with the text handed to DecodeEntity.
struct Entity {
    int code;
    const char* text;
};

// Codes and texts must each stay unique, since the maps keep the first entry for a key and drop
// later ones; the order is irrelevant. Changing a spelling would leave the former one unknown to
// DecodeEntity, which answers unknown text unchanged. The text for 39 is itself a numeric
// reference, found here without being parsed.
const Entity kEntities[] = {
    {34, "&quot;"},     {38, "&amp;"},      {39, "&#39;"},       {60, "&lt;"},        {62, "&gt;"},
    {160, "&nbsp;"},    {161, "&iexcl;"},   {162, "&cent;"},     {163, "&pound;"},    {164, "&curren;"},
    {165, "&yen;"},     {166, "&brvbar;"},  {167, "&sect;"},     {168, "&uml;"},      {169, "&copy;"},
    {170, "&ordf;"},    {171, "&laquo;"},   {172, "&not;"},      {173, "&shy;"},      {174, "&reg;"},
    {175, "&macr;"},    {176, "&deg;"},     {177, "&plusmn;"},   {178, "&sup2;"},     {179, "&sup3;"},
    {180, "&acute;"},   {181, "&micro;"},   {182, "&para;"},     {183, "&middot;"},   {184, "&cedil;"},
    {185, "&sup1;"},    {186, "&ordm;"},    {187, "&rquo;"},     {188, "&frac14;"},   {189, "&frac12;"},
    {190, "&frac34;"},  {191, "&iquest;"},  {192, "&Agrave;"},   {193, "&Aacute;"},   {194, "&Acirc;"},
    {195, "&Atilde;"},  {196, "&Auml;"},    {197, "&Aring;"},    {198, "&AElig;"},    {199, "&Ccedil;"},
    {200, "&Egrave;"},  {201, "&Eacute;"},  {202, "&Ecirc;"},    {203, "&Euml;"},     {204, "&lgrave;"},
    {205, "&lacute;"},  {206, "&lcirc;"},   {207, "&luml;"},     {208, "&ETH;"},      {209, "&Ntilde;"},
    {210, "&Ograve;"},  {211, "&Oacute;"},  {212, "&Ocirc;"},    {213, "&Otilde;"},   {214, "&Ouml;"},
    {215, "&times;"},   {216, "&Oslash;"},  {217, "&Ugrave;"},   {218, "&Uacute;"},   {219, "&Ucirc;"},
    {220, "&Uuml;"},    {221, "&Yacute;"},  {222, "&THORN;"},    {223, "&szlig;"},    {224, "&agrave;"},
    {225, "&aacute;"},  {226, "&acirc;"},   {227, "&atilde;"},   {228, "&auml;"},     {229, "&aring;"},
    {230, "&aelig;"},   {231, "&ccedil;"},  {232, "&egrave;"},   {233, "&eacute;"},   {234, "&ecirc;"},
    {235, "&euml;"},    {236, "&igrave;"},  {237, "&iacute;"},   {238, "&icirc;"},    {239, "&iuml;"},
    {240, "&eth;"},     {241, "&ntilde;"},  {242, "&ograve;"},   {243, "&oacute;"},   {244, "&ocirc;"},
    {245, "&otilde;"},  {246, "&ouml;"},    {247, "&divide;"},   {248, "&oslash;"},   {249, "&ugrave;"},
    {250, "&uacute;"},  {251, "&ucirc;"},   {252, "&uuml;"},     {253, "&yacute;"},   {254, "&thorn;"},
    {255, "&yuml;"},    {338, "&OElig;"},   {339, "&oelig;"},    {352, "&Scaron;"},   {353, "&scaron;"},
    {376, "&Yuml;"},    {402, "&fnof;"},    {710, "&circ;"},     {732, "&tilde;"},    {913, "&Alpha;"},
    {914, "&Beta;"},    {915, "&Gamma;"},   {916, "&Delta;"},    {917, "&Epsilon;"},  {918, "&Zeta;"},
    {919, "&Eta;"},     {920, "&Theta;"},   {921, "&Iota;"},     {922, "&Kappa;"},    {923, "&Lambda;"},
    {924, "&Mu;"},      {925, "&Nu;"},      {926, "&Xi;"},       {927, "&Omicron;"},  {928, "&Pi;"},
    {929, "&Rho;"},     {931, "&Sigma;"},   {932, "&Tau;"},      {933, "&Upsilon;"},  {934, "&Phi;"},
    {935, "&Chi;"},     {936, "&Psi;"},     {937, "&Omega;"},    {945, "&alpha;"},    {946, "&beta;"},
    {947, "&gamma;"},   {948, "&delta;"},   {949, "&epsilon;"},  {950, "&zeta;"},     {951, "&eta;"},
    {952, "&theta;"},   {953, "&iota;"},    {954, "&kappa;"},    {955, "&lambda;"},   {956, "&mu;"},
    {957, "&nu;"},      {958, "&xi;"},      {959, "&omicron;"},  {960, "&pi;"},       {961, "&rho;"},
    {962, "&sigmaf;"},  {963, "&sigma;"},   {964, "&tau;"},      {965, "&upsilon;"},  {966, "&phi;"},
    {967, "&chi;"},     {968, "&psi;"},     {969, "&omega;"},    {977, "&thetasym;"}, {978, "&upsih;"},
    {982, "&piv;"},     {8194, "&ensp;"},   {8195, "&emsp;"},    {8201, "&thinsp;"},  {8204, "&zwnj;"},
    {8205, "&zwj;"},    {8206, "&lrm;"},    {8207, "&rlm;"},     {8211, "&ndash;"},   {8212, "&mdash;"},
    {8216, "&lsquo;"},  {8217, "&rsquo;"},  {8218, "&sbquo;"},   {8220, "&ldquo;"},   {8221, "&rdquo;"},
    {8222, "&bdquo;"},  {8224, "&dagger;"}, {8225, "&Dagger;"},  {8226, "&bull;"},    {8230, "&hellip;"},
    {8240, "&permil;"}, {8242, "&prime;"},  {8243, "&Prime;"},   {8249, "&lsaquo;"},  {8250, "&rsaquo;"},
    {8254, "&oline;"},  {8260, "&frasl;"},  {8364, "&euro;"},    {8465, "&image;"},   {8472, "&weierp;"},
    {8476, "&real;"},   {8482, "&trade;"},  {8501, "&alefsym;"}, {8592, "&larr;"},    {8593, "&uarr;"},
    {8594, "&rarr;"},   {8595, "&darr;"},   {8596, "&harr;"},    {8629, "&crarr;"},   {8656, "&lArr;"},
    {8657, "&uArr;"},   {8658, "&rArr;"},   {8659, "&dArr;"},    {8660, "&hArr;"},    {8704, "&forall;"},
    {8706, "&part;"},   {8707, "&exist;"},  {8709, "&empty;"},   {8711, "&nabla;"},   {8712, "&isin;"},
    {8713, "&notin;"},  {8715, "&ni;"},     {8719, "&prod;"},    {8721, "&sum;"},     {8722, "&minus;"},
    {8727, "&lowast;"}, {8730, "&radic;"},  {8733, "&prop;"},    {8734, "&infin;"},   {8736, "&ang;"},
    {8743, "&and;"},    {8744, "&or;"},     {8745, "&cap;"},     {8746, "&cup;"},     {8747, "&int;"},
    {8756, "&there4;"}, {8764, "&sim;"},    {8773, "&cong;"},    {8776, "&asymp;"},   {8800, "&ne;"},
    {8801, "&equiv;"},  {8804, "&le;"},     {8805, "&ge;"},      {8834, "&sub;"},     {8835, "&sup;"},
    {8836, "&nsub;"},   {8838, "&sube;"},   {8839, "&supe;"},    {8853, "&oplus;"},   {8855, "&otimes;"},
    {8869, "&perp;"},   {8901, "&sdot;"},   {8968, "&lceil;"},   {8969, "&rceil;"},   {8970, "&lfoor;"},
    {8971, "&rfloor;"}, {10216, "&lang;"},  {10217, "&rang;"},   {9674, "&loz;"},     {9824, "&spades;"},
    {9827, "&clubs;"},  {9829, "&hearts;"}, {9830, "&diams;"},
};

// Code points of the bytes 128 to 159; the five bytes Windows-1252 leaves
// undefined (129, 141, 143, 144, 157) stand for themselves.
const int kCp1252[32] = {
    8364, 129,  8218, 402,  8222, 8230, 8224, 8225, 710, 8240, 352, 8249, 338, 141, 381, 143,
    144,  8216, 8217, 8220, 8221, 8226, 8211, 8212, 732, 8482, 353, 8250, 339, 157, 382, 376,
};

struct EntityMaps {
    std::unordered_map<int, wxString> textByCode;
    std::unordered_map<wxString, int> codeByText;
};

// Built on the first call and constant from then on, so the reference stays valid and later calls
// only look up. C++ guarantees that a local static is initialised once even when several threads
// arrive together.
const EntityMaps& Entities() {
    static const EntityMaps maps = [] {
        EntityMaps built;
        for (const Entity& entity : kEntities) {
            built.textByCode.emplace(entity.code, entity.text);
            built.codeByText.emplace(entity.text, entity.code);
        }
        built.codeByText.emplace("&apos;", '\'');  // understood, never written
        return built;
    }();
    return maps;
}

wxString NumericReference(int code) { return wxString::Format("&#%d;", code); }

// The value of a digit of the base (10 or 16), -1 for any other character.
int DigitValue(uint32_t character, uint32_t base) {
    if (character >= '0' && character <= '9')
        return static_cast<int>(character - '0');
    // Setting bit 0x20 turns "A" to "F" into "a" to "f", so one range test covers both cases: "E"
    // (0x45) becomes 0x65 and gives 14.
    const uint32_t lower = character | 0x20;
    if (base == 16 && lower >= 'a' && lower <= 'f')
        return static_cast<int>(lower - 'a' + 10);
    return -1;
}

bool IsXmlSpecial(uint32_t code) { return code == '"' || code == '&' || code == '\'' || code == '<' || code == '>'; }

// A character escaped text holds as itself: below 127, no line end, no XML special.
bool IsPlainXml(uint32_t code) { return code < 127 && code != '\n' && code != '\r' && !IsXmlSpecial(code); }

}  // namespace

// Only these 32 bytes need the table: from 160 to 255 Windows-1252 and Unicode agree. Byte 150,
// for example, becomes 8211, the en dash.
int KStream::Cp1252ToUnicode(int code) { return code >= 128 && code <= 159 ? kCp1252[code - 128] : code; }

// Searches the table by value, and the index found plus 128 is the byte: 8364 stands at index 0
// and gives 128. A result of 256 or more tells the caller that Windows-1252 has no byte for the
// character.
int KStream::UnicodeToCp1252(int code) {
    if (code < 256)
        return code;
    const int* found = std::find(std::begin(kCp1252), std::end(kCp1252), code);
    return found == std::end(kCp1252) ? code : 128 + static_cast<int>(found - kCp1252);
}

// Takes a Windows-1252 byte or a code point alike. The table's text wins where there is one, so
// 960 gives "&pi;"; a code without an entry, such as 381, gives "&#381;". With the foreign flag
// set on a writing stream the table is passed over, and "&" becomes "&#38;".
wxString KStream::EscapeChar(int codePoint) const {
    // Mapping comes before the range tests: byte 150 has to be seen as 8211 to reach the table,
    // while left as 150 it would end as "&#150;".
    const int code = Cp1252ToUnicode(codePoint);
    if (code >= 160 || (code >= 0 && IsXmlSpecial(static_cast<uint32_t>(code)))) {
        // Foreign files are written with numeric references, which every reader understands.
        if (mode_ == KS_READ || !foreignXml_) {
            const auto& textByCode = Entities().textByCode;
            const auto found = textByCode.find(code);
            if (found != textByCode.end())
                return found->second;
        }
        return NumericReference(code);
    }
    // 127 is a control character, and what is left of 128 to 159 has no character.
    if (code >= 127)
        return NumericReference(code);
    return wxString(wxUniChar(code));
}

// The result is still characters, not encoded bytes. Plain text leaves XML specials and line ends
// alone and touches only codes from 256 up; HTML and XML escape through EscapeChar; any other type
// gets the text back unchanged. AppendEscapedBytes repeats the HTML and XML rules for speed, so a
// change here must be made there too.
wxString KStream::EscapeForType(const wxString& text) const {
    if (type_ == KS_TEXT) {
        wxString escaped;
        escaped.reserve(text.length());
        for (const wxUniChar character : text) {
            const uint32_t code = character.GetValue();
            if (code < 256) {
                escaped += character;
                continue;
            }
            // 8211 comes back as 150 and is kept as that single character; 960 has no byte, comes
            // back as 960 and is written "&pi;".
            const int byte = UnicodeToCp1252(static_cast<int>(code));
            if (byte < 256)
                escaped += wxUniChar(byte);
            else
                escaped += EscapeChar(byte);
        }
        return escaped;
    }
    if (type_ != KS_HTML && type_ != KS_XML)
        return text;

    wxString escaped;
    escaped.reserve(text.length() + text.length() / 8);
    for (const wxUniChar character : text) {
        const uint32_t code = character.GetValue();
        // Carriage returns are dropped, so "\r\n" counts as one line end and yields a single
        // "<br>" or newline.
        if (code == '\r')
            continue;
        if (code == '\n')
            escaped += type_ == KS_HTML ? "<br>" : "\n";
        else if (code < 127 && !IsXmlSpecial(code))
            escaped += character;
        else
            escaped += EscapeChar(static_cast<int>(code));
    }
    return escaped;
}

// UTF-8 output bypasses escaping altogether, so specials and carriage returns go out as they are.
// "a<b" as XML takes the loop below: the run "a", then "&lt;", then the run "b".
void KStream::AppendEscapedBytes(std::string& bytes, const wxString& text) const {
    if (utf8Output_ || (type_ != KS_XML && type_ != KS_HTML)) {
        KUtf8::AppendEncoded(bytes, utf8Output_ ? text : EscapeForType(text));
        return;
    }
    // EscapeForType's rules, straight into bytes; runs of plain characters at once.
    const wchar_t* at = text.wx_str();
    const wchar_t* const end = at + text.length();
    while (at < end) {
        const wchar_t* const run = at;
        while (at < end && IsPlainXml(static_cast<uint32_t>(*at)))
            ++at;
        // The run is appended by growing the buffer and copying behind the old end. Narrowing each
        // wide character to one byte loses nothing, because plain characters are below 127 and
        // have the same value in UTF-8.
        const size_t done = bytes.size();
        bytes.resize(done + static_cast<size_t>(at - run));
        std::copy(run, at, bytes.begin() + static_cast<std::ptrdiff_t>(done));
        // A text that ends in a plain run, or is empty, has no character left to escape; without
        // this exit the next read would go past the end.
        if (at == end)
            break;
        const uint32_t code = static_cast<uint32_t>(*at++);
        if (code == '\n')
            bytes += type_ == KS_HTML ? "<br>" : "\n";
        else if (code != '\r')
            KUtf8::AppendEncoded(bytes, EscapeChar(static_cast<int>(code)));
    }
}

// Unlike EscapeForType it gives line ends no special treatment: "\n" and "\r" both stay in the
// result.
wxString KStream::EscapeText(const wxString& text) const {
    wxString escaped;
    escaped.reserve(text.length());
    for (const wxUniChar character : text)
        escaped += EscapeChar(static_cast<int>(character.GetValue()));
    return escaped;
}

// The table is asked first and matches case exactly, as "&Alpha;" and "&alpha;" are different
// letters. Only then is the text parsed as a number.
wxString KStream::DecodeEntity(const wxString& entity) {
    const auto& codeByText = Entities().codeByText;
    const auto found = codeByText.find(entity);
    if (found != codeByText.end())
        return wxString(wxUniChar(found->second));

    // At least four characters are needed, which rules out "&#;". "&#x;" passes this test but
    // yields no digit, so it is answered unchanged.
    if (entity.length() > 3 && entity[0] == '&' && entity[1] == '#' && entity.Last() == ';') {
        // "&#233;" in decimal, "&#xE9;" in hexadecimal.
        const bool hex = entity[2] == 'x' || entity[2] == 'X';
        const uint32_t base = hex ? 16 : 10;
        uint32_t code = 0;
        size_t digits = 0;
        for (size_t i = hex ? 3 : 2; i < entity.length(); ++i) {
            // Digits are gathered up to the first character that is none, normally the ";". For
            // "&#x41;" that is 4, then 4 x 16 + 1 = 65, the letter "A".
            const int digit = DigitValue(entity[i].GetValue(), base);
            if (digit < 0)
                break;
            // Anything past the last code point is invalid; stop growing before it overflows.
            code = std::min<uint32_t>(code * base + static_cast<uint32_t>(digit), 0x110000);
            ++digits;
        }
        if (digits > 0) {
            // Zero is refused explicitly, apart from the code point check, so that no NUL
            // character enters the text.
            const bool valid = code != 0 && KUtf8::IsScalarValue(code);
            return wxString(wxUniChar(valid ? code : KUtf8::kReplacement));
        }
    }
    return entity;
}

// The euro sign, bytes E2 82 AC, may arrive as the characters 226, 8218 and 172; 8218 maps back to
// 130 (0x82) and the three bytes decode to one character. A character with no Windows-1252 byte is
// encoded as UTF-8 instead, so that it survives the decoding.
wxString KStream::DecodeUtf8(const wxString& text) {
    // Characters the tokenizer took as Windows-1252 go back to their bytes first.
    std::string bytes;
    bytes.reserve(text.length());
    for (const wxUniChar character : text) {
        const int byte = UnicodeToCp1252(static_cast<int>(character.GetValue()));
        if (byte >= 0 && byte < 256)
            bytes += static_cast<char>(byte);
        else
            KUtf8::AppendCodePoint(bytes, character.GetValue());
    }
    return KUtf8::Decode(bytes.data(), bytes.size());
}
