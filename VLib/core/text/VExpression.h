#pragma once

#include <wx/string.h>

// Arithmetic typed into numeric fields: + - * / ^ and parentheses over
// numbers in the user's conventions. Every operator, "^" included, groups
// from the left; a leading "-" makes a number negative. Nothing here fails:
// what cannot be read is skipped, an operator without operands is ignored,
// and a division by zero drops both of its operands.

// Texts and their postfix forms hold at most this many characters; a longer
// one evaluates to nothing.
constexpr size_t kExpressionMaxLength = 512;
// Depth of the operator and value stacks; a push onto a full stack is dropped.
constexpr size_t kExpressionStackDepth = 64;

// The value of the text (a currency symbol in it is ignored); 0 when nothing
// could be evaluated.
double VEvaluateExpression(const wxString& text);

// The postfix form: each number preceded by a blank, a negative sign written
// as "m", operators after their operands («1+2*3» gives « 1 2 3*+»). Empty
// when the text or its postfix form would be longer than kExpressionMaxLength.
void VInfixToPostfix(wxString& postfix, const wxString& text);

// The value of a postfix form; 0 when nothing is left on the stack.
double VEvaluatePostfix(const wxString& postfix);
