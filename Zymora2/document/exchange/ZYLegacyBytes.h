#pragma once

// The byte level of legacy recipe and ingredient files: little-endian
// numbers, length-prefixed strings and fixed text fields. Reading goes
// through a cursor over bytes held in memory that never moves past their
// end; writing appends to a byte buffer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

// The longest string the writer puts into a file; longer texts are cut.
constexpr size_t kLegacyMaxStringBytes = 32767;

// Reads numbers and strings from bytes it does not own. A read that would
// pass the end fails, reads nothing and leaves the cursor where it was.
class LegacyCursor {
public:
    LegacyCursor(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

    size_t Left() const { return size_ - position_; }
    size_t Position() const { return position_; }

    bool ReadInt32(int32_t& value);
    bool ReadUInt16(uint16_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadInt64(int64_t& value);
    // `count` bytes in place: `start` points at them inside the source.
    bool Take(size_t count, const uint8_t*& start);
    bool Skip(size_t count);
    // A length-prefixed string as its raw bytes. The marker 0xFF 0xFFFE is
    // taken once; a length beyond the bytes left fails.
    bool ReadString(std::string& bytes);

private:
    bool ReadLength(size_t& length);

    const uint8_t* bytes_;
    size_t size_;
    size_t position_ = 0;
};

// Number fields inside a block.
int32_t LegacyGetInt32(const uint8_t* at);
int64_t LegacyGetInt64(const uint8_t* at);
double LegacyGetDouble(const uint8_t* at);
void LegacyPutInt32(uint8_t* at, int32_t value);
void LegacyPutInt64(uint8_t* at, int64_t value);
void LegacyPutDouble(uint8_t* at, double value);

// Appends numbers and strings.
class LegacyBytesOut {
public:
    void Int32(int32_t value);
    void Int64(int64_t value);
    void Bytes(const uint8_t* bytes, size_t count);
    void Zeros(size_t count);
    // The length prefix (one byte up to 254, else 0xFF and a uint16), then
    // at most kLegacyMaxStringBytes bytes of the text in ISO-8859-1.
    void WriteLegacyString(const wxString& text);

    const std::vector<uint8_t>& Data() const { return data_; }

private:
    std::vector<uint8_t> data_;
};

// Text of a file: the bytes up to the first zero byte, as UTF-8 when they
// are valid UTF-8, else as ISO-8859-1. A first byte of zero gives "".
wxString DecodeLegacyText(const uint8_t* bytes, size_t count);
// The text as ISO-8859-1 bytes, at most `limit` of them; a character beyond
// ISO-8859-1 is written "?".
std::string EncodeLegacyText(const wxString& text, size_t limit);

// Dates are int64 seconds since 1970. -1 stands for "now" and for a date the
// record cannot hold (a negative one, or one past the year 9999).
int64_t LegacyDateFromFile(int64_t seconds);
