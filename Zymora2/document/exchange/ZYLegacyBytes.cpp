/*
 * Turns the bytes of a legacy file into numbers, strings and dates, and back. Every cursor read
 * ends in Take, which checks the bytes left and moves the position forward; ReadLength and
 * ReadString put the position back when a later step fails. The number helpers work on a bare
 * pointer and check nothing, so the caller must supply enough bytes. The writer collects its
 * output in data_ and passes strings through EncodeLegacyText.
 */
#include "Zymora2/document/exchange/ZYLegacyBytes.h"

#include <cstring>

#include "VLib/core/services/VClock.h"

namespace {

// The last second of the year 9999: later dates are damage, not brew days.
constexpr int64_t kLatestDate = 253402300799;

template <typename T>
T GetLittleEndian(const uint8_t* at) {
    uint64_t value = 0;
    // Byte i supplies the bits from 8 * i up, so 2C 01 read as a uint16_t gives 44 + 256 = 300.
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= uint64_t(at[i]) << (8 * i);
    // The bits are copied, not converted, because T may be a double and a numeric cast would
    // change its value.
    T result;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&result, &value, 8);
    } else {
        const auto narrow = static_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>>(value);
        std::memcpy(&result, &narrow, sizeof(T));
    }
    return result;
}

template <typename T>
void PutLittleEndian(uint8_t* at, T value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i)
        at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace

// --- reading -------------------------------------------------------------------

bool LegacyCursor::Take(size_t count, const uint8_t*& start) {
    // Comparing with the bytes left, instead of adding count to the position, keeps a huge count
    // from overflowing past the test.
    if (count > Left())
        return false;
    start = bytes_ + position_;
    position_ += count;
    return true;
}

bool LegacyCursor::Skip(size_t count) {
    const uint8_t* start = nullptr;
    return Take(count, start);
}

bool LegacyCursor::ReadInt32(int32_t& value) {
    const uint8_t* at = nullptr;
    if (!Take(4, at))
        return false;
    value = LegacyGetInt32(at);
    return true;
}

bool LegacyCursor::ReadUInt16(uint16_t& value) {
    const uint8_t* at = nullptr;
    if (!Take(2, at))
        return false;
    value = GetLittleEndian<uint16_t>(at);
    return true;
}

bool LegacyCursor::ReadUInt32(uint32_t& value) {
    const uint8_t* at = nullptr;
    if (!Take(4, at))
        return false;
    value = GetLittleEndian<uint32_t>(at);
    return true;
}

bool LegacyCursor::ReadInt64(int64_t& value) {
    const uint8_t* at = nullptr;
    if (!Take(8, at))
        return false;
    value = LegacyGetInt64(at);
    return true;
}

bool LegacyCursor::ReadLength(size_t& length) {
    const size_t start = position_;
    bool markerSeen = false;
    for (;;) {
        const uint8_t* first = nullptr;
        if (!Take(1, first))
            break;
        if (*first != 0xFF) {
            length = *first;
            return true;
        }
        uint16_t wide = 0;
        if (!ReadUInt16(wide))
            break;
        // FF 2C 01 gives a length of 300 here; 0xFFFE and 0xFFFF are left out because they are
        // markers.
        if (wide < 0xFFFE) {
            length = wide;
            return true;
        }
        if (wide == 0xFFFF) {
            uint32_t longest = 0;
            if (!ReadUInt32(longest))
                break;
            length = longest;
            return true;
        }
        // 0xFFFE: the prefix follows once more; a second marker is damage.
        if (markerSeen)
            break;
        // FF FE FF 05 passes here once; the next round reads 05 and returns 5.
        markerSeen = true;
    }
    // Some reads may have succeeded before the failure, so the position goes back to the first
    // prefix byte.
    position_ = start;
    return false;
}

bool LegacyCursor::ReadString(std::string& bytes) {
    const size_t start = position_;
    size_t length = 0;
    const uint8_t* text = nullptr;
    // The length can be read and the text still be cut short, so a failed Take has to undo the
    // prefix as well.
    if (!ReadLength(length) || !Take(length, text)) {
        position_ = start;
        return false;
    }
    bytes.assign(reinterpret_cast<const char*>(text), length);
    return true;
}

int32_t LegacyGetInt32(const uint8_t* at) { return GetLittleEndian<int32_t>(at); }
int64_t LegacyGetInt64(const uint8_t* at) { return GetLittleEndian<int64_t>(at); }
double LegacyGetDouble(const uint8_t* at) { return GetLittleEndian<double>(at); }
void LegacyPutInt32(uint8_t* at, int32_t value) { PutLittleEndian(at, value); }
void LegacyPutInt64(uint8_t* at, int64_t value) { PutLittleEndian(at, value); }
void LegacyPutDouble(uint8_t* at, double value) { PutLittleEndian(at, value); }

// --- writing -------------------------------------------------------------------

void LegacyBytesOut::Int32(int32_t value) {
    uint8_t bytes[4];
    LegacyPutInt32(bytes, value);
    Bytes(bytes, 4);
}

void LegacyBytesOut::Int64(int64_t value) {
    uint8_t bytes[8];
    LegacyPutInt64(bytes, value);
    Bytes(bytes, 8);
}

void LegacyBytesOut::Bytes(const uint8_t* bytes, size_t count) { data_.insert(data_.end(), bytes, bytes + count); }

void LegacyBytesOut::Zeros(size_t count) { data_.insert(data_.end(), count, 0); }

void LegacyBytesOut::WriteLegacyString(const wxString& text) {
    const std::string bytes = EncodeLegacyText(text, kLegacyMaxStringBytes);
    // A size of 255 already needs the long form, since a single 0xFF announces it. The string
    // limit keeps the size below 0xFFFE, where ReadLength would see a marker.
    if (bytes.size() < 255) {
        data_.push_back(static_cast<uint8_t>(bytes.size()));
    } else {
        data_.push_back(0xFF);
        data_.push_back(static_cast<uint8_t>(bytes.size() & 0xFF));
        data_.push_back(static_cast<uint8_t>(bytes.size() >> 8));
    }
    Bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// --- texts and dates -------------------------------------------------------------

wxString DecodeLegacyText(const uint8_t* bytes, size_t count) {
    const void* zero = std::memchr(bytes, 0, count);
    const size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes) : count;
    if (length == 0)
        return wxString();
    const char* text = reinterpret_cast<const char*>(bytes);
    // The toolkit's strict converter answers nothing for malformed UTF-8.
    const wxString utf8 = wxString::FromUTF8(text, length);
    // The length is not 0 here, so an empty result means a failed conversion. ISO-8859-1 has a
    // character for each byte value and serves as the fallback.
    if (!utf8.empty())
        return utf8;
    return wxString(text, wxConvISO8859_1, length);
}

std::string EncodeLegacyText(const wxString& text, size_t limit) {
    std::string bytes;
    for (wxString::const_iterator it = text.begin(); it != text.end() && bytes.size() < limit; ++it) {
        const wxUniChar c = *it;
        // One character gives one byte, so the limit cannot split a character.
        bytes.push_back(c.GetValue() <= 0xFF ? static_cast<char>(c.GetValue()) : '?');
    }
    return bytes;
}

int64_t LegacyDateFromFile(int64_t seconds) {
    // -1 takes this branch too, while 0 passes as the first second of 1970.
    if (seconds < 0 || seconds > kLatestDate)
        return VClock::NowSeconds();
    return seconds;
}
