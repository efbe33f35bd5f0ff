/*
 * Pins down the byte forms and value limits of the legacy format at their edges. Strings are
 * written and read back through their length prefixes, texts are decoded from and encoded to
 * single bytes, and numbers out of range are held at a limit. The date tests at the end go through
 * a real record and therefore use the fixture.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Zymora2/document/exchange/ZYLegacyBytes.h"
#include "Zymora2/document/exchange/ZYLegacyValues.h"
#include "Zymora2/records/ZYNotes.h"
#include "support/LegacyFiles.h"

namespace {

std::vector<uint8_t> StringBytes(const wxString& text) {
    LegacyBytesOut out;
    out.WriteLegacyString(text);
    return out.Data();
}

TEST(LegacyBytes, StringPrefixesByLength) {
    // The longest text with a one-byte prefix: 1 + 254 = 255 bytes. A first byte of 0xFF announces
    // a longer prefix, so it cannot stand for a length itself.
    const std::vector<uint8_t> short254 = StringBytes(wxString('a', 254));
    ASSERT_EQ(short254.size(), 255u);
    EXPECT_EQ(short254[0], 0xFE);

    // Now 0xFF is followed by the length in two bytes, low byte first: 255 becomes FF 00, and 3 +
    // 255 = 258.
    const std::vector<uint8_t> long255 = StringBytes(wxString('a', 255));
    ASSERT_EQ(long255.size(), 258u);
    EXPECT_EQ(long255[0], 0xFF);
    EXPECT_EQ(long255[1], 0xFF);
    EXPECT_EQ(long255[2], 0x00);
    EXPECT_EQ(long255[3], 'a');

    // Texts are cut to 32,767 bytes.
    const std::vector<uint8_t> cut = StringBytes(wxString('n', 40000));
    ASSERT_EQ(cut.size(), 3u + 32767u);
    EXPECT_EQ(cut[1] | (cut[2] << 8), 32767);
}

TEST(LegacyBytes, StringsReadBack) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        size_t length;
    };
    // Each prefix of only FF bytes leads to the next wider one: one byte, then two, then four. FF
    // FE FF is a marker in front of the real prefix and is accepted once; a second one makes the
    // string unreadable.
    const Case cases[] = {
        {"one-byte prefix", {3, 'a', 'b', 'c'}, true, 3},
        {"uint16 prefix", {0xFF, 2, 0, 'a', 'b'}, true, 2},
        {"marker, then the prefix again", {0xFF, 0xFE, 0xFF, 5, 'a', 'b', 'c', 'd', 'e'}, true, 5},
        {"uint32 prefix", {0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 'x'}, true, 1},
        {"marker taken once", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 1, 'x'}, false, 0},
        {"length beyond the bytes", {9, 'a'}, false, 0},
        {"4 GB length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, false, 0},
        {"cut inside the prefix", {0xFF, 0x10}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LegacyCursor cursor(c.bytes.data(), c.bytes.size());
        std::string text;
        EXPECT_EQ(cursor.ReadString(text), c.ok);
        EXPECT_EQ(text.size(), c.length);
        if (!c.ok) {
            // A failed read consumes nothing, not even the prefix.
            EXPECT_EQ(cursor.Position(), 0u);
        }
    }
}

TEST(LegacyBytes, TextsDecodeAsUtf8ElseLatin1) {
    const uint8_t utf8[] = {'B', 0xC3, 0xA9, 'r', 0};
    EXPECT_EQ(DecodeLegacyText(utf8, sizeof(utf8)), wxString::FromUTF8("B\xC3\xA9r"));
    // 0xE9 followed by "r" is not valid UTF-8, so the text is read as Latin-1, where 0xE9 is the
    // accented e.
    const uint8_t latin1[] = {'B', 0xE9, 'r', 'e'};
    EXPECT_EQ(DecodeLegacyText(latin1, sizeof(latin1)), wxString::FromUTF8("B\xC3\xA9re"));
    const uint8_t upToZero[] = {'a', 'b', 0, 'c'};
    EXPECT_EQ(DecodeLegacyText(upToZero, sizeof(upToZero)), "ab");
    // A field that begins with 01 00 is empty, whatever bytes follow.
    const uint8_t emptyMarker[] = {0x01, 0x00, 'x'};
    EXPECT_EQ(DecodeLegacyField(emptyMarker, sizeof(emptyMarker)), "");
    // Written as ISO-8859-1; what it cannot hold becomes "?".
    EXPECT_EQ(EncodeLegacyText(wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC"), 10), std::string("\xE9?"));
}

TEST(LegacyBytes, NumbersStayWithinTheirRange) {
    // One less than the smallest integer would overflow, so the value stays where it is.
    EXPECT_EQ(LegacyIntMinusOne(INT32_MIN), INT32_MIN);
    EXPECT_EQ(LegacyIntPlusOne(INT32_MAX), INT32_MAX);
    EXPECT_EQ(LegacyTruncate(1e300), INT32_MAX);
    EXPECT_EQ(LegacyTruncate(std::nan("")), 0);
    EXPECT_EQ(LegacySaneDouble(std::nan("")), 0);
    EXPECT_EQ(LegacySaneDouble(-1e300), -1e9);
}

class LegacyDates : public LegacyFixture {};

TEST_F(LegacyDates, MinusOneAndDamagedDatesAreNow) {
    KData note = NewRecord(TABLE_NOTES);
    for (int64_t seconds : {int64_t(-1), int64_t(-5), INT64_MAX}) {
        // A known date goes in first, so a call that ignores the damaged value would show up as
        // 12345 instead of the current time.
        SetLegacyDate(note, NOTE_START_DATE, 12345);
        SetLegacyDate(note, NOTE_START_DATE, seconds);
        EXPECT_EQ(LegacyDateToFile(note, NOTE_START_DATE), kNow) << seconds;
    }
    // No 2038 limit.
    SetLegacyDate(note, NOTE_START_DATE, 2240000000);
    EXPECT_EQ(LegacyDateToFile(note, NOTE_START_DATE), 2240000000);
}

}  // namespace
