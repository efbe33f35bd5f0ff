/*
 * Turns bytes into Base64 text and back, and tests whether a text is complete. The encoder picks
 * characters from the alphabet by value, and the other two functions use the inverse table built
 * from that same alphabet at compile time. Both start from the run of leading alphabet characters:
 * decoding takes that run and ignores the rest, while the test demands that nothing but fitting
 * padding follows it.
 */
#include "VLib/core/xml/VBase64.h"

#include <algorithm>
#include <array>
#include <climits>

#include "VLib/core/services/VError.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int8_t kNotInAlphabet = -1;

constexpr std::array<int8_t, 128> MakeDecodeTable() {
    std::array<int8_t, 128> table{};
    // Zero is the value of 'A', so the characters outside the alphabet need a mark of their own.
    for (auto& value : table)
        value = kNotInAlphabet;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 128> kDecodeTable = MakeDecodeTable();

// The 6-bit value of an alphabet character, or kNotInAlphabet.
int SextetOf(wxUniChar c) {
    const auto code = c.GetValue();
    // The bound is tested before the lookup because a wxUniChar can hold codes far beyond the 128
    // entries.
    return code < kDecodeTable.size() ? kDecodeTable[code] : kNotInAlphabet;
}

// Number of leading characters that belong to the alphabet.
size_t AlphabetRunLength(const wxString& text) {
    size_t run = 0;
    for (wxUniChar c : text) {
        if (SextetOf(c) == kNotInAlphabet)
            break;
        ++run;
    }
    return run;
}

// Bytes given by `run` alphabet characters: three per full group, one or two
// for a final group of two or three, none for a single leftover character.
size_t DecodedSize(size_t run) {
    // A run of 6 has one full group and a tail of 2, so it gives 3 + 1 = 4 bytes.
    const size_t tail = run % 4;
    return run / 4 * 3 + (tail >= 2 ? tail - 1 : 0);
}

}  // namespace

bool VBase64Encode(const uint8_t* bytes, int length, wxString& text) {
    text.clear();
    if (length < 0 || (length > 0 && !bytes)) {
        VASSERT(false);
        return false;
    }
    text.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    int i = 0;
    for (; i + 3 <= length; i += 3) {
        // The bytes 1, 2, 3 make the group 0x010203, whose sextets 0, 16, 8, 3 are written as
        // "AQID".
        const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text << kAlphabet[group >> 18] << kAlphabet[(group >> 12) & 63] << kAlphabet[(group >> 6) & 63]
             << kAlphabet[group & 63];
    }
    const int left = length - i;
    if (left > 0) {
        // The missing bytes count as zero bits: a single byte 255 gives the sextets 63 and 48,
        // then two pads, so "/w==".
        const uint32_t group = (bytes[i] << 16) | (left == 2 ? bytes[i + 1] << 8 : 0);
        text << kAlphabet[group >> 18] << kAlphabet[(group >> 12) & 63];
        text << (left == 2 ? kAlphabet[(group >> 6) & 63] : kPad) << kPad;
    }
    return true;
}

std::unique_ptr<uint8_t[]> VBase64Decode(const wxString& text, int& length) {
    // Keep the byte count within an int; only texts of gigabytes are cut.
    const size_t run = std::min(AlphabetRunLength(text), static_cast<size_t>(INT_MAX) / 3 * 4);
    const size_t size = DecodedSize(run);
    auto bytes = std::make_unique<uint8_t[]>(size);
    size_t out = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    for (size_t i = 0; i < run && out < size; ++i) {
        bits = (bits << 6) | static_cast<uint32_t>(SextetOf(text[i]));
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes[out++] = static_cast<uint8_t>(bits >> bitCount);
            // Fewer than 8 bits stay over for the next byte. For "AQ" the 12 bits hold 16: the
            // byte is 16 >> 4 = 1, and the 4 low bits are kept.
            bits &= (1u << bitCount) - 1;
        }
    }
    length = static_cast<int>(out);
    return bytes;
}

bool VBase64IsWellFormed(const wxString& text) {
    const size_t run = AlphabetRunLength(text);
    size_t padding = 0;
    while (run + padding < text.length() && text[run + padding] == kPad)
        ++padding;
    return run + padding == text.length() && padding <= 2 && text.length() % 4 == 0 &&
           (padding == 0 || run % 4 + padding == 4);
}
