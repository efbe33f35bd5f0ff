/*
 * Opens a foreign XML file in two passes. The first reads all of its bytes to find the declaration
 * and test them as UTF-8; the stream is then rewound, moved to the declaration and told which
 * encoding to use. ReadsAsUtf8 runs the same steps on a stream of its own, so its answer matches
 * what a real opening would choose.
 */
#include "VLib/core/xml/KForeignXmlInput.h"

#include <cstdint>
#include <cstring>

#include "VLib/core/text/KUtf8.h"
#include "VLib/core/xml/KStream.h"

namespace {

const char kDeclarationStart[] = "<?xml";
constexpr size_t kDeclarationStartLength = sizeof(kDeclarationStart) - 1;
// A declaration is looked for this far into the file: what comes before it
// is a stray line or two, never a document.
constexpr int64_t kDeclarationSearch = 64 * 1024;
constexpr size_t kMaxDeclaration = 256;

enum class Encoding { Undeclared, Utf8, Other };

// Takes the text after "<?xml", drops blanks and lowers ASCII letters, so that encoding = "UTF-8"
// becomes encoding="utf-8" and one search finds it. An empty declaration gives Undeclared.
Encoding DeclaredEncoding(const std::string& declaration) {
    std::string lower;
    for (const char character : declaration)
        if (character != ' ' && character != '\t' && character != '\r' && character != '\n')
            lower += static_cast<char>(character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character);
    const size_t at = lower.find("encoding=");
    if (at == std::string::npos)
        return Encoding::Undeclared;
    // 9 is the length of "encoding=". The opening quote goes next, and only the start of the rest
    // is compared, so the closing quote and "?>" need no removal.
    std::string value = lower.substr(at + 9);
    if (!value.empty() && (value[0] == '"' || value[0] == '\''))
        value.erase(0, 1);
    return value.rfind("utf-8", 0) == 0 || value.rfind("utf8", 0) == 0 ? Encoding::Utf8 : Encoding::Other;
}

// One pass over the bytes: where the declaration starts, what it says, and
// whether the whole file is well-formed UTF-8.
struct Survey {
    // Stays -1 when no declaration was found; 0 means the file begins with it.
    int64_t declarationAt = -1;
    std::string declaration;
    KUtf8::Validator utf8;
};

Survey SurveyBytes(KStream& stream) {
    Survey survey;
    unsigned char chunk[KStream::kBufferSize];
    size_t matched = 0;
    int64_t offset = 0;
    for (int got = stream.ReadBytes(chunk, sizeof chunk); got > 0; got = stream.ReadBytes(chunk, sizeof chunk)) {
        // Validation covers the whole chunk, so bytes before the declaration and past the search
        // limit count too.
        survey.utf8.Add(chunk, static_cast<size_t>(got));
        for (int i = 0; i < got; ++i, ++offset) {
            const char byte = static_cast<char>(chunk[i]);
            if (survey.declarationAt >= 0) {
                // Gathering ends once the closing '>' is in, or at kMaxDeclaration bytes if none
                // comes.
                if (survey.declaration.size() < kMaxDeclaration && survey.declaration.find('>') == std::string::npos)
                    survey.declaration += byte;
                continue;
            }
            if (offset > kDeclarationSearch)
                continue;
            // A mismatch on '<' restarts at 1, not 0, because that byte may begin the real
            // declaration, as in "<<?xml". As '<' occurs only at the start of the pattern, no
            // longer partial match can be lost.
            matched = byte == kDeclarationStart[matched] ? matched + 1 : byte == '<' ? 1 : 0;
            if (matched == kDeclarationStartLength)
                survey.declarationAt = offset + 1 - static_cast<int64_t>(kDeclarationStartLength);
        }
    }
    return survey;
}

// Counts from the stream's current position, so the stream has to be rewound first. Stops early if
// the input ends.
void SkipBytes(KStream& stream, int64_t count) {
    unsigned char chunk[KStream::kBufferSize];
    while (count > 0) {
        const int wanted = static_cast<int>(count < static_cast<int64_t>(sizeof chunk) ? count : sizeof chunk);
        const int got = stream.ReadBytes(chunk, wanted);
        if (got <= 0)
            return;
        count -= got;
    }
}

}  // namespace

bool OpenForeignXml(KStream& stream, const wxString& path) {
    if (!stream.Open(path, KS_READ, KS_XML))
        return false;
    const Survey survey = SurveyBytes(stream);
    stream.Rewind();
    if (survey.declarationAt > 0)
        SkipBytes(stream, survey.declarationAt);
    const Encoding declared = DeclaredEncoding(survey.declaration);
    // A declared encoding outranks the bytes: a file that names another encoding is not read as
    // UTF-8 even if its bytes would pass.
    stream.SetUtf8Input(declared == Encoding::Utf8 || (declared == Encoding::Undeclared && survey.utf8.IsValid()));
    stream.SetForeignXml(true);
    return true;
}

bool ReadsAsUtf8(const wxString& path) {
    KStream stream;
    return OpenForeignXml(stream, path) && stream.IsUtf8Input();
}
