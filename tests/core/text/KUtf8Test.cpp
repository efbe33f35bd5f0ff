/*
 * Feeds byte strings to the UTF-8 validator in two pieces, cut at each possible place, and expects
 * the same verdict wherever the cut falls. This holds only if the validator carries an unfinished
 * sequence from one Add to the next and judges it in IsValid.
 */
#include <gtest/gtest.h>

#include <string>

#include "VLib/core/text/KUtf8.h"

namespace {

bool IsUtf8(const std::string& bytes, size_t split = 0) {
    KUtf8::Validator validator;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // With a split of 0 this piece is empty. The split must not exceed the size, or the
    // subtraction below wraps around.
    validator.Add(data, split);
    validator.Add(data + split, bytes.size() - split);
    return validator.IsValid();
}

}  // namespace

TEST(KUtf8Validator, TakesWellFormedSequencesOnlyWhereverThePiecesSplit) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"M\xC3\xA4rzen", true},
        {"\xE2\x82\xAC \xF0\x9F\x8D\xBA", true},
        {"M\xE4rzen", false},         // Windows-1252
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xC3\xA4\xA4", false},      // a stray continuation byte
        {"\xF5\x80\x80\x80", false},
    };
    for (const auto& c : cases) {
        const std::string bytes(c.bytes);
        for (size_t split = 0; split <= bytes.size(); ++split)
            EXPECT_EQ(IsUtf8(bytes, split), c.valid) << testing::PrintToString(bytes) << " split at " << split;
    }
}
