/*
 * Checks the expression evaluator both as a whole and in its two halves: infix text is rewritten
 * as postfix, and the postfix is then computed on a stack. Malformed input never raises an error;
 * operators or values that cannot be used are dropped and the rest still gives a number. Input,
 * postfix text and stacks all have fixed limits, and the last two tests probe both sides of them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VLib/core/text/VExpression.h"
#include "VLib/core/text/VNumbers.h"
#include "support/ScopedNumberState.h"

namespace {

wxString Postfix(const wxString& text) {
    wxString postfix;
    VInfixToPostfix(postfix, text);
    return postfix;
}

wxString Repeated(const wxString& piece, int count) {
    wxString text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

}  // namespace

TEST(VEvaluateExpression, PrecedenceGroupingAndForgivingInput) {
    ScopedNumberState state;
    // Operators of equal rank group from the left, so 2^3^2 is 8^2 = 64, and a sign belongs to its
    // number, so -2^2 is 4. In 5+1/0 the division drops 1 and 0, and the plus then finds only the
    // 5 and leaves it.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1+2*3", 7},  {"(1+2)*3", 9},    {"2*(3+4)^2", 98},
        {"10-4-3", 3}, {"8/4/2", 1},      {"2^3^2", 64},
        {"7/2", 3.5},  {" 2.5 * 4 ", 10}, {"3*-2", -6},
        {"--5", -5},   {"-2^2", 4},       {"+5", 5},
        {"1/0", 0},    {"5+1/0", 5},      {"1+", 1},
        {"*3", 3},     {"", 0},           {"   ", 0},
        {"abc", 0},    {"(1+2", 3},       {"1+2)*3", 9},
        {"((2))", 2},  {"2 3+4", 6},      {"2(3)", 2},
        {"1e5", 1},    {"$3.50*2", 7},    {"2^0.5", std::sqrt(2.0)},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VEvaluateExpression(c.text), c.expected) << '"' << c.text << '"';
}

TEST(VInfixToPostfix, WritesNumbersBlankFirstAndOperatorsAfter) {
    ScopedNumberState state;
    EXPECT_EQ(Postfix("1+2*3"), " 1 2 3*+");
    EXPECT_EQ(Postfix("(1+2)*3"), " 1 2+ 3*");
    // The m marks a negative number, which keeps its sign apart from the subtraction operator.
    EXPECT_EQ(Postfix("3*-2"), " 3 m2*");
    EXPECT_EQ(Postfix("2^3^2"), " 2 3^ 2^");
    EXPECT_EQ(Postfix("1.25 - (2"), " 1.25 2-");
}

TEST(VEvaluatePostfix, LoneOperandsSurviveAndEmptyIsZero) {
    ScopedNumberState state;
    EXPECT_DOUBLE_EQ(VEvaluatePostfix(" 1 2 3*+"), 7);
    EXPECT_DOUBLE_EQ(VEvaluatePostfix(" m1.5 2*"), -3);
    EXPECT_DOUBLE_EQ(VEvaluatePostfix("+ 4"), 4) << "an operator on an empty stack";
    EXPECT_DOUBLE_EQ(VEvaluatePostfix(" 4-"), 4);
    EXPECT_DOUBLE_EQ(VEvaluatePostfix(" 6 0/"), 0) << "both operands dropped";
    EXPECT_DOUBLE_EQ(VEvaluatePostfix(""), 0);
}

TEST(VEvaluateExpression, DecimalCommaAndOtherCurrency) {
    ScopedNumberState state;
    UseDecimalComma();
    VSetCurrencySymbol(wxString(wxUniChar(0x20AC)));
    EXPECT_DOUBLE_EQ(VEvaluateExpression("2,5*2"), 5);
    EXPECT_DOUBLE_EQ(VEvaluateExpression(wxString(wxUniChar(0x20AC)) + "3,50*2"), 7);
}

TEST(VEvaluateExpression, OverLongInputEvaluatesToNothing) {
    ScopedNumberState state;
    const size_t limit = kExpressionMaxLength;
    // 1 + (limit - 3) + 2 characters make exactly the limit, so one more blank tips it over.
    const wxString fits = "1" + wxString(' ', limit - 3) + "+1";
    ASSERT_EQ(fits.length(), limit);
    EXPECT_DOUBLE_EQ(VEvaluateExpression(fits), 2);
    EXPECT_DOUBLE_EQ(VEvaluateExpression(fits + " "), 0);
    EXPECT_TRUE(Postfix(fits + " ").empty());

    // The postfix form grows by a blank per number.
    const wxString shortSum = "1" + Repeated("+1", 149);
    EXPECT_DOUBLE_EQ(VEvaluateExpression(shortSum), 150);
    const wxString longSum = "1" + Repeated("+1", 199);
    ASSERT_LE(longSum.length(), limit);
    EXPECT_TRUE(Postfix(longSum).empty());
    EXPECT_DOUBLE_EQ(VEvaluateExpression(longSum), 0);
}

TEST(VEvaluateExpression, StacksDropWhatDoesNotFit) {
    ScopedNumberState state;
    const int depth = static_cast<int>(kExpressionStackDepth);
    const wxString nested = Repeated("(", depth - 4) + "1+2" + Repeated(")", depth - 4);
    EXPECT_DOUBLE_EQ(VEvaluateExpression(nested), 3);

    // Values beyond the depth are dropped; the operators then run out of operands.
    const wxString manyValues = Repeated(" 1", depth + 6) + Repeated("+", depth + 5);
    EXPECT_DOUBLE_EQ(VEvaluatePostfix(manyValues), depth);

    // Parentheses beyond the depth: the "+" finds the stack full and is dropped.
    const wxString tooDeep = Repeated("(", 100) + "1+2" + Repeated(")", 100);
    EXPECT_DOUBLE_EQ(VEvaluateExpression(tooDeep), 2);
}
