#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include <wx/string.h>

#include "VLib/core/data/KObject.h"

class VProgress;
class wxBufferedOutputStream;
class wxInputStream;

// Stream types: how written text is escaped.
constexpr int KS_TEXT = 0;  // plain text; characters from 256 up as Windows-1252 bytes or entities
constexpr int KS_HTML = 1;  // escaped, newlines as "<br>", report tables as HTML
constexpr int KS_XML = 2;   // escaped, newlines kept
constexpr int KS_RAW = 4;   // unescaped; files opened in binary mode

// Modes.
constexpr int KS_READ = 0;
constexpr int KS_WRITE = 1;
constexpr int KS_APPEND = 2;

// Kinds: what the stream reads or writes.
constexpr int KS_FILE = 0;
constexpr int KS_INPUT = 2;   // a toolkit input stream
constexpr int KS_OUTPUT = 4;  // a buffered toolkit output stream
constexpr int KS_STRING = 8;  // the stream's own string

// GetChar's answer at the end of input: no character has this code, so every
// byte (127 included) reads as itself.
constexpr int KS_END_OF_INPUT = -1;

// Token codes of ReadToken.
constexpr int KTOKEN_START_TAG = 1;
constexpr int KTOKEN_END_TAG = 2;
constexpr int KTOKEN_ATTRIBUTE = 4;
constexpr int KTOKEN_END = 8;

// An element's name with its markup as written bytes, made once for an
// element written a great many times (a table's fields).
struct KElementMarkup {
    KElementMarkup() = default;
    explicit KElementMarkup(const wxString& name);
    wxString tag;
    std::string open;   // "<tag>", UTF-8
    std::string close;  // "</tag>" and a newline, UTF-8
};

// The one input and output class of the library: a file, a string held in
// memory, or a toolkit stream. Reading hands out one character at a time from
// an 8192-byte buffer (file bytes as code points 0 to 255); writing goes
// straight to the target. The type decides how text is escaped on writing,
// which also makes this the XML tokenizer and writer of the native files.
// Streams are short-lived objects on the stack of one read or write.
class KStream : public KObject {
public:
    static constexpr int kBufferSize = 8192;
    static constexpr size_t kFileWriteChunk = size_t(1) << 20;
    // The most characters ReadToken gathers for one token's text: 16 Mi, some
    // 8000 pages, far beyond any note or list, while a longer one would take
    // 4 bytes a character to hold. A longer text is damage: it is reported and
    // the data error thrown.
    static constexpr size_t kMaxTokenText = size_t(16) << 20;

    KStream() = default;
    KStream(const KStream&) = delete;
    KStream& operator=(const KStream&) = delete;
    // Closes an open stream and deletes an owned progress reporter.
    ~KStream() override;

    // --- Opening and closing -------------------------------------------------

    // Opens a file (the last path given when `path` is empty). Reading needs an
    // existing file and leaves the file system untouched otherwise; writing
    // creates or truncates; appending appends. Any other mode answers false.
    bool Open(const wxString& path, int mode, int type);
    // Reads from `text` or writes to the stream's string (appending to `text`).
    void OpenString(int mode, int type, const wxString& text = wxString());
    // Reads from a toolkit stream, which the caller keeps and deletes.
    void OpenInput(wxInputStream& input, int type);
    // Writes to a toolkit stream, which the caller keeps and deletes.
    void OpenOutput(wxBufferedOutputStream& output, int type);
    // Flushes and closes (an attached output stream is closed, not deleted).
    // Answers false when any write, flush or close of this opening failed.
    bool Close();
    void Flush();

    bool IsOpen() const { return open_; }
    int GetMode() const { return mode_; }
    int GetType() const { return type_; }
    const wxString& GetPath() const { return path_; }
    // The file read or written; empty for strings and toolkit streams.
    wxString GetFileName() const { return kind_ == KS_FILE ? path_ : wxString(); }
    // Length in bytes of the file opened for reading, -1 before.
    int64_t GetTotalLength() const { return totalLength_; }
    // The string written by a string stream (kept after Close).
    const wxString& GetString() const { return string_; }
    // A write, flush or close failed since the stream was opened.
    bool HadWriteError() const { return writeFailed_; }

    // Written text goes out as UTF-8 bytes, unescaped.
    void SetUtf8Output(bool on) { utf8Output_ = on; }
    bool IsUtf8Output() const { return utf8Output_; }
    // Foreign (BeerXML) data: writers use numeric references only.
    void SetForeignXml(bool on) { foreignXml_ = on; }
    // Text bytes are read as UTF-8 rather than Windows-1252; the tokenizer
    // turns this on when a document declares encoding="UTF-8".
    void SetUtf8Input(bool on) { utf8Input_ = on; }
    bool IsUtf8Input() const { return utf8Input_; }
    bool IsForeignXml() const { return foreignXml_; }
    // Bytes for an output stream are percent-encoded (request bodies).
    void SetUrlEncoded(bool on) { urlEncoded_ = on; }

    // --- Reading -------------------------------------------------------------

    // The next character, KS_END_OF_INPUT at the end of input.
    int GetChar() {
        if (kind_ != KS_STRING && position_ < fill_)
            return buffer_[position_++];
        return GetCharSlow();
    }
    // Reads past the characters of `set` and answers the first other one.
    int SkipChars(const wxString& set);
    // Copies up to `count` bytes; a string source gives its UTF-8 form.
    int ReadBytes(void* destination, int count);
    // The whole remaining source: a file through the toolkit's automatic
    // conversion (byte-order mark, else UTF-8, else Latin-1), an input
    // stream as UTF-8.
    bool ReadAll(wxString& text);
    // Back to the start of a file or string source.
    void Rewind();
    // Fills the read buffer; answers whether it holds any byte.
    bool Refill();
    // Skips separators, then reads up to and past the next separator and
    // answers its leading decimal number (0 when there is none, clamped to
    // the int range); false at the end of input.
    bool ReadInt(int& value, const wxString& separators);

    // --- Writing -------------------------------------------------------------

    // Raw bytes: to the file, the output stream (percent-encoded when asked),
    // or the string, one character per byte. Answers the number of bytes the
    // target took (for percent-encoding, the encoded ones).
    int WriteBytes(const void* bytes, int count);
    // Unescaped text: UTF-8 bytes to a file or output stream, characters to
    // a string. Answers the number of characters written.
    int WriteRaw(const wxString& text);
    // The number in decimal followed by ",".
    void WriteInt(int value);

    // --- Progress ------------------------------------------------------------

    // Reports to `progress` from now on; an owned reporter is deleted with the stream.
    void SetProgress(VProgress* progress, bool owned);
    // Reports position x 100 / total (100 for a total of 0) when it changed.
    void UpdateProgress(int64_t position, int64_t total);

    // --- Characters and entities ---------------------------------------------

    // Windows-1252: bytes 128 to 159 to their code points; anything else unchanged.
    static int Cp1252ToUnicode(int code);
    // The reverse, for code points from 256 up; anything else unchanged.
    static int UnicodeToCp1252(int code);
    // One character as written: the five XML specials and everything from 160
    // up as an entity (numeric only for foreign data being written), 127 and
    // the undefined C1 code points as numeric references, the rest as is.
    wxString EscapeChar(int codePoint) const;
    // The text as this stream's type writes it.
    wxString EscapeForType(const wxString& text) const;
    // Every character through EscapeChar, whatever the type.
    wxString EscapeText(const wxString& text) const;
    // The text escaped for the type (unescaped UTF-8 with UTF-8 output on).
    int WriteEscaped(const wxString& text);
    // An entity text ("&amp;", "&#65;", "&#x41;") as its character; "&#0;" and invalid
    // code points give U+FFFD; anything unknown is answered unchanged.
    static wxString DecodeEntity(const wxString& entity);
    // Text whose characters are bytes (as read from a file) decoded as UTF-8.
    static wxString DecodeUtf8(const wxString& text);

    // --- XML -----------------------------------------------------------------

    void BeginElement(const wxString& tag);
    void EndElement(const wxString& tag);
    void WriteElement(const wxString& tag, const wxString& value);
    void BeginElement(const KElementMarkup& element);
    void EndElement(const KElementMarkup& element);
    void WriteElement(const KElementMarkup& element, const wxString& value);
    // The next token (KTOKEN_*): its element or attribute name and the text
    // read before it (a CDATA section's characters as they stand).
    // Declarations, comments and self-closing elements are skipped. `attributeMode` 1 asks for attribute values; a tag
    // resets it. A text longer than kMaxTokenText is reported and throws the data error.
    int ReadToken(wxString& name, wxString& text, int& attributeMode);
    // Whether the name of the last tag read holds a "-": the record reader
    // maps names only then (KData::XMLTagToName), as nearly none has one.
    bool NameHasDash() const { return nameHasDash_; }

    // --- Report tables (HTML, or plain-text columns) -------------------------

    void BeginTable(const wxString& caption);
    void EndTable();
    void BeginRow();
    void EndRow();
    // A cell; `alignment` 1 is right, anything else left. Plain text is cut or
    // padded to `width` (below 1: as it is) and followed by one blank.
    void WriteCell(const wxString& value, int width, int alignment);

private:
    int GetCharSlow();
    // True when written text goes out as UTF-8 bytes (WriteRaw encodes it)
    // into a stream open for writing.
    bool WritesBytes() const;
    // The escaped text's bytes as WriteEscaped writes them, appended.
    void AppendEscapedBytes(std::string& bytes, const wxString& text) const;
    // Markup made beforehand (`bytes`), written as it stands where the target
    // takes bytes; otherwise before + tag + after through WriteRaw.
    void WriteMarkup(const std::string& bytes, const char* before, const wxString& tag, const char* after);
    // Hands the pending bytes to the file; `whenFull`: only once a chunk is gathered.
    void WritePending(bool whenFull);
    int ReadFromSource(unsigned char* destination, int count);
    int ReadStringBytes(unsigned char* destination, int count);
    void Attach(int kind, int mode, int type);
    bool ReadEntity(wxString& text, int& next);
    // The character a text byte stands for; with UTF-8 input a lead byte takes
    // its continuation bytes along, and a byte that breaks a sequence is handed back.
    wxUniChar DecodeTextByte(int byte, bool& haveNext, int& next);
    int ReadTag(wxString& name, wxString& text, int& attributeMode);
    void ReadMarkupDeclaration(wxString& text);
    void SkipComment();
    void ReadCdata(wxString& text);
    // The fast paths of the tokenizer: runs of buffered bytes that need no
    // decoding, appended at once while the token stays well below its limit
    // (the character-by-character loops decide everything else).
    void TakePlainText(wxString& text, bool quotesArePlain);
    // Appends `lead`, a character of the name, and the name bytes buffered after it.
    void TakeName(wxString& name, int lead);
    int SkipBlanks();
    // Reports and throws the data error once the length of a token's text or
    // name gathered so far is past kMaxTokenText.
    void CheckTokenLength(size_t length) const;

    std::FILE* file_ = nullptr;
    // Bytes for the file being written, handed to it a megabyte at a time:
    // the C library's buffer of a few kilobytes, and its lock taken for every
    // element, cost a large table's save a good part of its time.
    std::string pending_;
    bool open_ = false;
    int type_ = KS_TEXT;
    bool utf8Output_ = false;
    int kind_ = KS_FILE;
    int mode_ = KS_READ;
    unsigned char buffer_[kBufferSize];
    int fill_ = 0;
    int position_ = 0;
    bool endOfInput_ = false;
    wxInputStream* input_ = nullptr;
    wxBufferedOutputStream* output_ = nullptr;
    wxString string_;
    size_t stringPosition_ = 0;
    // Bytes of the character at stringPosition_ already handed out by ReadBytes.
    int stringByteOffset_ = 0;
    bool foreignXml_ = false;
    bool utf8Input_ = false;
    int64_t totalLength_ = -1;
    wxString path_;
    bool urlEncoded_ = false;
    bool nameHasDash_ = false;
    bool writeFailed_ = false;
    VProgress* progress_ = nullptr;
    bool ownsProgress_ = false;
    int lastPercent_ = 0;
    // The bytes of one element being written, kept to reuse its capacity.
    std::string element_;
    // The entity being read, kept likewise: a table holds a great many.
    wxString entity_;
};
