/*
 * Checks how typed text turns into a number in a wanted unit, from single values such as "5 lb 8
 * oz" up to arithmetic with mixed units. VParseValueUnits reads one value and reports its unit,
 * and VParseWithUnits evaluates expressions of such values. VReadsAsNumber is the stricter
 * question of whether a text is a number at all, and VParseForeignNumber tells apart a good
 * number, a foreign unit and no number. The decimal comma is switched on inside single tests, each
 * of which holds a ScopedNumberState.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VLib/core/text/VUnits.h"
#include "VLib/core/text/VValueUnits.h"
#include "support/ScopedNumberState.h"

namespace {

struct Reading {
    const char* text;
    int wanted;
    double expected;
};

void ExpectReadings(const std::vector<Reading>& readings) {
    for (const Reading& r : readings) {
        EXPECT_NEAR(VParseWithUnits(r.text, r.wanted), r.expected, 1e-9) << '"' << r.text << "\" into " << r.wanted;
    }
}

}  // namespace

// For "1 kg 2 lb 3 oz" only the 3 converts, into the pounds named before it: 3 / 16 = 0.1875. Then
// 2 and 1 are added unconverted, which makes 3.1875 lb.
TEST(VParseValueUnits, LastNumberConvertsIntoTheUnitBeforeIt) {
    ScopedNumberState state;
    const struct {
        const char* text;
        double value;
        int unit;
    } cases[] = {
        {"5 lb 8 oz", 5.5, UNIT_LB},
        {"12 oz", 12, UNIT_OZ},
        {"5", 5, UNIT_NONE},
        {"", 0, UNIT_NONE},
        {"lb", 0, UNIT_LB},
        {"1 kg 2 lb 3 oz", 3.1875, UNIT_LB},  // earlier numbers add as they stand
        {"5 lb 8 furlongs", 13, UNIT_LB},     // an unknown last name converts nothing
        {"3 furlongs", 3, UNIT_NONE},
        {"5lb8oz", 5.5, UNIT_LB},
        {"1,234", 1, UNIT_NONE},        // the grouping character stops the number
        {"-5 lb 8 oz", -5.5, UNIT_LB},  // a leading sign applies to the whole value
        {" -40 F", -40, UNIT_F},
        {"+3 qt", 3, UNIT_QT},
        {"2 fl oz", 2, UNIT_FL_OZ},  // names of two words
        {"1 Imp gal", 1, UNIT_IMP_GAL},
    };
    for (const auto& c : cases) {
        // Starts at a value that is no unit code, so a call that forgets to set the unit can't
        // pass as UNIT_NONE.
        int unit = -1;
        EXPECT_DOUBLE_EQ(VParseValueUnits(c.text, unit), c.value) << '"' << c.text << '"';
        EXPECT_EQ(unit, c.unit) << '"' << c.text << '"';
    }
}

// Each value converts before the arithmetic runs. For "2.5*4 gal + 3 qt" in quarts, 4 gal become
// 16, times 2.5 is 40, plus 3 is 43. A plain number such as the 2.5 has no unit and stays as it
// is.
TEST(VParseWithUnits, ValuesAndArithmeticIntoTheWantedUnit) {
    ScopedNumberState state;
    ExpectReadings({
        {"5 lb 8 oz", UNIT_OZ, 88},
        {"1 kg", UNIT_LB, 2.204623},
        {"2^3", UNIT_NONE, 8},
        {"1050", UNIT_SG, 1050},  // the field layer makes gravity points of it
        {"5 lb + 8 oz", UNIT_LB, 5.5},
        {"2*3 qt", UNIT_GAL, 1.5},
        {"2.5*4 gal + 3 qt", UNIT_GAL, 10.75},
        {"2.5*4 gal + 3 qt", UNIT_QT, 43},
        {"12", UNIT_LB, 12},
        {"(5 lb)", UNIT_OZ, 80},
        {"2 * (3 + 4)", UNIT_NONE, 14},  // blanks around parentheses are no value
        {"10 - -3", UNIT_NONE, 13},
        {"5 lb", UNIT_NONE, 5},
    });
}

// Temperatures show why the sign must be part of the value: -100 C is -148 F, but converting 100 C
// first and negating afterwards would give -212. In "20 C - 50 F" the minus is an operator, so 50
// F becomes 10 C and the result is 20 - 10 = 10.
TEST(VParseWithUnits, LeadingSignBelongsToTheValueItLeads) {
    ScopedNumberState state;
    ExpectReadings({
        {"-40 F", UNIT_C, -40},
        {"-40 F", UNIT_F, -40},
        {"  -100 C", UNIT_F, -148},
        {"-(5 lb)", UNIT_OZ, -80},
        {"-5 lb 8 oz", UNIT_OZ, -88},
        {"3*-40 F", UNIT_C, -120},
        {"(-40 F)", UNIT_C, -40},
        {"20 C - 50 F", UNIT_C, 10},  // a sign between two values stays an operator
    });
}

TEST(VParseWithUnits, DecimalCommaConvention) {
    ScopedNumberState state;
    UseDecimalComma();
    EXPECT_DOUBLE_EQ(VParseWithUnits("2,5", UNIT_NONE), 2.5);
    EXPECT_NEAR(VParseWithUnits("2,5 kg", UNIT_LB), 2.5 * 2.204623, 1e-12);
    EXPECT_NEAR(VParseWithUnits("2,5*2 lb", UNIT_OZ), 80, 1e-9);
    EXPECT_NEAR(VParseWithUnits("1,5 l + 250 ml", UNIT_L), 1.75, 1e-9);
}

// Stricter than parsing: "5 lb 8 furlongs" still parses as 13 and "lb" as 0, yet neither counts as
// a number here. At least one digit is needed, and every word must be a known unit.
TEST(VReadsAsNumber, NumbersUnitsAndArithmeticButNoOtherWords) {
    ScopedNumberState state;
    for (const char* text : {"1.080", " 5 ", "5 lb 8 oz", "5lb8oz", "2 fl oz", "2.5*4 gal + 3 qt", "-(5 lb)", "20 C",
                             "12 %", "$3.50", "10 - -3", "1,000"})
        EXPECT_TRUE(VReadsAsNumber(text)) << text;
    for (const char* text :
         {"", "   ", "abc", "5 bags", "lb", "-", "()", "5 lb 8 furlongs", "1.0x", "#5", "5!", "oz 3 bags"})
        EXPECT_FALSE(VReadsAsNumber(text)) << text;
    EXPECT_TRUE(VReadsAsNumber(wxString::FromUTF8("20 \u00b0C")));
    UseDecimalComma();
    EXPECT_TRUE(VReadsAsNumber("2,5 kg"));
}

// Gravities written as whole numbers are scaled up to and including 1200; 1201 is kept as written.
// With OtherUnit the number is still delivered, but unconverted, so "3 kg" wanted in litres gives
// 3. A number too large for a double, such as 1e999, counts as no number.
TEST(VParseForeignNumber, NumbersOfOtherProgramsWithOrWithoutTheirUnits) {
    ScopedNumberState state;
    const struct {
        const char* text;
        int unit;
        VForeignNumber how;
        double value;
    } cases[] = {
        {"1.052", UNIT_SG, VForeignNumber::Read, 1.052},
        {" 1.052 sg ", UNIT_SG, VForeignNumber::Read, 1.052},
        {"1059", UNIT_SG, VForeignNumber::Read, 1.059},  // a whole-number gravity
        {"1200", UNIT_SG, VForeignNumber::Read, 1.2},
        {"1201", UNIT_SG, VForeignNumber::Read, 1201},  // past any beer: as written
        {"3.5 %", UNIT_NONE, VForeignNumber::Read, 3.5},
        {"2.5 lb", UNIT_KG, VForeignNumber::Read, 1.13398},
        {"20 \u00b0C", UNIT_F, VForeignNumber::Read, 68},
        {"152 F", UNIT_C, VForeignNumber::Read, 66.6667},
        {"-1.5e1", UNIT_NONE, VForeignNumber::Read, -15},
        {"12 SRM", UNIT_NONE, VForeignNumber::Read, 12},  // no unit wanted: the name is passed over
        {"3 kg", UNIT_L, VForeignNumber::OtherUnit, 3},
        {"2 parsecs", UNIT_KG, VForeignNumber::OtherUnit, 2},
        {"lots", UNIT_KG, VForeignNumber::NoNumber, 0},
        {"", UNIT_KG, VForeignNumber::NoNumber, 0},
        {".", UNIT_NONE, VForeignNumber::NoNumber, 0},
        {"1e999", UNIT_NONE, VForeignNumber::NoNumber, 0},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(VParseForeignNumber(wxString::FromUTF8(c.text), c.unit, value), c.how) << c.text;
        // Without a number only the return code is checked. The margin of 1e-4 allows for expected
        // values rounded to four places, such as 66.6667.
        if (c.how != VForeignNumber::NoNumber) {
            EXPECT_NEAR(value, c.value, 1e-4) << c.text;
        }
    }
}
