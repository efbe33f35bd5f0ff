/*
 * Evaluates arithmetic typed as text in two passes: the first rewrites it in postfix form, the
 * second runs that form on a stack of values. The postfix text is all that passes between them, so
 * its blanks before numbers and its own mark for a negative sign are what keep numbers apart and
 * signs distinct from subtraction. Both passes read the decimal point from the shared number
 * conventions, which must not change in between.
 */
#include "VLib/core/text/VExpression.h"

#include <array>
#include <cmath>
#include <cwctype>

#include "VLib/core/text/VNumbers.h"

namespace {

// A stack of fixed depth that drops what does not fit.
template <typename T>
class FixedStack {
public:
    bool Empty() const { return size_ == 0; }
    // Neither Top nor Pop checks for an empty stack; callers ask Empty first.
    T Top() const { return items_[size_ - 1]; }
    T Pop() { return items_[--size_]; }
    void Push(T item) {
        if (size_ < items_.size())
            items_[size_++] = item;
    }

private:
    std::array<T, kExpressionStackDepth> items_{};
    size_t size_ = 0;
};

constexpr wxChar kNegativeMark = 'm';  // a negative sign in the postfix form

// An open parenthesis ranks below the operators, so it stays on the stack while an operator pops
// those that bind at least as tightly.
int Precedence(wxChar op) {
    switch (op) {
    case '(':
    case ')':
        return 1;
    case '+':
    case '-':
        return 2;
    case '*':
    case '/':
        return 3;
    case '^':
        return 4;
    default:
        return 0;
    }
}

bool IsOperator(wxChar c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

bool IsSpace(wxChar c) { return std::iswspace(static_cast<wint_t>(c)); }

bool IsNumberChar(wxChar c, wxChar decimalPoint) { return std::iswdigit(static_cast<wint_t>(c)) || c == decimalPoint; }

// Copies the digits and decimal points from `at` on; answers where they end.
size_t CopyNumberChars(const wxString& text, size_t at, wxChar decimalPoint, wxString& out) {
    while (at < text.length() && IsNumberChar(text[at], decimalPoint))
        out += text[at++];
    return at;
}

}  // namespace

double VEvaluateExpression(const wxString& text) {
    // Has to come first: the currency symbol and the decimal point used below are read from the
    // conventions it fills.
    VInitLocale();
    wxString expression = text;
    const wxString symbol = VGetCurrencySymbol();
    // Only the symbol's first character is taken out, at every place where it occurs.
    if (!symbol.empty())
        expression.Replace(wxString(symbol[0]), wxString());
    wxString postfix;
    VInfixToPostfix(postfix, expression);
    return VEvaluatePostfix(postfix);
}

void VInfixToPostfix(wxString& postfix, const wxString& text) {
    postfix.clear();
    if (text.length() > kExpressionMaxLength)
        return;
    const wxChar decimalPoint = VGetDecimalPoint();
    // An empty stack stands for the bottom entry, of precedence 0.
    FixedStack<wxChar> operators;
    wxString out;
    bool expectOperand = true;
    size_t at = 0;
    while (at < text.length()) {
        const wxChar c = text[at];
        if (IsSpace(c)) {
            ++at;
        } else if (expectOperand) {
            ++at;
            // Where an operand is due, "-" is a sign and not an operator: "2*-3" becomes " 2 m3*".
            if (IsNumberChar(c, decimalPoint) || c == '-') {
                out << ' ' << (c == '-' ? kNegativeMark : c);
                at = CopyNumberChars(text, at, decimalPoint, out);
                expectOperand = false;
            } else if (c == '(') {
                operators.Push(c);
            }
        } else {
            ++at;
            if (IsOperator(c)) {
                // Popping on equal precedence is what groups from the left: "8-3-2" becomes " 8 3-
                // 2-", which is 3 and not 7.
                while (!operators.Empty() && Precedence(operators.Top()) >= Precedence(c))
                    out << operators.Pop();
                operators.Push(c);
                expectOperand = true;
            } else if (c == ')') {
                // Writes out the operators inside the parentheses. An operand is still not
                // expected afterwards, so an operator can follow the ")".
                while (!operators.Empty() && operators.Top() != '(')
                    out << operators.Pop();
                if (!operators.Empty())
                    operators.Pop();  // its "("
            }
        }
    }
    while (!operators.Empty()) {
        const wxChar op = operators.Pop();
        // A "(" that was never closed is dropped, as though it were closed at the end of the text.
        if (op != '(')
            out << op;
    }
    // The added blanks can make this form longer than the text, hence a second check; past the
    // limit postfix stays empty.
    if (out.length() <= kExpressionMaxLength)
        postfix = out;
}

double VEvaluatePostfix(const wxString& postfix) {
    const wxChar decimalPoint = VGetDecimalPoint();
    FixedStack<double> values;
    size_t at = 0;
    while (at < postfix.length()) {
        const wxChar c = postfix[at++];
        if (IsNumberChar(c, decimalPoint) || c == kNegativeMark) {
            // The mark becomes an ordinary "-" again, which the number reader understands.
            wxString number = c == kNegativeMark ? wxString('-') : wxString(c);
            at = CopyNumberChars(postfix, at, decimalPoint, number);
            values.Push(VParseNumber(number));
            continue;
        }
        if (!IsOperator(c) || values.Empty())
            continue;
        // The right operand was pushed last and so comes off first; " 8 2/" has to give 4.
        const double right = values.Pop();
        if (values.Empty()) {
            values.Push(right);  // a lone operand survives its operator
            continue;
        }
        const double left = values.Pop();
        switch (c) {
        case '+':
            values.Push(left + right);
            break;
        case '-':
            values.Push(left - right);
            break;
        case '*':
            values.Push(left * right);
            break;
        case '/':
            // With nothing pushed, both operands are gone: "1+2/0" leaves the 1 alone for "+", and
            // the result is 1.
            if (right != 0)
                values.Push(left / right);
            break;
        case '^':
            values.Push(std::pow(left, right));
            break;
        }
    }
    return values.Empty() ? 0 : values.Top();
}
